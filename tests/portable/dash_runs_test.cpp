// Cutting long dashed runs: the pieces together are the run, every piece but
// the last of a run ends where a dash of the whole run begins, no piece is
// longer than its share of periods, and corners stay inside a piece.
#include <gtest/gtest.h>

#include "gfx/dash_runs.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

namespace rb = request_bounds;

rb::PointRuns Runs(const std::vector<std::vector<rb::Point>> &lines) {
    rb::PointRuns runs;
    for (const auto &line : lines) {
        runs.points.insert(runs.points.end(), line.begin(), line.end());
        runs.lengths.push_back(int32_t(line.size()));
    }
    return runs;
}

std::vector<std::vector<rb::Point>> Split(const rb::PointRuns &runs) {
    std::vector<std::vector<rb::Point>> lines;
    size_t at = 0;
    for (int32_t length : runs.lengths) {
        lines.emplace_back(runs.points.begin() + std::ptrdiff_t(at),
                           runs.points.begin() + std::ptrdiff_t(at + size_t(length)));
        at += size_t(length);
    }
    return lines;
}

bool Same(const rb::Point &a, const rb::Point &b) { return a.x == b.x && a.y == b.y; }

double Length(const std::vector<rb::Point> &line, int32_t pen) {
    double total = 0;
    for (size_t i = 1; i < line.size(); ++i) total += rb::DashedLength(line[i - 1], line[i], pen);
    return total;
}

TEST(DashRuns, LengthsAreMeasuredAsGdisDashesMeasureThem) {
    // A 1-pixel pen counts steps along the longer axis, a wider one length.
    EXPECT_EQ(rb::DashedLength({0, 0}, {300, 400}, 0), 400);
    EXPECT_EQ(rb::DashedLength({0, 0}, {300, 400}, 1), 400);
    EXPECT_EQ(rb::DashedLength({0, 0}, {300, 400}, 2), 500);
    EXPECT_EQ(rb::DashPeriod(0), 4);
    EXPECT_EQ(rb::DashPeriod(1), 4);
    EXPECT_EQ(rb::DashPeriod(5), 20);
    // Long means more than kLongDashedRun periods along the whole run.
    const int32_t limit = int32_t(rb::kLongDashedRun * 4);
    EXPECT_FALSE(rb::HasLongDashedRun(Runs({{{0, 0}, {limit, 0}}}), 1));
    EXPECT_TRUE(rb::HasLongDashedRun(Runs({{{0, 0}, {limit + 1, 0}}}), 1));
    EXPECT_TRUE(rb::HasLongDashedRun(Runs({{{0, 0}}, {{0, 0}, {limit / 2, 0}, {limit / 2, limit}}}), 1));
    EXPECT_FALSE(rb::HasLongDashedRun(Runs({{{0, 0}, {limit + 1, 0}}}), 2)) << "period 8";
}

