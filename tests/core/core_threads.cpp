// Windows used from several threads: the calls that change a window finish
// while the window's own thread draws, an event queued by one thread wakes
// another that waits, each thread can own windows, and a window destroyed by
// another thread or by its thread's end is gone. A deadlock fails the case by
// a watchdog that never fires when the layer is right.
#include "test_window.h"

#include <X11/Xutil.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using testing_window::Record;
using testing_window::WindowHandle;

// Ends the whole process, naming the case, when `Finished` is not called
// within 30 s: a deadlocked layer cannot report a failure itself.
class Watchdog {
public:
    // The event is a manual-reset one that starts unset, so a signal given before the thread
    // begins to wait is not lost. The thread starts in the body, when the name and the event it
    // uses already exist.
    explicit Watchdog(std::string name)
        : name_(std::move(name)), done_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
        thread_ = std::thread([this] {
            if (WaitForSingleObject(done_, 30000) == WAIT_OBJECT_0) return;
            // TerminateProcess ends the process without flushing the C streams or running exit
            // handlers, so the message has to be flushed first.
            std::fprintf(stderr, "FAILED: %s did not finish within 30 s (deadlock)\n", name_.c_str());
            std::fflush(stderr);
            TerminateProcess(GetCurrentProcess(), 3);
        });
    }
    // Leaving the scope is what calls the watchdog off, on a failed ASSERT too. The handle is
    // closed only after the join, because the thread may still be waiting on it.
    ~Watchdog() {
        SetEvent(done_);
        thread_.join();
        CloseHandle(done_);
    }

private:
    std::string name_;
    HANDLE done_;
    std::thread thread_;
};

// Draws and reads events on `w` until `done` is set: what a program's main
// loop does while another thread works on its window.
void DrawUntil(Display *display, Window w, GC gc, const std::atomic<bool> &done) {
    // The other thread may hand over work after the last XPending of the loop and set `done`
    // before the next test of it. The call after the loop covers that case.
    while (!done.load()) {
        XFillRectangle(display, w, gc, 0, 0, 10, 10);
        XPending(display);
    }
    XPending(display);  // whatever the other thread handed over is carried out
}

RECT ClientRect(HWND hwnd) {
    // A client rectangle starts at 0, 0, so `right` and `bottom` are its width and height. For a
    // window that no longer exists the rectangle stays all zero.
    RECT rect{};
    GetClientRect(hwnd, &rect);
    return rect;
}

std::string FetchedName(Display *display, Window w) {
    char *name = nullptr;
    // A window without a name and a failed call both give "(none)". The string belongs to the
    // caller, so it is copied and then released with XFree.
    if (!XFetchName(display, w, &name) || !name) return "(none)";
    std::string text(name);
    XFree(name);
    return text;
}

std::wstring PlatformTitle(HWND hwnd) {
    wchar_t title[64] = {};
    GetWindowTextW(hwnd, title, 64);
    return title;
}

int MapState(Display *display, Window w) {
    XWindowAttributes attributes{};
    // -1 is none of the map states, which run from 0 to 2, so a failed query cannot pass for
    // IsUnmapped.
    if (!XGetWindowAttributes(display, w, &attributes)) return -1;
    return attributes.map_state;
}

unsigned long PixelAt(Display *display, Drawable d, int x, int y) {
    XImage *image = XGetImage(display, d, x, y, 1, 1, AllPlanes, ZPixmap);
    // The colours compared here use 24 bits, so all bits set cannot equal any of them, and a
    // failed read shows up as a wrong pixel.
    if (!image) return ~0ul;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return pixel;
}

// One display connection is shared by all threads of a test. The graphics context is made for the
// root, window 1, and used on windows made later, which X allows when root and depth are the same.
class ThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        display = XOpenDisplay(nullptr);
        gc = XCreateGC(display, 1, 0, nullptr);
        XSetForeground(display, gc, 0x3366CC);
    }
    void TearDown() override {
        // The graphics context belongs to the connection, so it is freed while that is still open.
        XFreeGC(display, gc);
        XCloseDisplay(display);
    }

    Display *display = nullptr;
    GC gc = nullptr;
};

