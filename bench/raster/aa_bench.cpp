// How fast the rasterizer renders demo-like shapes, in nanoseconds per image
// pixel:
//   (a) model  - the per-pixel model evaluated for every image pixel
//   (b) first  - rasterize_rounded_rect of a geometry never seen before
//   (c) again  - the same geometry in other colours, from its row profile
//   (d) floor  - only writing as many pixel and alpha bytes (the span fill
//                and memset, the fastest writes at hand)
//   (e) cairo  - cairo filling the same rounded rectangle with the same
//                vertical gradient and stroking a 1-pixel border,
//                antialiased, on an ARGB32 surface of the image's size
// Targets: a/b >= 10, c < e on every shape, c/d <= 4 on the two large shapes.
#include "render/raster/aa_rasterizer.h"
#include "render/raster/shape_geometry.h"
#include "render/raster/span_fill.h"

#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// Keeps the compiler from dropping writes whose results are never read.
void escape(const void *p) { __asm__ volatile("" : : "g"(p) : "memory"); }

// Best of five batches, each long enough (>= 40 ms) to swamp timer noise;
// nanoseconds per call.
double time_per_call(const std::function<void(int)> &fn) {
    using clock = std::chrono::steady_clock;
    int iterations = 1;
    for (;;) {
        auto t0 = clock::now();
        for (int i = 0; i < iterations; ++i) fn(i);
        double ns = std::chrono::duration<double, std::nano>(clock::now() - t0).count();
        if (ns >= 40e6 || iterations >= (1 << 24)) break;
        iterations *= 2;
    }
    double best = 1e300;
    int next = iterations;
    for (int batch = 0; batch < 5; ++batch) {
        auto t0 = clock::now();
        for (int i = 0; i < iterations; ++i) fn(next + i);
        next += iterations;
        double ns = std::chrono::duration<double, std::nano>(clock::now() - t0).count();
        best = std::min(best, ns / iterations);
    }
    return best;
}

struct BenchShape {
    const char *name;
    int32_t w, h;
    bool shadow;
};

// The radius the compositing derives for a 16-pixel text height.
int32_t demo_radius(int32_t w, int32_t h) {
    double t = 16 * ((h >= 90 || w >= 300) ? 0.65 : 0.5);
    return std::max<int32_t>(0, std::min<int32_t>(int32_t(std::lround(t)), std::min(w, h) / 2));
}

ShapeParams demo_params(const BenchShape &b) {
    ShapeParams p;
    p.width = b.w;
    p.height = b.h;
    p.radius = demo_radius(b.w, b.h);
    p.border_width = 1;
    p.shadow_offset = 6;
    p.shadow_blur = 16;
    p.shadow_opacity = b.shadow ? 0.45 : 0.0;
    p.top = {227, 227, 227};     // fill e1e1e1 lightened by 0.07
    p.bottom = {214, 214, 214};  // and darkened by 0.05
    p.border = {60, 60, 60};
    p.backdrop = {13, 17, 23};
    return p;
}

ShapeParams other_colours(ShapeParams p, int i) {
    static const RgbTriple tops[] = {{246, 248, 250}, {40, 120, 220}, {250, 200, 90}};
    static const RgbTriple bottoms[] = {{234, 236, 238}, {38, 114, 209}, {238, 190, 86}};
    p.top = tops[i % 3];
    p.bottom = bottoms[i % 3];
    p.border = {20 + i % 3, 20, 20};
    return p;
}

