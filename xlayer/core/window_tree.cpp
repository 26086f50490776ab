// The window tree: subwindows of any depth under a top-level window. A
// subwindow is a record without a Win32 window; its place, size, border and
// map state live in the tree (window_tree_model), and it draws into its
// top-level window's back buffer. This file owns the tree and does the tree's
// requests: creation, mapping, destruction, configuration, restacking,
// reparenting and the queries, with the structure events X sends for them.
#include "core/windows_internal.h"
#include "core/wm_internal.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <vector>

namespace wt = window_tree;

namespace {


int32_t Coordinate(int v) { return std::max(-32768, std::min(32767, v)); }

// A record that can be a parent or a tree request's window: a live top-level
// window or a live subwindow.
DrawableRecord *LiveWindow(XID id) {
    DrawableRecord *record = PeekDrawable(id);
    if (!record || !record->is_window) return nullptr;
    if (record->is_subwindow) return record->subwindow_gone ? nullptr : record;
    return record->hwnd ? record : nullptr;
}

// The top-level window gets its node the first time it takes part.
bool EnsureNode(XID w, const DrawableRecord &record) {
    wt::Tree &tree = WindowTree();
    if (tree.Find(w)) return true;
    try {
        tree.AddTopLevel(w, record.width, record.height, record.mapped != 0);
    } catch (const std::bad_alloc &) {
        return false;
    }
    return true;
}

XEvent Blank(int type) {
    XEvent event{};
    event.type = type;
    return event;
}

// A structure event to the window (StructureNotifyMask) and to its parent
// (SubstructureNotifyMask), with `event` naming the receiver each time.
void QueueToWindowAndParent(XEvent event, XID w, XID parent) {
    const DrawableRecord *self = PeekDrawable(w);
    if (self && (self->event_mask & StructureNotifyMask)) {
        event.xany.window = w;  // `event`: the first window member of every structure event
        EnqueueEvent(event);
    }
    const DrawableRecord *up = parent ? PeekDrawable(parent) : nullptr;
    if (up && (up->event_mask & SubstructureNotifyMask)) {
        event.xany.window = parent;
        EnqueueEvent(event);
    }
}

XID ParentOf(XID w) {
    const wt::Node *node = WindowTree().Find(w);
    return node ? node->parent : 0;
}

void QueueMapEvent(XID w, int type) {
    XEvent event = Blank(type);
    if (type == MapNotify) {
        event.xmap.window = w;
        event.xmap.override_redirect = PeekDrawable(w)->override_redirect;
    } else {
        event.xunmap.window = w;
    }
    QueueToWindowAndParent(event, w, ParentOf(w));
}

// The sibling directly below w, as ConfigureNotify's `above` names it.
XID SiblingBelow(XID w) {
    const wt::Node *parent = WindowTree().Find(ParentOf(w));
    if (!parent) return None;
    const auto &children = parent->children;
    auto at = std::find(children.begin(), children.end(), w);
    return at == children.begin() || at == children.end() ? None : *(at - 1);
}

void QueueConfigureEvent(XID w) {
    const wt::Node *node = WindowTree().Find(w);
    if (!node) return;
    XEvent event = Blank(ConfigureNotify);
    XConfigureEvent &c = event.xconfigure;
    c.window = w;
    c.x = node->geometry.x;
    c.y = node->geometry.y;
    c.width = node->geometry.width;
    c.height = node->geometry.height;
    c.border_width = node->geometry.border;
    c.above = SiblingBelow(w);
    c.override_redirect = PeekDrawable(w)->override_redirect;
    QueueToWindowAndParent(event, w, node->parent);
}

// The record follows the node's size (XGetWindowAttributes, clears).
void SyncSize(XID w) {
    const wt::Node *node = WindowTree().Find(w);
    DrawableRecord *record = PeekDrawable(w);
    if (!node || !record || !record->is_subwindow) return;
    record->width = node->geometry.width;
    record->height = node->geometry.height;
}

// The windows a change remapped elsewhere: w and its inferiors.
void AddSubtree(XID w, std::vector<XID> &forgotten) {
    for (XID id : WindowTree().SubtreeOutermostFirst(w)) forgotten.push_back(id);
}

// The children of a window whose inside grew by dw x dh move by their
// window gravity (GravityNotify), their pixels with them, or are unmapped by
// UnmapGravity.
void ApplyWindowGravity(XID parent, int32_t dw, int32_t dh) {
    wt::Tree &tree = WindowTree();
    const wt::Node *node = tree.Find(parent);
    if (!node || (dw == 0 && dh == 0)) return;
    const std::vector<XID> children = node->children;
    for (XID child : children) {
        wt::Node *c = tree.Find(child);
        if (c->win_gravity == wt::kUnmapGravity) {
            if (!c->mapped) continue;
            c->mapped = false;
            PeekDrawable(child)->mapped = 0;
            QueueMapEvent(child, UnmapNotify);
            continue;
        }
        int32_t dx, dy;
        wt::GravityOffset(c->win_gravity, dw, dh, dx, dy);
        if (dx == 0 && dy == 0) continue;
        c->geometry.x = Coordinate(c->geometry.x + dx);
        c->geometry.y = Coordinate(c->geometry.y + dy);
        XEvent event = Blank(GravityNotify);
        event.xgravity.window = child;
        event.xgravity.x = c->geometry.x;
        event.xgravity.y = c->geometry.y;
        QueueToWindowAndParent(event, child, parent);
    }
}

// What a resize by dw x dh keeps of w's own pixels by its bit gravity:
// ForgetGravity nothing; Static the pixels where they are on the screen
// (back by the move of its inside, undo_x, undo_y); the others their place
// in the window by the gravity's offset.
TreeContents BitGravityContents(XID w, int32_t undo_x, int32_t undo_y, int32_t dw, int32_t dh) {
    TreeContents contents;
    const int bit_gravity = PeekDrawable(w)->bit_gravity;
    if (bit_gravity == ForgetGravity) {
        contents.forgotten.push_back(w);
        return contents;
    }
    contents.shifted = w;
    if (bit_gravity == StaticGravity) {
        contents.dx = undo_x;
        contents.dy = undo_y;
    } else {
        wt::GravityOffset(bit_gravity, dw, dh, contents.dx, contents.dy);
    }
    return contents;
}

// A subtree that leaves: DestroyNotify innermost first, each to the window
// and its parent, then the records are marked gone and the nodes dropped.
void EndSubtree(XID w) {
    wt::Tree &tree = WindowTree();
    for (XID id : tree.SubtreeInnermostFirst(w)) {
        DrawableRecord *record = PeekDrawable(id);
        if (!record || !record->is_subwindow) continue;
        XEvent event = Blank(DestroyNotify);
        event.xdestroywindow.window = id;
        QueueToWindowAndParent(event, id, ParentOf(id));
        ForgetGrabsOf(id);
        ForgetWindowProperties(id);
        ForgetSelectionsOf(id);
        ForgetTreeInput(id);
        record->subwindow_gone = 1;
        record->mapped = 0;
    }
    tree.Remove(w);
}

// Maps or unmaps one window of the tree, with its event; no exposures.
bool SetMapped(XID w, bool mapped) {
    wt::Node *node = WindowTree().Find(w);
    DrawableRecord *record = PeekDrawable(w);
    if (!node || !record || node->mapped == mapped) return false;
    node->mapped = mapped;
    record->mapped = mapped;
    QueueMapEvent(w, mapped ? MapNotify : UnmapNotify);
    if (!mapped) {
        ForgetGrabsOf(w);
        RevertTreeFocus(w);
    }
    return true;
}

}  // namespace

