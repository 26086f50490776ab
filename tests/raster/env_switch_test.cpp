// The exact-value rule of the toolkit's environment switches, on a variable
// of the test's own.
#include "render/raster/env_switch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

constexpr const char *kName = "PELLMARK_TEST_SWITCH";

// Sets kName to value, or removes it when value is null.
void set_switch(const char *value) {
#ifdef _WIN32
    _putenv_s(kName, value ? value : "");  // an empty value removes the variable
#else
    if (value)
        setenv(kName, value, 1);
    else
        unsetenv(kName);
#endif
}

struct SwitchCase {
    const char *value;  // null: unset
    bool on_for_1_on;   // with the values "1" and "on" (PELLMARK_NO_CACHE)
    bool on_for_0_off;  // with the values "0" and "off" (PELLMARK_SIMD, PELLMARK_ROUNDED)
};

const SwitchCase kCases[] = {
    {nullptr, false, false},
    {"1", true, false},
    {"on", true, false},
    {"0", false, true},
    {"off", false, true},
    {"ON", false, false},
    {"OFF", false, false},
    {"On", false, false},
    {" 1", false, false},
    {"1 ", false, false},
    {"on ", false, false},
    {"0 ", false, false},
    {"01", false, false},
    {"10", false, false},
    {"of", false, false},
    {"offf", false, false},
    {"yes", false, false},
#ifndef _WIN32
    {"", false, false},  // Windows cannot hold an empty value set from inside the process
#endif
};

TEST(EnvSwitch, OnlyTheExactValuesSwitch) {
    for (const SwitchCase &c : kCases) {
        set_switch(c.value);
        const std::string label = c.value ? "'" + std::string(c.value) + "'" : "unset";
        EXPECT_EQ(env_switch_is(kName, {"1", "on"}), c.on_for_1_on) << label << " against 1/on";
        EXPECT_EQ(env_switch_is(kName, {"0", "off"}), c.on_for_0_off) << label << " against 0/off";
    }
    set_switch(nullptr);
}

TEST(EnvSwitch, ReadOnEveryCall) {
    set_switch("off");
    EXPECT_TRUE(env_switch_is(kName, {"0", "off"}));
    set_switch("on");
    EXPECT_FALSE(env_switch_is(kName, {"0", "off"})) << "after changing the value to 'on'";
    set_switch(nullptr);
    EXPECT_FALSE(env_switch_is(kName, {"0", "off"})) << "after removing the variable";
}

}  // namespace
