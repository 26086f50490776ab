// Images: creation, pixel access, and transfers to and from pixmaps.
#include "gfx_fixture.h"
#include "../support/guarded_bytes.h"

#include <X11/Xutil.h>

#include <climits>
#include <cstdlib>
#include <cstring>

using gfx_test::Drawing;
using gfx_test::Hex;
using layer_test::GuardedBytes;

namespace {

using Images = Drawing;

// A malloc'ed 32-bit image whose pixel (x, y) is base + y * 16 + x.
XImage *CountingImage(int width, int height, uint32_t base) {
    // XDestroyImage frees data together with the record, so the buffer has to come from malloc,
    // and a test that destroys the image must not free it again. Both sizes are widened to size_t
    // first, so the byte count is not computed in int.
    auto *data = static_cast<char *>(std::malloc(size_t(width) * size_t(height) * 4));
    XImage *image = XCreateImage(nullptr, nullptr, 24, ZPixmap, 0, data, unsigned(width),
                                 unsigned(height), 32, 0);
    // Values stay distinct only up to a width of 16, because (16, 0) and (0, 1) would both hold
    // base + 16. Within that limit a value tells its position: 18 above base is (2, 1), so a
    // shifted row or column shows up in a comparison.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) XPutPixel(image, x, y, base + uint32_t(y * 16 + x));
    return image;
}

// Table-driven: each row gives the arguments for one record and the layout that XCreateImage must
// derive from them.
TEST(ImageRecords, CreateFillsTheLayoutFromDepthAndWidth) {
    struct Case {
        unsigned depth, width;
        int bitmap_pad, bytes_per_line;
        // Depth and storage size differ: depth 24 takes 32 bits a pixel, so 10 pixels make 320
        // bits or 40 bytes. Depth 1 at width 10 has 10 bits, which round to 16 (2 bytes) with a
        // pad of 8 or 16, and to 32 (4 bytes) with a pad of 32. Depth 4 at width 3 has 12 bits,
        // which round to 2 bytes. A bytes_per_line that is not 0 is taken as given, as with 64
        // where 40 would do.
        int bits_per_pixel, expected_bytes_per_line, expected_pad;
    } cases[] = {
        // A bytes_per_line of 0 rounds the row's bits up to the pad (32 for 0).
        {24, 10, 0, 0, 32, 40, 32}, {32, 10, 8, 0, 32, 40, 8}, {1, 10, 0, 0, 1, 4, 32},
        {1, 10, 8, 0, 1, 2, 8},     {1, 10, 16, 0, 1, 2, 16},  {1, 8, 0, 0, 1, 4, 32},
        {24, 10, 0, 64, 32, 64, 32}, {8, 3, 32, 0, 8, 4, 32},  {16, 3, 8, 0, 16, 6, 8},
        {4, 3, 8, 0, 4, 2, 8},
    };
    for (const Case &c : cases) {
        // The record can be made without a display, visual or pixels. With null data, destroying
        // it later releases the record alone.
        XImage *image = XCreateImage(nullptr, nullptr, c.depth, ZPixmap, 3, nullptr, c.width, 4,
                                     c.bitmap_pad, c.bytes_per_line);
        // An assertion, not an expectation, since the checks below dereference the record.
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
        // The image functions are set, so calls through them (Xlib's macros) work.
        EXPECT_TRUE(image->f.get_pixel && image->f.put_pixel && image->f.destroy_image &&
                    image->f.sub_image && image->f.add_pixel && image->f.create_image)
            << "depth " << c.depth;
        EXPECT_EQ(image->f.destroy_image(image), 1);
    }
}

// Each case must be turned down from its numbers alone. Data is null throughout, so no buffer
// could reveal the bad size later.
TEST(ImageRecords, SizesWhoseByteCountOverflowsAreRefused) {
    struct Case {
        // The products have to be checked in a type wider than 32 bits: 0x10000 x 0x10000 pixels
        // of 4 bytes come to 2^34, which wraps to 0 in 32 bits and would pass for a tiny image.
        // The same holds for 64 bytes x 2^28 rows.
        unsigned depth, width, height;
        int bytes_per_line;
    } cases[] = {
        {24, 0x40000000u, 1, 0},   // width * 4 overflows
        {24, 0x10000u, 0x10000u, 0},
        {24, 0xFFFFFFFFu, 1, 0},
        {1, 0x80000000u, 1, 0},    // does not fit the int width
        {24, 16, 0x10000000u, 64}, // 64 bytes per line x 2^28 rows
        {24, 16, 4, -64},          // a negative line would read before the data
        {24, 16, 4, 63},           // a line shorter than its 16 pixels
        {0, 9, 1, 0},              // no planes
        {33, 9, 1, 0},
    };
    for (const Case &c : cases) {
        // A bitmap_pad of 0 means 32 here, so the pad is valid in every row and cannot be the
        // cause of a refusal.
        EXPECT_EQ(XCreateImage(nullptr, nullptr, c.depth, ZPixmap, 0, nullptr, c.width, c.height, 0,
                               c.bytes_per_line),
                  nullptr)
            << "depth " << c.depth << " " << c.width << " x " << c.height << " line " << c.bytes_per_line;
    }
}

TEST(ImageRecords, PixelsReadAndWriteByBitsPerPixel) {
    XImage *image = CountingImage(4, 3, 0);
    // The value has bits above the image's depth of 24, so the write and the read can be told
    // apart: one keeps them, the other masks them.
    EXPECT_EQ(XPutPixel(image, 2, 1, 0xAB123456), 1);
    uint32_t stored;
    // Rows are 4 pixels x 4 bytes = 16 bytes, so (2, 1) starts at byte 24. Copying the word out of
    // data goes round the masking in XGetPixel and shows what was really stored.
    std::memcpy(&stored, image->data + 1 * 16 + 2 * 4, 4);
    EXPECT_EQ(stored, 0xAB123456u) << "all 32 bits are stored";
    EXPECT_EQ(XGetPixel(image, 2, 1), 0x123456u) << "bits 24 to 31 are dropped on reading";
    // A pixel that was not written keeps its counted value, 35.
    EXPECT_EQ(XGetPixel(image, 3, 2), uint32_t(2 * 16 + 3));
    // One position just past each of the four sides. A put that is refused returns 0, where a
    // successful one returns 1.
    for (auto pos : {std::pair<int, int>{-1, 0}, {0, -1}, {4, 0}, {0, 3}}) {
        EXPECT_EQ(XGetPixel(image, pos.first, pos.second), 0u) << pos.first << ", " << pos.second;
        EXPECT_EQ(XPutPixel(image, pos.first, pos.second, 1), 0) << pos.first << ", " << pos.second;
    }
    XDestroyImage(image);

    // Ten 1-bit pixels padded to 8 bits take 2 bytes a row, so two rows need 4. calloc both clears
    // the bits and gives memory that XDestroyImage can free.
    auto *bits = static_cast<char *>(std::calloc(2 * 2, 1));
    XImage *mono = XCreateImage(nullptr, nullptr, 1, XYBitmap, 0, bits, 10, 2, 8, 0);
    // Any nonzero value sets the bit here, even though bit 0 of 0x80 is clear.
    EXPECT_EQ(XPutPixel(mono, 9, 1, 0x80), 1);
    EXPECT_EQ(XPutPixel(mono, 0, 0, 1), 1);
    // Row 1 starts at byte 2. Pixel 9 is in byte 9 / 8 = 1 of that row at bit 9 % 8 = 1, which
    // gives bits[3] and the value 0x02.
    EXPECT_EQ(static_cast<unsigned char>(bits[3]), 0x02u) << "bit 1 of byte 1 of row 1";
    EXPECT_EQ(XGetPixel(mono, 9, 1), 1u);
    // Clearing one bit must leave the others, so (0, 0), set above, is read again afterwards.
    EXPECT_EQ(XPutPixel(mono, 9, 1, 0), 1);
    EXPECT_EQ(XGetPixel(mono, 9, 1), 0u);
    EXPECT_EQ(XGetPixel(mono, 0, 0), 1u);
    XDestroyImage(mono);

    EXPECT_EQ(XGetPixel(nullptr, 0, 0), 0u);
    EXPECT_EQ(XPutPixel(nullptr, 0, 0, 1), 0);
    EXPECT_EQ(XDestroyImage(nullptr), 0);
    // A caller that keeps its memory clears data first; only the record goes.
    static char kept[16];
    // Two rows of two 4-byte pixels fill the 16 bytes exactly. The array is static, so letting
    // XDestroyImage free it would be undefined behaviour.
    XImage *borrowed = XCreateImage(nullptr, nullptr, 24, ZPixmap, 0, kept, 2, 2, 0, 0);
    EXPECT_EQ(XGetPixel(borrowed, 0, 0), 0u);
    borrowed->data = nullptr;
    // A record without data still has a valid width and height, so the bounds check alone does not
    // stop an access; null data has to be checked as well.
    EXPECT_EQ(XGetPixel(borrowed, 0, 0), 0u);
    EXPECT_EQ(XPutPixel(borrowed, 0, 0, 1), 0);
    EXPECT_EQ(XDestroyImage(borrowed), 1);
}

TEST_F(Images, GetImageCopiesWordsAndReadsZeroOutside) {
    const Pixmap p = MakePixmap(4, 4);
    // Every pixel is nonzero, so a 0 in the image can only come from outside the pixmap. The 0x01
    // in the top byte shows whether whole words are copied or only 24 bits of them.
    for (int i = 0; i < 16; ++i) LookupDrawable(p)->pixels[i] = 0x01000000u | uint32_t(i + 1);
    // The area starts two pixels up and left of the pixmap, so image pixel (2, 2) is pixmap pixel
    // (0, 0). The first two rows and columns have no source.
    XImage *image = XGetImage(display, p, -2, -2, 4, 4, AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 4);
    EXPECT_EQ(image->bytes_per_line, 16);
    EXPECT_EQ(image->bits_per_pixel, 32);
    EXPECT_EQ(image->depth, 32);
    EXPECT_EQ(image->format, ZPixmap);
    // The words are read straight from data so that the result does not depend on how many bits
    // XGetPixel keeps.
    const auto *words = reinterpret_cast<const uint32_t *>(image->data);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const bool inside = x >= 2 && y >= 2;
            // For example, image pixel (3, 2) comes from pixmap pixel (1, 0), which holds
            // 0x01000002.
            const uint32_t expected = inside ? 0x01000000u | uint32_t((y - 2) * 4 + (x - 2) + 1) : 0u;
            EXPECT_EQ(words[y * 4 + x], expected) << "(" << x << ", " << y << ") of the area at (-2, -2)";
        }
    }
    XDestroyImage(image);

    XImage *beyond = XGetImage(display, p, 3, 1, 3, 1, AllPlanes, ZPixmap);
    ASSERT_NE(beyond, nullptr);
    const auto *row = reinterpret_cast<const uint32_t *>(beyond->data);
    // Pixmap pixel (3, 1) has index 1 * 4 + 3 = 7 and so the value 8 below the top byte. Columns 4
    // and 5 lie past the right edge.
    EXPECT_EQ(row[0], 0x01000000u | 8u);
    EXPECT_EQ(row[1], 0u);
    EXPECT_EQ(row[2], 0u);
    XDestroyImage(beyond);

    // An empty area is a success, not a refusal: the caller gets an image with a data pointer that
    // is not null and still has to destroy it.
    XImage *empty = XGetImage(display, p, 0, 0, 0, 3, AllPlanes, ZPixmap);
    ASSERT_NE(empty, nullptr);
    EXPECT_NE(empty->data, nullptr);
    XDestroyImage(empty);
}

