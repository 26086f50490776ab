// Rounded shapes drawn into a pixmap and read back, and the choice of the
// anti-aliased way with the arguments it is given: a shape drawn the
// anti-aliased way must give the pixels that draw_aa_rounded_rect gives when
// called directly with the arguments worked out by hand.
#include <gtest/gtest.h>

#include "../support/pixels.h"
#include "../support/rounded_way_cases.h"
#include "layer_call_probes.h"
#include "render/aa_compositing.h"
#include "render/rounded_shapes.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kBackground = 0x101010, kFill = 0x2060A0, kStroke = 0xE0C020;
// Large enough for the widest shape below with its shadow margin.
constexpr int kWidth = 340, kHeight = 140;
// The style's fill (0x20, 0x60, 0xA0) made lighter and darker by hand:
// lround((255 - v) * 0.07 + v) and lround(-v * 0.05 + v).
const RgbTriple kLighterFill{48, 107, 167}, kDarkerFill{30, 91, 152};
const RgbTriple kStrokeRgb{0xE0, 0xC0, 0x20};

class RoundedShapes : public testing::Test {
protected:
    void SetUp() override {
        display_ = XOpenDisplay(nullptr);
        ASSERT_NE(display_, nullptr);
        pixmap_ = XCreatePixmap(display_, XRootWindow(display_, 0), kWidth, kHeight, 32);
        ASSERT_NE(pixmap_, 0u);
        expected_ = XCreatePixmap(display_, XRootWindow(display_, 0), kWidth, kHeight, 32);
        ASSERT_NE(expected_, 0u);
        gc_ = XCreateGC(display_, pixmap_, 0, nullptr);
        clear(pixmap_);
        CreateImageProbe::reset();
        RenderMetrics.antialias = false;
        set_rounded_switch(nullptr);
    }
    void TearDown() override {
        RenderMetrics.antialias = false;
        set_rounded_switch(nullptr);
        CreateImageProbe::reset();
        XFreeGC(display_, gc_);
        XFreePixmap(display_, expected_);
        XFreePixmap(display_, pixmap_);
        XCloseDisplay(display_);
    }
    void clear(Pixmap target) {
        XSetForeground(display_, gc_, kBackground);
        XFillRectangle(display_, target, gc_, 0, 0, kWidth, kHeight);
    }
    std::vector<uint32_t> pixels(Pixmap target) {
        return ReadPixels(display_, target, 0, 0, kWidth, kHeight);
    }
    // The anti-aliased shape drawn directly, on a cleared expected_.
    std::vector<uint32_t> drawn_directly(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                         int32_t radius, const RgbTriple &top,
                                         const RgbTriple &bottom, const RgbTriple &border,
                                         double factor) {
        clear(expected_);
        EXPECT_TRUE(draw_aa_rounded_rect(display_, expected_, gc_, x1, y1, x2, y2, radius, &top,
                                         &bottom, &border, factor, nullptr));
        return pixels(expected_);
    }
    static Style style(int32_t radius) {
        Style s;
        s.fill_pixel = kFill;
        s.stroke_pixel = kStroke;
        s.fill_rgb = {0x20, 0x60, 0xA0};
        s.stroke_rgb = kStrokeRgb;
        s.rgb_valid = true;
        s.radius = radius;
        s.line_width = 1;
        return s;
    }
    Display *display_ = nullptr;
    Pixmap pixmap_ = 0;
    Pixmap expected_ = 0;
    GC gc_ = nullptr;
};

uint32_t at(const std::vector<uint32_t> &p, int x, int y) { return p[size_t(y) * kWidth + x]; }

// The first differing pixel of two full pixmaps, for failure messages.
std::string first_difference(const std::vector<uint32_t> &actual,
                             const std::vector<uint32_t> &expected) {
    if (actual.size() != expected.size()) return "pixmaps of different sizes";
    for (size_t i = 0; i < actual.size(); ++i) {
        if (actual[i] != expected[i])
            return "first difference at (" + std::to_string(i % kWidth) + ", " +
                   std::to_string(i / kWidth) + "): " + std::to_string(actual[i]) + " instead of " +
                   std::to_string(expected[i]);
    }
    return "none";
}

