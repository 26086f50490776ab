// Theme selection from the command line and PELLMARK_THEME, the catalogue
// look-up and the listing.
#include <gtest/gtest.h>

#include "app/theme.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The expected bytes of the whole listing: a heading and twelve entries, each ending in a newline.
// It doubles as the tail of each error text built by unknown(), so an edit to a theme's
// description or to the order of the catalogue has to be repeated here.
const char *const kListing =
    "Available themes (--theme <name> or PELLMARK_THEME=<name>):\n"
    "  github-dark          GitHub Primer dark; most-installed VS Code color theme family. (dark)\n"
    "  one-dark             Atom One Dark blue-grey dark theme. (dark)\n"
    "  dracula              Dark purple-grey with candy-bright pink, purple, green and cyan. (dark)\n"
    "  monokai              Sublime-era olive-black with hot pink, lime and orange. (dark)\n"
    "  tokyo-night          Deep blue-black city-night palette with neon blue and violet. (dark)\n"
    "  catppuccin-mocha     Soothing pastel dark flavour of Catppuccin. (dark)\n"
    "  nord                 Arctic north-bluish polar-night and frost palette. (dark)\n"
    "  solarized-dark       CIELAB-designed low-contrast teal-on-navy classic. (dark)\n"
    "  gruvbox-dark         Warm retro-groove browns, cream, mustard and orange. (dark)\n"
    "  github-light         GitHub Primer light; familiar white and blue-grey. (light)\n"
    "  catppuccin-latte     Pastel light flavour of Catppuccin. (light)\n"
    "  solarized-light      Ink-on-cream Solarized counterpart sharing the accent set. (light)\n";

// A stream whose contents the test reads back afterwards.
class CapturedStream {
public:
    CapturedStream() {
        // A file from tmpfile() disappears by itself when closed. Where none can be made, a named
        // file in the working directory takes its place, and a non-empty name_ marks that it must
        // be deleted by hand. Binary mode keeps newlines untranslated, which the byte-for-byte
        // comparisons rely on.
        file_ = std::tmpfile();
        if (!file_) {
            name_ = "captured-" + std::to_string(counter_++) + ".txt";
            file_ = std::fopen(name_.c_str(), "w+b");
        }
    }
    ~CapturedStream() {
        // Closing comes before removing, because Windows refuses to delete a file that is still
        // open.
        if (file_) std::fclose(file_);
        if (!name_.empty()) std::remove(name_.c_str());
    }
    FILE *get() { return file_; }
    std::string text() {
        // The stream switches from writing to reading here, which C allows only after a flush or a
        // repositioning. Reading starts at the beginning, so the result holds everything written
        // so far.
        std::fflush(file_);
        std::rewind(file_);
        std::string result;
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file_)) > 0) result.append(buffer, n);
        return result;
    }

private:
    FILE *file_ = nullptr;
    std::string name_;
    // Shared by all instances, so that the two streams parse() holds at the same time get
    // different fallback names.
    static inline int counter_ = 0;
};

// Sets or removes PELLMARK_THEME for one case (the C runtime removes a variable
// set to the empty string, so an empty value is tested in a process of its own).
void set_theme_variable(const char *value) {
    // _putenv_s does not accept a null value, so null is passed on as the empty string, which
    // removes the variable.
    _putenv_s("PELLMARK_THEME", value ? value : "");
}

struct Outcome {
    int status;
    const Theme *theme;
    std::vector<std::string> remaining;
    std::string out, err;
};

