// A redraw-like mix of requests (filled rectangles, filled arcs, a polygon, a
// string) issued N times through the layer, and the same GDI calls issued
// directly on a DIB section with the objects made once. Prints both times and
// the ratio: what the request frame (lock, lookups, working the GC out with
// its cache lookups, selecting what differs from the DC's selection) costs on
// top of GDI itself.
//
//     gdi_bench [N]      N rounds of the mix (default 20000)
#include <windows.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

// Times one drawing workload two ways: ThroughLayer sends it as Xlib requests to a pixmap, and
// DirectGdi repeats it as GDI calls on a bitmap of the same size. The loops share the canvas size
// and palette but keep separate coordinates and strings, so a change to one must be mirrored in
// the other or the ratio compares different work. Each function creates its objects before
// starting its clock and flushes pending drawing before reading it, which leaves teardown untimed.
// main warms up both, then measures them with the requested count.
constexpr int kWidth = 760;
constexpr int kHeight = 520;
constexpr unsigned long kColours[] = {0x202830, 0x3A4A5C, 0xE0E4E8, 0x4C9AFF};
const char kText[] = "00:42 / 03:15  vol 80%";

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double ThroughLayer(int rounds) {
    Display *display = XOpenDisplay(nullptr);
    const Pixmap target = XCreatePixmap(display, 1, kWidth, kHeight, 24);
    GC gc = XCreateGC(display, target, 0, nullptr);
    XFontStruct *font = XLoadQueryFont(display, "-misc-fixed-medium-r-normal--13-*");
    // If no font matches, the load returns null and the GC keeps its default font.
    if (font) XSetFont(display, gc, font->fid);
    XPoint play[] = {{370, 230}, {400, 250}, {370, 270}};
    const int text_length = int(sizeof(kText) - 1);

    const auto start = Clock::now();
    for (int i = 0; i < rounds; ++i) {
        XSetForeground(display, gc, kColours[0]);
        XFillRectangle(display, target, gc, 0, 0, kWidth, 40);
        XSetForeground(display, gc, kColours[1]);
        XFillRectangle(display, target, gc, 20, 60, 720, 360);
        XFillArc(display, target, gc, 20, 60, 24, 24, 90 * 64, 90 * 64);
        XFillArc(display, target, gc, 716, 60, 24, 24, 0, 90 * 64);
        XSetForeground(display, gc, kColours[3]);
        XFillRectangle(display, target, gc, 20, 440, 300, 8);
        XFillArc(display, target, gc, 314, 436, 16, 16, 0, 360 * 64);
        XSetForeground(display, gc, kColours[2]);
        XFillPolygon(display, target, gc, play, 3, Convex, CoordModeOrigin);
        XDrawString(display, target, gc, 20, 480, kText, text_length);
    }
    // Xlib may buffer requests, so the clock is read only after XSync has waited for the queued
    // ones to be processed.
    XSync(display, False);
    const double seconds = Seconds(start);
    XCloseDisplay(display);
    return seconds;
}

// COLORREF keeps red in the low byte, so the pixel 0x4C9AFF becomes 0x00FF9A4C.
COLORREF Ref(unsigned long pixel) {
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

double DirectGdi(int rounds) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = kWidth;
    // A negative height makes the bitmap top-down, with row 0 at the top as in the pixmap.
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old_bitmap = SelectObject(dc, bitmap);

    HBRUSH brushes[4];
    HPEN pens[4];
    for (int c = 0; c < 4; ++c) {
        brushes[c] = CreateSolidBrush(Ref(kColours[c]));
        pens[c] = CreatePen(PS_SOLID, 1, Ref(kColours[c]));
    }
    HFONT font = CreateFontW(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                             FIXED_PITCH | FF_MODERN, L"Consolas");
    HGDIOBJ old_font = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    // Makes y = 480 the text baseline, which is how XDrawString reads its y.
    SetTextAlign(dc, TA_BASELINE);
    POINT play[] = {{370, 230}, {400, 250}, {370, 270}};
    const wchar_t text[] = L"00:42 / 03:15  vol 80%";
    const int text_length = int(sizeof(text) / sizeof(text[0]) - 1);
    // Pie, Ellipse and Polygon outline with the pen and fill with the brush, so both take the same
    // colour. FillRect gets its brush as an argument instead.
    auto use = [&](int c) {
        SelectObject(dc, pens[c]);
        SelectObject(dc, brushes[c]);
    };

    const auto start = Clock::now();
    for (int i = 0; i < rounds; ++i) {
        RECT top{0, 0, kWidth, 40};
        FillRect(dc, &top, brushes[0]);
        use(1);
        RECT panel{20, 60, 740, 420};
        FillRect(dc, &panel, brushes[1]);
        // The box runs to 20 + 24 + 1 = 45. The arc goes counterclockwise from the top point
        // (32,60) to the left point (20,72), the same quarter as 90 to 180 degrees above.
        Pie(dc, 20, 60, 45, 85, 32, 60, 20, 72);
        Pie(dc, 716, 60, 741, 85, 740, 72, 728, 60);
        use(3);
        RECT bar{20, 440, 320, 448};
        FillRect(dc, &bar, brushes[3]);
        Ellipse(dc, 314, 436, 331, 453);
        use(2);
        Polygon(dc, play, 3);
        SetTextColor(dc, Ref(kColours[2]));
        TextOutW(dc, 20, 480, text, text_length);
    }
    // GDI can batch calls per thread, so the batch is flushed before the clock is read.
    GdiFlush();
    const double seconds = Seconds(start);

    SelectObject(dc, old_font);
    SelectObject(dc, old_bitmap);
    DeleteObject(font);
    for (int c = 0; c < 4; ++c) {
        DeleteObject(brushes[c]);
        DeleteObject(pens[c]);
    }
    DeleteDC(dc);
    DeleteObject(bitmap);
    return seconds;
}

}  // namespace

int main(int argc, char **argv) {
    // Text that is not a number parses as 0 and is raised to 1, which keeps the later divisions
    // away from zero.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20000;
    const int per_round = 8;  // requests in one round of the mix
    // Warm both paths once (font engine, caches) before timing.
    ThroughLayer(50);
    DirectGdi(50);
    const double layer = ThroughLayer(rounds);
    const double direct = DirectGdi(rounds);
    // Multiplying as double avoids int overflow for huge round counts; 20000 rounds give 160000
    // requests.
    const double requests = double(rounds) * per_round;
    std::printf("gdi_bench: %d rounds x %d requests (fill rectangles, filled arcs, polygon, string)\n",
                rounds, per_round);
    std::printf("  through the layer: %8.3f s  (%6.2f us per request)\n", layer, layer / requests * 1e6);
    std::printf("  GDI directly:      %8.3f s  (%6.2f us per request)\n", direct, direct / requests * 1e6);
    std::printf("  ratio layer / direct: %.2f\n", direct > 0 ? layer / direct : 0.0);
    return 0;
}
