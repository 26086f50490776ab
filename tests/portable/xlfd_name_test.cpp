// The mapping from X font names to GDI font parameters.
#include <gtest/gtest.h>

#include "gfx/xlfd_name.h"
#include "xlfd_cases.h"

#include <string>

namespace {

using xlfd_cases::Case;
using xlfd_cases::kCases;

TEST(XlfdName, MapsNamesToFaceHeightWeightAndSlant) {
    for (const Case &c : kCases) {
        const std::string label = c.name ? std::string("\"") + c.name + "\"" : "NULL";
        const XlfdFontChoice choice = MapXlfdName(c.name);
        EXPECT_STREQ(choice.face, c.face) << label;
        EXPECT_EQ(choice.height, c.height) << label;
        EXPECT_EQ(choice.weight, c.weight) << label;
        EXPECT_EQ(choice.italic, c.italic) << label;
        const bool fixed = std::string(c.face) == "Consolas";
        EXPECT_EQ(choice.fixed_width, fixed) << label;
        EXPECT_EQ(choice.pitch_and_family, fixed ? 0x31u : 0x22u) << label;
        EXPECT_EQ(choice.cell_width, c.cell_width) << label;
        EXPECT_EQ(choice.cell_height, c.cell_height) << label;
    }
}

}  // namespace
