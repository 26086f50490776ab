// Window properties as an X server keeps them: named by atoms, typed,
// 8, 16 or 32 bits per item, changed by replacing, prepending or appending,
// read in 32-bit units from an offset, announced by PropertyNotify. Some of
// them also act on the platform window (wm_conventions.cpp).
#include "core/wm_internal.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>

namespace {

// Owned here: one map of properties per window that has any. Entries go at
// XDestroyWindow (ForgetWindowProperties) and all of them at XCloseDisplay
// (ReleasePropertyTable), the one place the table is freed.
using WindowProperties = std::map<Atom, PropertyValue>;

std::map<Window, WindowProperties> &PropertyTable() {
    static std::map<Window, WindowProperties> table;
    return table;
}

// A value larger than this is refused: it keeps every byte count of the
// protocol's 32-bit lengths and of an int well inside their ranges.
constexpr uint64_t kLargestValueBytes = uint64_t(1) << 28;

bool IsFormat(int format) { return format == 8 || format == 16 || format == 32; }

void QueuePropertyNotify(Window w, Atom property, int state) {
    const DrawableRecord *record = LookupDrawable(w);
    if (!record || !(record->event_mask & PropertyChangeMask)) return;
    XEvent event{};
    event.type = PropertyNotify;
    event.xproperty.window = w;
    event.xproperty.atom = property;
    event.xproperty.time = GetTickCount();
    event.xproperty.state = state;
    EnqueueEvent(event);
}

// The caller's items in their own width: format 8 as bytes, 16 as shorts,
// 32 as longs whose low 32 bits are the item.
bool PackCallerItems(int format, const unsigned char *data, size_t items,
                     std::vector<unsigned char> &packed) {
    const size_t unit = size_t(format / 8);
    packed.resize(items * unit);
    if (items == 0) return true;
    if (format == 8) {
        std::memcpy(packed.data(), data, items);
    } else if (format == 16) {
        const auto *shorts = reinterpret_cast<const short *>(data);
        for (size_t i = 0; i < items; ++i) {
            const uint16_t item = static_cast<uint16_t>(shorts[i]);
            std::memcpy(&packed[i * 2], &item, 2);
        }
    } else {
        const auto *longs = reinterpret_cast<const long *>(data);
        for (size_t i = 0; i < items; ++i) {
            const uint32_t item = static_cast<uint32_t>(longs[i]);
            std::memcpy(&packed[i * 4], &item, 4);
        }
    }
    return true;
}

// A copy for the caller, released with XFree: items widened to short or
// long as Xlib hands them out, and one NUL byte more, as Xlib adds one.
unsigned char *UnpackForCaller(int format, const unsigned char *packed, size_t items) {
    const size_t unit = format == 8 ? 1 : format == 16 ? sizeof(short) : sizeof(long);
    auto *out = static_cast<unsigned char *>(std::calloc(items * unit + 1, 1));
    if (!out) return nullptr;
    for (size_t i = 0; i < items; ++i) {
        if (format == 8) {
            out[i] = packed[i];
        } else if (format == 16) {
            uint16_t item;
            std::memcpy(&item, packed + i * 2, 2);
            reinterpret_cast<short *>(out)[i] = static_cast<short>(item);
        } else {
            uint32_t item;
            std::memcpy(&item, packed + i * 4, 4);
            reinterpret_cast<long *>(out)[i] = static_cast<long>(item);
        }
    }
    return out;
}

// Whether the root has been given the window manager's own properties since
// the display opened; reset with the table.
bool g_root_described = false;

// What a window manager of the EWMH puts on the root, given the first time a
// program reads the root's properties (so that opening the display interns
// no atom): the hints it acts on, and itself as the check window, which here
// is the root, pointing at itself and named.
void DescribeWindowManager() {
    if (g_root_described || !LookupDrawable(1)) return;
    g_root_described = true;
    const char *const supported[] = {"_NET_WM_NAME", "_NET_WM_STATE", "_NET_WM_STATE_FULLSCREEN",
                                     "_NET_ACTIVE_WINDOW", "_NET_SUPPORTING_WM_CHECK"};
    try {
        WindowProperties &root = PropertyTable()[1];
        auto put32 = [&](const char *name, Atom type, const std::vector<uint32_t> &items) {
            PropertyValue value;
            value.type = type;
            value.format = 32;
            value.bytes.resize(items.size() * 4);
            if (!items.empty()) std::memcpy(value.bytes.data(), items.data(), value.bytes.size());
            root.emplace(LayerAtom(name), std::move(value));  // what a program set stays
        };
        std::vector<uint32_t> atoms;
        for (const char *name : supported) atoms.push_back(uint32_t(LayerAtom(name)));
        put32("_NET_SUPPORTED", XA_ATOM, atoms);
        put32("_NET_SUPPORTING_WM_CHECK", XA_WINDOW, {1u});
        PropertyValue name;
        name.type = LayerAtom("UTF8_STRING");
        const char wm_name[] = "Windows";
        name.bytes.assign(wm_name, wm_name + sizeof wm_name - 1);
        root.emplace(LayerAtom("_NET_WM_NAME"), std::move(name));
    } catch (const std::bad_alloc &) {
        // Out of memory: the root says less; nothing else depends on it.
    }
}

}  // namespace