TEST(DashRuns, PiecesJoinUpAndBeginWhereADashBegins) {
    struct Case {
        const char *name;
        std::vector<std::vector<rb::Point>> lines;
        int32_t pen;
    };
    const Case cases[] = {
        {"horizontal", {{{0, 10}, {65529, 10}}}, 1},
        {"vertical, upwards", {{{5, 65000}, {5, -400}}}, 0},
        {"diagonal", {{{-3, 2}, {60000, 1234}}}, 1},
        {"wide pen, steep", {{{0, 0}, {700, 65000}}}, 7},
        {"rectangle outline", {{{500, 0}, {999, 0}, {999, 40000}, {0, 40000}, {0, 0}, {500, 0}}}, 1},
        {"short run kept whole beside a long one", {{{0, 0}, {50, 50}}, {{0, 9}, {30000, 9}}}, 3},
        {"single point", {{{4, 4}}}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const rb::PointRuns in = Runs(c.lines);
        rb::PointRuns out;
        rb::CutDashedRuns(in, c.pen, out);
        const auto pieces = Split(out);
        const double piece = double(rb::kDashPeriodsPerPiece * rb::DashPeriod(c.pen));
        size_t next = 0;
        for (const auto &line : c.lines) {
            // The pieces of this run: consecutive, each starting where the
            // one before ended, the first at the run's start, the last at its end.
            ASSERT_LT(next, pieces.size());
            EXPECT_TRUE(Same(pieces[next].front(), line.front()));
            double walked = 0;
            std::vector<rb::Point> joined = pieces[next];
            const size_t first = next;
            for (++next; next < pieces.size() && Same(pieces[next].front(), joined.back()) &&
                         walked + Length(pieces[next - 1], c.pen) < Length(line, c.pen) - 0.5;
                 ++next) {
                walked += Length(pieces[next - 1], c.pen);
                // Each cut lies where a dash of the whole run begins: a whole
                // number of pieces from the start, within the rounding of a
                // diagonal point.
                EXPECT_NEAR(std::fmod(walked + 1, piece), 1, 1.5) << "cut " << next - first;
                joined.insert(joined.end(), pieces[next].begin() + 1, pieces[next].end());
            }
            EXPECT_TRUE(Same(joined.back(), line.back()));
            EXPECT_NEAR(Length(joined, c.pen), Length(line, c.pen), 0.01 * Length(line, c.pen) + 1);
            // Every corner of the run is inside one piece, never at a cut.
            for (size_t i = 1; i + 1 < line.size(); ++i) {
                bool inside = false;
                for (size_t k = first; k < next; ++k)
                    for (size_t j = 1; j + 1 < pieces[k].size(); ++j) inside = inside || Same(pieces[k][j], line[i]);
                EXPECT_TRUE(inside) << "corner " << i;
            }
            for (size_t k = first; k < next; ++k) EXPECT_LE(Length(pieces[k], c.pen), piece + 2) << "piece " << k;
            if (!rb::HasLongDashedRun(Runs({line}), c.pen) && Length(line, c.pen) <= piece) {
                EXPECT_EQ(next - first, 1u) << "a short run stays whole";
            }
        }
        EXPECT_EQ(next, pieces.size());
    }
}

TEST(DashRuns, ClosedRunsEndAtTheirFirstPoint) {
    rb::PointRuns out;
    rb::CloseRuns(Runs({{{0, 0}, {10, 0}, {10, 10}}, {{5, 5}}, {{1, 1}, {2, 2}}}), out);
    ASSERT_EQ(out.lengths, (std::vector<int32_t>{4, 1, 3}));
    EXPECT_TRUE(Same(out.points[3], rb::Point{0, 0}));
    EXPECT_TRUE(Same(out.points[4], rb::Point{5, 5}));
    EXPECT_TRUE(Same(out.points[7], rb::Point{1, 1}));
}

TEST(DashRuns, LongDashedArcsAreDrawnFromPoints) {
    // GDI's own arc cannot be cut, so a long dashed outline comes as runs;
    // solid, or short, it stays GDI's.
    const rb::Target target{760, 520};
    struct Case {
        const char *name;
        int32_t size, dashed;
        rb::ArcKind kind;
        rb::ArcAction action;
    };
    const int32_t kFull = 360 * 64;
    const Case cases[] = {
        {"short dashed circle", 300, 1, rb::ArcKind::Outline, rb::ArcAction::Gdi},
        {"long solid circle", 2000, 0, rb::ArcKind::Outline, rb::ArcAction::Gdi},
        {"long dashed circle", 2000, 1, rb::ArcKind::Outline, rb::ArcAction::Runs},
        {"long dashed filled circle", 2000, 1, rb::ArcKind::Ellipse, rb::ArcAction::Runs},
        {"wider pen, longer period", 2000, 2, rb::ArcKind::Outline, rb::ArcAction::Gdi},
    };
    for (const Case &c : cases) {
        rb::PointRuns runs;
        // The box's top edge touches the middle of the target: the outline crosses it.
        const int32_t x = 380 - c.size / 2, y = 100;
        const rb::ArcPlan plan = rb::PlanArc(target, x, y, c.size, c.size, 0, kFull, c.kind, 1, rb::Join::Miter,
                                             rb::Cap::Flat, runs, c.dashed);
        EXPECT_EQ(int(plan.action), int(c.action)) << c.name;
    }
}

}  // namespace
