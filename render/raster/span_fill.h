// Writing runs of one 32-bit pixel: the uniform spans of rasterized rows.
#pragma once

#include <cstddef>
#include <cstdint>

// Writes count copies of pixel to dst. Short runs are written one by one; for
// 16 and more the AVX2 or the scalar fill runs, as use_avx2_paths() says.
void fill_pixels(uint32_t *dst, std::size_t count, uint32_t pixel);

// The reference fill: aligns to 8 bytes, then stores pixel pairs.
void fill_pixels_scalar(uint32_t *dst, std::size_t count, uint32_t pixel);

// The AVX2 fill; only call it when cpu_supports_avx2() holds.
void fill_pixels_avx2(uint32_t *dst, std::size_t count, uint32_t pixel);