TEST_F(Images, GetImageRefusesBadDrawablesAndOverflowingSizes) {
    const Pixmap freed = MakePixmap(4, 4);
    // This id was valid once, unlike 0 and 9999 below. Since p is made after the free, the check
    // on freed also needs the new pixmap not to take over the old id.
    XFreePixmap(display, freed);
    const Pixmap p = MakePixmap(4, 4);
    EXPECT_EQ(XGetImage(display, 0, 0, 0, 1, 1, AllPlanes, ZPixmap), nullptr);
    EXPECT_EQ(XGetImage(display, 9999, 0, 0, 1, 1, AllPlanes, ZPixmap), nullptr);
    EXPECT_EQ(XGetImage(display, freed, 0, 0, 1, 1, AllPlanes, ZPixmap), nullptr);
    struct Size {
        // The last size is the subtle one: a row of 1 pixel is only 4 bytes, but 0x20000000 rows
        // make 2^31 bytes, one more than an int holds. The third overflows in both directions at
        // once.
        unsigned width, height;
    } sizes[] = {{0x40000000u, 1}, {0x10000u, 0x10000u}, {0xFFFFFFFFu, 0xFFFFFFFFu}, {1, 0x20000000u}};
    for (const Size &s : sizes)
        EXPECT_EQ(XGetImage(display, p, 0, 0, s.width, s.height, AllPlanes, ZPixmap), nullptr)
            << s.width << " x " << s.height;
}

