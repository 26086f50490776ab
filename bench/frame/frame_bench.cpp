// The demo's frame through the layer against the same frame drawn with direct
// GDI calls into a 760 x 520 DIB section, in one process.
//
// The layer's frame is the demo's own: its window made as the demo makes it,
// and its scene set up and drawn by the demo's own code (app/demo_scene.h:
// style, font, player at 35 % of its clip; background fill and the player's
// draw), with XFlush as the presenting step. The direct frame makes its pens,
// brushes and font once and then issues the GDI calls a programmer would write
// for that picture; it leaves out the four corner arcs of the panel's outline.
// It presents into the same window, with one BitBlt and a look at the message
// queue (which is when Wine sends the pixels on). A third variant is the
// demo's frame with the anti-aliased shapes on, as PELLMARK_ANTIALIAS=1 sets
// them up (RenderMetrics.antialias, and the window's background as the
// backdrop), switched per block.
//
// Blocks of frames alternate between the variants, the order turning each
// round, each layer variant next to its direct counterpart; every block's
// mean is one sample, the median of the samples is the steady figure, and the
// ratio is the median of the rounds' ratios (presenting waits for the X
// server, whose pace changes from minute to minute: a block compared with
// its neighbour sees the same pace). The first frame of each variant is timed alone. Then the
// two plain frames are compared pixel by pixel: the only pixels allowed to
// differ are those of the outline's corner arcs. Last, the demo's screenshot
// writer is timed on the frame, against the per-pixel writer it replaced.
//
//     frame_bench [ROUNDS [FRAMES]]    default 45 rounds of 100 frames per block
#include <windows.h>

#include <X11/Xlib.h>

#include "app/demo_scene.h"
#include "app/screenshot.h"
#include "app/theme.h"
#include "render/aa_compositing.h"
#include "render/theme.h"
#include "widgets/xvideo_player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = demo_window_width;
constexpr int kHeight = demo_window_height;
constexpr long kEventMask = KeyPressMask | ButtonPressMask | ButtonReleaseMask |
                            PointerMotionMask | ExposureMask | StructureNotifyMask;

double Now() {
    static const double frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return double(f.QuadPart);
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return double(t.QuadPart) / frequency;
}

// ---- the demo, its window made as app/demo.cpp makes it ---------------------------

RgbTriple TripleOf(Rgb colour) { return RgbTriple{colour.r, colour.g, colour.b}; }

struct Demo {
    Display *display = nullptr;
    int screen = 0;
    Window window = 0;
    DemoScene scene;
};

