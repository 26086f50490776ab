// Painting the player: every style, pixel and text is derived again on each
// call from the player's fields, the current style and the active theme.
#include "widgets/xvideo_player.h"

#include "render/rounded_shapes.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace {

// Truncation towards zero that stays defined for any double the program may
// have put into position, duration or volume.
int64_t truncate_wide(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 9.0e18) return INT64_C(9000000000000000000);
    if (v <= -9.0e18) return -INT64_C(9000000000000000000);
    return static_cast<int64_t>(v);
}

int truncate_to_int(double v) {
    return static_cast<int>(std::clamp<int64_t>(truncate_wide(v), INT_MIN, INT_MAX));
}

int32_t clamp_coordinate(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

constexpr size_t backend_label_limit = 52;

}  // namespace

uint32_t XVideoPlayer::context_pixel(Rgb colour) {
    if (!context) return pixel_of(display, screen, colour);
    return pixel_of(context->display, context->screen, colour);
}

int32_t XVideoPlayer::text_height() {
    const Style style = current_style(context);
    int32_t h = style.font ? style.font->ascent + style.font->descent : 0;
    return std::max(h, 16);
}

// The RGB fields follow the new pixels: the anti-aliased shapes are painted
// from them, and with the current style's colours every shape of the player
// would come out in the panel's colour (the progress bar unseen).
Style XVideoPlayer::make_paint(Rgb fill, Rgb text, int32_t radius) {
    Style s = current_style(context);
    const Rgb stroke = theme_rgb(ThemeSlot::border, rgb(0x787878));
    s.fill_pixel = context_pixel(fill);
    s.text_pixel = context_pixel(text);
    s.stroke_pixel = context_pixel(stroke);
    s.fill_rgb = RgbTriple{fill.r, fill.g, fill.b};
    s.text_rgb = RgbTriple{text.r, text.g, text.b};
    s.stroke_rgb = RgbTriple{stroke.r, stroke.g, stroke.b};
    s.radius = radius;
    return s;
}

void XVideoPlayer::draw_text(int x, int y, const std::string &text, Rgb colour) {
    const Style s = make_paint(theme_rgb(ThemeSlot::surface, rgb(0xffffff)), colour, 0);
    if (!s.font || text.empty()) return;
    XSetFont(display, gc, s.font->fid);
    XSetForeground(display, gc, s.text_pixel);
    const int length = static_cast<int>(std::min<size_t>(text.size(), INT_MAX));
    XDrawString(display, window, gc, x, y, text.data(), length);
}

void XVideoPlayer::draw() {
    if (!visible) return;
    const int32_t L = left, T = top, R = right, B = bottom;
    const int64_t W = track_width();
    const int32_t h = text_height();
    const Rgb text_colour = theme_rgb(ThemeSlot::foreground, rgb(0x141414));

    Style panel = make_paint(theme_rgb(ThemeSlot::surface, rgb(0xf6f8fa)), text_colour,
                             static_cast<int32_t>(std::lround(0.65 * h)));
    draw_rounded_rect(display, window, gc, panel, L, T, R, B);

    draw_text(L + 16, T + 28, "Video player", text_colour);

    Style video = make_paint(theme_rgb(ThemeSlot::background, rgb(0x000000)),
                             theme_rgb(ThemeSlot::foreground, rgb(0xffffff)),
                             static_cast<int32_t>(std::lround(0.9 * h)));
    fill_rounded_rect(display, window, gc, video, L + 16, T + 40, R - 16, B - 76);

    XSetForeground(display, gc, context_pixel(theme_rgb(ThemeSlot::accent, rgb(0x0969da))));
    if (!playing) {
        const int32_t cx = (L + R) / 2, cy = (T + B - 36) / 2;
        XPoint triangle[3] = {
            {static_cast<short>(cx - 22), static_cast<short>(cy - 30)},
            {static_cast<short>(cx - 22), static_cast<short>(cy + 30)},
            {static_cast<short>(cx + 34), static_cast<short>(cy)},
        };
        XFillPolygon(display, window, gc, triangle, 3, Convex, CoordModeOrigin);
    }

    Style track = make_paint(theme_rgb(ThemeSlot::border, rgb(0xffffff)), text_colour, 5);
    fill_rounded_rect(display, window, gc, track, L + 16, B - 64,
                      clamp_coordinate(int64_t{L} + 16 + W), B - 52);

    // Not clamped: a position past the end draws past the track.
    const double fraction = media.duration > 0 ? position / media.duration : 0.0;
    Style progress = make_paint(theme_rgb(ThemeSlot::accent, rgb(0x0969da)),
                                theme_rgb(ThemeSlot::foreground, rgb(0xffffff)), 5);
    if (fraction > 0.01) {
        const int64_t end = int64_t{L} + 16 + truncate_wide(W * fraction);
        fill_rounded_rect(display, window, gc, progress, L + 16, B - 64, clamp_coordinate(end),
                          B - 52);
    }

    const int t = truncate_to_int(position);
    const int d = truncate_to_int(media.duration);
    char time_line[256];
    std::snprintf(time_line, sizeof time_line, "%s %d:%02d / %d:%02d   vol %d%%",
                  playing ? "||" : ">", t / 60, t % 60, d / 60, d % 60,
                  truncate_to_int(100 * volume));
    draw_text(L + 16, B - 28, time_line, text_colour);

    // Only whether the backend could play the media matters; nothing is started.
    const bool playable = !backend_command(backend.name, backend.path, media.path).empty();
    std::string label = playable && !media.path.empty()
                            ? "backend: " + backend.name + " (" + backend.path + ")"
                            : "fallback: poster only (no decode)";
    if (label.size() > backend_label_limit) label.resize(backend_label_limit);
    draw_text(L + 16, B - 10, label, theme_rgb(ThemeSlot::muted, rgb(0x646464)));
}
