// The XVideoPlayer widget: a poster of a video player with a seek band and a
// play control, drawn into one window.
#pragma once

#include <X11/Xlib.h>

#include "render/theme.h"
#include "render/theme_pixel.h"
#include "render/ui_context.h"
#include "widgets/backend.h"

#include <cstdint>
#include <string>

struct MediaInfo {
    std::string name;
    std::string path;  // goes into the backend's command line
    int32_t width = 0;
    int32_t height = 0;
    double duration = 0.0;  // seconds
};

// A copy of the context's current style, or a value-initialised style when the
// list is empty. An index out of range is reset to 0 first.
Style current_style(UiContext *context);

class XVideoPlayer {
public:
    // Handles and context are kept, not owned: the program keeps them alive for
    // the player's lifetime. Searches PATH for a backend once, here.
    XVideoPlayer(Display *display, int32_t screen, Window window, GC gc, UiContext *context,
                 int32_t left, int32_t top, int32_t right, int32_t bottom);

    // Replaces the media; position, playing and backend stay as they are.
    void load(const MediaInfo &info);

    // A press of any button at window coordinates (x, y): seeks in the seek
    // band or toggles play on the play control. True when the state changed
    // and the window needs a redraw.
    bool on_button_press(int x, int y);

    // Paints the whole player; the caller clears before and flushes after.
    void draw();

    // The current style with the given fill and text colours, the theme's
    // border colour as stroke and the given radius.
    Style make_paint(Rgb fill, Rgb text, int32_t radius);

    // Draws text with its baseline starting at (x, y); nothing without a font.
    void draw_text(int x, int y, const std::string &text, Rgb colour);

    Display *display;
    int32_t screen;
    Window window;
    GC gc;
    UiContext *context;
    int32_t left, top, right, bottom;  // the panel's corners
    bool visible = true;
    std::string title;
    MediaInfo media;
    BackendInfo backend;
    bool playing = false;
    double position = 0.0;  // seconds
    double volume = 0.8;    // 0 to 1

private:
    // Wide: the bounds are the caller's and may lie far apart.
    int64_t track_width() const { return int64_t{right} - left - 32; }
    // The pixel of colour for the context's display and screen (the player's
    // own without a context).
    uint32_t context_pixel(Rgb colour);
    int32_t text_height();
};
