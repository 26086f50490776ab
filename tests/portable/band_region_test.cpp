// Band regions against a plain per-pixel model: random sets of boxes on a
// small grid, every operation's pixels compared with the model's, and the
// canonical form checked by building the same pixels in different ways.
#include <gtest/gtest.h>

#include "gfx/band_region.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using spans::BandRegion;
using spans::Box;

// The model covers this window of the plane; random boxes stay inside it
// with a margin for offsets and growth.
constexpr int32_t kLo = -16, kHi = 56, kSide = kHi - kLo;

// A row-major grid of kSide x kSide = 72 x 72 cells holding 0 or 1. Pixel (0, 0) sits at 16 * 72 +
// 16 = 1168. Nothing checks the range, so callers must keep x and y in [kLo, kHi); x = 56 would
// land on the next row's first cell.
struct Model {
    std::vector<uint8_t> in = std::vector<uint8_t>(size_t(kSide) * kSide, 0);
    uint8_t &at(int32_t x, int32_t y) { return in[size_t(y - kLo) * kSide + size_t(x - kLo)]; }
    uint8_t at(int32_t x, int32_t y) const { return in[size_t(y - kLo) * kSide + size_t(x - kLo)]; }
};

// Boxes are half-open, so one of zero width or height marks nothing. Overlapping boxes write the
// same 1 again, which keeps cells at 0 or 1 as the bitwise rules below need.
Model ModelOf(const std::vector<Box> &boxes) {
    Model m;
    for (const Box &b : boxes)
        for (int32_t y = b.y0; y < b.y1; ++y)
            for (int32_t x = b.x0; x < b.x1; ++x) m.at(x, y) = 1;
    return m;
}

// Checks the region's form (sorted, disjoint, non-touching, no two equal
// adjacent bands) and its pixels against the model; "" when both hold.
std::string Mismatch(const BandRegion &r, const Model &m) {
    const auto &bands = r.bands();
    const auto &xs = r.xs();
    for (size_t i = 0; i < bands.size(); ++i) {
        const auto &b = bands[i];
        // A band owns the edges xs[first, last), left and right alternating, so their number must
        // be even and not zero.
        if (b.y0 >= b.y1 || b.first >= b.last || (b.last - b.first) % 2) return "band " + std::to_string(i) + " malformed";
        // Strictly rising edges cover both rules at once: 0,5,5,8 fails because the intervals
        // touch and should be the single 0,8.
        for (uint32_t k = b.first; k < b.last; ++k)
            if (k > b.first && xs[k] <= xs[k - 1]) return "band " + std::to_string(i) + " intervals unsorted or touching";
        if (i > 0) {
            const auto &p = bands[i - 1];
            if (p.y1 > b.y0) return "bands " + std::to_string(i) + " overlap";
            // Equal adjacent bands must be one: rows 0-3 and 3-5 both with edges 0,10 should be
            // rows 0-5. A gap between the bands makes them legitimate. Comparing the edge counts
            // first keeps std::equal inside both runs.
            if (p.y1 == b.y0 && p.last - p.first == b.last - b.first &&
                std::equal(xs.begin() + p.first, xs.begin() + p.last, xs.begin() + b.first))
                return "bands " + std::to_string(i) + " not coalesced";
        }
    }
    for (int32_t y = kLo; y < kHi; ++y)
        for (int32_t x = kLo; x < kHi; ++x)
            if (r.Contains(x, y) != (m.at(x, y) != 0))
                return "pixel " + std::to_string(x) + "," + std::to_string(y) + " expected " +
                       std::to_string(m.at(x, y));
    // Nothing outside the model's window.
    const Box box = r.box();
    // The pixel loop asks only about the window, so the bounding box has to rule out pixels beyond
    // it.
    if (!r.empty() && (box.x0 < kLo || box.y0 < kLo || box.x1 > kHi || box.y1 > kHi)) return "box outside the window";
    return "";
}

std::vector<Box> RandomBoxes(std::mt19937 &rng, int count) {
    // Edges fall between -4 and 48, so an offset or growth of up to 3 stays within the model's -16
    // to 56. Size 0 is included to produce empty boxes.
    std::uniform_int_distribution<int32_t> pos(-4, 36), size(0, 12);
    std::vector<Box> boxes;
    for (int i = 0; i < count; ++i) {
        const int32_t x = pos(rng), y = pos(rng);
        boxes.push_back(Box{x, y, x + size(rng), y + size(rng)});
    }
    return boxes;
}

// Lists the corners as (x0,y0,x1,y1) so that a failing random case can be rebuilt by hand.
std::string Name(const std::vector<Box> &boxes) {
    std::string s;
    for (const Box &b : boxes)
        s += "(" + std::to_string(b.x0) + "," + std::to_string(b.y0) + "," + std::to_string(b.x1) + "," +
             std::to_string(b.y1) + ")";
    return s;
}

