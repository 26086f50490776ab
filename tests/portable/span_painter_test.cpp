// The span painter and the clip sink: every raster function with plane masks
// against the functions written out as X defines them, tiles and stipples
// read from their origin, and spans cut by a clip region and a box.
#include <gtest/gtest.h>

#include "gfx/span_painter.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace spans;

// X's sixteen functions, written out from their definitions.
uint32_t XFunction(int f, uint32_t s, uint32_t d) {
    switch (f) {
        case 0: return 0;            // GXclear
        case 1: return s & d;        // GXand
        case 2: return s & ~d;       // GXandReverse
        case 3: return s;            // GXcopy
        case 4: return ~s & d;       // GXandInverted
        case 5: return d;            // GXnoop
        case 6: return s ^ d;        // GXxor
        case 7: return s | d;        // GXor
        case 8: return ~(s | d);     // GXnor
        case 9: return ~s ^ d;       // GXequiv
        case 10: return ~d;          // GXinvert
        case 11: return s | ~d;      // GXorReverse
        case 12: return ~s;          // GXcopyInverted
        case 13: return ~s | d;      // GXorInverted
        case 14: return ~(s & d);    // GXnand
        default: return ~0u;         // GXset
    }
}

uint32_t Expected(int f, uint32_t s, uint32_t d, uint32_t pm) { return (XFunction(f, s, d) & pm) | (d & ~pm); }

TEST(SpanPainter, EveryFunctionWithPlaneMasksFollowsXsDefinition) {
    std::mt19937 rng(7);
    const uint32_t masks[] = {~0u, 0xFFFFFFu, 0x00FF00u, 0x0F0F0Fu, 0u, 1u};
    for (int f = 0; f < 16; ++f)
        for (uint32_t pm : masks)
            for (int round = 0; round < 20; ++round) {
                const uint32_t s = rng(), d = rng();
                EXPECT_EQ(ApplyRaster(f, s, d, pm), Expected(f, s, d, pm))
                    << "function " << f << " src " << s << " dst " << d << " plane mask " << pm;
                // The pattern form, on a row of varying sources.
                std::vector<uint32_t> row(9), src(9);
                for (size_t i = 0; i < row.size(); ++i) {
                    row[i] = rng();
                    src[i] = rng();
                }
                const std::vector<uint32_t> before = row;
                PaintSource ps;
                ps.kind = PaintSource::Kind::Pattern;
                ps.op = ReduceSource(f, pm);
                ps.copy = f == 3 && pm == ~0u;
                ps.source = ConstPixels{src.data(), 9, 1, 9};
                SpanPainter painter(Pixels{row.data(), 9, 1, 9}, ps);
                painter.Span(0, 1, 8);
                for (size_t i = 0; i < row.size(); ++i) {
                    const uint32_t want = (i >= 1 && i < 8) ? Expected(f, src[i], before[i], pm) : before[i];
                    EXPECT_EQ(row[i], want) << "pattern function " << f << " plane mask " << pm << " at " << i;
                }
            }
}

std::string Picture(const std::vector<uint32_t> &pixels, int32_t width) {
    std::string s;
    for (size_t i = 0; i < pixels.size(); ++i) {
        s += pixels[i] == 0 ? '.' : pixels[i] == 1 ? '#' : pixels[i] == 2 ? 'o' : '?';
        if (int32_t((i + 1) % size_t(width)) == 0) s += '\n';
    }
    return s;
}

TEST(SpanPainter, TilesAndStipplesRepeatFromTheirOrigin) {
    // A 3 x 2 pattern: value 1 at its corner (0, 0) only.
    const std::vector<uint32_t> pattern = {1, 0, 0, 0, 0, 0};
    const ConstPixels tile{pattern.data(), 3, 2, 3};
    struct Case {
        const char *name;
        PaintSource::Kind kind;
        SolidOp back;
        const char *picture;
    } cases[] = {
        {"tile", PaintSource::Kind::Pattern, SolidOp{}, "......\n.#..#.\n......\n.#..#.\n"},
        {"stipple", PaintSource::Kind::Select, SolidOp{}, "oooooo\no#oo#o\noooooo\no#oo#o\n"},
        {"opaque stipple", PaintSource::Kind::Select, ReduceSolid(3, 0, ~0u), "......\n.#..#.\n......\n.#..#.\n"},
    };
    for (const Case &c : cases) {
        std::vector<uint32_t> target(6 * 4, 2);
        PaintSource ps;
        ps.kind = c.kind;
        ps.op = ReduceSource(3, ~0u);
        ps.copy = true;
        ps.fore = ReduceSolid(3, 1, ~0u);
        ps.back = c.back;
        ps.source = tile;
        ps.origin_x = 1 - 3 * 1000;  // far away: the repeat is taken modulo the size
        ps.origin_y = 1 + 2 * 7;
        ps.wrap = true;
        SpanPainter painter(Pixels{target.data(), 6, 4, 6}, ps);
        for (int32_t y = 0; y < 4; ++y) painter.Span(y, 0, 6);
        EXPECT_EQ(Picture(target, 6), std::string(c.picture)) << c.name;
    }
}

struct Recorder final : SpanSink {
    std::string text;
    void Span(int32_t y, int32_t l, int32_t r) override {
        text += std::to_string(y) + ":" + std::to_string(l) + "-" + std::to_string(r) + " ";
    }
};

TEST(ClipSink, CutsSpansToTheRegionAndTheBox) {
    const Box parts[] = {{0, 0, 4, 2}, {6, 0, 8, 2}, {10, 0, 30, 1}, {2, 3, 5, 4}};
    const BandRegion region = BandRegion::FromBoxes(parts, 4);
    Recorder out;
    ClipSink clip(&region, Box{1, 0, 20, 4}, out);
    clip.Span(0, -5, 50);
    clip.Span(1, 3, 7);
    clip.Span(2, 0, 20);
    clip.Span(3, 4, 5);
    clip.Span(4, 0, 9);
    EXPECT_EQ(out.text, "0:1-4 0:6-8 0:10-20 1:3-4 1:6-7 3:4-5 ");
    Recorder whole;
    ClipSink box_only(nullptr, Box{0, 0, 5, 2}, whole);
    box_only.Rectangle(Box{-3, -3, 3, 9});
    EXPECT_EQ(whole.text, "0:0-3 1:0-3 ");
}

}  // namespace