TEST_F(Images, PutImageWritesValuesAndZeroWhereTheImageEnds) {
    // The top byte 0xAA is not part of a 24-bit pixel. It is there to show that the transfer drops
    // it.
    XImage *image = CountingImage(3, 2, 0xAA000000u);
    // The fill 0x777777 is neither 0 nor a value in the image, so untouched, zeroed and copied
    // pixels can be told apart.
    const Pixmap p = MakePixmap(6, 4, 0x777777);
    // Taken before the transfer, to show below that one call adds exactly one, however many pixels
    // it writes.
    const uint32_t count = LookupDrawable(p)->draw_count;
    // A 4 x 3 area from a 3 x 2 image: the column and row beyond it write 0.
    ASSERT_EQ(XPutImage(display, p, gc, image, 0, 0, 1, 1, 4, 3), 1);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            uint32_t expected = 0x777777;
            if (x >= 1 && x < 5 && y >= 1 && y < 4) {
                // Drawable (3, 2) maps to image (2, 1), so it gets 16 + 2 = 18. Drawable (4, 1)
                // maps to image column 3, past the width of 3, so it gets 0 instead of keeping the
                // fill.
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
    // The area starts at column -1, so its first pixel is lost, and column 0 takes the second one:
    // source (1 + 1, 1), or 18. Clipping on the left has to advance the source as well.
    EXPECT_EQ(PixelAt(p, 0, 3), uint32_t(16 + 2));
    ASSERT_EQ(XPutImage(display, p, gc, image, 0, 0, 0, 0, 0xFFFFFFFFu, 0xFFFFFFFFu), 1);
    // Beyond the image but inside the area, so 0 is written here, while (1, 1) below gets its
    // image value 16 + 1.
    EXPECT_EQ(PixelAt(p, 5, 3), 0u);
    EXPECT_EQ(PixelAt(p, 1, 1), 17u);
    // An area with no pixels still counts as success, unlike a missing image or target, which
    // returns 0.
    EXPECT_EQ(XPutImage(display, p, gc, image, 0, 0, 0, 0, 0, 0), 1);
    XDestroyImage(image);
}

TEST_F(Images, OneBitImagesWriteZeroAndOne) {
    // Three pixels fit in one byte, and the line length of 1 is passed explicitly, so bits[1] is
    // the start of row 1.
    auto *bits = static_cast<char *>(std::calloc(4, 1));
    bits[0] = 0x05;  // (0, 0) and (2, 0)
    bits[1] = 0x02;  // (1, 1)
    XImage *mono = XCreateImage(nullptr, nullptr, 1, XYBitmap, 0, bits, 3, 2, 8, 1);
    const Pixmap p = MakePixmap(3, 2, 0x555555);
    // Neither colour is 0 or 1, so a transfer that expanded the bitmap through the GC would fail
    // the comparison below.
    XSetForeground(display, gc, 0xFF0000);
    XSetBackground(display, gc, 0x00FF00);
    ASSERT_EQ(XPutImage(display, p, gc, mono, 0, 0, 0, 0, 3, 2), 1);
    EXPECT_EQ(Pixels(p), (std::vector<uint32_t>{1, 0, 1, 0, 1, 0})) << "pixel values, not the GC colours";
    XDestroyImage(mono);
}

TEST_F(Images, ClippedPutChangesOnlyPixelsUnderTheMask) {
    XImage *image = CountingImage(4, 4, 0x100);
    // Each byte is one row of the 2 x 2 mask, with the lowest bit leftmost.
    const char bits[] = {0x01, 0x02};  // (0, 0) and (1, 1)
    const Pixmap mask = XCreateBitmapFromData(display, 1, bits, 2, 2);
    const Pixmap p = MakePixmap(4, 4, 0x777777);
    XSetClipMask(display, gc, mask);
    // The origin moves the mask's (0, 0) and (1, 1) to (1, 1) and (2, 2) of the drawable. Pixels
    // beyond the mask's 2 x 2 area count as masked out.
    XSetClipOrigin(display, gc, 1, 1);
    // With xor applied, (1, 1) would become 0x777777 ^ 0x111 and not the plain image value 0x111.
    XSetFunction(display, gc, GXxor);  // not applied by a transfer
    ASSERT_EQ(XPutImage(display, p, gc, image, 0, 0, 0, 0, 4, 4), 1);
    EXPECT_EQ(ChangedPixels(p, 0x777777), "(1, 1) (2, 2) ");
    EXPECT_EQ(PixelAt(p, 1, 1), 0x100u + 16 + 1);
    EXPECT_EQ(PixelAt(p, 2, 2), 0x100u + 32 + 2);

    XRectangle rect{0, 0, 1, 4};
    // The rectangle list replaces the mask. Its column 0 is moved by the origin to column 3, rows
    // 0 to 3, so that is the only column the next transfers may change.
    XSetClipRectangles(display, gc, 3, 0, &rect, 1, Unsorted);
    ASSERT_EQ(XPutImage(display, p, gc, image, 0, 0, 0, 0, 4, 4), 1);
    EXPECT_EQ(PixelAt(p, 3, 2), 0x100u + 32 + 3);
    EXPECT_EQ(PixelAt(p, 0, 2), 0x777777u);
    // An area far larger than the target costs only what lands on it: the
    // same clipped pixels change, read one column to the left of the image.
    ASSERT_EQ(XPutImage(display, p, gc, image, -1, 0, 0, 0, 0x10000u, 0xFFFFFFFFu), 1);
    // With a source x of -1, drawable column 3 reads image column 2, hence 16 + 2 where the
    // previous transfer left 16 + 3.
    EXPECT_EQ(PixelAt(p, 3, 1), 0x100u + 16 + 2);
    EXPECT_EQ(PixelAt(p, 3, 3), 0x100u + 48 + 2);
    EXPECT_EQ(PixelAt(p, 0, 2), 0x777777u);
    // An area that lies wholly outside changes nothing and succeeds.
    const std::vector<uint32_t> before = Pixels(p);
    // Column 4 is the first one outside the 4-pixel target. Adding the width to 4 or to INT_MAX
    // exceeds an int, so a right edge computed in int could wrap to a negative value and upset the
    // clipping.
    ASSERT_EQ(XPutImage(display, p, gc, image, 0, 0, 4, 0, 0x7FFFFFFFu, 0x7FFFFFFFu), 1);
    ASSERT_EQ(XPutImage(display, p, gc, image, 0, 0, INT_MAX, 0, 0xFFFFFFFFu, 0xFFFFFFFFu), 1);
    EXPECT_EQ(Pixels(p), before);
    XDestroyImage(image);
}

// A mask pixmap serves as a clip through a region derived from its pixels. Writing new pixels has
// to renew that region, or later drawing would be clipped by the old shape.
TEST_F(Images, PutIntoAMaskPixmapRenewsItsRegion) {
    const Pixmap mask = MakePixmap(2, 1, 0, 1);
    auto *data = static_cast<char *>(std::calloc(8, 1));
    // The image has depth 24 and the mask depth 1; here the put is accepted all the same.
    XImage *image = XCreateImage(nullptr, nullptr, 24, ZPixmap, 0, data, 2, 1, 32, 0);
    XPutPixel(image, 0, 0, 1);
    ASSERT_EQ(XPutImage(display, mask, nullptr, image, 0, 0, 0, 0, 2, 1), 1);

    XSetClipMask(display, gc, mask);
    XSetForeground(display, gc, 0xFF);
    const Pixmap a = MakePixmap(2, 1);
    XFillRectangle(display, a, gc, 0, 0, 2, 1);
    // Only column 0 is set in the mask, so only that pixel takes the foreground.
    EXPECT_EQ(Pixels(a), (std::vector<uint32_t>{0xFF, 0}));

    // The set pixel moves from column 0 to column 1. XSetClipMask is not called again, so the GC
    // has to see the change through the mask it already holds.
    XPutPixel(image, 0, 0, 0);
    XPutPixel(image, 1, 0, 1);
    ASSERT_EQ(XPutImage(display, mask, nullptr, image, 0, 0, 0, 0, 2, 1), 1);
    // A second, clean target is needed: a already has column 0 filled and would hide a stale
    // region.
    const Pixmap b = MakePixmap(2, 1);
    XFillRectangle(display, b, gc, 0, 0, 2, 1);
    EXPECT_EQ(Pixels(b), (std::vector<uint32_t>{0, 0xFF})) << "the region of the changed mask";
    XDestroyImage(image);
}

TEST_F(Images, PutImageRefusesMissingImagesAndTargets) {
    XImage *image = CountingImage(2, 2, 5);
    const Pixmap p = MakePixmap(2, 2, 0x777777);
    // Freed right after it is made, so its id names nothing by the time it is used as a target.
    const Pixmap freed = MakePixmap(2, 2);
    XFreePixmap(display, freed);
    EXPECT_EQ(XPutImage(display, p, gc, nullptr, 0, 0, 0, 0, 2, 2), 0);
    EXPECT_EQ(XPutImage(display, 0, gc, image, 0, 0, 0, 0, 2, 2), 0);
    EXPECT_EQ(XPutImage(display, 9999, gc, image, 0, 0, 0, 0, 2, 2), 0);
    EXPECT_EQ(XPutImage(display, freed, gc, image, 0, 0, 0, 0, 2, 2), 0);
    // The pointer is kept aside and put back after the check, so that XDestroyImage can still free
    // the buffer at the end.
    char *data = image->data;
    image->data = nullptr;
    EXPECT_EQ(XPutImage(display, p, gc, image, 0, 0, 0, 0, 2, 2), 0);
    image->data = data;
    // A freed GC makes the transfer fail, whereas a null GC is allowed, as the last transfer here
    // shows.
    GC dead = XCreateGC(display, 1, 0, nullptr);
    XFreeGC(display, dead);
    EXPECT_EQ(XPutImage(display, p, dead, image, 0, 0, 0, 0, 2, 2), 0);
    // One check after all the refusals: none of them may have written part of the area before
    // returning 0.
    EXPECT_EQ(ChangedPixels(p, 0x777777), "none");

    // Without any GC the transfer is unclipped.
    XFreeGC(display, XDefaultGC(display, 0));
    EXPECT_EQ(XPutImage(display, p, nullptr, image, 0, 0, 0, 0, 2, 2), 1);
    // Image pixel (1, 1) is the base 5 plus 16 + 1.
    EXPECT_EQ(PixelAt(p, 1, 1), 5u + 17);
    XDestroyImage(image);
}

// An image over memory the test keeps: its data is cleared before the record goes.
void DestroyKeepingData(XImage *image) {
    // Without this, XDestroyImage would hand memory that does not come from malloc to free.
    image->data = nullptr;
    XDestroyImage(image);
}

// The two images whose pixels were once read four bytes at a time: each has
// exactly the bytes Xlib's rules give, and the page after them cannot be
// touched. A drawable of the image's depth shows its pixels; one of another
// depth refuses it and stays as it was.
TEST_F(Images, WideImagesOfSmallPixelsReadOnlyTheirBytes) {
    // The width is one short of 8 x 8192, so the last byte of a one-bit plane holds only 7 pixels.
    // Reading depth-8 pixels as 4-byte words would need 262,140 bytes where 65,535 exist.
    const unsigned kWidth = 65535;
    GuardedBytes bytes8(kWidth);
    // The product is cut to 8 bits: pixel 37 gets 259 - 256 = 3.
    for (unsigned i = 0; i < kWidth; ++i) bytes8[i] = static_cast<unsigned char>(i * 7);
    // The rows' lengths are given, as a program that laid the bytes out does.
    XImage *z8 = XCreateImage(display, nullptr, 8, ZPixmap, 0, bytes8.data(), kWidth, 1, 8, int(kWidth));
    ASSERT_NE(z8, nullptr);

    // XYPixmap, 24 planes of 8,192 bytes: the top plane all set, the lowest
    // set for even columns (bit order LSBFirst), the others clear.
    const size_t plane = (kWidth + 7) / 8;
    // The 24 planes follow one another, 196,608 bytes in all, with the guarded page straight after
    // the last plane.
    GuardedBytes bytes24(plane * 24);
    for (size_t i = 0; i < plane; ++i) {
        // Planes run from the most significant bit down, so the first one supplies bit 23 and the
        // one at 23 * plane supplies bit 0. 0x55 has bits 0, 2, 4 and 6 set, which are the even
        // columns when the lowest bit is leftmost.
        bytes24[i] = 0xFF;
        bytes24[23 * plane + i] = 0x55;
    }
    XImage *xy24 = XCreateImage(display, nullptr, 24, XYPixmap, 0, bytes24.data(), kWidth, 1, 8, int(plane));
    ASSERT_NE(xy24, nullptr);

    const Pixmap deep8 = MakePixmap(int(kWidth), 1, 0x777777, 8);
    const Pixmap deep24 = MakePixmap(int(kWidth), 1, 0x777777, 24);
    const Window window = XCreateSimpleWindow(display, 1, 0, 0, 16, 16, 0, 0, 0x777777);
    // The window gets the same known fill as the pixmaps, so ChangedPixels can show that a refused
    // transfer left it alone.
    FillBackBuffer(*LookupDrawable(window), 0x777777);

    ASSERT_EQ(XPutImage(display, deep8, gc, z8, 0, 0, 0, 0, kWidth, 1), 1);
    for (unsigned x = 0; x < kWidth; ++x)
        ASSERT_EQ(PixelAt(deep8, int(x), 0), uint32_t((x * 7) & 0xFF)) << "depth-8 ZPixmap, x " << x;
    EXPECT_EQ(XPutImage(display, window, gc, z8, 0, 0, 0, 0, kWidth, 1), 0)
        << "a depth-8 image into a window of the one visual's depth";
    EXPECT_EQ(ChangedPixels(window, 0x777777), "none");

    ASSERT_EQ(XPutImage(display, deep24, gc, xy24, 0, 0, 0, 0, kWidth, 1), 1);
    for (unsigned x = 0; x < kWidth; ++x)
        ASSERT_EQ(PixelAt(deep24, int(x), 0), 0x800000u | (x % 2 == 0 ? 1u : 0u)) << "depth-24 XYPixmap, x " << x;
    // Columns 65519 to 65534 are copied, so the transfer ends on the image's last pixel and has to
    // stop within the final byte of each plane.
    ASSERT_EQ(XPutImage(display, window, gc, xy24, kWidth - 16, 0, 0, 0, 16, 1), 1)
        << "depths 24 and 32 are the one visual's";
    EXPECT_EQ(PixelAt(window, 0, 0), 0x800000u) << "column 65519 is odd";
    EXPECT_EQ(PixelAt(window, 1, 0), 0x800001u);
    // The GuardedBytes objects own the pixels and release them themselves, so only the records are
    // destroyed.
    DestroyKeepingData(z8);
    DestroyKeepingData(xy24);
}

// One pixel's bytes, laid out by hand, and the pixel XPutImage writes for it.
TEST_F(Images, PutImageReadsThePixelEachLayoutGives) {
    // Each case is a complete memory layout with one pixel to look up. The bytes are written by
    // hand, so XPutPixel cannot hide a mistake that it shares with the reading side.
    struct Case {
        const char *what;
        unsigned depth;
        // Byte order and bit order act together for bitmaps. With a 32-bit unit, MSBFirst bits and
        // LSBFirst bytes, the leftmost pixel is the unit's top bit, which is stored in its fourth
        // byte: {0, 0, 0, 0x80} has pixel 0 set.
        int format, bitmap_pad, byte_order, bit_order, unit, bits_per_pixel;  // 0: as created
        unsigned width, height;
        std::vector<unsigned char> bytes;
        // The position picks the interesting spot: packed 24-bit pixel 1 starts at byte 3, and the
        // second nibble of 0x9A with MSBFirst is the low one, 0xA. In the two-plane case each
        // plane contributes one bit, giving 2 + 1 = 3.
        int x, y;
        uint32_t pixel;
    } cases[] = {
        {"MSBFirst 24 in 32", 24, ZPixmap, 32, MSBFirst, LSBFirst, 32, 0, 1, 1, {0x00, 0x12, 0x34, 0x56}, 0, 0, 0x123456},
        {"LSBFirst 24 in 32", 24, ZPixmap, 32, LSBFirst, LSBFirst, 32, 0, 1, 1, {0x56, 0x34, 0x12, 0x00}, 0, 0, 0x123456},
        {"MSBFirst 24 packed", 24, ZPixmap, 8, MSBFirst, LSBFirst, 32, 24, 2, 1,
         {0, 0, 0, 0x12, 0x34, 0x56}, 1, 0, 0x123456},
        {"depth 16 LSBFirst", 16, ZPixmap, 16, LSBFirst, LSBFirst, 32, 0, 1, 1, {0x34, 0x12}, 0, 0, 0x1234},
        {"depth 16 MSBFirst", 16, ZPixmap, 16, MSBFirst, LSBFirst, 32, 0, 1, 1, {0x12, 0x34}, 0, 0, 0x1234},
        {"depth 4 MSBFirst, second nibble", 4, ZPixmap, 8, MSBFirst, LSBFirst, 32, 0, 2, 1, {0x9A}, 1, 0, 0xA},
        {"bitmap, bit order MSBFirst", 1, XYBitmap, 8, LSBFirst, MSBFirst, 8, 0, 8, 1, {0x80}, 0, 0, 1},
        {"bitmap, unit 32 LSBFirst bytes MSBFirst bits", 1, XYBitmap, 32, LSBFirst, MSBFirst, 32, 0, 8, 1,
         {0, 0, 0, 0x80}, 0, 0, 1},
        // Rows padded to 32 bits: row 1 starts at byte 4.
        {"bitmap pad 32, row 1", 1, XYBitmap, 32, LSBFirst, LSBFirst, 32, 0, 10, 2,
         {0, 0, 0, 0, 0x01, 0, 0, 0}, 0, 1, 1},
        {"depth-2 XYPixmap, the first plane high", 2, XYPixmap, 8, LSBFirst, LSBFirst, 8, 0, 8, 1,
         {0x01, 0x01}, 0, 0, 3},
    };
    int index = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("case ") + std::to_string(index++) + ": " + c.what);
        // The buffer has exactly the layout's size, so reading past the last pixel touches the
        // guarded page instead of passing unnoticed.
        GuardedBytes bytes(c.bytes.size());
        std::memcpy(bytes.data(), c.bytes.data(), c.bytes.size());
        XImage *image = XCreateImage(display, nullptr, c.depth, c.format, 0, bytes.data(), c.width, c.height,
                                     c.bitmap_pad, 0);
        ASSERT_NE(image, nullptr);
        // The orders and the unit are fields that a program sets by hand after creation, which is
        // why XInitImage has to check the record again below.
        image->byte_order = c.byte_order;
        image->bitmap_bit_order = c.bit_order;
        image->bitmap_unit = c.unit;
        if (c.bits_per_pixel) {
            image->bits_per_pixel = c.bits_per_pixel;
            // The line length was worked out for 32 bits a pixel and is stale now. A value of 0
            // makes XInitImage compute it again: 2 x 24 bits are 6 bytes.
            image->bytes_per_line = 0;
        }
        ASSERT_EQ(XInitImage(image), 1);
        // Guards the table itself: the hand-written bytes must match the computed layout. An
        // XYPixmap holds one plane for each bit of depth; the other formats hold a single block.
        ASSERT_EQ(size_t(image->bytes_per_line) * c.height * (c.format == XYPixmap ? c.depth : 1), c.bytes.size());
        EXPECT_EQ(XGetPixel(image, c.x, c.y), c.pixel);
        // The pixmap takes the image's own depth, so a refusal for differing depths cannot
        // interfere with the layout under test.
        const Pixmap p = MakePixmap(int(c.width), int(c.height), 0x777777, c.depth);
        ASSERT_EQ(XPutImage(display, p, gc, image, 0, 0, 0, 0, c.width, c.height), 1);
        EXPECT_EQ(PixelAt(p, c.x, c.y), c.pixel) << "got " << Hex(PixelAt(p, c.x, c.y));
        DestroyKeepingData(image);
    }
}

