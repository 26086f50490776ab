// PNG files: pictures by hand with every row filter, kinds and zlib streams
// other image tools write, round trips, and the refusals a damaged or foreign
// reference file must meet.
#include <gtest/gtest.h>

#include "tools/golden/png_file.h"

#include <random>
#include <string>
#include <vector>

namespace {

// The container's two checksums, for files made by hand below: CRC-32 of each
// chunk (reflected polynomial 0xEDB88320) and Adler-32 of the zlib data.
uint32_t crc32_of(const uint8_t *data, size_t size) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

uint32_t adler32_of(const std::vector<uint8_t> &data) {
    uint32_t a = 1, b = 0;
    for (uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

// Writes the most significant byte first, the order that PNG uses for its numbers and zlib for its
// checksum: 2 becomes 0, 0, 0, 2.
void put_u32(std::vector<uint8_t> &out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

std::vector<uint8_t> chunk(const std::string &type, const std::vector<uint8_t> &body) {
    std::vector<uint8_t> out;
    put_u32(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), body.begin(), body.end());
    put_u32(out, crc32_of(out.data() + 4, out.size() - 4));
    return out;
}

// The defaults describe the kind of file the decoder accepts: 8 bits per sample, colour type 2
// (RGB), not interlaced. The two zeros are the compression and filter methods, the only ones PNG
// defines.
std::vector<uint8_t> header(uint32_t width, uint32_t height, uint8_t depth = 8, uint8_t colour = 2,
                            uint8_t interlace = 0) {
    std::vector<uint8_t> body;
    put_u32(body, width);
    put_u32(body, height);
    body.insert(body.end(), {depth, colour, 0, 0, interlace});
    return chunk("IHDR", body);
}

// The raw bytes in stored deflate blocks (as another encoder may write them),
// split so that a block boundary falls inside the data.
std::vector<uint8_t> stored_zlib(const std::vector<uint8_t> &raw) {
    std::vector<uint8_t> out = {0x78, 0x01};
    const size_t half = raw.size() / 2;
    for (int part = 0; part < 2; ++part) {
        const size_t begin = part == 0 ? 0 : half, end = part == 0 ? half : raw.size();
        const size_t n = end - begin;
        out.push_back(part == 1 ? 1 : 0);  // the second block is the last
        out.insert(out.end(), {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8),
                               static_cast<uint8_t>(~n), static_cast<uint8_t>(~n >> 8)});
        out.insert(out.end(), raw.begin() + static_cast<long>(begin),
                   raw.begin() + static_cast<long>(end));
    }
    put_u32(out, adler32_of(raw));
    return out;
}

// Puts the PNG signature in front of the chunks exactly as given. It adds and orders nothing, so a
// test can leave out, repeat or swap chunks.
std::vector<uint8_t> png_of(const std::vector<std::vector<uint8_t>> &chunks) {
    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (const auto &c : chunks) file.insert(file.end(), c.begin(), c.end());
    return file;
}

// Two pixels per row, one row per filter type, filtered by hand: the decoder
// must undo each predictor exactly (the Paeth row takes all three of its
// choices, one of them on a tie).
TEST(PngFile, ReadsEveryRowFilterFromStoredBlocks) {
    // All sums are modulo 256. In the average row, 199 + (0 + 255) / 2 = 326 gives 70. The last
    // pixel of the Paeth row shows the three choices: for red, above and upper left are equally
    // near (15 each) and above wins, 120 + 80 = 200; green takes the upper left, 141 + 60 = 201;
    // blue takes the left, 199 + 3 = 202.
    const std::vector<uint8_t> raw = {
        0, 10,  20,  30,  40,  50,  60,   // none
        1, 12,  22,  32,  3,   3,   3,    // sub: (12, 22, 32), (15, 25, 35)
        2, 88,  234, 223, 241, 231, 221,  // up: (100, 0, 255), (0, 0, 0)
        3, 0,   60,  199, 55,  60,  65,   // average: (50, 60, 70), (80, 90, 100)
        4, 241, 198, 189, 120, 141, 199,  // Paeth: (35, 2, 3), (200, 201, 202)
    };
    const std::vector<uint8_t> expected = {10, 20, 30,  40,  50,  60, 12, 22,  32,  15,
                                           25, 35, 100, 0,   255, 0,  0,  0,   50,  60,
                                           70, 80, 90,  100, 35,  2,  3,  200, 201, 202};
    const std::vector<uint8_t> z = stored_zlib(raw);
    // The cut after 9 bytes falls inside the first stored block: 2 bytes of zlib header, 5 of
    // block header and 2 of data. The decoder therefore has to join the IDAT bodies before it
    // inflates them.
    const std::vector<uint8_t> first(z.begin(), z.begin() + 9), rest(z.begin() + 9, z.end());
    // The lower-case first letter of tEXt marks a chunk that a reader may skip, so it must not
    // stop the decoding.
    const std::vector<uint8_t> file =
        png_of({header(2, 5), chunk("tEXt", {'a', 0, 'b'}), chunk("IDAT", first),
                chunk("IDAT", rest), chunk("IEND", {})});
    RgbImage image;
    std::string error;
    ASSERT_TRUE(decode_png(file.data(), file.size(), &image, &error)) << error;
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 5);
    EXPECT_EQ(image.pixels, expected);
}

// What zlib writes at level 9 for the rows of an 8 x 4 picture, each with
// filter 0 and pixel (x, y) = (32x, 64y, 255 when x + y is a multiple of 3,
// else 0): one block with dynamic Huffman codes (its type bits, checked
// below, are 2), as most image tools write them.
const std::vector<uint8_t> dynamic_huffman_rows = {
    0x78, 0xda, 0x15, 0xcb, 0x41, 0x11, 0x00, 0x31, 0x0c, 0xc3, 0x40, 0x41, 0x09, 0x14, 0x43, 0x29,
    0x14, 0x43, 0x09, 0x14, 0x43, 0x29, 0x13, 0x5f, 0xef, 0xab, 0x59, 0x01, 0x1d, 0x10, 0x1c, 0x6a,
    0x58, 0x08, 0xbd, 0xf0, 0xb7, 0x11, 0x52, 0x8f, 0xb0, 0x58, 0x35, 0xe2, 0x3e, 0x88, 0x19, 0x57,
    0xe6, 0x18, 0xbb, 0x6b, 0x62, 0xae, 0xfb, 0xce, 0x4e, 0x50, 0x38, 0xa9, 0xc3, 0x86, 0xa4, 0x37,
    0x7c, 0xfa, 0x9c, 0x24, 0xf6};

TEST(PngFile, ReadsADynamicHuffmanStream) {
    ASSERT_EQ((dynamic_huffman_rows[2] >> 1) & 3, 2) << "the fixture's first block type";
    const std::vector<uint8_t> file =
        png_of({header(8, 4), chunk("IDAT", dynamic_huffman_rows), chunk("IEND", {})});
    RgbImage image;
    std::string error;
    ASSERT_TRUE(decode_png(file.data(), file.size(), &image, &error)) << error;
    ASSERT_EQ(image.width, 8);
    ASSERT_EQ(image.height, 4);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 8; ++x) {
            const uint8_t *p = image.pixels.data() + pixel_offset(image, x, y);
            const int blue = (x + y) % 3 == 0 ? 255 : 0;
            EXPECT_TRUE(p[0] == x * 32 && p[1] == y * 64 && p[2] == blue)
                << "pixel (" << x << ", " << y << "): expected (" << x * 32 << ", " << y * 64
                << ", " << blue << "), read (" << int{p[0]} << ", " << int{p[1]} << ", "
                << int{p[2]} << ")";
        }
}

