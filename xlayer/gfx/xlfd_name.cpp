#include "gfx/xlfd_name.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <climits>
#include <string>
#include <vector>

namespace {

// The values of the GDI constants, spelled out because this file must not
// depend on <windows.h>.
constexpr int kWeightNormal = 400;      // FW_NORMAL
constexpr int kWeightBold = 700;        // FW_BOLD
constexpr unsigned kFixedModern = 0x31;   // FIXED_PITCH | FF_MODERN
constexpr unsigned kVariableSwiss = 0x22; // VARIABLE_PITCH | FF_SWISS
constexpr int kDefaultHeight = -13;
// The largest pixel size a name gets. The platform renders each glyph whole,
// whatever part of it is visible, and a glyph of tens of thousands of pixels
// takes it seconds (a 4096-pixel one already tens of milliseconds); no
// screen shows a larger character than this.
constexpr int kLargestPixelSize = 1024;

std::string LowerCase(const char *name) {
    std::string lower(name);
    for (char &c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Every "-" separates two fields, so a leading "-" gives an empty field 0 and
// "--" an empty field in between.
std::vector<std::string> SplitFields(const std::string &name) {
    std::vector<std::string> fields(1);
    for (char c : name) {
        if (c == '-')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

bool Contains(const std::string &text, const char *word) { return text.find(word) != std::string::npos; }

// atoi's reading of the field (leading blanks, a sign, digits), but without
// atoi's undefined result for numbers beyond int: those saturate.
int PixelSize(const std::string &field) {
    const long long n = std::strtoll(field.c_str(), nullptr, 10);
    if (n > INT_MAX) return INT_MAX;
    if (n < INT_MIN) return INT_MIN;
    return int(n);
}

// The largest cell an XLFD name of the fixed family may ask for, as for the
// pixel size.
constexpr int kLargestCellSide = kLargestPixelSize;

struct Cell {
    int width = 0, height = 0;
};

// "fixed", a WxH alias with or without "bold" (the weight comes from the
// word, as for every name), or a fixed-family XLFD name
// with a pixel size and an average width; an empty cell for any other name.
Cell AliasCell(const std::string &lower, const std::vector<std::string> &fields) {
    Cell cell;
    if (lower == "fixed") {
        cell.width = 6;
        cell.height = 13;
        return cell;
    }
    for (const CellAlias &alias : kCellAliases) {
        const std::string plain = alias.name;
        if (lower != plain && lower != plain + "bold") continue;
        cell.width = alias.width;
        cell.height = alias.height;
        return cell;
    }
    // -foundry-family-weight-slant-setwidth-style-pixels-points-rx-ry-spacing-average-registry-encoding
    if (fields.size() < 13 || !fields[0].empty() || fields[2] != "fixed") return cell;
    const int pixels = PixelSize(fields[7]), tenths = PixelSize(fields[12]);
    if (pixels <= 0 || tenths <= 0) return cell;
    const int limited = std::min(tenths, kLargestCellSide * 10);  // no overflow below
    cell.width = std::max(1, (limited + 5) / 10);
    cell.height = std::min(pixels, kLargestCellSide);
    return cell;
}

}  // namespace

XlfdFontChoice MapXlfdName(const char *name) {
    const std::string lower = LowerCase(name ? name : "fixed");
    const std::vector<std::string> fields = SplitFields(lower);

    XlfdFontChoice choice{};
    choice.height = kDefaultHeight;
    if (fields.size() >= 8) {
        const int n = PixelSize(fields[7]);
        if (n > 0) choice.height = -std::min(n, kLargestPixelSize);
    }

    choice.fixed_width = Contains(lower, "fixed") || Contains(lower, "courier") || Contains(lower, "mono");
    choice.face = choice.fixed_width ? "Consolas" : "Tahoma";
    choice.pitch_and_family = choice.fixed_width ? kFixedModern : kVariableSwiss;
    choice.weight = Contains(lower, "bold") ? kWeightBold : kWeightNormal;
    choice.italic = Contains(lower, "-i-") || Contains(lower, "italic") || Contains(lower, "oblique");

    const Cell cell = AliasCell(lower, fields);
    if (cell.width > 0) {
        choice.cell_width = cell.width;
        choice.cell_height = cell.height;
        choice.height = cell.height;
        choice.fixed_width = true;
        choice.face = "Consolas";
        choice.pitch_and_family = kFixedModern;
    }
    return choice;
}
