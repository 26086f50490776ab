// The player's drawing, read back from the window's back buffer: the colour of
// each area with and without a theme, the play symbol, the progress bar, and
// the texts compared with the same text drawn directly.
#include <gtest/gtest.h>

#include "render/font_cache.h"
#include "render/theme.h"
#include "render/theme_pixel.h"
#include "widgets/xvideo_player.h"

#include <string>
#include <vector>

namespace {

// The window leaves a margin of 12 around the player, whose bounds are 12..748 by 12..508, so (5,
// 5) and (755, 515) show the cleared window and not the player. kWidth is also the row length that
// Frame::at assumes.
constexpr int kWidth = 760, kHeight = 520;

// A theme made here, so that the widget is tested without the demo's catalogue:
// Nord's colours, each slot the widget reads different from every other and
// from every fallback.
const Theme kNord = {
    "nord", "Nord", "test theme", true,
    {rgb(0x2e3440), rgb(0xeceff4), rgb(0x3b4252), rgb(0x88c0d0), rgb(0x434c5e), rgb(0x4c566a),
     rgb(0xd8dee9), rgb(0xa3be8c), rgb(0xebcb8b), rgb(0xbf616a), rgb(0x88c0d0), rgb(0xa3be8c),
     rgb(0xebcb8b), rgb(0xbf616a), rgb(0xb48ead), rgb(0x8fbcbb), rgb(0xd08770), rgb(0x81a1c1)}};

// A copy of window pixels, row after row, which later drawing does not change. It stores no width
// of its own, so at and count are right only for a full-width read such as the one draw returns.
// The 700-wide strips from text_line are compared as whole pixel vectors instead.
struct Frame {
    std::vector<uint32_t> pixels;
    // There is no range check: the caller keeps x in 0..759 and y in 0..519. Pixel (5, 2) is
    // element 2 * 760 + 5 = 1525.
    uint32_t at(int x, int y) const { return pixels[size_t(y) * kWidth + x]; }
    // Counts exact matches in a half-open rectangle: x1 and y1 are the first column and row left
    // out, so 0, 0, kWidth, kHeight covers the whole window.
    int count(uint32_t colour, int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += at(x, y) == colour;
        return n;
    }
};

// The tests share one window and one font, while the context is rebuilt for each test. A test
// picks the theme, changes a player from player(), and calls draw, which clears, draws and reads
// back. Texts are checked by drawing the expected string into the same place afterwards and
// comparing the two strips.
class PlayerDrawing : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Kept open for the whole process: the font cache holds its fonts.
        display_ = XOpenDisplay(nullptr);
        ASSERT_NE(display_, nullptr);
        window_ = XCreateSimpleWindow(display_, XRootWindow(display_, 0), 0, 0, kWidth, kHeight, 1,
                                      XBlackPixel(display_, 0), XWhitePixel(display_, 0));
        ASSERT_NE(window_, 0u);
        // The same font goes into the style and into reference_line, so a difference between the
        // strips comes from the text, its position or its colours and not from the typeface.
        font_ = load_font_with_fallback(display_, "-misc-fixed-medium-r-normal--13-*");
        ASSERT_NE(font_, nullptr);
    }

    void SetUp() override {
        // active_theme is a global, so it is cleared before and after each test; a theme left set
        // would replace the fallback colours the other tests expect.
        active_theme = nullptr;
        context_.display = display_;
        context_.window = window_;
        context_.screen = 0;
        // This is the screen's shared default GC, which keeps its foreground and font between
        // calls. The helpers here therefore set what they need before they draw.
        context_.gc = XDefaultGC(display_, 0);
        context_.current = 0;
        context_.styles.clear();
        // Without a theme only text_pixel shows up in the expected colours, as the heading and the
        // time line (0x141414). The panel is expected in 0xf6f8fa and its outline in 0x787878,
        // neither of which is the style's fill or stroke.
        Style style;
        style.name = "default";
        style.fill_pixel = 0xe1e1e1;
        style.stroke_pixel = 0x3c3c3c;
        style.text_pixel = 0x141414;
        style.radius = 18;
        style.font = font_;
        context_.styles.push_back(style);
    }
    void TearDown() override { active_theme = nullptr; }

    XVideoPlayer player() {
        XVideoPlayer p(display_, 0, window_, context_.gc, &context_, 12, 12, 748, 508);
        // Has to come after construction, because the constructor searches PATH and would
        // otherwise leave a backend that depends on the machine.
        p.backend = BackendInfo{};  // whatever the test's PATH holds
        p.load(MediaInfo{"clip.mp4", "", 1280, 720, 95.0});
        // 33.25 of 95 seconds is exactly 35 %, which gives a bar of 246 columns (0.35 * 704 =
        // 246.4) and the time 0:33.
        p.position = 33.25;
        return p;
    }

    Frame read(int x = 0, int y = 0, int w = kWidth, int h = kHeight) {
        Frame frame;
        XImage *image = XGetImage(display_, window_, x, y, unsigned(w), unsigned(h), AllPlanes,
                                  ZPixmap);
        // A fatal assertion cannot be used in a function that returns a value, so a failed read is
        // recorded here and an empty frame is returned.
        EXPECT_NE(image, nullptr);
        if (!image) return frame;
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col)
                frame.pixels.push_back(uint32_t(XGetPixel(image, col, row)));
        XDestroyImage(image);
        return frame;
    }

    // Wipes what an earlier case or test left in the shared window. The colour follows
    // active_theme, so the theme must be set before draw is called; without one the window becomes
    // white.
    void clear_window() {
        const Rgb bg = theme_rgb(ThemeSlot::background, rgb(0xffffff));
        XSetForeground(display_, context_.gc, pixel_of(display_, 0, bg));
        XFillRectangle(display_, window_, context_.gc, 0, 0, kWidth, kHeight);
    }

    Frame draw(XVideoPlayer &p) {
        clear_window();
        p.draw();
        return read();
    }

    // The rows of a text line whose baseline is at y.
    int text_top(int baseline) const { return baseline - font_->ascent; }
    // The first row below the line, since descent counts the rows from the baseline down. It fits
    // the exclusive y1 of Frame::count and makes bottom minus top the strip's height.
    int text_bottom(int baseline) const { return baseline + font_->descent; }

    // What the player's text line at baseline y looks like, taken from the window.
    Frame text_line(int baseline) {
        // Columns 28..727 stay inside the panel, clear of its outline at x 748, so the strip holds
        // only the panel's colour and the text.
        return read(28, text_top(baseline), 700, text_bottom(baseline) - text_top(baseline));
    }

    // The same line drawn directly with the font, on the panel's colour.
    Frame reference_line(int baseline, const std::string &text, uint32_t colour, uint32_t panel) {
        GC gc = context_.gc;
        // XDrawString paints only the glyphs' own pixels, so the strip is first filled with the
        // panel's colour. This also erases the player's text there: the drawn line must be read
        // before this method is called, or the reference would be compared with itself.
        XSetForeground(display_, gc, panel);
        XFillRectangle(display_, window_, gc, 28, text_top(baseline), 700,
                       unsigned(text_bottom(baseline) - text_top(baseline)));
        XSetFont(display_, gc, font_->fid);
        XSetForeground(display_, gc, colour);
        XDrawString(display_, window_, gc, 28, baseline, text.data(), int(text.size()));
        return text_line(baseline);
    }

    // Static, because SetUpTestSuite runs once before the first test and has no fixture object;
    // context_ below is new for each test.
    static inline Display *display_ = nullptr;
    static inline Window window_ = 0;
    static inline XFontStruct *font_ = nullptr;
    UiContext context_;
};

