// The window tree: the root, and every window a child of the root, as the
// layer makes only top-level windows.
#include "core/display_state.h"

#include <cstdlib>
#include <vector>

extern "C" {

Status XQueryTree(Display *, Window w, Window *root_return, Window *parent_return,
                  Window **children_return, unsigned int *nchildren_return) {
    if (!root_return || !parent_return || !children_return || !nchildren_return) return 0;
    LayerLock lock;
    DrawableRecord *record = LookupDrawable(w);
    if (!record || !(record->is_window || record->is_root)) return 0;
    *root_return = 1;
    *parent_return = record->is_root ? None : 1;
    *children_return = nullptr;
    *nchildren_return = 0;
    if (!record->is_root) return 1;
    // The root's children, bottom to top as X lists them: in the order of
    // creation here, which the platform's z-order does not keep.
    const std::vector<DrawableSlot> &slots = DrawableRegistry();
    size_t count = 0;
    for (const DrawableSlot &slot : slots)
        if (slot.record() && slot.record()->is_window && slot.record()->hwnd) ++count;
    if (count == 0) return 1;
    auto *children = static_cast<Window *>(std::malloc(count * sizeof(Window)));
    if (!children) return 0;
    size_t n = 0;
    for (size_t i = 0; i < slots.size(); ++i) {
        const DrawableRecord *child = slots[i].record();
        if (child && child->is_window && child->hwnd) children[n++] = static_cast<Window>(i + 1);
    }
    *children_return = children;
    *nchildren_return = static_cast<unsigned int>(n);
    return 1;
}

int XReparentWindow(Display *display, Window w, Window parent, int x, int y) {
    {
        WindowEntry window(w);
        if (!window) return 0;
    }
    // Only the root can be a parent: a window moves, another parent is refused.
    if (parent != XRootWindow(display, 0)) return 0;
    return XMoveWindow(display, w, x, y);
}

}  // extern "C"