bool SetUpDemo(Demo &demo) {
    demo.display = XOpenDisplay(nullptr);
    if (!demo.display) return false;
    demo.screen = XDefaultScreen(demo.display);
    demo.window = XCreateSimpleWindow(demo.display, XRootWindow(demo.display, demo.screen), 0, 0,
                                      kWidth, kHeight, 1, XBlackPixel(demo.display, demo.screen),
                                      XWhitePixel(demo.display, demo.screen));
    if (!demo.window) return false;
    XStoreName(demo.display, demo.window, "XVideoPlayer demo");
    XSelectInput(demo.display, demo.window, kEventMask);
    Atom wm_delete = XInternAtom(demo.display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(demo.display, demo.window, &wm_delete, 1);
    XMapWindow(demo.display, demo.window);
    setup_demo_scene(demo.display, demo.screen, demo.window, XDefaultGC(demo.display, demo.screen),
                     demo.scene);
    return true;
}

// The demo's redraw without its closing XFlush.
void DrawDemo(Demo &demo) { draw_demo_scene(demo.scene); }

void PresentDemo(Demo &demo) { XFlush(demo.display); }

// ---- the same frame as direct GDI calls -----------------------------------------

// The geometry the player's draw produces for its bounds (12, 12)-(748, 508)
// and a text height h, worked out once.
struct Corners {
    int x[4], y[4];  // top left of each corner's box
    int d;           // box side - 1 (the arc's diameter)
    POINT start[4], end[4];
};

// Where an X arc meets its ellipse, as the layer works it out for GDI.
void Radials(int x, int y, int d, int angle1, int angle2, POINT &start, POINT &end) {
    constexpr double kPi = 3.141592653589793;
    const double half = d * 0.5;
    const double cx = x + half, cy = y + half;
    const double a1 = angle1 * 0.015625 * kPi / 180;
    const double a2 = (angle1 + angle2) * 0.015625 * kPi / 180;
    start = POINT{LONG(std::llround(cx + std::cos(a1) * half)), LONG(std::llround(cy - std::sin(a1) * half))};
    end = POINT{LONG(std::llround(cx + std::cos(a2) * half)), LONG(std::llround(cy - std::sin(a2) * half))};
    if (angle2 != 0 && end.x == start.x && end.y == start.y) ++end.x;
}

Corners CornersOf(int x1, int y1, int x2, int y2, int r) {
    Corners c{};
    c.d = 2 * r;
    const int xs[4] = {x1, x2 - c.d, x2 - c.d, x1};
    const int ys[4] = {y1, y1, y2 - c.d, y2 - c.d};
    const int angles[4] = {90 * 64, 0, 270 * 64, 180 * 64};
    for (int i = 0; i < 4; ++i) {
        c.x[i] = xs[i];
        c.y[i] = ys[i];
        Radials(xs[i], ys[i], c.d, angles[i], 90 * 64, c.start[i], c.end[i]);
    }
    return c;
}

struct RoundedFill {
    RECT bands[2];
    Corners corners;
};

RoundedFill RoundedFillOf(int x1, int y1, int x2, int y2, int r) {
    RoundedFill f{};
    f.bands[0] = RECT{x1 + r, y1, x2 - r, y2};
    f.bands[1] = RECT{x1, y1 + r, x2, y2 - r};
    f.corners = CornersOf(x1, y1, x2, y2, r);
    return f;
}

enum Colour { kBackground, kPanel, kStroke, kText, kVideo, kAccent, kTrack, kMuted, kColours };

COLORREF RefOf(Rgb c) { return RGB(c.r, c.g, c.b); }

std::wstring Wide(const std::string &text) {
    std::wstring out(text.size(), L'\0');
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), &out[0], int(out.size()));
    out.resize(size_t(std::max(n, 0)));
    return out;
}

struct Direct {
    HWND window = nullptr;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    const uint32_t *bits = nullptr;
    HFONT font = nullptr;
    HPEN pens[kColours] = {};
    HBRUSH brushes[kColours] = {};
    COLORREF colours[kColours] = {};

    RoundedFill panel, video, track, progress;
    Corners outline;
    int panel_r = 0;
    POINT triangle[3] = {};
    std::wstring heading, time_line, label;
};

