// The case forms of XConvertCase on their own (built for the host under the sanitizers and for
// Windows): both case forms of a keysym from either form.
#include <gtest/gtest.h>

#include "core/keysym_case.h"

namespace {

TEST(KeysymCase, ConvertCaseGivesBothFormsFromEitherForm) {
    struct Case {
        const char *name;
        uint32_t lower, upper;  // equal: no case
    } cases[] = {
        {"a", 0x61, 0x41},            {"z", 0x7A, 0x5A},           {"digit", 0x31, 0x31},
        {"e acute", 0xE9, 0xC9},      {"thorn", 0xFE, 0xDE},       {"multiply", 0xD7, 0xD7},
        {"divide", 0xF7, 0xF7},       {"sharp s", 0xDF, 0xDF},     {"y diaeresis", 0xFF, 0x13BE},
        {"a ogonek", 0x1B1, 0x1A1},   {"z dot", 0x1BF, 0x1AF},     {"r acute", 0x1E0, 0x1C0},
        {"h stroke", 0x2B1, 0x2A1},   {"c dot", 0x2E5, 0x2C5},     {"eng", 0x3BF, 0x3BD},
        {"a macron", 0x3E0, 0x3C0},   {"cyrillic a", 0x6C1, 0x6E1}, {"cyrillic io", 0x6A3, 0x6B3},
        {"greek alpha", 0x7E1, 0x7C1}, {"greek omega", 0x7F9, 0x7D9}, {"alpha accent", 0x7B1, 0x7A1},
        {"unicode a breve", 0x1000103, 0x1000102}, {"unicode l stroke", 0x1000142, 0x1000141},
        {"unicode cyrillic zhe", 0x1000436, 0x1000416}, {"unicode greek beta", 0x10003B2, 0x1000392},
        {"unicode armenian ayb", 0x1000561, 0x1000531}, {"unicode hiragana", 0x1003042, 0x1003042},
        {"function key", 0xFFBE, 0xFFBE}, {"no symbol", 0, 0},
    };
    for (const Case &c : cases) {
        for (uint32_t given : {c.lower, c.upper}) {
            uint32_t lower = 1, upper = 1;
            ConvertKeysymCase(given, &lower, &upper);
            EXPECT_EQ(lower, c.lower) << c.name << ": lower of 0x" << std::hex << given;
            EXPECT_EQ(upper, c.upper) << c.name << ": upper of 0x" << std::hex << given;
        }
    }
    // The odd ones of a pair that is not symmetrical.
    uint32_t lower = 0, upper = 0;
    ConvertKeysymCase(0x7F3, &lower, &upper);  // final small sigma
    EXPECT_EQ(lower, 0x7F3u);
    EXPECT_EQ(upper, 0x7D2u);
    ConvertKeysymCase(0x2A9, &lower, &upper);  // I with dot above
    EXPECT_EQ(lower, uint32_t('i'));
    ConvertKeysymCase(0x2B9, &lower, &upper);  // dotless i
    EXPECT_EQ(upper, uint32_t('I'));
}

}  // namespace
