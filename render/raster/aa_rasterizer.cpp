#include "render/raster/aa_rasterizer.h"

#include "render/raster/row_profile.h"
#include "render/raster/shape_layout.h"
#include "render/raster/span_fill.h"

#include <cmath>
#include <cstddef>
#include <cstring>

namespace {

// Scratch table of n entries: fixed local storage for the usual sizes, the
// heap only for larger ones.
template <class T, std::size_t N>
class ScratchTable {
public:
    explicit ScratchTable(std::size_t n) {
        if (n > N) {
            heap_.resize(n);
            data_ = heap_.data();
        }
    }
    ScratchTable(const ScratchTable &) = delete;  // data_ may point into local_
    ScratchTable &operator=(const ScratchTable &) = delete;
    T &operator[](std::size_t i) { return data_[i]; }
    T *data() { return data_; }

private:
    T local_[N];
    std::vector<T> heap_;
    T *data_ = local_;
};

// One image row being written, with its mirror image.
struct RowOut {
    uint32_t *px;
    uint8_t *alpha;  // null when no alpha bytes are wanted
    int32_t width;

    void put_pair(int32_t x, ShadedPixel p) const {
        px[x] = p.pixel;
        px[width - 1 - x] = p.pixel;
        if (alpha) {
            alpha[x] = p.alpha;
            alpha[width - 1 - x] = p.alpha;
        }
    }
    void fill(int32_t x, int32_t count, ShadedPixel p) const {
        if (count <= 0) return;
        fill_pixels(px + x, static_cast<std::size_t>(count), p.pixel);
        if (alpha) std::memset(alpha + x, p.alpha, static_cast<std::size_t>(count));
    }
};

class Rasterizer {
public:
    Rasterizer(const ShapeModel &s, const ShapeLayout &l, const RowProfile *profile)
        : s_(s), l_(l), profile_(profile), margin_px_(l.straight ? l.margin : 0),
          margin_alpha_(l.straight ? l.margin : 0), right_px_(l.straight ? l.margin : 0),
          right_alpha_(l.straight ? l.margin : 0),
          ramp_(l.straight ? static_cast<std::size_t>(s.bw) : 0),
          palette_px_(profile ? profile->shadow_palette.size() : 0) {
        if (l_.straight) prepare_strips();
        if (profile_) prepare_palette();
        if (!profile_) prepare_backdrop_bounds();
    }

    void render(uint32_t *pixels, uint8_t *alpha) {
        const std::size_t W = static_cast<std::size_t>(l_.image_width);
        for (int32_t Y = 0; Y < l_.image_height; ++Y) {
            RowOut out{pixels + static_cast<std::size_t>(Y) * W,
                       alpha ? alpha + static_cast<std::size_t>(Y) * W : nullptr, l_.image_width};
            const int32_t y = Y - l_.margin;
            const RgbTriple f = row_colour_of(s_, y);
            if (l_.straight && y >= l_.first && y <= l_.last) {
                straight_row(out, f);
            } else if (profile_) {
                profiled_row(out, y, f);
            } else {
                const int32_t partner = shadow_partner(y);
                if (partner == y) {
                    computed_row(out, y, f, nullptr);
                } else if (partner > y) {
                    // The partner row further down is rendered now, with the
                    // same shadow values.
                    ShadowRow shadow(static_cast<std::size_t>(std::min(l_.left_zone, l_.half)));
                    fill_shadow_row(y, shadow);
                    computed_row(out, y, f, shadow.data());
                    const int32_t Y2 = partner + l_.margin;
                    RowOut out2{pixels + static_cast<std::size_t>(Y2) * W,
                                alpha ? alpha + static_cast<std::size_t>(Y2) * W : nullptr,
                                l_.image_width};
                    computed_row(out2, partner, row_colour_of(s_, partner), shadow.data());
                }
            }
        }
    }

private:
    // Straight rows all share their margin columns (pure shadow or backdrop)
    // and their border ramp, so both come from the model once, taken at the
    // first straight row.
    void prepare_strips() {
        const RgbTriple none{0, 0, 0};
        for (int32_t j = 0; j < l_.margin; ++j) {
            ShadedPixel p = shade_sample(s_, sample_at(s_, j - l_.margin, l_.first), none);
            margin_px_[static_cast<std::size_t>(j)] = p.pixel;
            margin_alpha_[static_cast<std::size_t>(j)] = p.alpha;
            right_px_[static_cast<std::size_t>(l_.margin - 1 - j)] = p.pixel;
            right_alpha_[static_cast<std::size_t>(l_.margin - 1 - j)] = p.alpha;
        }
        for (int32_t j = 0; j < static_cast<int32_t>(s_.bw); ++j)
            ramp_[static_cast<std::size_t>(j)] = sample_at(s_, j, l_.first).border;
    }

