// The eight cut buffers, held as an X server holds them: the properties
// CUT_BUFFER0 to CUT_BUFFER7 of the root, of type STRING and format 8. They
// so belong to the display, end with it at XCloseDisplay (the property
// table's one free place) and are what XGetWindowProperty reads there.
#include "core/wm_internal.h"

#include <X11/Xatom.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>

namespace {

constexpr int kCutBuffers = 8;

bool IsCutBuffer(int buffer) { return buffer >= 0 && buffer < kCutBuffers; }

Atom CutBufferAtom(int buffer) { return XA_CUT_BUFFER0 + Atom(buffer); }

}  // namespace

extern "C" {

int XStoreBuffer(Display *, const char *bytes, int nbytes, int buffer) {
    if (!IsCutBuffer(buffer) || nbytes < 0 || (!bytes && nbytes > 0)) return 0;
    RequestLock lock;
    return StoreProperty(1, CutBufferAtom(buffer), XA_STRING, 8, PropModeReplace,
                         reinterpret_cast<const unsigned char *>(bytes), size_t(nbytes))
               ? 1
               : 0;
}

int XStoreBytes(Display *display, const char *bytes, int nbytes) {
    return XStoreBuffer(display, bytes, nbytes, 0);
}

char *XFetchBuffer(Display *, int *nbytes_return, int buffer) {
    if (nbytes_return) *nbytes_return = 0;
    if (!IsCutBuffer(buffer) || !nbytes_return) return nullptr;
    RequestLock lock;
    const PropertyValue *stored = FindProperty(1, CutBufferAtom(buffer));
    // Xlib reads a cut buffer only as 8-bit STRING data.
    if (!stored || stored->type != XA_STRING || stored->format != 8 || stored->bytes.empty()) return nullptr;
    const size_t size = stored->bytes.size();
    // One more byte for a NUL after the bytes, as Xlib's copy has.
    char *copy = static_cast<char *>(std::malloc(size + 1));
    if (!copy) return nullptr;
    std::memcpy(copy, stored->bytes.data(), size);
    copy[size] = '\0';
    *nbytes_return = static_cast<int>(size);
    return copy;
}

char *XFetchBytes(Display *display, int *nbytes_return) {
    return XFetchBuffer(display, nbytes_return, 0);
}

// Buffer i moves to (i + rotate) mod 8, for negative rotations too; a buffer
// never stored moves as an absent one. Each property changed is announced.
int XRotateBuffers(Display *, int rotate) {
    RequestLock lock;
    if (!HoldsProperties(1)) return 0;
    std::optional<PropertyValue> old[kCutBuffers];
    try {
        for (int i = 0; i < kCutBuffers; ++i)
            if (const PropertyValue *value = FindProperty(1, CutBufferAtom(i))) old[i] = *value;
    } catch (const std::bad_alloc &) {
        return 0;
    }
    const int shift = ((rotate % kCutBuffers) + kCutBuffers) % kCutBuffers;
    if (shift == 0) return 1;
    for (int i = 0; i < kCutBuffers; ++i) {
        const std::optional<PropertyValue> &moved = old[(i - shift + kCutBuffers) % kCutBuffers];
        if (!moved) {
            RemoveProperty(1, CutBufferAtom(i));
            continue;
        }
        if (!StoreProperty(1, CutBufferAtom(i), moved->type, moved->format, PropModeReplace, moved->bytes.data(),
                           moved->items()))
            return 0;
    }
    return 1;
}

}  // extern "C"