TEST(ImageRecords, InitImageChecksARecordAndSetsItsFunctions) {
    // Two rows of 9 bytes. Pixel (2, 1) starts at 9 + 2 * 3 = 15, the last three bytes.
    unsigned char bytes[2 * 9] = {0x12, 0x34, 0x56, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xAB, 0xCD, 0xEF};
    // Zeroed, so bytes_per_line starts as 0 and XInitImage fills it in, and no function pointer is
    // set before the call.
    XImage record{};
    record.width = 3;
    record.height = 2;
    record.format = ZPixmap;
    record.data = reinterpret_cast<char *>(bytes);
    record.byte_order = MSBFirst;
    record.bitmap_unit = 8;
    record.bitmap_pad = 8;
    record.depth = 24;
    record.bits_per_pixel = 24;
    ASSERT_EQ(XInitImage(&record), 1);
    EXPECT_EQ(record.bytes_per_line, 9) << "three packed pixels, padded to 8 bits";
    ASSERT_NE(record.f.get_pixel, nullptr);
    EXPECT_EQ(record.f.get_pixel(&record, 0, 0), 0x123456u);
    EXPECT_EQ(XGetPixel(&record, 2, 1), 0xABCDEFu);
    // Pixel (1, 0) takes bytes 3 to 5, and with MSBFirst the high byte 0x01 comes first.
    EXPECT_EQ(record.f.put_pixel(&record, 1, 0, 0x010203), 1);
    EXPECT_EQ(bytes[3], 0x01);
    EXPECT_EQ(bytes[5], 0x03);

    struct Case {
        const char *what;
        // Lambdas that capture nothing convert to plain function pointers. Each one spoils a
        // single field of a record that is otherwise valid, so the refusal can be traced to that
        // field.
        void (*edit)(XImage &);
    } refused[] = {
        {"XYBitmap of depth 24", [](XImage &r) { r.format = XYBitmap; }},
        {"pad 12", [](XImage &r) { r.bitmap_pad = 12; }},
        {"line of 8 bytes", [](XImage &r) { r.bytes_per_line = 8; }},
        {"12 bits per pixel", [](XImage &r) { r.bits_per_pixel = 12; }},
        {"format 7", [](XImage &r) { r.format = 7; }},
        {"depth 40", [](XImage &r) { r.depth = 40; }},
    };
    for (const Case &c : refused) {
        XImage bad = record;
        // The copy brings along the functions set by the successful call above. They are cleared
        // so that the null check below proves the refused call did not set them.
        bad.f = {};
        c.edit(bad);
        EXPECT_EQ(XInitImage(&bad), 0) << c.what;
        EXPECT_EQ(bad.f.get_pixel, nullptr) << c.what;
        // XGetPixel is called directly, without the record's function pointers, so it has to judge
        // the layout for itself.
        EXPECT_EQ(XGetPixel(&bad, 0, 0), 0u) << c.what << ": a layout that is not valid reads nothing";
    }
    EXPECT_EQ(XInitImage(nullptr), 0);
}

