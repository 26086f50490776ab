// The demo: one 760 x 520 window showing the player, redrawn after every
// event that changes it.
#include "app/demo.h"

#include "app/demo_scene.h"

#include "app/screenshot.h"
#include "app/theme.h"
#include "render/theme_pixel.h"
#include "render/aa_compositing.h"
#include "render/color_cache.h"
#include "render/font_cache.h"
#include "render/ui_context.h"
#include "widgets/xvideo_player.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Opens one X window, builds a scene holding a drawing context and a player, paints it once, then
// either saves that frame or serves events until the user quits. run_demo settles the theme first,
// because the style and background colours are looked up while the scene is set up and drawn.
// setup_demo_scene fills the context before it constructs the player that points at it. Every
// repaint goes through draw_demo_scene, background before player, and redraw adds the flush.
constexpr int window_width = demo_window_width;
constexpr int window_height = demo_window_height;
constexpr long event_mask = KeyPressMask | ButtonPressMask | ButtonReleaseMask |
                            PointerMotionMask | ExposureMask | StructureNotifyMask;
// The low bits are 0x1 + 0x4 + 0x8 + 0x40 = 0x4D for keys, buttons and motion; exposure adds
// 0x8000 and structure changes 0x20000. Client messages need no bit: they arrive whatever the
// mask.
static_assert(event_mask == 0x2804D, "the demo's event mask");

RgbTriple triple_of(Rgb colour) { return RgbTriple{colour.r, colour.g, colour.b}; }

// The "default" style, in the theme's colours. Null font: no style.
bool build_default_style(Display *display, int screen, Style *style) {
    *style = Style{};
    style->name = "default";
    const Rgb fill = theme_rgb(ThemeSlot::surface, rgb(0xe1e1e1));
    const Rgb border = theme_rgb(ThemeSlot::border, rgb(0x787878));
    // Stroke and text read the same theme slot and differ only in the second argument.
    const Rgb stroke = theme_rgb(ThemeSlot::foreground, rgb(0x3c3c3c));
    const Rgb text = theme_rgb(ThemeSlot::foreground, rgb(0x141414));
    style->fill_pixel = pixel_of(display, screen, fill);
    style->border_pixel = pixel_of(display, screen, border);
    style->stroke_pixel = pixel_of(display, screen, stroke);
    style->text_pixel = pixel_of(display, screen, text);
    style->fill_rgb = triple_of(fill);
    style->border_rgb = triple_of(border);
    style->stroke_rgb = triple_of(stroke);
    style->text_rgb = triple_of(text);
    style->rgb_valid = true;
    style->radius = 18;
    style->line_width = 1;
    style->font = load_font_with_fallback(display, "-misc-fixed-medium-r-normal--13-*");
    return style->font != nullptr;
}

// The first match wins. Without one, current keeps its value, which setup_demo_scene has set to 0.
void select_style(UiContext *context, const char *name) {
    for (size_t i = 0; i < context->styles.size(); ++i) {
        if (context->styles[i].name == name) {
            context->current = static_cast<int32_t>(i);
            return;
        }
    }
}

// "--shot FILE" anywhere on the full command line; "--shot" as the last
// argument names nothing.
const char *screenshot_name(int argc, char *argv[]) {
    // The bound keeps argv[i + 1] a real argument: with argc 3, "--shot" at 1 returns argv[2];
    // with argc 2 the loop never runs.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--shot") == 0) return argv[i + 1];
    return nullptr;
}

// The colour the demo fills the whole window with before the player draws.
Rgb window_background() { return theme_rgb(ThemeSlot::background, rgb(0xffffff)); }

// PELLMARK_ANTIALIAS asks for the anti-aliased shapes when it is exactly "1"
// or exactly "on"; any other value, an empty one or none keeps the plain look.
bool antialias_requested() {
    const char *value = std::getenv("PELLMARK_ANTIALIAS");
    return value && (std::strcmp(value, "1") == 0 || std::strcmp(value, "on") == 0);
}

// Read once, before the first frame. The shapes are composited against an
// assumed backdrop, so it must be the colour redraw() really fills with, or
// their edges and shadows would fringe.
void choose_look() {
    if (!antialias_requested()) return;
    RenderMetrics.antialias = true;
    RenderMetrics.backdrop = triple_of(window_background());
}

void redraw(DemoScene &scene) {
    draw_demo_scene(scene);
    XFlush(scene.context.display);
}

