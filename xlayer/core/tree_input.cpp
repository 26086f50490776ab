// Input inside the window tree, as an X server routes it: pointer events to
// the deepest viewable window under the pointer (or the implicit grab's
// window from a press to the release of the last button), key events to the
// focus window (or the pointer's window inside it), each propagating up to the
// first window that selected it unless a do-not-propagate mask stops it;
// EnterNotify and LeaveNotify with X's details on every crossing; FocusIn and
// FocusOut when the focus moves between windows of a tree.
#include "core/windows_internal.h"
#include "core/wm_internal.h"

#include <algorithm>
#include <new>

namespace wt = window_tree;

namespace {

// The pointer's and the focus's state inside trees, owned here under the
// lock for the life of the process; ForgetTreeInput drops a window that goes.
XID g_pointer_window = 0;  // the deepest window last under the pointer
XID g_pointer_top = 0;     // its top-level window; 0 while outside every tree
XID g_grab_window = 0;     // the implicit grab's window, from a press
XID g_focus = 0;           // the subwindow XSetInputFocus named
// A focus reverted to None or PointerRoot while the platform's focus stays
// on its top-level window g_held_top (0: no such focus).
XID g_held_top = 0;
Window g_held = None;
// Where the pointer was last seen in g_pointer_top, and on the screen.
int32_t g_pointer_x = 0, g_pointer_y = 0, g_root_x = 0, g_root_y = 0;

constexpr XID kRootWindow = 1;

// Keys the platform gives the top-level window while the focus is None.
bool KeysDroppedIn(XID top) { return g_held_top == top && g_held == None; }

const unsigned kButtonMasks = Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask;

// The event mask that selects an input event of this type and state.
uint32_t MaskOf(int type, unsigned state) {
    switch (type) {
        case KeyPress: return KeyPressMask;
        case KeyRelease: return KeyReleaseMask;
        case ButtonPress: return ButtonPressMask;
        case ButtonRelease: return ButtonReleaseMask;
        case MotionNotify: {
            uint32_t mask = PointerMotionMask;
            if (state & kButtonMasks) mask |= ButtonMotionMask;
            if (state & Button1Mask) mask |= Button1MotionMask;
            if (state & Button2Mask) mask |= Button2MotionMask;
            if (state & Button3Mask) mask |= Button3MotionMask;
            if (state & Button4Mask) mask |= Button4MotionMask;
            if (state & Button5Mask) mask |= Button5MotionMask;
            return mask;
        }
        default: return 0;
    }
}

uint32_t EventMaskOf(XID w) {
    const DrawableRecord *record = PeekDrawable(w);
    return record ? record->event_mask : 0;
}

// The child of `of` on the way down to w, or None when w is `of`.
XID ChildToward(XID w, XID of) {
    const wt::Tree &tree = WindowTree();
    for (XID at = w; at;) {
        const wt::Node *node = tree.Find(at);
        if (!node) return None;
        if (node->parent == of) return at;
        at = node->parent;
    }
    return None;
}

// Rewrites the input event (key, button and motion events share these
// members) for the receiver: its window, position and subwindow.
template <typename Input>
void Deliver(Input &input, XID receiver, XID source, int32_t top_x, int32_t top_y) {
    int32_t ox = 0, oy = 0;
    WindowTree().Origin(receiver, ox, oy);
    input.window = receiver;
    input.x = top_x - ox;
    input.y = top_y - oy;
    input.subwindow = ChildToward(source, receiver);
}

// Up from the source to the first window that selected the event; 0 when a
// do-not-propagate mask or the top stops it first.
XID Propagate(XID source, uint32_t mask) {
    for (XID w = source; w; w = WindowTree().Find(w) ? WindowTree().Find(w)->parent : 0) {
        if (EventMaskOf(w) & mask) return w;
        const DrawableRecord *record = PeekDrawable(w);
        if (record && (record->do_not_propagate & mask)) return 0;
    }
    return 0;
}

template <typename Input>
bool RouteInput(Input &input, int type) {
    const XID top = input.window;
    const wt::Tree &tree = WindowTree();
    const int32_t x = input.x, y = input.y;  // in the top-level window's coordinates
    const uint32_t mask = MaskOf(type, input.state);
    const bool pointer = type == ButtonPress || type == ButtonRelease || type == MotionNotify;
    XID receiver = 0, source = 0;
    if (pointer && g_grab_window && tree.TopLevelOf(g_grab_window) == top) {
        // The implicit grab reports to its window alone, relative to it.
        source = receiver = (EventMaskOf(g_grab_window) & mask) ? g_grab_window : 0;
    } else {
        XID under = tree.Deepest(top, x, y);
        if (!under) under = top;
        source = under;
        if (!pointer && KeysDroppedIn(top)) return false;  // the focus is None
        if (!pointer) {
            const XID focus = g_focus && tree.TopLevelOf(g_focus) == top ? g_focus : top;
            source = under == focus || tree.IsInferior(under, focus) ? under : focus;
        }
        receiver = Propagate(source, mask);
    }
    if (type == ButtonPress && !g_grab_window && receiver) g_grab_window = receiver;
    if (!receiver) return false;
    Deliver(input, receiver, source, x, y);
    return true;
}

// One crossing event, x and y relative to its window. Under an active
// pointer grab without owner_events an ordinary crossing reaches the grab
// window alone; the grab's own (NotifyGrab, NotifyUngrab) reach every window
// that selected them, as an X server sends them outside the grab.
void QueueCrossing(const wt::Crossing &c, XID pointer_window, int32_t x, int32_t y, int32_t x_root,
                   int32_t y_root, int mode) {
    const uint32_t mask = c.enter ? EnterWindowMask : LeaveWindowMask;
    if (!(EventMaskOf(c.window) & mask)) return;
    if (mode == NotifyNormal && !CrossingReaches(c.window)) return;
    XEvent event{};
    event.type = c.enter ? EnterNotify : LeaveNotify;
    XCrossingEvent &e = event.xcrossing;
    e.window = c.window;
    e.root = 1;
    e.subwindow = pointer_window ? ChildToward(pointer_window, c.window) : None;
    e.time = GetTickCount();
    e.x = x;
    e.y = y;
    e.x_root = x_root;
    e.y_root = y_root;
    e.mode = mode;
    e.detail = c.detail;
    e.same_screen = True;
    e.focus = c.window == TreeFocus();
    e.state = ModifierState();
    EnqueueEvent(event);
}

void QueueFocus(const wt::Crossing &c, int mode) {
    if (!(EventMaskOf(c.window) & FocusChangeMask)) return;
    XEvent event{};
    event.type = c.enter ? FocusIn : FocusOut;
    event.xfocus.window = c.window;
    event.xfocus.mode = mode;
    event.xfocus.detail = c.detail;
    EnqueueEvent(event);
}

// The crossings of a move from one window to another where either may be
// the root (1), which holds every window: to it, the window and its
// ancestors are left as from an inferior (Ancestor, then Virtual) and the
// root is entered from one (Inferior); from it, the same backwards. 0 is a
// place outside every window of the layer, which relates to nothing.
std::vector<wt::Crossing> CrossingsBetween(XID from, XID to) {
    const wt::Tree &tree = WindowTree();
    if (from != kRootWindow && to != kRootWindow) return wt::CrossingSequence(tree, from, to);
    std::vector<wt::Crossing> events;
    const XID inner = from == kRootWindow ? to : from;
    if (from == to || inner == 0) return events;
    const std::vector<XID> chain = tree.Find(inner) ? tree.Ancestry(inner) : std::vector<XID>{inner};
    events.push_back({inner, false, wt::kAncestor});
    for (size_t i = 1; i < chain.size(); ++i) events.push_back({chain[i], false, wt::kVirtual});
    events.push_back({kRootWindow, true, wt::kInferior});
    if (from == kRootWindow) {
        std::reverse(events.begin(), events.end());
        for (wt::Crossing &c : events) c.enter = !c.enter;
    }
    return events;
}

// Where a window's inside begins on the screen.
POINT ScreenOrigin(XID w) {
    POINT origin{0, 0};
    if (w == kRootWindow) return origin;
    XID top = w;
    int32_t x = 0, y = 0;
    TreeOffsetInTopLevel(w, &top, &x, &y);
    const DrawableRecord *record = PeekDrawable(top);
    if (record && record->hwnd) ClientToScreen(record->hwnd, &origin);
    origin.x += x;
    origin.y += y;
    return origin;
}

// Whether a top-level window without subwindows takes the key and pointer
// events it did not select: the toolkit's behaviour sends them all (its
// windows count on every key and button); an X server sends only what the
// window selected.
bool TakesUnselectedInput() { return !XlibCompatOn(); }

unsigned StateOf(const XEvent &event) {
    switch (event.type) {
        case KeyPress:
        case KeyRelease: return event.xkey.state;
        case ButtonPress:
        case ButtonRelease: return event.xbutton.state;
        case MotionNotify: return event.xmotion.state;
        default: return 0;
    }
}

// An input event of a top-level window outside every tree: there is no
// ancestor for it to go to.
bool TakenByTheWindowAlone(const XEvent &event) {
    const uint32_t mask = MaskOf(event.type, StateOf(event));
    return mask == 0 || TakesUnselectedInput() || (EventMaskOf(event.xany.window) & mask) != 0;
}

}  // namespace

