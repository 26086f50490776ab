/*
 * Converts UTF-8 text to UTF-16 by measuring first, then writing; null input or a failed call
 * gives an empty string.
 */
#include "core/display_state.h"

std::wstring Utf8ToUtf16(const char *text) {
    if (!text) return std::wstring();
    int units = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    if (units <= 0) return std::wstring();
    std::wstring result(static_cast<size_t>(units), L'\0');
    int written = MultiByteToWideChar(CP_UTF8, 0, text, -1, &result[0], units);
    if (written <= 0) return std::wstring();
    result.resize(static_cast<size_t>(written));
    // The length of -1 makes both calls count the terminator: "ab" gives 3 units, cut to 2 here.
    if (!result.empty() && result.back() == L'\0') result.pop_back();
    return result;
}
