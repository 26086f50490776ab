// The resource manager's quark calls and the calls on whole databases,
// through the public entry points: quarks and quark lists, the quark forms of
// storing and looking up, search lists, writing a database to a file and
// reading it back, combining, enumerating under a prefix, and Xlib's
// command-line parse. The expected answers are worked out from Xlib's rules
// by hand; no display is needed.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The value of the resource, or "(none)".
std::string Lookup(XrmDatabase database, const char *name, const char *klass) {
    // XrmGetResource points `value.addr` into the database's own memory, so the text is copied out
    // and stays usable after the database is destroyed. Copying up to the terminating zero needs
    // the stored value to end in one, as string resources do. A missing resource gives "(none)",
    // so callers can compare a hit and a miss in the same way.
    char *type = nullptr;
    XrmValue value{};
    if (!XrmGetResource(database, name, klass, &type, &value)) return "(none)";
    return std::string(value.addr);
}

TEST(ResourceManager, QuarksNameTheirStringsForGood) {
    const XrmQuark background = XrmStringToQuark("background");
    EXPECT_NE(background, NULLQUARK);
    EXPECT_EQ(XrmStringToQuark("background"), background) << "the same string, the same quark";
    EXPECT_EQ(XrmPermStringToQuark("background"), background);
    EXPECT_NE(XrmStringToQuark("Background"), background) << "quarks are case-sensitive";
    EXPECT_STREQ(XrmQuarkToString(background), "background");
    EXPECT_EQ(XrmStringToQuark(nullptr), NULLQUARK);
    EXPECT_EQ(XrmQuarkToString(NULLQUARK), nullptr);
    // Unique quarks share the number space of string quarks but carry no string. That is why
    // XrmQuarkToString has to give nullptr for them instead of an empty string.
    const XrmQuark unique = XrmUniqueQuark();
    EXPECT_NE(unique, NULLQUARK);
    EXPECT_NE(unique, XrmUniqueQuark()) << "each unique quark is new";
    EXPECT_EQ(XrmQuarkToString(unique), nullptr) << "a unique quark has no string";
    EXPECT_EQ(XrmStringToName("background"), background);
    EXPECT_EQ(XrmStringToClass("background"), background);
    EXPECT_STREQ(XrmNameToString(background), "background");
    EXPECT_EQ(XrmQuarkToString(XrmUniqueQuark() + 1000), nullptr) << "a number no call gave";
}

// Each row is parsed twice, first for the quarks alone and then for quarks with bindings, and both
// parses must give the same components. A component's binding is the one in front of it, so
// "a*b.c" gives tight, loose, tight. The first component counts as tight when nothing precedes it.
// In a run of separators one '*' makes the whole run loose, so ".*a" is loose while "a..b" keeps b
// tight.
TEST(ResourceManager, QuarkListsSplitAtBindings) {
    struct Case {
        const char *text;
        std::vector<const char *> components;
        std::vector<XrmBinding> bindings;
    } cases[] = {
        {"xterm.vt100.background", {"xterm", "vt100", "background"}, {XrmBindTightly, XrmBindTightly, XrmBindTightly}},
        {"*font", {"font"}, {XrmBindLoosely}},
        {"a*b.c", {"a", "b", "c"}, {XrmBindTightly, XrmBindLoosely, XrmBindTightly}},
        {".*a..b", {"a", "b"}, {XrmBindLoosely, XrmBindTightly}},
        {"", {}, {}},
    };
    for (const Case &c : cases) {
        // Eight slots are ample: the longest row has three components, and the list takes one more
        // slot for the closing NULLQUARK.
        XrmQuark quarks[8];
        XrmBinding bindings[8];
        XrmStringToQuarkList(c.text, quarks);
        size_t n = 0;
        while (n < 8 && quarks[n] != NULLQUARK) ++n;
        // Must stop the case on a mismatch, because the loops below use `n` to index the expected
        // components and bindings.
        ASSERT_EQ(n, c.components.size()) << "\"" << c.text << "\"";
        for (size_t i = 0; i < n; ++i)
            EXPECT_STREQ(XrmQuarkToString(quarks[i]), c.components[i]) << "\"" << c.text << "\", component " << i;
        // Overwrites the quarks of the first parse, so the comparisons below test this call's own
        // output.
        XrmStringToBindingQuarkList(c.text, bindings, quarks);
        for (size_t i = 0; i < n; ++i) {
            EXPECT_EQ(bindings[i], c.bindings[i]) << "\"" << c.text << "\", binding " << i;
            EXPECT_STREQ(XrmQuarkToString(quarks[i]), c.components[i]) << "\"" << c.text << "\"";
        }
        // Checks that the second parse also closes its list. For the empty text `n` is 0, the
        // loops above do nothing, and this is the check that quarks[0] is NULLQUARK.
        EXPECT_EQ(quarks[n], NULLQUARK) << "\"" << c.text << "\"";
    }
}

