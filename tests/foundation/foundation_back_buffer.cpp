// Back buffers, pixmaps and presenting.
// GoogleTest first: the Xlib macro None would clash with its internals.
#include <gtest/gtest.h>

#include "core/display_state.h"
#include "gfx/gfx_state.h"
#include "../support/back_buffer_pixel.h"

namespace {

using layer_test::PixelAt;

// Each test runs between its own open and close. Closing empties the drawable registry, so a test
// can leave its pixmaps unfreed, but a record it keeps outside the registry has to be released by
// hand.
class BackBuffer : public ::testing::Test {
protected:
    void SetUp() override { display = XOpenDisplay(nullptr); }
    void TearDown() override { XCloseDisplay(display); }

    Display *display = nullptr;
};

TEST_F(BackBuffer, PixmapsStartZeroedWhateverTheirDepth) {
    // The sizes are the same for each depth, so the loop shows that depth is stored as a label and
    // does not change the pixel layout.
    for (unsigned depth : {1u, 8u, 24u, 32u}) {
        const Pixmap pixmap = XCreatePixmap(display, 1, 5, 3, depth);
        ASSERT_NE(pixmap, 0u) << "depth " << depth;
        DrawableRecord *record = LookupDrawable(pixmap);
        EXPECT_EQ(record->depth, depth);
        EXPECT_EQ(record->width, 5);
        EXPECT_EQ(record->height, 3);
        EXPECT_FALSE(record->is_window || record->is_root || record->mapped);
        // The buffer has one word per pixel and no row padding, so 5 x 3 gives exactly 15 words.
        for (int i = 0; i < 15; ++i) EXPECT_EQ(record->pixels[i], 0u) << "depth " << depth << " word " << i;
        // Every drawable stores 32-bit words, a depth-1 pixmap too.
        record->pixels[14] = 0x00ABCDEF;
        // Word 14 is the last pixel: y * width + x = 2 * 5 + 4. Reading it back through the id
        // shows that PixelAt and the record see the same memory.
        EXPECT_EQ(PixelAt(pixmap, 4, 2), 0x00ABCDEFu);
    }
}

TEST_F(BackBuffer, RefusesSizesThatAreEmptyOrOverflow) {
    struct Case {
        // 0x10000 squared is 2^32, which wraps to 0 in 32 bits, and 0x80000000 turns negative as a
        // signed int. 23171 * 23171 * 4 is 2,147,580,964, while 23170 squared times 4 would still
        // fit below 2^31.
        unsigned width, height;
    } cases[] = {{0, 10}, {10, 0}, {0x10000, 0x10000}, {0x80000000u, 1}, {0xFFFFFFFFu, 0xFFFFFFFFu},
                 {23171, 23171}};  // the last one is just above 2^31 bytes
    const size_t before = DrawableRegistry().size();
    for (const Case &c : cases) {
        EXPECT_EQ(XCreatePixmap(display, 1, c.width, c.height, 24), 0u) << c.width << " x " << c.height;
        // The data holds a single byte of bits, far less than the larger sizes would need, so the
        // size must be refused before any bits are read.
        EXPECT_EQ(XCreateBitmapFromData(display, 1, "\xFF", c.width, c.height), 0u)
            << c.width << " x " << c.height;
    }
    EXPECT_EQ(DrawableRegistry().size(), before) << "a refused pixmap must not take an id";

    DrawableRecord record;
    // The record is filled directly here, without an X entry point, so CreateBackBuffer must do
    // its own range check on signed sizes.
    EXPECT_FALSE(CreateBackBuffer(record, -1, 5));
    // Kept to 32 bits, 46341 * 46341 * 4 would wrap to 18,532, a small positive byte count that
    // looks valid. The check therefore has to work on the unwrapped product.
    EXPECT_FALSE(CreateBackBuffer(record, 46341, 46341));  // width * height * 4 overflows 32 bits
    // A refusal leaves no half-made buffer behind, which is why this record needs no release.
    EXPECT_EQ(record.pixels, nullptr);
    EXPECT_EQ(record.bitmap, nullptr);
}

TEST_F(BackBuffer, BitmapFromDataUsesPaddedRowsLeastSignificantBitFirst) {
    // Width 10: two bytes per row. Row 0: bit 0 of byte 0 -> (0, 0), bit 1 of
    // byte 1 -> (9, 0). Row 1: byte 2 = 0x80 -> (7, 1), byte 3 = 0x01 -> (8, 1).
    const char data[] = {0x01, 0x02, char(0x80), 0x01};
    const Pixmap bitmap = XCreateBitmapFromData(display, 1, data, 10, 2);
    ASSERT_NE(bitmap, 0u);
    EXPECT_EQ(LookupDrawable(bitmap)->depth, 1u);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 10; ++x) {
            // Bits 2 to 7 of each row's second byte are padding. If rows were packed without it,
            // row 1 would start at bit 10 instead of at byte 2 and its two pixels would land
            // elsewhere.
            const bool set = (y == 0 && (x == 0 || x == 9)) || (y == 1 && (x == 7 || x == 8));
            EXPECT_EQ(PixelAt(bitmap, x, y), set ? 1u : 0u) << "(" << x << ", " << y << ")";
        }
    }
    EXPECT_EQ(XCreateBitmapFromData(display, 1, nullptr, 8, 8), 0u) << "no data, no bitmap";
}

