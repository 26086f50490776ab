// libFuzzer target: any byte string as an X font name. The mapping must never
// fault and must give what a plain reading of the name gives: the face from
// the keywords, the height from field 7 (read as strtoll reads it, saturated
// to int), the weight from "bold", the slant from "-i-", "italic" or "oblique",
// all on the ASCII lower-case copy of the name up to its first NUL; a core
// font alias gives its cell, the fixed face and the cell height instead.
#include "gfx/xlfd_name.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Expected {
    bool fixed;
    int height;
    int weight;
    bool italic;
    int cell_width, cell_height;
};

// The field between the n-th and the next "-", or no field.
bool Field(const std::string &name, size_t n, std::string &field) {
    size_t start = 0;
    for (size_t i = 0; i < n; ++i) {
        start = name.find('-', start);
        if (start == std::string::npos) return false;
        ++start;
    }
    const size_t end = name.find('-', start);
    field = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
    return true;
}

bool Space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The pixel-size field as strtoll reads it in base 10, saturated to int.
int PixelSize(const std::string &field) {
    size_t i = 0;
    while (i < field.size() && Space(field[i])) ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
    long long value = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
        if (value < 10000000000LL) value = value * 10 + (field[i] - '0');
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return int(value);
}

Expected Read(const std::string &name) {
    std::string lower = name;
    for (char &c : lower)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    const auto has = [&](const char *word) { return lower.find(word) != std::string::npos; };
    Expected e{};
    e.fixed = has("fixed") || has("courier") || has("mono");
    e.weight = has("bold") ? 700 : 400;
    e.italic = has("-i-") || has("italic") || has("oblique");
    e.height = -13;
    // Field 7 lies between the seventh and the eighth "-".
    size_t start = std::string::npos, dashes = 0;
    for (size_t i = 0; i < lower.size(); ++i) {
        if (lower[i] != '-') continue;
        if (++dashes == 7) start = i + 1;
    }
    if (dashes >= 7) {
        const size_t end = lower.find('-', start);
        const int n = PixelSize(lower.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (n > 0) e.height = -std::min(n, 1024);  // sizes above 1024 load at 1024
    }
    // The aliases: "fixed", the WxH names (bold or not), and fixed-family
    // XLFD names with a pixel size and an average width.
    e.cell_width = e.cell_height = 0;
    if (lower == "fixed") e.cell_width = 6, e.cell_height = 13;
    for (const CellAlias &alias : kCellAliases)
        if (lower == alias.name || lower == std::string(alias.name) + "bold")
            e.cell_width = alias.width, e.cell_height = alias.height;
    std::string family, pixels, average;
    if (!lower.empty() && lower[0] == '-' && Field(lower, 2, family) && family == "fixed" &&
        Field(lower, 7, pixels) && Field(lower, 12, average) && PixelSize(pixels) > 0 && PixelSize(average) > 0) {
        e.cell_height = std::min(PixelSize(pixels), 1024);
        const long long tenths = std::min(PixelSize(average), 10240);
        e.cell_width = int(std::max(1LL, (tenths + 5) / 10));
    }
    if (e.cell_width > 0) {
        e.fixed = true;
        e.height = e.cell_height;
    }
    return e;
}

[[noreturn]] void Fail(const std::string &name, const char *what, long long expected, long long actual) {
    std::fprintf(stderr, "MapXlfdName(\"%s\"): %s expected %lld, got %lld\n", name.c_str(), what, expected,
                 actual);
    std::abort();
}

void Check(const char *name_or_null, const std::string &as_read) {
    const XlfdFontChoice choice = MapXlfdName(name_or_null);
    const Expected e = Read(as_read);
    const std::string &n = as_read;
    if (std::strcmp(choice.face, e.fixed ? "Consolas" : "Tahoma") != 0) Fail(n, "face is Consolas", e.fixed, !e.fixed);
    if (choice.fixed_width != e.fixed) Fail(n, "fixed_width", e.fixed, choice.fixed_width);
    if (choice.pitch_and_family != (e.fixed ? 0x31u : 0x22u)) Fail(n, "pitch_and_family", e.fixed ? 0x31 : 0x22, choice.pitch_and_family);
    if (choice.height != e.height) Fail(n, "height", e.height, choice.height);
    if (choice.weight != e.weight) Fail(n, "weight", e.weight, choice.weight);
    if (choice.italic != e.italic) Fail(n, "italic", e.italic, choice.italic);
    if (choice.cell_width != e.cell_width) Fail(n, "cell_width", e.cell_width, choice.cell_width);
    if (choice.cell_height != e.cell_height) Fail(n, "cell_height", e.cell_height, choice.cell_height);
}

}  // namespace

bool NoFace(const std::string &) { return false; }
bool AnyFace(const std::string &face) { return !face.empty(); }

// Whether a name matches must never fault, whatever it holds, and must follow
// the platform's answer only where the name leaves it open: with every face
// there, every non-empty name that is not a bare XLFD start matches; a name
// that matches with no face at all matches with every face too; every name
// fits "*" and itself as a pattern.
void CheckMatching(const std::string &name) {
    const bool without = FontNameMatches(name.c_str(), NoFace);
    const bool with = FontNameMatches(name.c_str(), AnyFace);
    if (without && !with) {
        std::fprintf(stderr, "\"%s\" matches without faces but not with them\n", name.c_str());
        std::abort();
    }
    if (!name.empty() && name[0] != '-' && name.find_first_of("*?") == std::string::npos && !with) {
        std::fprintf(stderr, "\"%s\": a plain name of a face the platform has does not match\n", name.c_str());
        std::abort();
    }
    if (!FitsFontPattern("*", name.c_str()) || !FitsFontPattern(name.c_str(), name.c_str())) {
        std::fprintf(stderr, "\"%s\" does not fit \"*\" or itself\n", name.c_str());
        std::abort();
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    const std::string name = bytes.substr(0, bytes.find('\0'));  // what a C string holds
    Check(name.c_str(), name);
    if (size == 0) Check(nullptr, "fixed");  // NULL reads as "fixed"
    CheckMatching(name);
    return 0;
}
