// The mapping from X font names to GDI font parameters.
#include <gtest/gtest.h>

#include "gfx/xlfd_name.h"
#include "xlfd_cases.h"

#include <string>

namespace {

using xlfd_cases::Case;
using xlfd_cases::kCases;

// Each row of the shared table is checked field by field. The expectations don't stop the loop, so
// one run reports every bad row, and the label tells which name it was.
TEST(XlfdName, MapsNamesToFaceHeightWeightAndSlant) {
    for (const Case &c : kCases) {
        // A row may hold a null name, from which a std::string must not be built, so it is
        // labelled NULL without quotes.
        const std::string label = c.name ? std::string("\"") + c.name + "\"" : "NULL";
        const XlfdFontChoice choice = MapXlfdName(c.name);
        EXPECT_STREQ(choice.face, c.face) << label;
        EXPECT_EQ(choice.height, c.height) << label;
        EXPECT_EQ(choice.weight, c.weight) << label;
        EXPECT_EQ(choice.italic, c.italic) << label;
        // The table has no pitch column: a row expecting Consolas must be fixed width with 0x31,
        // any other face must not be and has 0x22. A second fixed-width face in the table would
        // need this line widened.
        const bool fixed = std::string(c.face) == "Consolas";
        EXPECT_EQ(choice.fixed_width, fixed) << label;
        EXPECT_EQ(choice.pitch_and_family, fixed ? 0x31u : 0x22u) << label;
        EXPECT_EQ(choice.cell_width, c.cell_width) << label;
        EXPECT_EQ(choice.cell_height, c.cell_height) << label;
    }
}

}  // namespace

namespace {

// Stands in for the platform's font list. It compares exactly and in lower case, so "DejaVu Sans"
// can match through it only if the name is lower-cased first.
bool FakeHasFace(const std::string &face) { return face == "dejavu sans" || face == "liberation mono"; }

TEST(XlfdName, NamesMatchTheAliasesTheServedFamiliesAndThePlatformsFaces) {
    struct NameCase {
        const char *name;
        bool matches;
    };
    // Many rows are near misses: 12x24bold is an alias but 12x25 is not, and a null name matches
    // while an empty one doesn't.
    const NameCase cases[] = {
        {nullptr, true},
        {"fixed", true},
        {"FIXED", true},
        {"variable", true},
        {"cursor", true},
        {"5x7", true},
        {"12x24bold", true},
        {"12x25", false},
        {"-misc-fixed-medium-r-normal--13-*", true},
        {"-adobe-times-bold-i-normal--14-*", true},
        {"-*-new century schoolbook-medium-r-*-*-12-*", true},
        {"-*-*-*-*-*-*-12-*", true},
        {"-*-hel*-medium-r-*", true},
        {"-*", true},
        {"-misc", false},
        {"-", false},
        {"--", false},
        {"-misc-nosuch-medium-r-normal--13-*", false},
        {"-*-DejaVu Sans-medium-r-*-*-12-*", true},
        {"DejaVu Sans", true},
        {"liberation mono", true},
        {"dejavu", false},
        {"nosuchfont", false},
        {"", false},
        {"*", true},
        {"9x1?", true},
        {"*helvetica*", true},
        {"zz*", false},
    };
    for (const NameCase &c : cases)
        EXPECT_EQ(FontNameMatches(c.name, FakeHasFace), c.matches) << (c.name ? c.name : "NULL");
}

// A pattern must cover the whole name, so 9x15 doesn't fit 9x15bold. A star may stand for nothing,
// but a question mark needs one character.
TEST(XlfdName, PatternsFitByStarsAndQuestionMarksInAnyCase) {
    struct PatternCase {
        const char *pattern, *name;
        bool fits;
    };
    const PatternCase cases[] = {
        {"*", "fixed", true},     {"FIX?D", "fixed", true}, {"f*d", "fixed", true}, {"f*x", "fixed", false},
        {"***", "", true},        {"?", "", false},         {"9x15", "9x15bold", false},
        {"*-c-*", "-misc-fixed-medium-r-normal--13-120-75-75-c-70-iso10646-1", true},
    };
    for (const PatternCase &c : cases)
        EXPECT_EQ(FitsFontPattern(c.pattern, c.name), c.fits) << c.pattern << " against " << c.name;
}

}  // namespace
