// Window-manager hints and text properties, stored as the properties of the
// same names and read back from them (WM_NAME, WM_ICON_NAME, WM_NORMAL_HINTS,
// WM_HINTS, WM_CLASS, WM_PROTOCOLS, WM_TRANSIENT_FOR, WM_COMMAND, WM_ICON_SIZE).
// The window manager here is Windows: what it can use of them shapes the Win32
// window (wm_conventions.cpp).
#include "core/wm_internal.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// The items of WM_SIZE_HINTS and WM_HINTS, as ICCCM lays them out.
constexpr size_t kSizeHintItems = 18;
constexpr size_t kWmHintItems = 9;

// Stores a format-8 property of the given type from n bytes.
bool StoreBytes(Window w, Atom property, Atom type, const void *bytes, size_t n) {
    // With format 8 an item is one byte, so n serves as the item count. Replace mode drops the old
    // value whatever its type or format was.
    return StoreProperty(w, property, type, 8, PropModeReplace,
                         static_cast<const unsigned char *>(bytes), n);
}

// A live window of the layer (not the root), under the lock.
bool IsLiveWindow(Window w) {
    // Setters check this and so refuse the root, while the readers built on GetText ask
    // HoldsProperties, which lets the root through.
    const DrawableRecord *record = LookupLiveWindow(w);
    return record && record->is_window;
}

// The order of the items is a contract with two readers: GetSizeHints takes them back by index,
// and ApplySizeBounds takes the flags from item 0 and the bounds from items 5 to 8. With PMinSize
// set and a minimum of 200 by 100, items 5 and 6 hold 200 and 100 and become the record's
// min_width and min_height. Moving an item here means changing both readers.
bool StoreSizeHints(Window w, const XSizeHints &hints) {
    const std::vector<uint32_t> items = {
        uint32_t(hints.flags),        uint32_t(hints.x),            uint32_t(hints.y),
        uint32_t(hints.width),        uint32_t(hints.height),       uint32_t(hints.min_width),
        uint32_t(hints.min_height),   uint32_t(hints.max_width),    uint32_t(hints.max_height),
        uint32_t(hints.width_inc),    uint32_t(hints.height_inc),   uint32_t(hints.min_aspect.x),
        uint32_t(hints.min_aspect.y), uint32_t(hints.max_aspect.x), uint32_t(hints.max_aspect.y),
        uint32_t(hints.base_width),   uint32_t(hints.base_height),  uint32_t(hints.win_gravity)};
    // Storing also runs the convention for WM_NORMAL_HINTS, so the new bounds reach the window's
    // record without a further call.
    return StoreProperty32(w, XA_WM_NORMAL_HINTS, XA_WM_SIZE_HINTS, items);
}

// XSetWMNormalHints' work; false for another id or NULL hints.
bool SetSizeHints(Window w, const XSizeHints *hints) {
    LayerLock lock;
    // The window is looked up under the same lock that covers the store, so it cannot go away
    // between the two.
    if (!hints || !IsLiveWindow(w)) return false;
    return StoreSizeHints(w, *hints);
}

// Reads WM_NORMAL_HINTS back into the caller's struct. On false neither hints nor supplied has
// been written, because every check comes before the first assignment.
bool GetSizeHints(Window w, XSizeHints *hints, long *supplied) {
    LayerLock lock;
    if (!hints) return false;
    const std::vector<uint32_t> items = Property32(w, XA_WM_NORMAL_HINTS, XA_WM_SIZE_HINTS);
    // A missing property and one of another type both come back as an empty list, so this one test
    // covers them along with lists that are too short.
    if (items.size() < 15) return false;
    *hints = XSizeHints{};
    int fields[kSizeHintItems] = {};
    // fields[i] matches item i; slot 0 stays unused because the flags are read apart. A list of 15
    // items fills slots 1 to 14 and leaves 15 to 17 at zero, and items past the eighteenth are
    // ignored. The cast brings negative numbers back: -10 was stored as 4294967286 and reads as
    // -10 again.
    for (size_t i = 1; i < items.size() && i < kSizeHintItems; ++i) fields[i] = int(items[i]);
    hints->flags = long(items[0]);
    hints->x = fields[1];
    hints->y = fields[2];
    hints->width = fields[3];
    hints->height = fields[4];
    hints->min_width = fields[5];
    hints->min_height = fields[6];
    hints->max_width = fields[7];
    hints->max_height = fields[8];
    hints->width_inc = fields[9];
    hints->height_inc = fields[10];
    hints->min_aspect.x = fields[11];
    hints->min_aspect.y = fields[12];
    hints->max_aspect.x = fields[13];
    hints->max_aspect.y = fields[14];
    hints->base_width = fields[15];
    hints->base_height = fields[16];
    hints->win_gravity = fields[17];
    // The pre-ICCCM property of 15 items has no base size or gravity.
    if (supplied) {
        *supplied = USPosition | USSize | PAllHints;
        // These two bits tell the caller that the base size and gravity came from the property and
        // are not just the zeros left in fields.
        if (items.size() >= kSizeHintItems) *supplied |= PBaseSize | PWinGravity;
    }
    return true;
}

