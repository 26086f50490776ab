// The resource database: parsing resource text and matching names (see the header).
#include "core/resource_database.h"

#include <cstring>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsBinding(char c) { return c == '.' || c == '*'; }

// Splits a specifier into components and the binding before each one: a run
// of bindings is loose when it holds a '*'. Blanks end the specifier.
bool SplitSpecifier(const std::string &specifier, std::vector<bool> &tight,
                    std::vector<std::string> &components) {
    size_t at = 0;
    while (at < specifier.size() && !IsBlank(specifier[at])) {
        bool loose = false;
        while (at < specifier.size() && IsBinding(specifier[at])) loose |= specifier[at++] == '*';
        const size_t start = at;
        while (at < specifier.size() && !IsBinding(specifier[at]) && !IsBlank(specifier[at])) ++at;
        if (at == start) break;  // bindings with no component after them
        tight.push_back(!loose);
        components.push_back(specifier.substr(start, at - start));
    }
    return !components.empty();
}

// A name or class split at its dots.
std::vector<std::string> SplitName(const std::string &name) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t dot = name.find('.', start);
        parts.push_back(name.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) return parts;
        start = dot + 1;
    }
}

int OctalDigit(char c) { return c >= '0' && c <= '7' ? c - '0' : -1; }

// The value after the colon, its escapes read.
std::string ReadValue(const char *text, size_t length) {
    size_t at = 0;
    while (at < length && IsBlank(text[at])) ++at;
    std::string value;
    while (at < length) {
        const char c = text[at++];
        if (c != '\\' || at == length) {
            value += c;
            continue;
        }
        const char next = text[at];
        if (next == 'n') {
            value += '\n';
            ++at;
        } else if (next == '\\' || next == ' ' || next == '\t') {
            value += next;
            ++at;
        } else if (at + 2 < length && OctalDigit(next) >= 0 && OctalDigit(text[at + 1]) >= 0 &&
                   OctalDigit(text[at + 2]) >= 0) {
            value += char((OctalDigit(next) << 6) | (OctalDigit(text[at + 1]) << 3) | OctalDigit(text[at + 2]));
            at += 3;
        } else {
            value += '\\';  // any other escape stays as written
        }
    }
    return value;
}

// How a component answers at one level: 3 the name, 2 the class, 1 '?', 0 not at all.
int MatchKind(const std::string &component, const std::string &name, const std::string &klass) {
    if (component == name) return 3;
    if (component == klass) return 2;
    if (component == "?") return 1;
    return 0;
}

// The entry's best match as one rank per level (kind * 2 + tight; 0 for a
// level skipped by a loose binding), or false when it does not match. The
// ranks compare left to right, so the best is found level by level among
// the ways that can still reach the end.
bool RankEntry(const ResourceDatabase::Entry &entry, const std::vector<std::string> &names,
               const std::vector<std::string> &classes, std::vector<int> &ranks) {
    const size_t count = entry.components.size(), levels = names.size();
    if (count > levels) return false;
    auto kind = [&](size_t i, size_t level) {
        return MatchKind(entry.components[i], names[level], classes[level]);
    };
    // reach[i][level]: components i.. can match levels level.. exactly.
    std::vector<char> reach((count + 1) * (levels + 1), 0);
    auto at = [&](size_t i, size_t level) -> char & { return reach[i * (levels + 1) + level]; };
    at(count, levels) = 1;
    for (size_t level = levels; level-- > 0;)
        for (size_t i = count; i-- > 0;) {
            const bool here = kind(i, level) > 0 && at(i + 1, level + 1);
            at(i, level) = here || (!entry.tight[i] && at(i, level + 1));
        }
    if (!at(0, 0)) return false;
    ranks.clear();
    std::vector<size_t> states{0}, next;
    std::vector<bool> seen(count + 1);
    for (size_t level = 0; level < levels; ++level) {
        int best = -1;
        next.clear();
        seen.assign(count + 1, false);
        auto offer = [&](int rank, size_t state) {
            if (rank < best) return;
            if (rank > best) {
                best = rank;
                next.clear();
                seen.assign(count + 1, false);
            }
            if (!seen[state]) {
                seen[state] = true;
                next.push_back(state);
            }
        };
        for (size_t i : states) {
            if (i == count) continue;
            const int k = kind(i, level);
            if (k > 0 && at(i + 1, level + 1)) offer(k * 2 + (entry.tight[i] ? 1 : 0), i + 1);
            if (!entry.tight[i] && at(i, level + 1)) offer(0, i);
        }
        ranks.push_back(best);
        states.swap(next);
    }
    return true;
}

}  // namespace

