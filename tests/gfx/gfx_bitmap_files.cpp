// X bitmap files through the public calls: a file written by the test reads
// into the bits and the pixmap it describes, a pixmap written out reads back,
// and files that cannot be read or are malformed give their status.
// GoogleTest first: the Xlib macro None would clash with its internals.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "../support/pixels.h"

#include <cstdio>
#include <string>

namespace {

// Each test gets its own display connection and root window. Every path a test creates goes into
// written, and TearDown deletes those files, so a test that stops early at a failed ASSERT still
// leaves none behind. Paths are relative, so the files appear in the working directory of the test
// run.
class BitmapFiles : public ::testing::Test {
protected:
    void SetUp() override {
        display = XOpenDisplay(nullptr);
        // A fatal failure here makes GoogleTest skip the test body, so tests may use display
        // without checking it.
        ASSERT_NE(display, nullptr);
        root = XRootWindow(display, 0);
    }
    void TearDown() override {
        // The result of remove is ignored, so a recorded path that was never created does not fail
        // the test.
        for (const std::string &path : written) std::remove(path.c_str());
        XCloseDisplay(display);
    }
    // A file of the test's own, in binary mode so its bytes are exactly text.
    std::string WriteFile(const char *name, const std::string &text) {
        const std::string path = std::string("bitmap_files_") + name;
        FILE *file = std::fopen(path.c_str(), "wb");
        // EXPECT rather than ASSERT, because GoogleTest's fatal assertions only compile in
        // functions returning void; hence the separate null check below.
        EXPECT_NE(file, nullptr) << path;
        if (file) {
            std::fwrite(text.data(), 1, text.size(), file);
            std::fclose(file);
        }
        written.push_back(path);
        return path;
    }
    Display *display = nullptr;
    Window root = 0;
    std::vector<std::string> written;
};

// A 10 x 3 arrow-ish shape: row 0 = pixels 0 and 9, row 1 = pixels 1 to 8,
// row 2 = pixel 4. Rows of two bytes, least significant bit first.
const char kTenByThree[] =
    "#define arrow_width 10\r\n#define arrow_height 3\r\n#define arrow_x_hot 4\r\n#define arrow_y_hot 2\r\n"
    "static char arrow_bits[] = {\r\n   0x01, 0x02, 0xfe, 0x01, 0x10, 0x00};\r\n";
// States the shape apart from the bytes, so both can be checked against each other: in row 1, 0xfe
// sets pixels 1 to 7 and bit 0 of the following 0x01 sets pixel 8. Any y other than 0 or 1 counts
// as row 2, so callers must keep y within 0..2.
bool TenByThreeSet(int x, int y) {
    if (y == 0) return x == 0 || x == 9;
    if (y == 1) return x >= 1 && x <= 8;
    return x == 4;
}

TEST_F(BitmapFiles, FileReadsIntoBitsAndAPixmap) {
    const std::string path = WriteFile("arrow.xbm", kTenByThree);
    unsigned width = 0, height = 0;
    unsigned char *data = nullptr;
    // -9 is neither the hot spot in the file nor the -1 that means none, so a call that leaves
    // these alone is noticed.
    int x_hot = -9, y_hot = -9;
    ASSERT_EQ(XReadBitmapFileData(path.c_str(), &width, &height, &data, &x_hot, &y_hot), BitmapSuccess);
    EXPECT_EQ(width, 10u);
    EXPECT_EQ(height, 3u);
    EXPECT_EQ(x_hot, 4);
    EXPECT_EQ(y_hot, 2);
    const unsigned char expected[] = {0x01, 0x02, 0xfe, 0x01, 0x10, 0x00};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(data[i], expected[i]) << "byte " << i;
    XFree(data);

    Pixmap pixmap = None;
    // Cleared so that the sizes checked below must come from this second call.
    width = height = 0;
    ASSERT_EQ(XReadBitmapFile(display, root, path.c_str(), &width, &height, &pixmap, &x_hot, &y_hot),
              BitmapSuccess);
    ASSERT_NE(pixmap, None);
    EXPECT_EQ(width, 10u);
    EXPECT_EQ(height, 3u);
    const std::vector<uint32_t> pixels = ReadPixels(display, pixmap, 0, 0, 10, 3);
    // Fatal, because the loop indexes pixels row by row up to 2 * 10 + 9 = 29.
    ASSERT_EQ(pixels.size(), 30u);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(pixels[size_t(y * 10 + x)], TenByThreeSet(x, y) ? 1u : 0u) << "pixel (" << x << ", " << y << ")";
    XFreePixmap(display, pixmap);
}

TEST_F(BitmapFiles, X10ShortFileReadsAsBytes) {
    const std::string path = WriteFile("short.xbm",
        "#define s_width 12\n#define s_height 2\nstatic short s_bits[] = {\n   0x0801, 0x0f00};\n");
    unsigned width = 0, height = 0;
    unsigned char *data = nullptr;
    int x_hot = 0, y_hot = 0;
    ASSERT_EQ(XReadBitmapFileData(path.c_str(), &width, &height, &data, &x_hot, &y_hot), BitmapSuccess);
    EXPECT_EQ(width, 12u);
    EXPECT_EQ(x_hot, -1) << "no hot spot";
    EXPECT_EQ(y_hot, -1) << "no hot spot";
    // Each 16-bit value covers one 12-pixel row and unpacks low byte first: 0x0801 becomes 0x01,
    // 0x08, which sets pixels 0 and 11.
    const unsigned char expected[] = {0x01, 0x08, 0x00, 0x0f};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(data[i], expected[i]) << "byte " << i;
    XFree(data);
}

TEST_F(BitmapFiles, WrittenPixmapReadsBack) {
    // 9 x 2: a diagonal-ish pattern over the byte boundary.
    const char bits[] = {0x55, 0x01, (char)0xaa, 0x00};
    // A 9-pixel row takes two bytes, with pixel 8 in bit 0 of the second. The bits past pixel 8
    // are zero, so the bytes read back can be compared whole.
    Pixmap pixmap = XCreateBitmapFromData(display, root, bits, 9, 2);
    ASSERT_NE(pixmap, None);
    const std::string path = "bitmap_files_out.xbm";
    // Recorded by hand since WriteFile does not create this file, and before the first write so
    // that a failed ASSERT still gets it removed.
    written.push_back(path);
    // -1 stands for no hot spot. With 3, the y coordinate lies below the two rows and must still
    // come back unchanged. Both passes overwrite the same file.
    for (int hot : {-1, 3}) {
        ASSERT_EQ(XWriteBitmapFile(display, path.c_str(), pixmap, 9, 2, hot, hot), BitmapSuccess) << "hot " << hot;
        unsigned width = 0, height = 0;
        unsigned char *data = nullptr;
        int x_hot = 0, y_hot = 0;
        ASSERT_EQ(XReadBitmapFileData(path.c_str(), &width, &height, &data, &x_hot, &y_hot), BitmapSuccess);
        EXPECT_EQ(width, 9u);
        EXPECT_EQ(height, 2u);
        EXPECT_EQ(x_hot, hot);
        EXPECT_EQ(y_hot, hot);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(data[i], (unsigned char)bits[i]) << "byte " << i << ", hot " << hot;
        XFree(data);
    }
    // Binary mode keeps a carriage return visible to the line-end check.
    FILE *file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    char head[64] = {};
    // Reading one byte less than the buffer leaves a terminating zero for the std::string below.
    std::fread(head, 1, sizeof head - 1, file);
    std::fclose(file);
    // rfind with position 0 can only match at the very start, so this is a prefix test.
    EXPECT_EQ(std::string(head).rfind("#define bitmap_files_out_width 9\n", 0), 0u)
        << "named after the file, LF line ends: " << head;
    EXPECT_EQ(XWriteBitmapFile(display, path.c_str(), pixmap, 10, 2, -1, -1), BitmapNoMemory) << "past the pixmap";
    EXPECT_EQ(XWriteBitmapFile(display, path.c_str(), 0x7FFFFFF, 1, 1, -1, -1), BitmapNoMemory) << "no such pixmap";
    EXPECT_EQ(XWriteBitmapFile(display, "no_such_folder/x.xbm", pixmap, 9, 2, -1, -1), BitmapOpenFailed);
    XFreePixmap(display, pixmap);
}

TEST_F(BitmapFiles, UnreadableAndMalformedFilesGiveTheirStatus) {
    // Each text breaks one thing: 16 x 2 needs 2 * 2 = 4 bytes but lists 3, 65535 x 65535 declares
    // over 500 million bytes but lists one, and 0x123 is 291, above the 255 a byte holds.
    struct Case {
        const char *label, *text;
        int status;
    } cases[] = {
        {"empty", "", BitmapFileInvalid},
        {"no array", "#define a_width 1\n#define a_height 1\n", BitmapFileInvalid},
        {"too few values", "#define a_width 16\n#define a_height 2\nstatic char a_bits[] = {1, 2, 3};", BitmapFileInvalid},
        {"huge size", "#define a_width 65535\n#define a_height 65535\nstatic char a_bits[] = {1};", BitmapFileInvalid},
        {"value not a byte", "#define a_width 8\n#define a_height 1\nstatic char a_bits[] = {0x123};", BitmapFileInvalid},
    };
    int index = 0;
    for (const Case &c : cases) {
        const std::string path = WriteFile(("bad" + std::to_string(index++) + ".xbm").c_str(), c.text);
        unsigned width = 0, height = 0;
        unsigned char *data = nullptr;
        int x_hot = 0, y_hot = 0;
        EXPECT_EQ(XReadBitmapFileData(path.c_str(), &width, &height, &data, &x_hot, &y_hot), c.status) << c.label;
        // A failed read must leave no buffer for the caller to free.
        EXPECT_EQ(data, nullptr) << c.label;
        Pixmap pixmap = None;
        EXPECT_EQ(XReadBitmapFile(display, root, path.c_str(), &width, &height, &pixmap, &x_hot, &y_hot), c.status)
            << c.label;
        EXPECT_EQ(pixmap, None) << c.label;
    }
    unsigned width = 0, height = 0;
    unsigned char *data = nullptr;
    int x_hot = 0, y_hot = 0;
    EXPECT_EQ(XReadBitmapFileData("bitmap_files_missing.xbm", &width, &height, &data, &x_hot, &y_hot),
              BitmapOpenFailed);
    // A null file name is expected to give the same status as a file that cannot be opened.
    EXPECT_EQ(XReadBitmapFileData(nullptr, &width, &height, &data, &x_hot, &y_hot), BitmapOpenFailed);
}

}  // namespace
