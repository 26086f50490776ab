// The demo's screenshots read back, frames compared with references, and the
// gallery's box filter.
#include <gtest/gtest.h>

#include "tools/golden/box_filter.h"
#include "tools/golden/frame_diff.h"
#include "tools/golden/ppm_file.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// Turns each char into one byte; a char that is negative on this platform, such as \xfa, comes out
// as 0xfa.
std::vector<uint8_t> bytes_of(const std::string &text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

TEST(PpmFile, ReadsTheDemosScreenshotFormat) {
    // Two pixels need six bytes, and the last of them is a newline (10). A reader that skipped
    // white space after the header or trimmed the end of the file would lose it.
    const std::vector<uint8_t> file =
        bytes_of(std::string("P6\n2 1\n255\n") + "\x01\x02\x03\xfa\xfb\n");
    RgbImage image;
    std::string error;
    ASSERT_TRUE(decode_ppm(file.data(), file.size(), &image, &error)) << error;
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 1);
    EXPECT_EQ(image.pixels, (std::vector<uint8_t>{1, 2, 3, 0xfa, 0xfb, '\n'}))
        << "a pixel byte that looks like white space is a pixel byte";
}

TEST(PpmFile, RefusesOtherFilesWithAReason) {
    struct Case {
        const char *what;
        std::string file;
        const char *reason;
    };
    // The reasons also fix which check speaks first. The 8193 x 8192 file carries no pixel bytes
    // at all, yet must be refused for its size and not for its missing data. A width of
    // 99999999999 fails while the header is read, before any size is judged. The last two cases
    // sit one byte either side of the 3 bytes that a single pixel needs.
    const Case cases[] = {
        {"empty", "", "P6"},
        {"text PPM", "P3\n1 1\n255\n1 2 3\n", "P6"},
        {"no maximum", "P6\n1 1\n", "header"},
        {"no space after the maximum", "P6\n1 1\n255", "header"},
        {"16-bit samples", "P6\n1 1\n65535\n\x01\x02\x03\x04\x05\x06", "maximum value"},
        {"width 0", "P6\n0 1\n255\n", "size"},
        {"a width beyond 2^31", "P6\n99999999999 1\n255\n", "header"},
        {"2^26 + 1 pixels", "P6\n8193 8192\n255\n", "size"},
        {"a byte short", "P6\n1 1\n255\n\x01\x02", "holds 2 pixel bytes, not 3"},
        {"a byte too many", "P6\n1 1\n255\n\x01\x02\x03\x04", "holds 4 pixel bytes, not 3"},
    };
    for (const Case &c : cases) {
        const std::vector<uint8_t> file = bytes_of(c.file);
        RgbImage image;
        std::string error;
        EXPECT_FALSE(decode_ppm(file.data(), file.size(), &image, &error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": error '" << error << "'";
    }
}

// Builds a picture of one colour, three bytes per pixel in red, green, blue order. The pixel count
// is an int32_t product, so the sizes must stay small; the largest used here is 760 x 520, or
// 395200 pixels.
RgbImage filled(int32_t width, int32_t height, uint8_t r, uint8_t g, uint8_t b) {
    RgbImage image;
    image.width = width;
    image.height = height;
    for (int32_t i = 0; i < width * height; ++i) image.pixels.insert(image.pixels.end(), {r, g, b});
    return image;
}

// The box edges are inclusive: a single change at (3, 2) gives left and right 3, top and bottom 2.
// A pixel counts once however many of its channels differ. The opposite corners (9, 0) and (0, 6)
// show that each edge is tracked separately, since neither pixel alone is the top left of the box.
TEST(FrameDiff, CountsDifferingPixelsAndTheirBoundingBox) {
    struct Change {
        int32_t x, y, channel;
    };
    struct Case {
        const char *what;
        std::vector<Change> changes;
        int64_t pixels;
        int32_t left, top, right, bottom;
    };
    const Case cases[] = {
        {"identical", {}, 0, 0, 0, 0, 0},
        {"one pixel, blue channel", {{3, 2, 2}}, 1, 3, 2, 3, 2},
        {"the first pixel", {{0, 0, 0}}, 1, 0, 0, 0, 0},
        {"the last pixel", {{9, 6, 1}}, 1, 9, 6, 9, 6},
        {"two channels of one pixel", {{4, 4, 0}, {4, 4, 1}}, 1, 4, 4, 4, 4},
        {"opposite corners", {{9, 0, 0}, {0, 6, 2}}, 2, 0, 0, 9, 6},
        {"three scattered", {{5, 1, 0}, {2, 3, 1}, {7, 5, 2}}, 3, 2, 1, 7, 5},
    };
    const RgbImage expected = filled(10, 7, 40, 50, 60);
    for (const Case &c : cases) {
        RgbImage actual = expected;
        // Raises one channel by 1, the smallest possible difference, so a comparison with any
        // tolerance would fail. The base values 40, 50 and 60 leave room for it without wrapping.
        for (const Change &change : c.changes)
            actual.pixels[pixel_offset(actual, change.x, change.y) +
                          static_cast<size_t>(change.channel)] += 1;
        const FrameDifference d = compare_frames(expected, actual);
        EXPECT_EQ(d.pixels, c.pixels) << c.what;
        // Without differing pixels there is no box to check, and the picture checks below are
        // skipped as well.
        if (c.pixels == 0) continue;
        EXPECT_EQ(d.left, c.left) << c.what;
        EXPECT_EQ(d.top, c.top) << c.what;
        EXPECT_EQ(d.right, c.right) << c.what;
        EXPECT_EQ(d.bottom, c.bottom) << c.what;

        // The picture marks exactly the differing pixels in magenta.
        const RgbImage picture = difference_picture(expected, actual);
        // The loops below read through raw pointers, so the size must be right before they start.
        ASSERT_EQ(picture.pixels.size(), actual.pixels.size()) << c.what;
        int64_t marked = 0;
        for (int32_t y = 0; y < picture.height; ++y)
            for (int32_t x = 0; x < picture.width; ++x) {
                const uint8_t *p = picture.pixels.data() + pixel_offset(picture, x, y);
                const bool magenta = p[0] == 255 && p[1] == 0 && p[2] == 255;
                bool changed = false;
                // Two changes to the same pixel set the flag once, which matches the way pixels
                // are counted.
                for (const Change &change : c.changes) changed |= change.x == x && change.y == y;
                EXPECT_EQ(magenta, changed) << c.what << ": pixel (" << x << ", " << y << ")";
                marked += magenta;
            }
        // Ties the picture to the comparison: both must find the same number of pixels.
        EXPECT_EQ(marked, c.pixels) << c.what;
    }
}

// A reference that is itself magenta must not hide its unchanged pixels.
TEST(FrameDiff, UnchangedMagentaIsNotMarked) {
    // The same frame serves as both sides, so nothing differs. Copying unchanged pixels into the
    // picture as they are would leave them magenta and look like a difference.
    const RgbImage magenta = filled(3, 3, 255, 0, 255);
    const RgbImage picture = difference_picture(magenta, magenta);
    for (size_t i = 0; i < picture.pixels.size(); i += 3)
        EXPECT_FALSE(picture.pixels[i] == 255 && picture.pixels[i + 1] == 0 &&
                     picture.pixels[i + 2] == 255)
            << "pixel " << i / 3;
}

// Makes a picture one row high with equal channels, so a case can be written as one number per
// pixel.
RgbImage row_of(const std::vector<uint8_t> &greys) {
    RgbImage image;
    image.width = static_cast<int32_t>(greys.size());
    image.height = 1;
    for (uint8_t v : greys) image.pixels.insert(image.pixels.end(), {v, v, v});
    return image;
}

TEST(BoxFilter, AveragesTheAreaUnderEachPixel) {
    struct Case {
        const char *what;
        RgbImage source;
        int32_t width, height;
        std::vector<uint8_t> greys;  // expected, one per thumbnail pixel (all channels equal)
    };
    // Only the dimensions change; the pixel bytes are already in row order. The rows become 0 0 0
    // 255 and 0 255 255 255. The left 2 x 2 block averages 255 / 4 = 63.75, so 64, the right one
    // 765 / 4 = 191.25, so 191, and the whole picture 127.5, so 128.
    RgbImage square = row_of({0, 0, 0, 255, 0, 255, 255, 255});  // reshaped to 4 x 2 below
    square.width = 4;
    square.height = 2;
    // Where the sizes do not divide, a source pixel is shared by the part of it that each target
    // covers. Three into two: (0 + 90 / 2) / 1.5 = 30 and (90 / 2 + 180) / 1.5 = 150. Five into
    // three, each target 5/3 wide: the first is (30 + 60 * 2/3) / (5/3) = 42 and the middle one
    // (60/3 + 90 + 120/3) / (5/3) = 90.
    const Case cases[] = {
        // Halves: (0 + 255) / 2 = 127.5 rounds up; quarters round to nearest.
        {"2 x 1 into 1 x 1", row_of({0, 255}), 1, 1, {128}},
        {"4 x 2 in 2 x 2 blocks", square, 2, 1, {64, 191}},
        {"3 into 2: one and a half pixels each", row_of({0, 90, 180}), 2, 1, {30, 150}},
        {"5 into 3", row_of({30, 60, 90, 120, 150}), 3, 1, {42, 90, 138}},
        {"same size", row_of({1, 2, 3}), 3, 1, {1, 2, 3}},
        {"a column", square, 1, 1, {128}},
    };
    for (const Case &c : cases) {
        const RgbImage t = box_downscale(c.source, c.width, c.height);
        ASSERT_EQ(t.width, c.width) << c.what;
        ASSERT_EQ(t.height, c.height) << c.what;
        ASSERT_EQ(t.pixels.size(), c.greys.size() * 3) << c.what;
        for (size_t i = 0; i < c.greys.size(); ++i)
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(t.pixels[i * 3 + static_cast<size_t>(k)], c.greys[i])
                    << c.what << ": pixel " << i << " channel " << k;
    }
}

// Each target pixel covers 4 x 4 source pixels. Three different channel values expose a mix-up
// between channels, and a flat area must not drift through rounding.
TEST(BoxFilter, KeepsChannelsApartAndFlatColoursExact) {
    const RgbImage source = filled(760, 520, 0x0d, 0x11, 0x17);
    const RgbImage t = box_downscale(source, 190, 130);
    ASSERT_EQ(t.pixels.size(), size_t(190) * 130 * 3);
    EXPECT_TRUE(t.pixels == filled(190, 130, 0x0d, 0x11, 0x17).pixels) << "a flat frame stays flat";
}

// The filter only shrinks: a target larger than the source in just one direction is refused, as
// are zero and negative sizes. The refusal is a picture without pixels, which is what the tool's
// thumbnail command tests for; atoi turns a size that is not a number into 0, so it ends here too.
TEST(BoxFilter, RefusesSizesItCannotMake) {
    const RgbImage source = filled(4, 4, 1, 2, 3);
    for (std::pair<int32_t, int32_t> size :
         {std::pair<int32_t, int32_t>{0, 2}, {2, 0}, {5, 4}, {4, 5}, {-1, 1}})
        EXPECT_TRUE(box_downscale(source, size.first, size.second).pixels.empty())
            << size.first << " x " << size.second;
}

}  // namespace
