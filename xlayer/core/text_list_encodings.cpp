// Lists of UTF-8 strings to text properties and back, in the encodings
// programs exchange: UTF8_STRING as it is, STRING and COMPOUND_TEXT as
// Latin-1 (compound text starts in Latin-1; its escape sequences to other
// sets are not read or written). The multibyte calls are the UTF-8 ones: the
// layer's multibyte encoding is UTF-8.
#include "core/display_state.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

// One code point from UTF-8 at text[i] (advancing i); 0xFFFD for a bad sequence.
uint32_t NextCodePoint(const std::string &text, size_t &i) {
    // The lead byte is consumed before any check, so each call moves i forward by at least one and
    // the callers' loops end on malformed text too. The caller must pass i below text.size().
    const unsigned char lead = (unsigned char)text[i++];
    if (lead < 0x80) return lead;
    // A stray continuation byte (0x80 to 0xBF) gets -1 here and is reported as one bad character.
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || lead > 0xF4) return 0xFFFD;
    // The mask keeps the payload bits of the lead: 0x1F, 0x0F or 0x07 for one, two or three bytes
    // to follow. For C3 A9, 0xC3 & 0x1F is 3, and (3 << 6) | 0x29 gives 0xE9.
    uint32_t code = lead & (0x3Fu >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks a sequence is left unread, so the next call takes it as a lead: C3
        // 41 yields 0xFFFD and then 'A'.
        if (i >= text.size() || ((unsigned char)text[i] & 0xC0) != 0x80) return 0xFFFD;
        code = (code << 6) | ((unsigned char)text[i++] & 0x3F);
    }
    return code;
}

// Latin-1 bytes of UTF-8 text; each character outside Latin-1 becomes '?'
// and is counted.
std::string Latin1Of(const std::string &utf8, int &unconverted) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const uint32_t code = NextCodePoint(utf8, i);
        // A bad sequence comes back as 0xFFFD, which is above 0xFF, so it too turns into '?' and
        // is counted.
        if (code <= 0xFF) {
            out += char(code);
        } else {
            out += '?';
            ++unconverted;
        }
    }
    return out;
}

