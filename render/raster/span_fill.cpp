/*
 * Fills a run of pixels in wide blocks first and single pixels last. fill_pixels handles short
 * runs itself and picks one of the two block fills for the rest. In both, dst and count move
 * together, so exactly count pixels are written and a count of zero writes nothing.
 */
#include "render/raster/span_fill.h"

#include "render/raster/cpu_features.h"

#include <cstring>

#ifdef PELLMARK_X86
#include <immintrin.h>
#endif

void fill_pixels_scalar(uint32_t *dst, std::size_t count, uint32_t pixel) {
    // One pixel is enough to align a pixel-aligned dst. From such an odd start, 35 pixels go as 1,
    // two blocks of 16, and 2.
    if (count > 0 && (reinterpret_cast<std::uintptr_t>(dst) & 7) != 0) {
        *dst++ = pixel;
        --count;
    }
    // Both halves are equal, so byte order does not matter.
    const uint64_t pair = static_cast<uint64_t>(pixel) << 32 | pixel;
    for (; count >= 16; count -= 16, dst += 16) {
        for (int i = 0; i < 8; ++i) std::memcpy(dst + 2 * i, &pair, sizeof pair);
    }
    for (; count > 0; --count) *dst++ = pixel;
}

#ifdef PELLMARK_X86
__attribute__((target("avx2"))) void fill_pixels_avx2(uint32_t *dst, std::size_t count,
                                                      uint32_t pixel) {
    const __m256i v = _mm256_set1_epi32(static_cast<int>(pixel));
    for (; count >= 32; count -= 32, dst += 32) {
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(dst), v);
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(dst + 8), v);
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(dst + 16), v);
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(dst + 24), v);
    }
    for (; count >= 8; count -= 8, dst += 8)
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(dst), v);
    for (; count > 0; --count) *dst++ = pixel;
}
#else
void fill_pixels_avx2(uint32_t *dst, std::size_t count, uint32_t pixel) {
    fill_pixels_scalar(dst, count, pixel);
}
#endif

void fill_pixels(uint32_t *dst, std::size_t count, uint32_t pixel) {
    if (count < 16) {
        for (; count > 0; --count) *dst++ = pixel;
        return;
    }
    if (use_avx2_paths())
        fill_pixels_avx2(dst, count, pixel);
    else
        fill_pixels_scalar(dst, count, pixel);
}
