// The colour cache: one allocation per new colour, keys, channel wrapping,
// failures and colliding probe sequences, watched through the XAllocColor
// calls it makes.
// GoogleTest first: Xlib defines None as a macro.
#include <gtest/gtest.h>

#include "layer_call_probes.h"
#include "render/color_cache.h"

#include <vector>

namespace {

class ColorCacheTest : public testing::Test {
protected:
    void SetUp() override {
        AllocColorProbe::reset();
        ASSERT_FALSE(caches_disabled()) << "run without PELLMARK_NO_CACHE=1/on";
    }
};

TEST_F(ColorCacheTest, OneAllocationPerColourNoneOnAHit) {
    Display *display = fake_display(1);
    EXPECT_EQ(alloc_rgb_pixel(display, 0, 0x12, 0x34, 0x56), 0x123456u);
    EXPECT_EQ(AllocColorProbe::calls, 1);
    EXPECT_EQ(alloc_rgb_pixel(display, 0, 0x12, 0x34, 0x56), 0x123456u);
    EXPECT_EQ(AllocColorProbe::calls, 1) << "a second request is answered by the cache";
    EXPECT_EQ(alloc_rgb_pixel(display, 0, 0x12, 0x34, 0x57), 0x123457u);
    EXPECT_EQ(AllocColorProbe::calls, 2);
}

TEST_F(ColorCacheTest, RequestHasScaledChannelsAndAllFlags) {
    alloc_rgb_pixel(fake_display(2), 0, 0xAB, 0xCD, 0xEF);
    const XColor &request = AllocColorProbe::last_request;
    EXPECT_EQ(request.red, 0xAB00) << "x256, the low byte stays 0";
    EXPECT_EQ(request.green, 0xCD00);
    EXPECT_EQ(request.blue, 0xEF00);
    EXPECT_EQ(request.flags, DoRed | DoGreen | DoBlue);
}

TEST_F(ColorCacheTest, DisplaysAndScreensAreSeparateEntries) {
    Display *first = fake_display(3), *second = fake_display(4);
    struct Request {
        Display *display;
        int32_t screen;
        int calls_after;
    };
    // Four new entries, then each of them answered by the cache.
    const Request requests[] = {
        {first, 0, 1}, {second, 0, 2}, {first, 1, 3}, {first, -1, 4},
        {first, 0, 4}, {second, 0, 4}, {first, 1, 4}, {first, -1, 4},
    };
    for (const Request &r : requests) {
        EXPECT_EQ(alloc_rgb_pixel(r.display, r.screen, 1, 2, 3), 0x010203u);
        EXPECT_EQ(AllocColorProbe::calls, r.calls_after)
            << "display " << r.display << " screen " << r.screen;
    }
}

TEST_F(ColorCacheTest, ChannelsCountModulo256) {
    Display *display = fake_display(5);
    EXPECT_EQ(alloc_rgb_pixel(display, 0, 10, 20, 30), 0x0A141Eu);
    EXPECT_EQ(AllocColorProbe::calls, 1);
    struct Triple {
        uint32_t r, g, b;
    };
    for (const Triple &t : {Triple{266, 20, 30}, Triple{10, 276, 30}, Triple{10, 20, 0xFFFFFF1E},
                            Triple{0x10A, 0x214, 0x31E}}) {
        EXPECT_EQ(alloc_rgb_pixel(display, 0, t.r, t.g, t.b), 0x0A141Eu)
            << t.r << "," << t.g << "," << t.b;
        EXPECT_EQ(AllocColorProbe::calls, 1) << t.r << "," << t.g << "," << t.b << " is a hit";
    }
    // 256 behaves as 0 in the request too.
    EXPECT_EQ(alloc_rgb_pixel(display, 0, 256, 512, 0x1FF), 0x0000FFu);
    EXPECT_EQ(AllocColorProbe::last_request.red, 0);
    EXPECT_EQ(AllocColorProbe::last_request.green, 0);
    EXPECT_EQ(AllocColorProbe::last_request.blue, 0xFF00);
    EXPECT_EQ(alloc_rgb_pixel(display, 0, 0, 0, 255), 0x0000FFu);
    EXPECT_EQ(AllocColorProbe::calls, 2);
}

TEST_F(ColorCacheTest, FailedAllocationIsNotRemembered) {
    Display *display = fake_display(6);
    AllocColorProbe::fail = true;
    EXPECT_EQ(alloc_rgb_pixel(display, 0, 0x40, 0x50, 0x60), XBlackPixel(display, 0));
    EXPECT_EQ(alloc_rgb_pixel(display, 0, 0x40, 0x50, 0x60), XBlackPixel(display, 0));
    EXPECT_EQ(AllocColorProbe::calls, 2) << "each failed request tries again";
    AllocColorProbe::fail = false;
    EXPECT_EQ(alloc_rgb_pixel(display, 0, 0x40, 0x50, 0x60), 0x405060u);
    EXPECT_EQ(AllocColorProbe::calls, 3) << "the first success allocates: no failure was stored";
    EXPECT_EQ(alloc_rgb_pixel(display, 0, 0x40, 0x50, 0x60), 0x405060u);
    EXPECT_EQ(AllocColorProbe::calls, 3);
}

// 1,000 colours in the 2,048-slot table: whatever the hash, a table this full
// has many colours whose probe sequences start at the same slot or run into
// other entries. Half of them differ only in red and in the top five bits of
// green, which the cache's multiplicative hash leaves out of the starting slot
// (it depends on the low 11 bits of the key), so they also form one chain of
// 500 entries. Together with the earlier tests of this process the table stays
// below the 1,537 entries that would empty it.
TEST_F(ColorCacheTest, CollidingProbeSequencesAllHit) {
    Display *display = fake_display(7);
    std::vector<uint32_t> colours;
    for (uint32_t i = 0; i < 500; ++i) colours.push_back((i % 256) << 16 | (i / 256 + 1) << 11 | 0x5A3);
    for (uint32_t i = 0; i < 500; ++i) colours.push_back(0x010000u + i * 0x2B1u);
    for (size_t i = 0; i < colours.size(); ++i) {
        const uint32_t c = colours[i];
        ASSERT_EQ(alloc_rgb_pixel(display, 0, c >> 16, (c >> 8) & 0xFF, c & 0xFF), c) << i;
        ASSERT_EQ(AllocColorProbe::calls, int(i + 1)) << "colour " << i << " is new";
    }
    for (size_t i = 0; i < colours.size(); ++i) {
        const uint32_t c = colours[i];
        EXPECT_EQ(alloc_rgb_pixel(display, 0, c >> 16, (c >> 8) & 0xFF, c & 0xFF), c) << i;
    }
    EXPECT_EQ(AllocColorProbe::calls, 1000) << "every stored colour is found again";
}

}  // namespace
