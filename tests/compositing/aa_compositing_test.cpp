// Anti-aliased shapes composited through cached pixmaps and masks, read back
// from a pixmap's back buffer.
// GoogleTest first: the Xlib macro None would clash with its internals.
#include <gtest/gtest.h>

#include "core/display_state.h"
#include "gfx/gfx_state.h"
#include "render/aa_compositing.h"
#include "render/raster/aa_rasterizer.h"
#include "render/rounded_shapes.h"
#include "render/ui_context.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kSentinel = 0x00ABCDEF;
const RgbTriple kTop{200, 210, 220}, kBottom{180, 190, 200}, kBorder{60, 70, 80};

class Compositing : public ::testing::Test {
protected:
    void SetUp() override {
        display = XOpenDisplay(nullptr);
        gc = XCreateGC(display, 1, 0, nullptr);
        target = XCreatePixmap(display, 1, 300, 300, 24);
        Clear();
        RenderMetrics = RenderMetricsRecord{};
    }
    void TearDown() override {
        RenderMetrics = RenderMetricsRecord{};
        XCloseDisplay(display);
    }
    void Clear() {
        XSetForeground(display, gc, kSentinel);
        XFillRectangle(display, target, gc, 0, 0, 300, 300);
    }
    uint32_t Pixel(int x, int y) const {
        DrawableRecord *record = LookupDrawable(target);
        return record->pixels[y * record->width + x];
    }
    // The id the next drawable gets: tells how many pixmaps a call created.
    XID NextId() const { return XID(DrawableRegistry().size() + 1); }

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
        const int m = image.margin;
        int faint = 0, opaque = 0, mismatches = 0;
        for (int y = 0; y < 300; ++y) {
            for (int x = 0; x < 300; ++x) {
                const int ix = x - (x1 - m), iy = y - (y1 - m);
                const bool inside = ix >= 0 && iy >= 0 && ix < image.width && iy < image.height;
                const uint8_t a = inside ? alpha[size_t(iy) * image.width + ix] : 0;
                const uint32_t expected = a >= 5 ? image.pixels[size_t(iy) * image.width + ix] : kSentinel;
                if (inside && a >= 1 && a <= 4) ++faint;
                if (a >= 5) ++opaque;
                if (Pixel(x, y) != expected && ++mismatches <= 3)
                    ADD_FAILURE() << "(" << x << ", " << y << ") alpha " << int(a) << ": expected "
                                  << std::hex << expected << ", got " << Pixel(x, y);
            }
        }
        EXPECT_EQ(mismatches, 0);
        EXPECT_GT(opaque, 0);
        if (factor > 0) {
            EXPECT_GT(faint, 0) << "the shadow's faint tail must be part of the check";
        }
    }

    Display *display = nullptr;
    GC gc = nullptr;
    Pixmap target = 0;
};

