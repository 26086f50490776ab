// The colour cache: one allocation per new colour, keys, channel wrapping,
// failures and colliding probe sequences.
// GoogleTest first: Xlib defines None as a macro.
#include <gtest/gtest.h>

#include "color_cache_probe.h"

namespace {

class ColorCacheTest : public testing::Test {
protected:
    void SetUp() override {
        AllocColorProbe::install();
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
    const int stored = ColorCache.stored;
    struct Request {
        Display *display;
        int32_t screen;
        int calls_after;
    };
    const Request requests[] = {
        {first, 0, 1}, {second, 0, 2}, {first, 1, 3}, {first, -1, 4},
        {first, 0, 4}, {second, 0, 4}, {first, 1, 4}, {first, -1, 4},
    };
    for (const Request &r : requests) {
        EXPECT_EQ(alloc_rgb_pixel(r.display, r.screen, 1, 2, 3), 0x010203u);
        EXPECT_EQ(AllocColorProbe::calls, r.calls_after)
            << "display " << r.display << " screen " << r.screen;
    }
    EXPECT_EQ(ColorCache.stored, stored + 4);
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
    const int stored = ColorCache.stored;
    AllocColorProbe::fail = true;
    EXPECT_EQ(alloc_rgb_pixel(display, 0, 0x40, 0x50, 0x60), XBlackPixel(display, 0));
    EXPECT_EQ(alloc_rgb_pixel(display, 0, 0x40, 0x50, 0x60), XBlackPixel(display, 0));
    EXPECT_EQ(AllocColorProbe::calls, 2) << "each failed request tries again";
    EXPECT_EQ(ColorCache.stored, stored);
    AllocColorProbe::fail = false;
    EXPECT_EQ(alloc_rgb_pixel(display, 0, 0x40, 0x50, 0x60), 0x405060u);
    EXPECT_EQ(alloc_rgb_pixel(display, 0, 0x40, 0x50, 0x60), 0x405060u);
    EXPECT_EQ(AllocColorProbe::calls, 3);
}

// The slot a probe sequence starts at (the low 11 bits of the hash).
int start_slot(Display *display, int32_t screen, uint32_t key) {
    const uintptr_t hash =
        (reinterpret_cast<uintptr_t>(display) >> 4) ^
        static_cast<uintptr_t>(static_cast<intptr_t>(
            static_cast<int32_t>(static_cast<uint32_t>(screen) * 40503u))) ^
        static_cast<uintptr_t>(key * 0x9E3779B1u);
    return static_cast<int>(hash & 0x7FF);
}

TEST_F(ColorCacheTest, CollidingProbeSequencesBothHit) {
    Display *display = fake_display(7);
    const uint32_t first = 0x203040;
    const int slot = start_slot(display, 0, first);
    uint32_t second = first + 1;
    while (start_slot(display, 0, second) != slot) ++second;
    ASSERT_FALSE(ColorCache.entries[slot].used) << "the test needs a free start slot";
    // Earlier tests may hold the slots after it: the second colour belongs in
    // the first one that is free.
    int next_free = (slot + 1) & 0x7FF;
    while (ColorCache.entries[next_free].used) next_free = (next_free + 1) & 0x7FF;
    alloc_rgb_pixel(display, 0, first >> 16, (first >> 8) & 0xFF, first & 0xFF);
    alloc_rgb_pixel(display, 0, second >> 16, (second >> 8) & 0xFF, second & 0xFF);
    EXPECT_EQ(AllocColorProbe::calls, 2);
    EXPECT_EQ(alloc_rgb_pixel(display, 0, first >> 16, (first >> 8) & 0xFF, first & 0xFF), first);
    EXPECT_EQ(alloc_rgb_pixel(display, 0, second >> 16, (second >> 8) & 0xFF, second & 0xFF),
              second);
    EXPECT_EQ(AllocColorProbe::calls, 2) << "both colours are found after storing";
    EXPECT_EQ(ColorCache.entries[slot].rgb, first);
    const ColorCacheEntry &next = ColorCache.entries[next_free];
    EXPECT_TRUE(next.used) << "slot " << next_free;
    EXPECT_EQ(next.rgb, second) << "the second colour sits in the next free slot, " << next_free;
    EXPECT_EQ(next.display, display);
    EXPECT_EQ(next.pixel, second);
}

}  // namespace
