// Stacking and configuring windows. A top-level window is a platform window,
// so its stacking acts on the platform's z-order of top-level windows and its
// geometry goes through XMoveWindow and XResizeWindow; a subwindow's is the
// window tree's (ConfigureSubwindow), with X's stack modes.
#include "core/windows_internal.h"

namespace {

// Places w directly below the window with platform handle above (HWND_BOTTOM
// for the bottom). False for an id that is not a window.
bool PlaceBelow(Window w, HWND above) {
    WindowEntry window(w);
    if (!window) return false;
    SetWindowPos(window->hwnd, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return true;
}

HWND PlatformWindow(Window w) {
    WindowEntry window(w);
    return window ? window->hwnd : nullptr;
}

bool IsSubwindowId(Window w) {
    WindowEntry window(w);
    return window && window->is_subwindow;
}

// Under the lock: the tree's configure of a subwindow.
int ConfigureInTree(Window w, unsigned int mask, const XWindowChanges &values) {
    WindowEntry window(w);
    if (!window) return 0;
    return ConfigureSubwindow(w, mask, values) ? 1 : 0;
}

}  // namespace

extern "C" {

int XLowerWindow(Display *, Window w) {
    if (IsSubwindowId(w)) {
        XWindowChanges changes{};
        changes.stack_mode = Below;
        return ConfigureInTree(w, CWStackMode, changes);
    }
    return PlaceBelow(w, HWND_BOTTOM) ? 1 : 0;
}

int XRestackWindows(Display *, Window *windows, int nwindows) {
    if (!windows || nwindows < 1) return 0;
    // The first window keeps its place; the others go below it in turn.
    for (int i = 1; i < nwindows; ++i) {
        if (IsSubwindowId(windows[i])) {
            XWindowChanges changes{};
            changes.sibling = windows[i - 1];
            changes.stack_mode = Below;
            ConfigureInTree(windows[i], CWSibling | CWStackMode, changes);
            continue;
        }
        HWND above = PlatformWindow(windows[i - 1]);
        if (above) PlaceBelow(windows[i], above);
    }
    return 1;
}

int XConfigureWindow(Display *display, Window w, unsigned int value_mask, XWindowChanges *values) {
    if (!values && value_mask) return 0;
    {
        WindowEntry window(w);
        if (!window) return 0;
        if (window->is_subwindow) return !values || ConfigureSubwindow(w, value_mask, *values) ? 1 : 0;
    }
    if (value_mask & (CWX | CWY)) {
        // XMoveWindow places the outer frame; the side not given stays where
        // the frame is.
        RECT frame{};
        if (HWND hwnd = PlatformWindow(w)) GetWindowRect(hwnd, &frame);
        XMoveWindow(display, w, (value_mask & CWX) ? values->x : frame.left,
                    (value_mask & CWY) ? values->y : frame.top);
    }
    if (value_mask & (CWWidth | CWHeight)) {
        int x, y;
        Window root;
        unsigned int width = 1, height = 1, border, depth;
        XGetGeometry(display, w, &root, &x, &y, &width, &height, &border, &depth);
        XResizeWindow(display, w, (value_mask & CWWidth) ? static_cast<unsigned int>(values->width) : width,
                      (value_mask & CWHeight) ? static_cast<unsigned int>(values->height) : height);
    }
    if (value_mask & CWStackMode) {
        // Relative to a sibling when one is given, else to every window.
        HWND sibling = (value_mask & CWSibling) ? PlatformWindow(values->sibling) : nullptr;
        switch (values->stack_mode) {
            case Above:
                if (sibling) {
                    // Directly above the sibling: below whatever is above it.
                    HWND over_sibling = GetWindow(sibling, GW_HWNDPREV);
                    if (over_sibling != PlatformWindow(w))  // else it is there already
                        PlaceBelow(w, over_sibling ? over_sibling : HWND_TOP);
                } else {
                    XRaiseWindow(display, w);
                }
                break;
            case Below:
                PlaceBelow(w, sibling ? sibling : HWND_BOTTOM);
                break;
            default:  // TopIf, BottomIf and Opposite depend on occlusion: left as they are
                break;
        }
    }
    return 1;
}

Status XReconfigureWMWindow(Display *display, Window w, int screen_number, unsigned int mask,
                            XWindowChanges *changes) {
    if (screen_number != 0) return 0;
    return XConfigureWindow(display, w, mask, changes);
}

}  // extern "C"
