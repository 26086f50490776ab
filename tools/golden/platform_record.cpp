/*
 * Turns a platform name into a one-line record and back, and words the difference between two
 * names.
 */
#include "tools/golden/platform_record.h"

#include <sstream>
#include <vector>

std::string format_platform_record(const std::string &platform) { return platform + "\n"; }

bool parse_platform_record(const std::string &text, std::string *platform, std::string *error) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Stripped before the emptiness test, so a blank line ending in "\r\n" is skipped, not
        // counted.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    // On failure only error is written; platform keeps its old value.
    if (lines.size() != 1) {
        *error = lines.empty() ? "no platform is named" : "more than one line";
        return false;
    }
    *platform = lines.front();
    return true;
}

std::string platform_mismatch(const std::string &recorded, const std::string &current) {
    // Exact comparison: a trailing space alone is a mismatch.
    if (recorded == current) return std::string();
    return "the references were drawn on " + recorded + ", this is " + current;
}
