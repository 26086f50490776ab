// The Win32 side of window requests, done by the thread that owns the window.
// Windows runs a window's messages on the thread that made it: a call such as
// ShowWindow or SetWindowPos from another thread waits until that thread looks
// at its queue, and DestroyWindow from another thread fails. Under the layer's
// lock that wait could last for ever (the owner may be waiting for the lock),
// so work for another thread's window is posted to it and never waited for.
#include "core/windows_internal.h"
#include "core/wm_internal.h"

#include <new>

const UINT kWindowWorkMessage = WM_USER + 0x5058;

namespace {

bool OnOwnThread(const DrawableRecord &record) {
    return record.owner_thread == GetCurrentThreadId();
}

void Show(DrawableRecord &record, Window w) {
    if (!record.mapped) {
        ShowWindow(record.hwnd, SW_HIDE);
        return;
    }
    ShowWindow(record.hwnd, ShowCommandFor(w, record.iconic != 0));
    // Paints at once: the window procedure copies the buffer and, with
    // ExposureMask, queues the Expose. Windows skips the paint when it finds
    // nothing to update; only then does a copy of our own make the buffer
    // visible (a second copy of the same pixels would cost a full transfer
    // to the window system).
    const bool paints = GetUpdateRect(record.hwnd, nullptr, FALSE) != 0;
    UpdateWindow(record.hwnd);
    if (!paints && record.is_window) PresentToWindow(record);
}

void Resize(DrawableRecord &record, int32_t width, int32_t height) {
    const SIZE outer = OuterSize(record.hwnd, width, height);
    // WM_SIZE arrives inside SetWindowPos: the window procedure resizes the
    // buffer to the client size Windows granted and queues ConfigureNotify.
    SetWindowPos(record.hwnd, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER);
    // If Windows granted another size, the buffer still ends at the one asked
    // for; otherwise this finds it in place and does nothing.
    ResizeBackBuffer(record, width, height);
}

// On the owning thread, with the lock held and the record owning its hwnd.
void Perform(DrawableRecord &record, Window w, WindowWork work, int32_t a, int32_t b) {
    switch (work) {
        case WindowWork::kShow: Show(record, w); break;
        case WindowWork::kMove:
            SetWindowPos(record.hwnd, nullptr, a, b, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            break;
        case WindowWork::kResize: Resize(record, a, b); break;
        case WindowWork::kRaise:
            SetWindowPos(record.hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
            SetForegroundWindow(record.hwnd);
            break;
        case WindowWork::kConvention: ApplyConventionNow(w, static_cast<Atom>(uint32_t(a))); break;
        case WindowWork::kDestroy: break;  // DestroyPlatformWindow's, never with a record
    }
}

// Both numbers ride in lParam, the kind in wParam.
LPARAM Pack(int32_t a, int32_t b) {
    return static_cast<LPARAM>((uint64_t(uint32_t(a)) << 32) | uint32_t(b));
}

}  // namespace

void CarryOut(DrawableRecord &record, Window w, WindowWork work, int32_t a, int32_t b) {
    if (!record.hwnd) return;
    if (OnOwnThread(record)) {
        Perform(record, w, work, a, b);
        return;
    }
    // A resize of another thread's window happens there later; the record
    // (and so every request from here on) has the new size at once, and the
    // WM_SIZE to come finds it in place.
    if (work == WindowWork::kResize) ResizeWindowRecord(record, w, a, b);
    if (PostMessageW(record.hwnd, kWindowWorkMessage, static_cast<WPARAM>(work), Pack(a, b))) return;
    // Windows ended the owner's windows with the thread, and the window
    // procedure did not hear of it in time (or the queue is full, which
    // leaves the window as it is).
    if (!IsWindow(record.hwnd)) EndWindowRecord(record, w);
}

void DestroyPlatformWindow(HWND hwnd, DWORD owner_thread) {
    if (!hwnd) return;
    if (owner_thread == GetCurrentThreadId()) {
        DestroyWindow(hwnd);
        return;
    }
    PostMessageW(hwnd, kWindowWorkMessage, static_cast<WPARAM>(WindowWork::kDestroy), 0);
}

LRESULT PerformPostedWork(HWND hwnd, DrawableRecord *record, Window id, WPARAM wparam, LPARAM lparam) {
    const auto work = static_cast<WindowWork>(wparam);
    // The record may be gone (XCloseDisplay, or a window of the X behaviour
    // destroyed): the Win32 window goes all the same.
    if (work == WindowWork::kDestroy) {
        DestroyWindow(hwnd);
        return 0;
    }
    if (!record) return 0;
    const uint64_t packed = static_cast<uint64_t>(lparam);
    Perform(*record, id, work, static_cast<int32_t>(uint32_t(packed >> 32)),
            static_cast<int32_t>(uint32_t(packed)));
    return 0;
}

void ResizeWindowRecord(DrawableRecord &record, Window w, int32_t width, int32_t height) {
    if (width == record.width && height == record.height) return;
    ResizeBackBuffer(record, width, height);
    if (record.event_mask & StructureNotifyMask) {
        XEvent event{};
        event.type = ConfigureNotify;
        event.xconfigure.event = w;
        event.xconfigure.window = w;
        event.xconfigure.width = width;
        event.xconfigure.height = height;
        EnqueueEvent(event);
    }
    // Its subwindows move by their window gravity after its ConfigureNotify.
    NoteTopLevelResized(w, width, height);
}

void EndWindowRecord(DrawableRecord &record, Window w) {
    if (record.hwnd && record.is_window) {
        // A mapped window is unmapped first, as an X server does.
        if (record.mapped) QueueStructureEvent(record, w, UnmapNotify);
        ForgetGrabsOf(w);  // an unmapped grab window's grab ends before it goes
        EndTreeOf(w);  // its subwindows end first, innermost first
        QueueStructureEvent(record, w, DestroyNotify);
    }
    ForgetSelectionsOf(w);
    ForgetGrabsOf(w);
    ForgetWindowProperties(w);
    ForgetManagedState(w);
    record.hwnd = nullptr;
    record.mapped = 0;
    SetDestroyedWindowAside(w);
}