// One call another thread makes on the drawing thread's window, and what it
// must have done once the window's thread has looked at its queue: "" when
// right, else what was found.
struct CrossThreadCall {
    const char *name;
    // Lets the XMapWindow row begin with an unmapped window; a window mapped already would pass
    // its check without the call doing anything.
    bool start_mapped;
    std::function<void(Display *, Window)> call;
    // Runs on the thread that made the window, after the calling thread has been joined, so it
    // sees the finished state. Most checks compare the Win32 window with what the layer reports,
    // as the two could drift apart.
    std::function<std::string(Display *, Window, HWND)> check;
};

// The calls avoid the values the window is made with: it starts at 20, 20 with 100 x 80, so 70, 60
// and 150 x 110 can only come from the call.
const CrossThreadCall kCrossThreadCalls[] = {
    {"XUnmapWindow", true, [](Display *d, Window w) { XUnmapWindow(d, w); },
     [](Display *d, Window w, HWND hwnd) -> std::string {
         if (IsWindowVisible(hwnd)) return "the Win32 window is still visible";
         if (MapState(d, w) != IsUnmapped) return "map_state " + std::to_string(MapState(d, w));
         return "";
     }},
    {"XMapWindow", false, [](Display *d, Window w) { XMapWindow(d, w); },
     [](Display *d, Window w, HWND hwnd) -> std::string {
         if (!IsWindowVisible(hwnd)) return "the Win32 window is not visible";
         if (MapState(d, w) != IsViewable) return "map_state " + std::to_string(MapState(d, w));
         return "";
     }},
    {"XMoveWindow", true, [](Display *d, Window w) { XMoveWindow(d, w, 70, 60); },
     [](Display *, Window, HWND hwnd) -> std::string {
         // GetWindowRect gives the outer frame in screen coordinates, so the position X asked for
         // is the corner of the frame, not of the client area.
         RECT frame{};
         GetWindowRect(hwnd, &frame);
         if (frame.left != 70 || frame.top != 60)
             return "frame at " + std::to_string(frame.left) + ", " + std::to_string(frame.top);
         return "";
     }},
    {"XResizeWindow", true, [](Display *d, Window w) { XResizeWindow(d, w, 150, 110); },
     [](Display *d, Window w, HWND hwnd) -> std::string {
         const RECT client = ClientRect(hwnd);
         unsigned width = 0, height = 0, border, depth;
         int x, y;
         Window root;
         XGetGeometry(d, w, &root, &x, &y, &width, &height, &border, &depth);
         if (client.right != 150 || client.bottom != 110 || width != 150 || height != 110)
             return "client " + std::to_string(client.right) + " x " + std::to_string(client.bottom) +
                    ", geometry " + std::to_string(width) + " x " + std::to_string(height);
         // The events of making and mapping were discarded before the call, so the first
         // ConfigureNotify must already carry 150 x 110. A second would mean that one resize was
         // reported twice, once for each thread perhaps.
         XEvent configure{};
         if (!XCheckTypedEvent(d, ConfigureNotify, &configure)) return "no ConfigureNotify";
         if (configure.xconfigure.width != 150 || configure.xconfigure.height != 110)
             return "ConfigureNotify " + std::to_string(configure.xconfigure.width) + " x " +
                    std::to_string(configure.xconfigure.height);
         if (XCheckTypedEvent(d, ConfigureNotify, &configure)) return "a second ConfigureNotify";
         return "";
     }},
    {"XRaiseWindow", true, [](Display *d, Window w) { XRaiseWindow(d, w); },
     [](Display *, Window, HWND hwnd) -> std::string {
         return IsWindowVisible(hwnd) ? "" : "the raised window is not visible";
     }},
    {"XStoreName", true, [](Display *d, Window w) { XStoreName(d, w, "crossed"); },
     [](Display *d, Window w, HWND hwnd) -> std::string {
         if (PlatformTitle(hwnd) != L"crossed") return "the Win32 title is not \"crossed\"";
         if (FetchedName(d, w) != "crossed") return "XFetchName gives " + FetchedName(d, w);
         return "";
     }},
    {"XDestroyWindow", true, [](Display *d, Window w) { XDestroyWindow(d, w); },
     [](Display *d, Window w, HWND hwnd) -> std::string {
         if (IsWindow(hwnd)) return "the Win32 window still exists";
         // The query must still succeed for the destroyed window and say unmapped: a failed one
         // would give -1 and fail this check.
         if (MapState(d, w) != IsUnmapped) return "map_state " + std::to_string(MapState(d, w));
         return "";
     }},
};

