// The process-wide SIMD choice under the PELLMARK_SIMD values its ctest entries
// set. PELLMARK_TEST_EXPECT names the expected choice: "scalar", or "cpu"
// (AVX2 exactly when the processor has it); without it (the plain entry, or a
// run by hand) the test reads the caller's PELLMARK_SIMD itself. Whichever way
// is chosen, the rendered pixels and the mask runs stay the same.
#include "raster_reference.h"
#include "simd_test_support.h"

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
    const bool scalar = expect ? std::string(expect) == "scalar" : caller_forces_scalar();
    const bool want_avx2 = !scalar && cpu_supports_avx2();
    EXPECT_EQ(use_avx2_paths(), want_avx2) << simd_label() << ", first call";
    // Decided once: a later change of the variable has no effect.
#ifdef _WIN32
    _putenv_s("PELLMARK_SIMD", scalar ? "1" : "0");
#else
    setenv("PELLMARK_SIMD", scalar ? "1" : "0", 1);
#endif
    EXPECT_EQ(use_avx2_paths(), want_avx2) << simd_label() << ", after changing the variable";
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
