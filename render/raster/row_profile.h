// Per-geometry row profiles: the model evaluated once for the left zone of
// every row that is not straight, so that the same geometry rendered again in
// other colours skips the distance, coverage and shadow computations.
#pragma once

#include "render/raster/shape_layout.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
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

// A shape's geometry: everything but its colours.
struct ProfileGeometry {
    int32_t width, height, radius, border_width, shadow_offset, shadow_blur;
    double shadow_opacity;  // compared as a double: -0.0 is 0.0

    bool operator==(const ProfileGeometry &o) const {
        return width == o.width && height == o.height && radius == o.radius &&
               border_width == o.border_width && shadow_offset == o.shadow_offset &&
               shadow_blur == o.shadow_blur && shadow_opacity == o.shadow_opacity;
    }
};

// FNV-1a over the six integers zero-extended and the opacity's bit pattern.
struct ProfileGeometryHash {
    std::size_t operator()(const ProfileGeometry &g) const;
};

// The row profiles of the geometries that came back, and the request counts
// of those seen once. The rasterizer uses one process-wide cache (see
// rasterize_rounded_rect); a cache of its own can be handed to it instead.
class RowProfileCache {
public:
    static constexpr std::size_t kMaxProfiles = 128;
    static constexpr std::size_t kMaxRequests = 512;

    // The profile for params' geometry under the caching rules: a held
    // profile is returned; otherwise the geometry's request count goes up,
    // and only a geometry asked for before gets its profile built (all held
    // profiles are discarded first when there are kMaxProfiles of them).
    // Null when no profile is to be used this time; the request counts are
    // emptied when more than kMaxRequests geometries wait.
    const RowProfile *request(const ShapeParams &params, const ShapeModel &model,
                              const ShapeLayout &layout);

    // The held profile of params' geometry, or null; counts no request.
    const RowProfile *find(const ShapeParams &params) const;

private:
    std::unordered_map<ProfileGeometry, RowProfile, ProfileGeometryHash> profiles_;
    std::unordered_map<ProfileGeometry, uint32_t, ProfileGeometryHash> requests_;
};
