// The checksums and the zlib streams under the PNG files: against published
// check values, against streams written by zlib itself, and round trips over
// awkward inputs.
#include <gtest/gtest.h>

#include "tools/golden/checksums.h"
#include "tools/golden/deflate.h"
#include "tools/golden/inflate.h"

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> bytes_of(const std::string &text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

TEST(Checksums, PublishedCheckValuesAndContinuation) {
    const std::vector<uint8_t> digits = bytes_of("123456789");
    EXPECT_EQ(update_crc32(0, digits.data(), digits.size()), 0xCBF43926u);
    EXPECT_EQ(update_crc32(update_crc32(0, digits.data(), 4), digits.data() + 4, 5), 0xCBF43926u)
        << "CRC-32 continued over two pieces";
    const std::vector<uint8_t> word = bytes_of("Wikipedia");
    EXPECT_EQ(update_adler32(1, word.data(), word.size()), 0x11E60398u);
    EXPECT_EQ(update_crc32(0, nullptr, 0), 0u);
    EXPECT_EQ(update_adler32(1, nullptr, 0), 1u);
}

// Long inputs of 0xFF make both sums wrap many times: the reduction must be
// right at every run boundary, compared with a reduction after every byte.
TEST(Checksums, Adler32ReducesLongRunsCorrectly) {
    for (size_t size : {5551u, 5552u, 5553u, 100000u}) {
        const std::vector<uint8_t> data(size, 0xFF);
        uint32_t a = 1, b = 0;
        for (uint8_t v : data) {
            a = (a + v) % 65521;
            b = (b + a) % 65521;
        }
        EXPECT_EQ(update_adler32(1, data.data(), data.size()), (b << 16) | a) << size << " bytes";
    }
}

struct ForeignStream {
    const char *what;
    std::vector<uint8_t> stream;
    std::string text;
};

// Written by zlib 1.2 (level 9 for the fixed-Huffman ones, level 0 for the
// stored one): our reader agrees with another implementation, which a round
// trip alone cannot show.
TEST(ZlibStream, ReadsStreamsWrittenByZlib) {
    std::string abab;
    for (int i = 0; i < 40; ++i) abab += "ab";
    const ForeignStream cases[] = {
        {"fixed Huffman with back-references",
         {0x78, 0xda, 0xcb, 0x48, 0xcd, 0xc9, 0xc9, 0xd7, 0x51, 0xc8, 0xc0, 0xa4, 0x14, 0x01, 0x85,
          0x6c, 0x09, 0x56},
         "hello, hello, hello, hello!"},
        {"fixed Huffman, one long overlapping copy",
         {0x78, 0xda, 0x4b, 0x4c, 0x4a, 0xa4, 0x2a, 0x04, 0x00, 0xd2, 0x74, 0x1e, 0x79},
         abab},
        {"fixed Huffman, no data", {0x78, 0xda, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}, ""},
        {"stored block",
         {0x78, 0x01, 0x01, 0x0c, 0x00, 0xf3, 0xff, 0x73, 0x74, 0x6f, 0x72, 0x65,
          0x64, 0x20, 0x62, 0x79, 0x74, 0x65, 0x73, 0x1f, 0xcf, 0x04, 0xd9},
         "stored bytes"},
    };
    for (const ForeignStream &c : cases) {
        std::vector<uint8_t> out;
        std::string error;
        ASSERT_TRUE(zlib_decompress(c.stream.data(), c.stream.size(), 1000, &out, &error))
            << c.what << ": " << error;
        EXPECT_EQ(std::string(out.begin(), out.end()), c.text) << c.what;
    }
}

std::vector<uint8_t> random_bytes(size_t size, uint32_t seed) {
    std::mt19937 generator(seed);
    std::vector<uint8_t> data(size);
    for (uint8_t &v : data) v = static_cast<uint8_t>(generator());
    return data;
}

// A random block, then the same block again `distance` bytes after its start:
// the copy is found only by a match that reaches exactly that far back.
std::vector<uint8_t> repeated_at(size_t distance) {
    std::vector<uint8_t> data = random_bytes(distance + 300, 7);
    for (size_t i = 0; i < 300; ++i) data[distance + i] = data[i];
    return data;
}

struct RoundTrip {
    const char *what;
    std::vector<uint8_t> data;
    size_t max_compressed;  // 0: no bound asserted
};

TEST(ZlibStream, RoundTripsAwkwardInputs) {
    std::vector<uint8_t> all_values(256);
    for (int i = 0; i < 256; ++i) all_values[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    std::vector<uint8_t> period3(1000);
    for (size_t i = 0; i < period3.size(); ++i) period3[i] = static_cast<uint8_t>("xyz"[i % 3]);
    const RoundTrip cases[] = {
        {"empty", {}, 0},
        {"one byte", {0x42}, 0},
        {"two bytes (shorter than a match)", {7, 7}, 0},
        {"every byte value", all_values, 0},
        {"a run of 258 zeros (one longest match)", std::vector<uint8_t>(259, 0), 0},
        {"a run of 259 zeros", std::vector<uint8_t>(260, 0), 0},
        {"100000 zeros", std::vector<uint8_t>(100000, 0), 700},
        {"period 3, overlapping copies", period3, 80},
        {"70000 random bytes (more than the window)", random_bytes(70000, 1), 0},
        {"a copy 32768 bytes back (the farthest allowed)", repeated_at(32768), 0},
        {"a copy 32769 bytes back (out of reach)", repeated_at(32769), 0},
    };
    for (const RoundTrip &c : cases) {
        const std::vector<uint8_t> stream = zlib_compress(c.data.data(), c.data.size());
        ASSERT_GE(stream.size(), 6u) << c.what;
        EXPECT_EQ((stream[0] * 256 + stream[1]) % 31, 0) << c.what << ": zlib header check";
        EXPECT_EQ((stream[2] >> 1) & 3, 1) << c.what << ": the block uses the fixed codes";
        if (c.max_compressed) {
            EXPECT_LE(stream.size(), c.max_compressed) << c.what;
        }
        std::vector<uint8_t> out;
        std::string error;
        ASSERT_TRUE(zlib_decompress(stream.data(), stream.size(), c.data.size(), &out, &error))
            << c.what << ": " << error;
        EXPECT_TRUE(out == c.data)
            << c.what << ": " << out.size() << " bytes back of " << c.data.size();
    }
    // The copy within reach is found: the second 300 bytes cost far less
    // than 300 literals.
    const std::vector<uint8_t> near = repeated_at(32768), far = repeated_at(32769);
    EXPECT_LT(zlib_compress(near.data(), near.size()).size() + 200,
              zlib_compress(far.data(), far.size()).size());
}

struct BadStream {
    const char *what;
    std::vector<uint8_t> stream;
    size_t limit;
    const char *reason;  // a part of the error text
};

TEST(ZlibStream, RefusesMalformedStreamsWithAReason) {
    std::vector<uint8_t> good = zlib_compress(reinterpret_cast<const uint8_t *>("abcabcabc"), 9);
    std::vector<uint8_t> bad_adler = good;
    bad_adler.back() ^= 1;
    const BadStream cases[] = {
        {"too short", {0x78, 0x9c, 0x03}, 100, "too short"},
        {"not deflate (method 7)", {0x77, 0x9c, 0x03, 0, 0, 0, 0, 1}, 100, "not a zlib stream"},
        {"header check wrong", {0x78, 0x9d, 0x03, 0, 0, 0, 0, 1}, 100, "not a zlib stream"},
        {"preset dictionary", {0x78, 0xbb, 0, 0, 0, 0, 0, 0, 0, 0}, 100, "preset dictionary"},
        {"dynamic Huffman block", {0x78, 0x9c, 0x05, 0, 0, 0, 0, 0}, 100, "dynamic Huffman"},
        {"reserved block type", {0x78, 0x9c, 0x07, 0, 0, 0, 0, 0}, 100, "reserved"},
        {"stored length check",
         {0x78, 0x01, 0x01, 0x02, 0x00, 0xfd, 0xfe, 'a', 'b', 0, 0, 0, 0},
         100,
         "length check"},
        {"stored block runs past the end",
         {0x78, 0x01, 0x01, 0x09, 0x00, 0xf6, 0xff, 'a', 'b'},
         100,
         "ends inside a stored block"},
        // A match of length 3 at distance 1 as the very first symbol.
        {"distance before the start",
         {0x78, 0x9c, 0x03, 0x02, 0x00, 0, 0, 0, 0},
         100,
         "before the start"},
        {"more data than the limit", good, 8, "more data than expected"},
        {"Adler-32 wrong", bad_adler, 100, "Adler-32"},
    };
    for (const BadStream &c : cases) {
        std::vector<uint8_t> out = {1, 2, 3};
        std::string error;
        EXPECT_FALSE(zlib_decompress(c.stream.data(), c.stream.size(), c.limit, &out, &error))
            << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": error '" << error << "'";
    }
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_TRUE(zlib_decompress(good.data(), good.size(), 9, &out, &error))
        << "a limit equal to the size is enough: " << error;
}

// Every shortened copy of a valid stream is refused, without reading past
// its end (the sanitizers watch the host run).
TEST(ZlibStream, EveryTruncationIsRefused) {
    const std::vector<uint8_t> data = bytes_of("golden golden golden frames, golden frames");
    const std::vector<uint8_t> stream = zlib_compress(data.data(), data.size());
    for (size_t n = 0; n < stream.size(); ++n) {
        const std::vector<uint8_t> part(stream.begin(), stream.begin() + static_cast<long>(n));
        std::vector<uint8_t> out;
        std::string error;
        EXPECT_FALSE(zlib_decompress(part.data(), part.size(), 1000, &out, &error))
            << "the first " << n << " of " << stream.size() << " bytes";
    }
}

}  // namespace
