// Window-manager hints and text properties. The window manager here is
// Windows: the title, position, size, size bounds and initial state shape the
// Win32 window; the other hints are accepted.
#include "core/windows_internal.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Bounds beyond any screen; they keep the frame arithmetic of
// WM_GETMINMAXINFO inside a LONG.
constexpr int32_t kLargestBound = 1 << 24;

int32_t SizeBound(int value) {
    return value <= 0 ? 0 : value > kLargestBound ? kLargestBound : static_cast<int32_t>(value);
}

// The text a format-8 property holds, up to its first NUL byte: XA_STRING is
// Latin-1, any other encoding is read as UTF-8. Empty for another format.
std::wstring PropertyText(const XTextProperty &property) {
    if (property.format != 8 || !property.value) return std::wstring();
    const auto *bytes = property.value;
    const void *nul = std::memchr(bytes, 0, property.nitems);
    const size_t length = nul ? size_t(static_cast<const unsigned char *>(nul) - bytes) : property.nitems;
    if (property.encoding == XA_STRING) {
        std::wstring text(length, L'\0');
        for (size_t i = 0; i < length; ++i) text[i] = static_cast<wchar_t>(bytes[i]);
        return text;
    }
    return Utf8ToUtf16(std::string(reinterpret_cast<const char *>(bytes), length).c_str());
}

// XSetWMNormalHints' work on a live window; false for another id or NULL hints.
bool ApplySizeHints(Display *display, Window w, const XSizeHints *hints) {
    DrawableRecord *record;
    {
        LayerLock lock;
        record = LookupLiveWindow(w);
        if (!record || !hints) return false;
        // The bounds first, so that the size below is already held to them.
        if (hints->flags & PMinSize) {
            record->min_width = SizeBound(hints->min_width);
            record->min_height = SizeBound(hints->min_height);
        }
        if (hints->flags & PMaxSize) {
            record->max_width = SizeBound(hints->max_width);
            record->max_height = SizeBound(hints->max_height);
        }
    }
    if ((hints->flags & (USSize | PSize)) && hints->width > 0 && hints->height > 0)
        XResizeWindow(display, w, static_cast<unsigned>(hints->width),
                      static_cast<unsigned>(hints->height));
    if (hints->flags & (USPosition | PPosition)) XMoveWindow(display, w, hints->x, hints->y);
    return true;
}

// The title of a window no request has named (CreateTopLevelWindow's).
const wchar_t kUntitled[] = L"Pellmark";

template <typename Hints>
Hints *AllocZeroed() {
    return static_cast<Hints *>(std::calloc(1, sizeof(Hints)));
}

}  // namespace