    // Pure-shadow pixels depend only on their strength: one colour per
    // palette entry per rendering.
    void prepare_palette() {
        const std::vector<double> &values = profile_->shadow_palette;
        for (std::size_t i = 0; i < values.size(); ++i)
            palette_px_[i] = pack_rgb(shadowed_backdrop(s_, values[i]));
    }

    // Rows and columns that lie beyond the reach of both the shape and its
    // shadow are pure backdrop and need no evaluation. The box distance is
    // never below its row term qy or its column term qx, so a term far enough
    // out bounds the whole row or column. The bound is exact in doubles while
    // every term is a small multiple of 0.5 (its square and sums of squares
    // are then exact), which images below 2^24 pixels a side guarantee.
    void prepare_backdrop_bounds() {
        const double limit = 16777216.0;
        bounds_exact_ = l_.image_width < limit && l_.image_height + std::fabs(s_.dy) < limit;
        if (!bounds_exact_) return;
        const int32_t n = std::min(l_.left_zone, l_.half);
        for (; backdrop_columns_ < n; ++backdrop_columns_) {
            const double qx = box_q(double(backdrop_columns_ - l_.margin) + 0.5, s_.w, s_.r);
            if (!uncovered_beyond(qx) || (s_.shadow && !unshadowed_beyond(qx))) break;
        }
        uncovered_columns_ = backdrop_columns_;
        while (uncovered_columns_ < n &&
               uncovered_beyond(box_q(double(uncovered_columns_ - l_.margin) + 0.5, s_.w, s_.r)))
            ++uncovered_columns_;
    }

    // A distance term t that keeps the coverage, or the shadow, exactly 0.
    bool uncovered_beyond(double t) const { return t - s_.r >= 0.5; }
    bool unshadowed_beyond(double t) const { return t - s_.r >= 0.5 * s_.blur; }

    bool uncovered_row(int32_t y) const {
        return bounds_exact_ && uncovered_beyond(box_q(double(y) + 0.5, s_.h, s_.r));
    }

    bool backdrop_row(int32_t y) const {
        if (!uncovered_row(y)) return false;
        return !s_.shadow || unshadowed_beyond(box_q((double(y) - s_.dy) + 0.5, s_.h, s_.r));
    }

    // The shadow box is symmetric about its horizontal centre line, so
    // shape-local rows y and h - 1 - y + 2 dy have the same shadow in every
    // column, bit for bit (the row term |py - dy - h/2| is the same). Two such
    // rows that are both computed on the spot share one evaluation of the
    // shadow. Returns the partner row, or y itself when the row has none. The
    // pairing is symmetric, so either row of a pair finds the other.
    int32_t shadow_partner(int32_t y) const {
        if (!s_.shadow || !bounds_exact_) return y;
        const int64_t h = l_.image_height - 2 * l_.margin;
        const int64_t partner = h - 1 - y + 2 * static_cast<int64_t>(s_.dy);
        if (partner == y || partner < -l_.margin || partner >= h + l_.margin) return y;
        const int32_t p = static_cast<int32_t>(partner);
        if ((l_.straight && p >= l_.first && p <= l_.last) || backdrop_row(y) || backdrop_row(p))
            return y;
        return p;
    }

