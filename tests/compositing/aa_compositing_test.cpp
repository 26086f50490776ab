// Anti-aliased shapes composited through cached pixmaps and masks: pixels read
// back from the target pixmap, and the pixmap, upload and copy calls logged by
// wrapping them (layer_call_log.h).
// GoogleTest first: the Xlib macro None would clash with its internals.
#include <gtest/gtest.h>

#include "../support/pixels.h"
#include "../support/rounded_way_cases.h"
#include "layer_call_log.h"
#include "render/aa_compositing.h"
#include "render/raster/aa_rasterizer.h"
#include "render/rounded_shapes.h"
#include "render/ui_context.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kSentinel = 0x00ABCDEF;
constexpr int kSize = 300;  // the target is kSize x kSize
const RgbTriple kTop{200, 210, 220}, kBottom{180, 190, 200}, kBorder{60, 70, 80};

class Compositing : public ::testing::Test {
protected:
    void SetUp() override {
        display = XOpenDisplay(nullptr);
        gc = XCreateGC(display, 1, 0, nullptr);
        clear_gc = XCreateGC(display, 1, 0, nullptr);
        target = XCreatePixmap(display, 1, kSize, kSize, 24);
        Clear();
        RenderMetrics = RenderMetricsRecord{};
        LayerCallLog::reset();
    }
    void TearDown() override {
        RenderMetrics = RenderMetricsRecord{};
        XCloseDisplay(display);
    }
    // Through a GC of its own, which never clips.
    void Clear() {
        XSetForeground(display, clear_gc, kSentinel);
        XFillRectangle(display, target, clear_gc, 0, 0, kSize, kSize);
    }
    std::vector<uint32_t> Pixels() const { return ReadPixels(display, target, 0, 0, kSize, kSize); }

    // Every target pixel equals the rendered image where its alpha is 5 or
    // more and is untouched elsewhere.
    void ExpectComposited(int x1, int y1, int x2, int y2, int radius, double factor) {
        ShapeParams params;
        params.width = x2 - x1;
        params.height = y2 - y1;
        params.radius = radius;
        params.border_width = 1;
        params.shadow_offset = 6;
        params.shadow_blur = 16;
        params.shadow_opacity = factor * 0.45;
        params.top = kTop;
        params.bottom = kBottom;
        params.border = kBorder;
        params.backdrop = RgbTriple{13, 17, 23};
        std::vector<uint8_t> alpha;
        const RasterImage image = rasterize_rounded_rect(params, &alpha);
        const std::vector<uint32_t> pixels = Pixels();
        ASSERT_EQ(pixels.size(), size_t(kSize) * kSize);
        const int m = image.margin;
        int faint = 0, opaque = 0, mismatches = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const int ix = x - (x1 - m), iy = y - (y1 - m);
                const bool inside = ix >= 0 && iy >= 0 && ix < image.width && iy < image.height;
                const uint8_t a = inside ? alpha[size_t(iy) * image.width + ix] : 0;
                const uint32_t expected = a >= 5 ? image.pixels[size_t(iy) * image.width + ix] : kSentinel;
                const uint32_t actual = pixels[size_t(y) * kSize + x];
                if (inside && a >= 1 && a <= 4) ++faint;
                if (a >= 5) ++opaque;
                if (actual != expected && ++mismatches <= 3)
                    ADD_FAILURE() << "(" << x << ", " << y << ") alpha " << int(a) << ": expected "
                                  << std::hex << expected << ", got " << actual;
            }
        }
        EXPECT_EQ(mismatches, 0);
        EXPECT_GT(opaque, 0);
        if (factor > 0) {
            EXPECT_GT(faint, 0) << "the shadow's faint tail must be part of the check";
        }
    }

    // The pixels that differ from kSentinel, as one rectangle (x0, y0, x1, y1),
    // and how many there are.
    struct Changed {
        int x0 = kSize, y0 = kSize, x1 = 0, y1 = 0, count = 0;
    };
    Changed ChangedPixels() const {
        const std::vector<uint32_t> pixels = Pixels();
        Changed c;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                if (pixels[size_t(y) * kSize + x] == kSentinel) continue;
                ++c.count;
                c.x0 = std::min(c.x0, x);
                c.y0 = std::min(c.y0, y);
                c.x1 = std::max(c.x1, x + 1);
                c.y1 = std::max(c.y1, y + 1);
            }
        return c;
    }

    Display *display = nullptr;
    GC gc = nullptr;  // the GC the shapes are drawn with
    GC clear_gc = nullptr;
    Pixmap target = 0;
};

TEST_F(Compositing, RefusesShapesBelowThreePixels) {
    struct Case {
        int x1, y1, x2, y2;
        bool drawn;
    } cases[] = {{10, 10, 13, 13, true}, {10, 10, 12, 40, false}, {10, 10, 40, 12, false},
                 {40, 40, 10, 10, false}, {10, 10, 10, 10, false}};
    for (const Case &c : cases) {
        LayerCallLog::reset();
        EXPECT_EQ(draw_aa_rounded_rect(display, target, gc, c.x1, c.y1, c.x2, c.y2, 4, &kTop, &kBottom,
                                       &kBorder, 1.0, nullptr),
                  c.drawn)
            << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
        if (!c.drawn) {
            EXPECT_TRUE(LayerCallLog::created.empty())
                << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2
                << ": a refused shape allocates nothing";
        }
    }
    EXPECT_FALSE(draw_aa_rounded_rect(nullptr, target, gc, 0, 0, 50, 50, 4, &kTop, &kBottom, &kBorder,
                                      1.0, nullptr))
        << "no display, no visual to check";
}