// Runs one case from a known state: sets the environment, clears active_theme, calls the parser
// with captured streams and gathers what it wrote. PELLMARK_THEME is removed again before
// returning, but active_theme is left as the parser set it, since callers check it afterwards.
Outcome parse(std::vector<std::string> args, const char *environment) {
    set_theme_variable(environment);
    active_theme = nullptr;
    args.insert(args.begin(), "pellmark-demo.exe");
    std::vector<char *> argv;
    // These pointers lead into the strings of args, so args must not grow or be reassigned until
    // the remaining arguments have been copied out below.
    for (std::string &arg : args) argv.push_back(&arg[0]);
    // As large as the input, which is enough even when no argument is taken out.
    std::vector<char *> out_argv(argv.size(), nullptr);
    // Impossible starting values, here and for theme below, reveal a parser that returns without
    // setting its outputs. An out_argc left at -1 would copy nothing, and the missing program name
    // would then fail the comparison.
    int out_argc = -1;
    const Theme *theme = reinterpret_cast<const Theme *>(1);
    CapturedStream out, err;
    Outcome outcome;
    outcome.status = parse_theme_args_to(static_cast<int>(argv.size()), argv.data(), &out_argc,
                                         out_argv.data(), &theme, out.get(), err.get());
    outcome.theme = theme;
    for (int i = 0; i < out_argc; ++i) outcome.remaining.push_back(out_argv[i]);
    outcome.out = out.text();
    outcome.err = err.text();
    set_theme_variable(nullptr);
    return outcome;
}

std::string join(const std::vector<std::string> &args) {
    std::string text;
    // Brackets make empty arguments and stray spaces visible in failure messages: "--theme"
    // followed by "" reads [--theme][].
    for (const std::string &arg : args) text += "[" + arg + "]";
    return text;
}

struct ThemeCase {
    std::vector<std::string> args;
    const char *environment;  // PELLMARK_THEME, null: unset
    int status;
    const char *theme;  // expected id, null: none
    std::vector<std::string> passed;  // expected out_argv after argv[0]
    std::string out, err;
};

std::string unknown(const std::string &name) {
    return "error: unknown theme '" + name + "'\n" + kListing;
}

TEST(ParseThemeArgs, CommandLineAndEnvironmentCases) {
    // Long enough to show up a fixed-size buffer or a shortened name in the error message.
    const std::string long_name(5000, 'x');
    // Status 0 means carry on, 1 that the listing was asked for, 2 that the name is unknown. The
    // last name given wins, and any --theme option overrules the environment, so "bogus" there
    // goes unnoticed. A following argument that starts with two dashes is not taken as the value,
    // while "-x" is. In "--theme --theme=nord" the first option therefore has no value, yet the
    // second still selects nord with status 0. A separate empty value selects nothing, but
    // "--theme=" is an unknown name.
    const std::vector<ThemeCase> cases = {
        {{}, nullptr, 0, nullptr, {}, "", ""},
        {{"--theme", "nord"}, "dracula", 0, "nord", {}, "", ""},
        {{"--theme=nord"}, nullptr, 0, "nord", {}, "", ""},
        {{"--theme=github-light"}, "bogus", 0, "github-light", {}, "", ""},
        {{"--theme=nord", "--theme", "dracula"}, nullptr, 0, "dracula", {}, "", ""},
        {{"--theme", "dracula", "--theme=nord"}, nullptr, 0, "nord", {}, "", ""},
        {{"--theme"}, nullptr, 1, nullptr, {}, kListing, ""},
        {{"--theme"}, "nord", 1, nullptr, {}, kListing, ""},
        {{"--theme", "--shot", "out.ppm"}, nullptr, 1, nullptr, {"--shot", "out.ppm"}, kListing, ""},
        {{"--theme", "--theme=nord"}, nullptr, 0, "nord", {}, "", ""},
        {{"--theme=nord", "--theme"}, nullptr, 0, "nord", {}, "", ""},
        {{"--theme", "Nord"}, nullptr, 2, nullptr, {}, "", unknown("Nord")},
        {{"--theme="}, nullptr, 2, nullptr, {}, "", unknown("")},
        {{"--theme="}, "nord", 2, nullptr, {}, "", unknown("")},
        {{"--theme=", "--theme", ""}, nullptr, 2, nullptr, {}, "", unknown("")},
        {{}, "bogus", 2, nullptr, {}, "", unknown("bogus")},
        {{}, "nord", 0, "nord", {}, "", ""},
        {{}, "NORD", 2, nullptr, {}, "", unknown("NORD")},
        {{"a", "b"}, "dracula", 0, "dracula", {"a", "b"}, "", ""},
        {{"--themes"}, nullptr, 0, nullptr, {"--themes"}, "", ""},
        {{"--theme-x"}, nullptr, 0, nullptr, {"--theme-x"}, "", ""},
        {{"--Theme", "nord"}, nullptr, 0, nullptr, {"--Theme", "nord"}, "", ""},
        {{"--theme", "-x"}, nullptr, 2, nullptr, {}, "", unknown("-x")},
        {{"--theme", "-"}, nullptr, 2, nullptr, {}, "", unknown("-")},
        {{"--theme", ""}, nullptr, 0, nullptr, {}, "", ""},
        {{"--theme", ""}, "nord", 0, nullptr, {}, "", ""},
        {{"--theme", "nord "}, nullptr, 2, nullptr, {}, "", unknown("nord ")},
        {{"--shot", "x.ppm", "--theme", "solarized-light"}, nullptr, 0, "solarized-light",
         {"--shot", "x.ppm"}, "", ""},
        {{"--theme", long_name}, nullptr, 2, nullptr, {}, "", unknown(long_name)},
        {{"--theme=" + long_name, "tail"}, nullptr, 2, nullptr, {"tail"}, "", unknown(long_name)},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const ThemeCase &c = cases[i];
        const Outcome got = parse(c.args, c.environment);
        const std::string label = "case " + std::to_string(i) + ": args " + join(c.args) +
                                  ", PELLMARK_THEME " +
                                  (c.environment ? std::string("'") + c.environment + "'"
                                                 : std::string("unset"));
        EXPECT_EQ(got.status, c.status) << label;
        // The comparison is by address, so the parser must hand out the catalogue's own entry and
        // not a copy.
        const Theme *expected = c.theme ? find_theme(c.theme) : nullptr;
        EXPECT_EQ(got.theme, expected) << label << ": theme "
                                       << (got.theme ? got.theme->id : "none");
        // A theme is active exactly when one was selected.
        EXPECT_EQ(active_theme, expected) << label;
        // The program name always comes first in the output, so the table leaves it out.
        std::vector<std::string> remaining = {"pellmark-demo.exe"};
        remaining.insert(remaining.end(), c.passed.begin(), c.passed.end());
        EXPECT_EQ(got.remaining, remaining) << label;
        EXPECT_EQ(got.out, c.out) << label;
        EXPECT_EQ(got.err, c.err) << label;
    }
    // The variable is global to the process; later tests should not start with the last case's
    // theme.
    active_theme = nullptr;
}

