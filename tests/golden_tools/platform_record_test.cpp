// The platform record kept beside the golden references: what scripts/golden
// writes reads back, malformed records are refused, and a difference is named.
#include <gtest/gtest.h>

#include "tools/golden/platform_record.h"

#include <string>

namespace {

TEST(PlatformRecord, ReadsWhatItWritesAndRefusesOtherText) {
    struct Case {
        const char *what;
        std::string text;
        bool ok;
        const char *platform_or_reason;
    };
    // The first row feeds the writer's output straight to the parser, so a change to either side
    // of the format fails here.
    const Case cases[] = {
        {"written", format_platform_record("Wine 8.0"), true, "Wine 8.0"},
        {"CRLF and empty lines", "\r\nWindows 10.0.19045\r\n\r\n", true, "Windows 10.0.19045"},
        {"empty", "", false, "no platform"},
        {"two lines", "Wine 8.0\nWine 9.0\n", false, "more than one"},
    };
    for (const Case &c : cases) {
        // Fresh strings for each row, so that an error left by one cannot satisfy the next.
        std::string platform, error;
        EXPECT_EQ(parse_platform_record(c.text, &platform, &error), c.ok) << c.what;
        // An accepted record is compared whole, a refused one only by the start of its error: "no
        // platform" checks the first 11 characters and leaves the rest free.
        EXPECT_EQ(c.ok ? platform : error.substr(0, std::string(c.platform_or_reason).size()),
                  c.platform_or_reason)
            << c.what << ": error '" << error << "'";
    }
}

TEST(PlatformRecord, NamesBothPlatformsWhenTheyDiffer) {
    EXPECT_EQ(platform_mismatch("Wine 8.0", "Wine 8.0"), "");
    EXPECT_EQ(platform_mismatch("Wine 8.0", "Wine 9.0"),
              "the references were drawn on Wine 8.0, this is Wine 9.0");
}

}  // namespace