wt::Tree &WindowTree() {
    static wt::Tree tree;  // emptied by XCloseDisplay (ReleaseWindowTree); memory only at exit
    return tree;
}

void ReleaseWindowTree() {
    WindowTree() = wt::Tree();
    ReleaseTreeInput();  // its ids name nothing once the display closes
}

bool InWindowTree(XID d) {
    const wt::Node *node = WindowTree().Find(d);
    return node && (node->parent != 0 || !node->children.empty());
}

bool TreeDrawTargetOf(XID d, bool include_inferiors, TreeDrawTarget &out) {
    const wt::Tree &tree = WindowTree();
    const wt::Node *node = tree.Find(d);
    if (!node) return false;
    DrawableRecord *top = LookupDrawable(tree.TopLevelOf(d));
    if (!top || !top->pixels) return false;
    out.top = top;
    tree.Origin(d, out.x, out.y);
    out.width = node->geometry.width;
    out.height = node->geometry.height;
    out.visible = tree.Visible(d, include_inferiors);
    return true;
}

TreeSnapshot SnapshotTree(XID top) {
    TreeSnapshot snapshot;
    snapshot.top = top;
    const wt::Tree &tree = WindowTree();
    for (XID id : tree.SubtreeOutermostFirst(top)) {
        snapshot.insides.emplace_back(id, tree.Visible(id, false));
        snapshot.outers.emplace_back(id, tree.Outer(id));
        snapshot.boxes.emplace_back(id, tree.InsideBox(id));
    }
    return snapshot;
}

