#include "core/windows_internal.h"

#include <new>

Display *g_display = nullptr;

std::vector<DrawableSlot> &DrawableRegistry() {
    // Owned here; emptied only by XCloseDisplay (open_close.cpp). At process
    // exit the vector frees memory only: no window or GDI call.
    static std::vector<DrawableSlot> registry;
    return registry;
}

DrawableRecord *PeekDrawable(XID id) {
    auto &registry = DrawableRegistry();
    if (id == 0 || id > registry.size()) return nullptr;
    const DrawableSlot &slot = registry[id - 1];
    if (DrawableRecord *record = slot.record()) return record;
    if (slot.gone()) return nullptr;
    static DrawableRecord freed_pixmap;
    freed_pixmap = DrawableRecord{};
    freed_pixmap.depth = slot.freed_depth();
    return &freed_pixmap;
}

DrawableRecord *LookupDrawable(XID id) {
    DrawableRecord *record = PeekDrawable(id);
    if (record && record->parked != DrawableRecord::kNotParked) UnparkBackBuffer(*record);
    return record;
}

void RetirePixmap(XID id) {
    auto &registry = DrawableRegistry();
    if (id != 0 && id <= registry.size()) registry[id - 1].Retire();
}

void RetireWindow(XID id) {
    auto &registry = DrawableRegistry();
    if (id != 0 && id <= registry.size()) registry[id - 1].RetireGone();
}

DrawableRecord *LookupWindow(XID id) {
    DrawableRecord *record = PeekDrawable(id);
    if (!record || !record->hwnd) return nullptr;
    // Windows ends a thread's windows with the thread and tells no one: a
    // window of another thread is checked for that here (its own thread's
    // windows cannot end while it runs).
    if (record->owner_thread != GetCurrentThreadId() && !IsWindow(record->hwnd)) {
        EndWindowRecord(*record, static_cast<Window>(id));
        return nullptr;
    }
    return record;
}

bool ReserveDrawableSlot() {
    auto &registry = DrawableRegistry();
    if (registry.size() < registry.capacity()) return true;
    try {
        // Sizes 0, 1 and 3 reserve 1, 3 and 7.
        registry.reserve(registry.size() * 2 + 1);
    } catch (const std::bad_alloc &) {
        return false;
    }
    return true;
}

XID RegisterDrawable(std::unique_ptr<DrawableRecord> record) {
    auto &registry = DrawableRegistry();
    registry.emplace_back(std::move(record));
    return static_cast<XID>(registry.size());
}
