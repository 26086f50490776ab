// The eight cut buffers. An X server keeps them as properties of the root
// window for every client; here they are kept in the process.
#include "core/display_state.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace {

constexpr int kCutBuffers = 8;

// Static storage, freed at process exit: cut buffers outlive a display on an
// X server too. Guarded by the layer lock.
std::array<std::string, kCutBuffers> &CutBuffers() {
    static std::array<std::string, kCutBuffers> buffers;
    return buffers;
}

bool IsCutBuffer(int buffer) { return buffer >= 0 && buffer < kCutBuffers; }

}  // namespace

extern "C" {

int XStoreBuffer(Display *, const char *bytes, int nbytes, int buffer) {
    if (!IsCutBuffer(buffer) || nbytes < 0 || (!bytes && nbytes > 0)) return 0;
    LayerLock lock;
    try {
        CutBuffers()[static_cast<size_t>(buffer)].assign(bytes ? bytes : "",
                                                        static_cast<size_t>(nbytes));
    } catch (const std::bad_alloc &) {
        return 0;
    }
    return 1;
}

int XStoreBytes(Display *display, const char *bytes, int nbytes) {
    return XStoreBuffer(display, bytes, nbytes, 0);
}

char *XFetchBuffer(Display *, int *nbytes_return, int buffer) {
    if (nbytes_return) *nbytes_return = 0;
    if (!IsCutBuffer(buffer) || !nbytes_return) return nullptr;
    LayerLock lock;
    const std::string &stored = CutBuffers()[static_cast<size_t>(buffer)];
    if (stored.empty()) return nullptr;
    // One more byte for a NUL after the bytes, as Xlib's copy has.
    char *copy = static_cast<char *>(std::malloc(stored.size() + 1));
    if (!copy) return nullptr;
    std::memcpy(copy, stored.data(), stored.size());
    copy[stored.size()] = '\0';
    *nbytes_return = static_cast<int>(stored.size());
    return copy;
}

char *XFetchBytes(Display *display, int *nbytes_return) {
    return XFetchBuffer(display, nbytes_return, 0);
}

int XRotateBuffers(Display *, int rotate) {
    LayerLock lock;
    std::array<std::string, kCutBuffers> &buffers = CutBuffers();
    // Buffer i moves to (i + rotate) mod 8, for negative rotations too.
    const int shift = ((rotate % kCutBuffers) + kCutBuffers) % kCutBuffers;
    std::array<std::string, kCutBuffers> rotated;
    for (int i = 0; i < kCutBuffers; ++i)
        rotated[static_cast<size_t>((i + shift) % kCutBuffers)].swap(buffers[static_cast<size_t>(i)]);
    buffers.swap(rotated);
    return 1;
}

}  // extern "C"