TEST(BandRegion, BuiltFromBoxesHoldsTheirPixels) {
    std::mt19937 rng(1);
    // The count runs from 0 to 8, so every ninth round builds a region from no boxes at all.
    for (int round = 0; round < 300; ++round) {
        const auto boxes = RandomBoxes(rng, round % 9);
        const BandRegion r = BandRegion::FromBoxes(boxes.data(), boxes.size());
        EXPECT_EQ(Mismatch(r, ModelOf(boxes)), "") << Name(boxes);
    }
}

TEST(BandRegion, SetOperationsMatchThePixelModel) {
    std::mt19937 rng(2);
    for (int round = 0; round < 300; ++round) {
        // The counts cycle with periods 6 and 5, so every pairing of 1-6 boxes with 1-5 boxes
        // comes up within 30 rounds.
        const auto ba = RandomBoxes(rng, 1 + round % 6), bb = RandomBoxes(rng, 1 + round % 5);
        const BandRegion a = BandRegion::FromBoxes(ba.data(), ba.size());
        const BandRegion b = BandRegion::FromBoxes(bb.data(), bb.size());
        const Model ma = ModelOf(ba), mb = ModelOf(bb);
        struct Case {
            const char *name;
            BandRegion got;
            int (*rule)(int, int);
        } cases[] = {
            {"intersect", a.Intersect(b), [](int p, int q) { return p & q; }},
            {"union", a.Union(b), [](int p, int q) { return p | q; }},
            {"subtract", a.Subtract(b), [](int p, int q) { return p & !q; }},
            {"xor", a.Xor(b), [](int p, int q) { return p ^ q; }},
        };
        for (const Case &c : cases) {
            Model want;
            // Both models share one layout, so the same index means the same pixel in each.
            for (size_t i = 0; i < want.in.size(); ++i) want.in[i] = uint8_t(c.rule(ma.in[i], mb.in[i]));
            EXPECT_EQ(Mismatch(c.got, want), "") << c.name << " of " << Name(ba) << " and " << Name(bb);
        }
    }
}

TEST(BandRegion, SamePixelsGiveEqualRegions) {
    std::mt19937 rng(3);
    for (int round = 0; round < 200; ++round) {
        const auto boxes = RandomBoxes(rng, 1 + round % 7);
        const BandRegion whole = BandRegion::FromBoxes(boxes.data(), boxes.size());
        // Adding one box at a time to an empty region must end in the same form as building from
        // all of them, since equal pixels are expected to compare equal.
        BandRegion piecewise;
        for (const Box &b : boxes) piecewise = piecewise.Union(BandRegion::FromBox(b));
        EXPECT_TRUE(whole == piecewise) << Name(boxes);
        // The same pixels again, as a mask.
        const Model m = ModelOf(boxes);
        // Widens each cell to one 32-bit mask element, keeping the row order; the kLo, kLo origin
        // puts the first element back at the window's corner.
        std::vector<uint32_t> mask(m.in.begin(), m.in.end());
        const BandRegion masked = BandRegion::FromMask(mask.data(), kSide, kSide, kSide, kLo, kLo);
        EXPECT_TRUE(whole == masked) << Name(boxes);
        EXPECT_TRUE(whole.Xor(whole).empty()) << Name(boxes);
        // An empty region shifted is still empty and equals itself, so only a non-empty one must
        // differ after the move.
        if (!whole.empty()) {
            EXPECT_FALSE(whole == whole.Offset(1, 0)) << Name(boxes);
        }
    }
}

