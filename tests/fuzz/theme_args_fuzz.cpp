// libFuzzer target: any command line (and PELLMARK_THEME) for the theme
// selection. The input is split at NUL bytes into arguments; a first byte
// below 0x20 of a piece stands for one of the words the grammar knows, so that
// the options come up often. The first byte of the input chooses whether
// PELLMARK_THEME is set (to the last piece) and which outputs are NULL.
//
// The result is checked against a plain reading of the grammar: the status,
// the passed-through arguments (the same pointers, in order), the selected
// record and the error text.
#include "app/theme.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char *const kWords[] = {"--theme", "--theme=", "--", "-", "--themes", "--theme=nord", "nord",
                              "github-dark", "solarized-light", "Nord", "", "--other"};

struct Reading {
    int status;
    std::vector<const char *> kept;
    const Theme *theme;
    std::string error_name;  // the name in the error line, when status is 2
};

bool StartsWith(const char *text, const char *prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

Reading Read(const std::vector<char *> &argv, const char *environment) {
    Reading r{0, {argv[0]}, nullptr, {}};
    const char *pending = nullptr;
    bool list = false, equals = false;
    for (size_t i = 1; i < argv.size(); ++i) {
        const char *arg = argv[i];
        if (std::strcmp(arg, "--theme") == 0) {
            if (i + 1 < argv.size() && !StartsWith(argv[i + 1], "--")) pending = argv[++i];
            else list = true;
        } else if (StartsWith(arg, "--theme=")) {
            pending = arg + 8;
            equals = true;
        } else {
            r.kept.push_back(arg);
        }
    }
    if (!pending) {
        if (list) {
            r.status = 1;
            return r;
        }
        if (!environment) return r;
        pending = environment;
    }
    if (!*pending) {
        if (equals) {
            r.status = 2;
            r.error_name = "";
        }
        return r;
    }
    for (const Theme &theme : theme_catalogue)
        if (std::strcmp(theme.id, pending) == 0) {
            r.theme = &theme;
            return r;
        }
    r.status = 2;
    r.error_name = pending;
    return r;
}

[[noreturn]] void Fail(const char *what) {
    std::fprintf(stderr, "parse_theme_args_to: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0) return 0;
    const uint8_t flags = data[0];
    std::vector<std::string> pieces(1);
    for (size_t i = 1; i < size; ++i) {
        if (data[i] == 0) pieces.emplace_back();
        else pieces.back() += char(data[i]);
    }
    if (pieces.size() > 64) pieces.resize(64);
    for (std::string &piece : pieces)
        if (!piece.empty() && uint8_t(piece[0]) < 0x20)
            piece = kWords[uint8_t(piece[0]) % (sizeof kWords / sizeof kWords[0])] + piece.substr(1);

    std::string environment;
    const bool with_environment = flags & 1;
    if (with_environment) {
        environment = pieces.back();
        pieces.pop_back();
        setenv("PELLMARK_THEME", environment.c_str(), 1);
    } else {
        unsetenv("PELLMARK_THEME");
    }
    std::vector<std::string> storage = {"pellmark-demo"};
    storage.insert(storage.end(), pieces.begin(), pieces.end());
    std::vector<char *> argv;
    for (std::string &s : storage) argv.push_back(&s[0]);

    std::vector<char *> out_argv(argv.size(), nullptr);
    int out_argc = -1;
    const Theme *out_theme = reinterpret_cast<const Theme *>(&out_argc);  // must be overwritten
    char *out_text = nullptr, *err_text = nullptr;
    size_t out_size = 0, err_size = 0;
    FILE *out = open_memstream(&out_text, &out_size);
    FILE *err = open_memstream(&err_text, &err_size);
    const Theme *before = active_theme;
    const int status = parse_theme_args_to(int(argv.size()), argv.data(), flags & 2 ? nullptr : &out_argc,
                                           flags & 4 ? nullptr : out_argv.data(),
                                           flags & 8 ? nullptr : &out_theme, out, err);
    std::fclose(out);
    std::fclose(err);
    const std::string out_string(out_text, out_size), err_string(err_text, err_size);
    std::free(out_text);
    std::free(err_text);

    const Reading r = Read(argv, with_environment ? environment.c_str() : nullptr);
    if (status != r.status) Fail("status differs from the grammar's");
    if (!(flags & 2) && out_argc != int(r.kept.size())) Fail("out_argc differs from the passed-through count");
    if (!(flags & 4))
        for (size_t i = 0; i < r.kept.size(); ++i)
            if (out_argv[i] != r.kept[i]) Fail("a passed-through argument differs or is out of order");
    if (!(flags & 8) && out_theme != r.theme) Fail("out_theme is not the record the name selects");
    if (r.theme && active_theme != r.theme) Fail("active_theme is not the selected record");
    if (!r.theme && active_theme != before) Fail("active_theme changed without a selection");
    if (r.status == 1 && (out_string.empty() || !err_string.empty())) Fail("the list belongs on the output stream");
    if (r.status == 2 && err_string.rfind("error: unknown theme '" + r.error_name + "'\n", 0) != 0)
        Fail("the error line does not name the theme");
    if (r.status == 0 && (!out_string.empty() || !err_string.empty())) Fail("nothing is printed when going on");
    return 0;
}