struct AreaCase {
    const char *area;
    int x, y;
    uint32_t expected;
};

// Samples single points, so a case should lie well inside its area or exactly on the edge it is
// meant to pin down. On a mismatch the message gives the actual colour in hex.
void check_areas(const Frame &frame, const std::vector<AreaCase> &cases, const std::string &theme) {
    for (const AreaCase &c : cases)
        EXPECT_EQ(frame.at(c.x, c.y), c.expected)
            << theme << ": " << c.area << " at (" << c.x << ", " << c.y << "), 0x" << std::hex
            << frame.at(c.x, c.y);
}

TEST_F(PlayerDrawing, AreaColoursWithoutATheme) {
    XVideoPlayer p = player();
    const Frame frame = draw(p);
    // The track starts at x 28 and is 704 wide. At 35 % the bar has 246 columns, so its last one
    // is 28 + 246 - 1 = 273, and x 300 is already bare track. Row 457 lies just under the track
    // and shows the panel again.
    check_areas(frame,
                {
                    {"window background", 5, 5, 0xffffff},
                    {"window background", 755, 515, 0xffffff},
                    {"panel fill", 18, 300, 0xf6f8fa},
                    {"panel fill", 740, 480, 0xf6f8fa},
                    {"panel outline left", 12, 300, 0x787878},
                    {"panel outline right", 748, 300, 0x787878},
                    {"panel outline top", 380, 12, 0x787878},
                    {"panel outline bottom", 380, 508, 0x787878},
                    {"video area", 100, 100, 0x000000},
                    {"video area", 700, 420, 0x000000},
                    {"play triangle", 370, 242, 0x0969da},
                    {"progress bar", 100, 450, 0x0969da},
                    {"progress bar end", 273, 450, 0x0969da},
                    {"track after the bar", 300, 450, 0xffffff},
                    {"track end", 730, 450, 0xffffff},
                    {"below the track", 300, 457, 0xf6f8fa},
                },
                "no theme");
    // Which pixels a glyph covers depends on the font, so here it is enough that the text colour
    // occurs somewhere in the line's rows. The exact wording is compared in the tests further
    // down.
    EXPECT_GT(frame.count(0x141414, 28, text_top(40), 300, text_bottom(40)), 0) << "heading";
    EXPECT_GT(frame.count(0x141414, 28, text_top(480), 300, text_bottom(480)), 0) << "time line";
    EXPECT_GT(frame.count(0x646464, 28, text_top(498), 400, text_bottom(498)), 0) << "backend line";
}