TEST_F(RoundedShapes, PlainFillAndOutline) {
    struct ShapeCase {
        int32_t radius, x1, y1, x2, y2;
        bool rounded;
    };
    const ShapeCase cases[] = {
        {0, 10, 10, 40, 30, false},
        {-3, 10, 10, 40, 30, false},
        {5, 10, 10, 50, 22, true},   // 12 high, radius 5: rounded
        {5, 10, 10, 19, 40, false},  // 9 wide, radius 5: plain
        {5, 10, 10, 20, 40, false},  // 2r = w: plain
    };
    for (const ShapeCase &c : cases) {
        const std::string label = "radius " + std::to_string(c.radius) + ", (" +
                                  std::to_string(c.x1) + "," + std::to_string(c.y1) + ")-(" +
                                  std::to_string(c.x2) + "," + std::to_string(c.y2) + ")";
        clear(pixmap_);
        fill_rounded_rect(display_, pixmap_, gc_, style(c.radius), c.x1, c.y1, c.x2, c.y2);
        std::vector<uint32_t> p = pixels(pixmap_);
        ASSERT_FALSE(p.empty());
        const int cx = (c.x1 + c.x2) / 2, cy = (c.y1 + c.y2) / 2;
        EXPECT_EQ(at(p, cx, cy), kFill) << label << ": centre";
        EXPECT_EQ(at(p, c.x1, c.y1), c.rounded ? kBackground : kFill) << label << ": corner";
        EXPECT_EQ(at(p, c.x2 - 1, c.y2 - 1), c.rounded ? kBackground : kFill) << label;
        EXPECT_EQ(at(p, c.x2, cy), kBackground) << label << ": the fill is w wide";
        EXPECT_EQ(at(p, cx, c.y2), kBackground) << label << ": the fill is h high";
        EXPECT_EQ(at(p, c.x1 - 1, cy), kBackground) << label;

        clear(pixmap_);
        draw_rounded_rect(display_, pixmap_, gc_, style(c.radius), c.x1, c.y1, c.x2, c.y2);
        p = pixels(pixmap_);
        EXPECT_EQ(at(p, cx, cy), kFill) << label << ": outlined shape's centre";
        // The outline covers columns x1..x2 and rows y1..y2.
        EXPECT_EQ(at(p, c.x1, cy), kStroke) << label << ": left side";
        EXPECT_EQ(at(p, c.x2, cy), kStroke) << label << ": right side";
        EXPECT_EQ(at(p, cx, c.y1), kStroke) << label << ": top side";
        EXPECT_EQ(at(p, cx, c.y2), kStroke) << label << ": bottom side";
        EXPECT_EQ(at(p, c.x2 + 1, cy), kBackground) << label;
        EXPECT_EQ(at(p, cx, c.y2 + 1), kBackground) << label;
        EXPECT_EQ(at(p, c.x1, c.y1), c.rounded ? kBackground : kStroke) << label << ": corner";
    }
}

TEST_F(RoundedShapes, FillSetsItsOwnForegroundFirst) {
    XSetForeground(display_, gc_, 0xFF00FF);
    fill_rounded_rect(display_, pixmap_, gc_, style(5), 10, 10, 14, 40);
    EXPECT_EQ(PixelAt(display_, pixmap_, 12, 20), kFill);
}

TEST_F(RoundedShapes, AntialiasedWayIsTakenOnlyWhenAllowed) {
    // 30 x 20 without a font: t = 16, factor 0.5, radius 8; a fill's shadow
    // factor is 0.5.
    const std::vector<uint32_t> anti_aliased =
        drawn_directly(10, 10, 40, 30, 8, kLighterFill, kDarkerFill, kStrokeRgb, 0.5);
    ASSERT_NE(at(anti_aliased, 25, 20), kFill) << "the two ways must be told apart";
    for (const RoundedWayCase &c : kRoundedWayCases) {
        RenderMetrics.antialias = c.antialias;
        set_rounded_switch(c.rounded);
        Style s = style(5);
        s.rgb_valid = c.rgb_valid;
        clear(pixmap_);
        fill_rounded_rect(display_, pixmap_, gc_, s, 10, 10, 40, 30);
        const std::vector<uint32_t> p = pixels(pixmap_);
        if (c.taken) {
            EXPECT_EQ(p, anti_aliased) << describe(c) << ": the anti-aliased way, "
                                       << first_difference(p, anti_aliased);
        } else {
            EXPECT_EQ(at(p, 25, 20), kFill) << describe(c) << ": the plain fill";
            EXPECT_EQ(at(p, 10, 10), kBackground) << describe(c) << ": its rounded corner";
        }
    }
}