extern "C" {

XSizeHints *XAllocSizeHints(void) { return AllocZeroed<XSizeHints>(); }
XWMHints *XAllocWMHints(void) { return AllocZeroed<XWMHints>(); }
XClassHint *XAllocClassHint(void) { return AllocZeroed<XClassHint>(); }

void XSetWMNormalHints(Display *display, Window w, XSizeHints *hints) {
    ApplySizeHints(display, w, hints);
}

int XSetNormalHints(Display *display, Window w, XSizeHints *hints) {
    return ApplySizeHints(display, w, hints) ? 1 : 0;
}

int XSetWMHints(Display *, Window w, XWMHints *wm_hints) {
    LayerLock lock;
    DrawableRecord *record = LookupLiveWindow(w);
    if (!record || !wm_hints) return 0;
    if (wm_hints->flags & StateHint) record->iconic = wm_hints->initial_state == IconicState;
    return 1;
}

int XSetClassHint(Display *, Window w, XClassHint *class_hints) {
    LayerLock lock;
    return LookupLiveWindow(w) && class_hints ? 1 : 0;
}

void XSetWMName(Display *, Window w, XTextProperty *text_prop) {
    LayerLock lock;
    DrawableRecord *record = LookupLiveWindow(w);
    if (!record || !text_prop || text_prop->format != 8) return;
    try {
        record->title = PropertyText(*text_prop);
        record->named = 1;
    } catch (const std::bad_alloc &) {
        // Out of memory for the converted title: it stays as it was.
        return;
    }
    CarryOut(*record, w, WindowWork::kTitle);
}

void XSetWMIconName(Display *, Window, XTextProperty *) {}

void XSetWMProperties(Display *display, Window w, XTextProperty *window_name,
                      XTextProperty *icon_name, char **, int, XSizeHints *normal_hints,
                      XWMHints *wm_hints, XClassHint *class_hints) {
    if (window_name) XSetWMName(display, w, window_name);
    if (icon_name) XSetWMIconName(display, w, icon_name);
    if (normal_hints) XSetWMNormalHints(display, w, normal_hints);
    if (wm_hints) XSetWMHints(display, w, wm_hints);
    if (class_hints) XSetClassHint(display, w, class_hints);
}

int XSetStandardProperties(Display *display, Window w, const char *window_name,
                           const char *icon_name, Pixmap, char **, int, XSizeHints *hints) {
    {
        LayerLock lock;
        if (!LookupLiveWindow(w)) return 0;
    }
    if (window_name) XStoreName(display, w, window_name);
    if (icon_name) XSetIconName(display, w, icon_name);
    if (hints) XSetNormalHints(display, w, hints);
    return 1;
}

int XSetIconName(Display *, Window w, const char *) {
    LayerLock lock;
    return LookupWindowRecord(w) ? 1 : 0;
}

Status XFetchName(Display *, Window w, char **window_name_return) {
    LayerLock lock;
    if (window_name_return) *window_name_return = nullptr;
    const DrawableRecord *record = LookupLiveWindow(w);
    if (!record || !window_name_return) return 0;
    // The record's title, not the Win32 window's: asking another thread's
    // window for its text would wait for that thread under the lock.
    const wchar_t *title = record->named ? record->title.c_str() : kUntitled;
    const int copied = static_cast<int>(record->named ? record->title.size() : wcslen(kUntitled));
    const int bytes = copied > 0
                          ? WideCharToMultiByte(CP_UTF8, 0, title, copied, nullptr, 0,
                                                nullptr, nullptr)
                          : 0;
    auto *name = static_cast<char *>(std::malloc(size_t(bytes > 0 ? bytes : 0) + 1));
    if (!name) return 0;
    if (bytes > 0)
        WideCharToMultiByte(CP_UTF8, 0, title, copied, name, bytes, nullptr, nullptr);
    name[bytes > 0 ? bytes : 0] = '\0';
    *window_name_return = name;
    return 1;
}

Status XStringListToTextProperty(char **list, int count, XTextProperty *text_prop_return) {
    if (!text_prop_return || count < 0 || (count > 0 && !list)) return 0;
    // Counted wide: nitems is 32 bits, and the sum of the lengths must fit.
    uint64_t total = 0;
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
    text_prop_return->value = value;
    text_prop_return->encoding = XA_STRING;
    text_prop_return->format = 8;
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
        for (size_t i = 0; i < length; ++i) count += text_prop->value[i] == 0;
    }
    if (count > size_t(INT32_MAX)) return 0;
    // One block: the pointers (and a NULL after them), then the bytes with a
    // NUL after the last string; XFreeStringList frees it whole.
    const uint64_t pointer_bytes = (uint64_t(count) + 1) * sizeof(char *);
    const uint64_t block = pointer_bytes + uint64_t(length) + 1;
    if (block > SIZE_MAX) return 0;
    auto **list = static_cast<char **>(std::malloc(size_t(block)));
    if (!list) return 0;
    char *text = reinterpret_cast<char *>(list) + pointer_bytes;
    if (length > 0) std::memcpy(text, text_prop->value, length);
    text[length] = '\0';
    size_t at = 0;
    for (size_t i = 0; i < count; ++i) {
        list[i] = text + at;
        at += std::strlen(text + at) + 1;
    }
    list[count] = nullptr;
    *list_return = list;
    *count_return = static_cast<int>(count);
    return 1;
}

void XFreeStringList(char **list) { std::free(list); }

}  // extern "C"
