// The screenshot writer, byte for byte: every pixel of the file is the pixel
// XGetPixel reads from the drawable, in red, green, blue order, rows top to
// bottom, for sizes that are odd, thin, one pixel, the demo's, and larger
// than the drawable (the part outside it is black).
#include <gtest/gtest.h>

#include "app/screenshot.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadFile(const std::string &path) {
    // Binary mode leaves the bytes as written. A missing file gives an empty string, which the
    // size check in the test then catches.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Every pixel different, with all three channels moving.
uint32_t Pattern(int x, int y) { return uint32_t(x * 7919 + y * 104729 + x * y * 31) & 0xFFFFFFu; }

TEST(Screenshot, EveryPixelIsWrittenAsItsRedGreenAndBlueBytes) {
    struct Case {
        int drawable_width, drawable_height;  // the pixmap
        int width, height;                    // the shot
    };
    // The last shot, 25 x 12 of a 20 x 10 pixmap, reaches past the drawable to the right and
    // below.
    const Case cases[] = {{760, 520, 760, 520}, {1, 1, 1, 1}, {37, 5, 37, 5},
                          {3, 200, 3, 200},     {20, 10, 25, 12}};
    Display *display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const std::string path = "screenshot-test.ppm";
    for (const Case &c : cases) {
        const std::string label = std::to_string(c.width) + " x " + std::to_string(c.height) +
                                  " of a " + std::to_string(c.drawable_width) + " x " +
                                  std::to_string(c.drawable_height) + " pixmap";
        const Pixmap pixmap = XCreatePixmap(display, 1, unsigned(c.drawable_width),
                                            unsigned(c.drawable_height), 24);
        std::vector<uint32_t> words(size_t(c.drawable_width) * size_t(c.drawable_height));
        for (int y = 0; y < c.drawable_height; ++y)
            for (int x = 0; x < c.drawable_width; ++x)
                words[size_t(y) * size_t(c.drawable_width) + size_t(x)] = Pattern(x, y);
        // The image borrows words, stored row by row. With 32-bit padding and a bytes_per_line of
        // 0, Xlib works out the row length itself: 37 pixels give 148 bytes, with no gap.
        XImage *source = XCreateImage(display, nullptr, 24, ZPixmap, 0,
                                      reinterpret_cast<char *>(words.data()),
                                      unsigned(c.drawable_width), unsigned(c.drawable_height), 32, 0);
        ASSERT_NE(source, nullptr) << label;
        XPutImage(display, pixmap, nullptr, source, 0, 0, 0, 0, unsigned(c.drawable_width),
                  unsigned(c.drawable_height));
        // XDestroyImage frees the image's data, but words owns this buffer, so it is detached
        // first.
        source->data = nullptr;
        XDestroyImage(source);

        ASSERT_TRUE(write_screenshot(display, pixmap, c.width, c.height, path.c_str())) << label;
        const std::string file = ReadFile(path);
        const std::string header =
            "P6\n" + std::to_string(c.width) + " " + std::to_string(c.height) + "\n255\n";
        // Three bytes per pixel and no row padding: 37 x 5 gives a 12-byte header and 555 bytes of
        // pixels, 567 in all. A shorter file must end the test here, since the loop below indexes
        // into it.
        ASSERT_EQ(file.size(), header.size() + size_t(c.width) * size_t(c.height) * 3) << label;
        EXPECT_EQ(file.substr(0, header.size()), header) << label;

        XImage *image = XGetImage(display, pixmap, 0, 0, unsigned(c.width), unsigned(c.height),
                                  AllPlanes, ZPixmap);
        ASSERT_NE(image, nullptr) << label;
        // Both loops stop at five wrong pixels, so that a bad shot does not print a failure for
        // every pixel.
        int wrong = 0;
        for (int y = 0; y < c.height && wrong < 5; ++y) {
            for (int x = 0; x < c.width && wrong < 5; ++x) {
                const unsigned long p = XGetPixel(image, x, y);
                // In the 37 x 5 file, pixel (2, 1) starts at 12 + (37 + 2) * 3 = 129.
                const size_t at = header.size() + (size_t(y) * size_t(c.width) + size_t(x)) * 3;
                const unsigned char r = (unsigned char)file[at], g = (unsigned char)file[at + 1],
                                    b = (unsigned char)file[at + 2];
                const bool inside = x < c.drawable_width && y < c.drawable_height;
                const unsigned long expected = inside ? Pattern(x, y) : 0;
                // The pixel read back is compared with the pattern and the file's bytes with that
                // pixel, so the message tells whether reading or writing went astray.
                if (p != expected || r != ((p >> 16) & 255) || g != ((p >> 8) & 255) || b != (p & 255)) {
                    ++wrong;
                    ADD_FAILURE() << label << ", pixel (" << x << ", " << y << "): expected "
                                  << std::hex << expected << ", read " << p << ", written "
                                  << int(r) << " " << int(g) << " " << int(b);
                }
            }
        }
        XDestroyImage(image);
        XFreePixmap(display, pixmap);
        // The next case writes to the same name and must not find this file.
        std::remove(path.c_str());
    }
    XCloseDisplay(display);
}

}  // namespace
