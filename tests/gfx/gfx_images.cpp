// Images: creation, pixel access, and transfers to and from pixmaps.
#include "gfx_fixture.h"

#include <climits>
#include <cstdlib>
#include <cstring>

using gfx_test::Drawing;
using gfx_test::Hex;

namespace {

using Images = Drawing;

// A malloc'ed 32-bit image whose pixel (x, y) is base + y * 16 + x.
XImage *CountingImage(int width, int height, uint32_t base) {
    // The buffer comes from malloc because XDestroyImage releases the data together with the
    // record. With 32 bits per pixel, a pad of 32 and a line length of 0, a line takes exactly
    // width * 4 bytes, which is what is allocated here.
    auto *data = static_cast<char *>(std::malloc(size_t(width) * size_t(height) * 4));
    XImage *image = XCreateImage(nullptr, nullptr, 24, ZPixmap, 0, data, unsigned(width),
                                 unsigned(height), 32, 0);
    // Values stay distinct only while width is at most 16: pixel (3, 2) holds base + 35, and a
    // pixel (16, 0) would equal (0, 1).
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) XPutPixel(image, x, y, base + uint32_t(y * 16 + x));
    return image;
}

// A bytes_per_line of 0 asks for the tightest line: 10 pixels of depth 24 take 40 bytes, and 9
// one-bit pixels round up to 2 bytes. One-bit lines end on a whole byte even though the reported
// pad is 32. Depth 0 is laid out as one bit per pixel, and an explicit line length such as 64 is
// kept as given.
TEST(ImageRecords, CreateFillsTheLayoutFromDepthAndWidth) {
    struct Case {
        unsigned depth, width;
        int bitmap_pad, bytes_per_line;
        int bits_per_pixel, expected_bytes_per_line, expected_pad;
    } cases[] = {
        {24, 10, 0, 0, 32, 40, 32}, {32, 10, 8, 0, 32, 40, 8}, {1, 10, 0, 0, 1, 2, 32},
        {0, 9, 0, 0, 1, 2, 32},     {1, 8, 0, 0, 1, 1, 32},    {24, 10, 0, 64, 32, 64, 32},
    };
    for (const Case &c : cases) {
        XImage *image = XCreateImage(nullptr, nullptr, c.depth, ZPixmap, 3, nullptr, c.width, 4,
                                     c.bitmap_pad, c.bytes_per_line);
        ASSERT_NE(image, nullptr) << "depth " << c.depth << " width " << c.width;
        EXPECT_EQ(image->bits_per_pixel, c.bits_per_pixel) << "depth " << c.depth;
        EXPECT_EQ(image->bytes_per_line, c.expected_bytes_per_line) << "depth " << c.depth << " width " << c.width;
        EXPECT_EQ(image->bitmap_pad, c.expected_pad);
        EXPECT_EQ(image->xoffset, 3);
        EXPECT_EQ(image->depth, int(c.depth));
        EXPECT_EQ(image->byte_order, LSBFirst);
        EXPECT_EQ(image->bitmap_unit, 32);
        EXPECT_EQ(image->red_mask, 0xFF0000u);
        EXPECT_EQ(image->blue_mask, 0x0000FFu);
        // The record has no get_pixel entry, so pixels must be read through the XGetPixel function
        // and not through image->f.
        EXPECT_EQ(image->f.get_pixel, nullptr);
        EXPECT_EQ(XDestroyImage(image), 1);
    }
}

// Both the line length and its product with the height need checking. A width of 0x10000 gives a
// line of 2^18 bytes, which fits an int, but 0x10000 such lines come to 2^34 bytes.
TEST(ImageRecords, SizesWhoseByteCountOverflowsAreRefused) {
    struct Case {
        unsigned depth, width, height;
        int bytes_per_line;
    } cases[] = {
        {24, 0x40000000u, 1, 0},   // width * 4 overflows
        {24, 0x10000u, 0x10000u, 0},
        {24, 0xFFFFFFFFu, 1, 0},
        {1, 0x80000000u, 1, 0},    // does not fit the int width
        {24, 16, 0x10000000u, 64}, // 64 bytes per line x 2^28 rows
        {24, 16, 4, -64},          // a negative line would read before the data
    };
    for (const Case &c : cases) {
        EXPECT_EQ(XCreateImage(nullptr, nullptr, c.depth, ZPixmap, 0, nullptr, c.width, c.height, 0,
                               c.bytes_per_line),
                  nullptr)
            << "depth " << c.depth << " " << c.width << " x " << c.height << " line " << c.bytes_per_line;
    }
}