TEST(ImageRecords, SubImageCopiesTheAreaAndZeroBeyond) {
    XImage *image = CountingImage(4, 3, 0x100);
    // The area is as large as the source but starts at (1, 1), so its last column and last row
    // have no source pixels.
    XImage *sub = XSubImage(image, 1, 1, 4, 3);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->width, 4);
    EXPECT_EQ(sub->height, 3);
    EXPECT_EQ(sub->depth, 24);
    EXPECT_EQ(sub->format, ZPixmap);
    EXPECT_EQ(sub->bytes_per_line, 16);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            // Sub-image pixel (2, 1) comes from source (3, 2) and holds 0x100 + 2 * 16 + 3 =
            // 0x123.
            const uint32_t expected = x < 3 && y < 2 ? 0x100u + uint32_t((y + 1) * 16 + x + 1) : 0u;
            EXPECT_EQ(XGetPixel(sub, x, y), expected) << "(" << x << ", " << y << ") of the area at (1, 1)";
        }
    XDestroyImage(sub);
    // A negative start puts the missing pixels first: only (1, 1) of the 2 x 2 result falls on the
    // source.
    XImage *before = image->f.sub_image(image, -1, -1, 2, 2);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(XGetPixel(before, 0, 0), 0u);
    EXPECT_EQ(XGetPixel(before, 1, 1), 0x100u) << "the source's (0, 0)";
    XDestroyImage(before);
    XDestroyImage(image);

    // A bitmap with MSBFirst bits: the sub-image keeps its layout.
    auto *bits = static_cast<char *>(std::calloc(2, 1));
    // With MSBFirst the leftmost pixel is 0x80, so column 2 is 0x20 of the first byte, and column
    // 9, the second pixel of the next byte, is 0x40.
    bits[0] = char(0x20);  // x 2
    bits[1] = char(0x40);  // x 9
    XImage *mono = XCreateImage(nullptr, nullptr, 1, XYBitmap, 0, bits, 10, 1, 8, 0);
    mono->bitmap_bit_order = MSBFirst;
    // With an 8-bit unit the byte order has no influence on where a pixel lies.
    mono->bitmap_unit = 8;
    XImage *part = XSubImage(mono, 2, 0, 8, 1);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->bitmap_bit_order, MSBFirst);
    EXPECT_EQ(part->bytes_per_line, 1);
    // Eight columns starting at 2 straddle two source bytes, so copying whole bytes could not give
    // this result. Column 2 becomes the top bit and column 9 the lowest: 0x80 + 0x01.
    EXPECT_EQ(static_cast<unsigned char>(part->data[0]), 0x81u) << "columns 2 and 9 at 0 and 7";
    XDestroyImage(part);
    XDestroyImage(mono);
    EXPECT_EQ(XSubImage(nullptr, 0, 0, 1, 1), nullptr);
    XImage *big = CountingImage(2, 2, 0);
    // 0x40000000 pixels of 4 bytes are 2^32 bytes a row.
    EXPECT_EQ(XSubImage(big, 0, 0, 0x40000000u, 1), nullptr) << "a row whose bytes do not fit an int";
    XDestroyImage(big);
}