bool SetUpDirect(Direct &g, int text_height, const std::string &time_line, const std::string &label) {
    const Rgb colours[kColours] = {
        theme_rgb(ThemeSlot::background, rgb(0xffffff)),  // the window's background
        theme_rgb(ThemeSlot::surface, rgb(0xf6f8fa)),     // panel
        theme_rgb(ThemeSlot::border, rgb(0x787878)),      // outline
        theme_rgb(ThemeSlot::foreground, rgb(0x141414)),  // text
        theme_rgb(ThemeSlot::background, rgb(0x000000)),  // video area
        theme_rgb(ThemeSlot::accent, rgb(0x0969da)),      // play symbol, progress
        theme_rgb(ThemeSlot::border, rgb(0xffffff)),      // track
        theme_rgb(ThemeSlot::muted, rgb(0x646464)),       // backend line
    };
    for (int c = 0; c < kColours; ++c) {
        g.colours[c] = RefOf(colours[c]);
        g.pens[c] = CreatePen(PS_SOLID, 1, g.colours[c]);
        g.brushes[c] = CreateSolidBrush(g.colours[c]);
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = kWidth;
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    HDC screen = GetDC(nullptr);
    g.bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    g.dc = CreateCompatibleDC(nullptr);
    if (!g.bitmap || !g.dc) return false;
    g.bits = static_cast<const uint32_t *>(bits);
    SelectObject(g.dc, g.bitmap);
    g.font = CreateFontW(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                         FIXED_PITCH | FF_MODERN, L"Consolas");
    SelectObject(g.dc, g.font);
    SetBkMode(g.dc, TRANSPARENT);
    SetTextAlign(g.dc, TA_BASELINE);

    const int L = 12, T = 12, R = 748, B = 508;
    const int W = R - L - 32;
    g.panel_r = int(std::lround(0.65 * text_height));
    g.panel = RoundedFillOf(L, T, R, B, g.panel_r);
    g.outline = CornersOf(L, T, R, B, g.panel_r);
    g.video = RoundedFillOf(L + 16, T + 40, R - 16, B - 76, int(std::lround(0.9 * text_height)));
    const int cx = (L + R) / 2, cy = (T + B - 36) / 2;
    g.triangle[0] = POINT{cx - 22, cy - 30};
    g.triangle[1] = POINT{cx - 22, cy + 30};
    g.triangle[2] = POINT{cx + 34, cy};
    g.track = RoundedFillOf(L + 16, B - 64, L + 16 + W, B - 52, 5);
    g.progress = RoundedFillOf(L + 16, B - 64, L + 16 + int(W * 0.35), B - 52, 5);
    g.heading = L"Video player";
    g.time_line = Wide(time_line);
    g.label = Wide(label);

    // Presented into the demo's own window (found by the title the demo gives
    // it): the same X window and surface as the layer's frame, so neither
    // variant is the one a second window covers.
    g.window = FindWindowW(nullptr, L"XVideoPlayer demo");
    if (!g.window) return false;
    return true;
}

void Use(Direct &g, Colour c) {
    SelectObject(g.dc, g.pens[c]);
    SelectObject(g.dc, g.brushes[c]);
}

void FillRounded(Direct &g, const RoundedFill &f, Colour c) {
    FillRect(g.dc, &f.bands[0], g.brushes[c]);
    FillRect(g.dc, &f.bands[1], g.brushes[c]);
    Use(g, c);
    const Corners &k = f.corners;
    for (int i = 0; i < 4; ++i)
        Pie(g.dc, k.x[i], k.y[i], k.x[i] + k.d + 1, k.y[i] + k.d + 1, k.start[i].x, k.start[i].y,
            k.end[i].x, k.end[i].y);
}

void Text(Direct &g, int x, int y, const std::wstring &text, Colour c) {
    SetTextColor(g.dc, g.colours[c]);
    TextOutW(g.dc, x, y, text.data(), int(text.size()));
}

void DrawDirect(Direct &g) {
    const RECT all{0, 0, kWidth, kHeight};
    FillRect(g.dc, &all, g.brushes[kBackground]);

    FillRounded(g, g.panel, kPanel);
    // The outline's four sides, each including its end pixel; the corner arcs
    // are left out.
    SelectObject(g.dc, g.pens[kStroke]);
    const int L = 12, T = 12, R = 748, B = 508, r = g.panel_r;
    MoveToEx(g.dc, L + r, T, nullptr);
    LineTo(g.dc, R - r + 1, T);
    MoveToEx(g.dc, R, T + r, nullptr);
    LineTo(g.dc, R, B - r + 1);
    MoveToEx(g.dc, L, T + r, nullptr);
    LineTo(g.dc, L, B - r + 1);
    MoveToEx(g.dc, L + r, B, nullptr);
    LineTo(g.dc, R - r + 1, B);

    Text(g, L + 16, T + 28, g.heading, kText);
    FillRounded(g, g.video, kVideo);
    Use(g, kAccent);
    Polygon(g.dc, g.triangle, 3);
    FillRounded(g, g.track, kTrack);
    FillRounded(g, g.progress, kAccent);
    Text(g, L + 16, B - 28, g.time_line, kText);
    Text(g, L + 16, B - 10, g.label, kMuted);
}

// Copies the frame to the window. Under Wine the window's new pixels go to
// the X server when the thread next looks at its message queue, as a program
// does on its way back to the message loop; XFlush looks at once, and so does
// this.
void PresentDirect(Direct &g) {
    HDC window_dc = GetDC(g.window);
    BitBlt(window_dc, 0, 0, kWidth, kHeight, g.dc, 0, 0, SRCCOPY);
    ReleaseDC(g.window, window_dc);
    GdiFlush();
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
}

// The strings the player draws, as its draw works them out for the demo.
std::string TimeLine(const XVideoPlayer &player) {
    const int t = int(player.position), d = int(player.media.duration);
    char line[256];
    std::snprintf(line, sizeof line, "%s %d:%02d / %d:%02d   vol %d%%", player.playing ? "||" : ">",
                  t / 60, t % 60, d / 60, d % 60, int(100 * player.volume));
    return line;
}

std::string BackendLine(const XVideoPlayer &player) {
    const bool playable =
        !backend_command(player.backend.name, player.backend.path, player.media.path).empty();
    std::string label = playable && !player.media.path.empty()
                            ? "backend: " + player.backend.name + " (" + player.backend.path + ")"
                            : "fallback: poster only (no decode)";
    if (label.size() > 52) label.resize(52);
    return label;
}

// ---- measuring ------------------------------------------------------------------

void Pump(Display *display) {
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
    }
}