TEST(ImageRecords, PixelsReadAndWriteByBitsPerPixel) {
    XImage *image = CountingImage(4, 3, 0);
    EXPECT_EQ(XPutPixel(image, 2, 1, 0xAB123456), 1);
    uint32_t stored;
    // Pixel (2, 1) starts at byte 1 * 16 + 2 * 4 = 24. The raw bytes are compared because
    // XGetPixel masks off the top byte.
    std::memcpy(&stored, image->data + 1 * 16 + 2 * 4, 4);
    EXPECT_EQ(stored, 0xAB123456u) << "all 32 bits are stored";
    EXPECT_EQ(XGetPixel(image, 2, 1), 0x123456u) << "bits 24 to 31 are dropped on reading";
    EXPECT_EQ(XGetPixel(image, 3, 2), uint32_t(2 * 16 + 3));
    // One step past each of the four edges. A read of 0 could also be a real pixel value, so only
    // the result of XPutPixel tells that a position is outside.
    for (auto pos : {std::pair<int, int>{-1, 0}, {0, -1}, {4, 0}, {0, 3}}) {
        EXPECT_EQ(XGetPixel(image, pos.first, pos.second), 0u) << pos.first << ", " << pos.second;
        EXPECT_EQ(XPutPixel(image, pos.first, pos.second, 1), 0) << pos.first << ", " << pos.second;
    }
    XDestroyImage(image);

    auto *bits = static_cast<char *>(std::calloc(2 * 2, 1));
    XImage *mono = XCreateImage(nullptr, nullptr, 1, XYBitmap, 0, bits, 10, 2, 0, 0);
    // The value 0x80 has its lowest bit clear and still sets the pixel: a nonzero value counts as
    // 1. Pixel (9, 1) lies in byte 1 * 2 + 9 / 8 = 3, at bit 9 % 8 = 1, counted from the least
    // significant end, hence 0x02.
    EXPECT_EQ(XPutPixel(mono, 9, 1, 0x80), 1);
    EXPECT_EQ(XPutPixel(mono, 0, 0, 1), 1);
    EXPECT_EQ(static_cast<unsigned char>(bits[3]), 0x02u) << "bit 1 of byte 1 of row 1";
    EXPECT_EQ(XGetPixel(mono, 9, 1), 1u);
    EXPECT_EQ(XPutPixel(mono, 9, 1, 0), 1);
    EXPECT_EQ(XGetPixel(mono, 9, 1), 0u);
    EXPECT_EQ(XGetPixel(mono, 0, 0), 1u);
    XDestroyImage(mono);

    EXPECT_EQ(XGetPixel(nullptr, 0, 0), 0u);
    EXPECT_EQ(XPutPixel(nullptr, 0, 0, 1), 0);
    EXPECT_EQ(XDestroyImage(nullptr), 0);
    // A caller that keeps its memory clears data first; only the record goes.
    static char kept[16];
    XImage *borrowed = XCreateImage(nullptr, nullptr, 24, ZPixmap, 0, kept, 2, 2, 0, 0);
    EXPECT_EQ(XGetPixel(borrowed, 0, 0), 0u);
    borrowed->data = nullptr;
    // The position is inside the 2 x 2 image, so it is the null data pointer that must stop the
    // access here.
    EXPECT_EQ(XGetPixel(borrowed, 0, 0), 0u);
    EXPECT_EQ(XPutPixel(borrowed, 0, 0, 1), 0);
    EXPECT_EQ(XDestroyImage(borrowed), 1);
}

