// 16-bit text: each XChar2b is the character byte1 * 256 + byte2, which the
// layer's fonts (Unicode faces) read as that Unicode code point; drawn and
// measured as the same text in UTF-8, by the 8-bit calls.
#include "core/display_state.h"

#include <new>
#include <string>

namespace {

// The UTF-8 text of count characters; false without memory. Surrogate code
// points, which are no characters on their own, become U+FFFD.
bool Utf8Of(const XChar2b *chars, int count, std::string *text) {
    try {
        text->clear();
        for (int i = 0; i < count; ++i) {
            unsigned code = unsigned(chars[i].byte1) << 8 | chars[i].byte2;
            if (code >= 0xD800 && code <= 0xDFFF) code = 0xFFFD;
            if (code < 0x80) {
                text->push_back(static_cast<char>(code));
            } else if (code < 0x800) {
                text->push_back(static_cast<char>(0xC0 | code >> 6));
                text->push_back(static_cast<char>(0x80 | (code & 0x3F)));
            } else {
                text->push_back(static_cast<char>(0xE0 | code >> 12));
                text->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
                text->push_back(static_cast<char>(0x80 | (code & 0x3F)));
            }
        }
    } catch (const std::bad_alloc &) {
        return false;
    }
    return true;
}

// The UTF-8 length fits an int: at most three bytes per character, and the
// 8-bit calls take an int length.
bool Convert(const XChar2b *chars, int count, std::string *text) {
    if (!chars || count < 0 || count > 0x7FFFFFFF / 3) return false;
    return Utf8Of(chars, count, text);
}

int Length(const std::string &text) { return static_cast<int>(text.size()); }

}  // namespace

extern "C" {

int XDrawString16(Display *display, Drawable d, GC gc, int x, int y, const XChar2b *string,
                  int length) {
    std::string text;
    if (!Convert(string, length, &text)) return 0;
    return XDrawString(display, d, gc, x, y, text.c_str(), Length(text));
}

int XDrawImageString16(Display *display, Drawable d, GC gc, int x, int y, const XChar2b *string,
                       int length) {
    std::string text;
    if (!Convert(string, length, &text)) return 0;
    return XDrawImageString(display, d, gc, x, y, text.c_str(), Length(text));
}

int XTextWidth16(XFontStruct *font_struct, const XChar2b *string, int count) {
    std::string text;
    if (!Convert(string, count, &text)) return 0;
    return XTextWidth(font_struct, text.c_str(), Length(text));
}

int XTextExtents16(XFontStruct *font_struct, const XChar2b *string, int nchars,
                   int *direction_return, int *font_ascent_return, int *font_descent_return,
                   XCharStruct *overall_return) {
    std::string text;
    if (!Convert(string, nchars, &text)) return 0;
    return XTextExtents(font_struct, text.c_str(), Length(text), direction_return,
                        font_ascent_return, font_descent_return, overall_return);
}

int XQueryTextExtents16(Display *display, XID font_ID, const XChar2b *string, int nchars,
                        int *direction_return, int *font_ascent_return, int *font_descent_return,
                        XCharStruct *overall_return) {
    std::string text;
    if (!Convert(string, nchars, &text)) return 0;
    return XQueryTextExtents(display, font_ID, text.c_str(), Length(text), direction_return,
                             font_ascent_return, font_descent_return, overall_return);
}

}  // extern "C"
