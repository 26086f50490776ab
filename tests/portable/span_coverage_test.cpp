// The coverage of spans already painted: a claim gives back exactly the
// pixels not claimed before, across 64-pixel words, and knows when rows, or
// the whole target, are covered.
#include <gtest/gtest.h>

#include "gfx/span_coverage.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

namespace rb = request_bounds;

// Checks which pixels a claim hands back as new, first with a fixed sequence of claims and then
// with random ones against one flag per pixel. Claim overwrites its second argument with the fresh
// spans, and the coverage object remembers them until Reset, so each claim depends on those before
// it. Text turns a span list into a short string such as "0:10-20 ", so that a whole result is
// compared in one expectation.
std::string Text(const std::vector<rb::Span> &spans) {
    std::string text;
    for (const rb::Span &s : spans)
        text += std::to_string(s.y) + ":" + std::to_string(s.left) + "-" + std::to_string(s.right) + " ";
    return text;
}

TEST(SpanCoverage, ClaimsGiveBackWhatWasNotCoveredYet) {
    rb::SpanCoverage coverage;
    coverage.Reset(200, 3);
    std::vector<rb::Span> fresh;
    struct Step {
        std::vector<rb::Span> claim;
        const char *fresh;
    };
    // The steps share one target and must run in this order. Step 1 claims 0..30 of row 0 and gets
    // only 0-10 and 20-30, because step 0 already took 10..20; right ends are exclusive.
    const Step steps[] = {
        {{{0, 10, 20}}, "0:10-20 "},
        {{{0, 0, 30}}, "0:0-10 0:20-30 "},
        {{{0, 5, 25}}, ""},
        // Across word boundaries, with holes at 63..64 and 127..128.
        {{{1, 0, 63}, {1, 65, 127}, {1, 129, 200}}, "1:0-63 1:65-127 1:129-200 "},
        {{{1, 0, 200}}, "1:63-65 1:127-129 "},
        // Spans sticking out of the target give only their part inside it.
        {{{-1, 0, 9}, {2, -5, 3}, {2, 195, 260}, {3, 0, 9}}, "2:0-3 2:195-200 "},
    };
    for (size_t i = 0; i < sizeof steps / sizeof steps[0]; ++i) {
        coverage.Claim(steps[i].claim, fresh);
        EXPECT_EQ(Text(fresh), steps[i].fresh) << "step " << i;
    }
    // Row 1 is complete by now, but row 0 is covered only up to 30 and row 2 lacks 3..195. The
    // next claim fills exactly these two gaps.
    EXPECT_FALSE(coverage.Full());
    coverage.Claim({{0, 0, 200}, {2, 0, 200}}, fresh);
    EXPECT_EQ(Text(fresh), "0:30-200 2:3-195 ");
    EXPECT_TRUE(coverage.Full());
    // A claim with nothing new must also empty the output, which still holds the two spans of the
    // claim before.
    coverage.Claim({{1, 0, 200}}, fresh);
    EXPECT_TRUE(fresh.empty());

    // Rows are known full from either end of the target.
    coverage.Reset(10, 4);
    coverage.Claim({{0, 0, 10}, {2, 0, 10}, {3, 0, 10}}, fresh);
    EXPECT_TRUE(coverage.RowsFull(0, 1));
    EXPECT_FALSE(coverage.RowsFull(0, 2)) << "row 1 is open";
    EXPECT_TRUE(coverage.RowsFull(2, 4));
    EXPECT_TRUE(coverage.RowsFull(3, 99)) << "rows beyond the target count as full";
    EXPECT_TRUE(coverage.RowsFull(-5, 1));
    EXPECT_FALSE(coverage.Full());
    // Nine of the ten pixels are not enough. Only the claim of column 9 below completes row 1 and
    // with it the target.
    coverage.Claim({{1, 0, 9}}, fresh);
    EXPECT_FALSE(coverage.RowsFull(1, 2));
    coverage.Claim({{1, 9, 10}}, fresh);
    EXPECT_TRUE(coverage.RowsFull(0, 4));
    EXPECT_TRUE(coverage.Full());

    // Reset forgets, also for a target of another size.
    coverage.Reset(64, 1);
    EXPECT_FALSE(coverage.Full());
    coverage.Claim({{0, 0, 64}}, fresh);
    EXPECT_EQ(Text(fresh), "0:0-64 ");
    EXPECT_TRUE(coverage.Full());
}

TEST(SpanCoverage, RandomClaimsMatchAPerPixelModel) {
    uint32_t state = 7;
    auto next = [&](uint32_t range) {
        // A fixed seed and wrapping unsigned arithmetic repeat the same claims on every platform.
        // The shift drops the low bits, which have short cycles in such a generator.
        state = state * 1103515245u + 12345u;
        return int32_t((state >> 8) % range);
    };
    const int32_t width = 300, height = 5;
    rb::SpanCoverage coverage;
    coverage.Reset(width, height);
    std::vector<bool> model(size_t(width * height), false);
    std::vector<rb::Span> fresh;
    for (int round = 0; round < 400; ++round) {
        std::vector<rb::Span> claim;
        for (int32_t y = 0; y < height; ++y) {
            int32_t x = next(40);
            while (x < width) {
                const int32_t right = std::min(width, x + 1 + next(90));
                claim.push_back(rb::Span{y, x, right});
                // The gap is at least one pixel, so the spans of a row arrive from left to right
                // and neither touch nor overlap within one claim.
                x = right + 1 + next(60);
            }
        }
        coverage.Claim(claim, fresh);
        std::vector<bool> expected(model.size(), false);
        for (const rb::Span &s : claim)
            for (int32_t x = s.left; x < s.right; ++x) expected[size_t(s.y * width + x)] = !model[size_t(s.y * width + x)];
        std::vector<bool> got(model.size(), false);
        for (const rb::Span &s : fresh)
            for (int32_t x = s.left; x < s.right; ++x) {
                // The flags alone would hide a pixel covered by two fresh spans, so repeats are
                // caught before the flag is set.
                ASSERT_FALSE(got[size_t(s.y * width + x)]) << "a pixel given twice in round " << round;
                got[size_t(s.y * width + x)] = true;
            }
        ASSERT_EQ(got, expected) << "round " << round;
        // The model takes the new pixels in only after the comparison, since expected was worked
        // out from its state before this claim.
        for (size_t i = 0; i < model.size(); ++i) model[i] = model[i] || expected[i];
    }
}

}  // namespace