// A reference re-saved by another tool may change its kind: each reads as the
// same 8-bit RGB pixels (1 x 2 pictures, filter 0).
TEST(PngFile, ReadsOtherKindsAsRgb) {
    struct Case {
        const char *what;
        uint8_t depth, colour;
        std::vector<uint8_t> rows;
    };
    const Case cases[] = {
        {"RGB, 8 bits", 8, 2, {0, 10, 20, 30, 0, 40, 50, 60}},
        {"RGBA, opaque", 8, 6, {0, 10, 20, 30, 255, 0, 40, 50, 60, 255}},
        {"RGB, 16 bits (the high bytes)", 16, 2,
         {0, 10, 1, 20, 2, 30, 3, 0, 40, 4, 50, 5, 60, 6}},
    };
    const std::vector<uint8_t> expected = {10, 20, 30, 40, 50, 60};
    for (const Case &c : cases) {
        const std::vector<uint8_t> file = png_of(
            {header(1, 2, c.depth, c.colour), chunk("IDAT", stored_zlib(c.rows)), chunk("IEND", {})});
        RgbImage image;
        std::string error;
        ASSERT_TRUE(decode_png(file.data(), file.size(), &image, &error)) << c.what << ": " << error;
        EXPECT_EQ(image.pixels, expected) << c.what;
    }
}

