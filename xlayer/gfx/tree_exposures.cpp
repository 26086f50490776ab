// What the window tree's changes uncover, as band regions: pixels still
// visible go with their window, each window's newly visible inside is
// cleared to its background and exposed, newly visible borders are drawn,
// and clears keep to a window's visible inside.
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

template <typename Value>
const Value *Find(const std::vector<std::pair<XID, Value>> &list, XID w) {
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

// Pixels of one window that stay visible at a new place: the region they
// land in (buffer coordinates) and how far they move.
struct Carry {
    spans::BandRegion region;
    int32_t dx, dy;
};

// What a change left to paint in one window: its inside to clear and expose,
// its border to draw.
struct Uncovered {
    XID w;
    spans::BandRegion inside, border;
};

// Moves the carried pixels inside the buffer. All of them are read into
// scratch first: a window's old place may overlap its own new one or another
// window's. Each region lies in the buffer, and the regions are disjoint
// (each is one window's visible inside), so the scratch holds at most the
// buffer's pixels.
void CarryPixels(DrawableRecord &top, const std::vector<Carry> &carries) {
    if (carries.empty()) return;
    GdiFlush();  // GDI's pending drawing lands before its pixels move
    std::vector<uint32_t> scratch;
    const size_t stride = size_t(top.width);
    for (const Carry &carry : carries)
        for (const spans::Box &b : carry.region.Boxes())
            for (int32_t y = b.y0; y < b.y1; ++y) {
                const uint32_t *from = top.pixels + size_t(y - carry.dy) * stride + size_t(b.x0 - carry.dx);
                scratch.insert(scratch.end(), from, from + (b.x1 - b.x0));
            }
    const uint32_t *next = scratch.data();
    for (const Carry &carry : carries)
        for (const spans::Box &b : carry.region.Boxes())
            for (int32_t y = b.y0; y < b.y1; ++y) {
                std::copy(next, next + (b.x1 - b.x0), top.pixels + size_t(y) * stride + size_t(b.x0));
                next += b.x1 - b.x0;
            }
    ++top.draw_count;  // new pixels to present
}

// The part of a subwindow's border to draw: all it shows now when it moved
// or changed size (or lost its contents), else only what was hidden before.
spans::BandRegion BorderToDraw(const TreeSnapshot &before, XID w, bool forgotten) {
    const wt::Tree &tree = WindowTree();
    const spans::BandRegion now = BorderRegion(w);
    const wt::Box *old_box = Find(before.boxes, w);
    const wt::Area *old_outer = Find(before.outers, w);
    const wt::Box inside = tree.InsideBox(w);
    if (forgotten || !old_outer || !old_box || !(*old_box == inside)) return now;
    return now.Subtract(RegionOf(*old_outer).Subtract(spans::BandRegion::FromBox(ToSpans(inside))));
}

// The part of w's visible inside whose pixels it keeps: what was visible
// before, moved by its origin's move and the shift, and visible still.
// Pixels that move are added to the carries.
spans::BandRegion KeptInside(const TreeSnapshot &before, const TreeContents &contents, XID w,
                             const spans::BandRegion &now, const spans::BandRegion &buffer,
                             std::vector<Carry> &carries) {
    const wt::Area *old = Find(before.insides, w);
    const wt::Box *old_box = Find(before.boxes, w);
    if (!old || !old_box) return spans::BandRegion();
    const wt::Box inside = WindowTree().InsideBox(w);
    int32_t dx = inside.x0 - old_box->x0, dy = inside.y0 - old_box->y0;
    if (w == contents.shifted) {
        dx += contents.dx;
        dy += contents.dy;
    }
    spans::BandRegion kept = now.Intersect(RegionOf(*old).Intersect(buffer).Offset(dx, dy));
    if ((dx != 0 || dy != 0) && !kept.empty()) carries.push_back(Carry{kept, dx, dy});
    return kept;
}

void PaintUncovered(DrawableRecord &top, const Uncovered &entry) {
    if (!entry.border.empty()) FillBoxesWithBorder(top, entry.w, BoxesOf(entry.border));
    if (entry.inside.empty()) return;
    const std::vector<wt::Box> boxes = BoxesOf(entry.inside);
    FillBoxesWithBackground(top, entry.w, boxes);
    int32_t ox = 0, oy = 0;
    WindowTree().Origin(entry.w, ox, oy);
    QueueExposes(entry.w, boxes, ox, oy);
}

}  // namespace

void TreeExposures(const TreeSnapshot &before, const TreeContents &contents, bool include_top) {
    // Out of memory for the tree's lists: nothing more is done.
    try {
        const wt::Tree &tree = WindowTree();
        DrawableRecord *top = LookupDrawable(before.top);
        if (!top || !top->pixels || !tree.Find(before.top)) return;
        const spans::BandRegion buffer = spans::BandRegion::FromBox(spans::Box{0, 0, top->width, top->height});
        std::vector<Carry> carries;
        std::vector<Uncovered> uncovered;
        // Outermost first: a parent is cleared before its children are.
        for (XID w : tree.SubtreeOutermostFirst(before.top)) {
            const DrawableRecord *record = PeekDrawable(w);
            if (!record || record->input_only) continue;
            const bool forgotten =
                std::find(contents.forgotten.begin(), contents.forgotten.end(), w) != contents.forgotten.end();
            Uncovered entry{w, spans::BandRegion(), spans::BandRegion()};
            if (record->is_subwindow) entry.border = BorderToDraw(before, w, forgotten);
            if (w != before.top || include_top) {
                const spans::BandRegion now = RegionOf(tree.Visible(w, false)).Intersect(buffer);
                entry.inside = forgotten ? now : now.Subtract(KeptInside(before, contents, w, now, buffer, carries));
            }
            uncovered.push_back(std::move(entry));
        }
        // Every carried pixel is read before any is written or cleared.
        CarryPixels(*top, carries);
        for (const Uncovered &entry : uncovered) PaintUncovered(*top, entry);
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