// A text property read back: value NUL-terminated and XFree'd, as Xlib's.
bool GetText(Window w, Atom property, XTextProperty *text_prop) {
    LayerLock lock;
    if (!text_prop) return false;
    // The pointer is good only until the property changes, so the bytes are copied out while the
    // lock is still held.
    const PropertyValue *value = HoldsProperties(w) ? FindProperty(w, property) : nullptr;
    if (!value) return false;
    const size_t bytes = value->bytes.size();
    // One byte more than the value, for a NUL that nitems does not count. It also keeps the
    // request above zero, so an empty property still gets a real block and NULL can only mean that
    // memory ran out.
    auto *copy = static_cast<unsigned char *>(std::malloc(bytes + 1));
    if (!copy) return false;
    if (bytes) std::memcpy(copy, value->bytes.data(), bytes);
    copy[bytes] = 0;
    text_prop->value = copy;
    text_prop->encoding = value->type;
    text_prop->format = value->format;
    // Counted in items, not bytes: 8 bytes at format 32 give nitems 2.
    text_prop->nitems = static_cast<unsigned long>(value->items());
    return true;
}

// A format-8 property as a NUL-terminated XFree'd string; NULL without one.
char *GetString(Window w, Atom property) {
    XTextProperty text{};
    if (!GetText(w, property, &text)) return nullptr;
    // GetText accepts every format, but items of 16 or 32 bits are not a C string, so that copy is
    // freed here rather than handed out.
    if (text.format != 8) {
        std::free(text.value);
        return nullptr;
    }
    return reinterpret_cast<char *>(text.value);
}

// Zeroed memory means flags of 0 and NULL strings, so a program that fills in only some members
// does not pass on stray values. It comes from the C heap because the caller frees it with XFree.
template <typename Hints>
Hints *AllocZeroed() {
    return static_cast<Hints *>(std::calloc(1, sizeof(Hints)));
}

// XSetWMProperties with names converted from text lists of one string each.
using ListToProperty = int (*)(Display *, char **, int, XICCEncodingStyle, XTextProperty *);
void SetPropertiesFromNames(ListToProperty convert, Display *display, Window w, const char *window_name,
                            const char *icon_name, char **argv, int argc, XSizeHints *normal_hints,
                            XWMHints *wm_hints, XClassHint *class_hints) {
    XTextProperty names[2]{};
    const char *given[2] = {window_name, icon_name};
    bool made[2] = {false, false};
    for (int i = 0; i < 2; ++i) {
        // The converters take a list, so each name becomes a list of one. They return a negative
        // number on failure and a positive count of characters they could not convert, so a name
        // converted only in part is still used. A name that is NULL or fails is passed on as NULL,
        // and XSetWMProperties then leaves that property alone.
        char *list[1] = {const_cast<char *>(given[i])};
        made[i] = given[i] && convert(display, list, 1, XStdICCTextStyle, &names[i]) >= Success;
    }
    XSetWMProperties(display, w, made[0] ? &names[0] : nullptr, made[1] ? &names[1] : nullptr, argv, argc,
                     normal_hints, wm_hints, class_hints);
    // Freed only after XSetWMProperties has read them, and only where the conversion succeeded,
    // since otherwise names[i] holds no block of ours.
    for (int i = 0; i < 2; ++i)
        if (made[i]) std::free(names[i].value);
}

}  // namespace

