// Quarks: numbers standing for strings, for the resource manager's calls
// that take names as quarks. A quark must mean its string for as long as the
// process runs, display open or not (programs make them before XOpenDisplay
// and keep them across it), so this one table is never freed; it only grows,
// by one entry per distinct string or unique quark asked for.
#include "core/display_state.h"

#include <X11/Xresource.h>

#include <deque>
#include <new>
#include <string>
#include <unordered_map>

namespace {

struct QuarkTable {
    // Quark n is strings[n - 1]; a unique quark's entry is no string.
    std::deque<std::string> strings;  // a deque: growing keeps every string where it is
    std::deque<bool> unique;
    std::unordered_map<std::string, XrmQuark> numbers;
};

QuarkTable &Quarks() {
    static QuarkTable table;
    return table;
}

// The next quark for a new entry, or NULLQUARK when the numbers ran out.
XrmQuark Append(QuarkTable &table, const std::string &text, bool unique) {
    if (table.strings.size() >= size_t(INT32_MAX) - 1) return NULLQUARK;
    table.strings.push_back(text);
    try {
        table.unique.push_back(unique);
    } catch (const std::bad_alloc &) {
        table.strings.pop_back();
        throw;
    }
    return XrmQuark(table.strings.size());
}

}  // namespace

extern "C" {

XrmQuark XrmStringToQuark(const char *string) {
    if (!string) return NULLQUARK;
    LayerLock lock;
    QuarkTable &table = Quarks();
    try {
        const std::string text = string;
        const auto found = table.numbers.find(text);
        if (found != table.numbers.end()) return found->second;
        const XrmQuark quark = Append(table, text, false);
        if (quark == NULLQUARK) return NULLQUARK;
        try {
            table.numbers.emplace(text, quark);
        } catch (const std::bad_alloc &) {
            table.strings.pop_back();
            table.unique.pop_back();
            return NULLQUARK;
        }
        return quark;
    } catch (const std::bad_alloc &) {
        return NULLQUARK;
    }
}

XrmQuark XrmPermStringToQuark(const char *string) { return XrmStringToQuark(string); }

XrmString XrmQuarkToString(XrmQuark quark) {
    LayerLock lock;
    QuarkTable &table = Quarks();
    if (quark <= 0 || size_t(quark) > table.strings.size() || table.unique[size_t(quark) - 1]) return NULLSTRING;
    return &table.strings[size_t(quark) - 1][0];
}

XrmQuark XrmUniqueQuark(void) {
    LayerLock lock;
    try {
        return Append(Quarks(), std::string(), true);
    } catch (const std::bad_alloc &) {
        return NULLQUARK;
    }
}

}  // extern "C"
