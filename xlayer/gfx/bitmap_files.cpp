// X bitmap files read into bits or a depth-1 pixmap, and a pixmap written out
// as one; the text format itself is bitmap_text.cpp's.
#include "gfx/bitmap_text.h"
#include "gfx/gfx_state.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace {

// The whole file, opened in binary mode so that what is read is the file's
// bytes (the text runtime would fold CR-LF). The name is UTF-8.
int ReadWholeFile(const char *filename, std::string &text) {
    if (!filename) return kBitmapOpenFailed;
    FILE *file = nullptr;
    try {
        file = _wfopen(Utf8ToUtf16(filename).c_str(), L"rb");
    } catch (const std::bad_alloc &) {
        return kBitmapNoMemory;
    }
    if (!file) return kBitmapOpenFailed;
    int status = kBitmapSuccess;
    try {
        char chunk[8192];
        size_t got;
        while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, got);
        if (std::ferror(file)) status = kBitmapOpenFailed;
    } catch (const std::bad_alloc &) {
        status = kBitmapNoMemory;
    }
    std::fclose(file);
    return status;
}

int ReadBitmap(const char *filename, BitmapText &bitmap) {
    std::string text;
    const int status = ReadWholeFile(filename, text);
    if (status != kBitmapSuccess) return status;
    return ParseBitmapText(text.data(), text.size(), bitmap);
}

// The file's name without its folders and from its first '.' on, as the
// defines' prefix.
std::string BitmapName(const char *filename) {
    const char *base = filename;
    for (const char *p = filename; *p; ++p)
        if (*p == '/' || *p == '\\' || *p == ':') base = p + 1;
    std::string name(base, std::strcspn(base, "."));
    return name.empty() ? "bitmap" : name;
}

// The pixmap's first width x height pixels as bitmap rows: bit 0 of each
// pixel, as a depth-1 pixmap holds it. False for an id without pixels or an
// area larger than the pixmap.
bool BitmapOfPixmap(Pixmap pixmap, unsigned width, unsigned height, BitmapText &bitmap) {
    DrawableEntry record(pixmap);
    if (!record || !record->pixels) return false;
    if (width < 1 || height < 1 || int64_t(width) > record->width || int64_t(height) > record->height)
        return false;
    if (width > kLargestBitmapSide || height > kLargestBitmapSide) return false;
    const size_t row = (size_t(width) + 7) / 8;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.bits.assign(row * height, 0);
    for (size_t y = 0; y < height; ++y) {
        const uint32_t *pixels = record->pixels + y * size_t(record->width);
        for (size_t x = 0; x < width; ++x)
            if (pixels[x] & 1u) bitmap.bits[y * row + x / 8] |= (unsigned char)(1u << (x % 8));
    }
    return true;
}

void Store(unsigned *out, unsigned value) {
    if (out) *out = value;
}
void Store(int *out, int value) {
    if (out) *out = value;
}

}  // namespace

extern "C" {

int XReadBitmapFileData(const char *filename, unsigned int *width_return, unsigned int *height_return,
                        unsigned char **data_return, int *x_hot_return, int *y_hot_return) {
    BitmapText bitmap;
    try {
        const int status = ReadBitmap(filename, bitmap);
        if (status != kBitmapSuccess) return status;
    } catch (const std::bad_alloc &) {
        return kBitmapNoMemory;
    }
    auto *data = static_cast<unsigned char *>(std::malloc(bitmap.bits.size()));
    if (!data) return kBitmapNoMemory;
    std::memcpy(data, bitmap.bits.data(), bitmap.bits.size());
    if (data_return)
        *data_return = data;
    else
        std::free(data);
    Store(width_return, bitmap.width);
    Store(height_return, bitmap.height);
    Store(x_hot_return, bitmap.x_hot);
    Store(y_hot_return, bitmap.y_hot);
    return kBitmapSuccess;
}

int XReadBitmapFile(Display *display, Drawable d, const char *filename, unsigned int *width_return,
                    unsigned int *height_return, Pixmap *bitmap_return, int *x_hot_return,
                    int *y_hot_return) {
    BitmapText bitmap;
    try {
        const int status = ReadBitmap(filename, bitmap);
        if (status != kBitmapSuccess) return status;
    } catch (const std::bad_alloc &) {
        return kBitmapNoMemory;
    }
    const Pixmap pixmap = XCreateBitmapFromData(display, d, reinterpret_cast<const char *>(bitmap.bits.data()),
                                                bitmap.width, bitmap.height);
    if (pixmap == None) return kBitmapNoMemory;
    if (bitmap_return)
        *bitmap_return = pixmap;
    else
        XFreePixmap(display, pixmap);
    Store(width_return, bitmap.width);
    Store(height_return, bitmap.height);
    Store(x_hot_return, bitmap.x_hot);
    Store(y_hot_return, bitmap.y_hot);
    return kBitmapSuccess;
}

int XWriteBitmapFile(Display *, const char *filename, Pixmap bitmap, unsigned int width,
                     unsigned int height, int x_hot, int y_hot) {
    if (!filename) return kBitmapOpenFailed;
    std::string text;
    try {
        BitmapText bits;
        if (!BitmapOfPixmap(bitmap, width, height, bits)) return kBitmapNoMemory;
        bits.x_hot = x_hot;
        bits.y_hot = y_hot;
        text = FormatBitmapText(BitmapName(filename), bits);
        FILE *file = _wfopen(Utf8ToUtf16(filename).c_str(), L"wb");
        if (!file) return kBitmapOpenFailed;
        const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
        const bool closed = std::fclose(file) == 0;
        return written && closed ? kBitmapSuccess : kBitmapOpenFailed;
    } catch (const std::bad_alloc &) {
        return kBitmapNoMemory;
    }
}

}  // extern "C"