extern "C" {

XSizeHints *XAllocSizeHints(void) { return AllocZeroed<XSizeHints>(); }
XWMHints *XAllocWMHints(void) { return AllocZeroed<XWMHints>(); }
XClassHint *XAllocClassHint(void) { return AllocZeroed<XClassHint>(); }
XIconSize *XAllocIconSize(void) { return AllocZeroed<XIconSize>(); }

void XSetWMNormalHints(Display *, Window w, XSizeHints *hints) { SetSizeHints(w, hints); }

int XSetNormalHints(Display *, Window w, XSizeHints *hints) { return SetSizeHints(w, hints) ? 1 : 0; }

void XSetWMSizeHints(Display *, Window w, XSizeHints *hints, Atom property) {
    LayerLock lock;
    if (!hints || !IsLiveWindow(w)) return;
    // Only WM_NORMAL_HINTS is kept in this form; another property name changes nothing, and
    // XGetWMSizeHints answers 0 for it.
    if (property == XA_WM_NORMAL_HINTS) StoreSizeHints(w, *hints);
}

Status XGetWMNormalHints(Display *, Window w, XSizeHints *hints_return, long *supplied_return) {
    return GetSizeHints(w, hints_return, supplied_return) ? 1 : 0;
}

Status XGetNormalHints(Display *, Window w, XSizeHints *hints_return) {
    return GetSizeHints(w, hints_return, nullptr) ? 1 : 0;
}

Status XGetWMSizeHints(Display *, Window w, XSizeHints *hints_return, long *supplied_return, Atom property) {
    if (property != XA_WM_NORMAL_HINTS) return 0;
    return GetSizeHints(w, hints_return, supplied_return) ? 1 : 0;
}

int XSetSizeHints(Display *display, Window w, XSizeHints *hints, Atom property) {
    {
        // XSetWMSizeHints returns nothing, so the window and the hints are checked here first to
        // have a result to give. The block ends the lock before that call, which takes it again
        // and repeats the checks.
        LayerLock lock;
        if (!hints || !IsLiveWindow(w)) return 0;
    }
    XSetWMSizeHints(display, w, hints, property);
    return 1;
}

Status XGetSizeHints(Display *display, Window w, XSizeHints *hints_return, Atom property) {
    return XGetWMSizeHints(display, w, hints_return, nullptr, property);
}

void XSetWMClientMachine(Display *display, Window w, XTextProperty *text_prop) {
    XSetTextProperty(display, w, text_prop, XA_WM_CLIENT_MACHINE);
}

Status XGetWMClientMachine(Display *display, Window w, XTextProperty *text_prop_return) {
    return XGetTextProperty(display, w, text_prop_return, XA_WM_CLIENT_MACHINE);
}

Status XGetCommand(Display *display, Window w, char ***argv_return, int *argc_return) {
    if (!argv_return || !argc_return) return 0;
    XTextProperty command{};
    if (!XGetTextProperty(display, w, &command, XA_WM_COMMAND)) return 0;
    // Each argument ends in a NUL: the last NUL ends the list, not a string.
    if (command.nitems > 0 && command.value[command.nitems - 1] == '\0') --command.nitems;
    // For the command {"ls", "-l"} the property holds "ls\0-l\0", 6 bytes. Without its last NUL it
    // is 5 bytes with one NUL inside, which splits into two strings; with it there would be an
    // empty third. The list has its own copy of the text, so the property's value is freed whether
    // or not the split worked.
    const Status split = XTextPropertyToStringList(&command, argv_return, argc_return);
    std::free(command.value);
    return split;
}

int XSetWMHints(Display *, Window w, XWMHints *wm_hints) {
    LayerLock lock;
    if (!wm_hints || !IsLiveWindow(w)) return 0;
    // XGetWMHints reads these by index, and ApplyInitialState looks at item 0 for StateHint and at
    // item 2 for IconicState. Storing them therefore also decides whether the window's record is
    // marked iconic.
    const std::vector<uint32_t> items = {
        uint32_t(wm_hints->flags),       uint32_t(wm_hints->input),  uint32_t(wm_hints->initial_state),
        uint32_t(wm_hints->icon_pixmap), uint32_t(wm_hints->icon_window), uint32_t(wm_hints->icon_x),
        uint32_t(wm_hints->icon_y),      uint32_t(wm_hints->icon_mask), uint32_t(wm_hints->window_group)};
    return StoreProperty32(w, XA_WM_HINTS, XA_WM_HINTS, items) ? 1 : 0;
}

XWMHints *XGetWMHints(Display *, Window w) {
    LayerLock lock;
    const std::vector<uint32_t> items = Property32(w, XA_WM_HINTS, XA_WM_HINTS);
    // Eight items are enough, and window_group is then set to 0 below. A missing property gives an
    // empty list and ends here too.
    if (items.size() < kWmHintItems - 1) return nullptr;  // before ICCCM: no window group
    auto *hints = AllocZeroed<XWMHints>();
    if (!hints) return nullptr;
    hints->flags = long(items[0]);
    hints->input = Bool(items[1]);
    hints->initial_state = int(items[2]);
    hints->icon_pixmap = items[3];
    hints->icon_window = items[4];
    hints->icon_x = int(items[5]);
    hints->icon_y = int(items[6]);
    hints->icon_mask = items[7];
    hints->window_group = items.size() >= kWmHintItems ? items[8] : 0;
    return hints;
}

int XSetClassHint(Display *, Window w, XClassHint *class_hints) {
    LayerLock lock;
    if (!class_hints || !IsLiveWindow(w)) return 0;
    // "name\0class\0", as ICCCM has it.
    const char *name = class_hints->res_name ? class_hints->res_name : "";
    const char *klass = class_hints->res_class ? class_hints->res_class : "";
    try {
        // Both NULs are pushed by hand because appending a C string stops before its own. "xterm"
        // and "XTerm" make 12 bytes, and a NULL member counts as an empty string but keeps its
        // NUL, so the class can still be found after the name.
        std::string value(name);
        value.push_back('\0');
        value += klass;
        value.push_back('\0');
        return StoreBytes(w, XA_WM_CLASS, XA_STRING, value.data(), value.size()) ? 1 : 0;
    } catch (const std::bad_alloc &) {
        return 0;
    }
}

Status XGetClassHint(Display *, Window w, XClassHint *class_hints_return) {
    if (!class_hints_return) return 0;
    char *value = nullptr;
    size_t size = 0;
    {
        LayerLock lock;
        // Only the lookup and one copy of the raw bytes need the lock; the splitting below works
        // on that copy.
        const PropertyValue *found = FindProperty(w, XA_WM_CLASS);
        if (!found || found->format != 8 || found->type != XA_STRING) return 0;
        size = found->bytes.size();
        value = static_cast<char *>(std::malloc(size + 1));
        if (!value) return 0;
        if (size) std::memcpy(value, found->bytes.data(), size);
        value[size] = '\0';
    }
    // Two separate XFree'd strings, as Xlib hands them out.
    const size_t name_length = std::strlen(value);
    // In "xterm\0XTerm\0" the name is 5 bytes long and the class starts at byte 6. A value without
    // a NUL, such as "abc", has a name as long as the whole value, so the class is empty instead
    // of being read from past the end.
    const char *klass = name_length < size ? value + name_length + 1 : "";
    char *name = static_cast<char *>(std::malloc(name_length + 1));
    char *class_copy = static_cast<char *>(std::malloc(std::strlen(klass) + 1));
    // Either allocation may have failed; free takes NULL, so both can be released without asking
    // which one it was. The caller's struct has not been touched yet.
    if (!name || !class_copy) {
        std::free(name);
        std::free(class_copy);
        std::free(value);
        return 0;
    }
    std::memcpy(name, value, name_length + 1);
    std::memcpy(class_copy, klass, std::strlen(klass) + 1);
    std::free(value);
    class_hints_return->res_name = name;
    class_hints_return->res_class = class_copy;
    return 1;
}

void XSetTextProperty(Display *, Window w, XTextProperty *text_prop, Atom property) {
    LayerLock lock;
    if (!text_prop || !IsLiveWindow(w)) return;
    // No items with a NULL value is a valid request and stores an empty property; only a count
    // without data is refused.
    if (text_prop->nitems > 0 && !text_prop->value) return;
    StoreProperty(w, property, text_prop->encoding, text_prop->format, PropModeReplace,
                  text_prop->value, text_prop->nitems);
}

Status XGetTextProperty(Display *, Window w, XTextProperty *text_prop_return, Atom property) {
    return GetText(w, property, text_prop_return) ? 1 : 0;
}

void XSetWMName(Display *display, Window w, XTextProperty *text_prop) {
    XSetTextProperty(display, w, text_prop, XA_WM_NAME);
}

Status XGetWMName(Display *, Window w, XTextProperty *text_prop_return) {
    return GetText(w, XA_WM_NAME, text_prop_return) ? 1 : 0;
}

void XSetWMIconName(Display *display, Window w, XTextProperty *text_prop) {
    XSetTextProperty(display, w, text_prop, XA_WM_ICON_NAME);
}

Status XGetWMIconName(Display *, Window w, XTextProperty *text_prop_return) {
    return GetText(w, XA_WM_ICON_NAME, text_prop_return) ? 1 : 0;
}

int XStoreName(Display *, Window w, const char *window_name) {
    LayerLock lock;
    const char *name = window_name ? window_name : "";
    // The bytes go in without their NUL, which GetText puts back on reading. Storing also
    // refreshes the Win32 title, but ApplyTitle prefers _NET_WM_NAME, so while that property is
    // set the visible title does not follow this name.
    if (IsLiveWindow(w)) StoreBytes(w, XA_WM_NAME, XA_STRING, name, std::strlen(name));
    return 1;
}

int XSetIconName(Display *, Window w, const char *icon_name) {
    LayerLock lock;
    // An id that still has a record but is no live window counts as success with nothing stored;
    // an id without a record gives 0.
    if (!IsLiveWindow(w)) return LookupWindowRecord(w) ? 1 : 0;
    const char *name = icon_name ? icon_name : "";
    StoreBytes(w, XA_WM_ICON_NAME, XA_STRING, name, std::strlen(name));
    return 1;
}

Status XFetchName(Display *, Window w, char **window_name_return) {
    LayerLock lock;
    if (window_name_return) *window_name_return = nullptr;
    if (!window_name_return || !IsLiveWindow(w)) return 0;
    const PropertyValue *value = FindProperty(w, XA_WM_NAME);
    if (!value || value->format != 8) return 0;
    // The name as the title reads it (Latin-1 STRING included), in UTF-8.
    std::wstring title;
    try {
        // The conversion allocates and may throw. It is caught here so that no exception leaves a
        // function with C linkage.
        title = PropertyText(*value);
    } catch (const std::bad_alloc &) {
        return 0;
    }
    const int units = static_cast<int>(title.size());
    // The first call only measures. As the length is given explicitly, the result does not count a
    // NUL, hence the extra byte below and the terminator written by hand: a title of one "é" is 1
    // unit and 2 bytes, in a block of 3. An empty title skips the call, which treats a length of 0
    // as an error.
    const int bytes =
        units > 0 ? WideCharToMultiByte(CP_UTF8, 0, title.c_str(), units, nullptr, 0, nullptr, nullptr) : 0;
    auto *name = static_cast<char *>(std::malloc(size_t(bytes > 0 ? bytes : 0) + 1));
    if (!name) return 0;
    if (bytes > 0) WideCharToMultiByte(CP_UTF8, 0, title.c_str(), units, name, bytes, nullptr, nullptr);
    name[bytes > 0 ? bytes : 0] = '\0';
    *window_name_return = name;
    return 1;
}

// Hands out the stored bytes as they are, without the Latin-1 to UTF-8 step that XFetchName makes
// for the title.
Status XGetIconName(Display *, Window w, char **icon_name_return) {
    if (!icon_name_return) return 0;
    *icon_name_return = GetString(w, XA_WM_ICON_NAME);
    return *icon_name_return ? 1 : 0;
}

Status XSetWMProtocols(Display *, Window w, Atom *protocols, int count) {
    LayerLock lock;
    if (!IsLiveWindow(w) || !protocols || count <= 0) return 1;
    try {
        const std::vector<uint32_t> items(protocols, protocols + count);
        // The order of the list matters: the convention run by this store keeps the first atom as
        // the one the close box sends.
        StoreProperty32(w, LayerAtom("WM_PROTOCOLS"), XA_ATOM, items);
    } catch (const std::bad_alloc &) {
        // Out of memory: the protocols stay as they were.
    }
    return 1;
}

Status XGetWMProtocols(Display *, Window w, Atom **protocols_return, int *count_return) {
    LayerLock lock;
    if (!protocols_return || !count_return) return 0;
    *protocols_return = nullptr;
    *count_return = 0;
    const PropertyValue *value = FindProperty(w, ExistingAtom("WM_PROTOCOLS"));
    // Property32 gives an empty list both for a missing property and for one without items. This
    // test tells them apart: the first returns 0, the second returns 1 with a count of 0.
    if (!value || value->format != 32 || value->type != XA_ATOM) return 0;
    const std::vector<uint32_t> items = Property32(w, ExistingAtom("WM_PROTOCOLS"), XA_ATOM);
    // The spare element keeps an empty list from asking for 0 bytes, where malloc may return NULL
    // and look like a failure.
    auto *atoms = static_cast<Atom *>(std::malloc((items.size() + 1) * sizeof(Atom)));
    if (!atoms) return 0;
    for (size_t i = 0; i < items.size(); ++i) atoms[i] = items[i];
    *protocols_return = atoms;
    *count_return = static_cast<int>(items.size());
    return 1;
}

int XSetTransientForHint(Display *, Window w, Window prop_window) {
    LayerLock lock;
    if (!IsLiveWindow(w)) return 0;
    // The store also sets the owner of the Win32 window. ApplyOwner clears it when prop_window is
    // w itself or is not a live window.
    return StoreProperty32(w, XA_WM_TRANSIENT_FOR, XA_WINDOW, {uint32_t(prop_window)}) ? 1 : 0;
}

Status XGetTransientForHint(Display *, Window w, Window *prop_window_return) {
    LayerLock lock;
    if (!prop_window_return) return 0;
    const std::vector<uint32_t> items = Property32(w, XA_WM_TRANSIENT_FOR, XA_WINDOW);
    *prop_window_return = items.empty() ? None : items[0];
    return items.empty() ? 0 : 1;
}

Status XIconifyWindow(Display *, Window w, int) {
    LayerLock lock;
    const DrawableRecord *record = LookupLiveWindow(w);
    if (!record || !record->is_window) return 0;
    ShowWindowAsync(record->hwnd, SW_MINIMIZE);  // at once on the window's thread; never waits for another
    return 1;
}

Status XWithdrawWindow(Display *display, Window w, int) {
    {
        LayerLock lock;
        if (!IsLiveWindow(w)) return 0;
    }
    // Called after the block above has let go of the lock; the check there lets a dead id fail
    // before anything is unmapped.
    return XUnmapWindow(display, w) ? 1 : 0;
}

int XSetIconSizes(Display *, Window w, XIconSize *size_list, int count) {
    LayerLock lock;
    // HoldsProperties rather than IsLiveWindow, because by convention this property sits on the
    // root window. A count of 0 is allowed and stores an empty list, which XGetIconSizes treats
    // like no property.
    if (!HoldsProperties(w) || count < 0 || (count > 0 && !size_list)) return 0;
    std::vector<uint32_t> items;
    try {
        for (int i = 0; i < count; ++i) {
            const XIconSize &size = size_list[i];
            for (int value : {size.min_width, size.min_height, size.max_width, size.max_height,
                              size.width_inc, size.height_inc})
                items.push_back(uint32_t(value));
        }
    } catch (const std::bad_alloc &) {
        return 0;
    }
    return StoreProperty32(w, XA_WM_ICON_SIZE, XA_WM_ICON_SIZE, items) ? 1 : 0;
}

Status XGetIconSizes(Display *, Window w, XIconSize **size_list_return, int *count_return) {
    LayerLock lock;
    if (!size_list_return || !count_return || !HoldsProperties(w)) return 0;
    *size_list_return = nullptr;
    *count_return = 0;
    std::vector<uint32_t> items = Property32(w, XA_WM_ICON_SIZE, XA_WM_ICON_SIZE);
    // Each size takes six items, so an incomplete group at the end is cut off: 14 items become 12,
    // which is two sizes.
    items.resize(items.size() / 6 * 6);
    if (items.empty()) {
        // No one set WM_ICON_SIZE: the platform's own sizes, the small icon
        // and the large one, with nothing between them.
        const int small_width = GetSystemMetrics(SM_CXSMICON), small_height = GetSystemMetrics(SM_CYSMICON);
        const int large_width = GetSystemMetrics(SM_CXICON), large_height = GetSystemMetrics(SM_CYICON);
        if (large_width <= 0 || large_height <= 0) return 0;
        const int min_width = small_width > 0 ? small_width : large_width;
        const int min_height = small_height > 0 ? small_height : large_height;
        // With a small icon of 16 and a large one of 32 this is 16, 16, 32, 32, 16, 16: stepping
        // by 16 from the minimum lands on the maximum, so just the two sizes are offered. If a
        // small metric is missing, the large one stands in and the step is 0.
        items = {uint32_t(min_width), uint32_t(min_height), uint32_t(large_width), uint32_t(large_height),
                 uint32_t(large_width - min_width), uint32_t(large_height - min_height)};
    }
    const size_t count = items.size() / 6;
    // count is at least 1 here, since an empty list was either filled with the platform's sizes or
    // returned early.
    auto *sizes = static_cast<XIconSize *>(std::calloc(count, sizeof(XIconSize)));
    if (!sizes) return 0;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t *item = &items[i * 6];
        sizes[i] = XIconSize{int(item[0]), int(item[1]), int(item[2]), int(item[3]), int(item[4]), int(item[5])};
    }
    *size_list_return = sizes;
    *count_return = static_cast<int>(count);
    return 1;
}

