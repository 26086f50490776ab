// The resource database on its own (host, under the sanitizers, and
// Windows): the resource file format and Xlib's precedence of matches.
#include <gtest/gtest.h>

#include "core/resource_database.h"

#include <string>

namespace {

std::string Lookup(const ResourceDatabase &database, const char *name, const char *klass) {
    const ResourceDatabase::Entry *entry = database.Get(name, klass);
    return entry ? entry->value : "(none)";
}

TEST(ResourceText, LinesCommentsContinuationsAndEscapes) {
    ResourceDatabase database;
    database.PutText(
        "! a comment: not a resource\n"
        "#include \"elsewhere\"\n"
        "  xterm.background :   black  \n"
        "xterm.title: one\\\n"
        "  two\n"
        "xterm.escapes: a\\nb\\\\c\\101\\ d\n"
        "xterm.lead:\\  spaced\n"
        "no colon here\n"
        "xterm.empty:\n"
        "xterm.last: no newline at the end");
    const struct {
        const char *name;
        const char *value;
    } cases[] = {
        {"xterm.background", "black  "},          // leading blanks go, trailing stay
        {"xterm.title", "one  two"},              // the continuation joins the lines
        {"xterm.escapes", "a\nb\\cA d"},
        {"xterm.lead", "  spaced"},
        {"xterm.empty", ""},
        {"xterm.last", "no newline at the end"},
        {"xterm.a", "(none)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Lookup(database, c.name, "XTerm.Unused"), c.value) << c.name;
    EXPECT_EQ(database.size(), 6u) << "comments, directives and lines without a colon add nothing";
}

TEST(ResourceMatch, XlibsPrecedenceLevelByLevel) {
    const struct {
        const char *text;   // the database
        const char *name;   // full name
        const char *klass;  // full class
        const char *value;  // expected
    } cases[] = {
        {"xterm.vt100.background: tight\n", "xterm.vt100.background", "XTerm.VT100.Background", "tight"},
        {"*background: loose\n", "xterm.vt100.background", "XTerm.VT100.Background", "loose"},
        {"xterm*background: a\n*background: b\n", "xterm.vt100.background", "XTerm.VT100.Background", "a"},
        // A name beats a class at the first level where they differ.
        {"XTerm*background: class\nxterm*background: name\n", "xterm.vt100.background",
         "XTerm.VT100.Background", "name"},
        {"xterm*Background: class\nxterm*background: name\n", "xterm.vt100.background",
         "XTerm.VT100.Background", "name"},
        // A matching component beats a skipped level, even a class over a skip.
        {"xterm*background: skip\nxterm.VT100.Background: match\n", "xterm.vt100.background",
         "XTerm.VT100.Background", "match"},
        // Tight beats loose for the same components.
        {"xterm*vt100.background: loose\nxterm.vt100*background: later loose\n",
         "xterm.vt100.background", "XTerm.VT100.Background", "later loose"},
        // '?' matches one component, below a class.
        {"xterm.?.background: any\n", "xterm.vt100.background", "XTerm.VT100.Background", "any"},
        {"xterm.?.background: any\nxterm.VT100.background: class\n", "xterm.vt100.background",
         "XTerm.VT100.Background", "class"},
        {"xterm.?.background: any\n", "xterm.a.b.background", "XTerm.A.B.Background", "(none)"},
        // The last component must meet the last level; tight allows no skip.
        {"xterm.background: short\n", "xterm.vt100.background", "XTerm.VT100.Background", "(none)"},
        {"xterm*vt100: inner\n", "xterm.vt100.background", "XTerm.VT100.Background", "(none)"},
        {"*: nothing\n", "xterm", "XTerm", "(none)"},
        // The same specifier again replaces the value; "**" is "*".
        {"a*b: one\na**b: two\n", "a.x.b", "A.X.B", "two"},
        {"a.b: x\n", "a.b", "A", "(none)"},  // name and class of different lengths
        {"Program.Name: by class\nprog.opt: by name\n", "prog.opt", "Program.Name", "by name"},
    };
    for (const auto &c : cases) {
        ResourceDatabase database;
        database.PutText(c.text);
        EXPECT_EQ(Lookup(database, c.name, c.klass), c.value)
            << "database \"" << c.text << "\" name " << c.name << " class " << c.klass;
    }
}

TEST(ResourcePut, SpecifiersTypesAndMerging) {
    ResourceDatabase database;
    EXPECT_FALSE(database.Put("", "String", "x")) << "no components";
    EXPECT_FALSE(database.Put("*.", "String", "x"));
    EXPECT_TRUE(database.Put("app.font", "String", "fixed"));
    EXPECT_TRUE(database.Put("app*color", "Pixel", "red"));
    const ResourceDatabase::Entry *entry = database.Get("app.color", "App.Color");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->type, "Pixel");

    ResourceDatabase other;
    other.PutText("app.font: 9x15\napp.size: 12\n");
    database.Merge(other, true);
    EXPECT_EQ(Lookup(database, "app.font", "App.Font"), "9x15") << "the merged entry overrides";
    EXPECT_EQ(Lookup(database, "app.size", "App.Size"), "12");
    EXPECT_EQ(other.size(), 0u) << "merging empties the source";
}

}  // namespace
