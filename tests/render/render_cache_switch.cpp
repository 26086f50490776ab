// PELLMARK_NO_CACHE, read once per process and shared by the colour and the
// font cache. Registered several times, each with another value:
// PELLMARK_TEST_EXPECT_NO_CACHE says whether that value switches the caches
// off ("1") or not ("0"), and PELLMARK_TEST_FIRST_CACHE which cache is used
// first and so decides the switch ("colour", the default, or "font"). Without
// an expectation (the plain entry, or a run by hand) the test reads the
// caller's PELLMARK_NO_CACHE itself.
// GoogleTest first: Xlib defines None as a macro.
#include <gtest/gtest.h>

#include "layer_call_probes.h"
#include "render/color_cache.h"
#include "render/font_cache.h"

#include <cstdlib>
#include <string>

namespace {

XFontStruct stand_in_font = {};

TEST(CacheSwitch, FollowsTheEnvironmentOfTheProcess) {
    const char *expect = std::getenv("PELLMARK_TEST_EXPECT_NO_CACHE");
    const char *value = std::getenv("PELLMARK_NO_CACHE");
    const bool off = expect ? std::string(expect) == "1"
                            : value && (std::string(value) == "1" || std::string(value) == "on");
    const char *first = std::getenv("PELLMARK_TEST_FIRST_CACHE");
    const bool font_first = first && std::string(first) == "font";
    const std::string label =
        std::string("PELLMARK_NO_CACHE ") + (value ? "'" + std::string(value) + "'" : "unset") +
        (font_first ? ", font cache first" : ", colour cache first");

    AllocColorProbe::reset();
    LoadFontProbe::reset();
    LoadFontProbe::stand_in = &stand_in_font;  // no display: the layer is not asked
    Display *display = fake_display(1);
    auto use_colour_cache = [&] {
        EXPECT_EQ(alloc_rgb_pixel(display, 0, 1, 2, 3), 0x010203u) << label;
        EXPECT_EQ(alloc_rgb_pixel(display, 0, 1, 2, 3), 0x010203u) << label;
    };
    auto use_font_cache = [&] {
        EXPECT_EQ(load_font_cached(display, "fixed"), &stand_in_font) << label;
        EXPECT_EQ(load_font_cached(display, "fixed"), &stand_in_font) << label;
    };
    if (font_first) {
        use_font_cache();
        use_colour_cache();
    } else {
        use_colour_cache();
        use_font_cache();
    }
    EXPECT_EQ(caches_disabled(), off) << label;
    EXPECT_EQ(AllocColorProbe::calls, off ? 2 : 1) << label << ": XAllocColor calls";
    EXPECT_EQ(LoadFontProbe::calls.size(), off ? 2u : 1u) << label << ": XLoadQueryFont calls";

    // Decided once: a later change of the environment has no effect.
    _putenv_s("PELLMARK_NO_CACHE", off ? "0" : "1");
    EXPECT_EQ(caches_disabled(), off) << label << ", after changing the variable";
    alloc_rgb_pixel(display, 0, 4, 5, 6);
    alloc_rgb_pixel(display, 0, 4, 5, 6);
    EXPECT_EQ(AllocColorProbe::calls, off ? 4 : 2) << label << ", after changing the variable";
    load_font_cached(display, "helvetica");
    load_font_cached(display, "helvetica");
    EXPECT_EQ(LoadFontProbe::calls.size(), off ? 4u : 2u)
        << label << ", after changing the variable";
}

}  // namespace