TEST_F(PlayerDrawing, AreaColoursWithNord) {
    // Set before draw, which looks the theme up both for the window's background and for the
    // player's colours.
    active_theme = &kNord;
    XVideoPlayer p = player();
    const Frame frame = draw(p);
    check_areas(frame,
                {
                    {"window background", 5, 5, 0x2e3440},
                    {"panel fill", 18, 300, 0x3b4252},
                    {"panel outline", 12, 300, 0x4c566a},
                    {"video area", 100, 100, 0x2e3440},
                    {"play triangle", 370, 242, 0x88c0d0},
                    {"progress bar", 100, 450, 0x88c0d0},
                    {"track", 300, 450, 0x4c566a},
                },
                "nord");
    EXPECT_GT(frame.count(0xeceff4, 28, text_top(40), 300, text_bottom(40)), 0) << "heading";
    EXPECT_GT(frame.count(0xeceff4, 28, text_top(480), 300, text_bottom(480)), 0) << "time line";
    EXPECT_GT(frame.count(0xd8dee9, 28, text_top(498), 400, text_bottom(498)), 0) << "backend line";
    // The style still holds 0x141414 as its text colour, so a count of zero over the whole window
    // shows that the theme's colours replaced it for the texts too.
    EXPECT_EQ(frame.count(0x141414, 0, 0, kWidth, kHeight), 0) << "no fallback text colour";
}

