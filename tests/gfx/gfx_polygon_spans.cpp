// The pipeline's polygon fill (FillPolygon of shape_spans.h) sets exactly
// the pixels GDI's own polygon fill sets, which is why the default
// behaviour's polygons of many points can be filled with it: for thousands
// of seeded random polygons of several kinds, in both fill modes, its spans
// are compared pixel by pixel with the region GDI makes of the same polygons
// (clipped to the box), and on part of them with what PolyPolygon with no
// pen paints on a 32-bit DIB section. Plain GDI: no display of the layer is
// needed.
#include <gtest/gtest.h>

#include "gfx/shape_spans.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using spans::FillRule;
using spans::Point;

namespace {

// Polygons as GDI's PolyPolygon takes them: each closed on its own.
struct PointRuns {
    std::vector<Point> points;
    std::vector<int32_t> lengths;
};

// A small seeded generator, the same on every platform.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [low, high].
    int32_t In(int32_t low, int32_t high) {
        return int32_t(low + int64_t(Next() % uint64_t(int64_t(high) - low + 1)));
    }

private:
    uint64_t state_;
};

struct Case {
    PointRuns runs;
    int32_t width = 0, height = 0;
};

void AddRun(Case &c, const std::vector<Point> &points) {
    c.runs.points.insert(c.runs.points.end(), points.begin(), points.end());
    c.runs.lengths.push_back(int32_t(points.size()));
}

// Random points in [-margin, size + margin) on both axes.
std::vector<Point> Scatter(Random &random, int count, const Case &c, int32_t margin) {
    std::vector<Point> points;
    for (int i = 0; i < count; ++i)
        points.push_back({random.In(-margin, c.width + margin), random.In(-margin, c.height + margin)});
    return points;
}

// A convex polygon: points on an ellipse at increasing angles, rounded.
std::vector<Point> Convex(Random &random, int count, double cx, double cy, double rx, double ry) {
    std::vector<double> angles;
    for (int i = 0; i < count; ++i) angles.push_back(random.In(0, 359999) * 6.283185307179586 / 360000);
    std::sort(angles.begin(), angles.end());
    std::vector<Point> points;
    for (double a : angles)
        points.push_back({int32_t(std::lround(cx + rx * std::cos(a))), int32_t(std::lround(cy + ry * std::sin(a)))});
    return points;
}

using Family = void (*)(Random &, Case &);

void SmallConvex(Random &random, Case &c) {
    AddRun(c, Convex(random, random.In(3, 12), random.In(0, c.width), random.In(0, c.height),
                     random.In(1, 30), random.In(1, 30)));
}

void SelfIntersecting(Random &random, Case &c) {
    AddRun(c, Scatter(random, random.In(3, 60), c, 20));
}

void FarSpread(Random &random, Case &c) {
    std::vector<Point> points;
    const int count = random.In(3, 12);
    // A third of them over 17 bits, as clipping near the box can make.
    const int32_t reach = random.In(0, 2) ? 32768 : 65535;
    for (int i = 0; i < count; ++i) points.push_back({random.In(-reach, reach - 1), random.In(-reach, reach - 1)});
    // Half of them keep one point in the box, so that something is visible.
    if (random.In(0, 1)) points[0] = {random.In(0, c.width), random.In(0, c.height)};
    AddRun(c, points);
}

void ThinSliver(Random &random, Case &c) {
    const Point a{random.In(-40, c.width + 40), random.In(-40, c.height + 40)};
    const Point b{random.In(-40, c.width + 40), random.In(-40, c.height + 40)};
    const Point off{a.x + random.In(-2, 2), a.y + random.In(-2, 2)};
    std::vector<Point> points{a, b, off};
    if (random.In(0, 1)) points.push_back({b.x + random.In(-1, 1), b.y + random.In(-1, 1)});
    AddRun(c, points);
}

void NearlyHorizontal(Random &random, Case &c) {
    // A zigzag of long edges that climb a pixel or two, closed far below.
    std::vector<Point> points;
    const int count = random.In(3, 30);
    int32_t y = random.In(-5, c.height + 5);
    for (int i = 0; i < count; ++i) {
        points.push_back({random.In(-60, c.width + 60), y});
        y += random.In(-2, 2);
    }
    AddRun(c, points);
}

void SeveralRuns(Random &random, Case &c) {
    const int runs = random.In(2, 5);
    for (int r = 0; r < runs; ++r) {
        // Now and then a 2-point run, which PolyPolygon takes and fills
        // nothing of.
        if (random.In(0, 5) == 0)
            AddRun(c, Scatter(random, 2, c, 10));
        else if (random.In(0, 1))
            AddRun(c, Scatter(random, random.In(3, 10), c, 10));
        else
            AddRun(c, Convex(random, random.In(3, 10), random.In(0, c.width), random.In(0, c.height),
                             random.In(2, 40), random.In(2, 40)));
    }
}