bool ResourceDatabase::Put(const std::string &specifier, const std::string &type,
                           const std::string &value) {
    Entry entry;
    if (!SplitSpecifier(specifier, entry.tight, entry.components)) return false;
    entry.type = type;
    entry.value = value;
    for (Entry &old : entries_) {
        if (old.tight == entry.tight && old.components == entry.components) {
            old = std::move(entry);
            return true;
        }
    }
    entries_.push_back(std::move(entry));
    return true;
}

void ResourceDatabase::PutLine(const char *line) {
    if (!line) return;
    const size_t length = std::strlen(line);
    size_t at = 0;
    while (at < length && IsBlank(line[at])) ++at;
    if (at == length || line[at] == '!' || line[at] == '#') return;
    const char *colon = static_cast<const char *>(std::memchr(line + at, ':', length - at));
    if (!colon) return;
    size_t end = size_t(colon - line);
    while (end > at && IsBlank(line[end - 1])) --end;
    const std::string specifier(line + at, end - at);
    const size_t value_at = size_t(colon - line) + 1;
    Put(specifier, "String", ReadValue(line + value_at, length - value_at));
}

void ResourceDatabase::PutText(const char *text) {
    if (!text) return;
    std::string line;
    for (const char *p = text;; ++p) {
        if (*p != '\n' && *p != '\0') {
            line += *p;
            continue;
        }
        // An odd run of backslashes before the line's end continues the line.
        size_t backslashes = 0;
        while (backslashes < line.size() && line[line.size() - 1 - backslashes] == '\\') ++backslashes;
        if (*p == '\n' && backslashes % 2 == 1) {
            line.pop_back();
            continue;
        }
        PutLine(line.c_str());
        line.clear();
        if (*p == '\0') return;
    }
}

const ResourceDatabase::Entry *ResourceDatabase::Get(const std::string &full_name,
                                                     const std::string &full_class) const {
    const std::vector<std::string> names = SplitName(full_name);
    const std::vector<std::string> classes = SplitName(full_class);
    if (names.size() != classes.size()) return nullptr;
    const Entry *best = nullptr;
    std::vector<int> best_ranks, ranks;
    for (const Entry &entry : entries_) {
        if (!RankEntry(entry, names, classes, ranks)) continue;
        if (best && !(best_ranks < ranks)) continue;
        best = &entry;
        best_ranks = ranks;
    }
    return best;
}

void ResourceDatabase::Merge(ResourceDatabase &source, bool override) {
    for (Entry &entry : source.entries_) {
        Entry *same = nullptr;
        for (Entry &old : entries_)
            if (old.tight == entry.tight && old.components == entry.components) same = &old;
        if (!same) entries_.push_back(std::move(entry));
        else if (override) *same = std::move(entry);
    }
    source.entries_.clear();
}

bool ResourceDatabase::UnderPrefix(const Entry &entry, const std::vector<std::string> &names,
                                   const std::vector<std::string> &classes, bool one_level) {
    const size_t count = entry.components.size(), levels = names.size();
    if (classes.size() != levels) return false;
    // below[i][level]: components i.. match levels level.. of the prefix and
    // leave what the mode asks for; filled from the end, so the work is
    // bounded by count x levels whatever the loose bindings.
    std::vector<char> below((count + 1) * (levels + 1), 0);
    auto at = [&](size_t i, size_t level) -> char & { return below[i * (levels + 1) + level]; };
    for (size_t i = 0; i <= count; ++i) {
        const size_t rest = count - i;
        at(i, levels) = one_level ? rest == 1 : rest >= 1;
    }
    for (size_t level = levels; level-- > 0;)
        for (size_t i = count; i-- > 0;) {
            const bool here = MatchKind(entry.components[i], names[level], classes[level]) > 0 && at(i + 1, level + 1);
            at(i, level) = here || (!entry.tight[i] && at(i, level + 1));
        }
    return at(0, 0) != 0;
}
