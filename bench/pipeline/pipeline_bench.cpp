// Solid fills, copies and image puts through the layer against memset and
// memcpy of the same bytes, in the behaviour the environment picks
// (PELLMARK_XLIB_COMPAT=1 for X's rules). Prints the median of per-round
// ratios (layer / plain memory), rounds alternating the two.
//
//     pipeline_bench [ROUNDS]      rounds of each case (default 31)
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Gives the total for all repeat calls, not the time of one; MedianRatio uses the same count on
// both sides, so it cancels out of the ratio.
double Seconds(const std::function<void()> &run, int repeat) {
    const auto start = Clock::now();
    for (int i = 0; i < repeat; ++i) run();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A round times ten layer calls and then ten plain ones, so a slow spell of the machine tends to
// hit both halves of one ratio. rounds must be at least 1, or the median would index an empty
// vector; main clamps it.
double MedianRatio(const std::function<void()> &layer, const std::function<void()> &plain, int rounds) {
    std::vector<double> ratios;
    for (int r = 0; r < rounds; ++r) {
        const double a = Seconds(layer, 10), b = Seconds(plain, 10);
        // The floor of one nanosecond keeps a plain block too short for the clock from causing a
        // division by zero.
        ratios.push_back(a / std::max(b, 1e-9));
    }
    std::sort(ratios.begin(), ratios.end());
    // With 31 ratios this is index 15, the middle one; an even count takes the upper of the two
    // middle values.
    return ratios[ratios.size() / 2];
}

}  // namespace

int main(int argc, char **argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 31;
    Display *display = XOpenDisplay(nullptr);
    if (!display) return 1;
    const char *compat = std::getenv("PELLMARK_XLIB_COMPAT");
    std::printf("behaviour: %s\n", compat && (!std::strcmp(compat, "1") || !std::strcmp(compat, "on")) ? "X" : "default");
    const unsigned w = 1280, h = 720;
    const size_t bytes = size_t(w) * h * 4;
    const Pixmap a = XCreatePixmap(display, 1, w, h, 24), b = XCreatePixmap(display, 1, w, h, 24);
    GC gc = XCreateGC(display, a, 0, nullptr);
    std::vector<uint32_t> from(size_t(w) * h, 0x123456), to(size_t(w) * h);
    XImage *image = XCreateImage(display, nullptr, 24, ZPixmap, 0, reinterpret_cast<char *>(from.data()), w, h, 32, 0);
    struct Case {
        const char *name;
        std::function<void()> layer, plain;
    } cases[] = {
        {"XFillRectangle 1280x720 / memset", [&] { XFillRectangle(display, a, gc, 0, 0, w, h); },
         [&] { std::memset(to.data(), 0x5A, bytes); }},
        {"XCopyArea 1280x720 / memcpy", [&] { XCopyArea(display, a, b, gc, 0, 0, w, h, 0, 0); },
         [&] { std::memcpy(to.data(), from.data(), bytes); }},
        {"XPutImage 1280x720 / memcpy", [&] { XPutImage(display, b, gc, image, 0, 0, 0, 0, w, h); },
         [&] { std::memcpy(to.data(), from.data(), bytes); }},
    };
    for (const Case &c : cases) std::printf("%-36s %6.2fx\n", c.name, MedianRatio(c.layer, c.plain, rounds));
    // XDestroyImage frees data along with the structure, but these pixels belong to the vector
    // from, so the pointer is cleared first.
    image->data = nullptr;
    XDestroyImage(image);
    XCloseDisplay(display);
    return 0;
}