// Each Latin-1 byte is its own code point, so this conversion has no failing input; bytes from
// 0x80 up take two UTF-8 bytes. 0xE9 becomes 0xC0 | 3 = C3 and 0x80 | 0x29 = A9.
std::string Utf8OfLatin1(const unsigned char *bytes, size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) {
        const unsigned char c = bytes[i];
        if (c < 0x80) {
            out += char(c);
        } else {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The strings in one malloc'ed block as XFreeStringList frees it: the
// pointers, a NULL, then the strings each with its NUL.
char **StringBlock(const std::vector<std::string> &strings) {
    size_t text_bytes = 0;
    for (const std::string &s : strings) text_bytes += s.size() + 1;
    // The pointers come first because they need the alignment malloc gives the start of the block;
    // the chars after them need none.
    const size_t pointer_bytes = (strings.size() + 1) * sizeof(char *);
    auto **list = static_cast<char **>(std::malloc(pointer_bytes + text_bytes));
    if (!list) return nullptr;
    char *text = reinterpret_cast<char *>(list) + pointer_bytes;
    for (size_t i = 0; i < strings.size(); ++i) {
        std::memcpy(text, strings[i].c_str(), strings[i].size() + 1);
        list[i] = text;
        text += strings[i].size() + 1;
    }
    list[strings.size()] = nullptr;
    return list;
}

// Entries must not be null, which ListToProperty checks first. An empty list counts as Latin-1,
// and malformed UTF-8 does not, since it decodes to 0xFFFD.
bool AllLatin1(char **list, int count) {
    for (int i = 0; i < count; ++i) {
        const std::string text = list[i];
        for (size_t k = 0; k < text.size();)
            if (NextCodePoint(text, k) > 0xFF) return false;
    }
    return true;
}

// Returns a negative error code, or the number of characters replaced by '?', so 0 means a full
// conversion. The property is filled only after the last step that can fail, and its value is a
// malloc'ed block handed to the caller. The string work may throw bad_alloc, which the exported
// functions catch.
int ListToProperty(Display *display, char **list, int count, XICCEncodingStyle style, XTextProperty *out) {
    if (!out || count < 0 || (count > 0 && !list)) return XNoMemory;
    for (int i = 0; i < count; ++i)
        if (!list[i]) return XNoMemory;
    // STRING when asked, or when every character fits in it for the styles
    // that prefer it; the locale's own text (XTextStyle) is UTF-8.
    bool latin1 = style == XStringStyle || style == XCompoundTextStyle;
    if (style == XStdICCTextStyle) latin1 = AllLatin1(list, count);
    const char *encoding = latin1 ? (style == XCompoundTextStyle ? "COMPOUND_TEXT" : "STRING") : "UTF8_STRING";
    int unconverted = 0;
    std::string value;
    for (int i = 0; i < count; ++i) {
        // The NUL separates strings and does not end the last one: "a" and "b" become the three
        // bytes a, NUL, b, with nitems 3.
        if (i > 0) value += '\0';
        value += latin1 ? Latin1Of(list[i], unconverted) : std::string(list[i]);
    }
    if (value.size() > size_t(INT32_MAX)) return XNoMemory;
    const Atom atom = std::strcmp(encoding, "STRING") == 0 ? XA_STRING : XInternAtom(display, encoding, False);
    if (atom == None) return XNoMemory;
    // The extra byte holds a closing NUL that nitems leaves out; it also keeps the request above
    // zero bytes for an empty list.
    auto *bytes = static_cast<unsigned char *>(std::malloc(value.size() + 1));
    if (!bytes) return XNoMemory;
    std::memcpy(bytes, value.data(), value.size());
    bytes[value.size()] = 0;
    out->value = bytes;
    out->encoding = atom;
    out->format = 8;
    out->nitems = (unsigned long)value.size();
    return unconverted;
}

// The reverse of ListToProperty: it splits the value at its NULs and returns one block from
// StringBlock. The two results are written only on success, which the wide version relies on when
// it returns early.
int PropertyToList(Display *display, const XTextProperty *property, char ***list_return, int *count_return) {
    if (!property || !list_return || !count_return) return XNoMemory;
    if (property->format != 8 || (property->nitems > 0 && !property->value)) return XConverterNotFound;
    // With True the atom is only looked up, and None comes back when nobody has interned the name.
    // The comparison with None keeps a property without an encoding from matching that answer.
    const bool utf8 = property->encoding == XInternAtom(display, "UTF8_STRING", True) &&
                      property->encoding != None;
    const bool latin1 = property->encoding == XA_STRING ||
                        (property->encoding != None &&
                         property->encoding == XInternAtom(display, "COMPOUND_TEXT", True));
    if (!utf8 && !latin1) return XConverterNotFound;
    std::vector<std::string> strings;
    const unsigned char *bytes = property->value;
    const size_t length = property->nitems;
    size_t start = 0;
    // The loop runs one step past the last byte so that the end of the value closes the last
    // string. For a, NUL, b, the string "a" is added at i = 1 and "b" at i = 3; a value ending in
    // NUL gives an empty last string.
    for (size_t i = 0; i <= length; ++i) {
        if (i < length && bytes[i] != 0) continue;
        if (length == 0) break;  // an empty property holds no string
        strings.push_back(latin1 ? Utf8OfLatin1(bytes + start, i - start)
                                 : std::string(reinterpret_cast<const char *>(bytes) + start, i - start));
        start = i + 1;
    }
    if (strings.size() > size_t(INT32_MAX)) return XNoMemory;
    char **list = StringBlock(strings);
    if (!list) return XNoMemory;
    *list_return = list;
    *count_return = int(strings.size());
    return Success;
}

std::string Utf8OfWide(const wchar_t *text) {
    const int units = int(wcslen(text));
    // The Windows conversion treats a length of zero as an error, so empty text is answered before
    // it.
    if (units == 0) return std::string();
    // The first call only measures. As the length is passed explicitly, no NUL is counted, and the
    // string supplies its own.
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, units, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return std::string();
    std::string out(size_t(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, units, &out[0], bytes, nullptr, nullptr);
    return out;
}

// Mirror of Utf8OfWide, measuring and then converting. Text that cannot be converted gives an
// empty string, so a list keeps its number of entries.
std::wstring WideOfUtf8(const char *text) {
    const int bytes = int(std::strlen(text));
    if (bytes == 0) return std::wstring();
    const int units = MultiByteToWideChar(CP_UTF8, 0, text, bytes, nullptr, 0);
    if (units <= 0) return std::wstring();
    std::wstring out(size_t(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, bytes, &out[0], units);
    return out;
}

}  // namespace

extern "C" {

int Xutf8TextListToTextProperty(Display *display, char **list, int count, XICCEncodingStyle style,
                                XTextProperty *text_prop_return) {
    LayerLock lock;
    // The callers are C code, so running out of memory must become a status here instead of
    // leaving as an exception.
    try {
        return ListToProperty(display, list, count, style, text_prop_return);
    } catch (const std::bad_alloc &) {
        return XNoMemory;
    }
}

int XmbTextListToTextProperty(Display *display, char **list, int count, XICCEncodingStyle style,
                              XTextProperty *text_prop_return) {
    return Xutf8TextListToTextProperty(display, list, count, style, text_prop_return);
}

int Xutf8TextPropertyToTextList(Display *display, const XTextProperty *text_prop, char ***list_return,
                                int *count_return) {
    LayerLock lock;
    try {
        return PropertyToList(display, text_prop, list_return, count_return);
    } catch (const std::bad_alloc &) {
        return XNoMemory;
    }
}

int XmbTextPropertyToTextList(Display *display, const XTextProperty *text_prop, char ***list_return,
                              int *count_return) {
    return Xutf8TextPropertyToTextList(display, text_prop, list_return, count_return);
}

int XwcTextListToTextProperty(Display *display, wchar_t **list, int count, XICCEncodingStyle style,
                              XTextProperty *text_prop_return) {
    if (count < 0 || (count > 0 && !list)) return XNoMemory;
    LayerLock lock;
    try {
        std::vector<std::string> utf8;
        std::vector<char *> pointers;
        for (int i = 0; i < count; ++i) {
            if (!list[i]) return XNoMemory;
            utf8.push_back(Utf8OfWide(list[i]));
        }
        // The pointers are taken only once utf8 is complete: a push_back that reallocates would
        // move the strings and leave earlier pointers dangling.
        for (std::string &text : utf8) pointers.push_back(&text[0]);
        return ListToProperty(display, pointers.data(), count, style, text_prop_return);
    } catch (const std::bad_alloc &) {
        return XNoMemory;
    }
}

int XwcTextPropertyToTextList(Display *display, const XTextProperty *text_prop, wchar_t ***list_return,
                              int *count_return) {
    if (!list_return || !count_return) return XNoMemory;
    LayerLock lock;
    // Declared outside the try so that the handler can free the list if a wide conversion throws.
    char **utf8 = nullptr;
    int count = 0;
    int status = XNoMemory;
    try {
        status = PropertyToList(display, text_prop, &utf8, &count);
        if (status != Success) return status;
        std::vector<std::wstring> wide;
        for (int i = 0; i < count; ++i) wide.push_back(WideOfUtf8(utf8[i]));
        std::free(utf8);
        // Cleared so that a later bad_alloc does not free the block a second time.
        utf8 = nullptr;
        // One block as for the UTF-8 lists: the pointers, a NULL, the strings.
        size_t units = 0;
        for (const std::wstring &w : wide) units += w.size() + 1;
        // The size is a multiple of the pointer size, so the wide characters that follow are
        // aligned as well.
        const size_t pointer_bytes = (wide.size() + 1) * sizeof(wchar_t *);
        auto **list = static_cast<wchar_t **>(std::malloc(pointer_bytes + units * sizeof(wchar_t)));
        if (!list) return XNoMemory;
        wchar_t *text = reinterpret_cast<wchar_t *>(reinterpret_cast<char *>(list) + pointer_bytes);
        for (size_t i = 0; i < wide.size(); ++i) {
            std::memcpy(text, wide[i].c_str(), (wide[i].size() + 1) * sizeof(wchar_t));
            list[i] = text;
            text += wide[i].size() + 1;
        }
        list[wide.size()] = nullptr;
        *list_return = list;
        *count_return = count;
        return Success;
    } catch (const std::bad_alloc &) {
        std::free(utf8);
        return XNoMemory;
    }
}

// One free releases the pointers and the strings together, as XwcTextPropertyToTextList puts them
// in a single block; null is accepted.
void XwcFreeStringList(wchar_t **list) { std::free(list); }

}  // extern "C"
