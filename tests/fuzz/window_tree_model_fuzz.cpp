// libFuzzer entry over the window tree's rules: a byte string is a series of
// tree operations (make, remove, map, move, restack, reparent) on a few ids,
// and after each the answers must hold up:
//   - every node's parent lists it among its children once, and a child's
//     parent is a node;
//   - a window's visible inside lies within its outer box and within its
//     top-level window's buffer, and so does every box covering it;
//   - the deepest window under a point is viewable and its outer box holds
//     the point;
//   - a crossing sequence leaves from the old window first and enters the new
//     one last, and never names a window twice with one direction.
#include "core/window_tree_model.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

namespace wt = window_tree;

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

bool Within(const wt::Box &inner, const wt::Box &outer) {
    return inner.empty() || (inner.x0 >= outer.x0 && inner.y0 >= outer.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1);
}

constexpr wt::Id kTop = 1;
constexpr int kIds = 12;

void Check(const wt::Tree &tree) {
    for (wt::Id w = kTop; w <= kIds; ++w) {
        const wt::Node *node = tree.Find(w);
        if (!node) continue;
        if (node->parent) {
            const wt::Node *parent = tree.Find(node->parent);
            Require(parent != nullptr);
            Require(std::count(parent->children.begin(), parent->children.end(), w) == 1);
        }
        const wt::Box buffer = tree.InsideBox(tree.TopLevelOf(w));
        const wt::Area visible = tree.Visible(w, false);
        Require(Within(visible.bound, tree.OuterBox(w)) && Within(visible.bound, buffer));
        for (const wt::Box &b : visible.covers) Require(Within(b, visible.bound));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    wt::Tree tree;
    tree.AddTopLevel(kTop, 300, 200, true);
    for (size_t i = 0; i + 4 <= size; i += 4) {
        const wt::Id w = 1 + data[i + 1] % kIds, other = 1 + data[i + 2] % kIds;
        const int8_t value = int8_t(data[i + 3]);
        switch (data[i] % 8) {
            case 0: tree.AddChild(w, other, wt::Geometry{value, value / 2, 1 + (value & 63), 1 + (value & 31), value & 3},
                                  (value & 64) != 0);
                break;
            case 1: if (w != kTop) tree.Remove(w); break;
            case 2: if (wt::Node *node = tree.Find(w)) node->mapped = !node->mapped; break;
            case 3: if (wt::Node *node = tree.Find(w); node && node->parent) node->geometry.x = value * 3; break;
            case 4: tree.Restack(w, data[i + 3] & 1 ? other : 0, data[i + 3] % 5); break;
            case 5:
                if (value & 1) tree.Reparent(w, other, value, -value);
                else if (tree.TopLevelOf(w) == kTop) tree.Detach(w);  // leaves kTop's tree
                else if (w != kTop) tree.Adopt(w, other, wt::Geometry{value, value, 1 + (value & 15), 2, 1}, false);
                break;
            case 6: {
                const wt::Id at = tree.Deepest(kTop, value * 2, data[i + 2]);
                if (at) {
                    Require(tree.Viewable(at));
                    const wt::Box box = tree.OuterBox(at);
                    Require(value * 2 >= box.x0 && value * 2 < box.x1 && data[i + 2] >= box.y0 && data[i + 2] < box.y1);
                }
                break;
            }
            default: {
                const auto events = wt::CrossingSequence(tree, tree.Find(w) ? w : 0, tree.Find(other) ? other : 0);
                if (!events.empty()) {
                    if (tree.Find(w) && w != other) Require(!events.front().enter && events.front().window == w);
                    if (tree.Find(other) && w != other) Require(events.back().enter && events.back().window == other);
                }
                for (size_t a = 0; a < events.size(); ++a)
                    for (size_t b = a + 1; b < events.size(); ++b)
                        Require(!(events[a].window == events[b].window && events[a].enter == events[b].enter));
                break;
            }
        }
        Check(tree);
    }
    return 0;
}
