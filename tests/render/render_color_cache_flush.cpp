// The colour cache empties itself whole on the insertion after 1,537 stored
// colours. In a process of its own: the table starts empty. Watched through
// the XAllocColor calls it makes.
// GoogleTest first: Xlib defines None as a macro.
#include <gtest/gtest.h>

#include "layer_call_probes.h"
#include "render/color_cache.h"

namespace {

uint32_t colour(int i) { return 0x100000u + static_cast<uint32_t>(i) * 3u; }

uint32_t request(Display *display, uint32_t rgb) {
    return alloc_rgb_pixel(display, 0, rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

TEST(ColorCacheFlush, TheColourAfter1537EmptiesTheTable) {
    AllocColorProbe::reset();
    ASSERT_FALSE(caches_disabled());
    Display *display = fake_display(9);
    for (int i = 0; i < 1537; ++i) ASSERT_EQ(request(display, colour(i)), colour(i)) << i;
    EXPECT_EQ(AllocColorProbe::calls, 1537);
    for (int i = 0; i < 1537; ++i) request(display, colour(i));
    EXPECT_EQ(AllocColorProbe::calls, 1537) << "all 1,537 are still cached";

    EXPECT_EQ(request(display, 0xFEDCBA), 0xFEDCBAu);
    EXPECT_EQ(AllocColorProbe::calls, 1538);
    request(display, 0xFEDCBA);
    EXPECT_EQ(AllocColorProbe::calls, 1538) << "the new colour is stored after the flush";
    request(display, colour(0));
    EXPECT_EQ(AllocColorProbe::calls, 1539) << "an earlier colour allocates again";

    // The new colour was the only entry: with colour 0 that makes two, so
    // 1,535 more colours fit before the next flush, and all stay cached.
    for (int i = 1; i <= 1535; ++i) request(display, colour(i));
    EXPECT_EQ(AllocColorProbe::calls, 1539 + 1535) << "each earlier colour allocates again";
    request(display, 0xFEDCBA);
    for (int i = 0; i <= 1535; ++i) request(display, colour(i));
    EXPECT_EQ(AllocColorProbe::calls, 1539 + 1535) << "1,537 entries again, none lost";
    request(display, colour(1536));
    EXPECT_EQ(AllocColorProbe::calls, 1539 + 1536);
    request(display, colour(0));
    EXPECT_EQ(AllocColorProbe::calls, 1539 + 1537) << "the next new colour emptied the table";
}

}  // namespace
