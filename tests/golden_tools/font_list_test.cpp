// The font list kept beside the golden references.
#include <gtest/gtest.h>

#include "tools/golden/font_list.h"

#include <string>
#include <vector>

namespace {

// Parses the text and compares the result field by field, so a failure names the record and the
// field. The ASSERT lines leave only this helper, not the calling test; the size check has to come
// before the loop, which indexes want by the length of back.
void expect_records(const std::string &text, const std::vector<FontRecord> &want) {
    std::vector<FontRecord> back;
    std::string error;
    ASSERT_TRUE(parse_font_list(text, &back, &error)) << error;
    ASSERT_EQ(back.size(), want.size()) << text;
    for (size_t i = 0; i < back.size(); ++i) {
        EXPECT_EQ(back[i].xlfd, want[i].xlfd) << "record " << i;
        EXPECT_EQ(back[i].face, want[i].face) << "record " << i;
        EXPECT_EQ(back[i].ascent, want[i].ascent) << "record " << i;
        EXPECT_EQ(back[i].descent, want[i].descent) << "record " << i;
        EXPECT_EQ(back[i].m_width, want[i].m_width) << "record " << i;
    }
}

TEST(FontList, FormattedRecordsReadBack) {
    const std::vector<FontRecord> records = {
        {"-misc-fixed-medium-r-normal--13-*", "DejaVu Sans Mono", 12, 3, 8},
        {"fixed", "Some Face", 0, 0, 0},
    };
    EXPECT_EQ(format_font_record(records[0]),
              "-misc-fixed-medium-r-normal--13-*\tDejaVu Sans Mono\t12\t3\t8\n");
    // A record ends with its own newline, so joining two formatted records already gives a valid
    // list. Blank lines before, between or after records must not produce records of their own.
    const std::string text = format_font_record(records[0]) + format_font_record(records[1]);
    expect_records(text, records);
    expect_records("\n" + text + "\n\n", records);
    expect_records("fixed\tSome Face\t0\t0\t0\r\n", {records[1]});  // written on Windows
    // An empty text is a valid list with no records, not an error.
    expect_records("", {});
}

TEST(FontList, RefusesLinesThatAreNotRecords) {
    const char *good = "fixed\tFace\t12\t3\t8\n";
    struct Case {
        const char *what;
        std::string text;
        const char *line;
    };
    const Case cases[] = {
        {"four fields", "fixed\tFace\t12\t3\n", "line 1 "},
        {"six fields", std::string(good) + "fixed\tFace\t12\t3\t8\t9\n", "line 2 "},
        {"spaces for tabs", "fixed Face 12 3 8\n", "line 1 "},
        {"empty face", "fixed\t\t12\t3\t8\n", "line 1 "},
        {"negative ascent", "fixed\tFace\t-12\t3\t8\n", "line 1 "},
        {"not a number", std::string(good) + "\n" + "fixed\tFace\t12\tthree\t8\n", "line 3 "},
        {"a number too long", "fixed\tFace\t1234567\t3\t8\n", "line 1 "},
    };
    for (const Case &c : cases) {
        // The list starts with one record, so finding it empty afterwards shows that the parser
        // drops what was there before, as well as good records read ahead of the bad line.
        std::vector<FontRecord> records(1);
        std::string error;
        EXPECT_FALSE(parse_font_list(c.text, &records, &error)) << c.what;
        // Searching backwards from position 0 can only match at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(error.rfind(c.line, 0), 0u) << c.what << ": error '" << error << "'";
        EXPECT_TRUE(records.empty()) << c.what;
    }
}

TEST(FontList, MismatchNamesBothFonts) {
    const FontRecord reference = {"-misc-fixed-medium-r-normal--13-*", "DejaVu Sans Mono", 12, 3,
                                  8};
    // An empty message means that the fonts agree.
    EXPECT_EQ(font_mismatch(reference, reference), "");
    struct Case {
        const char *what;
        FontRecord actual;
        const char *shown;  // how the actual font appears in the message
    };
    // Each case changes a single field of the reference, so a comparison that skipped that field
    // would fail exactly one case.
    const Case cases[] = {
        {"another face",
         {reference.xlfd, "Liberation Mono", 12, 3, 8},
         "'Liberation Mono' (ascent 12, descent 3, \"M\" 8 wide)"},
        {"another ascent", {reference.xlfd, "DejaVu Sans Mono", 13, 3, 8}, "(ascent 13,"},
        {"another descent", {reference.xlfd, "DejaVu Sans Mono", 12, 4, 8}, "descent 4,"},
        {"another width", {reference.xlfd, "DejaVu Sans Mono", 12, 3, 9}, "\"M\" 9 wide"},
    };
    for (const Case &c : cases) {
        const std::string message = font_mismatch(reference, c.actual);
        EXPECT_NE(message.find("'DejaVu Sans Mono' (ascent 12, descent 3, \"M\" 8 wide)"),
                  std::string::npos)
            << c.what << ": " << message;
        EXPECT_NE(message.find(reference.xlfd), std::string::npos) << c.what << ": " << message;
        EXPECT_NE(message.find(std::string("this system gives ")), std::string::npos) << c.what;
        // The search begins at the phrase that introduces the actual font, so the reference's own
        // description cannot satisfy it. If the phrase is absent the start is npos, nothing is
        // found and the check still fails.
        EXPECT_NE(message.find(c.shown, message.find("this system gives")), std::string::npos)
            << c.what << ": " << message;
    }
}

}  // namespace