TEST_F(PlayerDrawing, NoTriangleWhilePlaying) {
    XVideoPlayer p = player();
    p.playing = true;
    const Frame frame = draw(p);
    // The rectangle is the video area alone. It ends above the progress bar, which begins at y 444
    // and is drawn in the same accent colour while playing.
    EXPECT_EQ(frame.count(0x0969da, 28, 52, 732, 432), 0) << "the video area holds no accent";
    EXPECT_EQ(frame.at(370, 242), 0x000000u);
}

TEST_F(PlayerDrawing, ProgressBar) {
    struct ProgressCase {
        double position, duration;
        int accent_until;  // last column of the bar, -1: no bar
    };
    // The bar's width is position / duration * 704, rounded down. 1.0 s gives 7.41, so 7 columns,
    // 28..34; 0.9 s gives 6.67, and at 6 columns no bar is expected. The full 95 s fills 28..731.
    // A duration of zero must give no bar rather than a division by zero.
    const ProgressCase cases[] = {
        {0.9, 95.0, -1}, {1.0, 95.0, 34}, {33.25, 95.0, 273}, {95.0, 95.0, 731}, {10.0, 0.0, -1},
    };
    for (const ProgressCase &c : cases) {
        XVideoPlayer p = player();
        p.position = c.position;
        p.media.duration = c.duration;
        const Frame frame = draw(p);
        const std::string label =
            "position " + std::to_string(c.position) + " of " + std::to_string(c.duration);
        if (c.accent_until < 0) {
            EXPECT_EQ(frame.count(0x0969da, 28, 444, 733, 456), 0) << label << ": no bar";
            EXPECT_EQ(frame.at(30, 450), 0xffffffu) << label;
        } else {
            EXPECT_EQ(frame.at(30, 450), 0x0969dau) << label;
            EXPECT_EQ(frame.at(c.accent_until, 450), 0x0969dau) << label << ": bar's last column";
            // A full bar ends at the track's last column, so there is no bare track behind it to
            // sample. Otherwise the column right after the bar is left out and the next one must
            // be white.
            if (c.accent_until < 731) {
                EXPECT_EQ(frame.at(c.accent_until + 2, 450), 0xffffffu) << label << ": after the bar";
            }
        }
    }
}

TEST_F(PlayerDrawing, TimeLineTexts) {
    struct TimeCase {
        double position, duration, volume;
        bool playing;
        const char *text;
    };
    // Seconds and percent are cut, not rounded: 59.9 reads 0:59 and 0.999 reads 99%. Minutes run
    // on past an hour, 3725 s = 62 * 60 + 5 reading 62:05, and a position beyond the duration is
    // shown as it is.
    const TimeCase cases[] = {
        {33.25, 95.0, 0.8, false, "> 0:33 / 1:35   vol 80%"},
        {59.9, 95.0, 0.8, false, "> 0:59 / 1:35   vol 80%"},
        {60.0, 95.0, 0.8, false, "> 1:00 / 1:35   vol 80%"},
        {3725.0, 95.0, 0.8, false, "> 62:05 / 1:35   vol 80%"},
        {33.25, 95.0, 0.999, false, "> 0:33 / 1:35   vol 99%"},
        {33.25, 95.0, 0.8, true, "|| 0:33 / 1:35   vol 80%"},
        {33.25, 0.0, 0.8, false, "> 0:33 / 0:00   vol 80%"},
    };
    for (const TimeCase &c : cases) {
        XVideoPlayer p = player();
        p.position = c.position;
        p.media.duration = c.duration;
        p.volume = c.volume;
        p.playing = c.playing;
        draw(p);
        // Read before reference_line, which paints over this same strip.
        const Frame drawn = text_line(480);
        const Frame expected = reference_line(480, c.text, 0x141414, 0xf6f8fa);
        EXPECT_EQ(drawn.pixels, expected.pixels) << "time line should read \"" << c.text << "\"";
    }
    // The comparison tells texts apart.
    XVideoPlayer p = player();
    // One digit differs here, 0:33 against 0:34. If both strips came out blank or the comparison
    // were too coarse, the equalities above would prove nothing, and this inequality would fail.
    draw(p);
    const Frame drawn = text_line(480);
    EXPECT_NE(drawn.pixels, reference_line(480, "> 0:34 / 1:35   vol 80%", 0x141414, 0xf6f8fa).pixels);
}

