/*
 * Evaluates the shape model for the rows outside the straight band and keeps the results for
 * geometries that are requested again. Rows are appended from top to bottom, those above the band
 * and then those below it, which is the order row_index assumes. All rows of a profile share one
 * shadow palette. The cache only counts a geometry's first request and builds its profile on the
 * next one, provided the count has survived.
 */
#include "render/raster/row_profile.h"

#include "render/raster/fnv1a.h"
#include "render/raster/shadow_palette.h"

namespace {

ProfileGeometry geometry_of(const ShapeParams &p) {
    return ProfileGeometry{p.width,         p.height,      p.radius,        p.border_width,
                           p.shadow_offset, p.shadow_blur, p.shadow_opacity};
}

// These tests leave gaps on purpose of the trimming below: a sample with coverage 0.4 passes none
// of them, nor does a fully covered one inside the border band.
bool plain_interior(const ShapeSample &s) { return s.coverage >= 1 && s.border < 0; }
bool pure_backdrop(const ShapeSample &s) { return s.coverage <= 0 && s.shadow <= 0; }
bool pure_shadow(const ShapeSample &s) { return s.coverage <= 0 && s.shadow > 0; }

void profile_row(const ShapeModel &s, const ShapeLayout &l, int32_t y, RowProfile &p,
                 ShadowPaletteBuilder &palette) {
    const int32_t cr = l.left_zone;
    const std::size_t base = p.samples.size();
    for (int32_t j = 0; j < cr; ++j) p.samples.push_back(sample_at(s, j - l.margin, y));
    // Taken only after the row's samples are appended, since growing the vector could move them.
    ShapeSample *row = p.samples.data() + base;

    ProfileRow r;
    r.first = 0;
    while (r.first < cr && pure_backdrop(row[r.first])) ++r.first;
    // Trimming stops at first, so a row of backdrop alone ends with first and last both equal to
    // cr and the palette loop does nothing.
    r.last = cr;
    while (r.last > r.first && plain_interior(row[r.last - 1])) --r.last;
    // Partly covered samples keep index -1, because their colour also depends on the shape and
    // cannot come from the shadow palette.
    for (int32_t j = r.first; j < r.last; ++j) {
        if (pure_shadow(row[j])) row[j].palette_index = palette.index_of(row[j].shadow);
    }
    r.middle = sample_at(s, cr - l.margin, y);
    r.middle_uniform = middle_span_uniform(s, l, y, r.middle);
    p.rows.push_back(r);
}

}  // namespace

RowProfile build_row_profile(const ShapeModel &s, const ShapeLayout &l) {
    RowProfile p;
    const int32_t m = l.margin;
    const int32_t h = l.image_height - 2 * m;
    p.samples_per_row = l.left_zone;
    // Without a straight band both bounds are h + m, so the first loop covers every row and the
    // second covers none.
    p.first_straight = l.straight ? l.first : h + m;
    p.last_straight = l.straight ? l.last : h + m;
    p.shadow_palette.reserve(128);
    p.palette_alpha.reserve(128);
    ShadowPaletteBuilder palette(p.shadow_palette, p.palette_alpha);

    // With h = 100, m = 10 and straight rows 20..80, 30 rows lie above the band and 29 below. Row
    // 81 then has index 30, directly after row 19. Without a band this count is -1 and is treated
    // as 0.
    const int64_t below = static_cast<int64_t>(h) + m - 1 - p.last_straight;
    const std::size_t held = static_cast<std::size_t>(static_cast<int64_t>(p.first_straight) + m) +
                             static_cast<std::size_t>(below > 0 ? below : 0);
    p.rows.reserve(held);
    p.samples.reserve(held * static_cast<std::size_t>(l.left_zone));
    for (int32_t y = -m; y < p.first_straight; ++y) profile_row(s, l, y, p, palette);
    for (int32_t y = p.last_straight + 1; y < h + m; ++y) profile_row(s, l, y, p, palette);
    return p;
}

std::size_t ProfileGeometryHash::operator()(const ProfileGeometry &g) const {
    Fnv1a64 hash;
    hash.fold_zero_extended(g.width);
    hash.fold_zero_extended(g.height);
    hash.fold_zero_extended(g.radius);
    hash.fold_zero_extended(g.border_width);
    hash.fold_zero_extended(g.shadow_offset);
    hash.fold_zero_extended(g.shadow_blur);
    hash.fold_bits(g.shadow_opacity);
    return static_cast<std::size_t>(hash.value());
}

const RowProfile *RowProfileCache::request(const ShapeParams &params, const ShapeModel &model,
                                           const ShapeLayout &layout) {
    const ProfileGeometry key = geometry_of(params);
    auto found = profiles_.find(key);
    if (found != profiles_.end()) return &found->second;

    // Profiles are built only for geometries that come back, so one-off
    // sizes never fill the cache.
    uint32_t &count = requests_[key];
    ++count;
    // The new entry is counted before the size check, so the 513th waiting geometry empties the
    // table, itself included, and its next request counts as a first one again.
    if (count == 1) {
        if (requests_.size() > kMaxRequests) requests_.clear();
        return nullptr;
    }
    // This ends the life of the entry count refers to, so count must not be used from here on.
    requests_.erase(key);
    // Discarding the profiles invalidates pointers returned earlier; callers may not keep one
    // across a later request. Insertion alone leaves them valid.
    if (profiles_.size() >= kMaxProfiles) profiles_.clear();
    auto inserted = profiles_.emplace(key, build_row_profile(model, layout));
    return &inserted.first->second;
}

const RowProfile *RowProfileCache::find(const ShapeParams &params) const {
    auto found = profiles_.find(geometry_of(params));
    return found == profiles_.end() ? nullptr : &found->second;
}
