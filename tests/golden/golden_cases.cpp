/*
 * Builds the list of frames from the theme catalogue, so a theme added there becomes a case
 * without a change here. The -antialias suffix, as in nord-antialias, keeps the file names of the
 * two looks apart.
 */
#include "tests/golden/golden_cases.h"

#include "app/theme.h"

const char *const golden_antialias_themes[2] = {"github-light", "nord"};

const char *const demo_font_name = "-misc-fixed-medium-r-normal--13-*";

std::vector<GoldenCase> golden_cases() {
    std::vector<GoldenCase> cases = {{"default", "", false}};
    for (const Theme &theme : theme_catalogue) cases.push_back({theme.id, theme.id, false});
    for (const char *theme : golden_antialias_themes)
        cases.push_back({std::string(theme) + "-antialias", theme, true});
    return cases;
}

std::string describe_case(const GoldenCase &c) {
    std::string text = c.theme.empty() ? "no theme" : "theme " + c.theme;
    if (c.antialias) text += " (PELLMARK_ANTIALIAS=1)";
    return text;
}
