// The X server behaviour some programs rely on: the default of pellmark_xlib,
// and PELLMARK_XLIB_COMPAT's to turn on or off in either library. With it on,
// the event calls present what was drawn (as Xlib's event calls flush its
// output buffer) and an exposure clears the exposed area first.
#include "core/display_state.h"

#include <cstdlib>
#include <cstring>

namespace {

bool ReadCompatSwitch() {
    const char *value = std::getenv("PELLMARK_XLIB_COMPAT");
    if (!value) return kXBehaviourByDefault;
    if (std::strcmp(value, "1") == 0 || std::strcmp(value, "on") == 0) return true;
    if (std::strcmp(value, "0") == 0 || std::strcmp(value, "off") == 0) return false;
    return kXBehaviourByDefault;
}

bool IsShownWindow(const DrawableRecord &record) {
    return record.is_window && record.mapped && record.hwnd;
}

}  // namespace

bool XlibCompatOn() {
    // A function-local static: read once, thread-safely, on the first call.
    static const bool on = ReadCompatSwitch();
    return on;
}

void PresentDrawnWindows() {
    for (const auto &slot : DrawableRegistry()) {
        DrawableRecord *record = slot.record();
        if (!record || !IsShownWindow(*record)) continue;
        if (record->presented_count == record->draw_count) continue;
        PresentToWindow(*record);
        record->presented_count = record->draw_count;
    }
    GdiFlush();
}

void FinishFlush() {
    for (const auto &slot : DrawableRegistry()) {
        DrawableRecord *record = slot.record();
        if (record && IsShownWindow(*record)) record->presented_count = record->draw_count;
    }
    // Wine's display driver sends a window's new pixels to the X server when
    // the thread next looks at its message queue; looking now, without taking
    // anything out, shows the frame before the program goes to sleep.
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
}