TEST_F(PlayerDrawing, BackendLabel) {
    const std::string long_path = "/opt/players/with/a/rather/long/prefix/bin/ffplay";
    struct LabelCase {
        BackendInfo backend;
        const char *media_path;
        std::string label;
    };
    // A backend is named only when a media path is set and the backend has a command line for its
    // program: /usr/bin/ffmpeg has none, so it reads as the fallback. Labels are cut at 52
    // characters. In the last case the full text has 17 + 49 + 1 = 67, so the label ends within
    // the path and loses its closing bracket.
    const LabelCase cases[] = {
        {{}, "", "fallback: poster only (no decode)"},
        {{}, "clip.mp4", "fallback: poster only (no decode)"},
        {{"gstreamer", "/usr/bin/gst-launch-1.0"}, "clip.mp4",
         "backend: gstreamer (/usr/bin/gst-launch-1.0)"},
        {{"gstreamer", "/usr/bin/gst-launch-1.0"}, "", "fallback: poster only (no decode)"},
        {{"ffmpeg", "/usr/bin/ffmpeg"}, "clip.mp4", "fallback: poster only (no decode)"},
        {{"ffmpeg", long_path}, "clip.mp4",
         std::string("backend: ffmpeg (" + long_path + ")").substr(0, 52)},
    };
    // Makes sure the last case really is long enough to be cut; a shorter path would leave the
    // limit untested.
    ASSERT_EQ(cases[5].label.size(), 52u);
    for (const LabelCase &c : cases) {
        XVideoPlayer p = player();
        p.backend = c.backend;
        p.media.path = c.media_path;
        draw(p);
        const Frame drawn = text_line(498);
        const Frame expected = reference_line(498, c.label, 0x646464, 0xf6f8fa);
        EXPECT_EQ(drawn.pixels, expected.pixels)
            << "backend '" << c.backend.name << "' at '" << c.backend.path << "', media '"
            << c.media_path << "': label should read \"" << c.label << "\"";
    }
}

TEST_F(PlayerDrawing, WithoutAFontNoTextIsDrawn) {
    // With no styles, current_style hands out a default Style whose font is null. The player must
    // then skip the texts but still draw its shapes.
    context_.styles.clear();
    XVideoPlayer p = player();
    const Frame frame = draw(p);
    EXPECT_EQ(frame.count(0x141414, 0, 0, kWidth, kHeight), 0);
    EXPECT_EQ(frame.count(0x646464, 0, 0, kWidth, kHeight), 0);
    EXPECT_EQ(frame.at(18, 300), 0xf6f8fau) << "the shapes are still drawn";
    EXPECT_EQ(frame.at(370, 242), 0x0969dau);
}

TEST_F(PlayerDrawing, CurrentIndexIsResetByDrawingNotWhenHidden) {
    XVideoPlayer p = player();
    // The context holds one style, so 5 is out of range. Drawing looks up the current style, which
    // resets the index to 0; a hidden player must return before that lookup.
    context_.current = 5;
    p.visible = false;
    const Frame hidden = draw(p);
    // The window was cleared to white, so all 760 * 520 pixels must still be white.
    EXPECT_EQ(hidden.count(0xffffff, 0, 0, kWidth, kHeight), kWidth * kHeight) << "nothing drawn";
    EXPECT_EQ(context_.current, 5);
    p.visible = true;
    const Frame shown = draw(p);
    EXPECT_EQ(context_.current, 0);
    EXPECT_GT(shown.count(0x141414, 28, text_top(40), 300, text_bottom(40)), 0);
}

}  // namespace
