// Turning the rasterizer's alpha bytes into the horizontal runs of a one-bit
// mask: a pixel belongs to the mask when its alpha byte is 5 or more.
#pragma once

#include <cstdint>
#include <vector>

// Columns x0 up to but not including x1 of row y.
struct MaskRun {
    int32_t y, x0, x1;
};

inline bool operator==(const MaskRun &a, const MaskRun &b) {
    return a.y == b.y && a.x0 == b.x0 && a.x1 == b.x1;
}

// Clears runs (its storage is kept for reuse) and fills it with every maximal
// run of alpha bytes >= 5 of the width x height bytes at alpha, in row order
// and left to right. A run reaching the end of a row ends at width. Nothing is
// read when width or height is 0 or less. The AVX2 or the scalar scan runs,
// as use_avx2_paths() says (the same choice as the span fill's).
void extract_mask_runs(const uint8_t *alpha, int32_t width, int32_t height,
                       std::vector<MaskRun> &runs);

// The reference scan, byte by byte.
void extract_mask_runs_scalar(const uint8_t *alpha, int32_t width, int32_t height,
                              std::vector<MaskRun> &runs);

// The AVX2 scan, 32 bytes at a time; only call it when cpu_supports_avx2() holds.
void extract_mask_runs_avx2(const uint8_t *alpha, int32_t width, int32_t height,
                            std::vector<MaskRun> &runs);
