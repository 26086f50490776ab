// The window tree's rules, as the X protocol states them; see the header.
#include "core/window_tree_model.h"

#include <algorithm>

namespace window_tree {

namespace {

// Keeps windows in a map from id to node and answers questions about stacking, position and
// visibility by walking parent links and child lists. Each link is stored twice, as a child's
// parent and as an entry in that parent's children, so the mutators change both together. Walks
// upward end at parent 0, which must never be a window's id. Boxes are built from relative
// geometry on demand, in the top-level window's coordinates, so moving a window needs no update
// below it. Sums are made in 64 bits and clamped before they are stored as 32.
int32_t Clamp(int64_t v) { return int32_t(std::min<int64_t>(std::max<int64_t>(v, -kLimit), kLimit)); }

Box Shifted(const Box &b, int32_t dx, int32_t dy) {
    return Box{Clamp(int64_t(b.x0) + dx), Clamp(int64_t(b.y0) + dy), Clamp(int64_t(b.x1) + dx),
               Clamp(int64_t(b.y1) + dy)};
}

// The outer box relative to the parent's inside.
Box OuterInParent(const Geometry &g) {
    // The border lies on both sides: x 10, width 20 and border 2 give an outer box from 10 to 34.
    const int64_t twice = 2 * int64_t(g.border);
    return Box{g.x, g.y, Clamp(int64_t(g.x) + g.width + twice), Clamp(int64_t(g.y) + g.height + twice)};
}

// Right and bottom edges are exclusive: a box from 0 to 10 holds 0 through 9, so boxes that touch
// never share a pixel.
bool Holds(const Box &b, int32_t x, int32_t y) { return x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1; }

}  // namespace

Box Intersect(const Box &a, const Box &b) {
    Box r{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
    // Boxes that miss each other leave inverted edges: 0 to 4 against 6 to 9 gives x0 = 6 and x1 =
    // 4. Resetting them makes every empty result the same box and keeps the odd edges out of later
    // intersections.
    if (r.empty()) r = Box{};
    return r;
}

void Tree::AddTopLevel(Id w, int32_t width, int32_t height, bool mapped) {
    // Creates the node if there is none. On an existing one the children stay, and only the parent
    // link, geometry and map state are set.
    Node &node = nodes_[w];
    node.parent = 0;
    node.geometry = Geometry{0, 0, width, height, 0};
    node.mapped = mapped;
}

bool Tree::AddChild(Id w, Id parent, const Geometry &geometry, bool input_only) {
    Node *p = Find(parent);
    if (!p || nodes_.count(w)) return false;
    p->children.push_back(w);  // may throw: nothing is half made
    Node node;
    node.parent = parent;
    node.geometry = geometry;
    node.input_only = input_only;
    try {
        nodes_.emplace(w, std::move(node));
    } catch (...) {
        // The id was pushed last, so popping it restores the list. Without this the parent would
        // list a child that has no node, and the walks that dereference Find's result for each
        // child would fail.
        Find(parent)->children.pop_back();
        throw;
    }
    return true;
}

void Tree::Remove(Id w) {
    const Node *node = Find(w);
    if (!node) return;
    // Collected before anything is unlinked or erased, because the walk reads the children lists
    // of the very nodes that are about to go.
    const std::vector<Id> gone = SubtreeInnermostFirst(w);
    if (Node *parent = Find(node->parent)) {
        auto &siblings = parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), w), siblings.end());
    }
    for (Id id : gone) nodes_.erase(id);
}

const Node *Tree::Find(Id w) const {
    auto it = nodes_.find(w);
    return it == nodes_.end() ? nullptr : &it->second;
}

Node *Tree::Find(Id w) {
    auto it = nodes_.find(w);
    return it == nodes_.end() ? nullptr : &it->second;
}

bool Tree::IsSubwindow(Id w) const {
    const Node *node = Find(w);
    return node && node->parent != 0;
}

bool Tree::HasChildren(Id w) const {
    const Node *node = Find(w);
    return node && !node->children.empty();
}

Id Tree::TopLevelOf(Id w) const {
    const Node *node = Find(w);
    if (!node) return 0;
    while (node->parent != 0) {
        w = node->parent;
        node = Find(w);
    }
    return w;
}

std::vector<Id> Tree::Ancestry(Id w) const {
    std::vector<Id> chain;
    // Id 0 has no node, so looking up a top-level window's parent gives null and ends the walk. An
    // unknown w gives an empty chain.
    for (const Node *node = Find(w); node; node = Find(node->parent)) {
        chain.push_back(w);
        w = node->parent;
    }
    return chain;
}

