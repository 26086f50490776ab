// The resource manager's database, on its own: the resource file format
// ("xterm*background: black" lines) and Xlib's matching of a full name and
// class against entries with tight (.) and loose (*) bindings. Pure string
// work with no Win32, so the host build tests and fuzzes it; the Xrm entry
// points (resources.cpp) are thin frames around it.
#pragma once

#include <string>
#include <vector>

class ResourceDatabase {
public:
    // Adds every resource line of the text: "specifier: value" lines, where
    // '!' begins a comment line, a line beginning with '#' is a directive
    // (none is honoured), a backslash at the end of a line continues it on the
    // next, and in the value "\n" is a newline, "\\" a backslash, "\ddd" an
    // octal byte and a leading "\ " keeps a space. A line that is not a
    // resource line is skipped. Never reads past the text's NUL.
    void PutText(const char *text);

    // One "specifier: value" line, as PutText reads it.
    void PutLine(const char *line);

    // Stores the value under the specifier (components joined by '.' and
    // '*', '?' for any one component), replacing an entry of the same
    // specifier. False (nothing stored) for a specifier without components.
    bool Put(const std::string &specifier, const std::string &type, const std::string &value);

    // The entry that best matches the full name and class (components joined
    // by '.'), by Xlib's precedence, level by level from the left: a
    // component that matches beats one skipped by '*', a name beats a class
    // beats '?', and a tight binding beats a loose one. nullptr for none, or
    // for a name and class of different lengths.
    struct Entry {
        std::vector<bool> tight;  // the binding before each component
        std::vector<std::string> components;
        std::string type;
        std::string value;
    };
    const Entry *Get(const std::string &full_name, const std::string &full_class) const;

    // Moves every entry of `source` in, an entry of the same specifier
    // replacing the one here when `override` is true.
    void Merge(ResourceDatabase &source, bool override);

    size_t size() const { return entries_.size(); }
    // Every entry, in the order first stored.
    const std::vector<Entry> &entries() const { return entries_; }

    // Whether the entry's first components match every level of the prefix
    // of names and classes as Get matches them, leaving at least one more
    // component (exactly one when one_level), so that the entry lies below
    // the prefix.
    static bool UnderPrefix(const Entry &entry, const std::vector<std::string> &names,
                            const std::vector<std::string> &classes, bool one_level);

private:
    std::vector<Entry> entries_;
};