bool is_quit_key(XEvent &event) {
    // XLookupString returns a byte count and adds no terminator, so text[0] is read only when
    // count is at least 1; a bare Shift gives 0. Code 27 is Escape, and a capital Q does not quit.
    char text[7];
    KeySym keysym = 0;
    const int count = XLookupString(&event.xkey, text, sizeof text, &keysym, nullptr);
    return count >= 1 && (text[0] == 27 || text[0] == 'q');
}

void run_event_loop(Display *display, Atom wm_delete, DemoScene &scene) {
    XVideoPlayer &player = *scene.player;
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        switch (event.type) {
        case Expose:
            redraw(scene);
            break;
        case ButtonPress:
            // The player's answer decides on the repaint, so a click that changes nothing costs no
            // drawing.
            if (player.on_button_press(event.xbutton.x, event.xbutton.y)) redraw(scene);
            break;
        case KeyPress:
            if (is_quit_key(event)) return;
            break;
        case ClientMessage:
            // The window manager's close request carries the protocol atom in the first long;
            // other client messages are ignored.
            if (static_cast<Atom>(event.xclient.data.l[0]) == wm_delete) return;
            break;
        default:
            break;
        }
    }
}

}  // namespace

void setup_demo_scene(Display *display, int screen, Window window, GC gc, DemoScene &scene) {
    UiContext &context = scene.context;
    // Starting from an empty context keeps a second set-up from piling another style onto the
    // list.
    context = UiContext{};
    context.display = display;
    context.window = window;
    context.screen = screen;
    context.gc = gc;
    context.current = 0;
    Style style;
    if (build_default_style(display, screen, &style)) context.styles.push_back(style);
    select_style(&context, "default");
    choose_look();

    // The bounds leave a 12-pixel margin on each side: 760 - 12 = 748 and 520 - 12 = 508.
    scene.player = std::make_unique<XVideoPlayer>(display, screen, window, gc, &context, 12, 12,
                                                  748, 508);
    scene.player->load(MediaInfo{"clip.mp4", "", 1280, 720, 95.0});
    // Must follow load, since it reads the duration back from the player: 0.35 of 95 seconds is
    // 33.25.
    scene.player->position = 0.35 * scene.player->media.duration;
}

void draw_demo_scene(DemoScene &scene) {
    UiContext &context = scene.context;
    // The player draws with the same gc, so the foreground is set again for each frame instead of
    // being assumed.
    const uint32_t background = pixel_of(context.display, context.screen, window_background());
    XSetForeground(context.display, context.gc, background);
    XFillRectangle(context.display, context.window, context.gc, 0, 0, window_width,
                   window_height);
    scene.player->draw();
}

int run_demo(int argc, char *argv[]) {
    std::vector<char *> remaining(static_cast<size_t>(argc > 0 ? argc : 1));
    int remaining_count = 0;
    const Theme *theme = nullptr;
    // Runs before the display is opened, so listing the themes or rejecting a name works without
    // one. A printed list is a success, hence status 0 for result 1.
    switch (parse_theme_args(argc, argv, &remaining_count, remaining.data(), &theme)) {
    case 1:
        return 0;
    case 2:
        return 2;
    default:
        break;
    }

    Display *display = XOpenDisplay(nullptr);
    if (!display) return 1;
    const int screen = XDefaultScreen(display);
    const Window window = XCreateSimpleWindow(display, XRootWindow(display, screen), 0, 0,
                                              window_width, window_height, 1,
                                              XBlackPixel(display, screen),
                                              XWhitePixel(display, screen));
    // Without a window there is nothing to draw and no event will ever come.
    if (!window) {
        XCloseDisplay(display);
        return 1;
    }
    XStoreName(display, window, "XVideoPlayer demo");
    // Events are selected before the window is mapped, or the first Expose could be missed.
    XSelectInput(display, window, event_mask);
    Atom wm_delete = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window, &wm_delete, 1);
    XMapWindow(display, window);
    const GC gc = XDefaultGC(display, screen);

    DemoScene scene;
    setup_demo_scene(display, screen, window, gc, scene);
    redraw(scene);

    if (const char *shot = screenshot_name(argc, argv)) {
        // Waits until the server has carried out the drawing, so the image read back is the
        // finished frame; False keeps queued events.
        XSync(display, False);
        const bool written = write_screenshot(display, window, window_width, window_height, shot);
        XCloseDisplay(display);
        return written ? 0 : 1;
    }
    run_event_loop(display, wm_delete, scene);
    XCloseDisplay(display);
    return 0;
}