void XSetWMProperties(Display *display, Window w, XTextProperty *window_name,
                      XTextProperty *icon_name, char **argv, int argc, XSizeHints *normal_hints,
                      XWMHints *wm_hints, XClassHint *class_hints) {
    // A NULL part leaves its property as it was. Each setter takes the lock for itself, so the
    // group is not one atomic change and another thread may see some properties new and others
    // old.
    if (window_name) XSetWMName(display, w, window_name);
    if (icon_name) XSetWMIconName(display, w, icon_name);
    if (argv && argc > 0) XSetCommand(display, w, argv, argc);
    if (normal_hints) XSetWMNormalHints(display, w, normal_hints);
    if (wm_hints) XSetWMHints(display, w, wm_hints);
    if (class_hints) XSetClassHint(display, w, class_hints);
}

void Xutf8SetWMProperties(Display *display, Window w, const char *window_name, const char *icon_name,
                          char **argv, int argc, XSizeHints *normal_hints, XWMHints *wm_hints,
                          XClassHint *class_hints) {
    SetPropertiesFromNames(Xutf8TextListToTextProperty, display, w, window_name, icon_name, argv, argc,
                           normal_hints, wm_hints, class_hints);
}

void XmbSetWMProperties(Display *display, Window w, const char *window_name, const char *icon_name,
                        char **argv, int argc, XSizeHints *normal_hints, XWMHints *wm_hints,
                        XClassHint *class_hints) {
    SetPropertiesFromNames(XmbTextListToTextProperty, display, w, window_name, icon_name, argv, argc,
                           normal_hints, wm_hints, class_hints);
}