TEST_F(BackBuffer, ResizeKeepsTheTopLeftAndFillsTheRestWithTheBackground) {
    DrawableRecord record;
    // The background must be set before the resize that grows the buffer, since that is where the
    // new area takes its colour from.
    record.background = 0x123456;
    ASSERT_TRUE(CreateBackBuffer(record, 200, 100));
    // Each pixel holds its own index, so a row copied with the wrong stride shows up as a wrong
    // number.
    for (int i = 0; i < 200 * 100; ++i) record.pixels[i] = uint32_t(i);

    ResizeBackBuffer(record, 100, 50);
    EXPECT_EQ(record.draw_count, 1u) << "a resize changes the pixels, like drawing does";
    ASSERT_EQ(record.width, 100);
    ASSERT_EQ(record.height, 50);
    // Growing back shows that the cut-off part is really lost: (150, 3) held 750 at first and must
    // now be background.
    ResizeBackBuffer(record, 200, 100);
    ASSERT_EQ(record.width, 200);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            // The kept values still count in the old width of 200. Pixel (5, 3) sat at index 305
            // while the buffer was 100 wide, yet its value stays 3 * 200 + 5 = 605.
            const uint32_t expected = (x < 100 && y < 50) ? uint32_t(y * 200 + x) : 0x123456u;
            const uint32_t actual = record.pixels[y * 200 + x];
            if (actual != expected) {
                ADD_FAILURE() << "(" << x << ", " << y << "): expected " << expected << ", got " << actual;
                // Setting y to its limit ends the outer loop as well, so one bad resize reports
                // one pixel and not thousands.
                y = 100;
                break;
            }
        }
    }
    // This record was never registered, so closing the display would not reach its buffer.
    ReleaseBackBuffer(record);
}

TEST_F(BackBuffer, ResizeToTheSameOrAnEmptySizeChangesNothing) {
    DrawableRecord record;
    ASSERT_TRUE(CreateBackBuffer(record, 20, 10));
    // Comparing the handle and the address, not just the size, shows that the buffer was not
    // rebuilt at the same dimensions.
    const HBITMAP bitmap = record.bitmap;
    const uint32_t *pixels = record.pixels;
    struct Case {
        int32_t width, height;
    } cases[] = {{20, 10}, {0, 10}, {20, 0}, {-5, 10}, {20, -1}};
    for (const Case &c : cases) {
        ResizeBackBuffer(record, c.width, c.height);
        EXPECT_EQ(record.bitmap, bitmap) << c.width << " x " << c.height;
        EXPECT_EQ(record.pixels, pixels) << c.width << " x " << c.height;
        EXPECT_EQ(record.width, 20);
        EXPECT_EQ(record.height, 10);
        // The draw count must stay still too, because a resize that does nothing has not changed
        // any pixels.
        EXPECT_EQ(record.draw_count, 0u);
    }
    ReleaseBackBuffer(record);
}