struct Variant {
    const char *name;
    std::function<void()> frame;
    std::vector<double> samples;  // us per frame, one per block, in round order
};

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double TimeOnce(const std::function<void()> &frame) {
    const double start = Now();
    frame();
    return (Now() - start) * 1e6;
}

// One block of frames: its mean is the variant's sample for the round.
void RunBlock(Variant &v, int frames, Display *display) {
    Pump(display);
    const double start = Now();
    for (int i = 0; i < frames; ++i) v.frame();
    v.samples.push_back((Now() - start) * 1e6 / frames);
}

// Every round runs one block of each variant. The units (a layer variant
// with its direct counterpart right after or before it, or a variant alone)
// take turns in going first, and within a pair the order alternates, so that
// a pair's two blocks always meet the machine in the same state and drift
// favours neither.
void RunRounds(std::vector<std::vector<Variant *>> &units, int rounds, int frames, Display *display) {
    for (auto &unit : units)
        for (Variant *v : unit) v->frame();  // one warm frame each
    for (int round = 0; round < rounds; ++round) {
        for (size_t k = 0; k < units.size(); ++k) {
            std::vector<Variant *> &unit = units[(k + size_t(round)) % units.size()];
            for (size_t i = 0; i < unit.size(); ++i)
                RunBlock(*unit[round % 2 ? unit.size() - 1 - i : i], frames, display);
        }
    }
}

// The median of the round-by-round ratios of two variants' blocks.
double MedianRatio(const Variant &a, const Variant &b) {
    std::vector<double> ratios;
    for (size_t i = 0; i < a.samples.size() && i < b.samples.size(); ++i)
        if (b.samples[i] > 0) ratios.push_back(a.samples[i] / b.samples[i]);
    return Median(ratios);
}

// ---- comparing the two plain frames -----------------------------------------------

struct Box {
    int x0 = INT32_MAX, y0 = INT32_MAX, x1 = -1, y1 = -1, count = 0;
    void Add(int x, int y) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        ++count;
    }
};

