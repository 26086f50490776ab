// The painter's loops: one per source kind, each a straight run over the
// span's pixels (row copies or fills where the function is a plain copy),
// none of them branching per pixel.
#include "gfx/span_painter.h"

#include "core/word_fill.h"

#include <algorithm>
#include <cstring>

namespace spans {

namespace {

// Bit 3 - (2s + d) of an X function code is its result for source bit s and
// destination bit d: GXand (1) is 1 only at s = d = 1.
uint32_t Bit(int function, int s, int d) { return ((unsigned(function) >> (3 - 2 * s - d)) & 1u) ? ~0u : 0u; }

int Code(int function) { return function >= 0 && function <= 15 ? function : 3; }  // GXcopy

// The modulo of a wide coordinate into 0..size-1.
int32_t Wrap(int64_t value, int32_t size) {
    const int64_t m = value % size;
    return int32_t(m < 0 ? m + size : m);
}

// dst = (dst & and) ^ xor over count words, four to a block so that the
// compiler makes one wide load, operation and store of each.
void ApplySolid(uint32_t *out, int32_t count, const SolidOp &op) {
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        uint32_t block[4];
        std::memcpy(block, out + i, 16);
        for (uint32_t &word : block) word = (word & op.and_mask) ^ op.xor_mask;
        std::memcpy(out + i, block, 16);
    }
    for (; i < count; ++i) out[i] = (out[i] & op.and_mask) ^ op.xor_mask;
}

}  // namespace

SourceOp ReduceSource(int function, uint32_t plane_mask) {
    const int f = Code(function);
    // With d = 0 the result is the xor term; the and term is what d = 1 changes.
    SourceOp op;
    op.x1 = Bit(f, 1, 0);
    op.x0 = Bit(f, 0, 0);
    op.a1 = Bit(f, 1, 0) ^ Bit(f, 1, 1);
    op.a0 = Bit(f, 0, 0) ^ Bit(f, 0, 1);
    op.a1 |= ~plane_mask;
    op.a0 |= ~plane_mask;
    op.x1 &= plane_mask;
    op.x0 &= plane_mask;
    return op;
}

SolidOp ReduceSolid(int function, uint32_t source, uint32_t plane_mask) {
    const SourceOp op = ReduceSource(function, plane_mask);
    SolidOp solid;
    solid.and_mask = (source & op.a1) | (~source & op.a0);
    solid.xor_mask = (source & op.x1) | (~source & op.x0);
    return solid;
}

uint32_t ApplyRaster(int function, uint32_t source, uint32_t dest, uint32_t plane_mask) {
    const SolidOp op = ReduceSolid(function, source, plane_mask);
    return (dest & op.and_mask) ^ op.xor_mask;
}

void SpanPainter::PatternRun(uint32_t *out, const uint32_t *in, int32_t count) const {
    if (source_.copy) {
        std::memmove(out, in, size_t(count) * 4);
        return;
    }
    const SourceOp op = source_.op;
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t s = in[i];
        const uint32_t a = (s & op.a1) | (~s & op.a0);
        const uint32_t x = (s & op.x1) | (~s & op.x0);
        out[i] = (out[i] & a) ^ x;
    }
}

void SpanPainter::SelectRun(uint32_t *out, const uint32_t *in, int32_t count) const {
    const SolidOp fore = source_.fore, back = source_.back;
    const uint32_t bits = source_.select_bits;
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t m = 0u - uint32_t((in[i] & bits) != 0);
        const uint32_t a = (fore.and_mask & m) | (back.and_mask & ~m);
        const uint32_t x = (fore.xor_mask & m) | (back.xor_mask & ~m);
        out[i] = (out[i] & a) ^ x;
    }
}

void SpanPainter::Span(int32_t y, int32_t left, int32_t right) {
    uint32_t *row = target_.data + size_t(y) * target_.stride;
    const PaintSource &src = source_;
    if (src.kind == PaintSource::Kind::Solid) {
        const SolidOp op = src.fore;
        if (op.noop()) return;
        if (op.and_mask == 0) {
            FillWords(row + left, right - left, op.xor_mask);
            return;
        }
        ApplySolid(row + left, right - left, op);
        return;
    }
    const ConstPixels &in = src.source;
    if (in.width <= 0 || in.height <= 0) return;
    const int64_t sy_wide = int64_t(y) - src.origin_y;
    if (!src.wrap) {
        // The caller keeps copies' spans inside their source.
        const uint32_t *from = in.data + size_t(sy_wide) * in.stride + size_t(int64_t(left) - src.origin_x);
        if (src.kind == PaintSource::Kind::Pattern) PatternRun(row + left, from, right - left);
        else SelectRun(row + left, from, right - left);
        return;
    }
    // A tile or stipple row, run through in pieces up to its right edge.
    const uint32_t *source_row = in.data + size_t(Wrap(sy_wide, in.height)) * in.stride;
    int32_t sx = Wrap(int64_t(left) - src.origin_x, in.width);
    for (int32_t x = left; x < right;) {
        const int32_t count = std::min<int32_t>(right - x, in.width - sx);
        if (src.kind == PaintSource::Kind::Pattern) PatternRun(row + x, source_row + sx, count);
        else SelectRun(row + x, source_row + sx, count);
        x += count;
        sx = 0;
    }
}

void SpanPainter::Rows(int32_t y0, int32_t y1, int32_t left, int32_t right) {
    if (source_.kind != PaintSource::Kind::Solid) {
        for (int32_t y = y0; y < y1; ++y) Span(y, left, right);
        return;
    }
    const SolidOp op = source_.fore;
    if (op.noop()) return;
    uint32_t *row = target_.data + size_t(y0) * target_.stride + size_t(left);
    for (int32_t y = y0; y < y1; ++y, row += target_.stride) {
        if (op.and_mask == 0) FillWords(row, right - left, op.xor_mask);
        else ApplySolid(row, right - left, op);
    }
}

void ClipSink::Span(int32_t y, int32_t left, int32_t right) {
    if (y < box_.y0 || y >= box_.y1) return;
    left = std::max(left, box_.x0);
    right = std::min(right, box_.x1);
    if (left >= right) return;
    if (!region_) {
        next_.Span(y, left, right);
        return;
    }
    const BandRegion::Row row = region_->RowAt(y);
    // The first interval whose right edge lies beyond left, by halving: a
    // noisy mask's rows hold thousands of intervals.
    size_t lo = 0, hi = row.count;
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (row.xs[2 * mid + 1] <= left) lo = mid + 1;
        else hi = mid;
    }
    for (size_t i = lo; i < row.count; ++i) {
        const int32_t *p = row.xs + 2 * i;
        if (p[0] >= right) break;
        next_.Span(y, std::max(p[0], left), std::min(p[1], right));
    }
}

void ClipSink::Rows(int32_t y0, int32_t y1, int32_t left, int32_t right) {
    y0 = std::max(y0, box_.y0);
    y1 = std::min(y1, box_.y1);
    if (region_) {
        for (int32_t y = y0; y < y1; ++y) Span(y, left, right);
        return;
    }
    left = std::max(left, box_.x0);
    right = std::min(right, box_.x1);
    if (left < right && y0 < y1) next_.Rows(y0, y1, left, right);
}

}  // namespace spans
