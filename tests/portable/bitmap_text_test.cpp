// The X bitmap text format: what files of each form read as, which malformed
// ones are refused with which status, and that what is written reads back.
#include <gtest/gtest.h>

#include "gfx/bitmap_text.h"

#include <string>
#include <vector>

namespace {

// One input text and what parsing it must give. For a case whose status is not kBitmapSuccess, the
// test compares the status alone, so the size, hot spot and bits in that row are fillers and may
// hold anything.
struct ReadCase {
    const char *label;
    const char *text;
    int status;
    unsigned width, height;
    // -1 stands for a coordinate the text doesn't define. Each is tracked on its own, so a file
    // with just a y_hot line expects x_hot -1 and y_hot 0.
    int x_hot, y_hot;
    // Rows follow one another, each padded to whole bytes, so the count is (width + 7) / 8 *
    // height: a 10 by 2 bitmap takes 2 * 2 = 4 bytes.
    std::vector<unsigned char> bits;
};

// Short values are split low byte first: at width 12 a row needs two bytes, so 0x0f01 becomes
// 0x01, 0x0f. At width 20 it needs three, so 0x2211, 0x4433 give 0x11, 0x22, 0x33 and 0x44 is
// dropped. The "too few values" row needs 2 * 2 = 4 bytes and supplies three. The "huge size" row
// asks for 8192 * 65535 bytes, over 500 million, with two values present, so the declared size
// alone must not make a file acceptable.
const ReadCase kReadCases[] = {
    {"unsigned char with hot spot",
     "#define arrow_width 10\n#define arrow_height 2\n#define arrow_x_hot 3\n#define arrow_y_hot 1\n"
     "static unsigned char arrow_bits[] = {\n   0x01, 0x02, 0xff, 0x03};\n",
     kBitmapSuccess, 10, 2, 3, 1, {0x01, 0x02, 0xff, 0x03}},
    {"plain char, CR-LF lines, no hot spot",
     "#define b_width 8\r\n#define b_height 3\r\nstatic char b_bits[] = {\r\n0x80,0x7F,\r\n 0X0a };\r\n",
     kBitmapSuccess, 8, 3, -1, -1, {0x80, 0x7f, 0x0a}},
    {"X10 shorts, width 12 (rows of one 16-bit value, two bytes kept)",
     "#define s_width 12\n#define s_height 2\nstatic short s_bits[] = {\n 0x0f01, 0xabcd};\n",
     kBitmapSuccess, 12, 2, -1, -1, {0x01, 0x0f, 0xcd, 0xab}},
    {"X10 shorts, width 20 (rows of two values, the last one's high byte dropped)",
     "#define s_width 20\n#define s_height 1\nstatic short s_bits[] = { 0x2211, 0x4433 };\n",
     kBitmapSuccess, 20, 1, -1, -1, {0x11, 0x22, 0x33}},
    {"X10 shorts, width 5 (one byte of each value)",
     "#define s_width 5\n#define s_height 2\nstatic short s_bits[] = { 0x001f, 0x0011 };\n",
     kBitmapSuccess, 5, 2, -1, -1, {0x1f, 0x11}},
    {"decimal values, comment and other lines skipped, extra values ignored",
     "/* a comment */\n#define x_width 3\n#define other 77\n#define x_height 1\nstatic unsigned char x_bits[] = { 5, 9 };\n",
     kBitmapSuccess, 3, 1, -1, -1, {5}},
    {"const array after a comment line, as image editors write it",
     "/* Created with an editor */\n#define c_width 4\n#define c_height 1\nstatic const unsigned char c_bits[] = {\n   0x0a, };\n",
     kBitmapSuccess, 4, 1, -1, -1, {0x0a}},
    {"one hot-spot coordinate only", "#define h_width 1\n#define h_height 1\n#define h_y_hot 0\nstatic char h_bits[] = {1};",
     kBitmapSuccess, 1, 1, -1, 0, {1}},
    {"empty file", "", kBitmapFileInvalid, 0, 0, -1, -1, {}},
    {"no array", "#define a_width 1\n#define a_height 1\n", kBitmapFileInvalid, 0, 0, -1, -1, {}},
    {"no height", "#define a_width 8\nstatic char a_bits[] = { 0x00 };\n", kBitmapFileInvalid, 0, 0, -1, -1, {}},
    {"zero width", "#define a_width 0\n#define a_height 1\nstatic char a_bits[] = { 0 };\n", kBitmapFileInvalid, 0, 0, -1, -1, {}},
    {"width past 65535", "#define a_width 65536\n#define a_height 1\nstatic char a_bits[] = { 0 };\n",
     kBitmapFileInvalid, 0, 0, -1, -1, {}},
    {"width past 32 bits", "#define a_width 99999999999\n#define a_height 1\nstatic char a_bits[] = { 0 };\n",
     kBitmapFileInvalid, 0, 0, -1, -1, {}},
    {"huge size with few values", "#define a_width 65535\n#define a_height 65535\nstatic char a_bits[] = { 0, 1 };\n",
     kBitmapFileInvalid, 0, 0, -1, -1, {}},
    {"too few values", "#define a_width 9\n#define a_height 2\nstatic char a_bits[] = { 1, 2, 3 };\n",
     kBitmapFileInvalid, 0, 0, -1, -1, {}},
    {"value past a byte", "#define a_width 8\n#define a_height 1\nstatic char a_bits[] = { 0x100 };\n",
     kBitmapFileInvalid, 0, 0, -1, -1, {}},
    {"value past 16 bits", "#define a_width 8\n#define a_height 1\nstatic short a_bits[] = { 0x10000 };\n",
     kBitmapFileInvalid, 0, 0, -1, -1, {}},
    {"not a number", "#define a_width 8\n#define a_height 2\nstatic char a_bits[] = { 0x1, zz };\n",
     kBitmapFileInvalid, 0, 0, -1, -1, {}},
    {"bare 0x", "#define a_width 8\n#define a_height 1\nstatic char a_bits[] = { 0x };\n",
     kBitmapFileInvalid, 0, 0, -1, -1, {}},
    {"missing comma", "#define a_width 8\n#define a_height 2\nstatic char a_bits[] = { 0x1 0x2 };\n",
     kBitmapFileInvalid, 0, 0, -1, -1, {}},
    {"ends inside the array", "#define a_width 8\n#define a_height 2\nstatic char a_bits[] = { 0x1,",
     kBitmapFileInvalid, 0, 0, -1, -1, {}},
    {"array of another type", "#define a_width 8\n#define a_height 1\nstatic int a_bits[] = { 1 };\n",
     kBitmapFileInvalid, 0, 0, -1, -1, {}},
    {"hot spot past int", "#define a_width 1\n#define a_height 1\n#define a_x_hot 4000000000\n#define a_y_hot 0\nstatic char a_bits[] = {0};",
     kBitmapFileInvalid, 0, 0, -1, -1, {}},
};

TEST(BitmapText, ReadsEachFormAndRefusesMalformedFiles) {
    for (const ReadCase &c : kReadCases) {
        // A fresh object for each case keeps a hot spot or bits from an earlier one from
        // satisfying the checks of the next.
        BitmapText out;
        out.width = 77;  // must stay untouched on failure
        // The size leaves out the terminating NUL, so the empty file is handed over as zero bytes.
        const int status = ParseBitmapText(c.text, std::string(c.text).size(), out);
        // A wrong status ends the whole test, because comparing the fields below would mean
        // nothing; the cases after it are then not run.
        ASSERT_EQ(status, c.status) << c.label;
        if (status != kBitmapSuccess) {
            EXPECT_EQ(out.width, 77u) << c.label << ": the result is left alone on failure";
            continue;
        }
        EXPECT_EQ(out.width, c.width) << c.label;
        EXPECT_EQ(out.height, c.height) << c.label;
        EXPECT_EQ(out.x_hot, c.x_hot) << c.label;
        EXPECT_EQ(out.y_hot, c.y_hot) << c.label;
        // Vector equality compares lengths too, so the surplus 9 in the "decimal values" case
        // would fail here if it were kept.
        EXPECT_EQ(out.bits, c.bits) << c.label;
    }
}

TEST(BitmapText, TextIsNotReadPastItsSize) {
    const std::string text = "#define a_width 8\n#define a_height 2\nstatic char a_bits[] = { 0x1, 0x2 };";
    BitmapText out;
    // The last six characters are "0x2 };", so the size ends just after "0x1, ". The rest still
    // lies in memory behind it, and a parser that ignored the size would find the second value and
    // report success.
    EXPECT_EQ(ParseBitmapText(text.data(), text.size() - 6, out), kBitmapFileInvalid) << "cut before the last value";
    EXPECT_EQ(ParseBitmapText(text.data(), text.size(), out), kBitmapSuccess);
}

TEST(BitmapText, WrittenTextReadsBack) {
    // The widths sit on both sides of byte boundaries: 1, 7 and 8 take one byte per row, 9 and 16
    // take two, 33 takes five.
    for (unsigned width : {1u, 7u, 8u, 9u, 16u, 33u}) {
        // -1 must come back as no hot spot, while 0 is a real coordinate and must not be mistaken
        // for a missing one. With 5 the spot lies below the three rows, so the round trip also
        // covers a hot spot outside the bitmap.
        for (int hot : {-1, 0, 5}) {
            BitmapText bitmap;
            bitmap.width = width;
            bitmap.height = 3;
            bitmap.x_hot = hot;
            bitmap.y_hot = hot;
            // The bytes run 1, 38, 75 and so on, wrapping at 256, so a swapped or shifted byte
            // shows. At width 1 the values also have bits set beyond the single pixel, and those
            // padding bits must survive the round trip as well.
            for (size_t i = 0; i < (width + 7) / 8 * 3; ++i) bitmap.bits.push_back((unsigned char)(i * 37 + 1));
            const std::string text = FormatBitmapText("icon", bitmap);
            BitmapText back;
            ASSERT_EQ(ParseBitmapText(text.data(), text.size(), back), kBitmapSuccess) << text;
            EXPECT_EQ(back.width, width) << text;
            EXPECT_EQ(back.height, 3u) << text;
            EXPECT_EQ(back.x_hot, hot) << text;
            EXPECT_EQ(back.y_hot, hot) << text;
            EXPECT_EQ(back.bits, bitmap.bits) << text;
        }
    }
    // The reader accepts many layouts, so a round trip can't notice a change in the written one.
    // This compares the exact text: order of the lines, lower-case two-digit hex, the indent and
    // the final newline.
    BitmapText one;
    one.width = 2;
    one.height = 1;
    one.x_hot = 1;
    one.y_hot = 0;
    one.bits = {0x03};
    EXPECT_EQ(FormatBitmapText("dot", one),
              "#define dot_width 2\n#define dot_height 1\n#define dot_x_hot 1\n#define dot_y_hot 0\n"
              "static unsigned char dot_bits[] = {\n   0x03};\n");
}

}  // namespace
