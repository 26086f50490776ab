// Opening and closing the one display.
#include "core/wm_internal.h"

#include <new>

const wchar_t kWindowClassName[] = L"PellmarkXWin32";

namespace {

Display *CreateDisplayRecord() {
    auto *display = new (std::nothrow) Display();
    if (!display) return nullptr;
    display->visual.visualid = 0x21;
    display->visual.c_class = TrueColor;
    display->visual.red_mask = 0xFF0000;
    display->visual.green_mask = 0x00FF00;
    display->visual.blue_mask = 0x0000FF;
    display->visual.bits_per_rgb = 8;
    display->visual.map_entries = 256;
    display->default_gc = nullptr;
    display->flush_count = 0;
    return display;
}

// Closed display records, emptied and kept until the process ends (they are
// freed there, with this vector). A reopened display therefore never gets a
// closed one's address: clients key caches by Display* (the toolkit keeps
// colours and fonts that way), and a reused address would hand them fonts
// that XCloseDisplay has freed.
std::vector<std::unique_ptr<Display>> &RetiredDisplays() {
    static std::vector<std::unique_ptr<Display>> retired;
    return retired;
}

void RetireDisplay(Display *display) {
    std::unique_ptr<Display> record(display);
    std::deque<XEvent>().swap(record->events);  // the queue's memory goes now
    record->default_gc = nullptr;
    try {
        RetiredDisplays().push_back(std::move(record));
    } catch (const std::bad_alloc &) {
        // Out of memory: the record is freed after all.
    }
}

void RegisterWindowClass() {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof(WNDCLASSEXW);
    window_class.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    window_class.lpfnWndProc = WindowProc;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.lpszClassName = kWindowClassName;
    // After a close and a reopen the class is still registered; that
    // registration serves, so a failure here is not an error.
    RegisterClassExW(&window_class);
}

// With the X behaviour every XOpenDisplay is a connection of its own as far
// as closing goes: the one display ends with the last XCloseDisplay, so a
// thread that opens and closes its own leaves the program's windows alone.
// The layer's own behaviour ends the display at the first close.
bool CountsOpens() { return XlibCompatOn(); }

// The opens not yet closed, counted with the X behaviour; under the lock.
int g_opens = 0;

}  // namespace

extern "C" {

Display *XOpenDisplay(const char *) {
    LayerLock lock;
    if (g_display) {
        ++g_opens;
        return g_display;
    }
    // Out of memory is the one way to fail: the caller gets NULL and the layer
    // stays closed.
    std::unique_ptr<DrawableRecord> root(new (std::nothrow) DrawableRecord());
    if (!root || !ReserveDrawableSlot()) return nullptr;
    g_display = CreateDisplayRecord();
    if (!g_display) return nullptr;

    root->is_root = 1;
    root->depth = uint32_t(XDefaultDepth(nullptr, 0));
    // A root without a back buffer is tolerated: drawing to it then fails.
    CreateBackBuffer(*root, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    RegisterDrawable(std::move(root));

    RegisterWindowClass();
    // Black on white, as Xlib makes the screen's default GC.
    XGCValues values{};
    values.foreground = 0;
    values.background = 0xFFFFFF;
    g_display->default_gc = XCreateGC(g_display, 1, GCForeground | GCBackground, &values);
    g_opens = 1;
    return g_display;
}

int XCloseDisplay(Display *) {
    LayerLock lock;
    if (CountsOpens() && --g_opens > 0) return 0;  // another open still holds it
    g_opens = 0;
    // Each record lets go of its Win32 window before the window goes, so the
    // messages of its destruction (on this thread at once, on the window's own
    // thread when it next looks at its queue) reach no record.
    auto &registry = DrawableRegistry();
    ReleaseGrabs();
    for (auto &slot : registry) {
        DrawableRecord *record = slot.record();
        if (!record) continue;
        if (record->hwnd) {
            HWND hwnd = record->hwnd;
            record->hwnd = nullptr;
            DestroyPlatformWindow(hwnd, record->owner_thread);
        }
        ReleaseBackBuffer(*record);
    }
    registry.clear();
    ReleaseWindowTree();
    // After the windows: a clipboard owner going renders the text it offered.
    ReleaseSelectionTable();
    ReleasePropertyTable();
    ReleaseManagedStateTable();
    ReleaseGraphicsTables();
    ReleaseCursorTable();
    ReleaseDisplayDatabase();
    ReleaseContextTable();
    ReleaseExtensionHooks();
    ReleaseIMInstantiateCallbacks();
    if (g_display) RetireDisplay(g_display);
    g_display = nullptr;
    return 0;
}

}  // extern "C"
