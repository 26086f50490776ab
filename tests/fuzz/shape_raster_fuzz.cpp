// libFuzzer target: the anti-aliased rasterizer with any ShapeParams the
// compositing path can hand it. That path passes widths and heights above 2
// (up to INT32_MAX), a radius no larger than half the smaller side (but
// possibly negative), and border, shadow and colour values from a writable
// record, so those take any value here, the opacity any double (NaN and the
// infinities too).
//
// Images up to kFullCheckPixels are compared with the per-pixel model pixel
// by pixel, colour and alpha; larger ones up to kMaxPixels at sampled pixels.
// Beyond that only the layout is asked for: it must refuse (std::bad_alloc)
// exactly the sizes that 32-bit dimensions and an address-sized byte count
// cannot describe.
#include "render/raster/aa_rasterizer.h"
#include "render/raster/shape_geometry.h"
#include "render/raster/shape_layout.h"
#include "render/raster/shape_model.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cinttypes>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

constexpr int64_t kFullCheckPixels = 1 << 14;
constexpr int64_t kMaxPixels = 1 << 18;

int32_t Dimension(FuzzedDataProvider &in) {
    switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0: return in.ConsumeIntegralInRange<int32_t>(3, 40);
    case 1: return in.ConsumeIntegralInRange<int32_t>(3, 700);
    case 2: return in.ConsumeIntegralInRange<int32_t>(3, 5000);
    default: return in.ConsumeIntegralInRange<int32_t>(3, INT32_MAX);
    }
}

int32_t Value(FuzzedDataProvider &in) {
    switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0: return in.ConsumeIntegralInRange<int32_t>(-3, 40);
    case 1: return in.ConsumeIntegralInRange<int32_t>(-300, 300);
    case 2: return in.PickValueInArray<int32_t>({INT32_MIN, INT32_MAX, INT32_MIN + 1, INT32_MAX - 1, 0, -1});
    default: return in.ConsumeIntegral<int32_t>();
    }
}

RgbTriple Colour(FuzzedDataProvider &in) {
    if (in.ConsumeBool()) {
        return RgbTriple{in.ConsumeIntegralInRange<int32_t>(0, 255), in.ConsumeIntegralInRange<int32_t>(0, 255),
                         in.ConsumeIntegralInRange<int32_t>(0, 255)};
    }
    return RgbTriple{Value(in), Value(in), Value(in)};
}

[[noreturn]] void Fail(const ShapeParams &p, const char *what, int32_t x, int32_t y, uint32_t expected,
                       uint32_t actual) {
    std::fprintf(stderr,
                 "rasterize_rounded_rect(w %d h %d r %d bw %d dy %d blur %d opacity %.17g): %s at image (%d, %d): "
                 "expected 0x%08x, got 0x%08x\n",
                 p.width, p.height, p.radius, p.border_width, p.shadow_offset, p.shadow_blur, p.shadow_opacity,
                 what, x, y, expected, actual);
    std::abort();
}

void CheckPixel(const ShapeParams &p, const RasterImage &image, const std::vector<uint8_t> &alpha, int32_t X,
                int32_t Y) {
    const ShadedPixel model = model_pixel(p, X - image.margin, Y - image.margin);
    const size_t i = size_t(Y) * size_t(image.width) + size_t(X);
    if (image.pixels[i] != model.pixel) Fail(p, "colour", X, Y, model.pixel, image.pixels[i]);
    if (alpha[i] != model.alpha) Fail(p, "alpha", X, Y, model.alpha, alpha[i]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzedDataProvider in(data, size);
    ShapeParams p;
    p.width = Dimension(in);
    p.height = Dimension(in);
    const int32_t half = std::min(p.width, p.height) / 2;
    p.radius = std::min(Value(in), half);
    p.border_width = Value(in);
    p.shadow_offset = Value(in);
    p.shadow_blur = Value(in);
    switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0: p.shadow_opacity = 0.45 * in.ConsumeProbability<double>(); break;
    case 1: p.shadow_opacity = in.ConsumeFloatingPoint<double>(); break;
    case 2: p.shadow_opacity = in.PickValueInArray<double>({0.0, -0.0, 1.0, 0.45, 2.0, -1.0, 1e-300}); break;
    default: p.shadow_opacity = in.PickValueInArray<double>({__builtin_nan(""), __builtin_inf(), -__builtin_inf()}); break;
    }
    p.top = Colour(in);
    p.bottom = Colour(in);
    p.border = Colour(in);
    p.backdrop = Colour(in);

    // The image size as the layout computes it, in 64 bits.
    const ShapeModel model = make_shape_model(p);
    const int64_t margin = model.shadow ? std::llabs(int64_t(p.shadow_offset)) + std::max<int64_t>(p.shadow_blur, 0) + 2 : 2;
    const int64_t W = int64_t(p.width) + 2 * margin, H = int64_t(p.height) + 2 * margin;
    // Sizes beyond 32 bits, or whose byte count does not fit an address
    // difference, cannot be described.
    const bool describable = W <= INT32_MAX && H <= INT32_MAX &&
                             uint64_t(W) * uint64_t(H) <= uint64_t(PTRDIFF_MAX) / sizeof(uint32_t);
    if (!describable || W * H > kMaxPixels) {
        bool refused = false;
        try {
            const ShapeLayout layout = make_shape_layout(p, model);
            if (layout.image_width != W || layout.image_height != H || layout.margin != margin)
                Fail(p, "layout size", int32_t(layout.image_width), int32_t(layout.image_height), uint32_t(W), uint32_t(H));
        } catch (const std::bad_alloc &) {
            refused = true;
        }
        if (refused == describable) Fail(p, "bad_alloc exactly when the size is not describable", 0, 0, !describable, refused);
        return 0;
    }

    std::vector<uint8_t> alpha;
    const RasterImage image = rasterize_rounded_rect(p, &alpha);
    if (image.width != W || image.height != H || image.margin != margin)
        Fail(p, "image size", image.width, image.height, uint32_t(W), uint32_t(H));
    if (image.pixels.size() != size_t(W * H) || alpha.size() != size_t(W * H))
        Fail(p, "buffer sizes", 0, 0, uint32_t(W * H), uint32_t(image.pixels.size()));
    if (W * H <= kFullCheckPixels) {
        for (int32_t Y = 0; Y < image.height; ++Y)
            for (int32_t X = 0; X < image.width; ++X) CheckPixel(p, image, alpha, X, Y);
        return 0;
    }
    // Large images: the corners, the centre and pixels the input picks.
    const int32_t w = image.width - 1, h = image.height - 1;
    const int32_t fixed[][2] = {{0, 0}, {w, 0}, {0, h}, {w, h}, {w / 2, h / 2}, {int32_t(margin), int32_t(margin)}};
    for (const auto &xy : fixed) CheckPixel(p, image, alpha, std::min(xy[0], w), std::min(xy[1], h));
    for (int i = 0; i < 256; ++i) {
        const int32_t X = in.ConsumeIntegralInRange<int32_t>(0, w), Y = in.ConsumeIntegralInRange<int32_t>(0, h);
        CheckPixel(p, image, alpha, X, Y);
    }
    return 0;
}
