// The window tree as an X server keeps it, without the platform: parents,
// children in stacking order (bottom to top), geometry relative to the
// parent, map state, and what follows from them: viewability, origins in the
// top-level window's buffer, the areas that cover a window, the deepest
// window under a point, restacking, the crossing events of a pointer move and
// window gravity. A top-level window is a node without a parent whose inside
// is its back buffer (origin 0, 0); the root is not a node.
//
// Portable: no <windows.h>, no Xlib header; the protocol's constants it needs
// are below. Coordinates are 32-bit and kept within +-kLimit, so no sum of
// two of them overflows.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace window_tree {

using Id = unsigned long;

constexpr int32_t kLimit = 1 << 29;

// The protocol's crossing details, stack modes and gravities.
enum Detail { kAncestor = 0, kVirtual = 1, kInferior = 2, kNonlinear = 3, kNonlinearVirtual = 4 };
enum StackMode { kAbove = 0, kBelow = 1, kTopIf = 2, kBottomIf = 3, kOpposite = 4 };
enum Gravity {
    kUnmapGravity = 0,  // ForgetGravity as a bit gravity
    kNorthWest = 1, kNorth = 2, kNorthEast = 3, kWest = 4, kCenter = 5, kEast = 6,
    kSouthWest = 7, kSouth = 8, kSouthEast = 9, kStatic = 10
};

struct Box {
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    bool operator==(const Box &o) const { return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1; }
};
Box Intersect(const Box &a, const Box &b);

// Position of the outer corner (the border's) relative to the parent's
// inside, the inside's size, the border's width.
struct Geometry {
    int32_t x = 0, y = 0, width = 1, height = 1, border = 0;
};

struct Node {
    Id parent = 0;               // 0 for a top-level window
    std::vector<Id> children;    // bottom to top
    Geometry geometry;
    bool mapped = false;
    bool input_only = false;     // receives input, draws and covers nothing
    int win_gravity = kNorthWest;
};

// A set of pixels as X computes a visible region here: the bound less the
// union of the covering boxes, in the top-level window's coordinates.
struct Area {
    Box bound;
    std::vector<Box> covers;
};

// One EnterNotify or LeaveNotify of a pointer move.
struct Crossing {
    Id window;
    bool enter;
    int detail;
    bool operator==(const Crossing &o) const { return window == o.window && enter == o.enter && detail == o.detail; }
};

class Tree {
public:
    // A top-level window gets a node when it first takes part in a tree.
    void AddTopLevel(Id w, int32_t width, int32_t height, bool mapped);
    // A new child on top of its siblings, unmapped. False when the parent is
    // no node or the id is taken.
    bool AddChild(Id w, Id parent, const Geometry &geometry, bool input_only);
    // w and its subtree leave the tree.
    void Remove(Id w);

    const Node *Find(Id w) const;
    Node *Find(Id w);
    bool IsSubwindow(Id w) const;
    bool HasChildren(Id w) const;
    Id TopLevelOf(Id w) const;  // 0 for no node
    // w, then its parent, ... up to its top-level window.
    std::vector<Id> Ancestry(Id w) const;
    // w's subtree, innermost first: each window after all its inferiors.
    std::vector<Id> SubtreeInnermostFirst(Id w) const;
    // w's subtree, each window before its inferiors, children bottom to top.
    std::vector<Id> SubtreeOutermostFirst(Id w) const;
    bool IsInferior(Id w, Id of) const;  // w lies strictly below `of`
    bool Viewable(Id w) const;           // w and every ancestor mapped

    // The origin of w's inside in its top-level window's coordinates.
    void Origin(Id w, int32_t &x, int32_t &y) const;
    Box InsideBox(Id w) const;  // in the top-level's coordinates
    Box OuterBox(Id w) const;   // with the border
    // The part of w's outer box that is visible: inside its ancestors, not
    // under a mapped InputOutput sibling of it or of an ancestor. Empty bound
    // when w is not viewable.
    Area Outer(Id w) const;
    // The visible part of w's inside; with children unless include_inferiors.
    Area Visible(Id w, bool include_inferiors) const;

    // The deepest viewable window whose outer box holds the point (top-level
    // coordinates), top first; the top-level itself when no child does; 0
    // when the point is outside it or it is not mapped.
    Id Deepest(Id top, int32_t x, int32_t y) const;

    // Restacks w among its siblings: above or below the sibling, or above
    // or below all of them when sibling is 0. TopIf, BottomIf and Opposite
    // act as X has them for the sibling (or any sibling) overlapping w.
    // False when nothing changed.
    bool Restack(Id w, Id sibling, int mode);
    // Moves a child w under a new parent at (x, y), on top of its new
    // siblings; false for a top-level window, or a parent in w's subtree.
    bool Reparent(Id w, Id parent, int32_t x, int32_t y);
    // A child leaves its parent to be a top-level window with its subtree:
    // at 0, 0 of its own buffer, without a border. False for a top-level
    // window or no node.
    bool Detach(Id w);
    // A top-level window (with its subtree, or no node yet) becomes a child
    // of parent with this geometry, on top of its siblings, its map state
    // kept. False for a child, a parent that is no node or lies in w's tree.
    bool Adopt(Id w, Id parent, const Geometry &geometry, bool input_only);

private:
    bool Overlaps(Id w, Id other) const;
    std::unordered_map<Id, Node> nodes_;
};

// The EnterNotify and LeaveNotify events, in order, of the pointer moving
// from window `from` to window `to` (0 for a place outside the tree: another
// application's window or the desktop, which relate to nothing here).
std::vector<Crossing> CrossingSequence(const Tree &tree, Id from, Id to);

// How far a child with this window gravity moves when its parent's inside
// grows by dw x dh.
void GravityOffset(int gravity, int32_t dw, int32_t dh, int32_t &dx, int32_t &dy);

}  // namespace window_tree
