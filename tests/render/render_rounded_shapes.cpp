// Rounded shapes drawn into a pixmap and read back, and the choice of the
// anti-aliased way with the arguments it is given.
#include <gtest/gtest.h>

#include "render/rounded_shapes.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kBackground = 0x101010, kFill = 0x2060A0, kStroke = 0xE0C020;

struct AaCall {
    int32_t x1, y1, x2, y2, radius;
    RgbTriple top, bottom, border;
    double factor;
    bool backdrop_given;
};

struct AaProbe {
    static inline std::vector<AaCall> calls;
    static inline bool answer = false;
    static bool draw(Display *, Drawable, GC, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                     int32_t radius, const RgbTriple *top, const RgbTriple *bottom,
                     const RgbTriple *border, double factor, const RgbTriple *backdrop) {
        calls.push_back({x1, y1, x2, y2, radius, *top, *bottom, *border, factor, backdrop != nullptr});
        return answer;
    }
};

class RoundedShapes : public testing::Test {
protected:
    void SetUp() override {
        display_ = XOpenDisplay(nullptr);
        ASSERT_NE(display_, nullptr);
        pixmap_ = XCreatePixmap(display_, XRootWindow(display_, 0), 64, 64, 32);
        ASSERT_NE(pixmap_, 0u);
        gc_ = XCreateGC(display_, pixmap_, 0, nullptr);
        clear();
        rounded_shapes_draw_aa = AaProbe::draw;
        AaProbe::calls.clear();
        AaProbe::answer = false;
        RenderMetrics.antialias = false;
        _putenv_s("PELLMARK_ROUNDED", "");
    }
    void TearDown() override {
        RenderMetrics.antialias = false;
        _putenv_s("PELLMARK_ROUNDED", "");
        XFreeGC(display_, gc_);
        XFreePixmap(display_, pixmap_);
        XCloseDisplay(display_);
    }
    void clear() {
        XSetForeground(display_, gc_, kBackground);
        XFillRectangle(display_, pixmap_, gc_, 0, 0, 64, 64);
    }
    std::vector<uint32_t> pixels() {
        XImage *image = XGetImage(display_, pixmap_, 0, 0, 64, 64, AllPlanes, ZPixmap);
        std::vector<uint32_t> result;
        if (!image) return result;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) result.push_back(uint32_t(XGetPixel(image, x, y)));
        XDestroyImage(image);
        return result;
    }
    static Style style(int32_t radius) {
        Style s;
        s.fill_pixel = kFill;
        s.stroke_pixel = kStroke;
        s.fill_rgb = {0x20, 0x60, 0xA0};
        s.stroke_rgb = {0xE0, 0xC0, 0x20};
        s.rgb_valid = true;
        s.radius = radius;
        s.line_width = 1;
        return s;
    }
    Display *display_ = nullptr;
    Pixmap pixmap_ = 0;
    GC gc_ = nullptr;
};

uint32_t at(const std::vector<uint32_t> &p, int x, int y) { return p[size_t(y) * 64 + x]; }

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
        clear();
        fill_rounded_rect(display_, pixmap_, gc_, style(c.radius), c.x1, c.y1, c.x2, c.y2);
        std::vector<uint32_t> p = pixels();
        ASSERT_FALSE(p.empty());
        const int cx = (c.x1 + c.x2) / 2, cy = (c.y1 + c.y2) / 2;
        EXPECT_EQ(at(p, cx, cy), kFill) << label << ": centre";
        EXPECT_EQ(at(p, c.x1, c.y1), c.rounded ? kBackground : kFill) << label << ": corner";
        EXPECT_EQ(at(p, c.x2 - 1, c.y2 - 1), c.rounded ? kBackground : kFill) << label;
        EXPECT_EQ(at(p, c.x2, cy), kBackground) << label << ": the fill is w wide";
        EXPECT_EQ(at(p, cx, c.y2), kBackground) << label << ": the fill is h high";
        EXPECT_EQ(at(p, c.x1 - 1, cy), kBackground) << label;

        clear();
        draw_rounded_rect(display_, pixmap_, gc_, style(c.radius), c.x1, c.y1, c.x2, c.y2);
        p = pixels();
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
    EXPECT_EQ(at(pixels(), 12, 20), kFill);
}