// Stores one resource as a string and one with a type of its own, both through quark lists, then
// looks them up by parallel name and class lists. The two lists of a lookup must have the same
// number of levels, since each level may match by name or by class.
TEST(ResourceManager, QuarkFormsStoreAndFindAsTheStringForms) {
    XrmDatabase database = nullptr;
    // Three components and the closing NULLQUARK fill these exactly. A specifier with four
    // components would write past the end.
    XrmBinding bindings[4];
    XrmQuark quarks[4];
    XrmStringToBindingQuarkList("xterm*background", bindings, quarks);
    XrmQPutStringResource(&database, bindings, quarks, "black");
    ASSERT_NE(database, nullptr) << "made by the first put";
    XrmStringToBindingQuarkList("xterm.vt100.cursorColor", bindings, quarks);
    char pixel[] = "red";
    // The size is 4: three letters and the terminating zero. Storing the zero is what lets the
    // lookup below read the value back as a C string.
    XrmValue stored{sizeof pixel, pixel};
    XrmQPutResource(&database, bindings, quarks, XrmStringToRepresentation("Pixel"), &stored);

    XrmQuark names[4], classes[4];
    // The stored "xterm*background" has two components and this name has three. The loose binding
    // takes up the vt100 level between them.
    XrmStringToNameList("xterm.vt100.background", names);
    XrmStringToClassList("XTerm.VT100.Background", classes);
    XrmRepresentation type = NULLQUARK;
    XrmValue value{};
    ASSERT_TRUE(XrmQGetResource(database, names, classes, &type, &value));
    EXPECT_STREQ(value.addr, "black");
    // XrmQPutStringResource takes no type argument and records the value as "String".
    // XrmQPutResource above was given "Pixel", which must come back unchanged for the other entry.
    EXPECT_EQ(type, XrmStringToQuark("String"));
    EXPECT_EQ(Lookup(database, "xterm.vt100.background", "XTerm.VT100.Background"), "black")
        << "the string form finds what the quark form stored";
    XrmStringToNameList("xterm.vt100.cursorColor", names);
    XrmStringToClassList("XTerm.VT100.CursorColor", classes);
    ASSERT_TRUE(XrmQGetResource(database, names, classes, &type, &value));
    EXPECT_STREQ(value.addr, "red");
    EXPECT_EQ(type, XrmStringToQuark("Pixel"));
    XrmStringToNameList("other.background", names);
    XrmStringToClassList("Other.Background", classes);
    EXPECT_FALSE(XrmQGetResource(database, names, classes, &type, &value));
    // `type` still held "Pixel" from the lookup before, so this shows that a miss resets it and
    // does not leave the old answer behind.
    EXPECT_EQ(type, NULLQUARK);
    XrmDestroyDatabase(database);
}

