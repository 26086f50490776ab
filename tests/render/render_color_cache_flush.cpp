// The colour cache empties itself whole on the insertion after 1,537 stored
// colours. In a process of its own: the count starts at an empty table.
// GoogleTest first: Xlib defines None as a macro.
#include <gtest/gtest.h>

#include "color_cache_probe.h"

namespace {

uint32_t colour(int i) { return 0x100000u + static_cast<uint32_t>(i) * 3u; }

uint32_t request(Display *display, uint32_t rgb) {
    return alloc_rgb_pixel(display, 0, rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

TEST(ColorCacheFlush, TheColourAfter1537EmptiesTheTable) {
    AllocColorProbe::install();
    ASSERT_FALSE(caches_disabled());
    ASSERT_EQ(ColorCache.stored, 0);
    Display *display = fake_display(9);
    for (int i = 0; i < 1537; ++i) ASSERT_EQ(request(display, colour(i)), colour(i)) << i;
    EXPECT_EQ(AllocColorProbe::calls, 1537);
    EXPECT_EQ(ColorCache.stored, 1537);
    for (int i = 0; i < 1537; ++i) request(display, colour(i));
    EXPECT_EQ(AllocColorProbe::calls, 1537) << "all 1,537 are still cached";

    EXPECT_EQ(request(display, 0xFEDCBA), 0xFEDCBAu);
    EXPECT_EQ(AllocColorProbe::calls, 1538);
    EXPECT_EQ(ColorCache.stored, 1) << "the new colour is the only entry";
    int used = 0;
    for (const ColorCacheEntry &entry : ColorCache.entries) used += entry.used;
    EXPECT_EQ(used, 1);

    request(display, 0xFEDCBA);
    EXPECT_EQ(AllocColorProbe::calls, 1538);
    request(display, colour(0));
    EXPECT_EQ(AllocColorProbe::calls, 1539) << "an earlier colour allocates again";
    EXPECT_EQ(ColorCache.stored, 2);
}

}  // namespace