TEST_F(Compositing, RefusesShapesBelowThreePixels) {
    struct Case {
        int x1, y1, x2, y2;
        bool drawn;
    } cases[] = {{10, 10, 13, 13, true}, {10, 10, 12, 40, false}, {10, 10, 40, 12, false},
                 {40, 40, 10, 10, false}, {10, 10, 10, 10, false}};
    for (const Case &c : cases) {
        EXPECT_EQ(draw_aa_rounded_rect(display, target, gc, c.x1, c.y1, c.x2, c.y2, 4, &kTop, &kBottom,
                                       &kBorder, 1.0, nullptr),
                  c.drawn)
            << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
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
    const size_t cached = shape_cache_size();
    const XID next = NextId();
    // Elsewhere, and onto another drawable: still the same cached shape.
    ASSERT_TRUE(draw_aa_rounded_rect(display, target, gc, 120, 150, 200, 190, 6, &kTop, &kBottom,
                                     &kBorder, 1.0, nullptr));
    const Pixmap other = XCreatePixmap(display, 1, 100, 100, 24);
    EXPECT_EQ(other, next) << "the second draw must not create a pixmap";
    ASSERT_TRUE(draw_aa_rounded_rect(display, other, gc, 0, 0, 80, 40, 6, &kTop, &kBottom, &kBorder,
                                     1.0, nullptr));
    EXPECT_EQ(NextId(), next + 1);
    EXPECT_EQ(shape_cache_size(), cached);

    const RgbTriple other_top{1, 2, 3};
    ASSERT_TRUE(draw_aa_rounded_rect(display, target, gc, 10, 10, 90, 50, 6, &other_top, &kBottom,
                                     &kBorder, 1.0, nullptr));
    EXPECT_EQ(NextId(), next + 3) << "another colour is another shape: image and mask";
    EXPECT_EQ(shape_cache_size(), cached + 1);
}

TEST_F(Compositing, LeavesTheGCWithoutClipping) {
    const Pixmap mask = XCreatePixmap(display, 1, 10, 10, 1);
    XSetClipMask(display, gc, mask);
    XSetClipOrigin(display, gc, 7, 9);
    ASSERT_TRUE(draw_aa_rounded_rect(display, target, gc, 20, 20, 60, 60, 5, &kTop, &kBottom, &kBorder,
                                     0.0, nullptr));
    EXPECT_EQ(gc->clip_mask, 0u);
    EXPECT_EQ(gc->clip_x_origin, 0);
    EXPECT_EQ(gc->clip_y_origin, 0);

    XSetClipMask(display, gc, mask);
    XSetClipOrigin(display, gc, 7, 9);
    EXPECT_FALSE(draw_aa_rounded_rect(display, target, gc, 20, 20, 22, 60, 5, &kTop, &kBottom, &kBorder,
                                      0.0, nullptr));
    EXPECT_EQ(gc->clip_mask, mask) << "a refused shape leaves the GC as it was";
    EXPECT_EQ(gc->clip_x_origin, 7);
}

TEST_F(Compositing, FlushesTheCacheAfter1025Shapes) {
    // Start from an empty cache: one flush brings it to a single entry.
    const XID first_image = NextId();
    for (int i = 0; shape_cache_size() < 1025 && i < 2000; ++i) {
        const RgbTriple top{i % 256, i / 256, 7};
        ASSERT_TRUE(draw_aa_rounded_rect(display, target, gc, 0, 0, 3 + i % 5, 3, 1, &top, &kBottom,
                                         &kBorder, 0.0, nullptr));
        if (i == 0) {
            ASSERT_NE(LookupDrawable(first_image), nullptr);
            ASSERT_NE(LookupDrawable(first_image)->pixels, nullptr);
        }
    }
    ASSERT_EQ(shape_cache_size(), 1025u);
    EXPECT_NE(LookupDrawable(first_image)->pixels, nullptr) << "no flush before the 1,026th shape";
    const RgbTriple fresh{255, 255, 1};
    ASSERT_TRUE(draw_aa_rounded_rect(display, target, gc, 0, 0, 9, 9, 1, &fresh, &kBottom, &kBorder,
                                     0.0, nullptr));
    EXPECT_EQ(shape_cache_size(), 1u);
    EXPECT_EQ(LookupDrawable(first_image)->pixels, nullptr) << "the flush frees the cached image";
    EXPECT_EQ(LookupDrawable(first_image + 1)->pixels, nullptr) << "and its mask";
}

// The choice in front of the rounded shapes: the anti-aliased way is taken
// only with antialias on, PELLMARK_ROUNDED not "0"/"off", and valid RGB colours.
TEST_F(Compositing, RoundedShapesTakeTheAntiAliasedWayOnlyWhenAllowed) {
    Style style;
    style.fill_pixel = 0x112233;
    style.stroke_pixel = 0x445566;
    style.fill_rgb = RgbTriple{0x11, 0x22, 0x33};
    style.stroke_rgb = RgbTriple{0x44, 0x55, 0x66};
    style.rgb_valid = true;
    style.radius = 6;
    struct Case {
        bool antialias;
        const char *rounded;  // nullptr: unset
        bool rgb_valid;
        bool anti_aliased;
    } cases[] = {
        {false, nullptr, true, false}, {false, "1", true, false}, {true, nullptr, true, true},
        {true, "0", true, false},      {true, "off", true, false}, {true, "OFF", true, true},
        {true, "1", true, true},       {true, nullptr, false, false},
    };
    int size = 40;
    for (const Case &c : cases) {
        RenderMetrics.antialias = c.antialias;
        _putenv_s("PELLMARK_ROUNDED", c.rounded ? c.rounded : "");  // "" removes it
        style.rgb_valid = c.rgb_valid;
        const size_t before = shape_cache_size();
        ++size;  // a new geometry each time, so that a taken way always renders
        fill_rounded_rect(display, target, gc, style, 10, 10, 10 + size, 10 + size / 2);
        EXPECT_EQ(shape_cache_size() > before, c.anti_aliased)
            << "antialias " << c.antialias << ", PELLMARK_ROUNDED "
            << (c.rounded ? std::string("\"") + c.rounded + "\"" : std::string("unset"))
            << ", rgb_valid " << c.rgb_valid;
    }
    _putenv_s("PELLMARK_ROUNDED", "");
}

}  // namespace
