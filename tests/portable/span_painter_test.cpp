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
    // Results are computed on all 32 bits; Expected applies the plane mask afterwards. Function 15
    // has no case of its own and falls to the default, as would a number out of range.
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

// Bits set in pm come from the function, the rest stay as in d. With f 3, s 0x12, d 0x34 and pm
// 0x0F this is 0x02 | 0x30 = 0x32. A pm of 0 gives back d whatever the function.
uint32_t Expected(int f, uint32_t s, uint32_t d, uint32_t pm) { return (XFunction(f, s, d) & pm) | (d & ~pm); }

TEST(SpanPainter, EveryFunctionWithPlaneMasksFollowsXsDefinition) {
    // The fixed seed draws the same numbers on each run, so a failing combination comes back with
    // the same values.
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
                // The painter changes row in place, and functions such as GXxor read the old
                // destination, so the old pixels must be saved before painting.
                const std::vector<uint32_t> before = row;
                PaintSource ps;
                ps.kind = PaintSource::Kind::Pattern;
                ps.op = ReduceSource(f, pm);
                // A plain copy is right only for GXcopy on all planes: with another function it
                // would skip the arithmetic, and with a smaller mask it would overwrite planes
                // that must stay.
                ps.copy = f == 3 && pm == ~0u;
                ps.source = ConstPixels{src.data(), 9, 1, 9};
                SpanPainter painter(Pixels{row.data(), 9, 1, 9}, ps);
                // The right end is exclusive: pixels 1 to 7 are painted, and pixels 0 and 8 must
                // keep their old values.
                painter.Span(0, 1, 8);
                for (size_t i = 0; i < row.size(); ++i) {
                    const uint32_t want = (i >= 1 && i < 8) ? Expected(f, src[i], before[i], pm) : before[i];
                    EXPECT_EQ(row[i], want) << "pattern function " << f << " plane mask " << pm << " at " << i;
                }
            }
}

// Draws one character per pixel, and '?' for a value other than 0, 1 or 2. A line break follows
// each full row, the last one too, so expected pictures must end in one. The width must not be 0,
// as it divides the index.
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
        // What a Select source does where the pattern is 0. The empty SolidOp leaves the pixel
        // alone, which shows as 'o'; the opaque case writes 0 there instead, which shows as '.'.
        SolidOp back;
        const char *picture;
    } cases[] = {
        {"tile", PaintSource::Kind::Pattern, SolidOp{}, "......\n.#..#.\n......\n.#..#.\n"},
        {"stipple", PaintSource::Kind::Select, SolidOp{}, "oooooo\no#oo#o\noooooo\no#oo#o\n"},
        {"opaque stipple", PaintSource::Kind::Select, ReduceSolid(3, 0, ~0u), "......\n.#..#.\n......\n.#..#.\n"},
    };
    for (const Case &c : cases) {
        // The target starts as 2, a value that neither the pattern nor the fore and back colours
        // write, so an untouched pixel can be told from a painted 0.
        std::vector<uint32_t> target(6 * 4, 2);
        PaintSource ps;
        ps.kind = c.kind;
        ps.op = ReduceSource(3, ~0u);
        ps.copy = true;
        ps.fore = ReduceSolid(3, 1, ~0u);
        ps.back = c.back;
        ps.source = tile;
        ps.origin_x = 1 - 3 * 1000;  // far away: the repeat is taken modulo the size
        // The origin is (-2999, 15). Column 1 is 3000 past it, a multiple of 3, so the corner
        // falls on columns 1 and 4. Row 1 is 14 before it, a multiple of 2, so it falls on rows 1
        // and 3. Row 0 is at -15, which must count as pattern row 1, not -1.
        ps.origin_y = 1 + 2 * 7;
        ps.wrap = true;
        SpanPainter painter(Pixels{target.data(), 6, 4, 6}, ps);
        for (int32_t y = 0; y < 4; ++y) painter.Span(y, 0, 6);
        EXPECT_EQ(Picture(target, 6), std::string(c.picture)) << c.name;
    }
}

