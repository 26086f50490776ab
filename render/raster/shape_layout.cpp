#include "render/raster/shape_layout.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <new>

ShapeLayout make_shape_layout(const ShapeParams &p, const ShapeModel &s) {
    // Everything is computed in 64 bits: offsets, blur and sizes come from the
    // caller and their sums overflow 32 bits long before they stop being valid
    // integers.
    const int64_t w = p.width, h = p.height, r = p.radius, bw = p.border_width;
    const int64_t dy = p.shadow_offset;
    // A blur below 0 widens nothing: the shadow edge is then one pixel wide and
    // fits inside the margin of a zero blur.
    const int64_t m = s.shadow ? std::llabs(dy) + std::max<int64_t>(p.shadow_blur, 0) + 2 : 2;

    ShapeLayout l{};
    if (w < 0 || h < 0) return l;  // nothing to draw: an empty image
    const int64_t W = w + 2 * m, H = h + 2 * m;
    const int64_t limit = std::numeric_limits<int32_t>::max();
    if (W > limit || H > limit ||
        static_cast<uint64_t>(W) * static_cast<uint64_t>(H) >
            static_cast<uint64_t>(std::numeric_limits<std::ptrdiff_t>::max()) / sizeof(uint32_t))
        throw std::bad_alloc();

    // The left zone must reach past the corner, the border band and the edge
    // itself; a negative radius or band reaches nowhere, so the edge bounds it.
    const int64_t k = std::max<int64_t>({bw, r, 0});
    const int64_t cq = (W + 1) / 2;
    const int64_t cr = std::min(W, m + k + 1);
    const int64_t ct = std::min(W, std::max<int64_t>(0, w + m - k - 1));

    l.margin = static_cast<int32_t>(m);
    l.image_width = static_cast<int32_t>(W);
    l.image_height = static_cast<int32_t>(H);
    l.half = static_cast<int32_t>(cq);
    l.left_zone = static_cast<int32_t>(cr);
    l.right_zone = static_cast<int32_t>(ct);

    const bool shortcut = r > 0 && bw >= 0 && bw <= r && 2 * r + 1 < w && 2 * bw <= w &&
                          m < cq && cr <= cq && cr < ct;
    if (shortcut) {
        int64_t first = std::max({r, bw + 1, s.shadow ? r + dy : r});
        int64_t last = std::min({h - bw - 2, h - 1 - r, s.shadow ? h - 1 - r + dy : h - 1});
        if (first <= last) {
            l.straight = true;
            l.first = static_cast<int32_t>(first);
            l.last = static_cast<int32_t>(last);
        }
    }
    return l;
}

bool middle_span_uniform(const ShapeModel &s, const ShapeLayout &l, int32_t y,
                         const ShapeSample &middle) {
    if (middle.coverage >= 1 || !s.shadow) return true;
    double px = static_cast<double>(l.left_zone - l.margin) + 0.5;
    double py = (static_cast<double>(y) - s.dy) + 0.5;
    double qx = box_q(px, s.w, s.r);
    double qy = box_q(py, s.h, s.r);
    if (!(qy < qx)) return true;
    return !(box_distance(s, px, py) > -0.5 * s.blur);
}
