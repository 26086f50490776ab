// A set of pixels kept as y-bands, each band a run of rows that share one
// sorted list of disjoint, non-touching x-intervals; bands are sorted, do not
// overlap, and two adjacent bands never have the same intervals. That form is
// canonical: two regions of the same pixels are equal member by member. It is
// the drawing pipeline's clip (clip rectangles or a clip mask's runs,
// intersected with the drawable) and the body of Xlib's Region.
//
// Portable: no <windows.h>, no Xlib header. Coordinates are 32-bit; offsets
// and growth saturate at +-kLimit so that no sum overflows. Every operation
// that makes a region may throw std::bad_alloc; the others do not throw.
#pragma once

#include "gfx/shape_spans.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace spans {

class BandRegion {
public:
    // No coordinate of a region goes beyond this, in either direction.
    static constexpr int32_t kLimit = 1 << 30;

    // One band: rows y0 <= y < y1, intervals [first, last) of the x list
    // (each interval two numbers: left, right, left < right).
    struct Band {
        int32_t y0, y1;
        uint32_t first, last;
    };

    // The intervals of one row: count pairs left, right at xs.
    struct Row {
        const int32_t *xs = nullptr;
        size_t count = 0;
    };

    enum class RectIn { Out, In, Part };  // RectangleOut, RectangleIn, RectanglePart

    BandRegion() = default;  // empty

    static BandRegion FromBox(const Box &box);
    // The union of the boxes (empty ones are skipped).
    static BandRegion FromBoxes(const Box *boxes, size_t count);
    // The pixels of a width x height mask whose value is not 0, rows of
    // `stride` words, placed with the mask's corner at (x, y).
    static BandRegion FromMask(const uint32_t *pixels, int32_t width, int32_t height, size_t stride,
                               int32_t x, int32_t y);

    bool empty() const { return bands_.empty(); }
    // The smallest box holding every pixel; an empty box for an empty region.
    Box box() const;
    bool operator==(const BandRegion &other) const;
    bool operator!=(const BandRegion &other) const { return !(*this == other); }

    bool Contains(int32_t x, int32_t y) const;
    RectIn Classify(const Box &box) const;
    // The intervals of row y (none outside the region's rows). Logarithmic in
    // the bands; the view lives until the region changes.
    Row RowAt(int32_t y) const;

    BandRegion Intersect(const BandRegion &other) const;
    BandRegion Union(const BandRegion &other) const;
    BandRegion Subtract(const BandRegion &other) const;
    BandRegion Xor(const BandRegion &other) const;
    BandRegion Offset(int64_t dx, int64_t dy) const;
    // Every pixel within dx columns and dy rows of the region (a box grown by
    // dx on the left and the right); negative amounts shrink it instead, to the
    // pixels whose neighbourhood of that size lies wholly inside.
    BandRegion Grow(int64_t dx, int64_t dy) const;

    const std::vector<Band> &bands() const { return bands_; }
    const std::vector<int32_t> &xs() const { return xs_; }
    // The region as boxes, band by band, left to right.
    std::vector<Box> Boxes() const;

    // Appends a band below every band so far (y0 >= the last band's y1);
    // xs holds count sorted, disjoint, non-touching intervals. A band equal to
    // the one right above it joins it; an empty band adds nothing. For
    // builders that already have rows in order.
    void AppendBand(int32_t y0, int32_t y1, const int32_t *xs, size_t count);

private:
    enum class Op { Intersect, Union, Subtract, Xor };
    BandRegion Combine(const BandRegion &other, Op op) const;
    BandRegion GrowX(int64_t d) const;
    BandRegion GrowY(int64_t d) const;

    std::vector<Band> bands_;
    std::vector<int32_t> xs_;
};

}  // namespace spans
