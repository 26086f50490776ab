// Every function the public headers declare is called by the random-call
// run: the program reads the headers and the executor's sources (given on the
// command line: the headers, then "--", then the sources) and fails naming
// each declared function that no executor source calls and that the list
// below does not exclude.
//
// A function counts as declared when a top-level statement of a header (not
// a typedef, outside comments and preprocessor lines) declares it, including
// the ones that return function pointers (XSynchronize, XSetAfterFunction,
// the XESet hooks). It counts as called when its name stands before a '('
// in an executor source, outside comments and string literals.
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Functions the run cannot call sanely at random, each with its reason.
// Empty: every function has a safe form in the run. The calls that wait
// (XNextEvent, XPeekEvent, XWindowEvent, XMaskEvent, XIfEvent,
// XPeekIfEvent) run only when an event that satisfies them is queued, and
// XCloseDisplay closes the run's display now and then, which the run then
// opens again.
const char *const kExcluded[] = {
    nullptr,
};

bool ReadFile(const std::string &path, std::string *text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    *text = all.str();
    return true;
}

// The text with comments (and, when asked, string and character literals)
// replaced by spaces, so that neither can name a function.
std::string WithoutComments(const std::string &text, bool strip_literals) {
    std::string out = text;
    size_t i = 0;
    while (i < out.size()) {
        if (out.compare(i, 2, "/*") == 0) {
            const size_t end = out.find("*/", i + 2);
            const size_t stop = end == std::string::npos ? out.size() : end + 2;
            for (size_t j = i; j < stop; ++j)
                if (out[j] != '\n') out[j] = ' ';
            i = stop;
        } else if (out.compare(i, 2, "//") == 0) {
            while (i < out.size() && out[i] != '\n') out[i++] = ' ';
        } else if (strip_literals && (out[i] == '"' || out[i] == '\'')) {
            const char quote = out[i++];
            while (i < out.size() && out[i] != quote && out[i] != '\n') {
                if (out[i] == '\\' && i + 1 < out.size()) out[i++] = ' ';
                out[i++] = ' ';
            }
            ++i;
        } else {
            ++i;
        }
    }
    return out;
}

// Preprocessor lines, with their continuations, taken out.
std::string WithoutDirectives(const std::string &text) {
    std::string out;
    std::istringstream lines(text);
    std::string line;
    bool continued = false;
    while (std::getline(lines, line)) {
        const size_t first = line.find_first_not_of(" \t");
        const bool directive = continued || (first != std::string::npos && line[first] == '#');
        continued = directive && !line.empty() && line.back() == '\\';
        if (!directive) out += line;
        out += '\n';
    }
    return out;
}

// The names the header's top-level statements declare as functions.
void DeclaredFunctions(const std::string &header, std::map<std::string, std::string> *declared,
                       const std::string &file) {
    std::string text = WithoutDirectives(WithoutComments(header, false));
    // extern "C" { ... } does not open a scope of its own.
    const std::string open = "extern \"C\" {";
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at))
        text.replace(at, open.size(), std::string(open.size(), ' '));
    static const std::regex kReturnsPointer(R"(^[\w\s\*]*\(\s*\*\s*([A-Za-z_]\w*)\s*\()");
    static const std::regex kFunction(R"(^[\w\s\*]*?\b([A-Za-z_]\w*)\s*\((?!\s*\*))");
    static const std::regex kMacroName(R"(^[A-Z_0-9]+$)");
    int depth = 0;
    std::string statement;
    for (char c : text) {
        if (c == '{') ++depth;
        if (depth == 0) statement += c;
        if (c == '}') --depth;
        if (depth != 0 || c != ';') continue;
        // One line, blanks squeezed.
        std::string s;
        for (char d : statement) {
            const bool blank = d == ' ' || d == '\t' || d == '\n' || d == '\r';
            if (blank && (s.empty() || s.back() == ' ')) continue;
            s += blank ? ' ' : d;
        }
        statement.clear();
        if (s.rfind("typedef", 0) == 0 || s.rfind("}", 0) == 0) continue;
        std::smatch match;
        if (std::regex_search(s, match, kReturnsPointer) || std::regex_search(s, match, kFunction)) {
            const std::string name = match[1];
            if (!std::regex_match(name, kMacroName)) declared->emplace(name, file);
        }
    }
}

void CalledNames(const std::string &source, std::set<std::string> *called) {
    const std::string text = WithoutComments(source, true);
    static const std::regex kCall(R"(\b([A-Za-z_]\w*)\s*\()");
    for (std::sregex_iterator it(text.begin(), text.end(), kCall), end; it != end; ++it) called->insert((*it)[1]);
}

std::string BaseName(const std::string &path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char **argv) {
    std::vector<std::string> headers, sources;
    bool after_separator = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") after_separator = true;
        else (after_separator ? sources : headers).push_back(arg);
    }
    if (headers.empty() || sources.empty()) {
        std::fprintf(stderr, "usage: robustness_call_coverage HEADER... -- SOURCE...\n");
        return 2;
    }
    std::map<std::string, std::string> declared;
    std::set<std::string> called;
    std::string text;
    for (const std::string &path : headers) {
        if (!ReadFile(path, &text)) {
            std::fprintf(stderr, "cannot read %s\n", path.c_str());
            return 2;
        }
        DeclaredFunctions(text, &declared, BaseName(path));
    }
    for (const std::string &path : sources) {
        if (!ReadFile(path, &text)) {
            std::fprintf(stderr, "cannot read %s\n", path.c_str());
            return 2;
        }
        CalledNames(text, &called);
    }
    std::set<std::string> excluded;
    for (const char *name : kExcluded)
        if (name) excluded.insert(name);

    int missing = 0, covered = 0, stale = 0;
    for (const auto &entry : declared) {
        if (called.count(entry.first)) {
            ++covered;
        } else if (!excluded.count(entry.first)) {
            std::printf("not covered: %s (%s)\n", entry.first.c_str(), entry.second.c_str());
            ++missing;
        }
    }
    // An exclusion must name a declared function the run does not call.
    for (const std::string &name : excluded) {
        if (!declared.count(name) || called.count(name)) {
            std::printf("stale exclusion: %s (%s)\n", name.c_str(),
                        declared.count(name) ? "the run calls it" : "not declared");
            ++stale;
        }
    }
    std::printf("%d of %zu declared functions covered, %zu excluded, %d not covered\n", covered, declared.size(),
                excluded.size(), missing);
    // Fewer than the headers plainly hold: the reading went wrong, not the run.
    if (declared.size() < 400) {
        std::printf("only %zu functions found in the headers\n", declared.size());
        return 1;
    }
    return missing || stale ? 1 : 0;
}