int XSetCommand(Display *, Window w, char **argv, int argc) {
    LayerLock lock;
    if (!IsLiveWindow(w) || argc < 0 || (argc > 0 && !argv)) return 0;
    try {
        std::string value;
        for (int i = 0; i < argc; ++i) {
            // A NULL argument still adds its NUL, so the ones after it keep their positions:
            // {"ls", NULL, "-l"} is stored as "ls\0\0-l\0" and reads back as three strings with an
            // empty one in the middle.
            if (argv[i]) value += argv[i];
            value.push_back('\0');
        }
        return StoreBytes(w, XA_WM_COMMAND, XA_STRING, value.data(), value.size()) ? 1 : 0;
    } catch (const std::bad_alloc &) {
        return 0;
    }
}

int XSetStandardProperties(Display *display, Window w, const char *window_name,
                           const char *icon_name, Pixmap, char **argv, int argc, XSizeHints *hints) {
    {
        LayerLock lock;
        if (!IsLiveWindow(w)) return 0;
    }
    // The names are plain C strings here and take the XStoreName path, without the conversion
    // Xutf8SetWMProperties does. The result of 1 rests on the window check above, not on what the
    // single setters return.
    if (window_name) XStoreName(display, w, window_name);
    if (icon_name) XSetIconName(display, w, icon_name);
    if (argv && argc > 0) XSetCommand(display, w, argv, argc);
    if (hints) XSetNormalHints(display, w, hints);
    return 1;
}

