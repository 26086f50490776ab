// Pixmaps: drawables with a back buffer and no window, and presenting windows.
#include "gfx/gfx_state.h"

#include <climits>
#include <cstring>
#include <new>

extern "C" {

Pixmap XCreatePixmap(Display *, Drawable, unsigned int width, unsigned int height,
                     unsigned int depth) {
    PendingError error;  // reported once the lock is released
    if (width == 0 || height == 0) {
        error.Note(BadValue, __func__, 0);
        return None;
    }
    LayerLock lock;
    // Before XOpenDisplay the registry is empty: the pixmap would take id 1,
    // which is the root's once the display opens.
    if (!g_display) return None;
    if (width > INT32_MAX || height > INT32_MAX || !ReserveDrawableSlot()) return None;
    std::unique_ptr<DrawableRecord> record(new (std::nothrow) DrawableRecord());
    if (!record) return None;
    record->depth = depth;  // recorded only: every drawable stores 32-bit words
    if (!CreateBackBuffer(*record, int32_t(width), int32_t(height))) return None;
    std::memset(record->pixels, 0, size_t(width) * size_t(height) * 4);
    return RegisterDrawable(std::move(record));
}

Pixmap XCreateBitmapFromData(Display *display, Drawable d, const char *data, unsigned int width,
                             unsigned int height) {
    // Without bits there is nothing to turn into a bitmap; refuse rather than
    // read through a NULL pointer.
    if (!data && width != 0 && height != 0) return None;
    const Pixmap pixmap = XCreatePixmap(display, d, width, height, 1);
    if (pixmap == None) return None;

    DrawableEntry record(pixmap);
    if (!record || !record->pixels) return None;
    if (width == 0 || height == 0) return pixmap;

    const size_t bytes_per_row = (size_t(width) + 7) / 8;
    const auto *bits = reinterpret_cast<const unsigned char *>(data);
    for (size_t y = 0; y < height; ++y) {
        const unsigned char *row = bits + y * bytes_per_row;
        uint32_t *out = record->pixels + y * size_t(width);
        for (size_t x = 0; x < width; ++x) out[x] = (row[x / 8] >> (x % 8)) & 1u;
    }
    return pixmap;
}

int XFreePixmap(Display *, Pixmap pixmap) {
    PixmapEntry record(pixmap);
    if (!record) return 0;
    if (record->is_window || record->is_root) {
        record.Fail(BadPixmap, pixmap);
        return 0;
    }
    // The id stays, answering as an empty pixmap: ids are never reused while
    // the display is open. The record itself goes; windows that tile it as
    // their background keep its pixels.
    KeepBackgroundsOf(pixmap, *record);
    ReleaseBackBuffer(*record);
    RetirePixmap(pixmap);
    return 1;
}

int XFlush(Display *) {
    LayerLock lock;
    if (g_display) ++g_display->flush_count;
    for (const auto &slot : DrawableRegistry()) {
        const DrawableRecord *record = slot.record();
        if (record && record->is_window && record->mapped) PresentToWindow(*record);
    }
    GdiFlush();
    FinishFlush();
    return 0;
}

}  // extern "C"