void rounded_path(cairo_t *cr, double x, double y, double w, double h, double r) {
    const double pi = 3.14159265358979323846;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

struct Row {
    const BenchShape *shape;
    int32_t W, H;
    double a, b, c, d, e;
};

Row measure(const BenchShape &shape) {
    const ShapeParams base = demo_params(shape);
    const ShapeModel model = make_shape_model(base);
    RasterImage probe = rasterize_rounded_rect(base);
    const int32_t W = probe.width, H = probe.height, m = probe.margin;
    const double pixels = double(W) * double(H);
    Row row{&shape, W, H, 0, 0, 0, 0, 0};
    std::vector<uint32_t> px(size_t(W) * size_t(H));
    std::vector<uint8_t> alpha(px.size());

    // (a) the model at every pixel, with the constants prepared once.
    row.a = time_per_call([&](int) {
        for (int32_t Y = 0; Y < H; ++Y) {
            const RgbTriple f = row_colour_of(model, Y - m);
            for (int32_t X = 0; X < W; ++X) {
                ShadedPixel p = shade_sample(model, sample_at(model, X - m, Y - m), f);
                size_t i = size_t(Y) * size_t(W) + size_t(X);
                px[i] = p.pixel;
                alpha[i] = p.alpha;
            }
        }
        escape(px.data());
        escape(alpha.data());
    }) / pixels;

    // (b) a new geometry every time: an opacity that differs in the last
    // digits makes it unknown to the profile cache at the same cost.
    row.b = time_per_call([&](int i) {
        ShapeParams p = base;
        p.shadow_opacity = shape.shadow ? 0.45 + 1e-12 * (i + 1) : -1e-12 * (i + 1);
        RasterImage img = rasterize_rounded_rect(p, &alpha);
        escape(img.pixels.data());
    }) / pixels;

    // (c) the third and later renderings of one geometry (the second one
    // builds the profile), in changing colours.
    rasterize_rounded_rect(base, &alpha);
    rasterize_rounded_rect(other_colours(base, 1), &alpha);
    row.c = time_per_call([&](int i) {
        RasterImage img = rasterize_rounded_rect(other_colours(base, i), &alpha);
        escape(img.pixels.data());
    }) / pixels;

    // (d) the memory floor: the same pixel and alpha bytes, written plainly.
    row.d = time_per_call([&](int i) {
        fill_pixels(px.data(), px.size(), 0x0D1117u + uint32_t(i & 1));
        std::memset(alpha.data(), i & 0xFF, alpha.size());
        escape(px.data());
        escape(alpha.data());
    }) / pixels;

    // (e) cairo on a surface made once.
    cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
    cairo_t *cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    row.e = time_per_call([&](int i) {
        ShapeParams p = other_colours(base, i);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(cr, 0, 0, 0, 0);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_pattern_t *g = cairo_pattern_create_linear(0, m, 0, m + p.height);
        cairo_pattern_add_color_stop_rgb(g, 0, p.top.r / 255.0, p.top.g / 255.0, p.top.b / 255.0);
        cairo_pattern_add_color_stop_rgb(g, 1, p.bottom.r / 255.0, p.bottom.g / 255.0,
                                         p.bottom.b / 255.0);
        rounded_path(cr, m, m, p.width, p.height, p.radius);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        // The border: a 1-pixel line on the outermost pixel ring.
        cairo_new_path(cr);
        rounded_path(cr, m + 0.5, m + 0.5, p.width - 1.0, p.height - 1.0,
                     std::max(0.0, p.radius - 0.5));
        cairo_set_source_rgb(cr, p.border.r / 255.0, p.border.g / 255.0, p.border.b / 255.0);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
        cairo_surface_flush(surface);
        escape(cairo_image_surface_get_data(surface));
    }) / pixels;
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return row;
}

}  // namespace

int main() {
    const BenchShape shapes[] = {
        {"panel 736x496 + shadow", 736, 496, true},
        {"track 704x12 + shadow", 704, 12, true},
        {"button 100x40 + shadow", 100, 40, true},
        {"bar 300x40 + shadow", 300, 40, true},
        {"video 704x380", 704, 380, false},
    };
    std::printf("ns per image pixel (image = shape + margin on each side)\n");
    std::printf("%-24s %9s %8s %8s %8s %8s %8s | %6s %6s %6s\n", "shape", "image", "a model",
                "b first", "c again", "d floor", "e cairo", "a/b", "e/c", "c/d");
    bool ok = true;
    for (const BenchShape &s : shapes) {
        Row r = measure(s);
        char size[32];
        std::snprintf(size, sizeof size, "%dx%d", r.W, r.H);
        std::printf("%-24s %9s %8.3f %8.3f %8.3f %8.3f %8.3f | %6.1f %6.2f %6.2f\n", s.name, size,
                    r.a, r.b, r.c, r.d, r.e, r.a / r.b, r.e / r.c, r.c / r.d);
        const bool large = s.w * s.h >= 200000;
        if (r.a / r.b < 10 || r.c >= r.e || (large && r.c / r.d > 4)) ok = false;
        std::fflush(stdout);
    }
    std::printf("targets (a/b >= 10, e/c > 1, c/d <= 4 on the large shapes): %s\n",
                ok ? "met" : "MISSED");
    return 0;
}
