// A sweep over many small random geometries, each rendered three times
// (without, building and with a profile), against the per-pixel model. It
// reaches combinations the hand-made table does not name.
#include "raster_reference.h"

#include "render/raster/aa_rasterizer.h"

#include <gtest/gtest.h>

#include <random>

namespace {

TEST(ModelSweep, RandomGeometriesMatchTheModel) {
    std::mt19937 rng(20261222);
    auto pick = [&rng](int lo, int hi) {
        return lo + int(rng() % unsigned(hi - lo + 1));
    };
    const double opacities[] = {0.0, 0.3, 0.45, 1.0};
    std::vector<uint8_t> alpha;
    for (int n = 0; n < 400; ++n) {
        ShapeParams p;
        p.width = pick(0, 48);
        p.height = pick(0, 36);
        p.radius = pick(-2, 26);
        p.border_width = pick(-1, 12);
        p.shadow_offset = pick(-10, 12);
        p.shadow_blur = pick(0, 20);
        p.shadow_opacity = opacities[rng() % 4];
        p.top = {pick(0, 255), pick(0, 255), pick(0, 255)};
        p.bottom = {pick(0, 255), pick(0, 255), pick(0, 255)};
        p.border = {pick(0, 255), pick(0, 255), pick(0, 255)};
        p.backdrop = {pick(0, 255), pick(0, 255), pick(0, 255)};
        const ReferenceImage ref = render_reference(p);
        for (int i = 0; i < 3; ++i) {
            ShapeParams q = p;
            q.top.r = (p.top.r + 37 * i) % 256;  // other colours, same geometry
            const ReferenceImage &expected = i == 1 ? render_reference(q) : ref;
            RasterImage image = rasterize_rounded_rect(i == 1 ? q : p, &alpha);
            ASSERT_TRUE(matches_reference(expected, image, &alpha))
                << "geometry " << n << " (" << describe(p) << "), rendering " << i + 1;
        }
    }
}

}  // namespace