TEST_F(RoundedShapes, AntialiasedArguments) {
    RenderMetrics.antialias = true;
    XFontStruct font13 = {};
    font13.ascent = 10;
    font13.descent = 3;
    XFontStruct font50 = {};
    font50.ascent = 40;
    font50.descent = 10;
    struct ArgCase {
        XFontStruct *font;
        int32_t w, h;
        int32_t radius;
    };
    const ArgCase cases[] = {
        {&font13, 300, 40, 10},  // t 16, factor 0.65: lround(10.4)
        {&font13, 299, 89, 8},   // factor 0.5
        {&font13, 100, 90, 10},  // h >= 90: 0.65
        {nullptr, 299, 89, 8},   // no font: t = 16
        {&font50, 300, 100, 26},  // t capped at 40: lround(26)
        {&font50, 100, 60, 20},
        {&font13, 20, 6, 3},  // clamped to min(w, h) / 2
        {&font13, 3, 3, 1},
    };
    for (const ArgCase &c : cases) {
        Style s = style(99);  // the style's own radius plays no part
        s.font = c.font;
        const std::string label = std::to_string(c.w) + " x " + std::to_string(c.h) + ", font " +
                                  (c.font ? std::to_string(c.font->ascent + c.font->descent)
                                          : std::string("none"));
        clear(pixmap_);
        draw_rounded_rect(display_, pixmap_, gc_, s, 5, 6, 5 + c.w, 6 + c.h);
        const std::vector<uint32_t> p = pixels(pixmap_);
        // Gradient colours from fill_rgb, border colour from stroke_rgb, the
        // full shadow of an outlined shape.
        const std::vector<uint32_t> expected = drawn_directly(
            5, 6, 5 + c.w, 6 + c.h, c.radius, kLighterFill, kDarkerFill, kStrokeRgb, 1.0);
        EXPECT_EQ(p, expected) << label << ": radius " << c.radius << ", "
                               << first_difference(p, expected);
    }

    // The colours worked out for another fill, and a fill's half shadow.
    Style s = style(5);
    s.fill_rgb = {100, 0, 255};
    s.stroke_rgb = {1, 2, 3};
    clear(pixmap_);
    fill_rounded_rect(display_, pixmap_, gc_, s, 0, 0, 30, 20);
    const std::vector<uint32_t> p = pixels(pixmap_);
    // lround((255 - v) * 0.07 + v) and lround(-v * 0.05 + v); radius 8 as above.
    const std::vector<uint32_t> expected =
        drawn_directly(0, 0, 30, 20, 8, {111, 18, 255}, {95, 0, 242}, {1, 2, 3}, 0.5);
    EXPECT_EQ(p, expected) << "fill (100, 0, 255), stroke (1, 2, 3): "
                           << first_difference(p, expected);
}

TEST_F(RoundedShapes, DeclinedAntialiasedDrawFallsBackToThePlainWay) {
    RenderMetrics.antialias = true;
    CreateImageProbe::fail = true;  // the anti-aliased way cannot upload its image
    draw_rounded_rect(display_, pixmap_, gc_, style(5), 10, 10, 50, 22);
    ASSERT_EQ(CreateImageProbe::calls.size(), 2u) << "the outline's try, then the fill's";
    const std::vector<CreateImageProbe::Call> tries = CreateImageProbe::calls;

    const std::vector<uint32_t> p = pixels(pixmap_);
    EXPECT_EQ(at(p, 30, 16), kFill);
    EXPECT_EQ(at(p, 30, 10), kStroke);

    // The two tries rendered the shape with the full shadow (factor 1.0), then
    // with half of it (0.5): 40 x 12 without a font gives radius 6.
    for (const double factor : {1.0, 0.5}) {
        CreateImageProbe::calls.clear();
        EXPECT_FALSE(draw_aa_rounded_rect(display_, expected_, gc_, 10, 10, 50, 22, 6,
                                          &kLighterFill, &kDarkerFill, &kStrokeRgb, factor,
                                          nullptr));
        ASSERT_EQ(CreateImageProbe::calls.size(), 1u) << "factor " << factor;
        const CreateImageProbe::Call &direct = CreateImageProbe::calls[0];
        const CreateImageProbe::Call &tried = tries[factor == 1.0 ? 0 : 1];
        EXPECT_EQ(tried.width, direct.width) << "factor " << factor;
        EXPECT_EQ(tried.height, direct.height) << "factor " << factor;
        EXPECT_TRUE(tried.pixels == direct.pixels) << "factor " << factor << ": the rendered image";
    }
    EXPECT_FALSE(tries[0].pixels == tries[1].pixels) << "the two factors must be told apart";
}

}  // namespace
