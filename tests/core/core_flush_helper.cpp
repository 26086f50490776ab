// A program as people write them: it draws, calls XFlush and sleeps without
// ever calling an event function again. Arguments: the name of an event to
// set once XFlush has returned, the window title, and the fill colour in hex.
// It sleeps until it is killed.
#include <windows.h>

#include <X11/Xlib.h>

#include <cstdlib>

int main(int argc, char **argv) {
    if (argc < 4) return 2;
    HANDLE flushed = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[1]);
    if (!flushed) return 3;
    Display *display = XOpenDisplay(nullptr);
    if (!display) return 4;
    Window w = XCreateSimpleWindow(display, XRootWindow(display, 0), 100, 100, 160, 120, 0, 0, 0x0000FF);
    XStoreName(display, w, argv[2]);
    XMapWindow(display, w);
    GC gc = XCreateGC(display, w, 0, nullptr);
    XSetForeground(display, gc, std::strtoul(argv[3], nullptr, 16));
    XFillRectangle(display, w, gc, 0, 0, 160, 120);
    XFlush(display);
    SetEvent(flushed);
    Sleep(60000);
    return 0;
}
