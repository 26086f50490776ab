// The font cache across a closed and reopened display: the cache is keyed by
// the display's address, so a reopened display must not find the fonts that
// XCloseDisplay freed.
#include <gtest/gtest.h>

#include "render/font_cache.h"

namespace {

int g_loads = 0;

XFontStruct *CountingLoad(Display *display, const char *name) {
    ++g_loads;
    return XLoadQueryFont(display, name);
}

TEST(FontCacheReopen, AReopenedDisplayLoadsItsOwnFonts) {
    font_cache_load_query_font = CountingLoad;
    Display *first = XOpenDisplay(nullptr);
    ASSERT_NE(load_font_cached(first, "fixed"), nullptr);
    ASSERT_EQ(g_loads, 1);
    XCloseDisplay(first);

    Display *second = XOpenDisplay(nullptr);
    XFontStruct *font = load_font_cached(second, "fixed");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(g_loads, 2) << "the font of the closed display was served from the cache";
    EXPECT_GT(font->ascent + font->descent, 0);
    EXPECT_EQ(load_font_cached(second, "fixed"), font);
    EXPECT_EQ(g_loads, 2);
    XCloseDisplay(second);
}

}  // namespace
