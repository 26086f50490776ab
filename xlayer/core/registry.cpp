#include "core/display_state.h"

#include <new>

Display *g_display = nullptr;

std::vector<std::unique_ptr<DrawableRecord>> &DrawableRegistry() {
    // Owned here; emptied only by XCloseDisplay (open_close.cpp). At process
    // exit the vector frees memory only: no window or GDI call.
    static std::vector<std::unique_ptr<DrawableRecord>> registry;
    return registry;
}

DrawableRecord *LookupDrawable(XID id) {
    auto &registry = DrawableRegistry();
    if (id == 0 || id > registry.size()) return nullptr;
    return registry[id - 1].get();
}

DrawableRecord *LookupWindow(XID id) {
    DrawableRecord *record = LookupDrawable(id);
    return record && record->hwnd ? record : nullptr;
}

bool ReserveDrawableSlot() {
    auto &registry = DrawableRegistry();
    if (registry.size() < registry.capacity()) return true;
    try {
        registry.reserve(registry.size() * 2 + 1);
    } catch (const std::bad_alloc &) {
        return false;
    }
    return true;
}

XID RegisterDrawable(std::unique_ptr<DrawableRecord> record) {
    auto &registry = DrawableRegistry();
    registry.push_back(std::move(record));
    return static_cast<XID>(registry.size());
}