TEST_F(Compositing, CopiesThePixelsWithAlphaFiveOrMore) {
    struct Case {
        int x1, y1, x2, y2, radius;
        double factor;
    } cases[] = {
        {40, 40, 140, 80, 8, 1.0},   // copied from 24 pixels out: the shadow's margin
        {40, 40, 140, 80, 8, 0.0},   // no shadow: 2 pixels out
        {100, 100, 250, 200, 30, 0.5},
        {5, 5, 60, 30, 100, 1.0},    // radius beyond half the height is clamped; image clipped
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2
                                        << " factor " << c.factor);
        Clear();
        ASSERT_TRUE(draw_aa_rounded_rect(display, target, gc, c.x1, c.y1, c.x2, c.y2, c.radius, &kTop,
                                         &kBottom, &kBorder, c.factor, nullptr));
        ExpectComposited(c.x1, c.y1, c.x2, c.y2, std::min(c.radius, std::min(c.x2 - c.x1, c.y2 - c.y1) / 2),
                         c.factor);
    }
}

TEST_F(Compositing, ASecondDrawOfTheSameShapeOnlyCopies) {
    ASSERT_TRUE(draw_aa_rounded_rect(display, target, gc, 10, 10, 90, 50, 6, &kTop, &kBottom, &kBorder,
                                     1.0, nullptr));
    const Pixmap other = XCreatePixmap(display, 1, 100, 100, 24);
    struct Draw {
        const char *what;
        Drawable drawable;
        int x1, y1;
    };
    // Elsewhere, and onto another drawable: still the same cached shape.
    const Draw draws[] = {{"elsewhere", target, 120, 150}, {"on another drawable", other, 0, 0}};
    for (const Draw &d : draws) {
        LayerCallLog::reset();
        ASSERT_TRUE(draw_aa_rounded_rect(display, d.drawable, gc, d.x1, d.y1, d.x1 + 80, d.y1 + 40, 6,
                                         &kTop, &kBottom, &kBorder, 1.0, nullptr));
        EXPECT_TRUE(LayerCallLog::created.empty()) << d.what << ": no pixmap is made";
        EXPECT_EQ(LayerCallLog::put_images, 0) << d.what << ": no image is uploaded";
        EXPECT_EQ(LayerCallLog::fill_rectangles, 0) << d.what << ": no mask is drawn";
        EXPECT_EQ(LayerCallLog::copies, 1) << d.what << ": one copy";
    }

    LayerCallLog::reset();
    const RgbTriple other_top{1, 2, 3};
    ASSERT_TRUE(draw_aa_rounded_rect(display, target, gc, 10, 10, 90, 50, 6, &other_top, &kBottom,
                                     &kBorder, 1.0, nullptr));
    EXPECT_EQ(LayerCallLog::created.size(), 2u) << "another colour is another shape: image and mask";
    EXPECT_EQ(LayerCallLog::put_images, 1);
}

TEST_F(Compositing, NegativeZeroOpacityIsTheSameShapeAsZero) {
    // Factor 0 makes the opacity 0.0, factor -0.0 makes it -0.0: equal keys,
    // so the second draw must find the first one's entry.
    ASSERT_TRUE(draw_aa_rounded_rect(display, target, gc, 10, 10, 77, 43, 5, &kTop, &kBottom, &kBorder,
                                     0.0, nullptr));
    LayerCallLog::reset();
    ASSERT_TRUE(draw_aa_rounded_rect(display, target, gc, 10, 10, 77, 43, 5, &kTop, &kBottom, &kBorder,
                                     -0.0, nullptr));
    EXPECT_TRUE(LayerCallLog::created.empty()) << "opacity -0.0 missed the entry of 0.0";
    EXPECT_EQ(LayerCallLog::copies, 1);
}

