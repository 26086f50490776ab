// Xlib's image layout rules: XCreateImage's sizes, pixels put and read back
// over every combination of depth, format, pad, unit and the two orders, and
// hand-built bytes decoded to the pixel the rules give. Each image's data is
// a heap block of exactly the bytes the rules give, so AddressSanitizer
// catches any access past it.
#include <gtest/gtest.h>

#include "gfx/image_layout.h"

#include <memory>
#include <string>
#include <vector>

namespace {

namespace il = image_layout;

// Any value other than the two bitmap formats prints as ZPixmap, including the format 3 that the
// refusal test sets.
const char *FormatName(int32_t format) {
    return format == il::kXYBitmap ? "XYBitmap" : format == il::kXYPixmap ? "XYPixmap" : "ZPixmap";
}

// Only reads fields, without computing a size or touching pixel data, so it can also describe
// layouts that IsValid refuses.
std::string Describe(const il::Layout &l) {
    return std::string(FormatName(l.format)) + " depth " + std::to_string(l.depth) + " bpp " +
           std::to_string(l.bits_per_pixel) + " " + std::to_string(l.width) + "x" + std::to_string(l.height) +
           " xoffset " + std::to_string(l.xoffset) + " pad " + std::to_string(l.bitmap_pad) + " unit " +
           std::to_string(l.bitmap_unit) + (l.byte_order == il::kMSBFirst ? " byte MSB" : " byte LSB") +
           (l.bitmap_bit_order == il::kMSBFirst ? " bit MSB" : " bit LSB") + " line " +
           std::to_string(l.bytes_per_line);
}

// Exactly size bytes, zeroed.
std::unique_ptr<uint8_t[]> Block(int64_t size) {
    // new leaves the bytes uninitialised, hence the loop. The size must not be negative:
    // DataSize's -1 would become a huge size_t, so the tests assert IsValid before they allocate
    // from it.
    std::unique_ptr<uint8_t[]> block(new uint8_t[size_t(size)]);
    for (int64_t i = 0; i < size; ++i) block[size_t(i)] = 0;
    return block;
}

// b & (b - 1) clears the lowest set bit, so the inner loop runs once per set bit: 0xB0 goes to
// 0xA0, 0x80, then 0, which counts three.
int BitCount(const uint8_t *data, int64_t size) {
    int count = 0;
    for (int64_t i = 0; i < size; ++i)
        for (uint8_t b = data[i]; b; b &= uint8_t(b - 1)) ++count;
    return count;
}

// A row is rounded up to the pad, then multiplied by the height and, for XYPixmap, by one plane
// per depth bit. Depth 4 ZPixmap, width 3, pad 8: 12 bits make 2 bytes, 4 for two rows. Depth 24
// XYPixmap, width 65535: 8192 bytes x 2 rows x 24 planes = 393216.
TEST(ImageLayout, CreatedSizesFollowDepthFormatAndPad) {
    // The xoffset lengthens a line only in the bitmap formats: offset 7 plus width 10 is 17 bits,
    // which pad 16 rounds to 4 bytes, while the ZPixmap with offset 5 still takes 3 x 4 = 12
    // bytes.
    struct Case {
        int32_t depth, format, xoffset, width, pad;
        int32_t bits_per_pixel, bytes_per_line;
        int64_t size;  // height 2
    } cases[] = {
        {1, il::kZPixmap, 0, 10, 32, 1, 4, 8},       {1, il::kXYBitmap, 0, 10, 8, 1, 2, 4},
        {1, il::kXYBitmap, 0, 10, 16, 1, 2, 4},      {1, il::kXYPixmap, 7, 10, 16, 1, 4, 8},
        {4, il::kZPixmap, 0, 3, 8, 4, 2, 4},         {4, il::kXYPixmap, 0, 3, 8, 1, 1, 8},
        {8, il::kZPixmap, 0, 65535, 8, 8, 65535, 131070},
        {15, il::kZPixmap, 0, 3, 32, 16, 8, 16},     {16, il::kZPixmap, 0, 3, 16, 16, 6, 12},
        {24, il::kZPixmap, 0, 10, 8, 32, 40, 80},    {24, il::kXYPixmap, 0, 65535, 8, 1, 8192, 393216},
        {32, il::kZPixmap, 5, 3, 32, 32, 12, 24},    {24, il::kXYPixmap, 0, 1, 32, 1, 4, 192},
    };
    for (const Case &c : cases) {
        // The final 0 leaves the line length to CreatedLayout, which is the value under test.
        const il::Layout l = il::CreatedLayout(c.depth, c.format, c.xoffset, c.width, 2, c.pad, 0);
        EXPECT_EQ(l.bits_per_pixel, c.bits_per_pixel) << Describe(l);
        EXPECT_EQ(l.bytes_per_line, c.bytes_per_line) << Describe(l);
        EXPECT_TRUE(il::IsValid(l)) << Describe(l);
        EXPECT_EQ(il::DataSize(l), c.size) << Describe(l);
        // Created layouts start with both orders LSBFirst and unit 32 whatever the format; tests
        // that need others overwrite the fields afterwards.
        EXPECT_EQ(l.byte_order, il::kLSBFirst);
        EXPECT_EQ(l.bitmap_unit, 32);
        EXPECT_EQ(l.bitmap_bit_order, il::kLSBFirst);
    }
    // 24 bits per pixel, when a program asks for it, packs three bytes.
    il::Layout packed = il::CreatedLayout(24, il::kZPixmap, 0, 3, 2, 32, 0);
    // Set before MinBytesPerLine is called, since that works from the layout's current fields: 3 x
    // 24 bits are 9 bytes, which pad 32 rounds up to 12.
    packed.bits_per_pixel = 24;
    packed.bytes_per_line = int32_t(il::MinBytesPerLine(packed));
    EXPECT_EQ(packed.bytes_per_line, 12);
    EXPECT_TRUE(il::IsValid(packed));
}

TEST(ImageLayout, InvalidLayoutsAndOverflowingSizesAreRefused) {
    // Four 32-bit pixels make a 16-byte line, so the case with 15 is exactly one byte short. Every
    // case starts from this accepted layout, so a refusal comes from its edit.
    const il::Layout good = il::CreatedLayout(24, il::kZPixmap, 0, 4, 4, 32, 0);
    ASSERT_TRUE(il::IsValid(good));
    struct Case {
        const char *what;
        // The lambdas capture nothing, so they convert to this plain function pointer.
        void (*edit)(il::Layout &);
    } cases[] = {
        {"depth 0", [](il::Layout &l) { l.depth = 0; }},
        {"depth 33", [](il::Layout &l) { l.depth = 33; }},
        {"format 3", [](il::Layout &l) { l.format = 3; }},
        {"XYBitmap of depth 24", [](il::Layout &l) { l.format = il::kXYBitmap; }},
        {"pad 0", [](il::Layout &l) { l.bitmap_pad = 0; }},
        {"pad 64", [](il::Layout &l) { l.bitmap_pad = 64; }},
        {"byte order 2", [](il::Layout &l) { l.byte_order = 2; }},
        {"bit order -1", [](il::Layout &l) { l.bitmap_bit_order = -1; }},
        {"bits per pixel 12", [](il::Layout &l) { l.bits_per_pixel = 12; }},
        {"bits per pixel below depth", [](il::Layout &l) { l.bits_per_pixel = 16; }},
        {"line shorter than a row", [](il::Layout &l) { l.bytes_per_line = 15; }},
        {"negative line", [](il::Layout &l) { l.bytes_per_line = -16; }},
        {"negative width", [](il::Layout &l) { l.width = -1; }},
        {"negative height", [](il::Layout &l) { l.height = -1; }},
        {"negative xoffset", [](il::Layout &l) { l.xoffset = -1; }},
        {"unit 24 for a bitmap", [](il::Layout &l) { l.format = il::kXYPixmap; l.bitmap_unit = 24; }},
        {"2^28 rows of 16 bytes", [](il::Layout &l) { l.height = 1 << 28; }},
        {"24 planes of 2^27 bytes",
         [](il::Layout &l) { l.format = il::kXYPixmap; l.bytes_per_line = 1 << 20; l.height = 128; }},
        {"width whose line does not fit", [](il::Layout &l) { l.width = 0x7FFFFFFF; l.bytes_per_line = 0x7FFFFFFF; }},
    };
    // Each edit gets a fresh copy. The size cases fail on their totals: 2^28 rows x 16 bytes is
    // 2^32, and 24 planes x 2^20 x 128 is 3,221,225,472, both past the largest 32-bit signed int.
    // DataSize must agree with IsValid by returning -1 instead of a wrapped size.
    for (const Case &c : cases) {
        il::Layout l = good;
        c.edit(l);
        EXPECT_FALSE(il::IsValid(l)) << c.what << ": " << Describe(l);
        EXPECT_EQ(il::DataSize(l), -1) << c.what;
    }
    // A unit that no pixel uses is not looked at.
    il::Layout words = good;
    // Whole 32-bit pixels are addressed by bytes, so unit 0 passes here, while unit 24 is refused
    // above once the format is XYPixmap.
    words.bitmap_unit = 0;
    EXPECT_TRUE(il::IsValid(words));
    // XCreateImage's default line for a width whose bytes overflow an int.
    EXPECT_FALSE(il::IsValid(il::CreatedLayout(32, il::kZPixmap, 0, 0x7FFFFFFF, 1, 32, 0)));
}

// Some pixel value for (x, y) that uses every bit the depth has.
uint32_t Pattern(int32_t x, int32_t y, int32_t depth) {
    // Depends on nothing but its arguments, so the tests recompute the expected value instead of
    // storing it. The products wrap as unsigned arithmetic. The mask at the end matters because
    // GetPixel returns no bits above the depth, and an unmasked value would never compare equal at
    // depth 15, for example.
    uint32_t v = uint32_t(x) * 0x9E3779B1u ^ uint32_t(y) * 0x85EBCA77u;
    v ^= v >> 13;
    return (v * 0xC2B2AE35u) & il::DepthMask(depth);
}

// Every combination a program may give: depths 1 to 32 in each format that
// allows them, every pad and unit, both orders.
std::vector<il::Layout> AllCombinations(int32_t width, int32_t height, int32_t xoffset) {
    std::vector<il::Layout> all;
    const int32_t depths[] = {1, 4, 8, 15, 16, 24, 32};
    for (int32_t format : {il::kXYBitmap, il::kXYPixmap, il::kZPixmap})
        for (int32_t depth : depths) {
            // XYBitmap exists for depth 1 only; IsValid refuses it at other depths.
            if (format == il::kXYBitmap && depth != 1) continue;
            for (int32_t pad : {8, 16, 32})
                for (int32_t unit : {8, 16, 32})
                    for (int32_t byte_order : {il::kLSBFirst, il::kMSBFirst})
                        for (int32_t bit_order : {il::kLSBFirst, il::kMSBFirst}) {
                            // The offset is passed to the bitmap formats only, as ZPixmap rows do
                            // not use it.
                            il::Layout l = il::CreatedLayout(depth, format, format == il::kZPixmap ? 0 : xoffset,
                                                             width, height, pad, 0);
                            // Unit and orders are replaced after creation. The line length stays
                            // as computed from width, offset and pad, so some rows end up shorter
                            // than their unit.
                            l.bitmap_unit = unit;
                            l.byte_order = byte_order;
                            l.bitmap_bit_order = bit_order;
                            all.push_back(l);
                        }
        }
    return all;
}

TEST(ImageLayout, EveryCombinationRoundTripsItsPixelsInsideItsBytes) {
    // Offset 5 plus width 13 is 18 bits, so rows start and end inside a byte, cross a 16-bit unit
    // and take 3 bytes at pad 8 but 4 at pad 16 or 32. At 4 bits per pixel, 13 pixels end on half
    // a byte.
    const std::vector<il::Layout> all = AllCombinations(13, 3, 5);
    // One depth for XYBitmap and seven for each of the other formats make 15 pairs, times 3 pads,
    // 3 units, 2 byte orders and 2 bit orders: 540. Adding a depth or a pad to the lists changes
    // this number.
    ASSERT_EQ(all.size(), 540u);
    for (const il::Layout &l : all) {
        ASSERT_TRUE(il::IsValid(l)) << Describe(l);
        const int64_t size = il::DataSize(l);
        auto data = Block(size);
        // All pixels are put before any is read, so a put that disturbs a neighbour shows up in
        // the reads below.
        for (int32_t y = 0; y < l.height; ++y)
            for (int32_t x = 0; x < l.width; ++x) il::PutPixel(l, data.get(), x, y, Pattern(x, y, l.depth));
        for (int32_t y = 0; y < l.height; ++y) {
            for (int32_t x = 0; x < l.width; ++x)
                ASSERT_EQ(il::GetPixel(l, data.get(), x, y), Pattern(x, y, l.depth))
                    << Describe(l) << " at (" << x << ", " << y << ")";
            // Decoding starts at x = 2, so the first pixel wanted is not at the start of the row,
            // and the buffer holds exactly the 11 pixels asked for. Entry 0 is therefore pixel 2,
            // hence the x - 2 below.
            std::vector<uint32_t> row(size_t(l.width) - 2);
            il::DecodeRow(l, data.get(), 2, y, l.width - 2, row.data());
            for (int32_t x = 2; x < l.width; ++x)
                ASSERT_EQ(row[size_t(x - 2)], Pattern(x, y, l.depth)) << Describe(l) << " row " << y << " x " << x;
        }
        // Writing a row back as read changes no byte; writing other values
        // through EncodeRow reads back as those values.
        std::vector<uint8_t> before(data.get(), data.get() + size);
        // Row 1 is the middle of three, so it has pixels of other rows on both sides.
        std::vector<uint32_t> row(size_t(l.width));
        il::DecodeRow(l, data.get(), 0, 1, l.width, row.data());
        il::EncodeRow(l, data.get(), 0, 1, l.width, row.data());
        // Compares the whole block, not just row 1, so padding bits and the neighbouring rows are
        // covered too.
        ASSERT_EQ(std::vector<uint8_t>(data.get(), data.get() + size), before) << Describe(l);
        // Complementing changes every pixel of the row, so an EncodeRow that wrote nothing would
        // fail. The mask drops the ones that ~ sets above the depth: at depth 4, 3 becomes 0xC.
        for (uint32_t &v : row) v = ~v & il::DepthMask(l.depth);
        il::EncodeRow(l, data.get(), 0, 1, l.width, row.data());
        for (int32_t x = 0; x < l.width; ++x)
            ASSERT_EQ(il::GetPixel(l, data.get(), x, 1), row[size_t(x)]) << Describe(l) << " x " << x;

        // Each pixel bit has a bit of its own: all ones set exactly
        // width x height x depth bits where bits per pixel equals the depth.
        if (l.format != il::kZPixmap || l.bits_per_pixel == l.depth) {
            // Two pixels sharing a bit would lower the count, and a put spilling into padding
            // would raise it. At depth 4 the total is 13 x 3 x 4 = 156. Depth 15 in 16 bits and 24
            // in 32 are left out in ZPixmap because a put also stores the bits above the depth.
            auto ones = Block(size);
            for (int32_t y = 0; y < l.height; ++y)
                for (int32_t x = 0; x < l.width; ++x) il::PutPixel(l, ones.get(), x, y, 0xFFFFFFFFu);
            EXPECT_EQ(BitCount(ones.get(), size), l.width * l.height * l.depth) << Describe(l);
        }
    }
}

TEST(ImageLayout, HandBuiltBytesGiveTheRulesPixel) {
    // bytes is the complete image data, one row high, with its planes one after another for
    // XYPixmap.
    struct Case {
        const char *what;
        il::Layout layout;
        std::vector<uint8_t> bytes;
        int32_t x, y;
        uint32_t pixel;
    };
    // Byte-padded ZPixmap, one row high. The line is recomputed after bits_per_pixel changes: two
    // packed 24-bit pixels need 6 bytes, not the 8 that CreatedLayout gives for 32 bits each.
    auto z = [](int32_t depth, int32_t bpp, int32_t order, int32_t width) {
        il::Layout l = il::CreatedLayout(depth, il::kZPixmap, 0, width, 1, 8, 0);
        l.bits_per_pixel = bpp;
        l.byte_order = order;
        l.bytes_per_line = int32_t(il::MinBytesPerLine(l));
        return l;
    };
    // The two orders combine within a unit. With unit 32, MSB bits and LSB bytes, pixel 0 is the
    // top bit of the 32-bit word, and the word's top byte is stored last, so it lands in byte 3 as
    // 0x80. An xoffset of 3 moves pixel 0 to bit 3, which is 0x08.
    auto bits = [](int32_t format, int32_t depth, int32_t unit, int32_t byte_order, int32_t bit_order,
                   int32_t width, int32_t xoffset, int32_t pad) {
        il::Layout l = il::CreatedLayout(depth, format, xoffset, width, 1, pad, 0);
        l.bitmap_unit = unit;
        l.byte_order = byte_order;
        l.bitmap_bit_order = bit_order;
        return l;
    };
    const int32_t L = il::kLSBFirst, M = il::kMSBFirst;
    const Case cases[] = {
        {"24 in 32, MSBFirst", z(24, 32, M, 1), {0x00, 0x12, 0x34, 0x56}, 0, 0, 0x123456},
        {"24 in 32, LSBFirst", z(24, 32, L, 1), {0x56, 0x34, 0x12, 0x00}, 0, 0, 0x123456},
        {"24 in 32 drops the top byte", z(24, 32, L, 1), {0x56, 0x34, 0x12, 0xAB}, 0, 0, 0x123456},
        {"32 keeps the top byte", z(32, 32, M, 1), {0xAB, 0x12, 0x34, 0x56}, 0, 0, 0xAB123456},
        {"24 packed, MSBFirst, second pixel", z(24, 24, M, 2), {0, 0, 0, 0x12, 0x34, 0x56}, 1, 0, 0x123456},
        {"24 packed, LSBFirst", z(24, 24, L, 1), {0x56, 0x34, 0x12}, 0, 0, 0x123456},
        {"16 LSBFirst", z(16, 16, L, 1), {0x34, 0x12}, 0, 0, 0x1234},
        {"16 MSBFirst", z(16, 16, M, 1), {0x12, 0x34}, 0, 0, 0x1234},
        {"15 drops bit 15", z(15, 16, L, 1), {0x34, 0x92}, 0, 0, 0x1234},
        {"8", z(8, 8, L, 3), {1, 2, 0xFE}, 2, 0, 0xFE},
        {"4 LSBFirst, even pixel low nibble", z(4, 4, L, 2), {0x21}, 0, 0, 1},
        {"4 LSBFirst, odd pixel high nibble", z(4, 4, L, 2), {0x21}, 1, 0, 2},
        {"4 MSBFirst, even pixel high nibble", z(4, 4, M, 2), {0x21}, 0, 0, 2},
        {"depth 1 ZPixmap, bit order MSBFirst", bits(il::kZPixmap, 1, 8, L, M, 8, 0, 8), {0x80}, 0, 0, 1},
        {"depth 1, bit order MSBFirst, pixel 7", bits(il::kXYBitmap, 1, 8, L, M, 8, 0, 8), {0x01}, 7, 0, 1},
        {"depth 1, bit order LSBFirst", bits(il::kXYBitmap, 1, 8, M, L, 8, 0, 8), {0x01}, 0, 0, 1},
        {"unit 32, LSB bytes, MSB bits: pixel 0 is bit 7 of byte 3",
         bits(il::kXYBitmap, 1, 32, L, M, 32, 0, 32), {0, 0, 0, 0x80}, 0, 0, 1},
        {"unit 16, MSB bytes, LSB bits: pixel 0 is bit 0 of byte 1",
         bits(il::kXYBitmap, 1, 16, M, L, 16, 0, 16), {0, 0x01}, 0, 0, 1},
        {"unit 16, MSB bytes, LSB bits: pixel 8 is bit 0 of byte 0",
         bits(il::kXYBitmap, 1, 16, M, L, 16, 0, 16), {0x01, 0}, 8, 0, 1},
        {"xoffset 3", bits(il::kXYBitmap, 1, 8, L, L, 4, 3, 8), {0x08}, 0, 0, 1},
        {"a row shorter than its unit keeps its one byte",
         bits(il::kXYBitmap, 1, 32, M, L, 8, 0, 8), {0x01}, 0, 0, 1},
        {"XYPixmap depth 2: the first plane is the high bit",
         bits(il::kXYPixmap, 2, 8, L, L, 8, 0, 8), {0x01, 0x00}, 0, 0, 2},
        {"XYPixmap depth 2: the second plane is the low bit",
         bits(il::kXYPixmap, 2, 8, L, L, 8, 0, 8), {0x00, 0x02}, 1, 0, 1},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(il::IsValid(c.layout)) << c.what << ": " << Describe(c.layout);
        // Checks the length of the hand-written bytes first, so a miscounted case stops here
        // instead of reading past its block.
        ASSERT_EQ(il::DataSize(c.layout), int64_t(c.bytes.size())) << c.what << ": " << Describe(c.layout);
        auto data = Block(int64_t(c.bytes.size()));
        for (size_t i = 0; i < c.bytes.size(); ++i) data[i] = c.bytes[i];
        EXPECT_EQ(il::GetPixel(c.layout, data.get(), c.x, c.y), c.pixel) << c.what;
        // DecodeRow is asked for this one pixel and must agree with GetPixel, also when it starts
        // in the middle of a byte.
        uint32_t decoded = 0;
        il::DecodeRow(c.layout, data.get(), c.x, c.y, 1, &decoded);
        EXPECT_EQ(decoded, c.pixel) << c.what;
        // Putting the pixel into zeroed bytes gives back the bytes (less any
        // bits above the depth, which a put stores but the case's bytes
        // may hold as noise).
        auto written = Block(int64_t(c.bytes.size()));
        il::PutPixel(c.layout, written.get(), c.x, c.y, c.pixel);
        EXPECT_EQ(il::GetPixel(c.layout, written.get(), c.x, c.y), c.pixel) << c.what;
    }
    // Writing the MSBFirst 0x123456 gives the bytes 00 12 34 56.
    const il::Layout msb = z(24, 32, M, 1);
    // A put and a get that shared the same mistake would pass every round trip above, so this put
    // is compared with literal bytes.
    auto data = Block(4);
    il::PutPixel(msb, data.get(), 0, 0, 0x123456);
    EXPECT_EQ(std::vector<uint8_t>(data.get(), data.get() + 4), (std::vector<uint8_t>{0, 0x12, 0x34, 0x56}));
}

// The wide way of the masked word copy gives the plain loop's words on
// awkward lengths and misaligned sources, and writes nothing past the count.
TEST(ImageLayout, WideMaskedWordsMatchThePlainLoop) {
    if (!il::WideWordsAvailable()) GTEST_SKIP() << "no AVX2 here: the plain loop is the only way";
    // 80 words plus the largest shift of 3 bytes; the longest copy reads 67 words, 268 bytes, from
    // there.
    std::vector<uint8_t> source(4 * 80 + 3);
    // 37 is odd, so any 256 consecutive bytes are all different and a word read from the wrong
    // offset does not match.
    for (size_t i = 0; i < source.size(); ++i) source[i] = uint8_t(i * 37 + 11);
    // AVX2 registers hold eight 32-bit words, so the counts sit on and around multiples of 8: 7, 8
    // and 9, up to 67, which is eight full registers and 3 words left over.
    for (int32_t count : {0, 1, 7, 8, 9, 15, 16, 31, 32, 33, 67})
        for (size_t shift : {0, 1, 3})
            for (uint32_t mask : {0xFFFFFFFFu, 0x00FFFFFFu, 0x0F0F0F0Fu}) {
                // Both outputs carry two extra words of a known filler, and they start out equal.
                std::vector<uint32_t> plain(size_t(count) + 2, 0xDEADBEEFu), wide = plain;
                il::MaskWords(plain.data(), source.data() + shift, count, mask, false);
                il::MaskWords(wide.data(), source.data() + shift, count, mask, true);
                ASSERT_EQ(wide, plain) << "count " << count << ", source shifted " << shift << ", mask " << std::hex
                                       << mask;
                // The comparison above would still pass if both ways overran alike, so the first
                // word past the count is checked on its own.
                EXPECT_EQ(wide[size_t(count)], 0xDEADBEEFu) << "count " << count << ": a word past the count";
            }
}

}  // namespace
