// The window tree's rules on their own (built for the host under the
// sanitizers and for Windows), on a three-level tree worked out by hand:
//
//   T 200 x 150 (top-level)
//   +- A at (10, 10), 100 x 80, border 2      inside (12, 12)-(112, 92)
//   |  +- C at (5, 5), 20 x 20, border 1      inside (18, 18)-(38, 38)
//   +- B at (60, 40), 80 x 60, border 0       above A, overlapping it
#include <gtest/gtest.h>

#include "core/window_tree_model.h"

#include <algorithm>

namespace {

using namespace window_tree;

constexpr Id T = 1000, A = 1001, B = 1002, C = 1003;

Tree ThreeLevels() {
    Tree tree;
    tree.AddTopLevel(T, 200, 150, true);
    EXPECT_TRUE(tree.AddChild(A, T, Geometry{10, 10, 100, 80, 2}, false));
    // Children are added bottom to top: B comes after A and so lies above it. The stacking tests
    // start from this order.
    EXPECT_TRUE(tree.AddChild(B, T, Geometry{60, 40, 80, 60, 0}, false));
    EXPECT_TRUE(tree.AddChild(C, A, Geometry{5, 5, 20, 20, 1}, false));
    for (Id w : {A, B, C}) tree.Find(w)->mapped = true;
    return tree;
}

// An id outside the tree is printed as its number, so a wrong answer can still be read in the
// failure message.
std::string Name(Id w) {
    switch (w) {
        case T: return "T";
        case A: return "A";
        case B: return "B";
        case C: return "C";
        case 0: return "outside";
        default: return std::to_string(w);
    }
}

std::string Describe(const std::vector<Crossing> &events) {
    // The detail is used as an index here, so this order must match the values of the detail
    // constants, 0 for Ancestor to 4 for NonlinearVirtual.
    static const char *details[] = {"Ancestor", "Virtual", "Inferior", "Nonlinear", "NonlinearVirtual"};
    std::string text;
    for (const Crossing &c : events) text += Name(c.window) + (c.enter ? " Enter " : " Leave ") + details[c.detail] + "; ";
    return text;
}

TEST(WindowTreeModel, OriginsAndBoxesAddBordersAndPositionsDownTheTree) {
    const Tree tree = ThreeLevels();
    struct Case {
        Id w;
        // Both boxes are in T's coordinates; outer adds the border on each side. A child's
        // position counts from its parent's inside corner: C's inside starts at 12 + 5 + 1 = 18,
        // and its outer box at 17.
        Box inside, outer;
    } cases[] = {
        {T, {0, 0, 200, 150}, {0, 0, 200, 150}},
        {A, {12, 12, 112, 92}, {10, 10, 114, 94}},
        {B, {60, 40, 140, 100}, {60, 40, 140, 100}},
        {C, {18, 18, 38, 38}, {17, 17, 39, 39}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(tree.InsideBox(c.w), c.inside) << Name(c.w);
        EXPECT_EQ(tree.OuterBox(c.w), c.outer) << Name(c.w);
    }
}

TEST(WindowTreeModel, VisibleAreasLeaveOutSiblingsAboveAndChildren) {
    Tree tree = ThreeLevels();
    Area a = tree.Visible(A, false);
    EXPECT_EQ(a.bound, (Box{12, 12, 112, 92}));
    ASSERT_EQ(a.covers.size(), 2u);
    // A cover is cut to the bound: B reaches (140, 100), but only its part within A's inside
    // counts.
    EXPECT_EQ(a.covers[0], (Box{60, 40, 112, 92})) << "B above A";
    EXPECT_EQ(a.covers[1], (Box{17, 17, 39, 39})) << "A's child C, with its border";
    a = tree.Visible(A, true);
    EXPECT_EQ(a.covers.size(), 1u) << "IncludeInferiors draws through C";
    // B is on top: nothing covers it. T is covered by both children.
    EXPECT_TRUE(tree.Visible(B, false).covers.empty());
    // C is not listed for T, as it is no direct child and lies within A's box.
    EXPECT_EQ(tree.Visible(T, false).covers.size(), 2u);
    // Unmapping A hides C: not viewable, nothing visible.
    tree.Find(A)->mapped = false;
    EXPECT_FALSE(tree.Viewable(C));
    EXPECT_TRUE(tree.Visible(C, false).bound.empty());
    EXPECT_EQ(tree.Visible(T, false).covers.size(), 1u) << "only B covers T";
    // An InputOnly sibling covers nothing.
    Tree input = ThreeLevels();
    // This needs a new tree, since A is unmapped in the first one. The cover that remains is C.
    input.Find(B)->input_only = true;
    EXPECT_EQ(input.Visible(A, false).covers.size(), 1u);
}

TEST(WindowTreeModel, TheDeepestViewableWindowHoldsThePoint) {
    Tree tree = ThreeLevels();
    // Borders belong to their window: (17, 17) is on C's border and (11, 11) on A's. Right and
    // bottom edges are exclusive, so (39, 39) is already A and (200, 10) is outside T. At (111,
    // 91) A and B overlap, and B wins as the upper one.
    struct Case {
        int32_t x, y;
        Id expected;
    } cases[] = {{20, 20, C}, {17, 17, C}, {39, 39, A}, {11, 11, A}, {70, 50, B},
                 {111, 91, B}, {5, 5, T}, {199, 149, T}, {200, 10, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(Name(tree.Deepest(T, c.x, c.y)), Name(c.expected)) << "at " << c.x << ", " << c.y;
    tree.Find(B)->mapped = false;
    EXPECT_EQ(Name(tree.Deepest(T, 70, 50)), "A") << "an unmapped window takes no pointer";
}

TEST(WindowTreeModel, CrossingsCarryXsDetails) {
    const Tree tree = ThreeLevels();
    // Leave events run upward from the old window, then Enter events downward to the new one. From
    // C to B the common ancestor T gets no event. An id of 0 stands for outside, so there the
    // chain includes T.
    struct Case {
        Id from, to;
        std::vector<Crossing> expected;
    } cases[] = {
        {C, B, {{C, false, kNonlinear}, {A, false, kNonlinearVirtual}, {B, true, kNonlinear}}},
        {T, C, {{T, false, kInferior}, {A, true, kVirtual}, {C, true, kAncestor}}},
        {C, T, {{C, false, kAncestor}, {A, false, kVirtual}, {T, true, kInferior}}},
        {A, C, {{A, false, kInferior}, {C, true, kAncestor}}},
        {0, C, {{T, true, kNonlinearVirtual}, {A, true, kNonlinearVirtual}, {C, true, kNonlinear}}},
        {C, 0, {{C, false, kNonlinear}, {A, false, kNonlinearVirtual}, {T, false, kNonlinearVirtual}}},
        {B, B, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Describe(CrossingSequence(tree, c.from, c.to)), Describe(c.expected))
            << Name(c.from) << " to " << Name(c.to);
}

TEST(WindowTreeModel, RestackingFollowsTheStackModes) {
    struct Case {
        const char *name;
        // A sibling of 0 compares the window with all its siblings. The children start as A, B, so
        // {A, B} as a result means that nothing moved.
        Id w, sibling;
        int mode;
        std::vector<Id> expected;  // T's children, bottom to top
    } cases[] = {
        {"A above all", A, 0, kAbove, {B, A}},
        {"B below all", B, 0, kBelow, {B, A}},
        {"A above B", A, B, kAbove, {B, A}},
        {"B below A", B, A, kBelow, {B, A}},
        {"A top-if: B covers it", A, 0, kTopIf, {B, A}},
        {"B top-if: nothing covers it", B, 0, kTopIf, {A, B}},
        {"B bottom-if: it covers A", B, 0, kBottomIf, {B, A}},
        {"A opposite", A, B, kOpposite, {B, A}},
    };
    for (const Case &c : cases) {
        // Restack changes the order in place, so each case needs its own tree.
        Tree tree = ThreeLevels();
        tree.Restack(c.w, c.sibling, c.mode);
        EXPECT_EQ(tree.Find(T)->children, c.expected) << c.name;
    }
}

TEST(WindowTreeModel, SubtreesAndReparenting) {
    Tree tree = ThreeLevels();
    const std::vector<Id> innermost = tree.SubtreeInnermostFirst(T);
    ASSERT_EQ(innermost.size(), 4u);
    // Gives a window's position in the list. Only the order of a window and its inferiors is
    // checked; B may stand anywhere before T.
    auto at = [&](Id w) { return std::find(innermost.begin(), innermost.end(), w) - innermost.begin(); };
    EXPECT_LT(at(C), at(A));
    EXPECT_EQ(innermost.back(), T);
    // Allowing this would make A and C each other's ancestors, and a walk up to the top-level
    // window would never end.
    EXPECT_FALSE(tree.Reparent(A, C, 0, 0)) << "into its own inferior";
    // C keeps its size and its border of 1, so its inside moves to 60 + 3 + 1 = 64 and 40 + 4 + 1
    // = 45.
    EXPECT_TRUE(tree.Reparent(C, B, 3, 4));
    EXPECT_EQ(tree.InsideBox(C), (Box{64, 45, 84, 65}));
    EXPECT_TRUE(tree.Find(A)->children.empty());
    // C is B's child by now and must go with it, while A stays.
    tree.Remove(B);
    EXPECT_EQ(tree.Find(C), nullptr);
    EXPECT_EQ(tree.Find(T)->children, std::vector<Id>{A});
}

TEST(WindowTreeModel, ADetachedChildIsATopLevelWindowWithItsSubtree) {
    Tree tree = ThreeLevels();
    EXPECT_FALSE(tree.Detach(T)) << "already a top-level window";
    ASSERT_TRUE(tree.Detach(A));
    EXPECT_EQ(tree.Find(T)->children, std::vector<Id>{B});
    EXPECT_FALSE(tree.IsSubwindow(A));
    // Nothing is done to C itself: its top-level window changes because its parent became one.
    EXPECT_EQ(tree.TopLevelOf(C), A);
    EXPECT_EQ(tree.InsideBox(A), (Box{0, 0, 100, 80})) << "its own buffer, no border";
    EXPECT_EQ(tree.InsideBox(C), (Box{6, 6, 26, 26})) << "C at (5, 5) with its border of 1";
}

TEST(WindowTreeModel, AnAdoptedTopLevelWindowIsAChildWithItsSubtree) {
    Tree tree = ThreeLevels();
    // Adopt refuses a window that is still a child, as the C case shows, so A has to be detached
    // first.
    ASSERT_TRUE(tree.Detach(A));
    EXPECT_FALSE(tree.Adopt(A, C, Geometry{0, 0, 10, 10, 0}, false)) << "into its own inferior";
    EXPECT_FALSE(tree.Adopt(C, B, Geometry{0, 0, 10, 10, 0}, false)) << "C is a child";
    // The new geometry replaces A's old position and border: its inside starts at 60 + 3 + 1 = 64
    // and 40 + 4 + 1 = 45. C keeps its place within A.
    ASSERT_TRUE(tree.Adopt(A, B, Geometry{3, 4, 100, 80, 1}, false));
    EXPECT_EQ(tree.Find(B)->children, std::vector<Id>{A});
    EXPECT_EQ(tree.TopLevelOf(C), T);
    // B's inside at (60, 40), A's at (64, 45), C's at (70, 51).
    EXPECT_EQ(tree.InsideBox(C), (Box{70, 51, 90, 71}));
    const Id U = 9;
    // The last argument becomes the new node's input_only flag.
    ASSERT_TRUE(tree.Adopt(U, A, Geometry{1, 1, 2, 2, 0}, true)) << "a window without a node yet";
    EXPECT_TRUE(tree.Find(U)->input_only);
    EXPECT_EQ(tree.Find(U)->parent, A);
}

TEST(WindowTreeModel, GravityMovesByTheParentsGrowth) {
    // The parent grows by 10 x 20. West and north edges give no move, centred ones half the
    // growth, east and south ones all of it. Static gives no move either.
    struct Case {
        int gravity;
        int32_t dx, dy;
    } cases[] = {{kNorthWest, 0, 0}, {kNorth, 5, 0}, {kNorthEast, 10, 0}, {kWest, 0, 10}, {kCenter, 5, 10},
                 {kEast, 10, 10},    {kSouthWest, 0, 20}, {kSouth, 5, 20}, {kSouthEast, 10, 20}, {kStatic, 0, 0}};
    for (const Case &c : cases) {
        // No case expects -1, so an output that GravityOffset left unset would fail even where the
        // right offset is 0.
        int32_t dx = -1, dy = -1;
        GravityOffset(c.gravity, 10, 20, dx, dy);
        EXPECT_EQ(dx, c.dx) << "gravity " << c.gravity;
        EXPECT_EQ(dy, c.dy) << "gravity " << c.gravity;
    }
}

}  // namespace