TEST(ParseThemeArgs, WritesToStandardStreams) {
    // The public entry point prints the listing on standard output.
    set_theme_variable(nullptr);
    // Writable arrays, because argv takes char * and a string literal cannot be passed as one.
    char prog[] = "demo", opt[] = "--theme";
    char *argv[] = {prog, opt};
    char *out_argv[2] = {};
    int out_argc = 0;
    const Theme *theme = nullptr;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = parse_theme_args(2, argv, &out_argc, out_argv, &theme);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out, kListing);
    EXPECT_EQ(err, "");
    EXPECT_EQ(out_argc, 1);
}

TEST(ParseThemeArgs, NoArgumentsAtAll) {
    // argc 0 leaves nothing to copy: out_argv has no room for an entry.
    set_theme_variable(nullptr);
    const Theme *theme = reinterpret_cast<const Theme *>(1);
    int out_argc = -1;
    char *argv[] = {nullptr};
    // With a null out_argv, even copying argv[0] or storing a terminator would crash the test.
    EXPECT_EQ(parse_theme_args(0, argv, &out_argc, nullptr, &theme), 0);
    EXPECT_EQ(theme, nullptr);
    EXPECT_EQ(out_argc, 0);
}

// Registered a second time with PELLMARK_THEME set to the empty string (the
// variable's value comes from the environment the process starts with).
TEST(ParseThemeArgs, EmptyEnvironmentValueSelectsNothing) {
    if (!std::getenv("PELLMARK_TEST_EMPTY_THEME")) GTEST_SKIP() << "needs PELLMARK_THEME=''";
    // Where an empty value means removal, any earlier call of set_theme_variable(nullptr) in this
    // process would have removed the variable. The test therefore needs a run in which no such
    // test comes before it; the assertion below catches the mix-up.
    const char *value = std::getenv("PELLMARK_THEME");
    ASSERT_NE(value, nullptr) << "PELLMARK_THEME should be set, to the empty string";
    ASSERT_STREQ(value, "");
    active_theme = nullptr;
    char prog[] = "demo";
    char *argv[] = {prog};
    char *out_argv[1] = {};
    int out_argc = 0;
    const Theme *theme = nullptr;
    CapturedStream out, err;
    EXPECT_EQ(parse_theme_args_to(1, argv, &out_argc, out_argv, &theme, out.get(), err.get()), 0);
    EXPECT_EQ(theme, nullptr);
    EXPECT_EQ(active_theme, nullptr);
    EXPECT_EQ(out.text(), "");
    EXPECT_EQ(err.text(), "");
}