bool IsTreeTopLevel(XID w) { return WindowTree().Find(w) && ParentOf(w) == 0; }

void NoteTopLevelMapped(XID w, bool mapped) {
    if (wt::Node *node = WindowTree().Find(w)) node->mapped = mapped;
}

void NoteTopLevelResized(XID w, int32_t width, int32_t height) {
    wt::Node *node = WindowTree().Find(w);
    if (!node || node->parent != 0) return;
    const int32_t dw = width - node->geometry.width, dh = height - node->geometry.height;
    if (dw == 0 && dh == 0) return;
    try {
        const TreeSnapshot before = SnapshotTree(w);
        node->geometry.width = width;
        node->geometry.height = height;
        ApplyWindowGravity(w, dw, dh);
        TreeExposures(before, {}, false);  // its own new part is the platform's paint
    } catch (const std::bad_alloc &) {
        node->geometry.width = width;  // the geometry holds; the exposures are lost
        node->geometry.height = height;
    }
}

void EndTreeOf(XID w) {
    // Out of memory for the tree's lists: nothing more is done.
    try {
        const wt::Node *node = WindowTree().Find(w);
        if (!node) return;
        const std::vector<XID> children = node->children;
        for (XID child : children) EndSubtree(child);
        WindowTree().Remove(w);
        ForgetTreeInput(w);
    } catch (const std::bad_alloc &) {
    }
}

Window CreateSubwindow(XID parent, int x, int y, unsigned int width, unsigned int height,
                       unsigned int border_width, bool input_only, bool override_redirect) {
    DrawableRecord *up = LiveWindow(parent);
    // The protocol's sizes: 1 to 32767.
    if (width < 1 || height < 1 || width > 32767 || height > 32767) return None;
    if (!up || !EnsureNode(parent, *up) || !ReserveDrawableSlot()) return None;
    std::unique_ptr<DrawableRecord> record;
    try {
        record.reset(new DrawableRecord());
    } catch (const std::bad_alloc &) {
        return None;
    }
    record->is_window = 1;
    record->is_subwindow = 1;
    record->input_only = input_only;
    record->override_redirect = override_redirect;
    record->depth = up->depth;
    record->width = int32_t(width);
    record->height = int32_t(height);
    record->owner_thread = up->owner_thread;
    const Window w = RegisterDrawable(std::move(record));
    const wt::Geometry geometry{Coordinate(x), Coordinate(y), int32_t(width), int32_t(height),
                                int32_t(std::min(border_width, 32767u))};
    bool added = false;
    try {
        added = WindowTree().AddChild(w, parent, geometry, input_only);
    } catch (const std::bad_alloc &) {
    }
    if (!added) {
        PeekDrawable(w)->subwindow_gone = 1;  // the id names a destroyed window
        return None;
    }
    const DrawableRecord *p = PeekDrawable(parent);
    if (p->event_mask & SubstructureNotifyMask) {
        XEvent event = Blank(CreateNotify);
        XCreateWindowEvent &c = event.xcreatewindow;
        c.parent = parent;
        c.window = w;
        c.x = geometry.x;
        c.y = geometry.y;
        c.width = geometry.width;
        c.height = geometry.height;
        c.border_width = geometry.border;
        c.override_redirect = override_redirect;
        EnqueueEvent(event);
    }
    return w;
}

void ChangeTreeMapping(XID w, bool mapped) {
    const XID top = WindowTree().TopLevelOf(w);
    try {
        const TreeSnapshot before = SnapshotTree(top);
        if (SetMapped(w, mapped)) TreeExposures(before, {});
    } catch (const std::bad_alloc &) {
        SetMapped(w, mapped);  // mapped all the same, without its exposures
    }
    RecheckTreePointer(top);
}

