// Band regions and the clip sink on arbitrary input: the bytes pick boxes
// (small coordinates, or huge ones to test the saturation), an operation
// sequence and spans; every result is checked against a per-pixel model on
// a small window, and the clip sink's spans must stay inside the region and
// the box.
#include "gfx/band_region.h"
#include "gfx/span_painter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using spans::BandRegion;
using spans::Box;

constexpr int32_t kSide = 24;

struct Reader {
    const uint8_t *data;
    size_t size, at = 0;
    uint8_t Next() { return at < size ? data[at++] : 0; }
    int32_t Coordinate() {
        const uint8_t b = Next();
        if (b == 0xFF) return BandRegion::kLimit + 7;  // beyond the limit
        if (b == 0xFE) return -BandRegion::kLimit - 7;
        return int32_t(b % (kSide + 4)) - 2;
    }
};

bool In(const BandRegion &r, int32_t x, int32_t y) { return r.Contains(x, y); }

void Check(bool ok) {
    if (!ok) std::abort();
}

struct Bounds final : spans::SpanSink {
    const BandRegion *region;
    Box box;
    void Span(int32_t y, int32_t l, int32_t r) override {
        Check(l < r && y >= box.y0 && y < box.y1 && l >= box.x0 && r <= box.x1);
        for (int32_t x = l; x < r && x < l + 64; ++x) Check(region->Contains(x, y));
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    Reader in{data, size};
    std::vector<Box> boxes_a, boxes_b;
    const int na = in.Next() % 8, nb = in.Next() % 8;
    for (int i = 0; i < na; ++i) boxes_a.push_back(Box{in.Coordinate(), in.Coordinate(), in.Coordinate(), in.Coordinate()});
    for (int i = 0; i < nb; ++i) boxes_b.push_back(Box{in.Coordinate(), in.Coordinate(), in.Coordinate(), in.Coordinate()});
    const BandRegion a = BandRegion::FromBoxes(boxes_a.data(), boxes_a.size());
    const BandRegion b = BandRegion::FromBoxes(boxes_b.data(), boxes_b.size());
    const BandRegion i = a.Intersect(b), u = a.Union(b), s = a.Subtract(b), x = a.Xor(b);
    for (int32_t py = -2; py < kSide + 2; ++py)
        for (int32_t px = -2; px < kSide + 2; ++px) {
            const bool pa = In(a, px, py), pb = In(b, px, py);
            Check(In(i, px, py) == (pa && pb));
            Check(In(u, px, py) == (pa || pb));
            Check(In(s, px, py) == (pa && !pb));
            Check(In(x, px, py) == (pa != pb));
        }
    Check(u.Subtract(b) == s);
    Check(x == s.Union(b.Subtract(a)));
    const int32_t dx = int32_t(in.Next() % 7) - 3, dy = int32_t(in.Next() % 7) - 3;
    const BandRegion grown = a.Grow(dx, dy);
    (void)grown.box();
    const BandRegion moved = a.Offset(int64_t(in.Next()) << (in.Next() % 40), -int64_t(in.Next()));
    (void)moved.box();
    Bounds bounds;
    bounds.region = &a;
    bounds.box = Box{in.Coordinate(), in.Coordinate(), in.Coordinate(), in.Coordinate()};
    spans::ClipSink clip(&a, bounds.box, bounds);
    while (in.at < in.size) clip.Span(in.Coordinate(), in.Coordinate(), in.Coordinate());
    return 0;
}
