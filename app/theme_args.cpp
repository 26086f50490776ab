// Choosing the theme at start-up: the command line first, then PELLMARK_THEME.
#include "app/theme.h"

#include <cstdlib>
#include <cstring>

namespace {

bool starts_with(const char *text, const char *prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

int reject_theme(const char *name, FILE *err) {
    std::fprintf(err, "error: unknown theme '%s'\n", name);
    print_theme_list(err);
    return 2;
}

}  // namespace

int parse_theme_args_to(int argc, char *argv[], int *out_argc, char *out_argv[],
                        const Theme **out_theme, FILE *out, FILE *err) {
    if (out_theme) *out_theme = nullptr;
    // argv[0] is kept only when there is one: out_argv has room for argc entries.
    int kept = 0;
    if (argc >= 1 && out_argv) out_argv[kept] = argv[0];
    if (argc >= 1) kept = 1;

    const char *pending = nullptr;
    bool list_requested = false;
    bool equals_form = false;
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        if (std::strcmp(arg, "--theme") == 0) {
            // A following option is a request for the list, and is looked at
            // as an option of its own on the next turn.
            if (i + 1 < argc && !starts_with(argv[i + 1], "--")) {
                pending = argv[++i];
            } else {
                list_requested = true;
            }
        } else if (starts_with(arg, "--theme=")) {
            pending = arg + 8;
            equals_form = true;
        } else {
            if (out_argv) out_argv[kept] = argv[i];
            ++kept;
        }
    }
    if (out_argc) *out_argc = kept;

    if (!pending) {
        if (list_requested) {
            print_theme_list(out);
            return 1;
        }
        pending = std::getenv("PELLMARK_THEME");
        if (!pending) return 0;
    }
    if (pending[0] == '\0') return equals_form ? reject_theme("", err) : 0;

    const Theme *theme = find_theme(pending);
    if (!theme) return reject_theme(pending, err);
    active_theme = theme;
    if (out_theme) *out_theme = theme;
    return 0;
}

int parse_theme_args(int argc, char *argv[], int *out_argc, char *out_argv[],
                     const Theme **out_theme) {
    return parse_theme_args_to(argc, argv, out_argc, out_argv, out_theme, stdout, stderr);
}