void DestroySubwindowTree(XID w) {
    // Out of memory for the tree's lists: nothing more is done.
    try {
        const XID top = WindowTree().TopLevelOf(w);
        TreeSnapshot before;
        try {
            before = SnapshotTree(top);
        } catch (const std::bad_alloc &) {
            before = TreeSnapshot();
        }
        // A mapped window is unmapped first, as an X server does: the pointer
        // leaves it then, before it goes.
        SetMapped(w, false);
        RecheckTreePointer(top);
        EndSubtree(w);
        if (before.top) TreeExposures(before, {});
    } catch (const std::bad_alloc &) {
    }
}

bool ConfigureSubwindow(XID w, unsigned int mask, const XWindowChanges &values) {
    // Out of memory for the tree's lists: nothing more is done.
    try {
        wt::Tree &tree = WindowTree();
        wt::Node *node = tree.Find(w);
        if (!node || node->parent == 0) return false;
        const XID top = tree.TopLevelOf(w);
        TreeSnapshot before;
        try {
            before = SnapshotTree(top);
        } catch (const std::bad_alloc &) {
            return false;
        }
        const wt::Geometry old = node->geometry;
        int32_t old_x = 0, old_y = 0;
        tree.Origin(w, old_x, old_y);
        wt::Geometry &g = node->geometry;
        if (mask & CWX) g.x = Coordinate(values.x);
        if (mask & CWY) g.y = Coordinate(values.y);
        if ((mask & CWWidth) && values.width >= 1) g.width = std::min(values.width, 32767);
        if ((mask & CWHeight) && values.height >= 1) g.height = std::min(values.height, 32767);
        if ((mask & CWBorderWidth) && values.border_width >= 0) g.border = std::min(values.border_width, 32767);
        bool restacked = false;
        if (mask & CWStackMode) restacked = tree.Restack(w, (mask & CWSibling) ? values.sibling : 0, values.stack_mode);
        const bool moved = g.x != old.x || g.y != old.y || g.border != old.border;
        const bool resized = g.width != old.width || g.height != old.height;
        if (!moved && !resized && !restacked) return true;
        SyncSize(w);
        QueueConfigureEvent(w);
        TreeContents contents;
        if (resized) {
            ApplyWindowGravity(w, g.width - old.width, g.height - old.height);
            int32_t new_x = 0, new_y = 0;
            tree.Origin(w, new_x, new_y);
            contents = BitGravityContents(w, old_x - new_x, old_y - new_y, g.width - old.width,
                                          g.height - old.height);
        }
        try {
            TreeExposures(before, contents);
        } catch (const std::bad_alloc &) {
        }
        RecheckTreePointer(top);
        return true;
    } catch (const std::bad_alloc &) {
        return false;
    }
}

void CirculateChildren(XID w, bool raise_lowest) {
    // Out of memory for the tree's lists: nothing more is done.
    try {
        wt::Tree &tree = WindowTree();
        const wt::Node *node = tree.Find(w);
        if (!node) return;
        TreeSnapshot before;
        try {
            before = SnapshotTree(tree.TopLevelOf(w));
        } catch (const std::bad_alloc &) {
            return;
        }
        std::vector<XID> order = node->children;
        if (!raise_lowest) std::reverse(order.begin(), order.end());
        // The lowest mapped child a sibling covers goes to the top, or the
        // highest that covers one to the bottom: TopIf and BottomIf against all.
        for (XID child : order) {
            if (!tree.Find(child)->mapped) continue;
            if (!tree.Restack(child, 0, raise_lowest ? wt::kTopIf : wt::kBottomIf)) continue;
            XEvent event = Blank(CirculateNotify);
            event.xcirculate.window = child;
            event.xcirculate.place = raise_lowest ? PlaceOnTop : PlaceOnBottom;
            QueueToWindowAndParent(event, child, w);
            try {
                TreeExposures(before, {});
            } catch (const std::bad_alloc &) {
            }
            RecheckTreePointer(tree.TopLevelOf(w));
            return;
        }
    } catch (const std::bad_alloc &) {
    }
}

namespace {

// The snapshot of a tree, or an empty one (nothing exposed) without memory.
TreeSnapshot SnapshotOrNothing(XID top) {
    try {
        return SnapshotTree(top);
    } catch (const std::bad_alloc &) {
        return TreeSnapshot();
    }
}

void QueueReparentEvents(XID w, XID old_parent, XID parent, int32_t x, int32_t y) {
    XEvent event = Blank(ReparentNotify);
    event.xreparent.window = w;
    event.xreparent.parent = parent;
    event.xreparent.x = x;
    event.xreparent.y = y;
    event.xreparent.override_redirect = PeekDrawable(w)->override_redirect;
    // To the window, the old parent and the new one.
    QueueToWindowAndParent(event, w, old_parent);
    const DrawableRecord *up = PeekDrawable(parent);
    if (up && (up->event_mask & SubstructureNotifyMask) && parent != old_parent) {
        event.xany.window = parent;
        EnqueueEvent(event);
    }
}

}  // namespace

