// Per-geometry row profiles: the model evaluated once for the left zone of
// every row that is not straight, so that the same geometry rendered again in
// other colours skips the distance, coverage and shadow computations.
#pragma once

#include "render/raster/shape_layout.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct ProfileRow {
    ShapeSample middle;   // the sample at column cr, standing for the middle span
    bool middle_uniform;  // that one sample is right for the whole middle span
    int32_t first;        // leading samples that are pure backdrop
    int32_t last;         // index after the last sample that is not plain interior
};

struct RowProfile {
    int32_t samples_per_row = 0;  // cr: left columns sampled per row
    // Held rows are shape-local rows -m..first_straight-1 and
    // last_straight+1..h+m-1; both are h + m when no row is straight.
    int32_t first_straight = 0;
    int32_t last_straight = 0;
    std::vector<ProfileRow> rows;        // one per held row, in row order
    std::vector<ShapeSample> samples;    // samples_per_row per held row
    std::vector<double> shadow_palette;  // distinct pure-shadow strengths
    std::vector<uint8_t> palette_alpha;  // alpha byte of each palette entry

    // Index into rows of shape-local row y (which must be held).
    std::size_t row_index(int32_t y, int32_t margin) const {
        int64_t i = y < first_straight
                        ? static_cast<int64_t>(y) + margin
                        : static_cast<int64_t>(first_straight) + margin + (y - last_straight - 1);
        return static_cast<std::size_t>(i);
    }
};

// Evaluates the profile of one geometry (colours play no part).
RowProfile build_row_profile(const ShapeModel &model, const ShapeLayout &layout);

// The profile for params' geometry under the caching rules: a cached profile
// is returned; otherwise the geometry's request count goes up, and only a
// geometry asked for before gets its profile built (the cache is emptied
// first when it holds 128). Null when no profile is to be used this time.
const RowProfile *request_row_profile(const ShapeParams &params, const ShapeModel &model,
                                      const ShapeLayout &layout);

// Inspection without counting a request: the cached profile of params'
// geometry, or null.
const RowProfile *find_row_profile(const ShapeParams &params);
std::size_t row_profile_count();
std::size_t profile_request_count();

constexpr std::size_t kMaxRowProfiles = 128;
constexpr std::size_t kMaxProfileRequests = 512;
