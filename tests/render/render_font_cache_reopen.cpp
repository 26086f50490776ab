// The font cache across a closed and reopened display: the cache is keyed by
// the display's address, so a reopened display must not find the fonts that
// XCloseDisplay freed. Watched through the XLoadQueryFont calls it makes.
#include <gtest/gtest.h>

#include "layer_call_probes.h"
#include "render/font_cache.h"

namespace {

TEST(FontCacheReopen, AReopenedDisplayLoadsItsOwnFonts) {
    LoadFontProbe::reset();
    Display *first = XOpenDisplay(nullptr);
    ASSERT_NE(load_font_cached(first, "fixed"), nullptr);
    ASSERT_EQ(LoadFontProbe::calls.size(), 1u);
    XCloseDisplay(first);

    Display *second = XOpenDisplay(nullptr);
    XFontStruct *font = load_font_cached(second, "fixed");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(LoadFontProbe::calls.size(), 2u)
        << "the font of the closed display was served from the cache";
    EXPECT_GT(font->ascent + font->descent, 0);
    EXPECT_EQ(load_font_cached(second, "fixed"), font);
    EXPECT_EQ(LoadFontProbe::calls.size(), 2u);
    XCloseDisplay(second);
}

}  // namespace
