// Screenshots: a header, then three bytes (red, green, blue) per pixel, rows
// top to bottom.
#include "app/screenshot.h"

#include <cstdio>
#include <filesystem>
#ifdef _WIN32
#include <process.h>
#define pellmark_process_id _getpid
#else
#include <unistd.h>
#define pellmark_process_id getpid
#endif
#include <string>
#include <system_error>

namespace {

bool write_pixels(FILE *file, XImage *image, int width, int height) {
    if (std::fprintf(file, "P6\n%d %d\n255\n", width, height) < 0) return false;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            const unsigned char bytes[3] = {static_cast<unsigned char>((p >> 16) & 255),
                                            static_cast<unsigned char>((p >> 8) & 255),
                                            static_cast<unsigned char>(p & 255)};
            if (std::fwrite(bytes, 1, 3, file) != 3) return false;
        }
    }
    return std::fflush(file) == 0 && !std::ferror(file);
}

// A full disk or a failed close must not leave a short file under the name
// asked for, so the frame goes to a neighbour first and is renamed when done.
bool write_file(XImage *image, int width, int height, const char *path) {
    // Named after this process, so that no file of the user's is overwritten.
    const std::string partial =
        std::string(path) + ".partial-" + std::to_string(pellmark_process_id());
    FILE *file = std::fopen(partial.c_str(), "wb");
    if (!file) return false;
    const bool written = write_pixels(file, image, width, height);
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
    XImage *image = XGetImage(display, window, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image) return false;
    const bool ok = write_file(image, width, height, path);
    XDestroyImage(image);
    return ok;
}