TEST(ImageRecords, AddPixelAddsToEveryPixelWithinItsBits) {
    XImage *image = CountingImage(3, 2, 0x100);
    EXPECT_EQ(XAddPixel(image, 0x10), 0);
    EXPECT_EQ(XGetPixel(image, 2, 1), 0x100u + 16 + 2 + 0x10);
    // The value is signed. Pixel (0, 0) went from 0x100 to 0x110 above and comes back to 0x10.
    EXPECT_EQ(image->f.add_pixel(image, -0x100), 0);
    EXPECT_EQ(XGetPixel(image, 0, 0), 0x10u);
    XDestroyImage(image);

    auto *bytes = static_cast<char *>(std::calloc(3, 1));
    bytes[1] = 10;
    XImage *z8 = XCreateImage(nullptr, nullptr, 8, ZPixmap, 0, bytes, 3, 1, 8, 0);
    XAddPixel(z8, 250);
    EXPECT_EQ(XGetPixel(z8, 0, 0), 250u);
    // 260 - 256 = 4: the carry is lost and must not reach the neighbouring byte.
    EXPECT_EQ(XGetPixel(z8, 1, 0), 4u) << "10 + 250 within 8 bits";
    XDestroyImage(z8);

    auto *bits = static_cast<char *>(std::calloc(1, 1));
    bits[0] = 0x01;
    XImage *mono = XCreateImage(nullptr, nullptr, 1, XYBitmap, 0, bits, 3, 1, 8, 0);
    // Only bit 0 of the value can affect a 1-bit pixel, and 2 has that bit clear.
    XAddPixel(mono, 2);
    EXPECT_EQ(static_cast<unsigned char>(bits[0]), 0x01u) << "adding 2 to a bit changes nothing";
    XAddPixel(mono, 1);
    // The pixels 1, 0, 0 become 0, 1, 1, which is 0x06 with the lowest bit leftmost. The five pad
    // bits stay clear.
    EXPECT_EQ(static_cast<unsigned char>(bits[0]), 0x06u) << "adding 1 flips the three pixels, not the pad";
    XDestroyImage(mono);
    // The result is also 0 when the addition succeeds, so callers cannot detect a failure by it.
    EXPECT_EQ(XAddPixel(nullptr, 1), 0);
}