TEST_F(Images, GetImageCopiesWordsAndReadsZeroOutside) {
    const Pixmap p = MakePixmap(4, 4);
    // The drawable holds 1 to 16 in row order, each with 0x01 in the top byte, so the test can see
    // whether whole words are copied.
    for (int i = 0; i < 16; ++i) LookupDrawable(p)->pixels[i] = 0x01000000u | uint32_t(i + 1);
    XImage *image = XGetImage(display, p, -2, -2, 4, 4, AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 4);
    EXPECT_EQ(image->bytes_per_line, 16);
    EXPECT_EQ(image->bits_per_pixel, 32);
    EXPECT_EQ(image->depth, 32);
    EXPECT_EQ(image->format, ZPixmap);
    // Read as raw words, since XGetPixel would hide the top byte.
    const auto *words = reinterpret_cast<const uint32_t *>(image->data);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const bool inside = x >= 2 && y >= 2;
            // The area starts at (-2, -2), so image pixel (2, 2) is drawable pixel (0, 0) with
            // value 1, and (3, 3) is (1, 1) with value 6.
            const uint32_t expected = inside ? 0x01000000u | uint32_t((y - 2) * 4 + (x - 2) + 1) : 0u;
            EXPECT_EQ(words[y * 4 + x], expected) << "(" << x << ", " << y << ") of the area at (-2, -2)";
        }
    }
    XDestroyImage(image);

    XImage *beyond = XGetImage(display, p, 3, 1, 3, 1, AllPlanes, ZPixmap);
    ASSERT_NE(beyond, nullptr);
    const auto *row = reinterpret_cast<const uint32_t *>(beyond->data);
    // Drawable pixel (3, 1) holds 1 * 4 + 3 + 1 = 8; the next two columns lie past the width of 4.
    EXPECT_EQ(row[0], 0x01000000u | 8u);
    EXPECT_EQ(row[1], 0u);
    EXPECT_EQ(row[2], 0u);
    XDestroyImage(beyond);

    XImage *empty = XGetImage(display, p, 0, 0, 0, 3, AllPlanes, ZPixmap);
    ASSERT_NE(empty, nullptr);
    // An empty area is a success and still carries a buffer, which keeps it apart from the nullptr
    // of a refusal.
    EXPECT_NE(empty->data, nullptr);
    XDestroyImage(empty);
}

TEST_F(Images, GetImageRefusesBadDrawablesAndOverflowingSizes) {
    const Pixmap freed = MakePixmap(4, 4);
    XFreePixmap(display, freed);
    // Created after the other pixmap is freed, so the stale id must not come to name this one.
    const Pixmap p = MakePixmap(4, 4);
    EXPECT_EQ(XGetImage(display, 0, 0, 0, 1, 1, AllPlanes, ZPixmap), nullptr);
    EXPECT_EQ(XGetImage(display, 9999, 0, 0, 1, 1, AllPlanes, ZPixmap), nullptr);
    EXPECT_EQ(XGetImage(display, freed, 0, 0, 1, 1, AllPlanes, ZPixmap), nullptr);
    struct Size {
        unsigned width, height;
    } sizes[] = {{0x40000000u, 1}, {0x10000u, 0x10000u}, {0xFFFFFFFFu, 0xFFFFFFFFu}, {1, 0x20000000u}};
    for (const Size &s : sizes)
        EXPECT_EQ(XGetImage(display, p, 0, 0, s.width, s.height, AllPlanes, ZPixmap), nullptr)
            << s.width << " x " << s.height;
}

TEST_F(Images, PutImageWritesValuesAndZeroWhereTheImageEnds) {
    XImage *image = CountingImage(3, 2, 0xAA000000u);
    const Pixmap p = MakePixmap(6, 4, 0x777777);
    const uint32_t count = LookupDrawable(p)->draw_count;
    // A 4 x 3 area from a 3 x 2 image: the column and row beyond it write 0.
    ASSERT_EQ(XPutImage(display, p, gc, image, 0, 0, 1, 1, 4, 3), 1);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            uint32_t expected = 0x777777;
            if (x >= 1 && x < 5 && y >= 1 && y < 4) {
                const int sx = x - 1, sy = y - 1;
                expected = sx < 3 && sy < 2 ? uint32_t(sy * 16 + sx) : 0u;  // top byte dropped
            }
            EXPECT_EQ(PixelAt(p, x, y), expected) << "(" << x << ", " << y << ") got " << Hex(PixelAt(p, x, y));
        }
    }
    EXPECT_EQ(LookupDrawable(p)->draw_count, count + 1) << "the direct path counts as drawing";

    // Partly outside the drawable, with a source offset; huge sizes only
    // visit what lies inside.
    ASSERT_EQ(XPutImage(display, p, nullptr, image, 1, 1, -1, 3, 2, 1), 1);
    // Of the two columns, the one at x = -1 is cut off. Column 0 therefore takes source x 1 + 1 =
    // 2 in row 1, which is 18: clipping on the left must advance the source too.
    EXPECT_EQ(PixelAt(p, 0, 3), uint32_t(16 + 2));
    ASSERT_EQ(XPutImage(display, p, gc, image, 0, 0, 0, 0, 0xFFFFFFFFu, 0xFFFFFFFFu), 1);
    // The whole pixmap is rewritten: (5, 3) lies beyond the 3 x 2 image and becomes 0, while (1,
    // 1) gets 16 + 1.
    EXPECT_EQ(PixelAt(p, 5, 3), 0u);
    EXPECT_EQ(PixelAt(p, 1, 1), 17u);
    EXPECT_EQ(XPutImage(display, p, gc, image, 0, 0, 0, 0, 0, 0), 1);
    XDestroyImage(image);
}

