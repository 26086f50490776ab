// What the golden references pin: the demo's frame with no theme, in each
// theme of the catalogue, and with the anti-aliased shapes in one light and
// one dark theme. The test and the tool that makes the references share this
// list, so the two can never disagree about which frames exist.
#pragma once

#include <string>
#include <vector>

struct GoldenCase {
    std::string name;   // the reference is <name>.png; the gallery thumbnail too
    std::string theme;  // the --theme argument; empty: no theme
    bool antialias;     // the frame is drawn with PELLMARK_ANTIALIAS=1
};

// In gallery order: no theme, the catalogue in its order, then the
// anti-aliased frames.
std::vector<GoldenCase> golden_cases();

// The themes whose anti-aliased frame is pinned as well: one light, one dark.
extern const char *const golden_antialias_themes[2];

// How a case is named in messages: "theme nord (PELLMARK_ANTIALIAS=1)", "no theme".
std::string describe_case(const GoldenCase &c);

// The X font name of the demo's style, the one font its frames are drawn with.
extern const char *const demo_font_name;