    using ShadowRow = ScratchTable<double, 128>;

    // shadow_at for columns backdrop_columns_..min(cr, cq)-1 of row y.
    void fill_shadow_row(int32_t y, ShadowRow &row) const {
        const int32_t n = std::min(l_.left_zone, l_.half);
        for (int32_t j = backdrop_columns_; j < n; ++j)
            row[static_cast<std::size_t>(j)] = shadow_at(s_, j - l_.margin, y);
    }

    // Columns from..to-1 of row y, which the shape does not cover: only the
    // shadow needs evaluating (or is given in shadow).
    void uncovered_span(const RowOut &out, int32_t y, int32_t from, int32_t to,
                        const double *shadow) {
        for (int32_t j = from; j < to; ++j) {
            double sh = !s_.shadow ? 0.0 : shadow ? shadow[j] : shadow_at(s_, j - l_.margin, y);
            out.put_pair(j, shade_uncovered(s_, sh));
        }
    }

    void straight_row(const RowOut &out, const RgbTriple &f) {
        const int32_t m = l_.margin, W = l_.image_width;
        const int32_t bw = static_cast<int32_t>(s_.bw);
        const std::size_t ms = static_cast<std::size_t>(m);
        std::memcpy(out.px, margin_px_.data(), ms * sizeof(uint32_t));
        std::memcpy(out.px + (W - m), right_px_.data(), ms * sizeof(uint32_t));
        for (int32_t j = 0; j < bw; ++j) {
            uint32_t c = pack_rgb(lerp_rgb_inline(f, s_.border, ramp_[static_cast<std::size_t>(j)]));
            out.px[m + j] = c;
            out.px[W - 1 - m - j] = c;
        }
        const int32_t inner = W - 2 * m - 2 * bw;
        if (inner > 0) fill_pixels(out.px + m + bw, static_cast<std::size_t>(inner), pack_rgb(f));
        if (out.alpha) {
            std::memcpy(out.alpha, margin_alpha_.data(), ms);
            std::memset(out.alpha + m, 255, static_cast<std::size_t>(W - 2 * m));
            std::memcpy(out.alpha + (W - m), right_alpha_.data(), ms);
        }
    }

    void profiled_row(const RowOut &out, int32_t y, const RgbTriple &f) {
        const std::size_t index = profile_->row_index(y, l_.margin);
        const ProfileRow &row = profile_->rows[index];
        const ShapeSample *samples =
            profile_->samples.data() + index * static_cast<std::size_t>(profile_->samples_per_row);
        const ShadedPixel backdrop{pack_rgb(s_.backdrop), 0};
        for (int32_t j = 0; j < row.first; ++j) out.put_pair(j, backdrop);
        for (int32_t j = row.first; j < row.last; ++j) {
            const ShapeSample &smp = samples[j];
            if (smp.palette_index >= 0) {
                const std::size_t k = static_cast<std::size_t>(smp.palette_index);
                out.put_pair(j, ShadedPixel{palette_px_[k], profile_->palette_alpha[k]});
            } else {
                out.put_pair(j, shade_sample(s_, smp, f));
            }
        }
        const ShadedPixel interior{pack_rgb(f), 255};
        for (int32_t j = row.last; j < l_.left_zone; ++j) out.put_pair(j, interior);
        middle_span(out, y, f, row.middle, row.middle_uniform);
    }

