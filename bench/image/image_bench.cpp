// XPutImage of a 760 x 520 frame in each kind of layout, against a plain
// memcpy of the same rows into a buffer: the common layout (depth 24,
// ZPixmap, LSBFirst, 32 bits per pixel) copies whole rows and should cost
// about what the memcpy costs; the others decode a row at a time. XGetImage
// of the frame as a ZPixmap and as an XYPixmap of 24 planes closes the list.
//
//     image_bench [N]      N transfers of each (default 200)
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr unsigned kWidth = 760;
constexpr unsigned kHeight = 520;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Layout {
    const char *name;
    unsigned depth;
    int format, byte_order, bits_per_pixel;  // 0: as XCreateImage gives
};

const Layout kLayouts[] = {
    {"depth 24 ZPixmap LSBFirst 32 bpp (common)", 24, ZPixmap, LSBFirst, 0},
    {"depth 32 ZPixmap LSBFirst 32 bpp", 32, ZPixmap, LSBFirst, 0},
    {"depth 24 ZPixmap MSBFirst 32 bpp", 24, ZPixmap, MSBFirst, 0},
    {"depth 24 ZPixmap LSBFirst 24 bpp", 24, ZPixmap, LSBFirst, 24},
    {"depth 24 XYPixmap", 24, XYPixmap, LSBFirst, 0},
    {"depth 1 XYBitmap", 1, XYBitmap, LSBFirst, 0},
};

// An image of the layout over fresh bytes, each pixel some colour.
XImage *MakeImage(Display *display, const Layout &layout) {
    XImage *image = XCreateImage(display, nullptr, layout.depth, layout.format, 0, nullptr, kWidth,
                                 kHeight, 32, 0);
    if (!image) return nullptr;
    image->byte_order = layout.byte_order;
    if (layout.bits_per_pixel) {
        image->bits_per_pixel = layout.bits_per_pixel;
        image->bytes_per_line = 0;
    }
    if (!XInitImage(image)) return nullptr;
    const size_t planes = layout.format == XYPixmap ? layout.depth : 1;
    image->data = static_cast<char *>(std::calloc(size_t(image->bytes_per_line) * kHeight * planes, 1));
    for (unsigned y = 0; y < kHeight; ++y)
        for (unsigned x = 0; x < kWidth; ++x) XPutPixel(image, int(x), int(y), (x * 0x010203u + y * 0x0301u) & 0xFFFFFF);
    return image;
}

double MemcpyFrames(int rounds) {
    std::vector<uint32_t> from(size_t(kWidth) * kHeight, 0x123456), to(from.size());
    const auto start = Clock::now();
    for (int i = 0; i < rounds; ++i) {
        for (unsigned y = 0; y < kHeight; ++y)
            std::memcpy(to.data() + size_t(y) * kWidth, from.data() + size_t(y) * kWidth, kWidth * 4);
        from[size_t(i) % from.size()] = to[size_t(i * 7) % to.size()];  // keep the copies alive
    }
    return Seconds(start);
}

void Report(const char *what, double seconds, int rounds) {
    std::printf("  %-44s %8.3f ms per frame\n", what, seconds / rounds * 1e3);
}

}  // namespace

int main(int argc, char **argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    Display *display = XOpenDisplay(nullptr);
    if (!display) return 1;
    const Pixmap deep = XCreatePixmap(display, 1, kWidth, kHeight, 24);
    const Pixmap bitmap = XCreatePixmap(display, 1, kWidth, kHeight, 1);
    GC gc = XCreateGC(display, deep, 0, nullptr);
    std::printf("image_bench: %d transfers of %u x %u per line\n", rounds, kWidth, kHeight);
    Report("memcpy of the rows (reference)", MemcpyFrames(rounds), rounds);
    for (const Layout &layout : kLayouts) {
        XImage *image = MakeImage(display, layout);
        if (!image) {
            std::printf("  %-44s could not be made\n", layout.name);
            continue;
        }
        const Pixmap target = layout.depth == 1 ? bitmap : deep;
        XPutImage(display, target, gc, image, 0, 0, 0, 0, kWidth, kHeight);  // warm
        const auto start = Clock::now();
        for (int i = 0; i < rounds; ++i) XPutImage(display, target, gc, image, 0, 0, 0, 0, kWidth, kHeight);
        Report(layout.name, Seconds(start), rounds);
        XDestroyImage(image);
    }
    for (int format : {ZPixmap, XYPixmap}) {
        const auto start = Clock::now();
        for (int i = 0; i < rounds; ++i)
            XDestroyImage(XGetImage(display, deep, 0, 0, kWidth, kHeight, format == ZPixmap ? AllPlanes : 0xFFFFFF, format));
        Report(format == ZPixmap ? "XGetImage ZPixmap" : "XGetImage XYPixmap, 24 planes", Seconds(start), rounds);
    }
    XCloseDisplay(display);
    return 0;
}