void DuplicatePoints(Random &random, Case &c) {
    std::vector<Point> points;
    for (const Point &p : Scatter(random, random.In(3, 20), c, 10)) {
        const int copies = random.In(1, 3);
        for (int i = 0; i < copies; ++i) points.push_back(p);
    }
    AddRun(c, points);
}

void Collinear(Random &random, Case &c) {
    // Corners joined through points on the edges between them (exact
    // divisions of the edge), or a polygon all on one line.
    std::vector<Point> corners = Scatter(random, random.In(3, 8), c, 10);
    std::vector<Point> points;
    if (random.In(0, 4) == 0) {
        const Point a = corners[0], d{random.In(-3, 3), random.In(-3, 3)};
        for (int i = 0; i < 6; ++i) {
            const int32_t k = random.In(-5, 5);
            points.push_back({a.x + d.x * k, a.y + d.y * k});
        }
    } else {
        for (size_t i = 0; i < corners.size(); ++i) {
            const Point a = corners[i], b = corners[(i + 1) % corners.size()];
            points.push_back(a);
            const int parts = random.In(1, 4);
            for (int k = 1; k < parts; ++k)
                points.push_back({a.x + (b.x - a.x) * k / parts, a.y + (b.y - a.y) * k / parts});
        }
    }
    AddRun(c, points);
}

struct NamedFamily {
    const char *name;
    Family make;
};
const NamedFamily kFamilies[] = {
    {"small convex", SmallConvex},         {"self-intersecting", SelfIntersecting},
    {"spread over +-32768 or +-65535", FarSpread},    {"thin sliver", ThinSliver},
    {"nearly horizontal", NearlyHorizontal}, {"several runs", SeveralRuns},
    {"duplicate points", DuplicatePoints}, {"collinear", Collinear},
};

std::string Describe(const char *family, uint64_t seed, FillRule rule, const Case &c) {
    std::string text = std::string(family) + " seed " + std::to_string(seed) +
                       (rule == FillRule::EvenOdd ? " ALTERNATE" : " WINDING") + " box " +
                       std::to_string(c.width) + "x" + std::to_string(c.height) + " runs";
    size_t first = 0;
    for (const int32_t length : c.runs.lengths) {
        text += " [";
        for (int32_t i = 0; i < length; ++i) {
            const Point &p = c.runs.points[first + size_t(i)];
            text += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
        }
        text += "]";
        first += size_t(length);
    }
    return text;
}

using Mask = std::vector<uint8_t>;

std::vector<POINT> GdiPoints(const Case &c) {
    std::vector<POINT> points;
    for (const Point &p : c.runs.points) points.push_back(POINT{p.x, p.y});
    return points;
}

int GdiMode(FillRule rule) { return rule == FillRule::EvenOdd ? ALTERNATE : WINDING; }

// The region GDI makes of the runs, clipped to the box, as one byte a pixel.
Mask RegionMask(const Case &c, FillRule rule) {
    Mask mask(size_t(c.width) * size_t(c.height), 0);
    const std::vector<POINT> points = GdiPoints(c);
    const std::vector<INT> counts(c.runs.lengths.begin(), c.runs.lengths.end());
    HRGN region = CreatePolyPolygonRgn(points.data(), counts.data(), int(counts.size()), GdiMode(rule));
    if (!region) return mask;
    HRGN box = CreateRectRgn(0, 0, c.width, c.height);
    CombineRgn(region, region, box, RGN_AND);
    DeleteObject(box);
    const DWORD size = GetRegionData(region, 0, nullptr);
    std::vector<char> bytes(size);
    RGNDATA *data = reinterpret_cast<RGNDATA *>(bytes.data());
    if (size && GetRegionData(region, size, data) == size) {
        const RECT *rects = reinterpret_cast<const RECT *>(data->Buffer);
        for (DWORD i = 0; i < data->rdh.nCount; ++i)
            for (LONG y = rects[i].top; y < rects[i].bottom; ++y)
                for (LONG x = rects[i].left; x < rects[i].right; ++x) mask[size_t(y) * size_t(c.width) + size_t(x)] = 1;
    }
    DeleteObject(region);
    return mask;
}

// What PolyPolygon with the null pen paints on a 32-bit top-down DIB section.
Mask PaintedMask(const Case &c, FillRule rule) {
    Mask mask(size_t(c.width) * size_t(c.height), 0);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = c.width;
    info.bmiHeader.biHeight = -c.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) {
        DeleteDC(dc);
        ADD_FAILURE() << "CreateDIBSection " << c.width << "x" << c.height << " failed";
        return mask;
    }
    HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
    HGDIOBJ old_pen = SelectObject(dc, GetStockObject(NULL_PEN));
    HGDIOBJ old_brush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    SetPolyFillMode(dc, GdiMode(rule));
    const std::vector<POINT> points = GdiPoints(c);
    const std::vector<INT> counts(c.runs.lengths.begin(), c.runs.lengths.end());
    PolyPolygon(dc, points.data(), counts.data(), int(counts.size()));
    GdiFlush();
    const uint32_t *pixels = static_cast<const uint32_t *>(bits);
    for (size_t i = 0; i < mask.size(); ++i) mask[i] = pixels[i] != 0;
    SelectObject(dc, old_brush);
    SelectObject(dc, old_pen);
    SelectObject(dc, old_bitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return mask;
}