// 0 when the frames agree outside the outline's corner boxes.
int ComparePlainFrames(Demo &demo, Direct &direct) {
    DrawDemo(demo);
    DrawDirect(direct);
    GdiFlush();
    XImage *image = XGetImage(demo.display, demo.window, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
    if (!image) {
        std::printf("  pixel check: XGetImage failed\n");
        return 1;
    }
    const Corners &k = direct.outline;
    Box corner[4], elsewhere;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t layer = uint32_t(XGetPixel(image, x, y)) & 0xFFFFFF;
            const uint32_t gdi = direct.bits[size_t(y) * kWidth + size_t(x)] & 0xFFFFFF;
            if (layer == gdi) continue;
            int which = -1;
            for (int i = 0; i < 4; ++i)
                if (x >= k.x[i] && x <= k.x[i] + k.d && y >= k.y[i] && y <= k.y[i] + k.d) which = i;
            if (which >= 0) {
                corner[which].Add(x, y);
            } else {
                if (elsewhere.count < 10)
                    std::printf("  differs at (%d, %d): layer 0x%06x, direct 0x%06x\n", x, y, layer, gdi);
                elsewhere.Add(x, y);
            }
        }
    }
    XDestroyImage(image);
    int total = elsewhere.count;
    for (const Box &b : corner) total += b.count;
    std::printf("  pixel check: %d pixels differ", total);
    const char *names[4] = {"top left", "top right", "bottom right", "bottom left"};
    for (int i = 0; i < 4; ++i)
        if (corner[i].count)
            std::printf("; %d in the %s corner arc (%d,%d)-(%d,%d)", corner[i].count, names[i],
                        corner[i].x0, corner[i].y0, corner[i].x1, corner[i].y1);
    if (elsewhere.count)
        std::printf("; %d ELSEWHERE (%d,%d)-(%d,%d)", elsewhere.count, elsewhere.x0, elsewhere.y0,
                    elsewhere.x1, elsewhere.y1);
    std::printf("\n  %s\n", elsewhere.count ? "MISMATCH: the frames differ outside the corner arcs"
                                           : "identical outside the outline's corner arcs");
    return elsewhere.count ? 1 : 0;
}

// ---- the screenshot writer --------------------------------------------------------

// The writer as it was: one XGetPixel and one 3-byte fwrite per pixel, for
// comparison.
bool WritePerPixel(Display *display, Window window, const char *path) {
    XImage *image = XGetImage(display, window, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
    if (!image) return false;
    FILE *file = std::fopen(path, "wb");
    bool ok = file && std::fprintf(file, "P6\n%d %d\n255\n", kWidth, kHeight) > 0;
    for (int y = 0; ok && y < kHeight; ++y) {
        for (int x = 0; ok && x < kWidth; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            const unsigned char bytes[3] = {static_cast<unsigned char>((p >> 16) & 255),
                                            static_cast<unsigned char>((p >> 8) & 255),
                                            static_cast<unsigned char>(p & 255)};
            ok = std::fwrite(bytes, 1, 3, file) == 3;
        }
    }
    if (file) ok = std::fclose(file) == 0 && ok;
    XDestroyImage(image);
    std::remove(path);
    return ok;
}

void TimeScreenshotWriter(Demo &demo) {
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + "pellmark-frame-bench.ppm";
    std::vector<double> writer, per_pixel;
    for (int i = 0; i < 21; ++i) {
        double start = Now();
        const bool ok = write_screenshot(demo.display, demo.window, kWidth, kHeight, path.c_str());
        writer.push_back((Now() - start) * 1e3);
        std::remove(path.c_str());
        if (!ok) {
            std::printf("  screenshot writer: FAILED to write %s\n", path.c_str());
            return;
        }
        if (i % 4 == 0) {  // the old way is slow: fewer samples
            start = Now();
            WritePerPixel(demo.display, demo.window, path.c_str());
            per_pixel.push_back((Now() - start) * 1e3);
        }
    }
    std::printf("  screenshot writer (%d x %d, median of %zu): %.2f ms; per-pixel writer as it "
                "was: %.2f ms\n", kWidth, kHeight, writer.size(), Median(writer), Median(per_pixel));
}

}  // namespace