    // Row y evaluated on the spot; shadow, when given, holds its shadow values
    // for the left zone (see shadow_partner).
    void computed_row(const RowOut &out, int32_t y, const RgbTriple &f, const double *shadow) {
        const ShadedPixel backdrop{pack_rgb(s_.backdrop), 0};
        if (backdrop_row(y)) {
            out.fill(0, l_.image_width, backdrop);
            return;
        }
        const int32_t n = std::min(l_.left_zone, l_.half);
        for (int32_t j = 0; j < backdrop_columns_; ++j) out.put_pair(j, backdrop);
        // Above or below the shape only the shadow is left to evaluate.
        const int32_t covered_from = uncovered_row(y) ? n : std::min(uncovered_columns_, n);
        uncovered_span(out, y, backdrop_columns_, covered_from, shadow);
        for (int32_t j = covered_from; j < n; ++j) {
            const int32_t x = j - l_.margin;
            const ShapeSample smp =
                shadow ? sample_with_shadow(s_, x, y, shadow[j]) : sample_at(s_, x, y);
            out.put_pair(j, shade_sample(s_, smp, f));
        }
        if (l_.left_zone >= l_.half) return;
        const ShapeSample middle = sample_at(s_, l_.left_zone - l_.margin, y);
        middle_span(out, y, f, middle, middle_span_uniform(s_, l_, y, middle));
    }

    // Columns cr..W-cr-1 (only called when cr < cq). A row whose middle
    // sample does not stand for the span only occurs below the shape, where
    // the shadow's side edges cross it, so it is evaluated pixel by pixel.
    void middle_span(const RowOut &out, int32_t y, const RgbTriple &f, const ShapeSample &middle,
                     bool uniform) {
        const int32_t cr = l_.left_zone;
        if (uniform) {
            out.fill(cr, l_.image_width - 2 * cr, shade_sample(s_, middle, f));
            return;
        }
        for (int32_t j = cr; j < l_.half; ++j)
            out.put_pair(j, shade_sample(s_, sample_at(s_, j - l_.margin, y), f));
    }

    const ShapeModel &s_;
    const ShapeLayout &l_;
    const RowProfile *profile_;
    ScratchTable<uint32_t, 128> margin_px_;
    ScratchTable<uint8_t, 128> margin_alpha_;
    ScratchTable<uint32_t, 128> right_px_;  // the margin strip mirrored
    ScratchTable<uint8_t, 128> right_alpha_;
    ScratchTable<double, 64> ramp_;
    ScratchTable<uint32_t, 256> palette_px_;
    bool bounds_exact_ = false;
    int32_t backdrop_columns_ = 0;   // leading columns that are backdrop in every row
    int32_t uncovered_columns_ = 0;  // leading columns the shape covers in no row
};

bool wants_profile(const ShapeParams &p, const ShapeLayout &l) {
    return p.width > 0 && p.height > 0 && l.left_zone > 0 && l.left_zone < l.half &&
           !std::isnan(p.shadow_opacity);
}

// The process-wide profile cache: created on first use (the function-local
// static guards its creation), owned here and freed only by its destructor at
// process exit.
RowProfileCache &process_profiles() {
    static RowProfileCache profiles;
    return profiles;
}

}  // namespace

RasterImage rasterize_rounded_rect(const ShapeParams &params, std::vector<uint8_t> *alpha) {
    return rasterize_rounded_rect(params, alpha, process_profiles());
}

RasterImage rasterize_rounded_rect(const ShapeParams &params, std::vector<uint8_t> *alpha,
                                   RowProfileCache &profiles) {
    const ShapeModel model = make_shape_model(params);
    const ShapeLayout layout = make_shape_layout(params, model);
    RasterImage image;
    image.width = layout.image_width;
    image.height = layout.image_height;
    image.margin = layout.margin;
    const std::size_t count =
        static_cast<std::size_t>(layout.image_width) * static_cast<std::size_t>(layout.image_height);
    image.pixels.resize(count);
    if (alpha) alpha->resize(count);
    if (count == 0) return image;

    const RowProfile *profile =
        wants_profile(params, layout) ? profiles.request(params, model, layout) : nullptr;
    Rasterizer(model, layout, profile).render(image.pixels.data(), alpha ? alpha->data() : nullptr);
    return image;
}
