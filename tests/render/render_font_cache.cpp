// The font cache and the fallback sequence, watched through the XLoadQueryFont
// calls they make.
#include <gtest/gtest.h>

#include "layer_call_probes.h"
#include "render/color_cache.h"
#include "render/font_cache.h"

#include <set>
#include <string>
#include <vector>

namespace {

// The probe's call log starts empty for each test, but the cache is process-wide and keeps what
// earlier tests stored. Expected call counts therefore hold only for names that no other test has
// loaded; a new test needs names of its own.
class FontCacheTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(caches_disabled()) << "run without PELLMARK_NO_CACHE=1/on";
        // One display for the whole process: closing it would free the fonts
        // that the cache still points at.
        if (!display_) display_ = XOpenDisplay(nullptr);
        ASSERT_NE(display_, nullptr);
        LoadFontProbe::reset();
    }
    // Static because GoogleTest builds a new fixture object for each test, while the cached fonts
    // belong to this one connection.
    static inline Display *display_ = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(FontCacheTest, SecondLoadIsAnsweredByTheCache) {
    XFontStruct *first = load_font_cached(display_, "-misc-fixed-medium-r-normal--13-*");
    ASSERT_NE(first, nullptr);
    EXPECT_GT(first->ascent + first->descent, 0);
    XFontStruct *second = load_font_cached(display_, "-misc-fixed-medium-r-normal--13-*");
    EXPECT_EQ(second, first);
    // One recorded call for two loads: the first reached the layer with its name unchanged, the
    // second never got that far.
    EXPECT_EQ(LoadFontProbe::calls, Names{"-misc-fixed-medium-r-normal--13-*"});
}

TEST_F(FontCacheTest, DisplaysAndNamesAreSeparateEntries) {
    // Never opened, just a different address to serve as a second cache key. It is still handed to
    // the layer's XLoadQueryFont, so use it for font loading alone and don't close it.
    Display *other = reinterpret_cast<Display *>(reinterpret_cast<uintptr_t>(display_) + 0x1000);
    XFontStruct *mine = load_font_cached(display_, "courier");
    XFontStruct *theirs = load_font_cached(other, "courier");
    // A prefix of the name already stored, so a comparison that stopped at the shorter length
    // would wrongly return the courier entry and record no call.
    XFontStruct *prefix = load_font_cached(display_, "cour");
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    ASSERT_NE(prefix, nullptr);
    EXPECT_EQ(LoadFontProbe::calls, (Names{"courier", "courier", "cour"}));
    EXPECT_EQ(load_font_cached(other, "courier"), theirs);
    EXPECT_EQ(load_font_cached(display_, "courier"), mine);
    EXPECT_EQ(load_font_cached(display_, "cour"), prefix);
    EXPECT_EQ(LoadFontProbe::calls.size(), 3u) << "all three are answered by the cache";
}

TEST_F(FontCacheTest, EmptyNameAndFailuresAreNotLookedUpOrRemembered) {
    EXPECT_EQ(load_font_cached(display_, ""), nullptr);
    EXPECT_TRUE(LoadFontProbe::calls.empty()) << "an empty name is not loaded";
    // The probe has to force the failure, since the layer itself would answer an unknown name with
    // a substitute font.
    LoadFontProbe::failing = {"no-such-font"};
    EXPECT_EQ(load_font_cached(display_, "no-such-font"), nullptr);
    EXPECT_EQ(load_font_cached(display_, "no-such-font"), nullptr);
    EXPECT_EQ(LoadFontProbe::calls, (Names{"no-such-font", "no-such-font"}))
        << "each failed load tries again";
    // Once it loads, it is stored: the failures left nothing in its place.
    LoadFontProbe::failing.clear();
    XFontStruct *font = load_font_cached(display_, "no-such-font");
    ASSERT_NE(font, nullptr) << "the layer substitutes a font for an unknown name";
    EXPECT_EQ(load_font_cached(display_, "no-such-font"), font);
    EXPECT_EQ(LoadFontProbe::calls.size(), 3u);
}

// The cases run in order against one cache, and the order matters: bogus-2 stores helvetica and
// bogus-3 stores fixed, which is why the later empty name expects no calls at all. A case that
// needs fixed or helvetica to fail must come before the one that stores it.
TEST_F(FontCacheTest, FallbackSequenceAndItsFailureLine) {
    struct FallbackCase {
        std::string preferred;
        std::set<std::string> failing;
        Names calls;           // XLoadQueryFont calls, in order
        const char *loaded;    // name whose font comes back; null: none
        std::string printed;   // standard output
    };
    // Distinct preferred names so that no earlier case's cache entry answers.
    const FallbackCase cases[] = {
        {"bogus-1", {"bogus-1", "fixed", "helvetica"}, {"bogus-1", "fixed", "helvetica"},
         nullptr, "Failed to load any font (tried: bogus-1, fixed, helvetica)\n"},
        {"", {"fixed", "helvetica"}, {"fixed", "helvetica"}, nullptr,
         "Failed to load any font (tried: fixed, helvetica)\n"},
        {"bogus-2", {"bogus-2", "fixed"}, {"bogus-2", "fixed", "helvetica"}, "helvetica", ""},
        {"bogus-3", {"bogus-3"}, {"bogus-3", "fixed"}, "fixed", ""},
        {"", {}, {}, "fixed", ""},  // fixed is cached by now
        {"mono", {}, {"mono"}, "mono", ""},
    };
    for (const FallbackCase &c : cases) {
        // SetUp runs once for the whole table, so the log is emptied here for each case.
        LoadFontProbe::calls.clear();
        LoadFontProbe::failing = c.failing;
        testing::internal::CaptureStdout();
        XFontStruct *font = load_font_with_fallback(display_, c.preferred);
        const std::string printed = testing::internal::GetCapturedStdout();
        const std::string label = "preferred '" + c.preferred + "'";
        // Compared before the lookup below, which goes through the same probe and could add a call
        // of its own.
        EXPECT_EQ(LoadFontProbe::calls, c.calls) << label;
        EXPECT_EQ(printed, c.printed) << label;
        if (c.loaded) {
            LoadFontProbe::failing.clear();
            // Equal pointers show which name won: the fallback stores its font in the cache, so
            // asking for that name returns the same one.
            EXPECT_EQ(font, load_font_cached(display_, c.loaded)) << label;
        } else {
            EXPECT_EQ(font, nullptr) << label;
        }
    }
}

}  // namespace
