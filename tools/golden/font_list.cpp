/*
 * Turns font records into tab-separated lines and back, and words the difference between two of
 * them. Parsing cuts the text at newlines and then each line at tabs with the same helper, and
 * stops at the first line that does not hold five valid fields.
 */
#include "tools/golden/font_list.h"

#include <cstdlib>

namespace {

// Empty fields are kept, so n separators give n + 1 fields: text ending in a newline yields a last
// empty line, which parse_font_list skips.
std::vector<std::string> split(const std::string &line, char separator) {
    std::vector<std::string> fields(1);
    for (char c : line) {
        if (c == separator)
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

bool parse_metric(const std::string &field, int32_t *value) {
    // Six digits at most keep the value within 999999, so it fits int32_t; signs and spaces are
    // refused.
    if (field.empty() || field.size() > 6) return false;
    for (char c : field)
        if (c < '0' || c > '9') return false;
    *value = static_cast<int32_t>(std::strtol(field.c_str(), nullptr, 10));
    return true;
}

std::string describe(const FontRecord &r) {
    return "'" + r.face + "' (ascent " + std::to_string(r.ascent) + ", descent " +
           std::to_string(r.descent) + ", \"M\" " + std::to_string(r.m_width) + " wide)";
}

}  // namespace

std::string format_font_record(const FontRecord &r) {
    return r.xlfd + '\t' + r.face + '\t' + std::to_string(r.ascent) + '\t' +
           std::to_string(r.descent) + '\t' + std::to_string(r.m_width) + '\n';
}

bool parse_font_list(const std::string &text, std::vector<FontRecord> *records,
                     std::string *error) {
    records->clear();
    int number = 0;
    for (std::string line : split(text, '\n')) {
        // Counted before empty lines are skipped, so the number in error is the line's place in
        // the text.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const std::vector<std::string> fields = split(line, '\t');
        FontRecord r;
        if (fields.size() != 5 || fields[0].empty() || fields[1].empty() ||
            !parse_metric(fields[2], &r.ascent) || !parse_metric(fields[3], &r.descent) ||
            !parse_metric(fields[4], &r.m_width)) {
            *error = "line " + std::to_string(number) +
                     " is not \"<XLFD name> TAB <face> TAB <ascent> TAB <descent> TAB <M width>\"";
            records->clear();
            return false;
        }
        r.xlfd = fields[0];
        r.face = fields[1];
        records->push_back(r);
    }
    return true;
}

std::string font_mismatch(const FontRecord &expected, const FontRecord &actual) {
    // xlfd takes no part in the comparison; the message quotes the one in expected.
    if (expected.face == actual.face && expected.ascent == actual.ascent &&
        expected.descent == actual.descent && expected.m_width == actual.m_width)
        return "";
    return "the references were drawn with " + describe(expected) + " for \"" + expected.xlfd +
           "\", but this system gives " + describe(actual);
}