// A search list does the matching of a common prefix once, here "app.panel", and then answers for
// single last components. Each answer is compared with a lookup of the complete name, which must
// follow the same precedence.
TEST(ResourceManager, ASearchListAnswersAsTheFullNameWould) {
    XrmDatabase database = XrmGetStringDatabase("app.panel.color: one\n*color: two\napp*size: three\n");
    ASSERT_NE(database, nullptr);
    // Two levels and the closing NULLQUARK.
    XrmQuark names[3], classes[3];
    XrmStringToNameList("app.panel", names);
    XrmStringToClassList("App.Panel", classes);
    XrmHashTable list[16];
    // The caller supplies the array and its length. When the length does not suffice the call
    // returns False, and the caller is expected to retry with a larger array, as the next line
    // does with 16.
    EXPECT_FALSE(XrmQGetSearchList(database, names, classes, list, 5)) << "too short for two levels";
    ASSERT_TRUE(XrmQGetSearchList(database, names, classes, list, 16));
    // "color" matches two entries, and the tight "app.panel.color" wins over "*color", so the
    // answer is "one". "size" is reached through "app*size", where the loose binding passes over
    // panel. No entry ends in "width", which the null expectation marks.
    struct Case {
        const char *name, *klass, *expected;
    } cases[] = {{"color", "Color", "one"}, {"size", "Size", "three"}, {"width", "Width", nullptr}};
    for (const Case &c : cases) {
        XrmRepresentation type = NULLQUARK;
        XrmValue value{};
        const Bool found =
            XrmQGetSearchResource(list, XrmStringToName(c.name), XrmStringToClass(c.klass), &type, &value);
        // A null expectation means the resource must be missing. The row ends here, because the
        // string comparisons below need a real string.
        if (!c.expected) {
            EXPECT_FALSE(found) << c.name;
            continue;
        }
        ASSERT_TRUE(found) << c.name;
        EXPECT_STREQ(value.addr, c.expected) << c.name;
        EXPECT_EQ(Lookup(database, (std::string("app.panel.") + c.name).c_str(),
                         (std::string("App.Panel.") + c.klass).c_str()),
                  c.expected)
            << c.name << ": as the full name";
    }
    // The search list refers to tables inside the database, so the database goes only after the
    // last search.
    XrmDestroyDatabase(database);
}

// The values are ones a plain "name: value" line would spoil: a newline would end the entry, a
// backslash starts an escape, and blanks after the colon are skipped. They survive only if the
// writer escapes them and the reader undoes it.
TEST(ResourceManager, ADatabaseWrittenToAFileReadsBackTheSame) {
    XrmDatabase database = nullptr;
    // `specifier` is what is stored, bindings included, while `name` and `klass` are the full path
    // used to look it up. "app*title", for example, is found as app.title.
    const struct {
        const char *specifier, *name, *klass, *value;
    } entries[] = {
        {"app*title", "app.title", "App.Title", "two\nlines"},
        {"app.path", "app.path", "App.Path", "C:\\dir\\file"},
        {"app.indent", "app.indent", "App.Indent", "  leading blanks"},
        {"*tab", "app.tab", "App.Tab", "a\tb"},
    };
    // XrmPutStringResource takes the value as it is, without reading escapes in it, so the
    // database holds a real newline and single backslashes before anything is written.
    for (const auto &e : entries) XrmPutStringResource(&database, e.specifier, e.value);
    const char *file = "core_resource_manager_round_trip.txt";
    XrmPutFileDatabase(database, file);
    XrmDatabase back = XrmGetFileDatabase(file);
    ASSERT_NE(back, nullptr) << "the file was written";
    for (const auto &e : entries) EXPECT_EQ(Lookup(back, e.name, e.klass), e.value) << e.specifier;
    ASSERT_NE(XrmLocaleOfDatabase(back), nullptr);
    XrmDestroyDatabase(back);
    XrmDestroyDatabase(database);
    std::remove(file);
}

