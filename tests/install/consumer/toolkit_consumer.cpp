// A toolkit program as a project outside Pellmark writes it: the widget and the
// rendering services through the installed headers ("widgets/...",
// "render/..."), linked through Pellmark::toolkit alone. It draws the
// XVideoPlayer in a theme of its own and reads the window's pixels back.
// Exit status 0 when every pixel shows the colour the theme gives it.
#include "render/theme.h"
#include "render/ui_context.h"
#include "widgets/xvideo_player.h"

#include <X11/Xlib.h>

#include <cstdint>
#include <cstdio>

namespace {

constexpr int window_width = 320;
constexpr int window_height = 240;
constexpr uint32_t window_background = 0x00FF00;

// Every slot its own colour, none the window's background.
const Theme consumer_theme = {
    "consumer", "Consumer", "the consumer's own theme", true,
    {rgb(0x102030), rgb(0x0A0B0C), rgb(0xE0D0C0), rgb(0xC03020), rgb(0x203040), rgb(0x506070),
     rgb(0x304050), rgb(0x405060), rgb(0x607080), rgb(0x708090), rgb(0x111111), rgb(0x222222),
     rgb(0x333333), rgb(0x444444), rgb(0x555555), rgb(0x666666), rgb(0x777777), rgb(0x888888)},
};

uint32_t slot_rgb(ThemeSlot slot) {
    const Rgb colour = consumer_theme.colors[static_cast<int>(slot)];
    return uint32_t{colour.r} << 16 | uint32_t{colour.g} << 8 | colour.b;
}

struct PixelCase {
    const char *name;
    int x, y;
    uint32_t expected;
};

}  // namespace

int main() {
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "XOpenDisplay(nullptr) returned NULL\n");
        return 1;
    }
    const int screen = XDefaultScreen(display);
    const Window window = XCreateSimpleWindow(display, XRootWindow(display, screen), 0, 0,
                                              window_width, window_height, 0,
                                              XBlackPixel(display, screen), window_background);
    GC gc = XCreateGC(display, window, 0, nullptr);
    if (!window || !gc) {
        std::fprintf(stderr, "creating: window %lu, gc %p (neither may be 0)\n",
                     static_cast<unsigned long>(window), static_cast<void *>(gc));
        return 1;
    }

    active_theme = &consumer_theme;
    UiContext context;
    context.display = display;
    context.window = window;
    context.screen = screen;
    context.gc = gc;
    XVideoPlayer player(display, screen, window, gc, &context, 0, 0, window_width - 1,
                        window_height - 1);
    XClearWindow(display, window);
    player.draw();

    XImage *image = XGetImage(display, window, 0, 0, window_width, window_height, AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "XGetImage of the %dx%d window returned NULL\n", window_width,
                     window_height);
        return 1;
    }
    // The panel spans the window with rounded corners; the video area is inset
    // 16 pixels left and right and starts 40 below the top; the play triangle
    // sits in its middle.
    const PixelCase cases[] = {
        {"outside the panel's rounded corner", 0, 0, window_background},
        {"panel left of the video area", 8, 120, slot_rgb(ThemeSlot::surface)},
        {"video area", 40, 60, slot_rgb(ThemeSlot::background)},
        {"play triangle", 150, 101, slot_rgb(ThemeSlot::accent)},
    };
    int failures = 0;
    for (const PixelCase &c : cases) {
        const uint32_t actual = static_cast<uint32_t>(XGetPixel(image, c.x, c.y)) & 0xFFFFFF;
        if (actual != c.expected) {
            std::fprintf(stderr, "%s (%d, %d): expected 0x%06x, read 0x%06x\n", c.name, c.x, c.y,
                         static_cast<unsigned>(c.expected), static_cast<unsigned>(actual));
            ++failures;
        }
    }

    XDestroyImage(image);
    XFreeGC(display, gc);
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    if (failures) return 1;
    std::printf("toolkit_consumer: the player drawn in the consumer's theme\n");
    return 0;
}