bool ReparentIntoTree(XID w, XID parent, int x, int y) {
    // Out of memory for the tree's lists: nothing more is done.
    try {
        wt::Tree &tree = WindowTree();
        DrawableRecord *record = LiveWindow(w);
        DrawableRecord *up = LiveWindow(parent);
        if (!record || !up || !record->is_subwindow || !EnsureNode(parent, *up)) return false;
        if (parent == w || tree.IsInferior(parent, w)) return false;
        const XID old_parent = ParentOf(w), old_top = tree.TopLevelOf(w), new_top = tree.TopLevelOf(parent);
        // Another top-level window's tree takes it into that window's buffer.
        const TreeSnapshot before = SnapshotOrNothing(old_top);
        const TreeSnapshot before_new = old_top == new_top ? TreeSnapshot() : SnapshotOrNothing(new_top);
        const bool was_mapped = tree.Find(w)->mapped;
        SetMapped(w, false);
        RecheckTreePointer(old_top);
        if (!tree.Reparent(w, parent, Coordinate(x), Coordinate(y))) return false;
        for (XID id : tree.SubtreeOutermostFirst(w)) PeekDrawable(id)->owner_thread = up->owner_thread;
        QueueReparentEvents(w, old_parent, parent, Coordinate(x), Coordinate(y));
        if (was_mapped) SetMapped(w, true);
        // Unmapped and mapped again: nothing of it is kept.
        TreeContents contents;
        AddSubtree(w, contents.forgotten);
        try {
            if (before.top) TreeExposures(before, contents);
            if (before_new.top) TreeExposures(before_new, contents);
        } catch (const std::bad_alloc &) {
        }
        RecheckTreePointer(new_top);
        return true;
    } catch (const std::bad_alloc &) {
        return false;
    }
}

namespace {

// The platform window and the back buffer of a top-level window for a
// subwindow's record, made on this thread: the outer frame at (x, y) on the
// screen. False, with the record unchanged, when either cannot be made.
bool GivePlatformWindow(DrawableRecord &record, Window w, int x, int y) {
    if (!CreateBackBuffer(record, record.width, record.height)) return false;
    const SIZE outer = OuterSize(nullptr, record.width, record.height);
    HWND hwnd = CreateWindowExW(0, kWindowClassName, L"Pellmark", WS_OVERLAPPEDWINDOW, x, y, outer.cx, outer.cy,
                                nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!hwnd) {
        ReleaseBackBuffer(record);
        return false;
    }
    record.hwnd = hwnd;
    record.owner_thread = GetCurrentThreadId();
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, static_cast<LONG_PTR>(w));
    FillWithBackground(record, 0, 0, record.width, record.height);
    return true;
}

// The window-manager properties a subwindow kept act once it is a top-level
// window, as a window manager reads them when it takes a new window.
void ApplyKeptConventions(Window w) {
    static const char *const kNamed[] = {"_NET_WM_NAME", "WM_PROTOCOLS", "_NET_WM_STATE", "_MOTIF_WM_HINTS"};
    std::vector<Atom> atoms = {XA_WM_NAME, XA_WM_NORMAL_HINTS, XA_WM_HINTS, XA_WM_TRANSIENT_FOR};
    for (const char *name : kNamed) atoms.push_back(ExistingAtom(name));
    for (Atom atom : atoms)
        if (atom != None && FindProperty(w, atom)) ApplyConvention(w, atom);
}

}  // namespace