Status XStringListToTextProperty(char **list, int count, XTextProperty *text_prop_return) {
    if (!text_prop_return || count < 0 || (count > 0 && !list)) return 0;
    // Counted wide: nitems is 32 bits, and the sum of the lengths must fit.
    uint64_t total = 0;
    // The first pass checks every string and adds up the size, the second copies. The limit is
    // tested after each string, so the sum stops growing long before 64 bits could wrap.
    for (int i = 0; i < count; ++i) {
        if (!list[i]) return 0;
        total += std::strlen(list[i]) + 1;
        if (total > UINT32_MAX) return 0;
    }
    const uint64_t bytes = total > 0 ? total : 1;  // at least the closing NUL
    auto *value = static_cast<unsigned char *>(std::malloc(size_t(bytes)));
    if (!value) return 0;
    size_t at = 0;
    for (int i = 0; i < count; ++i) {
        const size_t length = std::strlen(list[i]) + 1;
        std::memcpy(value + at, list[i], length);
        at += length;
    }
    if (count == 0) value[0] = '\0';
    // The caller's struct is filled in only now, so an earlier return of 0 leaves it as it was.
    text_prop_return->value = value;
    text_prop_return->encoding = XA_STRING;
    text_prop_return->format = 8;
    // The last NUL is in the block but not in the count: {"ab", "c"} takes 5 bytes, "ab\0c\0", and
    // gives nitems 4. An empty list has a block of 1 byte and nitems 0.
    text_prop_return->nitems = static_cast<unsigned long>(bytes - 1);
    return 1;
}

