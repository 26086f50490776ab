// The scalar and AVX2 span fills write exactly count pixels, at any length
// and alignment, and nothing next to them.
#include "simd_test_support.h"

#include "render/raster/cpu_features.h"
#include "render/raster/span_fill.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using FillFn = void (*)(uint32_t *, std::size_t, uint32_t);

constexpr uint32_t kGuard = 0xDEADBEEF;
constexpr uint32_t kPixel = 0x00123456;

// Fills count pixels starting offset words into a guarded buffer and checks
// every word.
void check_fill(FillFn fill, const char *name, std::size_t count, std::size_t offset) {
    std::vector<uint32_t> buf(count + offset + 8, kGuard);
    fill(buf.data() + offset, count, kPixel);
    for (std::size_t i = 0; i < buf.size(); ++i) {
        const bool inside = i >= offset && i < offset + count;
        ASSERT_EQ(buf[i], inside ? kPixel : kGuard)
            << name << " count " << count << " offset " << offset << ": word " << i;
    }
}

TEST(SpanFill, ScalarWritesExactlyTheSpan) {
    for (std::size_t count : kAwkwardSizes)
        for (std::size_t offset = 0; offset < 4; ++offset)
            check_fill(fill_pixels_scalar, "scalar", count, offset);
}

TEST(SpanFill, Avx2WritesExactlyTheSpan) {
    if (!cpu_supports_avx2()) GTEST_SKIP() << "processor without AVX2";
    for (std::size_t count : kAwkwardSizes)
        for (std::size_t offset = 0; offset < 4; ++offset)
            check_fill(fill_pixels_avx2, "avx2", count, offset);
}

TEST(SpanFill, DispatchedFillWritesExactlyTheSpan) {
    for (std::size_t count : kAwkwardSizes)
        for (std::size_t offset = 0; offset < 4; ++offset)
            check_fill(fill_pixels, "fill_pixels", count, offset);
}

TEST(SpanFill, ChoiceFollowsTheProcessor) {
    // The dispatched fill above made the process's one choice.
    EXPECT_EQ(use_avx2_paths(), cpu_supports_avx2() && !caller_forces_scalar()) << simd_label();
}

}  // namespace