// The runs as one polygon for FillPolygon: each run closed back to its
// first point, and the first points joined by bridges walked there and
// back (the way back after the last run), whose edges cancel in pairs by
// either rule.
std::vector<Point> Bridged(const PointRuns &runs) {
    std::vector<Point> points, firsts;
    size_t at = 0;
    for (const int32_t length : runs.lengths) {
        points.insert(points.end(), runs.points.begin() + std::ptrdiff_t(at),
                      runs.points.begin() + std::ptrdiff_t(at + size_t(length)));
        points.push_back(runs.points[at]);
        firsts.push_back(runs.points[at]);
        at += size_t(length);
    }
    for (size_t i = firsts.size(); i-- > 2;) points.push_back(firsts[i - 1]);
    return points;
}

// FillPolygon's spans as a mask; a span outside the box or a pixel handed
// twice is named in `fault`.
class MaskSink final : public spans::SpanSink {
public:
    MaskSink(const Case &c, std::string &fault)
        : width_(c.width), height_(c.height), mask(size_t(c.width) * size_t(c.height), 0), fault_(fault) {}
    void Span(int32_t y, int32_t left, int32_t right) override {
        if (y < 0 || y >= height_ || left < 0 || right > width_ || left >= right) {
            fault_ = "a span outside the box or empty at row " + std::to_string(y);
            return;
        }
        for (int32_t x = left; x < right; ++x) {
            uint8_t &pixel = mask[size_t(y) * size_t(width_) + size_t(x)];
            if (pixel) fault_ = "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") handed twice";
            pixel = 1;
        }
    }
    int32_t width_, height_;
    Mask mask;

private:
    std::string &fault_;
};

Mask SpanMask(const Case &c, FillRule rule, std::string &fault) {
    MaskSink sink(c, fault);
    const std::vector<Point> points = Bridged(c.runs);
    spans::FillPolygon(points.data(), int32_t(points.size()), rule, spans::Box{0, 0, c.width, c.height}, sink);
    return sink.mask;
}

// "none", or the first pixel where the masks differ with both values.
std::string FirstDifference(const Mask &gdi, const Mask &ours, int32_t width) {
    for (size_t i = 0; i < gdi.size(); ++i)
        if (gdi[i] != ours[i])
            return "(" + std::to_string(i % size_t(width)) + ", " + std::to_string(i / size_t(width)) +
                   "): GDI " + (gdi[i] ? "set" : "clear") + ", spans " + (ours[i] ? "set" : "clear");
    return "none";
}

constexpr int kCasesPerFamily = 500;
constexpr int kMaxReported = 10;

TEST(PolygonFill, RandomPolygonsSetTheRegionsPixelsAndPolyPolygonsToo) {
    int failures = 0, compared = 0, painted = 0, nonempty = 0;
    for (const NamedFamily &family : kFamilies) {
        for (uint64_t seed = 1; seed <= kCasesPerFamily; ++seed) {
            Random random(seed * 131 + uint64_t(&family - kFamilies));
            Case c;
            // Mostly small boxes, now and then the layer's usual drawable.
            const bool large = seed % 50 == 0;
            c.width = large ? 760 : random.In(1, 90);
            c.height = large ? 520 : random.In(1, 70);
            family.make(random, c);
            for (const FillRule rule : {FillRule::EvenOdd, FillRule::Winding}) {
                std::string fault;
                const Mask ours = SpanMask(c, rule, fault);
                const Mask region = RegionMask(c, rule);
                std::string difference = FirstDifference(region, ours, c.width);
                const char *against = "region";
                if (difference == "none" && seed % 4 == 0) {
                    difference = FirstDifference(PaintedMask(c, rule), ours, c.width);
                    against = "PolyPolygon";
                    ++painted;
                }
                ++compared;
                if (std::count(region.begin(), region.end(), 1) > 0) ++nonempty;
                if (difference == "none" && fault.empty()) continue;
                if (++failures <= kMaxReported)
                    ADD_FAILURE() << Describe(family.name, seed, rule, c) << "\n  against " << against << ": "
                                  << difference << (fault.empty() ? "" : "\n  " + fault);
            }
        }
    }
    EXPECT_EQ(failures, 0) << "of " << compared << " cases (" << painted << " also painted)";
    // The families are made so that most cases set pixels in the box.
    EXPECT_GT(nonempty, compared / 2) << "of " << compared << " cases";
}

}  // namespace