int main(int argc, char **argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 45;
    const int frames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 100;

    // The demo's theme selection: PELLMARK_THEME picks the colours here too.
    char *no_args[] = {argv[0], nullptr};
    std::vector<char *> remaining(2);
    int remaining_count = 0;
    const Theme *theme = nullptr;
    if (parse_theme_args(1, no_args, &remaining_count, remaining.data(), &theme) == 2) return 2;

    Demo demo;
    if (!SetUpDemo(demo)) {
        std::printf("frame_bench: the demo's window could not be made\n");
        return 1;
    }
    const Style style = current_style(&demo.scene.context);
    const int text_height = std::max(style.font ? style.font->ascent + style.font->descent : 0, 16);
    Direct direct;
    if (!SetUpDirect(direct, text_height, TimeLine(*demo.scene.player),
                     BackendLine(*demo.scene.player))) {
        std::printf("frame_bench: the direct GDI target could not be made\n");
        return 1;
    }
    const RgbTriple backdrop = TripleOf(theme_rgb(ThemeSlot::background, rgb(0xffffff)));

    auto layer = [&] { RenderMetrics.antialias = false; DrawDemo(demo); };
    auto layer_presented = [&] { layer(); PresentDemo(demo); };
    auto gdi = [&] { DrawDirect(direct); };
    auto gdi_presented = [&] { DrawDirect(direct); PresentDirect(direct); };
    auto aa = [&] {
        RenderMetrics.antialias = true;
        RenderMetrics.backdrop = backdrop;
        DrawDemo(demo);
    };
    auto aa_presented = [&] { aa(); PresentDemo(demo); };

    // First frames, presenting included: the demo's first redraw, then the
    // direct one, then the first anti-aliased one (it renders and uploads
    // every shape).
    const double first_layer = TimeOnce(layer_presented);
    const double first_gdi = TimeOnce(gdi_presented);
    const double first_aa = TimeOnce(aa_presented);

    Variant plain{"layer", layer, {}}, direct_frame{"direct", gdi, {}}, with_aa{"layer+aa", aa, {}};
    Variant plain_presented{"layer presented", layer_presented, {}};
    Variant direct_presented{"direct presented", gdi_presented, {}};
    Variant aa_with_present{"layer+aa presented", aa_presented, {}};
    std::vector<std::vector<Variant *>> units = {
        {&plain, &direct_frame}, {&plain_presented, &direct_presented}, {&with_aa}, {&aa_with_present}};
    RunRounds(units, rounds, frames, demo.display);
    RenderMetrics.antialias = false;

    auto fastest = [](const Variant &v) { return *std::min_element(v.samples.begin(), v.samples.end()); };
    std::printf("frame_bench: %d rounds x %d frames per block, %d x %d, one process\n", rounds,
                frames, kWidth, kHeight);
    std::printf("  first frame (presenting included): layer %.0f us, direct GDI %.0f us, "
                "anti-aliased %.0f us\n", first_layer, first_gdi, first_aa);
    std::printf("  steady frame, us per frame: median of the blocks (fastest block); ratio layer /\n"
                "  direct: median of the rounds' ratios (ratio of the medians)\n");
    for (int presented = 0; presented < 2; ++presented) {
        const Variant &l = presented ? plain_presented : plain;
        const Variant &g = presented ? direct_presented : direct_frame;
        const Variant &a = presented ? aa_with_present : with_aa;
        std::printf("    presenting %-9s layer %6.1f (%6.1f)  direct %6.1f (%6.1f)  ratio %.3f (%.3f)"
                    "  anti-aliased %6.1f (%6.1f)\n",
                    presented ? "included" : "excluded", Median(l.samples), fastest(l),
                    Median(g.samples), fastest(g), MedianRatio(l, g),
                    Median(l.samples) / Median(g.samples), Median(a.samples), fastest(a));
    }
    std::printf("  anti-aliased frame / plain frame: first %.2f, steady %.2f (presenting excluded)\n",
                first_layer > 0 ? first_aa / first_layer : 0.0,
                Median(plain.samples) > 0 ? Median(with_aa.samples) / Median(plain.samples) : 0.0);
    const int status = ComparePlainFrames(demo, direct);
    TimeScreenshotWriter(demo);
    XCloseDisplay(demo.display);
    return status;
}
