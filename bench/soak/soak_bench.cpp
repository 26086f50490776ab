// Soak runs: what the process holds after many repetitions of the things a
// long-running program repeats. For each run the GDI object count and the
// private memory after the first 1,000 repetitions and after all 10,000, and
// the USER objects for the runs that make windows or cursors; a leak shows as
// a difference that grows with the count.
#include <windows.h>
#include <psapi.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>

#include "app/demo_scene.h"

#include <cstdint>
#include <cstdio>
#include <functional>

namespace {

constexpr int kWarmUp = 1000;
constexpr int kTotal = 10000;

struct Holdings {
    DWORD gdi_objects;
    DWORD user_objects;
    SIZE_T private_bytes;
};

// Wine answers 0 for the three counters. There the memory figure is the sum
// of the committed private regions of the address space, the GDI figure what
// is left of Wine's GDI handle table (65,536 slots) when as many new objects
// as it still takes have been made, and the USER figure the process's
// top-level windows (the USER objects the layer makes).
DWORD GdiObjects() {
    if (DWORD count = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS)) return count;
    constexpr DWORD kSlots = 65536;
    static HBRUSH probes[kSlots];
    DWORD made = 0;
    while (made < kSlots && (probes[made] = CreateSolidBrush(0)) != nullptr) ++made;
    for (DWORD i = 0; i < made; ++i) DeleteObject(probes[i]);
    return kSlots - made;
}

BOOL CALLBACK CountOwnWindow(HWND hwnd, LPARAM count) {
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    if (process == GetCurrentProcessId()) ++*reinterpret_cast<DWORD *>(count);
    return TRUE;
}

DWORD UserObjects() {
    if (DWORD count = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS)) return count;
    DWORD count = 0;
    EnumWindows(CountOwnWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

SIZE_T PrivateBytes() {
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS *>(&memory),
                         sizeof memory);
    if (memory.PrivateUsage) return memory.PrivateUsage;
    // The committed private pages of the address space, which is what the
    // counter would say.
    SIZE_T committed = 0;
    MEMORY_BASIC_INFORMATION region{};
    for (const char *at = nullptr;
         VirtualQuery(at, &region, sizeof region) == sizeof region && region.RegionSize;
         at = static_cast<const char *>(region.BaseAddress) + region.RegionSize) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) committed += region.RegionSize;
    }
    return committed;
}

Holdings Measure() { return Holdings{GdiObjects(), UserObjects(), PrivateBytes()}; }

void Soak(const char *name, const std::function<void()> &once) {
    for (int i = 0; i < kWarmUp; ++i) once();
    const Holdings early = Measure();
    for (int i = kWarmUp; i < kTotal; ++i) once();
    const Holdings late = Measure();
    std::printf("%-22s GDI objects %6lu -> %6lu (%+ld)   USER objects %6lu -> %6lu (%+ld)   "
                "private memory %8.1f kB -> %8.1f kB (%+.1f kB)\n",
                name, static_cast<unsigned long>(early.gdi_objects),
                static_cast<unsigned long>(late.gdi_objects),
                static_cast<long>(late.gdi_objects) - static_cast<long>(early.gdi_objects),
                static_cast<unsigned long>(early.user_objects),
                static_cast<unsigned long>(late.user_objects),
                static_cast<long>(late.user_objects) - static_cast<long>(early.user_objects),
                early.private_bytes / 1024.0, late.private_bytes / 1024.0,
                (double(late.private_bytes) - double(early.private_bytes)) / 1024.0);
}

}  // namespace

int main() {
    Display *display = XOpenDisplay(nullptr);
    if (!display) return 1;
    const int screen = XDefaultScreen(display);
    const Window window = XCreateSimpleWindow(display, XRootWindow(display, screen), 0, 0,
                                              demo_window_width, demo_window_height, 1, 0, 0xFFFFFF);
    if (!window) return 1;
    XMapWindow(display, window);
    DemoScene scene;
    setup_demo_scene(display, screen, window, XDefaultGC(display, screen), scene);

    std::printf("soak: %d repetitions, figures after the first %d and after all\n", kTotal, kWarmUp);
    Soak("demo redraw", [&] {
        draw_demo_scene(scene);
        XFlush(display);
    });
    Soak("pixmap and GC cycle", [&] {
        const Pixmap pixmap = XCreatePixmap(display, window, 64, 64, 24);
        GC gc = XCreateGC(display, pixmap, 0, nullptr);
        XSetForeground(display, gc, 0x336699);
        XFillRectangle(display, pixmap, gc, 4, 4, 40, 40);
        XDrawLine(display, pixmap, gc, 0, 0, 63, 63);
        XFreeGC(display, gc);
        XFreePixmap(display, pixmap);
    });
    Soak("font load and free", [&] {
        XFontStruct *font = XLoadQueryFont(display, "-misc-fixed-bold-r-normal--15-*");
        if (font) XFreeFontInfo(nullptr, XQueryFont(display, font->fid), 1);
        if (font) XFreeFont(display, font);
        int count = 0;
        XFontStruct *info = nullptr;
        char **names = XListFontsWithInfo(display, "9x1?", 2, &count, &info);
        XFreeFontInfo(names, info, count);
    });
    Soak("window cycle", [&] {
        const Window w = XCreateSimpleWindow(display, XRootWindow(display, screen), 20, 20, 120,
                                             90, 0, 0, 0xFFFFFF);
        XMapWindow(display, w);
        GC gc = XCreateGC(display, w, 0, nullptr);
        XSetForeground(display, gc, 0x993366);
        XFillRectangle(display, w, gc, 4, 4, 60, 30);
        XDrawLine(display, w, gc, 0, 0, 119, 89);
        XFreeGC(display, gc);
        XDestroyWindow(display, w);
        XSync(display, True);
    });
    Soak("cursor cycle", [&] {
        const Cursor cursor = XCreateFontCursor(display, XC_watch);
        XDefineCursor(display, window, cursor);
        XUndefineCursor(display, window);
        XFreeCursor(display, cursor);
    });
    Soak("text property cycle", [&] {
        char title[] = "Pellmark soak";
        char *list[] = {title};
        XTextProperty property{};
        if (!XStringListToTextProperty(list, 1, &property)) return;
        XSetWMName(display, window, &property);
        char **strings = nullptr;
        int count = 0;
        if (XTextPropertyToStringList(&property, &strings, &count)) XFreeStringList(strings);
        XFree(property.value);
    });
    XCloseDisplay(display);
    return 0;
}
