// The clip and pixel halves of the drawing pipeline (geometry -> clip ->
// painter): a sink that cuts spans to a clip region and a box, and a sink
// that writes spans into 32-bit pixels through an X raster function, a plane
// mask and a fill source. The raster function is reduced once, when a GC's
// state is worked out, to dst = (dst & and) ^ xor, with and/xor fixed for a
// solid source and two bitwise selections of the source pixel otherwise, so
// no span decides anything per pixel. Portable: no <windows.h>, no Xlib
// header; tested on the host under the sanitizers.
#pragma once

#include "gfx/band_region.h"
#include "gfx/shape_spans.h"

#include <cstddef>
#include <cstdint>

namespace spans {

// Rows of `stride` words, width x height of them in use.
struct Pixels {
    uint32_t *data = nullptr;
    int32_t width = 0, height = 0;
    size_t stride = 0;
};
struct ConstPixels {
    const uint32_t *data = nullptr;
    int32_t width = 0, height = 0;
    size_t stride = 0;
};

// The raster function applied to a solid source: dst = (dst & and_mask) ^ xor_mask.
struct SolidOp {
    uint32_t and_mask = ~0u, xor_mask = 0;
    bool noop() const { return and_mask == ~0u && xor_mask == 0; }
};

// The raster function for a source that changes by pixel s:
// and = (s & a1) | (~s & a0), xor = (s & x1) | (~s & x0).
struct SourceOp {
    uint32_t a1 = ~0u, a0 = ~0u, x1 = 0, x0 = 0;
};

// function is X's code 0 (GXclear) .. 15 (GXset); the plane mask's clear
// bits leave the destination's bits alone. Codes outside 0..15 act as GXcopy.
SolidOp ReduceSolid(int function, uint32_t source, uint32_t plane_mask);
SourceOp ReduceSource(int function, uint32_t plane_mask);
// One pixel by the rule, for checks and for the rare single pixel.
uint32_t ApplyRaster(int function, uint32_t source, uint32_t dest, uint32_t plane_mask);

// Where a span's source pixels come from. A pixel (x, y) of the target reads
// the source at (x - origin_x, y - origin_y), taken modulo the source's size
// when it wraps (tiles and stipples), or as it is (copies: the caller keeps
// every painted span's source inside the source).
struct PaintSource {
    enum class Kind { Solid, Pattern, Select };
    // Solid: every pixel through `fore`.
    // Pattern: the source pixel through `op` (tiles, copies, images);
    //   `copy` says op is GXcopy on every plane, so rows are copied.
    // Select: pixels whose source has a bit of select_bits set go through
    //   `fore`, the others through `back` (a stipple: back is a no-op; an
    //   opaque stipple or a copied plane: the background).
    Kind kind = Kind::Solid;
    SolidOp fore, back;
    SourceOp op;
    bool copy = false;
    uint32_t select_bits = ~0u;
    ConstPixels source;
    int64_t origin_x = 0, origin_y = 0;
    bool wrap = false;
};

// Writes spans into target from the source; every span must lie inside the
// target (the clip sink makes sure of it).
class SpanPainter final : public SpanSink {
public:
    SpanPainter(const Pixels &target, const PaintSource &source) : target_(target), source_(source) {}
    void Span(int32_t y, int32_t left, int32_t right) override;
    void Rows(int32_t y0, int32_t y1, int32_t left, int32_t right) override;

private:
    void PatternRun(uint32_t *out, const uint32_t *in, int32_t count) const;
    void SelectRun(uint32_t *out, const uint32_t *in, int32_t count) const;

    Pixels target_;
    PaintSource source_;
};

// A thin (width 0) polyline's pixels, as StrokePolyline hands them to its
// sink, written straight into target through a solid source's op: the
// routine for a solid thin line with nothing but the box to clip (reach
// inside the target), where a sink call per pixel of a steep line would cost
// several times the pixel. Dashes are not drawn: the line is solid.
void PaintThinSolidPolyline(const Point *points, int32_t count, const Stroke &stroke, const Box &reach,
                            const Pixels &target, const SolidOp &op);

// Hands on the part of each span inside `box` and, when region is not null,
// inside the region.
class ClipSink final : public SpanSink {
public:
    ClipSink(const BandRegion *region, const Box &box, SpanSink &next)
        : region_(region), box_(box), next_(next) {}
    void Span(int32_t y, int32_t left, int32_t right) override;
    // The box's part of the rows, in one call to the next sink when no
    // region cuts them.
    void Rows(int32_t y0, int32_t y1, int32_t left, int32_t right) override;
    // Every row of the box's part of rect.
    void Rectangle(const Box &rect) { Rows(rect.y0, rect.y1, rect.x0, rect.x1); }

private:
    const BandRegion *region_;
    Box box_;
    SpanSink &next_;
};

}  // namespace spans
