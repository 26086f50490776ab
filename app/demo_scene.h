// What the demo shows in its window, set up and redrawn exactly as the demo
// does it, so that a benchmark or a soak run draws the demo's own frame.
#pragma once

#include <X11/Xlib.h>

#include "render/ui_context.h"
#include "widgets/xvideo_player.h"

#include <memory>

constexpr int demo_window_width = 760;
constexpr int demo_window_height = 520;

struct DemoScene {
    UiContext context;  // outlives the player that points at it
    std::unique_ptr<XVideoPlayer> player;
};

// The default style, the look PELLMARK_ANTIALIAS asks for, and the player with
// its clip at 35 %, on window with gc. The theme is whatever active_theme holds.
void setup_demo_scene(Display *display, int screen, Window window, GC gc, DemoScene &scene);

// The background fill and the player, without the closing XFlush.
void draw_demo_scene(DemoScene &scene);
