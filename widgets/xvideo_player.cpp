// The player's state and its response to the mouse.
#include "widgets/xvideo_player.h"

#include <algorithm>

Style current_style(UiContext *context) {
    if (!context || context->styles.empty()) return Style{};
    if (context->current < 0 ||
        static_cast<size_t>(context->current) >= context->styles.size()) {
        // The reset is written to the shared context, so its other users see index 0 as well.
        context->current = 0;
    }
    return context->styles[static_cast<size_t>(context->current)];
}

XVideoPlayer::XVideoPlayer(Display *display, int32_t screen, Window window, GC gc,
                           UiContext *context, int32_t left, int32_t top, int32_t right,
                           int32_t bottom)
    : display(display), screen(screen), window(window), gc(gc), context(context), left(left),
      top(top), right(right), bottom(bottom) {
    backend = find_backend();
    title = "XVideoPlayer";
    // The starting media has an empty path, so draw shows the fallback label until load supplies
    // one.
    load(MediaInfo{"demo.mp4", "", 1280, 720, 95.0});
}

void XVideoPlayer::load(const MediaInfo &info) { media = info; }

bool XVideoPlayer::on_button_press(int x, int y) {
    // Wide arithmetic: the bounds and the press are caller input.
    const int64_t L = left, B = bottom, W = track_width();
    const int64_t px = x, py = y;
    bool right_of_track = false;
    // The seek band covers 25 rows, B - 64 to B - 40, and the play control B - 36 to B - 12. A
    // press in the rows between them changes nothing.
    if (B - 64 <= py && py < B - 39) {
        if (px < L + 16) return false;
        if (px <= L + 16 + W) {
            // A track of no width has only its start to seek to.
            double f = W > 0 ? static_cast<double>(px - L - 16) / static_cast<double>(W) : 0.0;
            f = std::min(f, 1.0);
            f = std::max(f, 0.0);
            // With left 0 and right 232 the track is 200 wide; a press at x = 116 gives 100 / 200
            // = 0.5, which is 47.5 seconds of a 95-second clip.
            position = f * media.duration;
            return true;
        }
        right_of_track = true;
    }
    if (!right_of_track && px < L + 16) return false;
    if (px <= L + 75 && B - 36 <= py && py < B - 11) {
        playing = !playing;
        return true;
    }
    return false;
}