TEST_F(Images, OneBitImagesWriteZeroAndOne) {
    auto *bits = static_cast<char *>(std::calloc(4, 1));
    bits[0] = 0x05;  // (0, 0) and (2, 0)
    bits[1] = 0x02;  // (1, 1)
    XImage *mono = XCreateImage(nullptr, nullptr, 1, XYBitmap, 0, bits, 3, 2, 8, 1);
    const Pixmap p = MakePixmap(3, 2, 0x555555);
    // Neither colour may show up in the result; they are set so that a transfer which used them
    // would fail the comparison.
    XSetForeground(display, gc, 0xFF0000);
    XSetBackground(display, gc, 0x00FF00);
    ASSERT_EQ(XPutImage(display, p, gc, mono, 0, 0, 0, 0, 3, 2), 1);
    EXPECT_EQ(Pixels(p), (std::vector<uint32_t>{1, 0, 1, 0, 1, 0})) << "pixel values, not the GC colours";
    XDestroyImage(mono);
}

TEST_F(Images, ClippedPutChangesOnlyPixelsUnderTheMask) {
    XImage *image = CountingImage(4, 4, 0x100);
    const char bits[] = {0x01, 0x02};  // (0, 0) and (1, 1)
    const Pixmap mask = XCreateBitmapFromData(display, 1, bits, 2, 2);
    const Pixmap p = MakePixmap(4, 4, 0x777777);
    // With the clip origin at (1, 1), mask pixels (0, 0) and (1, 1) land on (1, 1) and (2, 2).
    // Everything outside the 2 x 2 mask is clipped as well, so (0, 0) and (3, 3) keep their fill.
    XSetClipMask(display, gc, mask);
    XSetClipOrigin(display, gc, 1, 1);
    XSetFunction(display, gc, GXxor);  // not applied by a transfer
    ASSERT_EQ(XPutImage(display, p, gc, image, 0, 0, 0, 0, 4, 4), 1);
    EXPECT_EQ(ChangedPixels(p, 0x777777), "(1, 1) (2, 2) ");
    // The plain image value 0x111. Had GXxor been applied, the result would be 0x777777 ^ 0x111 =
    // 0x777666.
    EXPECT_EQ(PixelAt(p, 1, 1), 0x100u + 16 + 1);
    EXPECT_EQ(PixelAt(p, 2, 2), 0x100u + 32 + 2);

    XRectangle rect{0, 0, 1, 4};
    // The rectangle replaces the mask as the clip. Shifted by the origin (3, 0), it leaves just
    // column 3 open.
    XSetClipRectangles(display, gc, 3, 0, &rect, 1, Unsorted);
    ASSERT_EQ(XPutImage(display, p, gc, image, 0, 0, 0, 0, 4, 4), 1);
    EXPECT_EQ(PixelAt(p, 3, 2), 0x100u + 32 + 3);
    EXPECT_EQ(PixelAt(p, 0, 2), 0x777777u);
    // An area far larger than the target costs only what lands on it: the
    // same clipped pixels change, read one column to the left of the image.
    ASSERT_EQ(XPutImage(display, p, gc, image, -1, 0, 0, 0, 0x10000u, 0xFFFFFFFFu), 1);
    // With a source x of -1, target column 3 reads image column 2.
    EXPECT_EQ(PixelAt(p, 3, 1), 0x100u + 16 + 2);
    EXPECT_EQ(PixelAt(p, 3, 3), 0x100u + 48 + 2);
    EXPECT_EQ(PixelAt(p, 0, 2), 0x777777u);
    // An area that lies wholly outside changes nothing and succeeds.
    const std::vector<uint32_t> before = Pixels(p);
    ASSERT_EQ(XPutImage(display, p, gc, image, 0, 0, 4, 0, 0x7FFFFFFFu, 0x7FFFFFFFu), 1);
    // Adding the width to INT_MAX does not fit an int, so the right edge of the area cannot be
    // worked out in that type.
    ASSERT_EQ(XPutImage(display, p, gc, image, 0, 0, INT_MAX, 0, 0xFFFFFFFFu, 0xFFFFFFFFu), 1);
    EXPECT_EQ(Pixels(p), before);
    XDestroyImage(image);
}