TEST_F(BackBuffer, FreePixmapReleasesOnlyPixmaps) {
    const Pixmap pixmap = XCreatePixmap(display, 1, 4, 4, 24);
    EXPECT_EQ(XFreePixmap(display, 1), 0) << "the root is not a pixmap";
    EXPECT_EQ(XFreePixmap(display, 0), 0);
    EXPECT_EQ(XFreePixmap(display, 999), 0);

    // A bare record flagged as a window is enough, because only the flag matters here. The
    // registry takes ownership of it through the unique_ptr.
    auto window = std::make_unique<DrawableRecord>();
    window->is_window = 1;
    const XID window_id = RegisterDrawable(std::move(window));
    EXPECT_EQ(XFreePixmap(display, window_id), 0) << "a window is not a pixmap";

    EXPECT_EQ(XFreePixmap(display, pixmap), 1);
    // The lookup must still succeed after the free. That is how a freed id, which answers 1 again
    // below, differs from an unknown one such as 999, which answers 0.
    DrawableRecord *record = LookupDrawable(pixmap);
    ASSERT_NE(record, nullptr) << "the record stays in the registry";
    EXPECT_EQ(record->pixels, nullptr);
    EXPECT_EQ(record->memory_dc, nullptr);
    EXPECT_EQ(record->width, 0);
    EXPECT_EQ(XFreePixmap(display, pixmap), 1) << "freeing again is harmless";

    // A freed id answers as an empty pixmap of its depth, and what is written
    // to it stays with nobody: the next freed id looks the same.
    const Pixmap bitmap = XCreatePixmap(display, 1, 3, 3, 1);
    ASSERT_EQ(XFreePixmap(display, bitmap), 1);
    XSetWindowBackground(display, bitmap, 0x123456);
    // The nines are markers: a zero read later must have been written by XGetGeometry.
    unsigned width = 9, height = 9, border = 9, depth = 9;
    Window root = 0;
    int x = 9, y = 9;
    ASSERT_EQ(XGetGeometry(display, bitmap, &root, &x, &y, &width, &height, &border, &depth), 1);
    EXPECT_EQ(width, 0u);
    EXPECT_EQ(height, 0u);
    EXPECT_EQ(depth, 1u) << "a freed bitmap keeps its depth";
    // The first pixmap was freed earlier with another depth, so 24 here shows that depth is
    // remembered per id and not shared by the freed ones.
    ASSERT_EQ(XGetGeometry(display, pixmap, &root, &x, &y, &width, &height, &border, &depth), 1);
    EXPECT_EQ(depth, 24u);
    EXPECT_EQ(LookupDrawable(bitmap)->background, 0u) << "a write to a freed id is kept by nobody";
}

TEST_F(BackBuffer, FlushCountsAndPresentsNothingWithoutMappedWindows) {
    const int32_t before = display->flush_count;
    EXPECT_EQ(XFlush(display), 0);
    EXPECT_EQ(XFlush(nullptr), 0);
    // The call with a null display is counted as well, so the counter cannot depend on the
    // argument passed in.
    EXPECT_EQ(display->flush_count, before + 2);
}

TEST_F(BackBuffer, RootHasAScreenSizedBuffer) {
    // The root always has id 1 and is made by XOpenDisplay, so it can be looked up without
    // creating anything.
    DrawableRecord *root = LookupDrawable(1);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->width, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(root->height, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_EQ(root->depth, 32u);
    EXPECT_NE(root->pixels, nullptr);
}

}  // namespace
