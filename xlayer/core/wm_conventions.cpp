// The conventions programs use to talk to a window manager, acted on by the
// one this layer has, Windows: the title (WM_NAME, _NET_WM_NAME), full screen
// (_NET_WM_STATE), a frameless window (_MOTIF_WM_HINTS), the owner
// (WM_TRANSIENT_FOR), size bounds (WM_NORMAL_HINTS), the initial state
// (WM_HINTS), the close protocol (WM_PROTOCOLS), override-redirect popups,
// and the client messages a window manager takes at the root.
#include "core/windows_internal.h"
#include "core/wm_internal.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <new>

namespace {

// What the layer, as window manager, keeps of a window beyond its
// properties. Owned here; an entry goes at XDestroyWindow
// (ForgetManagedState) and all of them at XCloseDisplay
// (ReleaseManagedStateTable), the one place the table is freed.
struct ManagedState {
    bool override_redirect = false;
    bool frameless = false;       // _MOTIF_WM_HINTS without decorations
    bool fullscreen = false;      // _NET_WM_STATE_FULLSCREEN
    bool exposed = false;         // has had an Expose
    POINT restore_corner{0, 0};   // the frame's corner and the client size before full screen
    SIZE restore_size{0, 0};
};

std::map<Window, ManagedState> &ManagedTable() {
    static std::map<Window, ManagedState> table;
    return table;
}

// The state of a window, made on first use; nullptr when memory runs out.
ManagedState *StateOf(Window w) {
    try {
        return &ManagedTable()[w];
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

const ManagedState *KnownStateOf(Window w) {
    auto found = ManagedTable().find(w);
    return found == ManagedTable().end() ? nullptr : &found->second;
}

// Bounds beyond any screen; they keep the frame arithmetic of
// WM_GETMINMAXINFO inside a LONG.
constexpr int32_t kLargestBound = 1 << 24;

int32_t SizeBound(uint32_t value) {
    const int32_t signed_value = static_cast<int32_t>(value);
    return signed_value <= 0 ? 0 : signed_value > kLargestBound ? kLargestBound : signed_value;
}

bool IsUtf8(const unsigned char *bytes, size_t length) {
    return length == 0 ||
           MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, reinterpret_cast<const char *>(bytes),
                               static_cast<int>(length), nullptr, 0) > 0;
}

}  // namespace

bool IsStringAtom(Atom atom) { return atom == XA_STRING || atom == ExistingAtom("STRING"); }

std::wstring PropertyText(const PropertyValue &value) {
    if (value.format != 8) return std::wstring();
    const unsigned char *bytes = value.bytes.data();
    const size_t size = value.bytes.size();
    const void *nul = size ? std::memchr(bytes, 0, size) : nullptr;
    const size_t length = nul ? size_t(static_cast<const unsigned char *>(nul) - bytes) : size;
    if (IsStringAtom(value.type) && !IsUtf8(bytes, length)) {
        std::wstring text(length, L'\0');
        for (size_t i = 0; i < length; ++i) text[i] = static_cast<wchar_t>(bytes[i]);
        return text;
    }
    return Utf8ToUtf16(std::string(reinterpret_cast<const char *>(bytes), length).c_str());
}

namespace {

// The title a window manager shows: _NET_WM_NAME when set, else WM_NAME.
void ApplyTitle(Window w, HWND hwnd) {
    const PropertyValue *name = FindProperty(w, ExistingAtom("_NET_WM_NAME"));
    if (!name) name = FindProperty(w, XA_WM_NAME);
    try {
        SetWindowTextW(hwnd, name ? PropertyText(*name).c_str() : L"");
    } catch (const std::bad_alloc &) {
        // Out of memory for the converted title: it stays as it was.
    }
}

bool ListHas(const std::vector<uint32_t> &items, Atom atom) {
    return std::find(items.begin(), items.end(), uint32_t(atom)) != items.end();
}

// The frame's top-left corner and the client size, as X positions and sizes
// a top-level window.
void Placement(HWND hwnd, POINT *corner, SIZE *size) {
    RECT frame{}, client{};
    GetWindowRect(hwnd, &frame);
    GetClientRect(hwnd, &client);
    *corner = POINT{frame.left, frame.top};
    *size = SIZE{client.right, client.bottom};
}

// Gives the window the style its state asks for and places it: on the whole
// screen in full screen, else with its frame's corner and client size kept
// (those it had before full screen when it leaves it).
void ApplyFrame(Window w, HWND hwnd) {
    ManagedState *state = StateOf(w);
    if (!state) return;
    DWORD style = 0, ex_style = 0;
    FrameStyleOf(w, &style, &ex_style);
    const LONG old_style = GetWindowLongW(hwnd, GWL_STYLE);
    const LONG old_ex_style = GetWindowLongW(hwnd, GWL_EXSTYLE);
    style |= static_cast<DWORD>(old_style) & (WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
    POINT corner{};
    SIZE size{};
    Placement(hwnd, &corner, &size);
    const bool was_full = state->restore_size.cx > 0;
    if (state->fullscreen && !was_full) {
        state->restore_corner = corner;
        state->restore_size = size;
    }
    if (!state->fullscreen && was_full) {
        corner = state->restore_corner;
        size = state->restore_size;
        state->restore_size = SIZE{0, 0};
    }
    SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(style));
    SetWindowLongW(hwnd, GWL_EXSTYLE, static_cast<LONG>(ex_style));
    RECT outer{0, 0, size.cx, size.cy};
    AdjustWindowRectEx(&outer, style, FALSE, ex_style);
    int x = corner.x, y = corner.y;
    int width = outer.right - outer.left, height = outer.bottom - outer.top;
    if (state->fullscreen) {
        x = 0;
        y = 0;
        width = GetSystemMetrics(SM_CXSCREEN);
        height = GetSystemMetrics(SM_CYSCREEN);
    }
    HWND after = nullptr;
    UINT flags = SWP_FRAMECHANGED | SWP_NOACTIVATE;
    if (state->override_redirect)
        after = HWND_TOPMOST;
    else if (old_ex_style & WS_EX_TOPMOST)
        after = HWND_NOTOPMOST;
    else if (state->fullscreen)
        after = HWND_TOP;
    else
        flags |= SWP_NOZORDER;
    SetWindowPos(hwnd, after, x, y, width, height, flags);
}

void ApplySizeBounds(Window w, DrawableRecord &record) {
    const std::vector<uint32_t> hints = Property32(w, XA_WM_NORMAL_HINTS, XA_WM_SIZE_HINTS);
    // flags, then x, y, width, height (which no window manager uses any
    // more: a window keeps the geometry it was made or configured with),
    // then the bounds.
    const uint32_t flags = hints.empty() ? 0 : hints[0];
    const bool has_min = hints.size() >= 7 && (flags & PMinSize);
    const bool has_max = hints.size() >= 9 && (flags & PMaxSize);
    record.min_width = has_min ? SizeBound(hints[5]) : 0;
    record.min_height = has_min ? SizeBound(hints[6]) : 0;
    record.max_width = has_max ? SizeBound(hints[7]) : 0;
    record.max_height = has_max ? SizeBound(hints[8]) : 0;
}

void ApplyInitialState(Window w, DrawableRecord &record) {
    const std::vector<uint32_t> hints = Property32(w, XA_WM_HINTS, XA_WM_HINTS);
    if (hints.size() >= 3 && (hints[0] & StateHint)) record.iconic = hints[2] == IconicState;
}

void ApplyOwner(Window w, HWND hwnd) {
    const std::vector<uint32_t> owner = Property32(w, XA_WM_TRANSIENT_FOR, AnyPropertyType);
    const DrawableRecord *record = owner.empty() || owner[0] == w ? nullptr : LookupLiveWindow(owner[0]);
    SetWindowLongPtrW(hwnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(record ? record->hwnd : nullptr));
}

// _NET_WM_STATE's actions on one atom of the list.
constexpr long kStateRemove = 0, kStateAdd = 1, kStateToggle = 2;

void ChangeStateList(Window w, long action, const long *atoms, int count) {
    const Atom state_atom = LayerAtom("_NET_WM_STATE");
    std::vector<uint32_t> list = Property32(w, state_atom, XA_ATOM);
    try {
        for (int i = 0; i < count; ++i) {
            const uint32_t atom = static_cast<uint32_t>(atoms[i]);
            if (atom == None) continue;
            const auto at = std::find(list.begin(), list.end(), atom);
            const bool has = at != list.end();
            const bool want = action == kStateAdd || (action == kStateToggle && !has);
            if (has && !want) list.erase(at);
            if (!has && want) list.push_back(atom);
        }
    } catch (const std::bad_alloc &) {
        return;
    }
    StoreProperty32(w, state_atom, XA_ATOM, list);
}

}  // namespace

void FrameStyleOf(Window w, DWORD *style, DWORD *ex_style) {
    const ManagedState *state = KnownStateOf(w);
    *ex_style = 0;
    *style = WS_OVERLAPPEDWINDOW;
    if (!state) return;
    if (state->override_redirect) {
        *style = WS_POPUP;
        *ex_style = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    } else if (state->fullscreen || state->frameless) {
        *style = WS_POPUP;
    }
}

void ApplyConvention(Window w, Atom property) {
    DrawableRecord *record = LookupLiveWindow(w);
    if (!record || !record->is_window) return;  // the root acts on nothing
    CarryOut(*record, w, WindowWork::kConvention, static_cast<int32_t>(property));
}

void ApplyConventionNow(Window w, Atom property) {
    DrawableRecord *record = LookupLiveWindow(w);
    if (!record || !record->is_window) return;
    HWND hwnd = record->hwnd;
    if (property == XA_WM_NAME || property == ExistingAtom("_NET_WM_NAME")) {
        ApplyTitle(w, hwnd);
    } else if (property == XA_WM_NORMAL_HINTS) {
        ApplySizeBounds(w, *record);
    } else if (property == XA_WM_HINTS) {
        ApplyInitialState(w, *record);
    } else if (property == XA_WM_TRANSIENT_FOR) {
        ApplyOwner(w, hwnd);
    } else if (property == ExistingAtom("WM_PROTOCOLS")) {
        const std::vector<uint32_t> protocols = Property32(w, property, XA_ATOM);
        // The close box sends the first protocol (WM_DELETE_WINDOW as a rule).
        record->wm_protocol = protocols.empty() ? 0 : protocols[0];
    } else if (property == ExistingAtom("_NET_WM_STATE")) {
        ManagedState *state = StateOf(w);
        const bool full = ListHas(Property32(w, property, XA_ATOM), ExistingAtom("_NET_WM_STATE_FULLSCREEN"));
        if (state && state->fullscreen != full) {
            state->fullscreen = full;
            ApplyFrame(w, hwnd);
        }
    } else if (property == ExistingAtom("_MOTIF_WM_HINTS")) {
        // flags, functions, decorations, input mode, status; bit 1 of the
        // flags says the decorations are given.
        const std::vector<uint32_t> hints = Property32(w, property, AnyPropertyType);
        const bool frameless = hints.size() >= 3 && (hints[0] & 2) && hints[2] == 0;
        ManagedState *state = StateOf(w);
        if (state && state->frameless != frameless) {
            state->frameless = frameless;
            ApplyFrame(w, hwnd);
        }
    }
}

bool HandleRootMessage(const XEvent &event) {
    if (event.type != ClientMessage || event.xclient.format != 32) return false;
    const Window w = event.xclient.window;
    if (event.xclient.message_type == ExistingAtom("_NET_WM_STATE")) {
        if (HoldsProperties(w) && w != 1) ChangeStateList(w, event.xclient.data.l[0], &event.xclient.data.l[1], 2);
        return true;
    }
    if (event.xclient.message_type == ExistingAtom("_NET_ACTIVE_WINDOW")) {
        const DrawableRecord *record = LookupLiveWindow(w);
        if (record && record->is_window && record->mapped) {
            if (IsIconic(record->hwnd)) ShowWindowAsync(record->hwnd, SW_RESTORE);
            SetForegroundWindow(record->hwnd);
        }
        return true;
    }
    if (event.xclient.message_type == ExistingAtom("WM_CHANGE_STATE")) {
        const DrawableRecord *record = LookupLiveWindow(w);
        if (record && record->is_window && event.xclient.data.l[0] == IconicState)
            ShowWindowAsync(record->hwnd, SW_MINIMIZE);  // never waits for another thread
        return true;
    }
    return false;
}

void SetOverrideRedirect(Window w, bool on) {
    DrawableRecord *record = LookupLiveWindow(w);
    ManagedState *state = StateOf(w);
    if (!record || !state || state->override_redirect == on) return;
    state->override_redirect = on;
    ApplyFrame(w, record->hwnd);
}

bool IsOverrideRedirect(Window w) {
    const ManagedState *state = KnownStateOf(w);
    return state && state->override_redirect;
}

int ShowCommandFor(Window w, bool iconic) {
    if (iconic) return SW_SHOWMINNOACTIVE;
    return IsOverrideRedirect(w) && !KeyboardGrabbed() ? SW_SHOWNA : SW_SHOW;
}

void NoteExposed(Window w) {
    if (ManagedState *state = StateOf(w)) state->exposed = true;
}

void ExposeOnFirstSelect(Window w, DrawableRecord &record, uint32_t old_mask) {
    // An X server sends the first Expose when the map completes, which on a
    // desktop is after the program has selected its events; this layer
    // paints at XMapWindow, so a program that maps first would miss it.
    if (!XlibCompatOn()) return;
    if (!(record.event_mask & ExposureMask) || (old_mask & ExposureMask)) return;
    if (!record.is_window || !record.mapped || !record.hwnd || IsIconic(record.hwnd)) return;
    const ManagedState *known = KnownStateOf(w);
    if (known && known->exposed) return;
    if (InWindowTree(w)) ClearTreeArea(w, 0, 0, record.width, record.height);  // its subwindows keep theirs
    else FillWithBackground(record, 0, 0, record.width, record.height);
    XEvent event{};
    event.type = Expose;
    event.xexpose.window = w;
    event.xexpose.width = record.width;
    event.xexpose.height = record.height;
    EnqueueEvent(event);
    NoteExposed(w);
}

void ForgetManagedState(Window w) { ManagedTable().erase(w); }

void ReleaseManagedStateTable() { std::map<Window, ManagedState>().swap(ManagedTable()); }
