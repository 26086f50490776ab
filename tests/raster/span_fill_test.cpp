// The scalar and AVX2 span fills write exactly count pixels, at any length
// and alignment, and nothing next to them.
#include "render/raster/cpu_features.h"
#include "render/raster/span_fill.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using FillFn = void (*)(uint32_t *, std::size_t, uint32_t);

const std::size_t kLengths[] = {0, 1, 2, 7, 8, 9, 15, 16, 17, 31, 32, 33, 47, 63, 64, 65, 99, 257, 1001};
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
    for (std::size_t count : kLengths)
        for (std::size_t offset = 0; offset < 4; ++offset)
            check_fill(fill_pixels_scalar, "scalar", count, offset);
}

TEST(SpanFill, Avx2WritesExactlyTheSpan) {
    if (!cpu_supports_avx2()) GTEST_SKIP() << "processor without AVX2";
    for (std::size_t count : kLengths)
        for (std::size_t offset = 0; offset < 4; ++offset)
            check_fill(fill_pixels_avx2, "avx2", count, offset);
}

TEST(SpanFill, DispatchedFillWritesExactlyTheSpan) {
    for (std::size_t count : kLengths)
        for (std::size_t offset = 0; offset < 4; ++offset)
            check_fill(fill_pixels, "fill_pixels", count, offset);
}

TEST(SpanFill, ChoiceFollowsTheProcessor) {
    // This test runs without PELLMARK_SIMD set.
    EXPECT_EQ(fill_pixels_uses_avx2(), cpu_supports_avx2());
}

}  // namespace
