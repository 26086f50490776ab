// Screenshots: a header, then three bytes (red, green, blue) per pixel, rows
// top to bottom. The window is read a band of rows at a time; each row is
// converted into one reused buffer and written with one call, and a large
// stream buffer turns those into a few writes per file.
#include "app/screenshot.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#ifdef _WIN32
#include <process.h>
#define pellmark_process_id _getpid
#else
#include <unistd.h>
#define pellmark_process_id getpid
#endif
#include <new>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr size_t stream_buffer_bytes = 64 * 1024;
// Rows read from the window per XGetImage: a band small enough to come from
// memory that the previous band gave back, instead of a fresh frame-sized
// allocation whose pages all fault in.
constexpr int band_rows = 32;

// The image's own layout, when it is the one every 24-bit TrueColor image of
// the layer has (32 bits per pixel, 0x00RRGGBB words, least significant byte
// first): its rows can be read as words instead of pixel by pixel.
bool is_word_image(const XImage &image) {
    return image.data && image.bits_per_pixel == 32 && image.byte_order == LSBFirst &&
           image.red_mask == 0xFF0000 && image.green_mask == 0x00FF00 &&
           image.blue_mask == 0x0000FF && image.bytes_per_line >= 0 &&
           int64_t(image.bytes_per_line) >= int64_t(image.width) * 4;
}

// 0x00RRGGBB as the bytes red, green, blue in the low three bytes of a
// little-endian word.
uint32_t rgb_bytes(uint32_t p) { return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16); }

void store(unsigned char *out, uint32_t word) { std::memcpy(out, &word, 4); }

// Row y of the image as red, green, blue bytes for its first `width` columns.
void convert_row(XImage *image, bool words, int y, int width, unsigned char *out) {
    int x = 0;
    if (words) {
        const char *row = image->data + int64_t(y) * image->bytes_per_line;
        uint32_t p[4];
        // Four pixels make three whole words.
        for (; x + 4 <= width; x += 4, out += 12) {
            std::memcpy(p, row + size_t(x) * 4, 16);  // possibly unaligned
            const uint32_t a = rgb_bytes(p[0]), b = rgb_bytes(p[1]), c = rgb_bytes(p[2]),
                           d = rgb_bytes(p[3]);
            store(out, a | (b << 24));
            store(out + 4, (b >> 8) | (c << 16));
            store(out + 8, (c >> 16) | (d << 8));
        }
    }
    for (; x < width; ++x, out += 3) {
        const unsigned long p = XGetPixel(image, x, y);
        out[0] = static_cast<unsigned char>((p >> 16) & 255);
        out[1] = static_cast<unsigned char>((p >> 8) & 255);
        out[2] = static_cast<unsigned char>(p & 255);
    }
}

// The frame from the window, a band of rows at a time; false when a band
// cannot be read or written. `first` is the band of rows 0 onwards, already read.
bool write_pixels(FILE *file, Display *display, Window window, XImage *first, int width,
                  int height) {
    if (std::fprintf(file, "P6\n%d %d\n255\n", width, height) < 0) return false;
    std::vector<unsigned char> row;
    try {
        row.resize(size_t(width) * 3 + 1);
    } catch (const std::bad_alloc &) {
        return false;
    }
    XImage *band = first;
    for (int top = 0; top < height; top += band_rows) {
        const int rows = std::min(band_rows, height - top);
        if (!band)
            band = XGetImage(display, window, 0, top, static_cast<unsigned>(width),
                             static_cast<unsigned>(rows), AllPlanes, ZPixmap);
        if (!band) return false;
        const bool words = is_word_image(*band) && band->width >= width && band->height >= rows;
        bool ok = true;
        for (int y = 0; ok && y < rows; ++y) {
            convert_row(band, words, y, width, row.data());
            ok = std::fwrite(row.data(), 1, size_t(width) * 3, file) == size_t(width) * 3;
        }
        if (band != first) XDestroyImage(band);
        band = nullptr;
        if (!ok) return false;
    }
    return std::fflush(file) == 0 && !std::ferror(file);
}

// A full disk or a failed close must not leave a short file under the name
// asked for, so the frame goes to a neighbour first and is renamed when done.
bool write_file(Display *display, Window window, XImage *first, int width, int height,
                const char *path) {
    // Named after this process, so that no file of the user's is overwritten.
    const std::string partial =
        std::string(path) + ".partial-" + std::to_string(pellmark_process_id());
    FILE *file = std::fopen(partial.c_str(), "wb");
    if (!file) return false;
    // The stream's own buffer is small (512 bytes with some runtimes): a
    // bigger one makes the whole frame a handful of writes.
    std::setvbuf(file, nullptr, _IOFBF, stream_buffer_bytes);
    const bool written = write_pixels(file, display, window, first, width, height);
    const bool closed = std::fclose(file) == 0;
    std::error_code error;
    if (written && closed) {
        std::filesystem::rename(partial, path, error);
        if (!error) return true;
    }
    std::remove(partial.c_str());
    return false;
}

}  // namespace

bool write_screenshot(Display *display, Window window, int width, int height, const char *path) {
    if (width < 0 || height < 0) return false;
    // The first band is read before the file is made: a window that cannot be
    // read leaves no file behind.
    XImage *first = XGetImage(display, window, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(std::min(height, band_rows)), AllPlanes,
                              ZPixmap);
    if (!first) return false;
    const bool ok = write_file(display, window, first, width, height, path);
    XDestroyImage(first);
    return ok;
}
