/*
 * Turns calls into lines of text and back, so that a list can be kept in a file and replayed.
 * Writing formats each call in turn; reading parses line by line and gives up at the first line
 * that is not a call. Both directions use one name table, so a file holds operation names and not
 * their numbers.
 */
#include "call_list.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace robustness {

namespace {

// Expanded from the same list as the enum, so an operation's value is its index here even after
// the list is reordered.
const char *const kOpNames[] = {
#define ROBUSTNESS_NAME(name) #name,
    ROBUSTNESS_OPS(ROBUSTNESS_NAME)
#undef ROBUSTNESS_NAME
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

const char *OpName(Op op) {
    const int index = int(op);
    if (index < 0 || index >= int(Op::Count)) return "?";
    return kOpNames[index];
}

std::string FormatCall(const Call &call) {
    std::string line = OpName(call.op);
    char number[32];
    for (int64_t arg : call.args) {
        std::snprintf(number, sizeof number, " %lld", static_cast<long long>(arg));
        line += number;
    }
    line += " |";
    if (!call.bytes.empty()) line += ' ';
    static const char kHex[] = "0123456789abcdef";
    // Unsigned, so that a byte of 0x80 or more gives an index from 0 to 15: 0xab becomes "ab".
    for (unsigned char c : call.bytes) {
        line += kHex[c >> 4];
        line += kHex[c & 15];
    }
    return line;
}

bool ParseCall(const std::string &line, Call *call) {
    const size_t bar = line.find('|');
    if (bar == std::string::npos) return false;
    std::istringstream head(line.substr(0, bar));
    std::string name;
    if (!(head >> name)) return false;
    int found = -1;
    for (int i = 0; i < int(Op::Count); ++i)
        if (name == kOpNames[i]) found = i;
    if (found < 0) return false;
    // Filled in locally, so that *call is unchanged when the line is rejected.
    Call parsed;
    parsed.op = Op(found);
    long long value;
    while (head >> value) parsed.args.push_back(value);
    if (!head.eof()) return false;

    size_t i = bar + 1;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\r')) ++i;
    size_t end = line.size();
    while (end > i && (line[end - 1] == ' ' || line[end - 1] == '\r')) --end;
    // An even count also keeps line[i + 1] below inside the digits.
    if ((end - i) % 2) return false;
    for (; i < end; i += 2) {
        const int high = HexDigit(line[i]), low = HexDigit(line[i + 1]);
        if (high < 0 || low < 0) return false;
        parsed.bytes += char(high * 16 + low);
    }
    *call = std::move(parsed);
    return true;
}

// Appends to *calls; after a failure the calls before the bad line remain there.
bool ReadCallFile(const std::string &path, std::vector<Call> *calls, std::string *error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot open " + path;
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Skipped lines count too, so the error names the line's real position in the file.
        ++number;
        if (line.empty() || line[0] == '#' || line == "\r") continue;
        Call call;
        if (!ParseCall(line, &call)) {
            *error = path + ":" + std::to_string(number) + ": not a call";
            return false;
        }
        calls->push_back(std::move(call));
    }
    return true;
}

bool WriteCallFile(const std::string &path, const std::vector<Call> &calls) {
    // Binary mode keeps '\n' a single byte on Windows.
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    for (const Call &call : calls) out << FormatCall(call) << '\n';
    return bool(out);
}

}  // namespace robustness