std::vector<Id> Tree::SubtreeInnermostFirst(Id w) const {
    std::vector<Id> order = SubtreeOutermostFirst(w);
    std::reverse(order.begin(), order.end());
    return order;
}

std::vector<Id> Tree::SubtreeOutermostFirst(Id w) const {
    std::vector<Id> order;
    if (!Find(w)) return order;
    order.push_back(w);
    // The list is its own work queue: each window visited appends its children, so the order is
    // level by level. A with children B and C, and D under B, gives A, B, C, D. The index matters,
    // since push_back may move the storage and invalidate an iterator.
    for (size_t i = 0; i < order.size(); ++i)
        for (Id child : Find(order[i])->children) order.push_back(child);
    return order;
}

bool Tree::IsInferior(Id w, Id of) const {
    const Node *node = Find(w);
    while (node && node->parent != 0) {
        // The test is on the parent, so a window is not its own inferior. With `of` 0 the answer
        // is false, as the loop stops before it compares a parent of 0.
        if (node->parent == of) return true;
        node = Find(node->parent);
    }
    return false;
}

bool Tree::Viewable(Id w) const {
    for (const Node *node = Find(w); node; node = Find(node->parent))
        if (!node->mapped) return false;
    // The loop also falls through for an unknown id, which must not count as viewable.
    return Find(w) != nullptr;
}

void Tree::Origin(Id w, int32_t &x, int32_t &y) const {
    int64_t ox = 0, oy = 0;
    // Each level adds its position and its border, since x and y place the outer corner. A child
    // at x 10 with border 2 holding one at x 5 with border 1 puts the inner origin at 18. The
    // top-level window adds nothing; an unknown w yields 0, 0.
    for (const Node *node = Find(w); node && node->parent != 0; node = Find(node->parent)) {
        ox += int64_t(node->geometry.x) + node->geometry.border;
        oy += int64_t(node->geometry.y) + node->geometry.border;
    }
    x = Clamp(ox);
    y = Clamp(oy);
}

Box Tree::InsideBox(Id w) const {
    const Node *node = Find(w);
    if (!node) return Box{};
    int32_t x, y;
    Origin(w, x, y);
    return Box{x, y, Clamp(int64_t(x) + node->geometry.width), Clamp(int64_t(y) + node->geometry.height)};
}

Box Tree::OuterBox(Id w) const {
    const Node *node = Find(w);
    if (!node) return Box{};
    if (node->parent == 0) return InsideBox(w);
    int32_t px, py;
    Origin(node->parent, px, py);
    // x and y count from the parent's inside, so the shift is by the parent's origin; w's own
    // origin would add its border a second time.
    return Shifted(OuterInParent(node->geometry), px, py);
}

Area Tree::Outer(Id w) const {
    Area area;
    if (!Viewable(w)) return area;
    area.bound = OuterBox(w);
    // Climbs one level per turn, with w and node moving up together. At each level the bound
    // shrinks to the parent's inside and the siblings stacked above the current window are
    // gathered.
    for (const Node *node = Find(w); node && node->parent != 0;) {
        const Node *parent = Find(node->parent);
        area.bound = Intersect(area.bound, InsideBox(node->parent));
        // The mapped siblings above this one cover it.
        const auto &siblings = parent->children;
        auto at = std::find(siblings.begin(), siblings.end(), w);
        for (auto it = at == siblings.end() ? at : at + 1; it != siblings.end(); ++it) {
            const Node *sibling = Find(*it);
            if (!sibling->mapped || sibling->input_only) continue;
            // Clipped to the bound as it is at this level. Higher ancestors may shrink the bound
            // further, so a cover can reach past the final one; covers may also overlap each
            // other.
            const Box covered = Intersect(area.bound, OuterBox(*it));
            if (!covered.empty()) area.covers.push_back(covered);
        }
        w = node->parent;
        node = parent;
    }
    return area;
}