TEST_F(ThreadTest, CallsFromAnotherThreadFinishWhileTheWindowsThreadDraws) {
    for (const CrossThreadCall &entry : kCrossThreadCalls) {
        // Made anew for each row, so every call has its own 30 s and the message names the call
        // that hung.
        Watchdog watchdog(std::string(entry.name) + " from another thread");
        const Window w = XCreateSimpleWindow(display, 1, 20, 20, 100, 80, 0, 0, 0xFFFFFF);
        ASSERT_NE(w, 0u) << entry.name;
        XSelectInput(display, w, StructureNotifyMask | ExposureMask);
        if (entry.start_mapped) XMapWindow(display, w);
        XSync(display, True);  // the events of the making and mapping go
        const HWND hwnd = WindowHandle(w);
        std::atomic<bool> done{false};
        // `done` is set only after the call has returned. Until then this thread keeps drawing,
        // which is the situation where the two could wait for each other.
        std::thread other([&] {
            entry.call(display, w);
            done = true;
        });
        DrawUntil(display, w, gc, done);
        other.join();
        EXPECT_EQ(entry.check(display, w, hwnd), "") << entry.name << " from another thread";
        // For the XDestroyWindow row this is a second destroy of the same window, which the layer
        // has to bear.
        XDestroyWindow(display, w);
        XSync(display, True);
    }
}

// XSendEvent and XPutBackEvent from another thread while this one waits.
TEST_F(ThreadTest, AnEventQueuedByAnotherThreadWakesXNextEvent) {
    const Window w = XCreateSimpleWindow(display, 1, 20, 20, 60, 40, 0, 0, 0xFFFFFF);
    ASSERT_NE(w, 0u);
    // Both rows share one signature so the loop can call them alike. XPutBackEvent takes no
    // window, since it puts the event straight into the queue.
    const struct {
        const char *name;
        void (*queue)(Display *, Window, XEvent *);
    } cases[] = {
        {"XSendEvent", [](Display *d, Window to, XEvent *e) { XSendEvent(d, to, False, 0, e); }},
        {"XPutBackEvent", [](Display *d, Window, XEvent *e) { XPutBackEvent(d, e); }},
    };
    long magic = 4711;
    for (const auto &entry : cases) {
        Watchdog watchdog(std::string("XNextEvent woken by ") + entry.name);
        XSync(display, True);
        XEvent sent{};
        sent.type = ClientMessage;
        sent.xclient.window = w;
        sent.xclient.format = 32;
        // A new number for each case, 4712 and then 4713, so an event left over from the first
        // cannot satisfy the second.
        sent.xclient.data.l[0] = ++magic;
        std::thread other([&] {
            // Meant to come while XNextEvent waits; earlier proves less but
            // passes the same way.
            Sleep(200);
            entry.queue(display, w, &sent);
        });
        XEvent received{};
        // Other events may arrive before the one sent, so they are read and dropped until a
        // ClientMessage comes. If the wait is never woken, the watchdog ends it.
        do {
            XNextEvent(display, &received);
        } while (received.type != ClientMessage);
        other.join();
        EXPECT_EQ(received.xclient.data.l[0], magic) << entry.name << " from another thread";
    }
}