TEST_F(RoundedShapes, AntialiasedWayIsTakenOnlyWhenAllowed) {
    struct ChoiceCase {
        bool antialias;
        const char *rounded;  // PELLMARK_ROUNDED; null: unset
        bool rgb_valid;
        bool taken;
    };
    const ChoiceCase cases[] = {
        {false, nullptr, true, false}, {false, "1", true, false},  {true, nullptr, true, true},
        {true, "0", true, false},      {true, "off", true, false}, {true, "OFF", true, true},
        {true, "1", true, true},       {true, "on", true, true},   {true, "0 ", true, true},
        {true, nullptr, false, false},
    };
    for (const ChoiceCase &c : cases) {
        RenderMetrics.antialias = c.antialias;
        _putenv_s("PELLMARK_ROUNDED", c.rounded ? c.rounded : "");
        Style s = style(5);
        s.rgb_valid = c.rgb_valid;
        const std::string label = std::string("antialias ") + (c.antialias ? "on" : "off") +
                                  ", PELLMARK_ROUNDED " +
                                  (c.rounded ? "'" + std::string(c.rounded) + "'" : "unset") +
                                  ", rgb_valid " + (c.rgb_valid ? "true" : "false");
        AaProbe::calls.clear();
        AaProbe::answer = true;
        clear();
        fill_rounded_rect(display_, pixmap_, gc_, s, 10, 10, 40, 30);
        EXPECT_EQ(AaProbe::calls.size(), c.taken ? 1u : 0u) << label;
        EXPECT_EQ(at(pixels(), 25, 20), c.taken ? kBackground : kFill)
            << label << ": a drawn anti-aliased shape replaces the plain fill";
    }
}

TEST_F(RoundedShapes, AntialiasedArguments) {
    RenderMetrics.antialias = true;
    AaProbe::answer = true;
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
        AaProbe::calls.clear();
        draw_rounded_rect(display_, pixmap_, gc_, s, 5, 6, 5 + c.w, 6 + c.h);
        const std::string label = std::to_string(c.w) + " x " + std::to_string(c.h) + ", font " +
                                  (c.font ? std::to_string(c.font->ascent + c.font->descent)
                                          : std::string("none"));
        ASSERT_EQ(AaProbe::calls.size(), 1u) << label;
        const AaCall &call = AaProbe::calls[0];
        EXPECT_EQ(call.radius, c.radius) << label;
        EXPECT_EQ(call.x1, 5) << label;
        EXPECT_EQ(call.y1, 6) << label;
        EXPECT_EQ(call.x2, 5 + c.w) << label;
        EXPECT_EQ(call.y2, 6 + c.h) << label;
        EXPECT_EQ(call.factor, 1.0) << label;
        EXPECT_FALSE(call.backdrop_given) << label;
    }

    // Gradient colours from fill_rgb, border colour from stroke_rgb.
    Style s = style(5);
    s.fill_rgb = {100, 0, 255};
    s.stroke_rgb = {1, 2, 3};
    AaProbe::calls.clear();
    fill_rounded_rect(display_, pixmap_, gc_, s, 0, 0, 30, 20);
    ASSERT_EQ(AaProbe::calls.size(), 1u);
    const AaCall &call = AaProbe::calls[0];
    EXPECT_EQ(call.factor, 0.5) << "a fill's shadow is half as strong";
    EXPECT_EQ(call.top, (RgbTriple{111, 18, 255})) << "lround((255 - v) * 0.07 + v)";
    EXPECT_EQ(call.bottom, (RgbTriple{95, 0, 242})) << "lround(-v * 0.05 + v)";
    EXPECT_EQ(call.border, (RgbTriple{1, 2, 3}));
}

TEST_F(RoundedShapes, DeclinedAntialiasedDrawFallsBackToThePlainWay) {
    RenderMetrics.antialias = true;
    AaProbe::answer = false;
    draw_rounded_rect(display_, pixmap_, gc_, style(5), 10, 10, 50, 22);
    ASSERT_EQ(AaProbe::calls.size(), 2u) << "the outline's try, then the fill's";
    EXPECT_EQ(AaProbe::calls[0].factor, 1.0);
    EXPECT_EQ(AaProbe::calls[1].factor, 0.5);
    const std::vector<uint32_t> p = pixels();
    EXPECT_EQ(at(p, 30, 16), kFill);
    EXPECT_EQ(at(p, 30, 10), kStroke);
}

}  // namespace