Area Tree::Visible(Id w, bool include_inferiors) const {
    Area area = Outer(w);
    area.bound = Intersect(area.bound, InsideBox(w));
    std::vector<Box> covers;
    covers.swap(area.covers);
    // Besides saving work, this return protects the lookup of w's children below: an id without a
    // node has an empty bound and leaves here.
    if (area.bound.empty()) return area;
    for (const Box &b : covers) {
        // Outer's covers were clipped to a larger bound that included the border, so they are
        // clipped again and those that only touched the border drop out.
        const Box covered = Intersect(area.bound, b);
        if (!covered.empty()) area.covers.push_back(covered);
    }
    // Without include_inferiors the mapped children count as covers too. Grandchildren need no
    // visit, because they show only within their parent's box.
    if (!include_inferiors) {
        for (Id child : Find(w)->children) {
            const Node *node = Find(child);
            if (!node->mapped || node->input_only) continue;
            const Box covered = Intersect(area.bound, OuterBox(child));
            if (!covered.empty()) area.covers.push_back(covered);
        }
    }
    return area;
}

Id Tree::Deepest(Id top, int32_t x, int32_t y) const {
    const Node *node = Find(top);
    if (!node || !node->mapped || !Holds(InsideBox(top), x, y)) return 0;
    Id at = top;
    for (;;) {
        Id found = 0;
        const auto &children = Find(at)->children;
        // Children are stored bottom to top, so the reverse walk meets the topmost first.
        // InputOnly children are not skipped here, unlike in the covering tests: they draw nothing
        // but can be hit.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            const Node *child = Find(*it);
            if (child->mapped && Holds(OuterBox(*it), x, y)) {
                found = *it;
                break;
            }
        }
        if (!found) return at;
        // A point on the child's border is the child's, not an inferior's.
        if (!Holds(InsideBox(found), x, y)) return found;
        // At the top of the loop the point always lies within the inside of `at`, so a child's
        // parts beyond its parent are never hit.
        at = found;
    }
}

bool Tree::Overlaps(Id w, Id other) const {
    const Node *node = Find(other);
    // Only `other` is tested for being mapped. InputOnly windows count, and the boxes include
    // borders.
    return node && node->mapped && !Intersect(OuterBox(w), OuterBox(other)).empty();
}

bool Tree::Restack(Id w, Id sibling, int mode) {
    Node *node = Find(w);
    if (!node || node->parent == 0) return false;
    std::vector<Id> &siblings = Find(node->parent)->children;
    // Kept for the comparison at the end: a move that lands w where it already was reports false.
    const std::vector<Id> before = siblings;
    auto index_of = [&](Id id) { return size_t(std::find(siblings.begin(), siblings.end(), id) - siblings.begin()); };
    // A named sibling must be another child of the same parent; index_of gives the list's size for
    // an id it does not find.
    if (sibling != 0 && (sibling == w || index_of(sibling) == siblings.size())) return false;
    const size_t mine = index_of(w);
    // Whether w is covered by (or covers) the sibling, or any sibling.
    auto occluded_by_above = [&]() {
        for (size_t i = mine + 1; i < siblings.size(); ++i)
            if ((sibling == 0 || siblings[i] == sibling) && Overlaps(w, siblings[i])) return true;
        return false;
    };
    auto occludes_below = [&]() {
        for (size_t i = 0; i < mine; ++i)
            if ((sibling == 0 || siblings[i] == sibling) && Overlaps(w, siblings[i])) return true;
        return false;
    };
    int effective = mode;
    // A conditional mode becomes a plain kAbove or kBelow, or -1 when its condition fails, which
    // leaves the order alone.
    if (mode == kTopIf) effective = occluded_by_above() ? kAbove : -1;
    else if (mode == kBottomIf) effective = occludes_below() ? kBelow : -1;
    else if (mode == kOpposite)
        effective = occluded_by_above() ? kAbove : occludes_below() ? kBelow : -1;
    if (effective < 0) return false;
    // TopIf, BottomIf and Opposite move to the top or bottom of all.
    const Id relative = (mode == kAbove || mode == kBelow) ? sibling : 0;
    siblings.erase(siblings.begin() + long(mine));
    if (relative == 0) {
        if (effective == kAbove) siblings.push_back(w);
        else siblings.insert(siblings.begin(), w);
    } else {
        // Looked up after the erase, which may have shifted the sibling. In A, B, C, putting A
        // above B first leaves B, C; B is now at 0, A goes in at 1, and the result is B, A, C.
        const size_t at = index_of(relative);
        siblings.insert(siblings.begin() + long(effective == kAbove ? at + 1 : at), w);
    }
    return siblings != before;
}

