// Requests with extreme geometry or clips, each timed on the drawable the
// random runs found it on: a 760 x 520 pixmap, and windows as long as Windows makes them
// (it shrinks larger requests to about 65,510 pixels). Prints the time of
// each, the slowest of `rounds` repetitions.
//
//     extreme_bench [ROUNDS]      repetitions of each (default 3)
#include <windows.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// One row of the table in main: a drawable size, the GC state to set, and the request to time. A
// row without a prepare step leaves that member empty, and main tests it before calling.
struct Case {
    const char *name;
    int width, height;  // asked for; a window when either is above 4096
    unsigned line_width;
    int line_style, function;
    // Several of these lambdas capture main's point and rectangle lists by reference, so those
    // lists have to outlive the table.
    std::function<void(Display *, Drawable, GC)> draw;
    std::function<void(Display *, GC)> prepare = nullptr;  // GC state beyond the line attributes
};

// Rectangles and arcs spread over a long window, as the random runs made
// them: many elements, each stroked with the widest pen the protocol carries.
std::vector<XRectangle> SpreadRectangles(int count) {
    std::vector<XRectangle> out;
    // The seed is fixed, so every run times the same rectangles and results can be compared
    // between runs. The unsigned state wraps modulo 2^32, which the generator relies on.
    uint32_t state = 1;
    for (int i = 0; i < count; ++i) {
        state = state * 1103515245u + 12345u;
        const short x = short((state >> 8) % 800), y = short((state >> 12) % 65000);
        // Different bits of one state give the position and the size. The first state is
        // 1103527590, which gives x 254, y 9415, width 100 + 252 = 352 and height 100 + 838 = 938.
        out.push_back(XRectangle{x, y, (unsigned short)(100 + (state >> 20) % 400),
                                 (unsigned short)(100 + (state >> 16) % 4000)});
    }
    return out;
}

std::vector<XArc> SpreadArcs(int count) {
    std::vector<XArc> out;
    // A different seed from the rectangles, so the two lists do not share one sequence.
    uint32_t state = 2;
    for (int i = 0; i < count; ++i) {
        state = state * 1103515245u + 12345u;
        const short x = short((state >> 8) % 700), y = short((state >> 12) % 65000);
        const unsigned short size = (unsigned short)(50 + (state >> 20) % 3000);
        // Equal width and height make these circles, 50 to 3049 across. Angles are in 64ths of a
        // degree: 23040 is 360 * 64, a full turn, and the start angle stays below one turn.
        out.push_back(XArc{x, y, size, size, short((state >> 4) % 23040), 23040});
    }
    return out;
}

// Converts to a floating-point count, so fractions of a millisecond survive.
double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

