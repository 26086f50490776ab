/*
 * Splits each row of alpha bytes into half-open column runs, by a byte scan or a 32-byte block
 * scan that must produce the same list. Both carry one piece of state through a row: the start
 * column of the run in progress, or -1 when there is none. It is reset for each row and closed at
 * the row's end, so no run spans two rows.
 */
#include "render/raster/mask_runs.h"

#include "render/raster/cpu_features.h"

#include <cstddef>

#ifdef PELLMARK_X86
#include <immintrin.h>
#endif

namespace {

// Alpha bytes of 0..4 are treated as uncovered: faint shadow fringes would
// otherwise become hard opaque pixels in a one-bit mask.
constexpr uint8_t kMaskThreshold = 5;

// Scans columns x..width-1 of one row byte by byte, continuing an open run.
void scan_bytes(const uint8_t *row, int32_t y, int32_t x, int32_t width, int32_t &open,
                std::vector<MaskRun> &runs) {
    // A run still in progress at width is not closed here; it stays in open for the caller to
    // finish.
    for (; x < width; ++x) {
        if (row[x] >= kMaskThreshold) {
            if (open < 0) open = x;
        } else if (open >= 0) {
            runs.push_back(MaskRun{y, open, x});
            open = -1;
        }
    }
}

}  // namespace

void extract_mask_runs_scalar(const uint8_t *alpha, int32_t width, int32_t height,
                              std::vector<MaskRun> &runs) {
    runs.clear();
    if (width <= 0 || height <= 0) return;
    for (int32_t y = 0; y < height; ++y) {
        // Rows are packed with no padding. The product is formed in size_t because 50,000 rows of
        // 50,000 bytes already exceed 32-bit signed range.
        const uint8_t *row = alpha + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        int32_t open = -1;
        scan_bytes(row, y, 0, width, open, runs);
        if (open >= 0) runs.push_back(MaskRun{y, open, width});
    }
}

#ifdef PELLMARK_X86
__attribute__((target("avx2"))) void extract_mask_runs_avx2(const uint8_t *alpha, int32_t width,
                                                            int32_t height,
                                                            std::vector<MaskRun> &runs) {
    runs.clear();
    if (width <= 0 || height <= 0) return;
    // AVX2 has no unsigned byte compare: flipping the top bit maps unsigned
    // order onto signed order, and min(v, t) == t means v >= t.
    const __m256i flip = _mm256_set1_epi8(static_cast<char>(0x80));
    // The limit becomes 0x85, or -123 signed. Alpha 4 maps to -124 and fails, 5 maps to -123 and
    // passes, 255 maps to 127 and passes.
    const __m256i limit = _mm256_set1_epi8(static_cast<char>(kMaskThreshold ^ 0x80));
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t *row = alpha + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        int32_t open = -1;
        int32_t x = 0;
        // Subtracting keeps the test from overflowing when width is near the 32-bit maximum, as x
        // + 32 could.
        for (; width - x >= 32; x += 32) {
            __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(row + x));
            __m256i ge = _mm256_cmpeq_epi8(_mm256_min_epi8(_mm256_xor_si256(v, flip), limit), limit);
            uint32_t bits = static_cast<uint32_t>(_mm256_movemask_epi8(ge));
            if (bits == 0xFFFFFFFFu) {
                if (open < 0) open = x;
            } else if (bits == 0) {
                if (open >= 0) {
                    runs.push_back(MaskRun{y, open, x});
                    open = -1;
                }
            } else {
                // A mixed block is walked bit by bit, bit i standing for column x + i. With
                // columns 30..40 covered, block 0 opens at 30 and block 1 closes at i = 9, giving
                // the run 30 to 41.
                for (int32_t i = 0; i < 32; ++i) {
                    if (bits >> i & 1u) {
                        if (open < 0) open = x + i;
                    } else if (open >= 0) {
                        runs.push_back(MaskRun{y, open, x + i});
                        open = -1;
                    }
                }
            }
        }
        // The tail of fewer than 32 bytes goes through the byte scan, which inherits any run left
        // open by the last block.
        scan_bytes(row, y, x, width, open, runs);
        if (open >= 0) runs.push_back(MaskRun{y, open, width});
    }
}
#else
void extract_mask_runs_avx2(const uint8_t *alpha, int32_t width, int32_t height,
                            std::vector<MaskRun> &runs) {
    extract_mask_runs_scalar(alpha, width, height, runs);
}
#endif

void extract_mask_runs(const uint8_t *alpha, int32_t width, int32_t height,
                       std::vector<MaskRun> &runs) {
    if (use_avx2_paths())
        extract_mask_runs_avx2(alpha, width, height, runs);
    else
        extract_mask_runs_scalar(alpha, width, height, runs);
}
