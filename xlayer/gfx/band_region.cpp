// Band regions: every combination walks the two regions' bands together,
// one slab of rows at a time in which neither changes, and merges the two
// interval lists of the slab by their edges; the result is appended band by
// band, so it comes out canonical without a second pass.
#include "gfx/band_region.h"

#include <algorithm>

namespace spans {

namespace {

int32_t Saturate(int64_t value) {
    return int32_t(std::min<int64_t>(std::max<int64_t>(value, -BandRegion::kLimit), BandRegion::kLimit));
}

// The intervals of a slab as pairs, merged from the two lists by whether a
// point lies in a, in b, and what the operation keeps. Edges are visited in
// order; an interval is emitted where "kept" turns on until it turns off, so
// touching pieces come out joined.
template <typename Keep>
void MergeIntervals(const int32_t *a, size_t na, const int32_t *b, size_t nb, Keep keep,
                    std::vector<int32_t> &out) {
    size_t ia = 0, ib = 0;  // edge indexes: even = left edge, odd = right edge
    bool in_a = false, in_b = false, kept = false;
    const size_t ea = na * 2, eb = nb * 2;
    while (ia < ea || ib < eb) {
        int32_t x;
        if (ib >= eb || (ia < ea && a[ia] <= b[ib]))
            x = a[ia];
        else
            x = b[ib];
        // Every edge at x changes its side before "kept" is read again.
        while (ia < ea && a[ia] == x) {
            in_a = (ia % 2) == 0;
            ++ia;
        }
        while (ib < eb && b[ib] == x) {
            in_b = (ib % 2) == 0;
            ++ib;
        }
        const bool now = keep(in_a, in_b);
        if (now != kept) {
            out.push_back(x);
            kept = now;
        }
    }
}

}  // namespace

void BandRegion::AppendBand(int32_t y0, int32_t y1, const int32_t *xs, size_t count) {
    if (y0 >= y1 || count == 0) return;
    if (!bands_.empty()) {
        Band &last = bands_.back();
        const size_t n = (last.last - last.first) / 2;
        if (last.y1 == y0 && n == count && std::equal(xs, xs + 2 * count, xs_.begin() + last.first)) {
            last.y1 = y1;
            return;
        }
    }
    const uint32_t first = uint32_t(xs_.size());
    xs_.insert(xs_.end(), xs, xs + 2 * count);
    bands_.push_back(Band{y0, y1, first, uint32_t(xs_.size())});
}

BandRegion BandRegion::FromBox(const Box &box) {
    BandRegion region;
    if (box.empty()) return region;
    const int32_t xs[2] = {Saturate(box.x0), Saturate(box.x1)};
    region.AppendBand(Saturate(box.y0), Saturate(box.y1), xs, xs[0] < xs[1] ? 1 : 0);
    return region;
}

BandRegion BandRegion::FromBoxes(const Box *boxes, size_t count) {
    // The slab edges are every box's top and bottom; each slab's intervals are
    // those of the boxes spanning it, sorted and merged.
    std::vector<int32_t> edges;
    edges.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        if (boxes[i].empty()) continue;
        edges.push_back(Saturate(boxes[i].y0));
        edges.push_back(Saturate(boxes[i].y1));
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    // Boxes by top, so that a slab looks only at the boxes begun by then.
    std::vector<Box> sorted;
    sorted.reserve(count);
    for (size_t i = 0; i < count; ++i)
        if (!boxes[i].empty())
            sorted.push_back(Box{Saturate(boxes[i].x0), Saturate(boxes[i].y0), Saturate(boxes[i].x1),
                                 Saturate(boxes[i].y1)});
    std::sort(sorted.begin(), sorted.end(), [](const Box &a, const Box &b) { return a.y0 < b.y0; });
    BandRegion region;
    std::vector<Box> active;
    std::vector<std::pair<int32_t, int32_t>> pieces;
    std::vector<int32_t> merged;
    size_t next = 0;
    for (size_t e = 0; e + 1 < edges.size(); ++e) {
        const int32_t y0 = edges[e], y1 = edges[e + 1];
        active.erase(std::remove_if(active.begin(), active.end(), [y0](const Box &b) { return b.y1 <= y0; }),
                     active.end());
        while (next < sorted.size() && sorted[next].y0 <= y0) active.push_back(sorted[next++]);
        pieces.clear();
        for (const Box &b : active)
            if (b.x0 < b.x1) pieces.emplace_back(b.x0, b.x1);
        std::sort(pieces.begin(), pieces.end());
        merged.clear();
        for (const auto &p : pieces) {
            if (!merged.empty() && p.first <= merged.back())
                merged.back() = std::max(merged.back(), p.second);
            else {
                merged.push_back(p.first);
                merged.push_back(p.second);
            }
        }
        region.AppendBand(y0, y1, merged.data(), merged.size() / 2);
    }
    return region;
}

BandRegion BandRegion::FromMask(const uint32_t *pixels, int32_t width, int32_t height, size_t stride,
                                int32_t x, int32_t y) {
    BandRegion region;
    std::vector<int32_t> row_xs;
    for (int32_t row = 0; row < height; ++row) {
        const uint32_t *p = pixels + size_t(row) * stride;
        row_xs.clear();
        int32_t i = 0;
        while (i < width) {
            while (i < width && p[i] == 0) ++i;
            const int32_t start = i;
            while (i < width && p[i] != 0) ++i;
            if (i > start) {
                row_xs.push_back(Saturate(int64_t(x) + start));
                row_xs.push_back(Saturate(int64_t(x) + i));
            }
        }
        const int32_t top = Saturate(int64_t(y) + row);
        const int32_t bottom = Saturate(int64_t(y) + row + 1);
        region.AppendBand(top, bottom, row_xs.data(), row_xs.size() / 2);
    }
    return region;
}

Box BandRegion::box() const {
    if (bands_.empty()) return Box{0, 0, 0, 0};
    Box box{kLimit, bands_.front().y0, -kLimit, bands_.back().y1};
    for (const Band &band : bands_) {
        box.x0 = std::min(box.x0, xs_[band.first]);
        box.x1 = std::max(box.x1, xs_[band.last - 1]);
    }
    return box;
}

bool BandRegion::operator==(const BandRegion &other) const {
    if (bands_.size() != other.bands_.size() || xs_ != other.xs_) return false;
    for (size_t i = 0; i < bands_.size(); ++i)
        if (bands_[i].y0 != other.bands_[i].y0 || bands_[i].y1 != other.bands_[i].y1 ||
            bands_[i].first != other.bands_[i].first)
            return false;
    return true;
}

BandRegion::Row BandRegion::RowAt(int32_t y) const {
    auto it = std::upper_bound(bands_.begin(), bands_.end(), y,
                               [](int32_t value, const Band &band) { return value < band.y1; });
    if (it == bands_.end() || it->y0 > y) return Row{};
    return Row{xs_.data() + it->first, size_t(it->last - it->first) / 2};
}

bool BandRegion::Contains(int32_t x, int32_t y) const {
    const Row row = RowAt(y);
    const int32_t *end = row.xs + row.count * 2;
    // The first right edge beyond x: its interval holds x when it starts at or before it.
    const int32_t *at = std::upper_bound(row.xs, end, x);
    return at != end && ((at - row.xs) % 2) == 1;
}

BandRegion::RectIn BandRegion::Classify(const Box &box) const {
    if (box.empty()) return RectIn::Out;
    const BandRegion part = Intersect(FromBox(box));
    if (part.empty()) return RectIn::Out;
    return part == FromBox(box) ? RectIn::In : RectIn::Part;
}

BandRegion BandRegion::Combine(const BandRegion &other, Op op) const {
    auto keep = [op](bool a, bool b) {
        switch (op) {
            case Op::Intersect: return a && b;
            case Op::Union: return a || b;
            case Op::Subtract: return a && !b;
            case Op::Xor: return a != b;
        }
        return false;
    };
    BandRegion out;
    std::vector<int32_t> merged;
    size_t ia = 0, ib = 0;
    const std::vector<Band> &a = bands_, &b = other.bands_;
    // y is where the next slab begins; within a slab neither region changes.
    int64_t y = std::min(a.empty() ? int64_t(kLimit) : a[0].y0, b.empty() ? int64_t(kLimit) : b[0].y0);
    while (ia < a.size() || ib < b.size()) {
        while (ia < a.size() && a[ia].y1 <= y) ++ia;
        while (ib < b.size() && b[ib].y1 <= y) ++ib;
        if (ia >= a.size() && ib >= b.size()) break;
        const bool in_a = ia < a.size() && a[ia].y0 <= y;
        const bool in_b = ib < b.size() && b[ib].y0 <= y;
        // The slab ends where either band ends or the next one begins.
        int64_t end = kLimit + int64_t(1);
        if (ia < a.size()) end = std::min<int64_t>(end, in_a ? a[ia].y1 : a[ia].y0);
        if (ib < b.size()) end = std::min<int64_t>(end, in_b ? b[ib].y1 : b[ib].y0);
        if (in_a || in_b) {
            merged.clear();
            const int32_t *xa = in_a ? xs_.data() + a[ia].first : nullptr;
            const int32_t *xb = in_b ? other.xs_.data() + b[ib].first : nullptr;
            MergeIntervals(xa, in_a ? (a[ia].last - a[ia].first) / 2 : 0, xb,
                           in_b ? (b[ib].last - b[ib].first) / 2 : 0, keep, merged);
            out.AppendBand(int32_t(y), int32_t(end), merged.data(), merged.size() / 2);
        }
        y = end;
    }
    return out;
}

BandRegion BandRegion::Intersect(const BandRegion &other) const { return Combine(other, Op::Intersect); }
BandRegion BandRegion::Union(const BandRegion &other) const { return Combine(other, Op::Union); }
BandRegion BandRegion::Subtract(const BandRegion &other) const { return Combine(other, Op::Subtract); }
BandRegion BandRegion::Xor(const BandRegion &other) const { return Combine(other, Op::Xor); }

BandRegion BandRegion::Offset(int64_t dx, int64_t dy) const {
    // Saturating can make pieces meet at the limit: rebuilt as boxes then.
    std::vector<Box> boxes = Boxes();
    bool exact = true;
    for (Box &b : boxes) {
        const Box moved{Saturate(b.x0 + dx), Saturate(b.y0 + dy), Saturate(b.x1 + dx), Saturate(b.y1 + dy)};
        exact = exact && int64_t(moved.x0) == b.x0 + dx && int64_t(moved.x1) == b.x1 + dx &&
                int64_t(moved.y0) == b.y0 + dy && int64_t(moved.y1) == b.y1 + dy;
        b = moved;
    }
    if (!exact) return FromBoxes(boxes.data(), boxes.size());
    BandRegion out = *this;
    for (Band &band : out.bands_) {
        band.y0 = int32_t(band.y0 + dy);
        band.y1 = int32_t(band.y1 + dy);
    }
    for (int32_t &x : out.xs_) x = int32_t(x + dx);
    return out;
}

BandRegion BandRegion::GrowX(int64_t d) const {
    BandRegion out;
    std::vector<int32_t> row;
    for (const Band &band : bands_) {
        row.clear();
        for (uint32_t i = band.first; i < band.last; i += 2) {
            const int32_t left = Saturate(xs_[i] - d), right = Saturate(xs_[i + 1] + d);
            if (left >= right) continue;  // shrunk away
            if (!row.empty() && left <= row.back())
                row.back() = std::max(row.back(), right);
            else {
                row.push_back(left);
                row.push_back(right);
            }
        }
        out.AppendBand(band.y0, band.y1, row.data(), row.size() / 2);
    }
    return out;
}

BandRegion BandRegion::GrowY(int64_t d) const {
    // Each band grown on its own, then joined in pairs, halves of halves: the
    // grown bands overlap (every one of them, when d is large), and joining
    // them as boxes looked at every box spanning each slab, which for a
    // polygon's tens of thousands of one-row bands ran for seconds.
    std::vector<BandRegion> parts;
    parts.reserve(bands_.size());
    for (const Band &band : bands_) {
        BandRegion part;
        part.AppendBand(Saturate(band.y0 - d), Saturate(band.y1 + d), xs_.data() + band.first,
                        (band.last - band.first) / 2);
        parts.push_back(std::move(part));
    }
    while (parts.size() > 1) {
        size_t joined = 0;
        for (size_t i = 0; i < parts.size(); i += 2)
            parts[joined++] = i + 1 < parts.size() ? parts[i].Union(parts[i + 1]) : std::move(parts[i]);
        parts.resize(joined);
    }
    return parts.empty() ? BandRegion() : std::move(parts.front());
}

BandRegion BandRegion::Grow(int64_t dx, int64_t dy) const {
    if (empty()) return *this;
    dx = std::min<int64_t>(std::max<int64_t>(dx, -kLimit), kLimit);
    dy = std::min<int64_t>(std::max<int64_t>(dy, -kLimit), kLimit);
    BandRegion out = *this;
    if (dx > 0) out = out.GrowX(dx);
    if (dx < 0) out = out.GrowX(dx);  // each interval loses -dx on both sides
    if (dy > 0) out = out.GrowY(dy);
    if (dy < 0) {
        // A row stays where every row within -dy of it is in: the complement
        // (in a frame one step larger) grown by -dy, taken away.
        const Box b = out.box();
        const Box frame{Saturate(int64_t(b.x0) - 1), Saturate(int64_t(b.y0) + dy - 1),
                        Saturate(int64_t(b.x1) + 1), Saturate(int64_t(b.y1) - dy + 1)};
        const BandRegion outside = FromBox(frame).Subtract(out).GrowY(-dy);
        out = out.Subtract(outside);
    }
    return out;
}

std::vector<Box> BandRegion::Boxes() const {
    std::vector<Box> boxes;
    boxes.reserve(xs_.size() / 2);
    for (const Band &band : bands_)
        for (uint32_t i = band.first; i < band.last; i += 2)
            boxes.push_back(Box{xs_[i], band.y0, xs_[i + 1], band.y1});
    return boxes;
}

}  // namespace spans