TEST_F(Compositing, LeavesTheGCWithoutClipping) {
    // A 10 x 10 mask whose set pixels are the 4 x 5 rectangle at (2, 3).
    const Pixmap mask = XCreatePixmap(display, 1, 10, 10, 1);
    GC scratch = XCreateGC(display, mask, 0, nullptr);
    XSetForeground(display, scratch, 0);
    XFillRectangle(display, mask, scratch, 0, 0, 10, 10);
    XSetForeground(display, scratch, 1);
    XFillRectangle(display, mask, scratch, 2, 3, 4, 5);
    XFreeGC(display, scratch);
    auto fill_through_gc = [&] {
        XSetForeground(display, gc, 0x123456);
        XFillRectangle(display, target, gc, 0, 0, kSize, kSize);
    };

    XSetClipMask(display, gc, mask);
    XSetClipOrigin(display, gc, 7, 9);
    ASSERT_TRUE(draw_aa_rounded_rect(display, target, gc, 20, 20, 60, 60, 5, &kTop, &kBottom, &kBorder,
                                     0.0, nullptr));
    Clear();
    fill_through_gc();
    EXPECT_EQ(ChangedPixels().count, kSize * kSize) << "the clip mask is None afterwards";
    Clear();
    XSetClipMask(display, gc, mask);
    fill_through_gc();
    Changed at_origin = ChangedPixels();
    EXPECT_EQ(at_origin.count, 20) << "the clip origin is (0, 0) afterwards";
    EXPECT_EQ(at_origin.x0, 2);
    EXPECT_EQ(at_origin.y0, 3);

    XSetClipOrigin(display, gc, 7, 9);
    EXPECT_FALSE(draw_aa_rounded_rect(display, target, gc, 20, 20, 22, 60, 5, &kTop, &kBottom, &kBorder,
                                      0.0, nullptr));
    Clear();
    fill_through_gc();
    const Changed kept = ChangedPixels();
    EXPECT_EQ(kept.count, 20) << "a refused shape leaves the clip mask as it was";
    EXPECT_EQ(kept.x0, 9) << "and the clip origin";
    EXPECT_EQ(kept.y0, 12);
    EXPECT_EQ(kept.x1, 13);
    EXPECT_EQ(kept.y1, 17);
}

// A tiny shape that no other test draws: i picks its colour and width.
bool DrawTinyShape(Display *display, Pixmap target, GC gc, int i) {
    const RgbTriple top{i % 256, i / 256, 7};
    return draw_aa_rounded_rect(display, target, gc, 0, 0, 3 + i % 5, 3, 1, &top, &kBottom, &kBorder,
                                0.0, nullptr);
}

TEST_F(Compositing, FlushesTheCacheAfter1025Shapes) {
    // New shapes until one empties the cache (its draw frees pixmaps): from
    // then on that shape is the only entry, whatever earlier tests left.
    int next = 0;
    bool flushed = false;
    for (; next < 1100 && !flushed; ++next) {
        LayerCallLog::reset();
        ASSERT_TRUE(DrawTinyShape(display, target, gc, next));
        flushed = !LayerCallLog::freed.empty();
    }
    ASSERT_TRUE(flushed) << "no flush within 1,100 new shapes";
    std::set<Pixmap> cached(LayerCallLog::created.begin(), LayerCallLog::created.end());
    ASSERT_EQ(cached.size(), 2u) << "image and mask of the flushing shape";

    // 1,024 more new shapes fill the cache to 1,025 entries without a flush.
    for (int i = 0; i < 1024; ++i, ++next) {
        LayerCallLog::reset();
        ASSERT_TRUE(DrawTinyShape(display, target, gc, next));
        ASSERT_TRUE(LayerCallLog::freed.empty()) << "flush at entry " << i + 2;
        cached.insert(LayerCallLog::created.begin(), LayerCallLog::created.end());
    }
    ASSERT_EQ(cached.size(), 2u * 1025u);

    // The next new shape frees the image and the mask of every cached shape
    // before it stores its own.
    LayerCallLog::reset();
    ASSERT_TRUE(DrawTinyShape(display, target, gc, next));
    const std::set<Pixmap> freed(LayerCallLog::freed.begin(), LayerCallLog::freed.end());
    EXPECT_EQ(LayerCallLog::freed.size(), 2u * 1025u) << "each cached pixmap freed once";
    EXPECT_TRUE(freed == cached) << "the flush frees exactly the cached images and masks";
    for (const Pixmap own : LayerCallLog::created)
        EXPECT_EQ(freed.count(own), 0u) << "the new shape's own pixmap " << own << " was freed";
}

// The choice in front of the rounded shapes, watched here by whether a new
// shape gets rendered and uploaded into pixmaps.
TEST_F(Compositing, RoundedShapesTakeTheAntiAliasedWayOnlyWhenAllowed) {
    Style style;
    style.fill_pixel = 0x112233;
    style.stroke_pixel = 0x445566;
    style.fill_rgb = RgbTriple{0x11, 0x22, 0x33};
    style.stroke_rgb = RgbTriple{0x44, 0x55, 0x66};
    style.rgb_valid = true;
    style.radius = 6;
    int size = 40;
    for (const RoundedWayCase &c : kRoundedWayCases) {
        RenderMetrics.antialias = c.antialias;
        set_rounded_switch(c.rounded);
        style.rgb_valid = c.rgb_valid;
        ++size;  // a new geometry each time, so that a taken way always renders
        LayerCallLog::reset();
        fill_rounded_rect(display, target, gc, style, 10, 10, 10 + size, 10 + size / 2);
        EXPECT_EQ(LayerCallLog::created.size(), c.taken ? 2u : 0u) << describe(c) << ": pixmaps made";
        EXPECT_EQ(LayerCallLog::put_images, c.taken ? 1 : 0) << describe(c) << ": images uploaded";
    }
    set_rounded_switch(nullptr);
}

}  // namespace
