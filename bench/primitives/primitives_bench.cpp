// The primitive table: each request drawn through the layer and with the
// nearest direct GDI call into a DIB of the same size, in alternating blocks
// in one process (the order swapped every round), and the median over rounds
// of the per-round ratio layer / GDI, with the geometric mean of the medians.
// Fills, clears, copies and image puts are also set against memset or memcpy
// of the same bytes (the last two columns).
// The layer runs in whichever behaviour the process has (scripts/bench runs
// this twice, the second time with PELLMARK_XLIB_COMPAT=1).
//
//     primitives_bench [rounds [name]]   rounds per case (default 15); only
//                                        the cases whose name starts with name
#include <windows.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// The same 22 characters in both encodings; the calls below pass sizeof minus one element, which
// leaves out the terminator.
const char kText[] = "00:42 / 03:15  vol 80%";
const wchar_t kWideText[] = L"00:42 / 03:15  vol 80%";

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// A 32-bit DIB section selected into its own memory DC. bits points into the bitmap's memory and
// lives as long as the bitmap does. The destructor releases the handles, so an object must not be
// copied.
struct Dib {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    void *bits = nullptr;
    BITMAPINFO info{};

    Dib() {
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = kWidth;
        // A negative height makes the DIB top-down: row 0 comes first in memory, the same order as
        // the XImage and the plain buffers, so one pixel array serves them all.
        info.bmiHeader.biHeight = -kHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        HDC screen = GetDC(nullptr);
        bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        ReleaseDC(nullptr, screen);
        dc = CreateCompatibleDC(nullptr);
        old = SelectObject(dc, bitmap);
    }
    ~Dib() {
        // GDI does not delete a bitmap that is still selected into a DC, so the original one goes
        // back in first.
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
};

// An empty mem means the case has no plain memory counterpart; main tests for that and leaves the
// last two columns blank.
struct Case {
    const char *name;
    std::function<void()> layer, gdi;
    // For fills, clears, copies and image puts: memset or memcpy of the
    // same bytes, row by row, into a buffer of the target's size.
    std::function<void()> mem;
};

// Calls per block: enough for the layer's block to take about 4 ms.
int BlockSize(const std::function<void()> &draw, const std::function<void()> &settle) {
    // Doubles n until a block passes 4 ms, so the result is a power of two. At 1 us per call, 2048
    // calls take about 2 ms and 4096 about 4.1 ms, which returns 4096. The cap of 1 << 20 calls
    // ends the loop for draws too quick to get there.
    for (int n = 1;; n *= 2) {
        const auto start = Clock::now();
        for (int i = 0; i < n; ++i) draw();
        settle();
        if (Seconds(start) > 0.004 || n >= (1 << 20)) return n;
    }
}

// Seconds per call, with settle inside the timed span so that work still queued when the draws
// return is counted. Its cost is spread over the n calls.
double Block(const std::function<void()> &draw, const std::function<void()> &settle, int n) {
    const auto start = Clock::now();
    for (int i = 0; i < n; ++i) draw();
    settle();
    return Seconds(start) / n;
}

}  // namespace

