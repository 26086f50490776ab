// PNG files: pictures by hand with every row filter, round trips, and the
// refusals a damaged or foreign reference file must meet.
#include <gtest/gtest.h>

#include "tools/golden/checksums.h"
#include "tools/golden/png_file.h"

#include <random>
#include <string>
#include <vector>

namespace {

// Writes the most significant byte first, the order that PNG uses for its numbers and zlib for its
// checksum: 2 becomes 0, 0, 0, 2.
void put_u32(std::vector<uint8_t> &out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// Builds length, type, body and CRC. The length counts the body alone, while the CRC covers type
// and body, so it starts 4 bytes in, after the length. The type must have four characters.
std::vector<uint8_t> chunk(const std::string &type, const std::vector<uint8_t> &body) {
    std::vector<uint8_t> out;
    put_u32(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), body.begin(), body.end());
    put_u32(out, update_crc32(0, out.data() + 4, out.size() - 4));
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
    // The zlib header: deflate with a 32 KiB window. The second byte makes 0x7801 a multiple of
    // 31, as the format requires.
    std::vector<uint8_t> out = {0x78, 0x01};
    const size_t half = raw.size() / 2;
    for (int part = 0; part < 2; ++part) {
        const size_t begin = part == 0 ? 0 : half, end = part == 0 ? half : raw.size();
        const size_t n = end - begin;
        // Bit 0 marks the last block, and the two type bits above it stay 0 for a stored block. A
        // stored block ends on a byte boundary, so the next one can start with a whole byte.
        out.push_back(part == 1 ? 1 : 0);  // the second block is the last
        // The length goes low byte first, then its complement: 17 becomes 0x11 0x00 0xEE 0xFF. Two
        // bytes hold at most 65535, which limits each half of the data.
        out.insert(out.end(), {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8),
                               static_cast<uint8_t>(~n), static_cast<uint8_t>(~n >> 8)});
        out.insert(out.end(), raw.begin() + static_cast<long>(begin),
                   raw.begin() + static_cast<long>(end));
    }
    // The checksum covers the raw bytes, not the blocks around them, and starts from 1 as Adler-32
    // demands.
    put_u32(out, update_adler32(1, raw.data(), raw.size()));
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
    // The flat frame has 760 * 520 * 3 = 1185600 raw bytes, so the bound of 10000 is about 0.84 %
    // of that. Noise hardly compresses, so those cases carry no bound.
    const Case cases[] = {
        {"1 x 1", make_image(1, 1, 1, true), 0},
        {"3 x 2 noise", make_image(3, 2, 2, true), 0},
        {"37 x 5 noise", make_image(37, 5, 3, true), 0},
        {"1 x 40 column", make_image(1, 40, 4, false), 0},
        {"64 x 64 gradients", make_image(64, 64, 0, false), 0},
        {"a flat 760 x 520 frame (under 1 % of its raw size)", flat_frame(), 10000},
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
    // The second row uses the sub filter, but its only pixel has nothing to its left, so it
    // decodes to 4, 5, 6 unchanged.
    const std::vector<uint8_t> rows = {0, 1, 2, 3, 1, 4, 5, 6};  // 1 x 2, filters none and sub
    const std::vector<uint8_t> data = chunk("IDAT", stored_zlib(rows));
    const std::vector<uint8_t> end = chunk("IEND", {});
    std::vector<uint8_t> bad_crc = png_of({header(1, 2), data, end});
    // Index 20 lies past the signature (8), the chunk's length and type (8) and the width (4), in
    // the first byte of the height. The stored CRC stays as it was, so the error must name the CRC
    // and not the altered height.
    bad_crc[8 + 12] ^= 0x01;  // a byte of the IHDR body
    std::vector<uint8_t> bad_signature = png_of({header(1, 2), data, end});
    bad_signature[1] = 'p';
    // Nine bytes where a 1 x 2 picture takes exactly eight.
    std::vector<uint8_t> long_rows = rows;
    long_rows.push_back(0);
    // Apart from the empty file, each case departs from the good file below in one respect. The
    // product of (2^31 - 1) squared would wrap to 1 in 32 bits, so the size limit must be tested
    // in wider arithmetic. ABCD counts as critical because its first letter is upper case, and
    // such a chunk may not be skipped. In the Huffman case the byte 0x05 is binary 101: the
    // last-block bit, then type 2, dynamic codes.
    const BadFile cases[] = {
        {"empty file", {}, "signature"},
        {"wrong signature", bad_signature, "signature"},
        {"damaged header", bad_crc, "CRC of the IHDR"},
        {"no IEND", png_of({header(1, 2), data}), "before its IEND"},
        {"IDAT first", png_of({data, header(1, 2), end}), "not IHDR"},
        {"two headers", png_of({header(1, 2), header(1, 2), data, end}), "second IHDR"},
        {"16-bit samples", png_of({header(1, 2, 16), data, end}), "bit depth 16"},
        {"RGBA", png_of({header(1, 2, 8, 6), data, end}), "colour type 6"},
        {"interlaced", png_of({header(1, 2, 8, 2, 1), data, end}), "interlaced"},
        {"width 0", png_of({header(0, 2), data, end}), "size is not valid"},
        {"width 2^31", png_of({header(0x80000000u, 1), data, end}), "size is not valid"},
        {"2^26 + 1 pixels", png_of({header(8193, 8192), data, end}), "too large"},
        {"(2^31 - 1) squared", png_of({header(0x7FFFFFFFu, 0x7FFFFFFFu), data, end}), "too large"},
        {"unknown critical chunk", png_of({header(1, 2), chunk("ABCD", {}), data, end}),
         "critical chunk ABCD"},
        {"no picture data", png_of({header(1, 2), end}), "cannot be read"},
        {"a row too few", png_of({header(1, 3), data, end}), "shorter than the picture"},
        {"a byte too many", png_of({header(1, 2), chunk("IDAT", stored_zlib(long_rows)), end}),
         "more data than expected"},
        {"filter type 5",
         png_of({header(1, 2), chunk("IDAT", stored_zlib({0, 1, 2, 3, 5, 4, 5, 6})), end}),
         "unknown filter type 5"},
        {"dynamic Huffman data",
         png_of({header(1, 2), chunk("IDAT", {0x78, 0x9c, 0x05, 0, 0, 0, 0, 0}), end}),
         "dynamic Huffman"},
    };
    for (const BadFile &c : cases) {
        // The picture starts with 2 x 2 pixels, so the checks for an empty one show that the
        // decoder clears it even when it refuses the file at the signature.
        RgbImage image = make_image(2, 2, 1, true);
        std::string error;
        EXPECT_FALSE(decode_png(c.file.data(), c.file.size(), &image, &error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": error '" << error << "'";
        EXPECT_EQ(image.width, 0) << c.what << ": a refused file leaves an empty picture";
        EXPECT_TRUE(image.pixels.empty()) << c.what;
    }
    // The same chunks without damage must decode; otherwise the refusals above could come from a
    // fault that all the files share.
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
