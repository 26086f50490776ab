// When the rounded shapes take the anti-aliased way: RenderMetrics.antialias
// on, PELLMARK_ROUNDED not exactly "0" or "off" (read on every call), and the
// style's RGB colours valid. The cases the rounded-shape and the compositing
// tests both run through, each watching the choice its own way.
#pragma once

#include <cstdlib>
#include <string>

struct RoundedWayCase {
    bool antialias;
    const char *rounded;  // PELLMARK_ROUNDED; null: unset
    bool rgb_valid;
    bool taken;  // the anti-aliased way is taken
};

inline constexpr RoundedWayCase kRoundedWayCases[] = {
    {false, nullptr, true, false}, {false, "1", true, false},  {true, nullptr, true, true},
    {true, "0", true, false},      {true, "off", true, false}, {true, "OFF", true, true},
    {true, "1", true, true},       {true, "on", true, true},   {true, "0 ", true, true},
    {true, nullptr, false, false},
};

// Sets PELLMARK_ROUNDED, or removes it for null (an empty value removes a
// variable on Windows).
inline void set_rounded_switch(const char *value) { _putenv_s("PELLMARK_ROUNDED", value ? value : ""); }

inline std::string describe(const RoundedWayCase &c) {
    return std::string("antialias ") + (c.antialias ? "on" : "off") + ", PELLMARK_ROUNDED " +
           (c.rounded ? "'" + std::string(c.rounded) + "'" : "unset") + ", rgb_valid " +
           (c.rgb_valid ? "true" : "false");
}