bool RouteTreeInput(XEvent &event) {
    // Out of memory for the tree's lists: nothing more is done.
    try {
        if (!InWindowTree(event.xany.window) || !IsTreeTopLevel(event.xany.window))
            return TakenByTheWindowAlone(event);
        const XID top = event.xany.window;
        switch (event.type) {
            case KeyPress:
            case KeyRelease: return RouteInput(event.xkey, event.type);
            case ButtonPress: {
                // The implicit grab starts with the press: the pointer leaves
                // the window under it for the grab window, after the press.
                const XID under = WindowTree().Deepest(top, event.xbutton.x, event.xbutton.y);
                const bool starts = !g_grab_window;
                const bool routed = RouteInput(event.xbutton, event.type);
                if (!starts || !g_grab_window || !under || under == g_grab_window) return routed;
                if (routed) EnqueueEvent(event);
                QueueGrabCrossings(under, g_grab_window, NotifyGrab);
                return false;  // queued here, before its crossings
            }
            case ButtonRelease: {
                // The state is the one before the release: the grab ends with
                // the last button, after its release was reported, and the
                // pointer comes back from the grab window to the one under it.
                const unsigned button = event.xbutton.button;
                const unsigned released = button >= 1 && button <= 5 ? Button1Mask << (button - 1) : 0;
                const bool last = (event.xbutton.state & kButtonMasks & ~released) == 0;
                const XID under = WindowTree().Deepest(top, event.xbutton.x, event.xbutton.y);
                const XID grab = g_grab_window;
                const bool routed = RouteInput(event.xbutton, event.type);
                if (!last) return routed;
                g_grab_window = 0;
                if (!grab || !under || under == grab) return routed;
                if (routed) EnqueueEvent(event);
                QueueGrabCrossings(grab, under, NotifyUngrab);
                return false;  // queued here, before its crossings
            }
            case MotionNotify: return RouteInput(event.xmotion, event.type);
            default: return true;
        }
    } catch (const std::bad_alloc &) {
        return false;
    }
}