TEST(ResourceManager, CombiningKeepsOrReplacesAsAsked) {
    // Both settings run on fresh databases, because combining changes the target. Only "a.x" is in
    // both and depends on the flag; "a.y" and "a.z" are each in one database and must survive
    // either way.
    for (Bool override : {False, True}) {
        XrmDatabase target = XrmGetStringDatabase("a.x: target\na.y: only-target\n");
        XrmDatabase source = XrmGetStringDatabase("a.x: source\na.z: only-source\n");
        // Combining uses up the source, so only the target is destroyed below. Destroying `source`
        // as well would free it twice.
        XrmCombineDatabase(source, &target, override);
        EXPECT_EQ(Lookup(target, "a.x", "A.X"), override ? "source" : "target") << "override " << override;
        EXPECT_EQ(Lookup(target, "a.y", "A.Y"), "only-target") << "override " << override;
        EXPECT_EQ(Lookup(target, "a.z", "A.Z"), "only-source") << "override " << override;
        XrmDestroyDatabase(target);
    }
    XrmDatabase made = nullptr;
    // A file that cannot be read returns 0 and leaves the null database null, so a caller can tell
    // that nothing was created.
    EXPECT_EQ(XrmCombineFileDatabase("no-such-resource-file.txt", &made, True), 0);
    EXPECT_EQ(made, nullptr);
}

// Passed to Collect through the closure pointer: the entries in the order they were offered, and
// the count at which to stop. The default of 100 lies far above the five entries used here, so by
// default nothing is cut short.
struct Seen {
    std::vector<std::string> specifiers;
    std::vector<std::string> values;
    size_t stop_after = 100;
};

// Rebuilds the text of each specifier from its bindings and quarks, so the tests can compare
// readable strings. Returning True ends the enumeration: with `stop_after` at 2, the first call
// returns False and the second True.
Bool Collect(XrmDatabase *, XrmBindingList bindings, XrmQuarkList quarks, XrmRepresentation *, XrmValue *value,
             XPointer closure) {
    auto *seen = reinterpret_cast<Seen *>(closure);
    std::string specifier;
    // A loose binding is written as "*" even in first place, while a tight one is written as "."
    // only between components. So "*d" keeps its star and "app.a" gets no leading dot.
    for (size_t i = 0; quarks[i] != NULLQUARK; ++i)
        specifier += std::string(bindings[i] == XrmBindLoosely ? "*" : i ? "." : "") + XrmQuarkToString(quarks[i]);
    seen->specifiers.push_back(specifier);
    seen->values.push_back(value->addr);
    return seen->specifiers.size() >= seen->stop_after ? True : False;
}

TEST(ResourceManager, EnumeratingOffersTheEntriesUnderThePrefix) {
    // Against the prefix app with class App, "app.a" and "app.b.c" match by name, "App.f" matches
    // by class, and "*d" matches because a loose binding can pass over any level. "other.e" does
    // not match.
    XrmDatabase database = XrmGetStringDatabase("app.a: 1\napp.b.c: 2\n*d: 3\nother.e: 4\nApp.f: 5\n");
    XrmQuark names[2], classes[2];
    XrmStringToNameList("app", names);
    XrmStringToClassList("App", classes);
    // One level means that a single component may follow the prefix. "app.b.c" still has b and c
    // left after app, so only the mode for all levels offers it. The comparison is exact, so the
    // order of the entries counts too.
    struct Case {
        int mode;
        std::vector<std::string> expected;
    } cases[] = {
        {XrmEnumAllLevels, {"app.a", "app.b.c", "*d", "App.f"}},
        {XrmEnumOneLevel, {"app.a", "*d", "App.f"}},
    };
    for (const Case &c : cases) {
        Seen seen;
        // The result is False when no call of the procedure returned True, so False here means the
        // enumeration ran to its end.
        EXPECT_FALSE(XrmEnumerateDatabase(database, names, classes, c.mode, Collect, reinterpret_cast<XPointer>(&seen)))
            << "mode " << c.mode << ": every entry offered";
        EXPECT_EQ(seen.specifiers, c.expected) << "mode " << c.mode;
    }
    Seen everything;
    // A list holding just the terminator is an empty prefix, and the same array can serve as names
    // and as classes.
    XrmQuark none[1] = {NULLQUARK};
    XrmEnumerateDatabase(database, none, none, XrmEnumAllLevels, Collect, reinterpret_cast<XPointer>(&everything));
    EXPECT_EQ(everything.specifiers.size(), 5u) << "an empty prefix offers every entry";
    Seen first_two;
    first_two.stop_after = 2;
    EXPECT_TRUE(XrmEnumerateDatabase(database, none, none, XrmEnumAllLevels, Collect,
                                     reinterpret_cast<XPointer>(&first_two)));
    EXPECT_EQ(first_two.values, (std::vector<std::string>{"1", "2"})) << "stops when the procedure says so";
    XrmDestroyDatabase(database);
}