// Makes either seeded noise, which is the same on each run because the standard fixes the
// generator's sequence, or smooth gradients in red and green with an x ^ y pattern in blue. The
// pixels are sized first because the loop writes through pointers into them.
RgbImage make_image(int32_t width, int32_t height, uint32_t seed, bool noise) {
    RgbImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    std::mt19937 generator(seed);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            uint8_t *p = image.pixels.data() + pixel_offset(image, x, y);
            p[0] =
                noise ? static_cast<uint8_t>(generator()) : static_cast<uint8_t>(x * 255 / width);
            p[1] =
                noise ? static_cast<uint8_t>(generator()) : static_cast<uint8_t>(y * 255 / height);
            p[2] = noise ? static_cast<uint8_t>(generator()) : static_cast<uint8_t>((x ^ y) & 0xFF);
        }
    return image;
}

// What the demo's frames look like to the encoder: flat areas, a few edges.
RgbImage flat_frame() {
    // The gradient only supplies a picture of the right size; the loop overwrites each of its
    // pixels.
    RgbImage image = make_image(760, 520, 0, false);
    for (int32_t y = 0; y < 520; ++y)
        for (int32_t x = 0; x < 760; ++x) {
            uint8_t *p = image.pixels.data() + pixel_offset(image, x, y);
            // The panel leaves a border 12 pixels wide on all four sides: 748 is 760 - 12 and 508
            // is 520 - 12.
            const bool panel = x >= 12 && x < 748 && y >= 12 && y < 508;
            p[0] = panel ? 0x3b : 0x2e;
            p[1] = panel ? 0x42 : 0x34;
            p[2] = panel ? 0x52 : 0x40;
        }
    return image;
}

TEST(PngFile, RoundTripsPicturesOfAwkwardSizes) {
    struct Case {
        const char *what;
        RgbImage image;
        size_t max_file;  // 0: no bound asserted
    };
    const Case cases[] = {
        {"1 x 1", make_image(1, 1, 1, true), 0},
        {"3 x 2 noise", make_image(3, 2, 2, true), 0},
        {"37 x 5 noise", make_image(37, 5, 3, true), 0},
        {"1 x 40 column", make_image(1, 40, 4, false), 0},
        {"64 x 64 gradients", make_image(64, 64, 0, false), 0},
        {"a flat 760 x 520 frame (about 1 % of its raw size)", flat_frame(), 13000},
    };
    for (const Case &c : cases) {
        const std::vector<uint8_t> file = encode_png(c.image);
        ASSERT_FALSE(file.empty()) << c.what;
        if (c.max_file) {
            EXPECT_LE(file.size(), c.max_file) << c.what << ": compact";
        }
        RgbImage back;
        std::string error;
        ASSERT_TRUE(decode_png(file.data(), file.size(), &back, &error)) << c.what << ": " << error;
        EXPECT_EQ(back.width, c.image.width) << c.what;
        EXPECT_EQ(back.height, c.image.height) << c.what;
        EXPECT_TRUE(back.pixels == c.image.pixels) << c.what;
    }
}