TEST(ThemeCatalogue, ListingIsThirteenLinesByteForByte) {
    CapturedStream out;
    print_theme_list(out.get());
    const std::string text = out.text();
    EXPECT_EQ(text, kListing);
    size_t lines = 0;
    for (char c : text) lines += c == '\n';
    EXPECT_EQ(lines, 13u);
}

TEST(ThemeCatalogue, FindThemeMatchesWholeIdsOnly) {
    // Comparing addresses also proves the ids unique: of two entries sharing an id, one would
    // fail.
    for (int i = 0; i < theme_catalogue_size; ++i)
        EXPECT_EQ(find_theme(theme_catalogue[i].id), &theme_catalogue[i]) << theme_catalogue[i].id;
    // Near misses: empty, wrong case, a space at either end, a prefix, and an id with something
    // added.
    for (const char *name : {"", "Nord", "nord ", " nord", "nor", "nord-dark", "github"})
        EXPECT_EQ(find_theme(name), nullptr) << "'" << name << "'";
    EXPECT_EQ(find_theme(nullptr), nullptr);
}

// Red goes to bits 16 to 23, green to 8 to 15 and blue to the lowest eight, so Rgb{1, 2, 3}
// becomes 0x010203, comparable with the hex values in the table.
uint32_t packed(Rgb c) { return uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b; }

TEST(ThemeCatalogue, SlotsAndFallback) {
    struct SlotCase {
        const char *id;
        ThemeSlot slot;
        uint32_t rgb;
    };
    const SlotCase cases[] = {
        {"github-dark", ThemeSlot::background, 0x0d1117},
        {"nord", ThemeSlot::background, 0x2e3440},
        {"nord", ThemeSlot::surface, 0x3b4252},
        {"nord", ThemeSlot::accent, 0x88c0d0},
        {"nord", ThemeSlot::border, 0x4c566a},
        {"nord", ThemeSlot::muted, 0xd8dee9},
        {"solarized-dark", ThemeSlot::highlight, 0x073642},
        {"catppuccin-mocha", ThemeSlot::palette0, 0x89b4fa},
        {"catppuccin-latte", ThemeSlot::danger, 0xd20f39},
        {"solarized-light", ThemeSlot::palette7, 0xd33682},
    };
    // Selected the way the demo selects it, then read the way the toolkit reads it.
    for (const SlotCase &c : cases) {
        // Called for its side effect too: the theme it leaves in active_theme is what theme_rgb
        // reads below.
        const Outcome selected = parse({std::string("--theme=") + c.id}, nullptr);
        ASSERT_EQ(selected.status, 0) << c.id;
        // Stops the test here, since the next line dereferences the pointer.
        ASSERT_NE(active_theme, nullptr) << c.id;
        EXPECT_STREQ(active_theme->id, c.id);
        // The fallback matches none of the expected colours, so a slot that wrongly falls back
        // shows up as 0x010203.
        EXPECT_EQ(packed(theme_rgb(c.slot, Rgb{1, 2, 3})), c.rgb)
            << c.id << " slot " << static_cast<int>(c.slot);
    }
    active_theme = nullptr;
    EXPECT_EQ(packed(theme_rgb(ThemeSlot::accent, Rgb{1, 2, 3})), 0x010203u)
        << "no theme: the caller's fallback";
    int dark = 0;
    // Each flag adds 0 or 1; nine dark entries leave three light ones, as in the listing.
    for (const Theme &theme : theme_catalogue) dark += theme.dark;
    EXPECT_EQ(dark, 9);
}

}  // namespace
