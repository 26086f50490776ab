// Mask runs: the scalar scan on hand-made rows, and the AVX2 scan giving the
// same runs as the scalar one on awkward widths and patterns.
#include "simd_test_support.h"

#include "render/raster/cpu_features.h"
#include "render/raster/mask_runs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ExtractFn = void (*)(const uint8_t *, int32_t, int32_t, std::vector<MaskRun> &);

// Feeds alpha rows to the scalar and AVX2 scans and compares the runs of covered pixels they
// return. Hand-made rows have their runs written out; generated patterns have no written answer,
// so the scalar result serves as the expected one. Tests that call the AVX2 scan directly are
// skipped on processors without it. runs_text only makes failures readable.
std::string runs_text(const std::vector<MaskRun> &runs) {
    std::ostringstream out;
    for (const MaskRun &r : runs) out << "(" << r.y << ", " << r.x0 << ", " << r.x1 << ") ";
    return out.str();
}

// A single row and its runs, so y is 0 in each. A run covers x0 up to but not including x1, and a
// byte counts from 5 upwards.
struct RowCase {
    const char *name;
    std::vector<uint8_t> row;
    std::vector<MaskRun> runs;
};

std::vector<uint8_t> filled(std::size_t n, uint8_t v) { return std::vector<uint8_t>(n, v); }

// Needs n of at least 1, since n - 1 would wrap at zero. Width 33 puts the only covered byte just
// behind a 32-byte block, width 64 at the very end of the second.
std::vector<uint8_t> last_set(std::size_t n) {
    std::vector<uint8_t> row(n, 0);
    row[n - 1] = 5;
    return row;
}

std::vector<RowCase> row_cases() {
    return {
        {"all covered, 40 wide", filled(40, 255), {{0, 0, 40}}},
        {"all exactly 5, 33 wide", filled(33, 5), {{0, 0, 33}}},
        {"all 4, 33 wide", filled(33, 4), {}},
        {"only the last of 33", last_set(33), {{0, 32, 33}}},
        {"only the last of 64", last_set(64), {{0, 63, 64}}},
        {"bytes above 127 count", {0, 200, 128, 4, 255, 0}, {{0, 1, 3}, {0, 4, 5}}},
        {"threshold 4 | 5", {4, 5, 6, 4, 3, 5}, {{0, 1, 3}, {0, 5, 6}}},
        {"empty row", {}, {}},
    };
}

void check_rows(ExtractFn extract, const char *name) {
    for (const RowCase &c : row_cases()) {
        std::vector<MaskRun> runs{{9, 9, 9}};  // stale content must be cleared
        // The empty row is passed as 0 by 0, so its data pointer, which may be null, has nothing
        // to be read through.
        extract(c.row.data(), int32_t(c.row.size()), c.row.empty() ? 0 : 1, runs);
        EXPECT_EQ(runs, c.runs) << name << ", " << c.name << ": got " << runs_text(runs)
                                << "expected " << runs_text(c.runs);
    }
}

TEST(MaskRuns, ScalarFindsTheRunsOfHandMadeRows) { check_rows(extract_mask_runs_scalar, "scalar"); }

TEST(MaskRuns, Avx2FindsTheRunsOfHandMadeRows) {
    // Executing AVX2 instructions on a processor without them would end the whole test program, so
    // the check comes before the call.
    if (!cpu_supports_avx2()) GTEST_SKIP() << "processor without AVX2";
    check_rows(extract_mask_runs_avx2, "avx2");
}

TEST(MaskRuns, RowsAreNumberedAndRunsEndAtTheRowEnd) {
    // Two rows of 3: a run may not continue from one row into the next.
    const uint8_t alpha[] = {0, 9, 9, 9, 9, 0};
    std::vector<MaskRun> runs;
    extract_mask_runs(alpha, 3, 2, runs);
    const std::vector<MaskRun> expected{{0, 1, 3}, {1, 0, 2}};
    EXPECT_EQ(runs, expected) << runs_text(runs);
}

// Patterns that put run boundaries on, before and after 32-byte blocks.
std::vector<uint8_t> pattern(int kind, int32_t width, int32_t height, std::mt19937 &rng) {
    std::vector<uint8_t> a(std::size_t(width) * std::size_t(height));
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The column restarts in each row, so patterns 4 to 6 repeat from row to row whatever the
        // width.
        const int32_t x = int32_t(i % std::size_t(width));
        switch (kind) {
        case 0: a[i] = uint8_t(rng() & 0xFF); break;                   // random bytes
        case 1: a[i] = uint8_t((rng() % 3) + 3); break;                // 3..5 around the threshold
        case 2: a[i] = 255; break;                                     // all covered
        case 3: a[i] = 0; break;                                       // none covered
        case 4: a[i] = (x % 2) ? 5 : 4; break;                         // alternating
        case 5: a[i] = ((x / 32) % 2) ? 0 : 250; break;                // whole blocks
        case 6: a[i] = (x % 37 < 20) ? 130 : 2; break;                 // runs crossing blocks
        default: a[i] = (rng() % 64 == 0) ? uint8_t(rng()) : 255; break;  // mostly covered
        }
    }
    return a;
}

TEST(MaskRuns, Avx2MatchesScalarOnAwkwardWidths) {
    if (!cpu_supports_avx2()) GTEST_SKIP() << "processor without AVX2";
    // One seeded generator runs through all patterns and sizes. The bytes are the same in each
    // run, but changing the order of the loops or the sizes changes them.
    std::mt19937 rng(12345);
    // Kinds 0 to 6 have their own case in pattern; 7 takes the default one.
    for (int kind = 0; kind < 8; ++kind)
        for (std::size_t size : kAwkwardSizes) {
            const int32_t width = int32_t(size);
            // Several rows make the scan stop at a row's end while more bytes follow, which a
            // single row would not test.
            const int32_t height = 3;
            std::vector<uint8_t> a = pattern(kind, width, height, rng);
            std::vector<MaskRun> scalar, avx2;
            extract_mask_runs_scalar(a.data(), width, height, scalar);
            extract_mask_runs_avx2(a.data(), width, height, avx2);
            ASSERT_EQ(avx2, scalar) << "pattern " << kind << " width " << width << "\nscalar "
                                    << runs_text(scalar) << "\navx2   " << runs_text(avx2);
        }
}

TEST(MaskRuns, ChoiceFollowsTheProcessor) {
    // The dispatched scan above made the process's one choice.
    EXPECT_EQ(use_avx2_paths(), cpu_supports_avx2() && !caller_forces_scalar()) << simd_label();
}

}  // namespace
