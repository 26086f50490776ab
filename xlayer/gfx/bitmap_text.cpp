#include "gfx/bitmap_text.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }
bool NameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// A cursor over the text that never reads past its end.
struct Reader {
    const char *p, *end;

    bool AtEnd() const { return p >= end; }
    void SkipBlanks() {
        while (p < end && Blank(*p)) ++p;
    }
    void SkipSpace() {
        while (p < end && (Blank(*p) || *p == '\n')) ++p;
    }
    void SkipLine() {
        while (p < end && *p != '\n') ++p;
        if (p < end) ++p;
    }
    bool Word(const char *word) {
        const size_t n = std::strlen(word);
        if (size_t(end - p) < n || std::memcmp(p, word, n) != 0) return false;
        if (size_t(end - p) > n && NameChar(p[n])) return false;
        p += n;
        return true;
    }
    bool Char(char c) {
        if (p < end && *p == c) {
            ++p;
            return true;
        }
        return false;
    }
    std::string Name() {
        const char *start = p;
        while (p < end && NameChar(*p)) ++p;
        return std::string(start, p);
    }
    // A C integer literal (decimal or 0x hexadecimal); false past limit.
    bool Number(uint32_t limit, uint32_t &value) {
        int base = 10;
        if (size_t(end - p) > 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
            base = 16;
            p += 2;
        }
        uint64_t n = 0;
        const char *start = p;
        for (; p < end; ++p) {
            int digit;
            if (*p >= '0' && *p <= '9')
                digit = *p - '0';
            else if (base == 16 && *p >= 'a' && *p <= 'f')
                digit = *p - 'a' + 10;
            else if (base == 16 && *p >= 'A' && *p <= 'F')
                digit = *p - 'A' + 10;
            else
                break;
            n = n * unsigned(base) + unsigned(digit);
            if (n > limit) return false;  // also keeps n from overflowing
        }
        if (p == start || (p < end && NameChar(*p))) return false;
        value = uint32_t(n);
        return true;
    }
};

bool EndsWith(const std::string &name, const char *suffix) {
    const size_t n = std::strlen(suffix);
    return name.size() >= n && name.compare(name.size() - n, n, suffix) == 0;
}

struct Defines {
    long long width = -1, height = -1, x_hot = -1, y_hot = -1;
};

// "#define NAME VALUE" after the "#define": records the value when the name
// ends in one of the four suffixes. Other defines are skipped, as any other
// line is.
void ReadDefine(Reader &r, Defines &defines) {
    r.SkipBlanks();
    const std::string name = r.Name();
    r.SkipBlanks();
    uint32_t value = 0;
    if (!r.Number(UINT32_MAX, value)) return;
    if (name == "width" || EndsWith(name, "_width")) defines.width = value;
    if (name == "height" || EndsWith(name, "_height")) defines.height = value;
    if (name == "x_hot" || EndsWith(name, "_x_hot")) defines.x_hot = value;
    if (name == "y_hot" || EndsWith(name, "_y_hot")) defines.y_hot = value;
}

// The array's opening "static [const] [unsigned] char|short NAME[] = {" with any
// blanks between; tells which element type it has.
bool ReadArrayStart(Reader &r, bool &shorts) {
    if (!r.Word("static")) return false;
    r.SkipBlanks();
    if (r.Word("const")) r.SkipBlanks();  // as some programs write their files
    if (r.Word("unsigned")) r.SkipBlanks();
    if (r.Word("char"))
        shorts = false;
    else if (r.Word("short"))
        shorts = true;
    else
        return false;
    r.SkipBlanks();
    const std::string name = r.Name();
    if (name != "bits" && !EndsWith(name, "_bits")) return false;
    r.SkipBlanks();
    if (!r.Char('[')) return false;
    r.SkipBlanks();
    if (!r.Char(']')) return false;
    r.SkipSpace();
    if (!r.Char('=')) return false;
    r.SkipSpace();
    return r.Char('{');
}


// The values after "{": count of them, each within limit, separated by
// commas and white space. The file's rows are file_row bytes (a 16-bit value
// gives its low byte first); only the first row bytes of each are kept.
int ReadValues(Reader &r, bool shorts, size_t row, size_t rows, std::vector<unsigned char> &bits) {
    const size_t file_row = shorts ? (row + 1) / 2 * 2 : row;
    const size_t units_per_row = shorts ? file_row / 2 : file_row;
    try {
        for (size_t y = 0; y < rows; ++y) {
            for (size_t unit = 0; unit < units_per_row; ++unit) {
                r.SkipSpace();
                if (y + unit > 0) {
                    if (!r.Char(',')) return kBitmapFileInvalid;
                    r.SkipSpace();
                }
                uint32_t value = 0;
                if (!r.Number(shorts ? 0xFFFF : 0xFF, value)) return kBitmapFileInvalid;
                bits.push_back((unsigned char)(value & 0xFF));
                if (shorts && unit * 2 + 1 < row) bits.push_back((unsigned char)(value >> 8));
            }
        }
    } catch (const std::bad_alloc &) {
        return kBitmapNoMemory;
    }
    return kBitmapSuccess;
}

}  // namespace

int ParseBitmapText(const char *text, size_t size, BitmapText &out) {
    Reader r{text, text + size};
    Defines defines;
    bool shorts = false;
    for (;;) {
        if (r.AtEnd()) return kBitmapFileInvalid;  // no array
        r.SkipBlanks();
        if (r.Char('#')) {
            r.SkipBlanks();
            if (r.Word("define")) ReadDefine(r, defines);
        } else if (ReadArrayStart(r, shorts)) {
            break;
        }
        r.SkipLine();
    }
    if (defines.width <= 0 || defines.height <= 0 || defines.width > kLargestBitmapSide ||
        defines.height > kLargestBitmapSide)
        return kBitmapFileInvalid;
    if (defines.x_hot > INT32_MAX || defines.y_hot > INT32_MAX) return kBitmapFileInvalid;
    // Both sides are at most 65535, so the counts below stay under 2^30.
    const size_t row = (size_t(defines.width) + 7) / 8;
    BitmapText bitmap;
    bitmap.width = unsigned(defines.width);
    bitmap.height = unsigned(defines.height);
    bitmap.x_hot = int(defines.x_hot);  // each -1 when its define is missing
    bitmap.y_hot = int(defines.y_hot);
    const int status = ReadValues(r, shorts, row, bitmap.height, bitmap.bits);
    if (status != kBitmapSuccess) return status;
    out = std::move(bitmap);
    return kBitmapSuccess;
}

std::string FormatBitmapText(const std::string &name, const BitmapText &bitmap) {
    std::string text = "#define " + name + "_width " + std::to_string(bitmap.width) + "\n";
    text += "#define " + name + "_height " + std::to_string(bitmap.height) + "\n";
    if (bitmap.x_hot != -1 && bitmap.y_hot != -1) {
        text += "#define " + name + "_x_hot " + std::to_string(bitmap.x_hot) + "\n";
        text += "#define " + name + "_y_hot " + std::to_string(bitmap.y_hot) + "\n";
    }
    text += "static unsigned char " + name + "_bits[] = {";
    for (size_t i = 0; i < bitmap.bits.size(); ++i) {
        char value[16];
        std::snprintf(value, sizeof value, "%s0x%02x", i == 0 ? "\n   " : i % 12 == 0 ? ",\n   " : ", ",
                      unsigned(bitmap.bits[i]));
        text += value;
    }
    text += "};\n";
    return text;
}