TEST_F(Images, PutIntoAMaskPixmapRenewsItsRegion) {
    const Pixmap mask = MakePixmap(2, 1, 0, 1);
    auto *data = static_cast<char *>(std::calloc(8, 1));
    XImage *image = XCreateImage(nullptr, nullptr, 24, ZPixmap, 0, data, 2, 1, 32, 0);
    XPutPixel(image, 0, 0, 1);
    ASSERT_EQ(XPutImage(display, mask, nullptr, image, 0, 0, 0, 0, 2, 1), 1);

    XSetClipMask(display, gc, mask);
    XSetForeground(display, gc, 0xFF);
    const Pixmap a = MakePixmap(2, 1);
    XFillRectangle(display, a, gc, 0, 0, 2, 1);
    EXPECT_EQ(Pixels(a), (std::vector<uint32_t>{0xFF, 0}));

    XPutPixel(image, 0, 0, 0);
    XPutPixel(image, 1, 0, 1);
    // XSetClipMask is not called again before the next fill, so the transfer itself has to make
    // the clip of this GC follow the new mask contents.
    ASSERT_EQ(XPutImage(display, mask, nullptr, image, 0, 0, 0, 0, 2, 1), 1);
    const Pixmap b = MakePixmap(2, 1);
    XFillRectangle(display, b, gc, 0, 0, 2, 1);
    EXPECT_EQ(Pixels(b), (std::vector<uint32_t>{0, 0xFF})) << "the region of the changed mask";
    XDestroyImage(image);
}

TEST_F(Images, PutImageRefusesMissingImagesAndTargets) {
    XImage *image = CountingImage(2, 2, 5);
    const Pixmap p = MakePixmap(2, 2, 0x777777);
    const Pixmap freed = MakePixmap(2, 2);
    XFreePixmap(display, freed);
    EXPECT_EQ(XPutImage(display, p, gc, nullptr, 0, 0, 0, 0, 2, 2), 0);
    EXPECT_EQ(XPutImage(display, 0, gc, image, 0, 0, 0, 0, 2, 2), 0);
    EXPECT_EQ(XPutImage(display, 9999, gc, image, 0, 0, 0, 0, 2, 2), 0);
    EXPECT_EQ(XPutImage(display, freed, gc, image, 0, 0, 0, 0, 2, 2), 0);
    // The pointer is put back afterwards because the later transfers and XDestroyImage need it.
    char *data = image->data;
    image->data = nullptr;
    EXPECT_EQ(XPutImage(display, p, gc, image, 0, 0, 0, 0, 2, 2), 0);
    image->data = data;
    GC dead = XCreateGC(display, 1, 0, nullptr);
    XFreeGC(display, dead);
    // A freed GC makes the call fail, unlike a null one, which is accepted below.
    EXPECT_EQ(XPutImage(display, p, dead, image, 0, 0, 0, 0, 2, 2), 0);
    // One check covers all the refusals above: a call that wrote something before returning 0
    // would show here.
    EXPECT_EQ(ChangedPixels(p, 0x777777), "none");

    // Without any GC the transfer is unclipped.
    XFreeGC(display, XDefaultGC(display, 0));
    // The default GC has just been freed, so this success cannot depend on falling back to it.
    EXPECT_EQ(XPutImage(display, p, nullptr, image, 0, 0, 0, 0, 2, 2), 1);
    EXPECT_EQ(PixelAt(p, 1, 1), 5u + 17);
    XDestroyImage(image);
}

}  // namespace