Atom LayerAtom(const char *name) { return XInternAtom(g_display, name, False); }

Atom ExistingAtom(const char *name) {
    const Atom atom = XInternAtom(g_display, name, True);
    return atom == None ? Atom(~0u) : atom;  // matches no atom a property or event carries
}

bool HoldsProperties(Window w) { return w == 1 ? LookupDrawable(1) != nullptr : LookupLiveWindow(w) != nullptr; }

bool StoreProperty(Window w, Atom property, Atom type, int format, int mode,
                   const unsigned char *packed, size_t items) {
    if (!HoldsProperties(w) || property == None || !IsFormat(format)) return false;
    if (mode != PropModeReplace && mode != PropModePrepend && mode != PropModeAppend) return false;
    const size_t unit = size_t(format / 8);
    try {
        WindowProperties &properties = PropertyTable()[w];
        auto found = properties.find(property);
        const bool joins = mode != PropModeReplace && found != properties.end();
        if (joins && (found->second.type != type || found->second.format != format)) return false;
        const uint64_t old_bytes = joins ? found->second.bytes.size() : 0;
        if (old_bytes + uint64_t(items) * unit > kLargestValueBytes) return false;
        PropertyValue value;
        value.type = type;
        value.format = format;
        value.bytes.reserve(size_t(old_bytes) + items * unit);
        if (joins && mode == PropModeAppend) value.bytes = found->second.bytes;
        value.bytes.insert(value.bytes.end(), packed, packed + items * unit);
        if (joins && mode == PropModePrepend)
            value.bytes.insert(value.bytes.end(), found->second.bytes.begin(), found->second.bytes.end());
        properties[property] = std::move(value);
    } catch (const std::bad_alloc &) {
        return false;
    }
    QueuePropertyNotify(w, property, PropertyNewValue);
    ApplyConvention(w, property);
    return true;
}

bool StoreProperty32(Window w, Atom property, Atom type, const std::vector<uint32_t> &items) {
    return StoreProperty(w, property, type, 32, PropModeReplace,
                         reinterpret_cast<const unsigned char *>(items.data()), items.size());
}

const PropertyValue *FindProperty(Window w, Atom property) {
    auto &table = PropertyTable();
    auto window = table.find(w);
    if (window == table.end()) return nullptr;
    auto found = window->second.find(property);
    return found == window->second.end() ? nullptr : &found->second;
}

std::vector<uint32_t> Property32(Window w, Atom property, Atom type) {
    std::vector<uint32_t> items;
    const PropertyValue *value = FindProperty(w, property);
    if (!value || value->format != 32 || (type != AnyPropertyType && value->type != type)) return items;
    try {
        items.resize(value->items());
    } catch (const std::bad_alloc &) {
        return items;
    }
    if (!items.empty()) std::memcpy(items.data(), value->bytes.data(), items.size() * 4);
    return items;
}

void RemoveProperty(Window w, Atom property) {
    auto &table = PropertyTable();
    auto window = table.find(w);
    if (window == table.end() || window->second.erase(property) == 0) return;
    QueuePropertyNotify(w, property, PropertyDelete);
    ApplyConvention(w, property);
}

void ForgetWindowProperties(Window w) { PropertyTable().erase(w); }

void ReleasePropertyTable() {
    std::map<Window, WindowProperties>().swap(PropertyTable());
    g_root_described = false;
}

namespace {

// The protocol's error for a ChangeProperty request, 0 when it has none.
int ChangeError(Window w, Atom property, int format, int mode) {
    if (!HoldsProperties(w)) return BadWindow;
    if (property == None) return BadAtom;
    if (!IsFormat(format) || (mode != PropModeReplace && mode != PropModePrepend && mode != PropModeAppend))
        return BadValue;
    return 0;
}

}  // namespace