int main(int argc, char **argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    // An empty prefix has length 0, and strncmp over 0 characters reports equal, so without a name
    // every case runs.
    const char *only = argc > 2 ? argv[2] : "";
    const char *compat = std::getenv("PELLMARK_XLIB_COMPAT");
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "primitives_bench: no display\n");
        return 1;
    }
    const Pixmap target = XCreatePixmap(display, DefaultRootWindow(display), kWidth, kHeight, 24);
    const Pixmap source = XCreatePixmap(display, DefaultRootWindow(display), kWidth, kHeight, 24);
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, kWidth, kHeight, 0, 0,
                                              0x304050);
    GC gc = XCreateGC(display, target, 0, nullptr);
    XSetForeground(display, gc, 0x4C9AFF);
    XFontStruct *font = XLoadQueryFont(display, "-misc-fixed-medium-r-normal--13-*");
    if (font) XSetFont(display, gc, font->fid);
    // Comes from malloc because XDestroyImage at the end frees it together with the image.
    char *pixels = static_cast<char *>(std::malloc(size_t(kWidth) * kHeight * 4));
    for (size_t i = 0; i < size_t(kWidth) * kHeight * 4; ++i) pixels[i] = char(i * 7);
    XImage *image = XCreateImage(display, DefaultVisual(display, 0), 24, ZPixmap, 0, pixels, kWidth, kHeight, 32, 0);
    XPoint zigzag[100];
    POINT gdi_zigzag[100];
    for (int i = 0; i < 100; ++i) {
        // x runs from 20 to 20 + 99 * 12 = 1208 and y alternates between 100 and 140, so the line
        // stays inside the 1280 x 720 target. Both lists hold the same points.
        zigzag[i] = XPoint{short(20 + i * 12), short(100 + (i % 2) * 40)};
        gdi_zigzag[i] = POINT{20 + i * 12, 100 + (i % 2) * 40};
    }

    Dib dib, dib_source;
    std::vector<uint32_t> plain(size_t(kWidth) * kHeight), plain_source(size_t(kWidth) * kHeight);
    const auto fill_rows = [&](int x, int y, int w, int h, int byte) {
        for (int row = y; row < y + h; ++row) std::memset(&plain[size_t(row) * kWidth + size_t(x)], byte, size_t(w) * 4);
    };
    // Reads from the top left of the source with a stride of kWidth pixels whatever w is, so from
    // must be laid out as a full-width frame.
    const auto copy_rows = [&](const void *from, int x, int y, int w, int h) {
        const char *in = static_cast<const char *>(from);
        for (int row = 0; row < h; ++row)
            std::memcpy(&plain[size_t(y + row) * kWidth + size_t(x)], in + size_t(row) * kWidth * 4, size_t(w) * 4);
    };
    std::memcpy(dib_source.bits, pixels, size_t(kWidth) * kHeight * 4);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0xFF, 0x9A, 0x4C));
    HBRUSH brush = CreateSolidBrush(RGB(0xFF, 0x9A, 0x4C)), background = CreateSolidBrush(RGB(0x50, 0x40, 0x30));
    HFONT hfont = CreateFontW(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, FIXED_PITCH | FF_MODERN, L"Consolas");
    SelectObject(dib.dc, pen);
    SelectObject(dib.dc, brush);
    SelectObject(dib.dc, hfont);
    // XDrawString paints just the glyphs and takes y as the baseline; transparent mode and
    // TA_BASELINE make TextOutW do likewise.
    SetBkMode(dib.dc, TRANSPARENT);
    SetTextAlign(dib.dc, TA_BASELINE);
    SetTextColor(dib.dc, RGB(0xFF, 0x9A, 0x4C));

    const Case cases[] = {
        {"XPutImage 1280 x 720 / SetDIBitsToDevice",
         [&] { XPutImage(display, target, gc, image, 0, 0, 0, 0, kWidth, kHeight); },
         [&] {
             SetDIBitsToDevice(dib.dc, 0, 0, kWidth, kHeight, 0, 0, 0, kHeight, pixels, &dib.info, DIB_RGB_COLORS);
         },
         [&] { copy_rows(pixels, 0, 0, kWidth, kHeight); }},
        {"XDrawLine 10 px, width 0 / LineTo",
         [&] { XDrawLine(display, target, gc, 100, 200, 110, 200); },
         [&] {
             MoveToEx(dib.dc, 100, 200, nullptr);
             // LineTo leaves out its end point while XDrawLine includes it, so 111 here covers x
             // 100 to 110, the same 11 pixels.
             LineTo(dib.dc, 111, 200);
         },
         nullptr},
        {"XDrawLines 100 points / Polyline",
         [&] { XDrawLines(display, target, gc, zigzag, 100, CoordModeOrigin); },
         [&] { Polyline(dib.dc, gdi_zigzag, 100); },
         nullptr},
        {"XClearArea 400 x 300 / FillRect",
         [&] { XClearArea(display, window, 10, 10, 400, 300, False); },
         [&] {
             // FillRect excludes the right and bottom edges: 410 - 10 = 400 wide and 310 - 10 =
             // 300 high.
             RECT r{10, 10, 410, 310};
             FillRect(dib.dc, &r, background);
         },
         [&] { fill_rows(10, 10, 400, 300, 0x30); }},
        {"XFillRectangle 400 x 300 / FillRect",
         [&] { XFillRectangle(display, target, gc, 10, 10, 400, 300); },
         [&] {
             RECT r{10, 10, 410, 310};
             FillRect(dib.dc, &r, brush);
         },
         [&] { fill_rows(10, 10, 400, 300, 0x4C); }},
        {"XCopyArea 400 x 300 / BitBlt",
         [&] { XCopyArea(display, source, target, gc, 0, 0, 400, 300, 20, 20); },
         [&] { BitBlt(dib.dc, 20, 20, 400, 300, dib_source.dc, 0, 0, SRCCOPY); },
         [&] { copy_rows(plain_source.data(), 20, 20, 400, 300); }},
        {"XDrawString 22 characters / TextOutW",
         [&] { XDrawString(display, target, gc, 20, 480, kText, int(sizeof(kText) - 1)); },
         [&] { TextOutW(dib.dc, 20, 480, kWideText, int(sizeof(kWideText) / sizeof(wchar_t) - 1)); },
         nullptr},
    };

    // XSync waits until the requests have been processed, and GdiFlush does the like for GDI's
    // batched calls. Without them a block could end with drawing still pending.
    auto settle_layer = [&] { XSync(display, False); };
    auto settle_gdi = [] { GdiFlush(); };
    std::printf("primitives_bench: behaviour %s; %d rounds per case, median of per-round ratios\n",
                compat && *compat ? "X (PELLMARK_XLIB_COMPAT set)" : "specified (default)", rounds);
    std::printf("  %-44s %12s %12s %8s %10s %8s\n", "case (layer / direct GDI)", "layer us", "GDI us", "ratio",
                "mem us", "/ mem");
    double log_sum = 0;
    int counted = 0;
    for (const Case &c : cases) {
        if (std::strncmp(c.name, only, std::strlen(only)) != 0) continue;
        // One untimed call of each side keeps first-use costs out of the block sizing and the
        // rounds.
        c.layer();
        c.gdi();
        // The sides get separate block sizes, which stay comparable because Block divides by its
        // own n.
        const int n_layer = BlockSize(c.layer, settle_layer), n_gdi = BlockSize(c.gdi, settle_gdi);
        std::vector<double> ratios, layer_times, gdi_times;
        for (int round = 0; round < rounds; ++round) {
            double l, g;
            if (round % 2 == 0) {
                l = Block(c.layer, settle_layer, n_layer);
                g = Block(c.gdi, settle_gdi, n_gdi);
            } else {
                g = Block(c.gdi, settle_gdi, n_gdi);
                l = Block(c.layer, settle_layer, n_layer);
            }
            layer_times.push_back(l);
            gdi_times.push_back(g);
            ratios.push_back(g > 0 ? l / g : 0);
        }
        // Takes the vector by value because it sorts it; the caller's lists keep their round
        // order. 15 rounds give index 7.
        auto median = [](std::vector<double> v) {
            std::sort(v.begin(), v.end());
            return v[v.size() / 2];
        };
        // This is the median of the per-round ratios, so it need not equal the quotient of the two
        // median times printed beside it.
        const double ratio = median(ratios);
        std::printf("  %-44s %12.2f %12.2f %8.2f", c.name, median(layer_times) * 1e6, median(gdi_times) * 1e6, ratio);
        if (c.mem) {
            // The same bytes set or copied: the layer's block against memset's
            // or memcpy's, alternating as above.
            const int n_mem = BlockSize(c.mem, [] {});
            // memset and memcpy are finished when they return, so their settle does nothing.
            std::vector<double> mem_ratios, mem_times;
            for (int round = 0; round < rounds; ++round) {
                const double m = Block(c.mem, [] {}, n_mem), l = Block(c.layer, settle_layer, n_layer);
                mem_times.push_back(m);
                mem_ratios.push_back(m > 0 ? l / m : 0);
            }
            std::printf(" %10.2f %8.2f", median(mem_times) * 1e6, median(mem_ratios));
        }
        std::printf("\n");
        // Summing logarithms gives the geometric mean: ratios 0.5 and 2 average to 1, where the
        // arithmetic mean would say 1.25. A ratio of 0 has no finite logarithm and is left out.
        if (ratio > 0) log_sum += std::log(ratio), ++counted;
    }
    // counted stays 0 when no case name matches the prefix, and the line then shows 0.00 instead
    // of dividing by zero.
    std::printf("  %-44s %12s %12s %8.2f\n", "geometric mean", "", "", counted ? std::exp(log_sum / counted) : 0.0);

    DeleteObject(hfont);
    DeleteObject(pen);
    DeleteObject(brush);
    DeleteObject(background);
    XDestroyImage(image);
    XFreeGC(display, gc);
    XCloseDisplay(display);
    return 0;
}
