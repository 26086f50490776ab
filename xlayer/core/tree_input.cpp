// Input inside the window tree, as an X server routes it: pointer events to
// the deepest viewable window under the pointer (or the implicit grab's
// window from a press to the release of the last button), key events to the
// focus window (or the pointer's window inside it), each propagating up to the
// first window that selected it unless a do-not-propagate mask stops it;
// EnterNotify and LeaveNotify with X's details on every crossing; FocusIn and
// FocusOut when the focus moves between windows of a tree.
#include "core/windows_internal.h"
#include "core/wm_internal.h"

#include <new>

namespace wt = window_tree;

namespace {

// The pointer's and the focus's state inside trees, owned here under the
// lock for the life of the process; ForgetTreeInput drops a window that goes.
XID g_pointer_window = 0;  // the deepest window last under the pointer
XID g_pointer_top = 0;     // its top-level window; 0 while outside every tree
XID g_grab_window = 0;     // the implicit grab's window, from a press
XID g_focus = 0;           // the subwindow XSetInputFocus named
// Where the pointer was last seen in g_pointer_top, and on the screen.
int32_t g_pointer_x = 0, g_pointer_y = 0, g_root_x = 0, g_root_y = 0;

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

void QueueCrossing(const wt::Crossing &c, XID pointer_window, int32_t x, int32_t y, int32_t x_root,
                   int32_t y_root) {
    const uint32_t mask = c.enter ? EnterWindowMask : LeaveWindowMask;
    if (!(EventMaskOf(c.window) & mask)) return;
    XEvent event{};
    event.type = c.enter ? EnterNotify : LeaveNotify;
    XCrossingEvent &e = event.xcrossing;
    int32_t ox = 0, oy = 0;
    WindowTree().Origin(c.window, ox, oy);
    e.window = c.window;
    e.root = 1;
    e.subwindow = pointer_window ? ChildToward(pointer_window, c.window) : None;
    e.time = GetTickCount();
    e.x = x - ox;
    e.y = y - oy;
    e.x_root = x_root;
    e.y_root = y_root;
    e.mode = NotifyNormal;
    e.detail = c.detail;
    e.same_screen = True;
    e.focus = c.window == TreeFocus();
    e.state = ModifierState();
    EnqueueEvent(event);
}

void QueueFocus(const wt::Crossing &c) {
    if (!(EventMaskOf(c.window) & FocusChangeMask)) return;
    XEvent event{};
    event.type = c.enter ? FocusIn : FocusOut;
    event.xfocus.window = c.window;
    event.xfocus.mode = NotifyNormal;
    event.xfocus.detail = c.detail;
    EnqueueEvent(event);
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
        switch (event.type) {
            case KeyPress:
            case KeyRelease: return RouteInput(event.xkey, event.type);
            case ButtonPress: return RouteInput(event.xbutton, event.type);
            case ButtonRelease: {
                // The state is the one before the release: the grab ends with
                // the last button, after its release was reported.
                const unsigned button = event.xbutton.button;
                const unsigned released = button >= 1 && button <= 5 ? Button1Mask << (button - 1) : 0;
                const bool last = (event.xbutton.state & kButtonMasks & ~released) == 0;
                const bool routed = RouteInput(event.xbutton, event.type);
                if (last) g_grab_window = 0;
                return routed;
            }
            case MotionNotify: return RouteInput(event.xmotion, event.type);
            default: return true;
        }
    } catch (const std::bad_alloc &) {
        return false;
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
        for (const wt::Crossing &c : wt::CrossingSequence(tree, from, to))
            QueueCrossing(c, c.enter ? to : from, x, y, x_root, y_root);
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

void SetTreeFocus(XID w) {
    // Out of memory for the tree's lists: nothing more is done.
    try {
        const wt::Tree &tree = WindowTree();
        const XID old = g_focus ? g_focus : 0;
        if (old == w) return;
        // Inside one top-level window the details follow the tree; a focus that
        // comes from another top-level window's tree or from outside is nonlinear.
        const XID from = old && tree.TopLevelOf(old) == tree.TopLevelOf(w) ? old : 0;
        const XID to = w;
        for (const wt::Crossing &c : wt::CrossingSequence(tree, from, to)) QueueFocus(c);
        g_focus = w;
    } catch (const std::bad_alloc &) {
    }
}

XID TreeFocus() { return g_focus; }

void RevertTreeFocus(XID w) {
    const wt::Tree &tree = WindowTree();
    if (!g_focus || !(g_focus == w || tree.IsInferior(g_focus, w))) return;
    const wt::Node *node = tree.Find(w);
    SetTreeFocus(node && node->parent ? node->parent : w);
}

bool TreeFocusChange(XID top, bool gained) {
    // Out of memory for the tree's lists: nothing more is done.
    try {
        const wt::Tree &tree = WindowTree();
        if (!g_focus || tree.TopLevelOf(g_focus) != top) return false;
        for (const wt::Crossing &c : gained ? wt::CrossingSequence(tree, 0, g_focus) : wt::CrossingSequence(tree, g_focus, 0))
            QueueFocus(c);
        return true;
    } catch (const std::bad_alloc &) {
        return false;
    }
}

void ReleaseTreeInput() { g_pointer_window = g_pointer_top = g_grab_window = g_focus = 0; }

void ForgetTreeInput(XID w) {
    if (g_pointer_window == w || g_pointer_top == w) g_pointer_window = g_pointer_top = 0;
    if (g_grab_window == w) g_grab_window = 0;
    if (g_focus == w) g_focus = 0;  // X reverts the focus; here to the top-level window
}