bool Tree::Reparent(Id w, Id parent, int32_t x, int32_t y) {
    Node *node = Find(w);
    Node *new_parent = Find(parent);
    // A parent inside w's own subtree would close a loop of parent links, and the upward walks
    // would never end.
    if (!node || !new_parent || node->parent == 0 || parent == w || IsInferior(parent, w)) return false;
    // With the room set aside, the push_back below cannot throw after w has left its old parent.
    // Both parents may be the same window; then w just moves to the top of the list.
    new_parent->children.reserve(new_parent->children.size() + 1);  // may throw: nothing changed yet
    if (Node *old = Find(node->parent)) {
        auto &siblings = old->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), w), siblings.end());
    }
    new_parent->children.push_back(w);
    node->parent = parent;
    node->geometry.x = x;
    node->geometry.y = y;
    return true;
}

bool Tree::Detach(Id w) {
    Node *node = Find(w);
    if (!node || node->parent == 0) return false;
    auto &siblings = Find(node->parent)->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), w), siblings.end());
    node->parent = 0;
    // Width, height, map state and children stay as they were.
    node->geometry.x = node->geometry.y = node->geometry.border = 0;
    return true;
}

bool Tree::Adopt(Id w, Id parent, const Geometry &geometry, bool input_only) {
    if (!Find(parent) || parent == w || IsInferior(parent, w)) return false;
    Node *node = Find(w);
    // An id without a node is made as a new child and so starts unmapped; an existing top-level
    // window keeps its children too.
    if (!node) return AddChild(w, parent, geometry, input_only);
    if (node->parent != 0) return false;
    Find(parent)->children.push_back(w);  // may throw: nothing changed yet
    node->parent = parent;
    node->geometry = geometry;
    node->input_only = input_only;
    return true;
}

std::vector<Crossing> CrossingSequence(const Tree &tree, Id from, Id to) {
    std::vector<Crossing> events;
    if (from == to) return events;
    const std::vector<Id> up = tree.Ancestry(from), down = tree.Ancestry(to);
    if (to != 0 && tree.IsInferior(to, from)) {
        events.push_back({from, false, kInferior});
        // The windows between, outermost first.
        std::vector<Id> between;
        // Ancestry lists the window itself first, so index 1 skips `to`, and the loop stops short
        // of `from`; both get their own events.
        for (size_t i = 1; i < down.size() && down[i] != from; ++i) between.push_back(down[i]);
        for (auto it = between.rbegin(); it != between.rend(); ++it) events.push_back({*it, true, kVirtual});
        events.push_back({to, true, kAncestor});
        return events;
    }
    if (from != 0 && tree.IsInferior(from, to)) {
        events.push_back({from, false, kAncestor});
        for (size_t i = 1; i < up.size() && up[i] != to; ++i) events.push_back({up[i], false, kVirtual});
        events.push_back({to, true, kInferior});
        return events;
    }
    // Neither holds the other: up to the least common ancestor (the root when
    // the two lie in different top-level windows or one is outside).
    Id common = 0;
    // `up` runs from the innermost window outward, so the first id also found in `down` is the
    // nearest shared ancestor. If there is none, common stays 0, which no chain contains, and the
    // loops below run through to the top-level windows.
    for (Id a : up) {
        if (std::find(down.begin(), down.end(), a) != down.end()) {
            common = a;
            break;
        }
    }
    if (from != 0) {
        events.push_back({from, false, kNonlinear});
        for (size_t i = 1; i < up.size() && up[i] != common; ++i) events.push_back({up[i], false, kNonlinearVirtual});
    }
    if (to != 0) {
        std::vector<Id> between;
        for (size_t i = 1; i < down.size() && down[i] != common; ++i) between.push_back(down[i]);
        // Leaving goes inside out, entering outside in, hence the reversal. From B under A to D
        // under C under A: leave B, enter C, enter D, and nothing for the shared A.
        for (auto it = between.rbegin(); it != between.rend(); ++it) events.push_back({*it, true, kNonlinearVirtual});
        events.push_back({to, true, kNonlinear});
    }
    return events;
}

void GravityOffset(int gravity, int32_t dw, int32_t dh, int32_t &dx, int32_t &dy) {
    // Gravities that neither switch names, such as kNorthWest and kStatic, keep this zero offset.
    dx = dy = 0;
    switch (gravity) {
        // Division drops the fraction toward zero: growing by 5 moves the child 2, shrinking by 5
        // moves it -2.
        case kNorth: case kCenter: case kSouth: dx = dw / 2; break;
        case kNorthEast: case kEast: case kSouthEast: dx = dw; break;
        default: break;
    }
    switch (gravity) {
        case kWest: case kCenter: case kEast: dy = dh / 2; break;
        case kSouthWest: case kSouth: case kSouthEast: dy = dh; break;
        default: break;
    }
}

}  // namespace window_tree