// The encoder has no error text; an empty result is its refusal, and the tool's write_png relies
// on that. A 4 x 4 picture needs 48 bytes, and the second case offers 47.
TEST(PngFile, EncoderRefusesPicturesWithoutPixels) {
    RgbImage empty;
    EXPECT_TRUE(encode_png(empty).empty()) << "0 x 0";
    RgbImage short_pixels = make_image(4, 4, 1, true);
    short_pixels.pixels.pop_back();
    EXPECT_TRUE(encode_png(short_pixels).empty()) << "a pixel vector one byte short";
}

struct BadFile {
    const char *what;
    std::vector<uint8_t> file;
    const char *reason;  // a part of the error text
};

TEST(PngFile, RefusesDamagedAndForeignFilesWithAReason) {
    const std::vector<uint8_t> rows = {0, 1, 2, 3, 1, 4, 5, 6};  // 1 x 2, filters none and sub
    const std::vector<uint8_t> data = chunk("IDAT", stored_zlib(rows));
    const std::vector<uint8_t> end = chunk("IEND", {});
    std::vector<uint8_t> bad_signature = png_of({header(1, 2), data, end});
    bad_signature[1] = 'p';
    const BadFile cases[] = {
        {"empty file", {}, "signature"},
        {"wrong signature", bad_signature, "signature"},
        {"no IEND", png_of({header(1, 2), data}), "IEND"},
        {"IDAT first", png_of({data, header(1, 2), end}), "IHDR"},
        {"two headers", png_of({header(1, 2), header(1, 2), data, end}), "IHDR"},
        {"width 0", png_of({header(0, 2), data, end}), "0-pixel"},
        {"width 2^31", png_of({header(0x80000000u, 1), data, end}), "too large"},
        {"2^26 + 1 pixels", png_of({header(8193, 8192), data, end}), "more than 2^26"},
        {"(2^31 - 1) squared", png_of({header(0x7FFFFFFFu, 0x7FFFFFFFu), data, end}), "too large"},
        {"unknown critical chunk", png_of({header(1, 2), chunk("ABCD", {}), data, end}), "ABCD"},
        {"no picture data", png_of({header(1, 2), end}), "IDAT"},
        {"a row too few", png_of({header(1, 3), data, end}), "not enough pixels"},
        {"filter type 5",
         png_of({header(1, 2), chunk("IDAT", stored_zlib({0, 1, 2, 3, 5, 4, 5, 6})), end}),
         "filter"},
    };
    for (const BadFile &c : cases) {
        RgbImage image = make_image(2, 2, 1, true);
        std::string error;
        EXPECT_FALSE(decode_png(c.file.data(), c.file.size(), &image, &error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": error '" << error << "'";
        EXPECT_EQ(image.width, 0) << c.what << ": a refused file leaves an empty picture";
        EXPECT_TRUE(image.pixels.empty()) << c.what;
    }
    const std::vector<uint8_t> good = png_of({header(1, 2), data, end});
    RgbImage image;
    std::string error;
    EXPECT_TRUE(decode_png(good.data(), good.size(), &image, &error))
        << "the undamaged file: " << error;
}

// Every shortened copy of a real file is refused, without reading past its
// end (the sanitizers watch the host run).
TEST(PngFile, EveryTruncationIsRefused) {
    // The loop stops one byte short of the full length, so the complete file is not among the
    // copies, while the empty one is.
    const std::vector<uint8_t> file = encode_png(make_image(5, 4, 9, true));
    for (size_t n = 0; n < file.size(); ++n) {
        // A fresh vector holds exactly n bytes, so a read past the end leaves the allocation
        // instead of landing in the rest of the file, where it would go unnoticed.
        const std::vector<uint8_t> part(file.begin(), file.begin() + static_cast<long>(n));
        RgbImage image;
        std::string error;
        EXPECT_FALSE(decode_png(part.data(), part.size(), &image, &error))
            << "the first " << n << " of " << file.size() << " bytes";
    }
}

}  // namespace