bool CrossingReaches(XID w) {
    bool owner_events = false;
    XID grab = PointerGrabWindow(&owner_events);
    if (!grab && g_grab_window) {
        grab = g_grab_window;
        owner_events = (EventMaskOf(grab) & OwnerGrabButtonMask) != 0;
    }
    return !grab || owner_events || w == grab;
}

XID PointerWindowNow() { return g_pointer_top ? g_pointer_window : PointerTopLevel(); }

void QueueGrabCrossings(XID from, XID to, int mode) {
    // Out of memory for the tree's lists: nothing more is done.
    try {
        // The pointer does not move: its place now is both ends' place.
        POINT root{};
        GetCursorPos(&root);
        const XID pointer = PointerWindowNow();
        for (const wt::Crossing &c : CrossingsBetween(from, to)) {
            const POINT origin = ScreenOrigin(c.window);
            QueueCrossing(c, pointer, root.x - origin.x, root.y - origin.y, root.x, root.y, mode);
        }
    } catch (const std::bad_alloc &) {
    }
}

void TreePointerAt(XID top, int32_t x, int32_t y, bool inside, int32_t x_root, int32_t y_root) {
    // Out of memory for the tree's lists: nothing more is done.
    try {
        const wt::Tree &tree = WindowTree();
        XID to = inside ? tree.Deepest(top, x, y) : 0;
        const XID from = g_pointer_top == top ? g_pointer_window : 0;
        if (from == to) return;
        // Leaves report where the pointer is now, relative to each window; a
        // leave's subwindow is the child that held its old place, an enter's the
        // child that holds its new one (None from or into the window itself).
        for (const wt::Crossing &c : wt::CrossingSequence(tree, from, to)) {
            int32_t ox = 0, oy = 0;
            tree.Origin(c.window, ox, oy);
            QueueCrossing(c, c.enter ? to : from, x - ox, y - oy, x_root, y_root, NotifyNormal);
        }
        g_pointer_window = to;
        g_pointer_top = to ? top : 0;
        g_pointer_x = x;
        g_pointer_y = y;
        g_root_x = x_root;
        g_root_y = y_root;
    } catch (const std::bad_alloc &) {
    }
}

void RecheckTreePointer(XID top) {
    if (g_pointer_top && g_pointer_top == top) TreePointerAt(top, g_pointer_x, g_pointer_y, true, g_root_x, g_root_y);
}

Cursor TreeCursorAt(XID top, int32_t x, int32_t y) {
    const wt::Tree &tree = WindowTree();
    XID w = tree.Deepest(top, x, y);
    for (; w; w = tree.Find(w) ? tree.Find(w)->parent : 0) {
        const DrawableRecord *record = PeekDrawable(w);
        if (record && record->cursor) return record->cursor;
    }
    return None;
}

int NormalFocusMode() { return KeyboardGrabbed() ? NotifyWhileGrabbed : NotifyNormal; }

