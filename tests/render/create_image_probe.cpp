// The XCreateImage probe: only in targets linked with -Wl,--wrap=XCreateImage,
// where the linker resolves __real_XCreateImage to the layer's XCreateImage.
#include "layer_call_probes.h"

extern "C" {

XImage *__real_XCreateImage(Display *display, Visual *visual, unsigned int depth, int format,
                            int offset, char *data, unsigned int width, unsigned int height,
                            int bitmap_pad, int bytes_per_line);

// The call is recorded before the failure switch is looked at, so refused calls appear in the list
// too.
XImage *__wrap_XCreateImage(Display *display, Visual *visual, unsigned int depth, int format,
                            int offset, char *data, unsigned int width, unsigned int height,
                            int bitmap_pad, int bytes_per_line) {
    CreateImageProbe::Call call{width, height, {}};
    // Calls with no data or another pad are still recorded, with an empty pixel list.
    if (data && bitmap_pad == 32) {
        const uint32_t *pixels = reinterpret_cast<const uint32_t *>(data);
        // Reads the rows as packed 32-bit words; widening width first keeps the product from
        // wrapping at 32 bits.
        call.pixels.assign(pixels, pixels + size_t(width) * height);
    }
    CreateImageProbe::calls.push_back(std::move(call));
    // data is not freed here, so on failure it stays with the caller.
    if (CreateImageProbe::fail) return nullptr;
    return __real_XCreateImage(display, visual, depth, format, offset, data, width, height,
                               bitmap_pad, bytes_per_line);
}

}  // extern "C"