// Three threads each make, draw into and read back a window of their own
// while a fourth resizes, moves, renames, unmaps, maps and draws into all of
// them; each owner then finds what the fourth asked for.
TEST_F(ThreadTest, AThreadPerWindowAndAThreadActingOnTheirWindows) {
    Watchdog watchdog("a thread per window with a thread acting on them");
    constexpr int kOwners = 3;
    // The window ids and the two flags are atomic because threads read them while others run.
    // `results` needs no lock: each owner writes only its own string, and the test reads them
    // after joining.
    std::atomic<Window> windows[kOwners];
    for (auto &w : windows) w = 0;
    std::atomic<int> made{0};
    std::atomic<bool> acted{false};
    std::string results[kOwners];

    auto owner = [&](int index) {
        const Window w = XCreateSimpleWindow(display, 1, 30 + 120 * index, 30, 100, 80, 0, 0, 0xFFFFFF);
        // Stored before `made` is raised, so once the actor counts three owners it can read every
        // id.
        windows[index] = w;
        if (!w) {
            results[index] = "XCreateSimpleWindow failed";
            // An owner that fails must be counted as well. Otherwise the actor would wait for it
            // for good, and the watchdog would hide the real message.
            ++made;
            return;
        }
        XMapWindow(display, w);
        GC own = XCreateGC(display, w, 0, nullptr);
        // Gives each owner a colour of its own, 0x110000, 0x220000 and 0x330000, so drawing that
        // landed in another owner's window would show.
        XSetForeground(display, own, 0x110000 * (index + 1));
        ++made;
        while (!acted) {
            XFillRectangle(display, w, own, 0, 0, 20, 20);
            XPending(display);
        }
        // Draws once more after the actor's last change, then lets XPending carry out whatever is
        // still queued, so the checks below look at a settled window.
        XFillRectangle(display, w, own, 0, 0, 20, 20);
        XPending(display);
        std::string &result = results[index];
        const HWND hwnd = WindowHandle(w);
        const RECT client = ClientRect(hwnd);
        const std::string name = "window " + std::to_string(index);
        // The widths differ by owner, 160, 161 and 162, so a resize applied to the wrong window is
        // noticed.
        if (client.right != 160 + index || client.bottom != 120)
            result += "client " + std::to_string(client.right) + " x " + std::to_string(client.bottom) + "; ";
        if (FetchedName(display, w) != name) result += "name " + FetchedName(display, w) + "; ";
        if (!IsWindowVisible(hwnd) || MapState(display, w) != IsViewable) result += "not mapped; ";
        // The point 5, 5 lies in the owner's square from 0 to 19, and 40, 40 in the actor's from
        // 30 to 49. The squares do not overlap, so each pixel tells whose drawing was lost.
        if (PixelAt(display, w, 5, 5) != 0x110000ul * (index + 1)) result += "own drawing lost; ";
        if (PixelAt(display, w, 40, 40) != 0x00AA00) result += "the other thread's drawing lost; ";
        XFreeGC(display, own);
        XDestroyWindow(display, w);
        XPending(display);
        if (IsWindow(hwnd)) result += "still a Win32 window after XDestroyWindow; ";
    };
    std::vector<std::thread> owners;
    for (int index = 0; index < kOwners; ++index) owners.emplace_back(owner, index);
    std::thread actor([&] {
        while (made < kOwners) Sleep(1);
        // The actor has its own graphics context, so its green cannot change the colour an owner
        // is drawing with at the same time.
        GC green = XCreateGC(display, 1, 0, nullptr);
        XSetForeground(display, green, 0x00AA00);
        for (int index = 0; index < kOwners; ++index) {
            const Window w = windows[index];
            XResizeWindow(display, w, 160 + index, 120);
            XMoveWindow(display, w, 40 + 100 * index, 200);
            XStoreName(display, w, ("window " + std::to_string(index)).c_str());
            XRaiseWindow(display, w);
            XUnmapWindow(display, w);
            XMapWindow(display, w);
            // Comes after the window is mapped again, since X does not promise to keep what is
            // drawn into an unmapped window.
            XFillRectangle(display, w, green, 30, 30, 20, 20);
        }
        XFreeGC(display, green);
        acted = true;
    });
    actor.join();
    for (auto &thread : owners) thread.join();
    for (int index = 0; index < kOwners; ++index)
        EXPECT_EQ(results[index], "") << "the window of owner thread " << index;
}