TEST(BandRegion, OffsetGrowAndShrinkMatchThePixelModel) {
    std::mt19937 rng(4);
    std::uniform_int_distribution<int32_t> amount(-3, 3);
    for (int round = 0; round < 300; ++round) {
        const auto boxes = RandomBoxes(rng, 1 + round % 5);
        const Model m = ModelOf(boxes);
        const BandRegion r = BandRegion::FromBoxes(boxes.data(), boxes.size());
        const int32_t dx = amount(rng), dy = amount(rng);
        const std::string name = Name(boxes) + " by " + std::to_string(dx) + "," + std::to_string(dy);
        Model moved;
        for (int32_t y = kLo; y < kHi; ++y)
            for (int32_t x = kLo; x < kHi; ++x)
                if (m.at(x, y)) moved.at(x + dx, y + dy) = 1;
        EXPECT_EQ(Mismatch(r.Offset(dx, dy), moved), "") << "offset " << name;
        // Grow by a box: the pixels with an in-pixel within |d|; shrink: those
        // whose whole neighbourhood is in. Per axis, in the order Grow applies them.
        auto grow_axis = [](const Model &from, int32_t d, bool horizontal) {
            Model out;
            const int32_t reach = d < 0 ? -d : d;
            // The margin of 4 exceeds the largest reach of 3, so x + k and y + k stay inside the
            // grid. Grown pixels lie within -7 to 50, well clear of the skipped border.
            for (int32_t y = kLo + 4; y < kHi - 4; ++y)
                for (int32_t x = kLo + 4; x < kHi - 4; ++x) {
                    bool any = false, all = true;
                    for (int32_t k = -reach; k <= reach; ++k) {
                        const uint8_t v = horizontal ? from.at(x + k, y) : from.at(x, y + k);
                        any = any || v;
                        all = all && v;
                    }
                    // On one axis, 10-15 grown by 2 becomes 8-17, and shrunk by 2 becomes 12-13.
                    // With d = 0 only the pixel itself is looked at, so nothing changes.
                    out.at(x, y) = uint8_t(d >= 0 ? any : all);
                }
            return out;
        };
        // Horizontal first, then vertical: when one axis grows and the other shrinks, swapping the
        // passes can give different pixels.
        const Model grown = grow_axis(grow_axis(m, dx, true), dy, false);
        EXPECT_EQ(Mismatch(r.Grow(dx, dy), grown), "") << "grow " << name;
    }
}

TEST(BandRegion, ClassifiesBoxesAndAnswersRows) {
    const Box parts[] = {{0, 0, 10, 10}, {20, 0, 30, 5}};
    const BandRegion r = BandRegion::FromBoxes(parts, 2);
    // The box filling the gap from 10 to 20 is Out because edges are half-open. The one spanning
    // both parts is only Part because of that gap, and a zero-width box is Out even inside the
    // region.
    struct Case {
        Box box;
        BandRegion::RectIn want;
    } cases[] = {
        {{2, 2, 8, 8}, BandRegion::RectIn::In},     {{0, 0, 10, 10}, BandRegion::RectIn::In},
        {{8, 8, 12, 12}, BandRegion::RectIn::Part}, {{10, 0, 20, 10}, BandRegion::RectIn::Out},
        {{0, 0, 30, 5}, BandRegion::RectIn::Part},  {{3, 3, 3, 9}, BandRegion::RectIn::Out},
    };
    for (const Case &c : cases)
        EXPECT_EQ(int(r.Classify(c.box)), int(c.want))
            << "box " << c.box.x0 << "," << c.box.y0 << "," << c.box.x1 << "," << c.box.y1;
    // Row 4 crosses both parts, row 7 only the taller one, and row 10 is already past the
    // exclusive bottom edge.
    const BandRegion::Row top = r.RowAt(4), low = r.RowAt(7), none = r.RowAt(10);
    // The count is in intervals, two edges each; asserting it stops the test before xs[0] to xs[3]
    // are read from a shorter row.
    ASSERT_EQ(top.count, 2u);
    EXPECT_EQ(top.xs[0], 0);
    EXPECT_EQ(top.xs[1], 10);
    EXPECT_EQ(top.xs[2], 20);
    EXPECT_EQ(top.xs[3], 30);
    ASSERT_EQ(low.count, 1u);
    EXPECT_EQ(none.count, 0u);
    EXPECT_EQ(r.RowAt(-1).count, 0u);
    const Box box = r.box();
    EXPECT_TRUE(box.x0 == 0 && box.y0 == 0 && box.x1 == 30 && box.y1 == 10);
}

TEST(BandRegion, CoordinatesSaturateInsteadOfOverflowing) {
    const Box far{INT32_MAX - 5, INT32_MIN, INT32_MAX, INT32_MIN + 5};
    const BandRegion r = BandRegion::FromBox(far);
    // Clamping may leave nothing of a box this far out, so an empty result is accepted too.
    EXPECT_TRUE(r.empty() || r.box().x1 <= BandRegion::kLimit);
    const BandRegion big = BandRegion::FromBox(Box{-10, -10, 10, 10});
    const BandRegion moved = big.Offset(INT64_C(1) << 40, -(INT64_C(1) << 40));
    EXPECT_LE(moved.box().x1, BandRegion::kLimit);
    EXPECT_GE(moved.box().y0, -BandRegion::kLimit);
    // 2^40 has only zeros in its low 32 bits, so an amount cut to 32 bits would leave the edge at
    // -10 and fail the exact check below.
    const BandRegion grown = big.Grow(INT64_C(1) << 40, INT64_C(1) << 40);
    EXPECT_EQ(grown.box().x0, -BandRegion::kLimit);
    // The box is 20 wide, so taking 10 off each side brings both edges to 0 and leaves no pixels.
    EXPECT_TRUE(big.Grow(-10, 0).empty());
    EXPECT_TRUE(big.Grow(0, -10).empty());
}

}  // namespace
