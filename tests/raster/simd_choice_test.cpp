// The process-wide SIMD choice under the PELLMARK_SIMD values its ctest entry
// sets. PELLMARK_TEST_EXPECT names the expected choice: "scalar", or "cpu"
// (AVX2 exactly when the processor has it). Whichever way is chosen, the
// rendered pixels and the mask runs stay the same.
#include "raster_reference.h"

#include "render/raster/aa_rasterizer.h"
#include "render/raster/cpu_features.h"
#include "render/raster/mask_runs.h"
#include "render/raster/span_fill.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(SimdChoice, FollowsTheEnvironment) {
    const char *expect = std::getenv("PELLMARK_TEST_EXPECT");
    ASSERT_NE(expect, nullptr) << "run through ctest, which sets PELLMARK_TEST_EXPECT";
    const char *simd = std::getenv("PELLMARK_SIMD");
    const bool want_avx2 = std::string(expect) == "cpu" && cpu_supports_avx2();
    EXPECT_EQ(fill_pixels_uses_avx2(), want_avx2) << "PELLMARK_SIMD=" << (simd ? simd : "(unset)");
    EXPECT_EQ(mask_runs_use_avx2(), want_avx2) << "PELLMARK_SIMD=" << (simd ? simd : "(unset)");
}

TEST(SimdChoice, ChosenWayGivesTheModelsPixelsAndScalarRuns) {
    ShapeParams p;
    p.width = 704;
    p.height = 44;
    p.radius = 10;
    p.border_width = 1;
    p.shadow_offset = 6;
    p.shadow_blur = 16;
    p.shadow_opacity = 0.45;
    p.top = {240, 241, 242};
    p.bottom = {200, 190, 180};
    p.border = {60, 60, 60};
    p.backdrop = {13, 17, 23};
    const ReferenceImage ref = render_reference(p);
    std::vector<uint8_t> alpha;
    for (int i = 0; i < 3; ++i) {  // without, building and with a profile
        RasterImage image = rasterize_rounded_rect(p, &alpha);
        ASSERT_TRUE(matches_reference(ref, image, &alpha)) << "rendering " << i + 1;
    }
    std::vector<MaskRun> chosen, scalar;
    extract_mask_runs(alpha.data(), ref.width, ref.height, chosen);
    extract_mask_runs_scalar(alpha.data(), ref.width, ref.height, scalar);
    EXPECT_EQ(chosen, scalar);
    EXPECT_FALSE(chosen.empty());
}

}  // namespace
