// A small fixture for the window and event tests: a display of its own per
// test, a mapped foreground window, bounded waits for events and injected
// input that leaves the keyboard as it found it.
#pragma once

// GoogleTest comes before the layer's header, whose None macro would break it.
#include <gtest/gtest.h>

#include "core/display_state.h"

#include <functional>
#include <string>
#include <vector>

namespace testing_window {

constexpr DWORD kWaitMs = 2000;

inline std::string EventName(int type) {
    switch (type) {
        case KeyPress: return "KeyPress";
        case KeyRelease: return "KeyRelease";
        case ButtonPress: return "ButtonPress";
        case ButtonRelease: return "ButtonRelease";
        case MotionNotify: return "MotionNotify";
        case Expose: return "Expose";
        case ConfigureNotify: return "ConfigureNotify";
        case ClientMessage: return "ClientMessage";
        case MapNotify: return "MapNotify";
        case UnmapNotify: return "UnmapNotify";
        case DestroyNotify: return "DestroyNotify";
        case CreateNotify: return "CreateNotify";
        case ReparentNotify: return "ReparentNotify";
        case GravityNotify: return "GravityNotify";
        case EnterNotify: return "EnterNotify";
        case LeaveNotify: return "LeaveNotify";
        case FocusIn: return "FocusIn";
        case FocusOut: return "FocusOut";
        default: return "type " + std::to_string(type);
    }
}

inline std::string Describe(const std::vector<XEvent> &events) {
    std::string text = "[";
    for (const XEvent &event : events) {
        if (text.size() > 1) text += ", ";
        text += EventName(event.type);
    }
    return text + "]";
}

// The Win32 window behind a layer window, or NULL.
inline HWND WindowHandle(Window w) {
    LayerLock lock;
    DrawableRecord *record = LookupDrawable(w);
    return record ? record->hwnd : nullptr;
}

inline DrawableRecord *Record(XID id) {
    LayerLock lock;
    return LookupDrawable(id);
}

// Reads events (through XPending and XNextEvent, so the pump runs) until
// `done` accepts what has been collected, or the wait runs out. The caller
// checks the result; nothing here loops without bound.
inline std::vector<XEvent> CollectUntil(Display *display,
                                        const std::function<bool(const std::vector<XEvent> &)> &done,
                                        DWORD timeout_ms = kWaitMs) {
    std::vector<XEvent> events;
    const DWORD start = GetTickCount();
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            events.push_back(event);
            if (done(events)) return events;
        }
        if (done(events) || GetTickCount() - start > timeout_ms) return events;
        Sleep(5);
    }
}

// Events of the given types only, in queue order.
inline std::vector<XEvent> OfTypes(const std::vector<XEvent> &events, std::vector<int> types) {
    std::vector<XEvent> kept;
    for (const XEvent &event : events)
        for (int type : types)
            if (event.type == type) kept.push_back(event);
    return kept;
}

inline size_t CountOf(const std::vector<XEvent> &events, int type) {
    return OfTypes(events, {type}).size();
}

// Collects until `count` events of `type` have arrived.
inline std::vector<XEvent> CollectCount(Display *display, int type, size_t count,
                                        DWORD timeout_ms = kWaitMs) {
    return CollectUntil(
        display, [&](const std::vector<XEvent> &events) { return CountOf(events, type) >= count; },
        timeout_ms);
}

// Pumps for a while and throws away whatever arrived.
inline void Drain(Display *display, DWORD settle_ms = 50) {
    const DWORD start = GetTickCount();
    do {
        XSync(display, True);
        Sleep(5);
    } while (GetTickCount() - start < settle_ms);
}

inline void SendKey(WORD virtual_key, bool down, bool extended = false) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtual_key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtual_key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = (down ? 0 : KEYEVENTF_KEYUP) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
    SendInput(1, &input, sizeof input);
}

inline void TapKey(WORD virtual_key) {
    SendKey(virtual_key, true);
    SendKey(virtual_key, false);
}

inline void SendMouse(DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}

// A display opened for the test and closed after it (which destroys its
// windows and drops its events); a window made and mapped on request.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { display = XOpenDisplay(nullptr); }

    void TearDown() override {
        ReleaseKeyboard();
        if (GetCapture()) ReleaseCapture();
        XCloseDisplay(display);
    }

    // A mapped, focused window with the event mask; events the mapping
    // produced are drained so that each test starts from an empty queue.
    Window MakeWindow(long mask, int width = 320, int height = 240, int x = 40, int y = 40,
                      unsigned long background = 0xFFFFFF) {
        Window w = XCreateSimpleWindow(display, 1, x, y, width, height, 0, 0, background);
        EXPECT_NE(w, 0u) << "XCreateSimpleWindow(" << width << " x " << height << ")";
        if (!w) return 0;
        XSelectInput(display, w, mask);
        XMapWindow(display, w);
        HWND hwnd = WindowHandle(w);
        SetForegroundWindow(hwnd);
        SetFocus(hwnd);
        Drain(display, 100);
        return w;
    }

    // Clicks happen at distinct places so that two tests in a row never add
    // up to a double click.
    POINT NextClickPoint(HWND hwnd) {
        static int step = 0;
        POINT point{30 + (step % 8) * 25, 30 + (step / 8 % 6) * 25};
        ++step;
        ClientToScreen(hwnd, &point);
        return point;
    }

    // Lets go of every key a test may have pressed and turns Caps Lock off
    // again: SendInput's keyboard state outlives the test.
    void ReleaseKeyboard() {
        for (WORD key : {VK_SHIFT, VK_CONTROL, VK_MENU, VK_LSHIFT, VK_RSHIFT, VK_LMENU})
            if (GetAsyncKeyState(key) & 0x8000) SendKey(key, false);
        for (WORD button : {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON}) {
            if (!(GetAsyncKeyState(button) & 0x8000)) continue;
            SendMouse(button == VK_LBUTTON   ? MOUSEEVENTF_LEFTUP
                      : button == VK_RBUTTON ? MOUSEEVENTF_RIGHTUP
                                             : MOUSEEVENTF_MIDDLEUP);
        }
        Drain(display, 20);
        if (GetKeyState(VK_CAPITAL) & 1) {
            TapKey(VK_CAPITAL);
            Drain(display, 50);
        }
    }

    Display *display = nullptr;
};

}  // namespace testing_window
