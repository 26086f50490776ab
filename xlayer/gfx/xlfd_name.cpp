#include "gfx/xlfd_name.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <climits>
#include <cstdio>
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

std::vector<std::string> ListedFontNames() {
    std::vector<std::string> names{"fixed", "variable"};
    for (const CellAlias &alias : kCellAliases) {
        names.emplace_back(alias.name);
        names.emplace_back(std::string(alias.name) + "bold");
        for (const char *weight : {"medium", "bold"}) {
            char name[96];
            std::snprintf(name, sizeof name, "-misc-fixed-%s-r-normal--%d-%d-75-75-c-%d-iso10646-1", weight,
                          alias.height, alias.height * 10, alias.width * 10);
            names.emplace_back(name);
        }
    }
    static const char *const kFamilies[][2] = {
        {"misc-fixed", "c"}, {"adobe-courier", "m"}, {"adobe-helvetica", "p"}};
    static const int kPixelSizes[] = {8, 10, 12, 13, 14, 18, 20, 24};
    for (const auto &family : kFamilies)
        for (const char *weight : {"medium", "bold"})
            for (int size : kPixelSizes) {
                char name[96];
                std::snprintf(name, sizeof name, "-%s-%s-r-normal--%d-%d-75-75-%s-0-iso10646-1",
                              family[0], weight, size, size * 10, family[1]);
                names.emplace_back(name);
            }
    return names;
}

// Iterative with one backtrack point, so a pattern of many stars costs no
// recursion.
bool FitsFontPattern(const char *pattern, const char *name) {
    const char *star = nullptr, *resume = nullptr;
    while (*name) {
        if (*pattern == '*') {
            star = pattern++;
            resume = name;
        } else if (*pattern == '?' ||
                   (*pattern && std::tolower((unsigned char)*pattern) == std::tolower((unsigned char)*name))) {
            ++pattern;
            ++name;
        } else if (star) {
            pattern = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == '*') ++pattern;
    return *pattern == '\0';
}

namespace {

// The families of the fonts an X server's usual font path holds; the layer
// serves each with its fixed-width or its proportional face.
const char *const kCoreFamilies[] = {
    "fixed",   "courier", "helvetica", "times",   "lucida", "lucidabright", "lucidatypewriter",
    "new century schoolbook", "charter", "utopia", "clean", "terminal",
};

bool HasWildcard(const std::string &text) { return text.find_first_of("*?") != std::string::npos; }

bool IsPlainAlias(const std::string &lower) {
    if (lower == "fixed" || lower == "variable" || lower == "cursor") return true;
    for (const CellAlias &alias : kCellAliases)
        if (lower == alias.name || lower == std::string(alias.name) + "bold") return true;
    return false;
}

}  // namespace

bool FontNameMatches(const char *name, bool (*has_face)(const std::string &face)) {
    if (!name) return true;
    const std::string lower = LowerCase(name);
    if (IsPlainAlias(lower)) return true;
    if (!lower.empty() && lower[0] == '-') {
        const std::vector<std::string> fields = SplitFields(lower);
        if (fields.size() < 3) return HasWildcard(lower);  // a star may stand for the family
        const std::string &family = fields[2];
        if (HasWildcard(family)) return true;
        for (const char *core : kCoreFamilies)
            if (family == core) return true;
        return !family.empty() && has_face(family);
    }
    if (HasWildcard(lower)) {
        for (const std::string &listed : ListedFontNames())
            if (FitsFontPattern(lower.c_str(), listed.c_str())) return true;
        return false;
    }
    return !lower.empty() && has_face(lower);
}
