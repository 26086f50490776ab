// Xlib's Region: a band region (band_region.h) behind the opaque pointer,
// made, combined and asked about by the calls of Xutil.h. A region is the
// caller's: it lives from XCreateRegion or XPolygonRegion until
// XDestroyRegion, and no table of the layer holds it. Portable: the host
// build tests these calls under the sanitizers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "gfx/region_record.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

namespace {

using spans::BandRegion;
using spans::Box;

// Sets the destination only once the result is whole: out of memory leaves it
// as it was and the call returns 0. No exception leaves an entry point.
template <typename Make>
int Assign(Region destination, Make make) {
    if (!destination) return 0;
    try {
        destination->body = make();
    } catch (const std::bad_alloc &) {
        return 0;
    }
    return 1;
}

Box BoxOf(int64_t x, int64_t y, int64_t width, int64_t height) {
    auto clamp = [](int64_t v) {
        return int32_t(std::clamp<int64_t>(v, -BandRegion::kLimit, BandRegion::kLimit));
    };
    return Box{clamp(x), clamp(y), clamp(x + width), clamp(y + height)};
}

// The rows of a polygon's fill as one-row boxes.
class BoxCollector final : public spans::SpanSink {
public:
    void Span(int32_t y, int32_t left, int32_t right) override { boxes.push_back(Box{left, y, right, y + 1}); }
    std::vector<Box> boxes;
};

}  // namespace

extern "C" {

Region XCreateRegion(void) { return new (std::nothrow) _XRegion(); }

int XDestroyRegion(Region r) {
    delete r;
    return 1;
}

Region XPolygonRegion(XPoint *points, int n, int fill_rule) {
    Region region = XCreateRegion();
    if (!region) return nullptr;
    if (!points || n < 3) return region;  // no area
    try {
        std::vector<spans::Point> corners(static_cast<size_t>(n));
        int32_t x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;
        for (int i = 0; i < n; ++i) {
            corners[size_t(i)] = spans::Point{points[i].x, points[i].y};
            x0 = std::min<int32_t>(x0, points[i].x);
            y0 = std::min<int32_t>(y0, points[i].y);
            x1 = std::max<int32_t>(x1, points[i].x);
            y1 = std::max<int32_t>(y1, points[i].y);
        }
        BoxCollector rows;
        const spans::FillRule rule = fill_rule == WindingRule ? spans::FillRule::Winding : spans::FillRule::EvenOdd;
        spans::FillPolygon(corners.data(), n, rule, Box{x0, y0, x1 + 1, y1 + 1}, rows);
        region->body = BandRegion::FromBoxes(rows.boxes.data(), rows.boxes.size());
    } catch (const std::bad_alloc &) {
        delete region;
        return nullptr;
    }
    return region;
}

int XUnionRectWithRegion(XRectangle *rectangle, Region src_region, Region dest_region_return) {
    if (!rectangle || !src_region || rectangle->width == 0 || rectangle->height == 0) return 0;
    const Box box = BoxOf(rectangle->x, rectangle->y, rectangle->width, rectangle->height);
    return Assign(dest_region_return, [&] { return src_region->body.Union(BandRegion::FromBox(box)); });
}

int XUnionRegion(Region sra, Region srb, Region dr_return) {
    if (!sra || !srb) return 0;
    return Assign(dr_return, [&] { return sra->body.Union(srb->body); });
}

int XIntersectRegion(Region sra, Region srb, Region dr_return) {
    if (!sra || !srb) return 0;
    return Assign(dr_return, [&] { return sra->body.Intersect(srb->body); });
}

int XSubtractRegion(Region sra, Region srb, Region dr_return) {
    if (!sra || !srb) return 0;
    return Assign(dr_return, [&] { return sra->body.Subtract(srb->body); });
}

int XXorRegion(Region sra, Region srb, Region dr_return) {
    if (!sra || !srb) return 0;
    return Assign(dr_return, [&] { return sra->body.Xor(srb->body); });
}

int XOffsetRegion(Region r, int dx, int dy) {
    if (!r) return 0;
    return Assign(r, [&] { return r->body.Offset(dx, dy); });
}

// Each side moves in by dx columns and dy rows (out for negative amounts),
// the columns first, as Xlib shrinks.
int XShrinkRegion(Region r, int dx, int dy) {
    if (!r) return 0;
    return Assign(r, [&] { return r->body.Grow(-int64_t(dx), 0).Grow(0, -int64_t(dy)); });
}

Bool XEmptyRegion(Region r) { return !r || r->body.empty() ? True : False; }

Bool XEqualRegion(Region r1, Region r2) {
    if (!r1 || !r2) return r1 == r2 ? True : False;
    return r1->body == r2->body ? True : False;
}

Bool XPointInRegion(Region r, int x, int y) { return r && r->body.Contains(x, y) ? True : False; }

int XRectInRegion(Region r, int x, int y, unsigned int width, unsigned int height) {
    if (!r) return RectangleOut;
    BandRegion::RectIn answer = BandRegion::RectIn::Out;
    try {
        answer = r->body.Classify(BoxOf(x, y, width, height));
    } catch (const std::bad_alloc &) {
        return RectangleOut;  // no memory to tell: the nearest safe answer
    }
    switch (answer) {
        case BandRegion::RectIn::In:
            return RectangleIn;
        case BandRegion::RectIn::Part:
            return RectanglePart;
        default:
            return RectangleOut;
    }
}

int XClipBox(Region r, XRectangle *rect_return) {
    if (!r || !rect_return) return 0;
    XRectangle rect{};
    if (!r->body.empty()) {
        // An XRectangle holds 16-bit numbers: a larger region's box is cut to them.
        const Box box = r->body.box();
        const int32_t x0 = std::clamp<int32_t>(box.x0, INT16_MIN, INT16_MAX);
        const int32_t y0 = std::clamp<int32_t>(box.y0, INT16_MIN, INT16_MAX);
        rect.x = short(x0);
        rect.y = short(y0);
        rect.width = (unsigned short)std::clamp<int64_t>(int64_t(box.x1) - x0, 0, UINT16_MAX);
        rect.height = (unsigned short)std::clamp<int64_t>(int64_t(box.y1) - y0, 0, UINT16_MAX);
    }
    *rect_return = rect;
    return 1;
}

}  // extern "C"
