// Images with the X behaviour on (this executable runs with
// PELLMARK_XLIB_COMPAT=1): bitmaps put in the GC's colours, pixels read with
// all their depth's bits, 1-bit pixels set by bit 0, XGetImage in the
// drawable's depth, and images refused by drawables of another depth.
#include "gfx_fixture.h"

#include <cstdlib>
#include <cstring>

using gfx_test::Drawing;
using gfx_test::Hex;

namespace {

using XlibImages = Drawing;

// The expectations below hold only with the switch on, so a run without the variable is reported
// here by its cause.
TEST_F(XlibImages, TheSwitchIsOn) { ASSERT_TRUE(XlibCompatOn()) << "PELLMARK_XLIB_COMPAT=1 expected"; }

// The same bits go through two formats: as XYBitmap they select colours, as XYPixmap they are the
// pixel values themselves.
TEST_F(XlibImages, BitmapsArePutInTheGCColours) {
    auto *bits = static_cast<char *>(std::calloc(2, 1));
    bits[0] = 0x05;  // (0, 0) and (2, 0)
    bits[1] = 0x02;  // (1, 1)
    XImage *mono = XCreateImage(display, nullptr, 1, XYBitmap, 0, bits, 3, 2, 8, 0);
    ASSERT_NE(mono, nullptr);
    const Pixmap p = MakePixmap(3, 2, 0x555555);
    XSetForeground(display, gc, 0xFF0000);
    XSetBackground(display, gc, 0x00FF00);
    ASSERT_EQ(XPutImage(display, p, gc, mono, 0, 0, 0, 0, 3, 2), 1);
    // Set bits take the foreground 0xFF0000 and clear bits the background, so no pixel keeps the
    // fill.
    EXPECT_EQ(Pixels(p), (std::vector<uint32_t>{0xFF0000, 0xFF00, 0xFF0000, 0xFF00, 0xFF0000, 0xFF00}));

    // A depth-1 XYPixmap or ZPixmap is a drawable of depth 1's, not the window's.
    mono->format = XYPixmap;
    // With one plane, the bytes mean the same in both formats, so only the format field has to
    // change. The depth rule now applies and refuses the put.
    EXPECT_EQ(XPutImage(display, p, gc, mono, 0, 0, 0, 0, 3, 2), 0) << "X's BadMatch";
    const Pixmap bitmap = MakePixmap(3, 2, 0, 1);
    ASSERT_EQ(XPutImage(display, bitmap, gc, mono, 0, 0, 0, 0, 3, 2), 1);
    // The GC still has both colours, but they play no part for an XYPixmap.
    EXPECT_EQ(Pixels(bitmap), (std::vector<uint32_t>{1, 0, 1, 0, 1, 0}));
    XDestroyImage(mono);
}

TEST_F(XlibImages, PixelsKeepTheirDepthsBits) {
    auto *words = static_cast<char *>(std::calloc(2, 4));
    XImage *deep = XCreateImage(display, nullptr, 32, ZPixmap, 0, words, 2, 1, 32, 0);
    // The top byte is nonzero so that a read masked to 24 bits would show.
    ASSERT_EQ(XPutPixel(deep, 0, 0, 0xAB123456), 1);
    EXPECT_EQ(XGetPixel(deep, 0, 0), 0xAB123456u) << "depth 32 keeps bits 24 to 31";
    XDestroyImage(deep);

    auto *bits = static_cast<char *>(std::calloc(1, 1));
    XImage *mono = XCreateImage(display, nullptr, 1, XYBitmap, 0, bits, 8, 1, 8, 0);
    // 2 is nonzero but has bit 0 clear, so pixel 0 stays clear; 3 has it set, so pixel 1 becomes
    // 1, which is 0x02 in the byte.
    XPutPixel(mono, 0, 0, 2);
    XPutPixel(mono, 1, 0, 3);
    EXPECT_EQ(static_cast<unsigned char>(bits[0]), 0x02u) << "bit 0 of the pixel decides";
    XDestroyImage(mono);
}

TEST_F(XlibImages, GetImageGivesTheDrawablesDepth) {
    const Pixmap p = MakePixmap(2, 1, 0, 24);
    // Written straight into the pixel store, so the word has a top byte that a depth of 24 does
    // not cover.
    LookupDrawable(p)->pixels[0] = 0xAB123456;
    XImage *image = XGetImage(display, p, 0, 0, 2, 1, AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->depth, 24);
    EXPECT_EQ(image->bits_per_pixel, 32);
    uint32_t word;
    // The raw word shows that XGetImage itself removed the top byte; XGetPixel might mask it on
    // reading.
    std::memcpy(&word, image->data, 4);
    EXPECT_EQ(word, 0x123456u) << "no plane above the depth";
    XDestroyImage(image);

    const Pixmap bitmap = MakePixmap(10, 2, 0, 1);
    // The store has one word per pixel, row by row, so with a width of 10 index 9 is (9, 0) and
    // index 10 is (0, 1).
    LookupDrawable(bitmap)->pixels[9] = 1;
    LookupDrawable(bitmap)->pixels[10] = 1;
    XImage *bits = XGetImage(display, bitmap, 0, 0, 10, 2, AllPlanes, ZPixmap);
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(bits->depth, 1);
    EXPECT_EQ(bits->bits_per_pixel, 1);
    EXPECT_EQ(bits->bytes_per_line, 4);
    const auto *bytes = reinterpret_cast<const unsigned char *>(bits->data);
    // Pixel 9 is bit 1 of byte 1. Ten bits are padded to 32, so row 1 starts at byte 4.
    EXPECT_EQ(bytes[1], 0x02u) << "(9, 0)";
    EXPECT_EQ(bytes[4], 0x01u) << "(0, 1)";
    XDestroyImage(bits);
}

TEST_F(XlibImages, ImagesGoOnlyIntoDrawablesOfTheirDepth) {
    auto *data = static_cast<char *>(std::calloc(4, 1));
    XImage *image = XCreateImage(display, nullptr, 24, ZPixmap, 0, data, 1, 1, 32, 0);
    XPutPixel(image, 0, 0, 0x123456);
    const Pixmap bitmap = MakePixmap(1, 1, 0, 1);
    EXPECT_EQ(XPutImage(display, bitmap, gc, image, 0, 0, 0, 0, 1, 1), 0) << "depth 24 into depth 1";
    // The refused put must leave the target as it was.
    EXPECT_EQ(PixelAt(bitmap, 0, 0), 0u);
    const Pixmap deep = MakePixmap(1, 1, 0, 32);
    ASSERT_EQ(XPutImage(display, deep, gc, image, 0, 0, 0, 0, 1, 1), 1) << "24 and 32 are the one visual";
    EXPECT_EQ(PixelAt(deep, 0, 0), 0x123456u);
    XDestroyImage(image);

    // XCopyPlane still draws into a bitmap: its image is the layer's own.
    const Pixmap source = MakePixmap(1, 1, 0x000001, 24);
    XSetForeground(display, gc, 1);
    XSetBackground(display, gc, 0);
    // The source pixel has the asked plane, bit 0, set, so the bitmap gets the foreground 1 and
    // not the background 0.
    ASSERT_EQ(XCopyPlane(display, source, bitmap, gc, 0, 0, 1, 1, 0, 0, 1), 1);
    EXPECT_EQ(PixelAt(bitmap, 0, 0), 1u);
}

}  // namespace