// The row copy and the filled run are fast paths: they give the general
// loop's bytes on awkward sizes, tiles wrapping at any phase.
TEST(SpanPainter, FastPathsGiveTheGeneralLoopsPixels) {
    std::mt19937 rng(11);
    // 0 is an empty span that must change nothing; the others lie on and around 16 and 32, and 67
    // leaves 3 pixels over after whole blocks of either size.
    const int32_t widths[] = {0, 1, 15, 16, 31, 32, 33, 67};
    for (int32_t w : widths)
        for (int32_t tile_w : {1, 3, 16, 17}) {
            std::vector<uint32_t> tile(size_t(tile_w) * 2);
            for (uint32_t &t : tile) t = rng() & 0xFFFFFFu;
            // Both rows start out equal, with 4 spare pixels on each side of the span, so a write
            // past either end makes a difference too.
            std::vector<uint32_t> fast(size_t(w) + 8, 7), slow = fast;
            PaintSource ps;
            ps.kind = PaintSource::Kind::Pattern;
            ps.op = ReduceSource(3, ~0u);
            ps.source = ConstPixels{tile.data(), tile_w, 2, size_t(tile_w)};
            // The cast comes before the subtraction: in unsigned arithmetic a remainder below 50
            // would wrap around instead of giving a negative origin. The range is -50 to 49.
            ps.origin_x = int64_t(rng() % 100) - 50;
            ps.origin_y = 3;
            ps.wrap = true;
            ps.copy = true;
            SpanPainter(Pixels{fast.data(), w + 8, 1, size_t(w) + 8}, ps).Span(0, 4, 4 + w);
            // Only this flag differs between the two painters. The op is already GXcopy on all
            // planes, so the flag may change the way the pixels are written but not their values.
            ps.copy = false;
            SpanPainter(Pixels{slow.data(), w + 8, 1, size_t(w) + 8}, ps).Span(0, 4, 4 + w);
            EXPECT_TRUE(fast == slow) << "tile copy, width " << w << ", tile width " << tile_w;
            // A solid copy on every plane fills; the rest of the row stays.
            std::vector<uint32_t> filled(size_t(w) + 8, 7), want = filled;
            PaintSource solid;
            solid.fore = ReduceSolid(3, 0x123456, ~0u);
            SpanPainter(Pixels{filled.data(), w + 8, 1, size_t(w) + 8}, solid).Span(0, 4, 4 + w);
            for (int32_t x = 4; x < 4 + w; ++x) want[size_t(x)] = 0x123456;
            EXPECT_TRUE(filled == want) << "solid fill, width " << w;
            // Every function on a solid source, blocks and tail alike.
            for (int f = 0; f < 16; ++f) {
                std::vector<uint32_t> row(size_t(w) + 8), before;
                for (uint32_t &p : row) p = rng();
                before = row;
                PaintSource any;
                // The mask cuts through bytes and leaves out the top one. GXcopy over 0xFFFFFFFF
                // must give 0x90E10F | 0xFF0F00F0 = 0xFF9FE1FF.
                any.fore = ReduceSolid(f, 0x96E10F, 0xF0FF0F);
                SpanPainter(Pixels{row.data(), w + 8, 1, size_t(w) + 8}, any).Span(0, 4, 4 + w);
                for (int32_t x = 0; x < w + 8; ++x) {
                    const uint32_t d = before[size_t(x)];
                    const uint32_t expect = (x >= 4 && x < 4 + w) ? Expected(f, 0x96E10F, d, 0xF0FF0F) : d;
                    ASSERT_EQ(row[size_t(x)], expect) << "function " << f << ", width " << w << ", at " << x;
                }
            }
        }
}

// A rectangle painted in one call gives what a call per row gives, for
// every kind of source and solid function, the rows around it untouched.
TEST(SpanPainter, RowsInOneCallGiveTheRowByRowPixels) {
    std::mt19937 rng(13);
    // The middle column is 0 in both rows, so a Select source uses its back operation there.
    const std::vector<uint32_t> pattern = {0x10, 0, 0x30, 0x40, 0, 0x60};
    const ConstPixels tile{pattern.data(), 3, 2, 3};
    for (int32_t w : {0, 1, 15, 16, 33})
        for (int f = 0; f < 16; ++f)
            for (int kind = 0; kind < 3; ++kind) {
                PaintSource ps;
                ps.kind = kind == 0 ? PaintSource::Kind::Solid : kind == 1 ? PaintSource::Kind::Pattern
                                                                           : PaintSource::Kind::Select;
                ps.fore = ReduceSolid(f, 0x96E10F, 0xF0FF0F);
                ps.back = ReduceSolid(f, 0x0A0B0C, 0xF0FF0F);
                ps.op = ReduceSource(f, 0xF0FF0F);
                ps.source = tile;
                ps.wrap = true;
                // The painted part is rows 1 to 4 and w columns from column 3, which leaves one
                // row above and below and 3 columns on each side. Random pixels make a stray write
                // there show up.
                std::vector<uint32_t> whole(size_t(w + 6) * 6), by_row;
                for (uint32_t &p : whole) p = rng();
                by_row = whole;
                const Pixels a{whole.data(), w + 6, 6, size_t(w) + 6}, b{by_row.data(), w + 6, 6, size_t(w) + 6};
                SpanPainter(a, ps).Rows(1, 5, 3, 3 + w);
                SpanPainter row_painter(b, ps);
                for (int32_t y = 1; y < 5; ++y) row_painter.Span(y, 3, 3 + w);
                ASSERT_TRUE(whole == by_row) << "width " << w << ", function " << f << ", kind " << kind;
            }
}

// Writes down each span as it arrives, so a comparison of the text checks the order and the number
// of spans as well as their ends.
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
    // The box cuts this span to 1-20, and the region then splits it in three, the last part ending
    // at 20 although its box runs to 30. Row 2 lies between the region's bands and row 4 below
    // them, so those spans give nothing.
    clip.Span(0, -5, 50);
    clip.Span(1, 3, 7);
    clip.Span(2, 0, 20);
    clip.Span(3, 4, 5);
    clip.Span(4, 0, 9);
    EXPECT_EQ(out.text, "0:1-4 0:6-8 0:10-20 1:3-4 1:6-7 3:4-5 ");
    Recorder whole;
    // Without a region the box alone cuts. The rectangle reaches the sink as one span per row, for
    // rows 0 and 1 only.
    ClipSink box_only(nullptr, Box{0, 0, 5, 2}, whole);
    box_only.Rectangle(Box{-3, -3, 3, 9});
    EXPECT_EQ(whole.text, "0:0-3 1:0-3 ");
}

}  // namespace