int ReparentToRoot(XID w, int x, int y) {
    // Out of memory for the tree's lists: nothing more is done.
    try {
        wt::Tree &tree = WindowTree();
        DrawableRecord *record = LiveWindow(w);
        if (!record || !record->is_subwindow) return -1;
        const XID old_parent = ParentOf(w), old_top = tree.TopLevelOf(w);
        const TreeSnapshot before = SnapshotOrNothing(old_top);
        // The platform's part first: without it nothing changes.
        if (!GivePlatformWindow(*record, w, x, y)) return -1;
        const bool was_mapped = tree.Find(w)->mapped;
        SetMapped(w, false);
        RecheckTreePointer(old_top);
        tree.Detach(w);
        record->is_subwindow = 0;
        QueueReparentEvents(w, old_parent, 1, Coordinate(x), Coordinate(y));
        // A top-level window takes part in the tree only with subwindows.
        if (!tree.HasChildren(w)) tree.Remove(w);
        if (record->override_redirect) SetOverrideRedirect(w, true);
        ApplyKeptConventions(w);
        try {
            if (before.top) TreeExposures(before);
        } catch (const std::bad_alloc &) {
        }
        return was_mapped ? 1 : 0;
    } catch (const std::bad_alloc &) {
        return -1;
    }
}

namespace {

// Whether another top-level window of the layer is owned by this platform
// window (a transient one): destroying the owner would take it along.
bool OwnsOtherWindows(HWND hwnd) {
    const std::vector<DrawableSlot> &slots = DrawableRegistry();
    for (const DrawableSlot &slot : slots) {
        const DrawableRecord *other = slot.record();
        if (other && other->is_window && !other->is_subwindow && other->hwnd && other->hwnd != hwnd &&
            GetWindow(other->hwnd, GW_OWNER) == hwnd)
            return true;
    }
    return false;
}

}  // namespace

bool ReparentTopLevelInto(XID w, XID parent, int x, int y) {
    // Out of memory for the tree's lists: nothing more is done.
    try {
        wt::Tree &tree = WindowTree();
        DrawableRecord *record = LiveWindow(w);
        DrawableRecord *up = LiveWindow(parent);
        if (!record || record->is_subwindow || !up || parent == w || tree.IsInferior(parent, w)) return false;
        if (OwnsOtherWindows(record->hwnd) || !EnsureNode(parent, *up)) return false;
        // The tree first: without memory for it nothing changes.
        const wt::Geometry geometry{Coordinate(x), Coordinate(y), record->width, record->height, 0};
        const bool was_mapped = record->mapped != 0;
        if (!tree.Adopt(w, parent, geometry, record->input_only)) return false;
        // Unmapped, as an X server does first; what a top-level window alone
        // has (its platform window, buffer, selections, managed state) goes.
        if (was_mapped) QueueStructureEvent(*record, w, UnmapNotify);
        record->mapped = 0;
        NoteTopLevelMapped(w, false);
        ForgetGrabsOf(w);
        ForgetSelectionsOf(w);
        ForgetManagedState(w);
        ForgetTreeInput(w);
        HWND hwnd = record->hwnd;
        const DWORD owner = record->owner_thread;
        record->hwnd = nullptr;  // the window procedure no longer reaches the record
        ReleaseBackBuffer(*record);
        DestroyPlatformWindow(hwnd, owner);
        record->is_subwindow = 1;
        record->subwindow_gone = 0;
        record->depth = up->depth;
        for (XID id : tree.SubtreeOutermostFirst(w)) PeekDrawable(id)->owner_thread = up->owner_thread;
        QueueReparentEvents(w, 1, parent, geometry.x, geometry.y);
        if (was_mapped) ChangeTreeMapping(w, true);
        return true;
    } catch (const std::bad_alloc &) {
        return false;
    }
}

void GeometryInTree(XID w, int *x, int *y, unsigned int *border) {
    const wt::Node *node = WindowTree().Find(w);
    if (!node || node->parent == 0) return;
    *x = node->geometry.x;
    *y = node->geometry.y;
    *border = unsigned(node->geometry.border);
}

int MapStateInTree(XID w, bool mapped) {
    const wt::Tree &tree = WindowTree();
    if (!mapped) return IsUnmapped;
    if (!tree.Find(w)) return IsViewable;
    return tree.Viewable(w) ? IsViewable : IsUnviewable;
}

bool TreeOffsetInTopLevel(XID w, XID *top, int32_t *x, int32_t *y) {
    const wt::Tree &tree = WindowTree();
    if (!tree.IsSubwindow(w)) return false;
    *top = tree.TopLevelOf(w);
    tree.Origin(w, *x, *y);
    return true;
}

