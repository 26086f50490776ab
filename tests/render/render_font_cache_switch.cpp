// PELLMARK_NO_CACHE governs the font cache too. Registered once per value;
// PELLMARK_TEST_EXPECT_NO_CACHE says whether the value switches caches off.
#include <gtest/gtest.h>

#include "render/color_cache.h"
#include "render/font_cache.h"

#include <cstdlib>
#include <string>

namespace {

XFontStruct fake_font = {};
int loads = 0;

XFontStruct *count_loads(Display *, const char *) {
    ++loads;
    return &fake_font;
}

TEST(FontCacheSwitch, FollowsTheEnvironmentOfTheProcess) {
    const char *expect = std::getenv("PELLMARK_TEST_EXPECT_NO_CACHE");
    ASSERT_NE(expect, nullptr) << "set PELLMARK_TEST_EXPECT_NO_CACHE to 0 or 1";
    const bool off = std::string(expect) == "1";
    const char *value = std::getenv("PELLMARK_NO_CACHE");
    const std::string label =
        std::string("PELLMARK_NO_CACHE ") + (value ? "'" + std::string(value) + "'" : "unset");

    // The font cache is the first to ask: it decides the switch for both.
    font_cache_load_query_font = count_loads;
    Display *display = reinterpret_cast<Display *>(0x10000);
    EXPECT_EQ(load_font_cached(display, "fixed"), &fake_font) << label;
    EXPECT_EQ(load_font_cached(display, "fixed"), &fake_font) << label;
    EXPECT_EQ(loads, off ? 2 : 1) << label;
    EXPECT_EQ(font_cache_size(), off ? 0u : 1u) << label;
    EXPECT_EQ(caches_disabled(), off) << label;
}

}  // namespace
