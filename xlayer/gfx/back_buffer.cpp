#include "gfx/gdi_state.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <vector>

bool CreateBackBuffer(DrawableRecord &record, int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) return false;
    // GDI measures a DIB's size in a signed 32-bit byte count.
    const int64_t bytes = int64_t(width) * int64_t(height) * 4;
    if (bytes > INT32_MAX) return false;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down: row 0 is the top row
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;

    // With DIB_RGB_COLORS the DIB needs no DC: asking for the screen's would
    // cost a round trip to the window system for every buffer.
    void *bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap || !bits) {
        if (bitmap) DeleteObject(bitmap);
        return false;
    }
    HDC memory_dc = CreateCompatibleDC(nullptr);
    if (!memory_dc) {
        DeleteObject(bitmap);
        return false;
    }
    SelectObject(memory_dc, bitmap);
    // Set once for the DC's life: no request changes them. Text goes over a
    // transparent background from the baseline, and dashed pens leave their
    // gaps alone.
    SetBkMode(memory_dc, TRANSPARENT);
    SetTextAlign(memory_dc, TA_BASELINE);

    record.selection = DcSelection{};
    record.bitmap = bitmap;
    record.pixels = static_cast<uint32_t *>(bits);
    record.memory_dc = memory_dc;
    record.width = width;
    record.height = height;
    return true;
}

void ReleaseBackBuffer(DrawableRecord &record) {
    // Deleting the DC lets go of what it has selected.
    NoteCachedSelection(record.selection.pen, -1);
    NoteCachedSelection(record.selection.brush, -1);
    if (record.memory_dc) DeleteDC(record.memory_dc);
    if (record.bitmap) DeleteObject(record.bitmap);
    record.memory_dc = nullptr;
    record.bitmap = nullptr;
    record.pixels = nullptr;
    record.selection = DcSelection{};
}

void ParkBackBuffer(DrawableRecord &record) {
    if (!record.pixels) return;
    const size_t count = size_t(record.width) * size_t(record.height);
    std::vector<uint32_t> kept;
    DrawableRecord::Parked form = DrawableRecord::kRuns;
    try {
        // Runs first; given up for the plain copy once they would not be smaller.
        for (size_t at = 0; at < count;) {
            const uint32_t pixel = record.pixels[at];
            size_t end = at + 1;
            while (end < count && record.pixels[end] == pixel && end - at < UINT32_MAX) ++end;
            if (kept.size() + 2 >= count) {
                form = DrawableRecord::kRaw;
                break;
            }
            kept.push_back(uint32_t(end - at));
            kept.push_back(pixel);
            at = end;
        }
        if (form == DrawableRecord::kRaw) kept.assign(record.pixels, record.pixels + count);
        kept.shrink_to_fit();
    } catch (const std::bad_alloc &) {
        return;  // no memory to park: the buffer stays as it is
    }
    const int32_t width = record.width, height = record.height;
    ReleaseBackBuffer(record);
    record.width = width;
    record.height = height;
    record.parked_pixels = std::move(kept);
    record.parked = form;
}

bool UnparkBackBuffer(DrawableRecord &record) {
    if (record.parked == DrawableRecord::kNotParked) return true;
    if (!CreateBackBuffer(record, record.width, record.height)) return false;
    const std::vector<uint32_t> &kept = record.parked_pixels;
    if (record.parked == DrawableRecord::kRaw) {
        std::memcpy(record.pixels, kept.data(), kept.size() * 4);
    } else {
        uint32_t *out = record.pixels;
        for (size_t at = 0; at + 1 < kept.size(); at += 2) out = std::fill_n(out, kept[at], kept[at + 1]);
    }
    std::vector<uint32_t>().swap(record.parked_pixels);
    record.parked = DrawableRecord::kNotParked;
    return true;
}

void FillBackBuffer(DrawableRecord &record, uint32_t pixel) {
    if (!record.pixels) return;
    std::fill_n(record.pixels, size_t(record.width) * size_t(record.height), pixel);
}

void ResizeBackBuffer(DrawableRecord &record, int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) return;
    if (width == record.width && height == record.height) return;

    DrawableRecord fresh;
    fresh.background = record.background;
    if (!CreateBackBuffer(fresh, width, height)) return;
    FillBackBuffer(fresh, record.background);

    if (record.pixels) {
        const int32_t rows = std::min(record.height, height);
        const int32_t columns = std::min(record.width, width);
        for (int32_t y = 0; y < rows; ++y) {
            std::memcpy(fresh.pixels + size_t(y) * size_t(width),
                        record.pixels + size_t(y) * size_t(record.width), size_t(columns) * 4);
        }
    }
    // The old DC goes with whatever it has selected (deleting a DC deletes
    // none of its objects); the record describes the new DC from here on.
    ReleaseBackBuffer(record);
    record.selection = fresh.selection;
    record.memory_dc = fresh.memory_dc;
    record.bitmap = fresh.bitmap;
    record.pixels = fresh.pixels;
    record.width = width;
    record.height = height;
    // The pixels changed: a clip region cached from the old buffer (when this
    // drawable serves as a clip mask) must not be used again.
    ++record.draw_count;
}

void PresentBackBuffer(const DrawableRecord &record, HDC window_dc) {
    NoteGdiDrawing();  // a batched copy would read the buffer later
    BitBlt(window_dc, 0, 0, record.width, record.height, record.memory_dc, 0, 0, SRCCOPY);
}

void PresentToWindow(const DrawableRecord &record) {
    if (!record.hwnd || !record.memory_dc) return;
    HDC window_dc = GetDC(record.hwnd);
    if (!window_dc) return;
    PresentBackBuffer(record, window_dc);
    ReleaseDC(record.hwnd, window_dc);
}