void QueueFocusMove(XID from, XID to, int mode) {
    // Out of memory for the tree's lists: nothing more is done.
    try {
        for (const wt::Crossing &c : CrossingsBetween(from, to)) QueueFocus(c, mode);
    } catch (const std::bad_alloc &) {
    }
}

XID CurrentFocus() { return TreeFocusFor(FocusWindow()); }

Window TreeFocusFor(Window platform_focus) {
    if (!platform_focus) return None;
    if (g_focus && WindowTree().TopLevelOf(g_focus) == platform_focus) return g_focus;
    if (g_held_top == platform_focus) return g_held;
    return platform_focus;
}

void SetTreeFocus(XID w) {
    // Out of memory for the tree's lists: nothing more is done.
    try {
        const wt::Tree &tree = WindowTree();
        g_held_top = 0;
        const XID old = g_focus ? g_focus : 0;
        if (old == w) return;
        // Inside one top-level window the details follow the tree; a focus that
        // comes from another top-level window's tree or from outside is nonlinear.
        const XID from = old && tree.TopLevelOf(old) == tree.TopLevelOf(w) ? old : 0;
        const XID to = w;
        for (const wt::Crossing &c : wt::CrossingSequence(tree, from, to)) QueueFocus(c, NormalFocusMode());
        g_focus = w;
    } catch (const std::bad_alloc &) {
    }
}

XID TreeFocus() { return g_focus; }

namespace {

// The focus F leaves for PointerRoot or None, as X has it: FocusOut on F
// (Nonlinear) and on its ancestors (NonlinearVirtual), FocusIn on the root
// with detail PointerRoot or DetailNone and, for PointerRoot, FocusIn with
// detail Pointer on the windows from the top-level window down to the
// pointer's, if it is inside. The platform's focus stays on the top-level
// window, which keeps the focus held: no keys for None; for PointerRoot the
// keys go to the window under the pointer, as they already do there.
void RevertToRoot(XID focus, Window held) {
    const wt::Tree &tree = WindowTree();
    const XID top = tree.TopLevelOf(focus);
    const int mode = NormalFocusMode();
    for (const wt::Crossing &c : wt::CrossingSequence(tree, focus, 0)) QueueFocus(c, mode);
    QueueFocus(wt::Crossing{kRootWindow, true, held == PointerRoot ? NotifyPointerRoot : NotifyDetailNone}, mode);
    const XID pointer = PointerWindowNow();
    if (held == PointerRoot && pointer && tree.TopLevelOf(pointer) == top) {
        const std::vector<XID> chain = tree.Ancestry(pointer);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) QueueFocus(wt::Crossing{*it, true, NotifyPointer}, mode);
    }
    g_focus = 0;
    g_held = held;
    g_held_top = top;
}

}  // namespace

void RevertTreeFocus(XID w) {
    // Out of memory for the tree's lists: nothing more is done.
    try {
        const wt::Tree &tree = WindowTree();
        if (!g_focus || !(g_focus == w || tree.IsInferior(g_focus, w))) return;
        switch (FocusRevertTo()) {
            case RevertToPointerRoot:
                RevertToRoot(g_focus, PointerRoot);
                return;
            case RevertToNone:
                RevertToRoot(g_focus, None);
                return;
            default: {
                // The nearest viewable ancestor (the top-level window when
                // none is), and the revert_to becomes None.
                XID to = g_focus;
                for (const wt::Node *node = tree.Find(to); node && node->parent; node = tree.Find(to)) {
                    to = node->parent;
                    if (tree.Viewable(to)) break;
                }
                SetTreeFocus(to);
                SetFocusRevertTo(RevertToNone);
                return;
            }
        }
    } catch (const std::bad_alloc &) {
    }
}

bool TreeFocusChange(XID top, bool gained) {
    // Out of memory for the tree's lists: nothing more is done.
    try {
        const wt::Tree &tree = WindowTree();
        // The platform's activation stands for a window manager's
        // XSetInputFocus: a focus held at None or PointerRoot ends with it.
        if (gained) g_held_top = 0;
        if (!g_focus || tree.TopLevelOf(g_focus) != top) return false;
        for (const wt::Crossing &c : gained ? wt::CrossingSequence(tree, 0, g_focus) : wt::CrossingSequence(tree, g_focus, 0))
            QueueFocus(c, NormalFocusMode());
        return true;
    } catch (const std::bad_alloc &) {
        return false;
    }
}

void ReleaseTreeInput() { g_pointer_window = g_pointer_top = g_grab_window = g_focus = g_held_top = 0; }

void ForgetTreeInput(XID w) {
    if (g_pointer_window == w || g_pointer_top == w) g_pointer_window = g_pointer_top = 0;
    if (g_grab_window == w) g_grab_window = 0;
    if (g_focus == w) g_focus = 0;  // X reverts the focus; here to the top-level window
    if (g_held_top == w) g_held_top = 0;
}