// Windows ends a thread's windows with the thread: the layer's window is
// then destroyed too.
TEST_F(ThreadTest, AWindowWhoseThreadEndedIsUnmapped) {
    Watchdog watchdog("a window whose thread ended");
    Window w = 0;
    HWND hwnd = nullptr;
    std::thread maker([&] {
        w = XCreateSimpleWindow(display, 1, 20, 20, 60, 40, 0, 0, 0xFFFFFF);
        XMapWindow(display, w);
        XPending(display);
        hwnd = WindowHandle(w);
    });
    // The join both ends the thread, which is what the test is about, and makes the plain
    // variables `w` and `hwnd` readable here.
    maker.join();
    ASSERT_NE(w, 0u);
    EXPECT_FALSE(IsWindow(hwnd)) << "Windows keeps the ended thread's window";
    EXPECT_EQ(MapState(display, w), IsUnmapped) << "map_state of the ended thread's window";
    // 0 reports the failure to the caller: the id is known but has no window behind it that could
    // be shown.
    EXPECT_EQ(XMapWindow(display, w), 0) << "XMapWindow of the ended thread's window";
}

// The same when the program destroys the Win32 window itself.
TEST_F(ThreadTest, AWindowWhoseWin32WindowWasDestroyedIsUnmapped) {
    const Window w = XCreateSimpleWindow(display, 1, 20, 20, 60, 40, 0, 0, 0xFFFFFF);
    ASSERT_NE(w, 0u);
    // Selected so that the DestroyNotify checked at the end is delivered. The XSync below then
    // drops the events of mapping.
    XSelectInput(display, w, StructureNotifyMask);
    XMapWindow(display, w);
    XSync(display, True);
    // Windows lets only the thread that made a window destroy it, so this test uses a window of
    // its own thread.
    DestroyWindow(WindowHandle(w));
    EXPECT_EQ(MapState(display, w), IsUnmapped) << "map_state after DestroyWindow";
    EXPECT_EQ(XMapWindow(display, w), 0) << "XMapWindow after DestroyWindow";
    XEvent event{};
    EXPECT_TRUE(XCheckTypedEvent(display, DestroyNotify, &event)) << "DestroyNotify after DestroyWindow";
}

// XCloseDisplay on one thread ends the windows another thread made.
TEST_F(ThreadTest, XCloseDisplayEndsAnotherThreadsWindows) {
    Watchdog watchdog("XCloseDisplay with another thread's window");
    // Doubles as the signal that the window exists: the main thread closes the display only after
    // seeing it set.
    std::atomic<HWND> hwnd{nullptr};
    std::atomic<bool> closed{false};
    bool gone = false;
    std::thread owner([&] {
        const Window w = XCreateSimpleWindow(display, 1, 20, 20, 60, 40, 0, 0, 0xFFFFFF);
        XMapWindow(display, w);
        hwnd = WindowHandle(w);
        while (!closed) XPending(display);
        // One more call after the display is closed gives this thread the chance to carry out the
        // destruction of its window, and only then is `gone` determined.
        XPending(display);
        gone = !IsWindow(hwnd);
    });
    while (!hwnd) Sleep(1);
    XFreeGC(display, gc);
    gc = nullptr;
    XCloseDisplay(display);
    closed = true;
    owner.join();
    EXPECT_TRUE(gone) << "the other thread's Win32 window outlives XCloseDisplay";
    // TearDown frees the context and closes the display, so both are made again for it to work on.
    display = XOpenDisplay(nullptr);
    gc = XCreateGC(display, 1, 0, nullptr);
}

TEST(XInitThreads, Answers1) { EXPECT_EQ(XInitThreads(), 1); }

}  // namespace