TEST_F(Images, GetImageXYPixmapHoldsTheAskedPlanes) {
    const Pixmap p = MakePixmap(4, 2);
    // The first four words are row 0 and the others row 1. They hit the three asked planes singly,
    // together and not at all; 0x7FFEFE has every bit of a 24-bit pixel except those three.
    const uint32_t words[8] = {0x800000, 0x000100, 0x000001, 0xFFFFFF, 0x7FFEFE, 0, 0x800101, 0x123456};
    for (int i = 0; i < 8; ++i) LookupDrawable(p)->pixels[i] = words[i];
    const unsigned long planes = 0x800101;  // bits 23, 8 and 0
    XImage *image = XGetImage(display, p, 0, 0, 4, 2, planes, XYPixmap);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->format, XYPixmap);
    EXPECT_EQ(image->depth, 3) << "one plane per asked bit";
    EXPECT_EQ(image->bytes_per_line, 4) << "4 pixels padded to 32 bits";
    EXPECT_EQ(image->byte_order, LSBFirst);
    EXPECT_EQ(image->bitmap_bit_order, LSBFirst);
    // Plane 0 is bit 23, plane 1 bit 8, plane 2 bit 0; each 2 rows of 4 bytes.
    const unsigned char expected[3][2] = {{0x09, 0x04}, {0x0A, 0x04}, {0x0C, 0x04}};
    // In row 0, bit 23 is set in pixels 0 and 3, so plane 0 has 1 + 8 = 0x09. In row 1 only pixel
    // 2 has it, giving 0x04.
    for (int plane = 0; plane < 3; ++plane)
        for (int row = 0; row < 2; ++row) {
            // Each plane is 2 rows of 4 bytes, stored one plane after another: plane 2, row 1
            // starts at (2 * 2 + 1) * 4 = 20.
            const unsigned char *line =
                reinterpret_cast<unsigned char *>(image->data) + (plane * 2 + row) * 4;
            EXPECT_EQ(line[0], expected[plane][row]) << "plane " << plane << " row " << row;
            EXPECT_EQ(line[1] | line[2] | line[3], 0) << "plane " << plane << " row " << row << " pad";
        }
    // The image's pixel is built from the planes it holds, packed together, not from their old bit
    // positions, so all three set read as 7.
    EXPECT_EQ(XGetPixel(image, 3, 0), 7u) << "0xFFFFFF has the three planes";
    EXPECT_EQ(XGetPixel(image, 2, 1), 7u);
    EXPECT_EQ(XGetPixel(image, 0, 1), 0u) << "0x7FFEFE has none of the three";
    XDestroyImage(image);

    XImage *z = XGetImage(display, p, 0, 0, 4, 2, 0x00FF00, ZPixmap);
    ASSERT_NE(z, nullptr);
    // ZPixmap leaves the bits where they were: 0x123456 & 0x00FF00 is 0x3400, whereas XYPixmap
    // closes up the gaps.
    EXPECT_EQ(XGetPixel(z, 3, 1), 0x3400u) << "the planes not asked for read as 0";
    XDestroyImage(z);
    EXPECT_EQ(XGetImage(display, p, 0, 0, 4, 2, 0, XYPixmap), nullptr) << "no plane asked for";
    // XYBitmap can be given to XPutImage, but XGetImage accepts only XYPixmap and ZPixmap.
    EXPECT_EQ(XGetImage(display, p, 0, 0, 4, 2, AllPlanes, XYBitmap), nullptr);
}

}  // namespace