TEST(ResourceManager, ParseCommandTakesTheTablesOptionsOutOfArgv) {
    // One row for each kind of option the test covers. A specifier here begins with its binding
    // because the program name is put in front: "*background" becomes "demo*background" and
    // ".geometry" becomes "demo.geometry". "-xrm" and "-skip" need no specifier, since the first
    // takes a whole resource line as its argument and the second stores nothing.
    XrmOptionDescRec table[] = {
        {const_cast<char *>("-bg"), const_cast<char *>("*background"), XrmoptionSepArg, nullptr},
        {const_cast<char *>("-rv"), const_cast<char *>("*reverseVideo"), XrmoptionNoArg, const_cast<char *>("on")},
        {const_cast<char *>("-xrm"), nullptr, XrmoptionResArg, nullptr},
        {const_cast<char *>("-geometry"), const_cast<char *>(".geometry"), XrmoptionSepArg, nullptr},
        {const_cast<char *>("-gravity"), const_cast<char *>(".gravity"), XrmoptionSepArg, nullptr},
        {const_cast<char *>("-I"), const_cast<char *>("*include"), XrmoptionStickyArg, nullptr},
        {const_cast<char *>("-skip"), nullptr, XrmoptionSkipArg, nullptr},
        {const_cast<char *>("-iconic"), const_cast<char *>(".iconic"), XrmoptionIsArg, nullptr},
    };
    // "-geo" is accepted as an abbreviation because only "-geometry" begins that way. "-I" is
    // sticky, so its value is the rest of the same argument, "/usr/include".
    const char *given[] = {"demo", "-bg", "red", "file1", "-rv", "-xrm", "*font: fixed", "-I/usr/include",
                           "-skip", "-rv", "-geo", "10x20", "-g", "x", "-iconic", "last", "-bg"};
    // XrmParseCommand moves the remaining pointers forward in the array and lowers `argc`, so it
    // needs an array it may write to. The closing null is not counted in `argc`.
    std::vector<char *> argv;
    for (const char *a : given) argv.push_back(const_cast<char *>(a));
    argv.push_back(nullptr);
    int argc = int(sizeof given / sizeof given[0]);
    XrmDatabase database = nullptr;
    XrmParseCommand(&database, table, int(sizeof table / sizeof table[0]), "demo", &argc, argv.data());

    // "-skip" leaves itself and the next argument; "-g" abbreviates two
    // options, so it is no option; "-bg" at the end has no argument.
    const std::vector<std::string> left = {"demo", "file1", "-skip", "-rv", "-g", "x", "last", "-bg"};
    // Of the 17 arguments nine are consumed: "-bg red", "-rv", "-xrm" with its line,
    // "-I/usr/include", "-geo 10x20" and "-iconic". That leaves eight, and the loop below relies
    // on this count.
    ASSERT_EQ(argc, int(left.size()));
    for (int i = 0; i < argc; ++i) EXPECT_EQ(argv[size_t(i)], left[size_t(i)]) << "argument " << i;
    const struct {
        const char *name, *klass, *value;
    } stored[] = {
        {"demo.background", "Demo.Background", "red"},
        {"demo.reverseVideo", "Demo.ReverseVideo", "on"},
        {"demo.font", "Demo.Font", "fixed"},
        {"demo.include", "Demo.Include", "/usr/include"},
        {"demo.geometry", "Demo.Geometry", "10x20"},
        {"demo.iconic", "Demo.Iconic", "-iconic"},
        {"demo.gravity", "Demo.Gravity", "(none)"},
    };
    // "-iconic" stores the option's own text as its value. demo.gravity must be missing, which
    // shows that the ambiguous "-g x" stored nothing as well as staying in argv.
    for (const auto &s : stored) EXPECT_EQ(Lookup(database, s.name, s.klass), s.value) << s.name;
    XrmDestroyDatabase(database);
}

}  // namespace