Status XTextPropertyToStringList(XTextProperty *text_prop, char ***list_return, int *count_return) {
    if (!text_prop || !list_return || !count_return) return 0;
    if (text_prop->format != 8 || text_prop->encoding != XA_STRING) return 0;
    const size_t length = text_prop->nitems;
    if (length > 0 && !text_prop->value) return 0;
    // nitems bytes split at their NUL bytes: one string more than NULs (so
    // XStringListToTextProperty's list comes back whole, empty strings too),
    // none for an empty property.
    size_t count = 0;
    if (length > 0) {
        count = 1;
        // A NUL here separates strings, it does not end them: the 4 bytes "ab\0c" hold one NUL and
        // count as two strings.
        for (size_t i = 0; i < length; ++i) count += text_prop->value[i] == 0;
    }
    // The count is handed back as an int, so a larger one could not be reported.
    if (count > size_t(INT32_MAX)) return 0;
    // One block: the pointers (and a NULL after them), then the bytes with a
    // NUL after the last string; XFreeStringList frees it whole.
    const uint64_t pointer_bytes = (uint64_t(count) + 1) * sizeof(char *);
    // With 8-byte pointers, two strings in 4 bytes of text need 3 * 8 + 4 + 1 = 29 bytes. The sum
    // is made in 64 bits because size_t may be narrower, which the next test checks before the
    // cast.
    const uint64_t block = pointer_bytes + uint64_t(length) + 1;
    if (block > SIZE_MAX) return 0;
    auto **list = static_cast<char **>(std::malloc(size_t(block)));
    if (!list) return 0;
    // The pointers come first so that they are aligned as malloc's block is; the text can start at
    // any byte.
    char *text = reinterpret_cast<char *>(list) + pointer_bytes;
    if (length > 0) std::memcpy(text, text_prop->value, length);
    text[length] = '\0';
    size_t at = 0;
    // Each step moves past one string and its NUL. There are count - 1 NULs in the text plus the
    // one just added, so strlen finds an end within the block every time and the last step leaves
    // at one past that final NUL.
    for (size_t i = 0; i < count; ++i) {
        list[i] = text + at;
        at += std::strlen(text + at) + 1;
    }
    list[count] = nullptr;
    *list_return = list;
    *count_return = static_cast<int>(count);
    return 1;
}

// The strings lie in the same block as the pointers, so this one call releases everything and a
// single entry must not be freed by itself.
void XFreeStringList(char **list) { std::free(list); }

}  // extern "C"
