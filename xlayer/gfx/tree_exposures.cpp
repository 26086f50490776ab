// What the window tree's changes uncover, as band regions: each window's
// newly visible inside is cleared to its background and exposed, newly
// visible borders are drawn, and clears keep to a window's visible inside.
#include "gfx/band_region.h"
#include "gfx/gfx_state.h"
#include "core/wm_internal.h"

#include <algorithm>
#include <new>

namespace {

namespace wt = window_tree;

spans::Box ToSpans(const wt::Box &b) { return spans::Box{b.x0, b.y0, b.x1, b.y1}; }
wt::Box ToTree(const spans::Box &b) { return wt::Box{b.x0, b.y0, b.x1, b.y1}; }

spans::BandRegion RegionOf(const wt::Area &area) {
    if (area.bound.empty()) return spans::BandRegion();
    std::vector<spans::Box> covers;
    covers.reserve(area.covers.size());
    for (const wt::Box &b : area.covers) covers.push_back(ToSpans(b));
    return spans::BandRegion::FromBox(ToSpans(area.bound))
        .Subtract(spans::BandRegion::FromBoxes(covers.data(), covers.size()));
}

std::vector<wt::Box> BoxesOf(const spans::BandRegion &region) {
    std::vector<wt::Box> boxes;
    for (const spans::Box &b : region.Boxes()) boxes.push_back(ToTree(b));
    return boxes;
}

const wt::Area *Find(const std::vector<std::pair<XID, wt::Area>> &list, XID w) {
    for (const auto &entry : list)
        if (entry.first == w) return &entry.second;
    return nullptr;
}

// Expose events for the boxes (top-level coordinates) of w, the last with
// count 0, in w's own coordinates.
void QueueExposes(XID w, const std::vector<wt::Box> &boxes, int32_t ox, int32_t oy) {
    const DrawableRecord *record = PeekDrawable(w);
    if (!record || !(record->event_mask & ExposureMask) || boxes.empty()) return;
    for (size_t i = 0; i < boxes.size(); ++i) {
        XEvent event{};
        event.type = Expose;
        event.xexpose.window = w;
        event.xexpose.x = boxes[i].x0 - ox;
        event.xexpose.y = boxes[i].y0 - oy;
        event.xexpose.width = boxes[i].x1 - boxes[i].x0;
        event.xexpose.height = boxes[i].y1 - boxes[i].y0;
        event.xexpose.count = int(boxes.size() - 1 - i);
        EnqueueEvent(event);
    }
    NoteExposed(w);
}

// w's border as it is visible now, in the top-level's coordinates.
spans::BandRegion BorderRegion(XID w) {
    const wt::Tree &tree = WindowTree();
    return RegionOf(tree.Outer(w)).Subtract(spans::BandRegion::FromBox(ToSpans(tree.InsideBox(w))));
}

}  // namespace

void TreeExposures(const TreeSnapshot &before, const std::vector<XID> &redrawn, bool include_top) {
    // Out of memory for the tree's lists: nothing more is done.
    try {
        const wt::Tree &tree = WindowTree();
        DrawableRecord *top = LookupDrawable(before.top);
        if (!top || !top->pixels || !tree.Find(before.top)) return;
        // Outermost first: a parent is cleared before its children are.
        for (XID w : tree.SubtreeOutermostFirst(before.top)) {
            const DrawableRecord *record = PeekDrawable(w);
            if (!record || record->input_only) continue;
            const bool whole = std::find(redrawn.begin(), redrawn.end(), w) != redrawn.end();
            if (record->is_subwindow) {
                spans::BandRegion border = BorderRegion(w);
                const wt::Area *old_outer = Find(before.outers, w);
                if (!whole && old_outer) {
                    border = border.Subtract(RegionOf(*old_outer).Subtract(
                        spans::BandRegion::FromBox(ToSpans(tree.InsideBox(w)))));
                }
                FillBoxesWithBorder(*top, w, BoxesOf(border));
            }
            if (w == before.top && !include_top) continue;
            spans::BandRegion now = RegionOf(tree.Visible(w, false));
            const wt::Area *old = Find(before.insides, w);
            if (!whole && old) now = now.Subtract(RegionOf(*old));
            if (now.empty()) continue;
            const std::vector<wt::Box> boxes = BoxesOf(now);
            FillBoxesWithBackground(*top, w, boxes);
            int32_t ox = 0, oy = 0;
            tree.Origin(w, ox, oy);
            QueueExposes(w, boxes, ox, oy);
        }
    } catch (const std::bad_alloc &) {
    }
}

bool ClearTreeArea(XID w, int64_t x, int64_t y, int64_t width, int64_t height) {
    TreeDrawTarget target;
    if (!TreeDrawTargetOf(w, false, target) || width <= 0 || height <= 0) return target.top != nullptr;
    try {
        // Wide, then into the region's range: the rectangle in the buffer.
        const int64_t limit = spans::BandRegion::kLimit;
        auto clamp = [limit](int64_t v) { return int32_t(std::max(-limit, std::min(limit, v))); };
        const spans::Box box{clamp(target.x + x), clamp(target.y + y), clamp(target.x + x + width),
                             clamp(target.y + y + height)};
        const spans::BandRegion region = RegionOf(target.visible).Intersect(spans::BandRegion::FromBox(box));
        FillBoxesWithBackground(*target.top, w, BoxesOf(region));
    } catch (const std::bad_alloc &) {
        return false;
    }
    return true;
}

void PaintTreeBorder(XID w) {
    const wt::Tree &tree = WindowTree();
    if (!tree.IsSubwindow(w)) return;
    DrawableRecord *top = LookupDrawable(tree.TopLevelOf(w));
    if (!top || !top->pixels) return;
    try {
        FillBoxesWithBorder(*top, w, BoxesOf(BorderRegion(w)));
    } catch (const std::bad_alloc &) {
    }
}