extern "C" {

int XChangeProperty(Display *, Window w, Atom property, Atom type, int format, int mode,
                    const unsigned char *data, int nelements) {
    PendingError error;  // reported once the lock is released
    LayerLock lock;
    if (const int code = ChangeError(w, property, format, mode)) {
        error.Note(code, __func__, code == BadWindow ? w : code == BadAtom ? property : unsigned(format));
        return 0;
    }
    if (nelements < 0 || (nelements > 0 && !data)) return 0;
    std::vector<unsigned char> packed;
    try {
        if (uint64_t(nelements) * uint64_t(format / 8) > kLargestValueBytes) return 0;
        PackCallerItems(format, data, size_t(nelements), packed);
    } catch (const std::bad_alloc &) {
        return 0;
    }
    return StoreProperty(w, property, type, format, mode, packed.data(), size_t(nelements)) ? 1 : 0;
}

int XGetWindowProperty(Display *, Window w, Atom property, long long_offset, long long_length,
                       Bool delete_property, Atom req_type, Atom *actual_type_return,
                       int *actual_format_return, unsigned long *nitems_return,
                       unsigned long *bytes_after_return, unsigned char **prop_return) {
    PendingError error;  // reported once the lock is released
    LayerLock lock;
    if (!actual_type_return || !actual_format_return || !nitems_return || !bytes_after_return ||
        !prop_return)
        return BadValue;
    *actual_type_return = None;
    *actual_format_return = 0;
    *nitems_return = 0;
    *bytes_after_return = 0;
    *prop_return = nullptr;
    if (!HoldsProperties(w)) {
        error.Note(BadWindow, __func__, w);
        return BadWindow;
    }
    if (property == None) {
        error.Note(BadAtom, __func__, property);
        return BadAtom;
    }
    if (w == 1) DescribeWindowManager();
    const PropertyValue *value = FindProperty(w, property);
    if (!value) return Success;
    *actual_type_return = value->type;
    *actual_format_return = value->format;
    const uint64_t total = value->bytes.size();
    if (req_type != AnyPropertyType && req_type != value->type) {
        *bytes_after_return = static_cast<unsigned long>(total);
        return Success;
    }
    // Offsets and lengths count 32-bit units; taken wide, so no caller number
    // overflows. An offset past the end is the protocol's BadValue.
    const int64_t first = int64_t(long_offset) * 4;
    if (long_offset < 0 || uint64_t(first) > total) return BadValue;
    const uint64_t wanted = long_length > 0 ? uint64_t(long_length) * 4 : 0;
    const uint64_t length = std::min<uint64_t>(total - uint64_t(first), wanted);
    const size_t unit = size_t(value->format / 8);
    const size_t items = size_t(length / unit);
    unsigned char *copy = UnpackForCaller(value->format, value->bytes.data() + first, items);
    if (!copy) return BadAlloc;
    const uint64_t after = total - uint64_t(first) - uint64_t(items) * unit;
    *nitems_return = static_cast<unsigned long>(items);
    *bytes_after_return = static_cast<unsigned long>(after);
    *prop_return = copy;
    if (delete_property && after == 0) RemoveProperty(w, property);
    return Success;
}

int XDeleteProperty(Display *, Window w, Atom property) {
    PendingError error;  // reported once the lock is released
    LayerLock lock;
    if (!HoldsProperties(w)) {
        error.Note(BadWindow, __func__, w);
        return 0;
    }
    RemoveProperty(w, property);
    return 1;
}

Atom *XListProperties(Display *, Window w, int *num_prop_return) {
    RequestLock lock;
    if (num_prop_return) *num_prop_return = 0;
    if (!num_prop_return || !HoldsProperties(w)) return nullptr;
    if (w == 1) DescribeWindowManager();
    auto &table = PropertyTable();
    auto window = table.find(w);
    if (window == table.end() || window->second.empty()) return nullptr;
    auto *atoms = static_cast<Atom *>(std::malloc(window->second.size() * sizeof(Atom)));
    if (!atoms) return nullptr;
    int count = 0;
    for (const auto &entry : window->second) atoms[count++] = entry.first;
    *num_prop_return = count;
    return atoms;
}

int XRotateWindowProperties(Display *, Window w, Atom *properties, int num_prop, int npositions) {
    RequestLock lock;
    if (!HoldsProperties(w) || num_prop < 0 || (num_prop > 0 && !properties)) return 0;
    if (num_prop == 0) return 1;
    auto &table = PropertyTable();
    auto window = table.find(w);
    if (window == table.end()) return 0;
    // Every name must be a property of the window, and none may repeat;
    // otherwise nothing changes, as the protocol's BadMatch leaves it.
    std::vector<PropertyValue *> values;
    try {
        for (int i = 0; i < num_prop; ++i) {
            auto found = window->second.find(properties[i]);
            if (found == window->second.end()) return 0;
            if (std::find(values.begin(), values.end(), &found->second) != values.end()) return 0;
            values.push_back(&found->second);
        }
    } catch (const std::bad_alloc &) {
        return 0;
    }
    const int64_t count = num_prop;
    const int64_t shift = ((int64_t(npositions) % count) + count) % count;
    if (shift == 0) return 1;
    // The value of name i becomes the value of name (i + npositions) mod N.
    std::vector<PropertyValue> old;
    try {
        for (PropertyValue *value : values) old.push_back(std::move(*value));
    } catch (const std::bad_alloc &) {
        for (size_t i = 0; i < old.size(); ++i) *values[i] = std::move(old[i]);
        return 0;
    }
    for (int64_t i = 0; i < count; ++i) *values[size_t((i + shift) % count)] = std::move(old[size_t(i)]);
    for (int i = 0; i < num_prop; ++i) {
        QueuePropertyNotify(w, properties[i], PropertyNewValue);
        ApplyConvention(w, properties[i]);
    }
    return 1;
}

}  // extern "C"
