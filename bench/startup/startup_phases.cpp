// One start-up, timed step by step, in a process of its own (startup_bench
// starts it): either the demo's start-up with --shot, step by step as
// app/demo.cpp takes it (its scene set up and drawn by the demo's own code),
// or the bare window program's. Appends one line to FILE: the milliseconds from the
// process's creation to main, then each step's, then the total to the end of
// main.
//
//     startup_phases --demo|--bare FILE
#include <windows.h>

#include <X11/Xlib.h>

#include "app/demo_scene.h"
#include "app/screenshot.h"
#include "app/theme.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

uint64_t NowTicks() {  // 100 ns units, the clock process creation times use
    FILETIME now;
    GetSystemTimePreciseAsFileTime(&now);
    // The two halves are joined by shifting because a FILETIME is only guaranteed 4-byte
    // alignment, so it should not be read through a 64-bit pointer.
    return (uint64_t(now.dwHighDateTime) << 32) | now.dwLowDateTime;
}

// GetProcessTimes requires all four output pointers, though only the creation time is used here.
uint64_t CreationTicks() {
    FILETIME creation, exit, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &creation, &exit, &kernel, &user);
    return (uint64_t(creation.dwHighDateTime) << 32) | creation.dwLowDateTime;
}

// Each Mark charges the time since the previous one to its name, so the steps are contiguous and
// leave no gap. Set last before the first Mark, or that step counts from the FILETIME epoch.
// startup_bench splits the line at white space and at the first '=', so a name may contain
// neither.
struct Steps {
    uint64_t last = 0;
    std::string line;
    void Mark(const char *name) {
        const uint64_t now = NowTicks();
        char text[64];
        // There are 10,000 ticks of 100 ns in a millisecond: a difference of 25,000 prints as
        // 2.50. The trailing space separates this token from the next.
        std::snprintf(text, sizeof text, "%s=%.2f ", name, double(now - last) / 1e4);
        line += text;
        // The time was taken before the formatting, so the cost of building the text falls into
        // the next step.
        last = now;
    }
};

// Returns 1 when the display, the window or the screenshot fails; steps marked before that stay in
// the line.
int Demo(Steps &steps, const char *shot) {
    // Only a program name is passed, ended by a null as argv is, so the theme step runs without
    // any options.
    char *no_args[] = {const_cast<char *>("startup_phases"), nullptr};
    std::vector<char *> remaining(2);
    int remaining_count = 0;
    const Theme *theme = nullptr;
    parse_theme_args(1, no_args, &remaining_count, remaining.data(), &theme);
    steps.Mark("themes");

    Display *display = XOpenDisplay(nullptr);
    if (!display) return 1;
    steps.Mark("XOpenDisplay");
    const int screen = XDefaultScreen(display);
    const Window window = XCreateSimpleWindow(display, XRootWindow(display, screen), 0, 0, 760, 520,
                                              1, XBlackPixel(display, screen),
                                              XWhitePixel(display, screen));
    if (!window) return 1;
    steps.Mark("XCreateSimpleWindow");
    XStoreName(display, window, "XVideoPlayer demo");
    XSelectInput(display, window,
                 KeyPressMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                     ExposureMask | StructureNotifyMask);
    Atom wm_delete = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window, &wm_delete, 1);
    steps.Mark("name+input+protocols");
    XMapWindow(display, window);
    steps.Mark("XMapWindow");
    DemoScene scene;
    setup_demo_scene(display, screen, window, XDefaultGC(display, screen), scene);
    steps.Mark("scene");
    draw_demo_scene(scene);
    XFlush(display);
    steps.Mark("first-redraw");
    // XFlush only sends the buffered requests, while XSync also waits until they are processed;
    // separate marks keep that wait out of first-redraw.
    XSync(display, False);
    steps.Mark("XSync");
    const bool written = write_screenshot(display, window, 760, 520, shot);
    steps.Mark("screenshot");
    XCloseDisplay(display);
    steps.Mark("XCloseDisplay");
    // Deleted after the last mark, so the removal counts in the total but in no step.
    std::remove(shot);
    return written ? 0 : 1;
}

LRESULT CALLBACK BareProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        // BeginPaint also validates the update region; without it Windows would keep generating
        // WM_PAINT.
        HDC dc = BeginPaint(hwnd, &paint);
        FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        EndPaint(hwnd, &paint);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

int Bare(Steps &steps) {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = BareProc;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.lpszClassName = L"PellmarkBareWindow";
    RegisterClassExW(&window_class);
    steps.Mark("RegisterClass");
    RECT outer{0, 0, 760, 520};
    // Grows the rectangle by the frame and caption so that the client area is 760 x 520. Left and
    // top become negative, hence the subtractions below.
    AdjustWindowRect(&outer, WS_OVERLAPPEDWINDOW, FALSE);
    HWND hwnd = CreateWindowExW(0, window_class.lpszClassName, L"bare window", WS_OVERLAPPEDWINDOW,
                                0, 0, outer.right - outer.left, outer.bottom - outer.top, nullptr,
                                nullptr, window_class.hInstance, nullptr);
    if (!hwnd) return 1;
    steps.Mark("CreateWindow");
    ShowWindow(hwnd, SW_SHOW);
    steps.Mark("ShowWindow");
    // Sends WM_PAINT straight to BareProc and returns after it, so the paint is timed without a
    // message loop.
    UpdateWindow(hwnd);
    steps.Mark("paint");
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    Steps steps;
    const uint64_t creation = CreationTicks();
    // Starting from the creation time makes the first step cover everything before main.
    steps.last = creation;
    steps.Mark("to-main");
    if (argc < 3) return 2;
    const bool demo = std::strcmp(argv[1], "--demo") == 0;
    const std::string shot = std::string(argv[2]) + ".ppm";
    const int status = demo ? Demo(steps, shot.c_str()) : Bare(steps);
    char total[64];
    // Counted from creation rather than from the last mark, so it includes the work after the
    // final step.
    std::snprintf(total, sizeof total, "total=%.2f", double(NowTicks() - creation) / 1e4);
    steps.line += total;
    // Append mode lets repeated runs collect in one file, a line each. A run that returned early
    // still writes its shorter line.
    if (FILE *file = std::fopen(argv[2], "a")) {
        std::fprintf(file, "%s\n", steps.line.c_str());
        std::fclose(file);
    }
    return status;
}
