// PELLMARK_NO_CACHE, read once per process. Registered several times, each
// with another value; PELLMARK_TEST_EXPECT_NO_CACHE says whether that value
// switches the caches off ("1") or not ("0").
// GoogleTest first: Xlib defines None as a macro.
#include <gtest/gtest.h>

#include "color_cache_probe.h"

#include <cstdlib>
#include <string>

namespace {

TEST(CacheSwitch, FollowsTheEnvironmentOfTheProcess) {
    const char *expect = std::getenv("PELLMARK_TEST_EXPECT_NO_CACHE");
    ASSERT_NE(expect, nullptr) << "set PELLMARK_TEST_EXPECT_NO_CACHE to 0 or 1";
    const bool off = std::string(expect) == "1";
    const char *value = std::getenv("PELLMARK_NO_CACHE");
    const std::string label =
        std::string("PELLMARK_NO_CACHE ") + (value ? "'" + std::string(value) + "'" : "unset");

    AllocColorProbe::install();
    Display *display = fake_display(1);
    EXPECT_EQ(alloc_rgb_pixel(display, 0, 1, 2, 3), 0x010203u) << label;
    EXPECT_EQ(alloc_rgb_pixel(display, 0, 1, 2, 3), 0x010203u) << label;
    EXPECT_EQ(caches_disabled(), off) << label;
    EXPECT_EQ(AllocColorProbe::calls, off ? 2 : 1) << label;
    EXPECT_EQ(ColorCache.stored, off ? 0 : 1) << label;

    // Decided once: a later change of the environment has no effect.
    _putenv_s("PELLMARK_NO_CACHE", off ? "0" : "1");
    EXPECT_EQ(caches_disabled(), off) << label << ", after changing the variable";
}

}  // namespace