int main(int argc, char **argv) {
    // atoi gives 0 for text that is not a number, and the lower bound of 1 turns that, or a
    // negative count, into a single round.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    Display *display = XOpenDisplay(nullptr);
    if (!display) return 1;
    const std::vector<XRectangle> rectangles = SpreadRectangles(455);
    const std::vector<XArc> arcs = SpreadArcs(292);
    // A polygon of 100,000 points round an ellipse over the target, 100
    // random points across it (whose outline alone sets tens of thousands
    // of pixels), and a clip of 10,000 rectangles (a grid of 3 x 4 holes).
    std::vector<XPoint> many, scattered;
    // Centre (380, 260) with radii 370 and 250 keeps the points within 10 to 750 across and 10 to
    // 510 down. Point 0 is (750, 260) and point 25000 is (380, 510). With so many points on so
    // short an outline, many neighbours round to the same pixel.
    for (int i = 0; i < 100000; ++i) {
        const double a = 2 * 3.141592653589793 * i / 100000;
        many.push_back(XPoint{short(std::lround(380 + 370 * std::cos(a))), short(std::lround(260 + 250 * std::sin(a)))});
    }
    uint32_t state = 3;
    for (int i = 0; i < 100; ++i) {
        state = state * 1103515245u + 12345u;
        // The remainders keep the points inside the 760 x 520 target; the first is (467, 75).
        scattered.push_back(XPoint{short((state >> 8) % 760), short((state >> 16) % 520)});
    }
    std::vector<XRectangle> grid;
    // 125 columns by 80 rows at a step of 6, so rectangle 126 lies at (6, 6). The gaps, 3 pixels
    // across and 2 down, keep neighbours from touching, so they cannot be merged into larger
    // rectangles.
    for (int i = 0; i < 10000; ++i) grid.push_back(XRectangle{short(i % 125 * 6), short(i / 125 * 6), 3, 4});
    const auto clip_grid = [&](Display *d, GC g) {
        // Unsorted promises nothing about the order of the list, although the loop above builds it
        // row by row.
        XSetClipRectangles(d, g, 0, 0, grid.data(), int(grid.size()), Unsorted);
    };
    XPoint star[40];
    // Steps of 9 degrees with the radius alternating between 200 and 80 give 20 spikes. Point 0 is
    // (580, 260) and point 1 is (459, 273).
    for (int i = 0; i < 40; ++i) {
        const double a = 3.141592653589793 * i / 20, r = i % 2 ? 80 : 200;
        star[i] = XPoint{short(std::lround(380 + r * std::cos(a))), short(std::lround(260 + r * std::sin(a)))};
    }
    // Fields follow the order of Case. X fills do not use the line width, so in the fill rows a
    // huge pen is only state the GC carries. Rows ending in clip_grid run it as their prepare
    // step.
    const Case cases[] = {
        {"dashed rectangle 65535, 760x520", 760, 520, 1, LineOnOffDash, GXcopy,
         [](Display *d, Drawable t, GC g) { XDrawRectangle(d, t, g, 0, 0, 65535, 65535); }},
        {"dashed full arc 65535, 760x520", 760, 520, 1, LineOnOffDash, GXcopy,
         [](Display *d, Drawable t, GC g) { XDrawArc(d, t, g, 0, 0, 65535, 65535, 0, 23040); }},
        {"32767 pen, full fill arc 32767, 760x520", 760, 520, 32767, LineSolid, GXcopy,
         [](Display *d, Drawable t, GC g) { XFillArc(d, t, g, 0, 0, 32767, 32767, 0, 23040); }},
        {"2^27 pen, 40-point star, 760x520", 760, 520, 1u << 27, LineSolid, GXcopy,
         [&](Display *d, Drawable t, GC g) { XFillPolygon(d, t, g, star, 40, Complex, CoordModeOrigin); }},
        {"dashed line (347,-65536)-(85,2^31-1), 760x520", 760, 520, 2, LineOnOffDash, GXcopy,
         [](Display *d, Drawable t, GC g) { XDrawLine(d, t, g, 347, -65536, 85, INT_MAX); }},
        {"dashed rectangle 65535 on a 100-wide window", 100, 70000, 1, LineOnOffDash, GXcopy,
         [](Display *d, Drawable t, GC g) { XDrawRectangle(d, t, g, 0, 0, 65535, 65535); }},
        {"dashed pie on a 100-wide window", 100, 70000, 0, LineOnOffDash, GXcopy,
         [](Display *d, Drawable t, GC g) { XFillArc(d, t, g, -30512, 136, 55246, 46761, -24800, -32768); }},
        {"65535 pen, line across, 760x520", 760, 520, 65535, LineSolid, GXcopy,
         [](Display *d, Drawable t, GC g) { XDrawLine(d, t, g, -32768, 300, 32767, 200); }},
        {"65535 pen, 3 segments, GXxor, 760x520", 760, 520, 65535, LineSolid, GXxor,
         [](Display *d, Drawable t, GC g) {
             // The last two segments span the full range of a 16-bit coordinate. Under GXxor a
             // pixel covered by two segments flips back, so the three cannot be drawn as one
             // merged shape.
             XSegment s[] = {{0, 0, 760, 520}, {-32768, 100, 32767, 400}, {380, -32768, 380, 32767}};
             XDrawSegments(d, t, g, s, 3);
         }},
        {"solid full arc 65535 through the target, 760x520", 760, 520, 1, LineSolid, GXcopy,
         [](Display *d, Drawable t, GC g) { XDrawArc(d, t, g, -32000, -100, 65535, 65535, 0, 23040); }},
        {"100,000-point polygon, 760x520", 760, 520, 1, LineSolid, GXcopy,
         [&](Display *d, Drawable t, GC g) { XFillPolygon(d, t, g, many.data(), int(many.size()), Complex, CoordModeOrigin); }},
        {"dashed 100,000-point polyline, 760x520", 760, 520, 3, LineOnOffDash, GXcopy,
         [&](Display *d, Drawable t, GC g) { XDrawLines(d, t, g, many.data(), int(many.size()), CoordModeOrigin); }},
        // At the bounds of what GDI is given.
        {"64 pen, rectangle 65535 across, 760x520", 760, 520, 64, LineSolid, GXcopy,
         [](Display *d, Drawable t, GC g) { XDrawRectangle(d, t, g, -32768, -32768, 65535, 65535); }},
        {"64 pen, full arc 3040 (GDI's largest here), 760x520", 760, 520, 64, LineSolid, GXcopy,
         [](Display *d, Drawable t, GC g) { XDrawArc(d, t, g, -1140, -1260, 3040, 3040, 0, 23040); }},
        {"64 pen, 64-point random polyline, 760x520", 760, 520, 64, LineSolid, GXcopy,
         [&](Display *d, Drawable t, GC g) { XDrawLines(d, t, g, scattered.data(), 64, CoordModeOrigin); }},
        {"64-point random polygon, 760x520", 760, 520, 1, LineSolid, GXcopy,
         [&](Display *d, Drawable t, GC g) { XFillPolygon(d, t, g, scattered.data(), 64, Complex, CoordModeOrigin); }},
        {"100-point random polygon, 760x520", 760, 520, 1, LineSolid, GXcopy,
         [&](Display *d, Drawable t, GC g) {
             // Takes the whole list, where the row before stops at its first 64 points.
             XFillPolygon(d, t, g, scattered.data(), int(scattered.size()), Complex, CoordModeOrigin);
         }},
        {"10,000 clip rectangles, ellipse, 760x520", 760, 520, 1, LineSolid, GXcopy,
         [](Display *d, Drawable t, GC g) { XDrawArc(d, t, g, 10, 10, 740, 500, 0, 23040); }, clip_grid},
        {"10,000 clip rectangles, 100 lines, 760x520", 760, 520, 1, LineSolid, GXcopy,
         [](Display *d, Drawable t, GC g) {
             for (int i = 0; i < 100; ++i) XDrawLine(d, t, g, 0, i * 5, 759, 519 - i * 5);
         }, clip_grid},
        {"10,000 clip rectangles, text, 760x520", 760, 520, 1, LineSolid, GXcopy,
         [](Display *d, Drawable t, GC g) { XDrawString(d, t, g, 10, 100, "Through the grid", 16); }, clip_grid},
        {"455 rectangles, 65535 pen, 760-wide window", 760, 70000, 65535, LineSolid, GXcopy,
         [&](Display *d, Drawable t, GC g) {
             // The call takes a non-const pointer, hence the cast. The list is reused in every
             // round and must stay unchanged.
             XDrawRectangles(d, t, g, const_cast<XRectangle *>(rectangles.data()), int(rectangles.size()));
         }},
        {"292 arcs, 65535 pen, GXxor, 670-wide window", 670, 70000, 65535, LineSolid, GXxor,
         [&](Display *d, Drawable t, GC g) { XDrawArcs(d, t, g, const_cast<XArc *>(arcs.data()), int(arcs.size())); }},
    };
    std::printf("%-50s %12s  %s\n", "request", "slowest ms", "drawable");
    for (const Case &c : cases) {
        // One side is enough: 100 x 70000 becomes a window, 760 x 520 a pixmap. The same flag
        // later picks the matching call to release the drawable.
        const bool window = c.width > 4096 || c.height > 4096;
        const Drawable target =
            window ? XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, unsigned(c.width),
                                         unsigned(c.height), 0, 0, 0xFFFFFF)
                   : XCreatePixmap(display, 1, unsigned(c.width), unsigned(c.height), 24);
        Window root;
        int x, y;
        // The size starts at 0 and is filled in by the query below, so the table prints what the
        // drawable really has and not what was asked for.
        unsigned w = 0, h = 0, border, depth;
        XGetGeometry(display, target, &root, &x, &y, &w, &h, &border, &depth);
        // A new GC for each case keeps one row's clip, function or pen from reaching the next.
        GC gc = XCreateGC(display, target, 0, nullptr);
        XSetForeground(display, gc, 0xFF0000);
        XSetFunction(display, gc, c.function);
        XSetLineAttributes(display, gc, c.line_width, c.line_style, CapButt, JoinMiter);
        if (c.prepare) c.prepare(display, gc);
        double slowest = 0;
        // The drawable is not cleared between rounds, so later rounds draw over earlier ones. Only
        // the draw call is inside the timed span; creating the drawable and setting up the GC are
        // not.
        for (int i = 0; i < rounds; ++i) {
            const auto start = Clock::now();
            c.draw(display, target, gc);
            // Keeps the worst round and not an average: rounds of 4, 9 and 5 ms print 9.0.
            slowest = std::max(slowest, Milliseconds(Clock::now() - start));
        }
        std::printf("%-50s %12.1f  %u x %u %s\n", c.name, slowest, w, h, window ? "window" : "pixmap");
        XFreeGC(display, gc);
        if (window) XDestroyWindow(display, target);
        else XFreePixmap(display, target);
    }
    XCloseDisplay(display);
    return 0;
}