namespace {

// XMapSubwindows and XUnmapSubwindows: the children mapped top to bottom or
// unmapped bottom to top, as X does them, and the exposures once, after.
int SetSubwindowsMapped(Window w, bool mapped, const char *request) {
    // Out of memory for the tree's lists: nothing more is done.
    try {
        WindowRecordEntry record(w, request);
        if (!record) return 0;
        const wt::Node *node = WindowTree().Find(w);
        if (!node) return 1;
        std::vector<XID> children = node->children;  // bottom to top
        if (mapped) std::reverse(children.begin(), children.end());
        const TreeSnapshot before = SnapshotTree(WindowTree().TopLevelOf(w));
        bool changed = false;
        for (XID child : children) changed |= SetMapped(child, mapped);
        if (changed) TreeExposures(before, {});
        RecheckTreePointer(WindowTree().TopLevelOf(w));
        return 1;
    } catch (const std::bad_alloc &) {
        return 0;
    }
}

}  // namespace

extern "C" {

Status XQueryTree(Display *, Window w, Window *root_return, Window *parent_return,
                  Window **children_return, unsigned int *nchildren_return) {
    PendingError error;  // reported once the lock is released
    if (!root_return || !parent_return || !children_return || !nchildren_return) return 0;
    LayerLock lock;
    DrawableRecord *record = PeekDrawable(w);
    if (!record || !(record->is_window || record->is_root) || (record->is_subwindow && record->subwindow_gone)) {
        error.Note(BadWindow, __func__, w);
        return 0;
    }
    *root_return = 1;
    *children_return = nullptr;
    *nchildren_return = 0;
    std::vector<Window> children;
    try {
        if (record->is_root) {
            *parent_return = None;
            // The top-level windows in the order of creation, which the
            // platform's z-order does not keep.
            const std::vector<DrawableSlot> &slots = DrawableRegistry();
            for (size_t i = 0; i < slots.size(); ++i) {
                const DrawableRecord *child = slots[i].record();
                if (child && child->is_window && !child->is_subwindow && child->hwnd)
                    children.push_back(static_cast<Window>(i + 1));
            }
        } else {
            const XID parent = ParentOf(w);
            *parent_return = parent ? parent : 1;
            if (const wt::Node *node = WindowTree().Find(w))
                children.assign(node->children.begin(), node->children.end());  // bottom to top
        }
    } catch (const std::bad_alloc &) {
        return 0;
    }
    if (children.empty()) return 1;
    auto *list = static_cast<Window *>(std::malloc(children.size() * sizeof(Window)));
    if (!list) return 0;
    std::copy(children.begin(), children.end(), list);
    *children_return = list;
    *nchildren_return = static_cast<unsigned int>(children.size());
    return 1;
}

int XReparentWindow(Display *display, Window w, Window parent, int x, int y) {
    int remap = -1;  // a subwindow made top-level: 1 when it is to be mapped again
    {
        PendingError error;  // reported once the lock is released
        LayerLock lock;
        if (!LiveWindow(w)) {
            error.Note(BadWindow, __func__, w);
            return 0;
        }
        const DrawableRecord *record = PeekDrawable(w);
        if (record->is_subwindow && parent != 1) return ReparentIntoTree(w, parent, x, y) ? 1 : 0;
        if (record->is_subwindow) {
            // A subwindow becomes a top-level window, mapped again if it was
            // (once the lock is released: mapping presents it).
            remap = ReparentToRoot(w, x, y);
            if (remap < 0) return 0;
        } else if (parent != XRootWindow(display, 0)) {
            if (ReparentTopLevelInto(w, parent, x, y)) return 1;
            error.Note(BadMatch, __func__, w);
            return 0;
        }
    }
    if (remap >= 0) return remap ? XMapWindow(display, w) : 1;
    return XMoveWindow(display, w, x, y);
}

int XMapSubwindows(Display *, Window w) { return SetSubwindowsMapped(w, true, __func__); }

int XUnmapSubwindows(Display *, Window w) { return SetSubwindowsMapped(w, false, __func__); }

int XDestroySubwindows(Display *, Window w) {
    // Out of memory for the tree's lists: nothing more is done.
    try {
        WindowRecordEntry record(w);
        if (!record) return 0;
        const wt::Node *node = WindowTree().Find(w);
        if (!node) return 1;
        const std::vector<XID> children = node->children;
        for (XID child : children) DestroySubwindowTree(child);  // bottom to top
        return 1;
    } catch (const std::bad_alloc &) {
        return 0;
    }
}

}  // extern "C"
