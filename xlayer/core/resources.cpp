// The Xrm entry points: frames around the resource database
// (resource_database.cpp). A database is the program's own and needs no
// layer lock; the display's database is layer state and is read and set
// under it.
#include "core/display_state.h"
#include "core/resource_database.h"

#include <X11/Xresource.h>

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

// Wraps a ResourceDatabase in the handle that the Xrm calls pass around, along with the name of
// the locale in force when it was made. Single resources are written through ChangeDatabase, which
// makes a database when the caller's is NULL, while lookups end in ResourceDatabase::Get. The
// quark calls turn their lists into dotted strings and go on through the string calls, so both
// kinds of caller get the same matching rules. Merging uses up the source database. One handle can
// also be installed as the display's, and it is the state that XrmSetDatabase, XrmGetDatabase,
// XrmDestroyDatabase and XGetDefault share.
struct _XrmHashBucketRec {
    // With a null locale argument setlocale only reports the current one and changes nothing. The
    // name is copied because a later setlocale call may overwrite the string it returned.
    _XrmHashBucketRec() {
        // A plain array, so that making a database cannot throw.
        const char *now = std::setlocale(LC_CTYPE, nullptr);
        std::snprintf(locale, sizeof locale, "%s", now ? now : "C");
    }
    ResourceDatabase entries;
    char locale[64];  // LC_CTYPE when made, cut to fit
};

namespace {

// The display's database: set by XrmSetDatabase, freed by XCloseDisplay
// (ReleaseDisplayDatabase), the one place it ends.
XrmDatabase g_display_database = nullptr;

// Runs `work` on the database, made when *database is NULL; out of memory,
// nothing changes (a database made for it is freed again).
template <typename Work>
void ChangeDatabase(XrmDatabase *database, Work work) {
    // The handle is passed by address so that a NULL one can be filled in. A null address leaves
    // nowhere to put a database, so the call does nothing.
    if (!database) return;
    XrmDatabase made = nullptr;
    if (!*database) {
        made = new (std::nothrow) _XrmHashBucketRec();
        if (!made) return;
    }
    try {
        // The caller's lambda builds its std::string arguments in here, inside the try, so running
        // out of memory while converting them is caught as well as a failure in the database
        // itself.
        work((*database ? *database : made)->entries);
    } catch (const std::bad_alloc &) {
    }
    if (made) *database = made;
}

// The strings of quarks up to NULLQUARK; false for a quark without one.
bool QuarkStrings(const XrmQuark *quarks, std::vector<std::string> &out) {
    out.clear();
    for (; quarks && *quarks != NULLQUARK; ++quarks) {
        const char *text = XrmQuarkToString(*quarks);
        if (!text) return false;
        out.push_back(text);
    }
    return true;
}

// The reverse of the database's SplitName: "xterm", "vt100", "font" become "xterm.vt100.font", the
// form Get takes. Get then splits the text at its dots again.
std::string Joined(const std::vector<std::string> &parts) {
    std::string joined;
    for (size_t i = 0; i < parts.size(); ++i) joined += (i ? "." : "") + parts[i];
    return joined;
}

// The specifier of bindings and quarks ("a.b*c"); empty when a quark has no string.
std::string SpecifierOf(const XrmBinding *bindings, const XrmQuark *quarks) {
    std::string specifier;
    for (size_t i = 0; quarks[i] != NULLQUARK; ++i) {
        const char *text = XrmQuarkToString(quarks[i]);
        if (!text) return std::string();
        // A binding value other than XrmBindLoosely is written as a tight one.
        specifier += bindings[i] == XrmBindLoosely ? "*" : i ? "." : "";
        specifier += text;
    }
    return specifier;
}

// An entry's specifier as XrmPutFileDatabase writes it.
std::string SpecifierOf(const ResourceDatabase::Entry &entry) {
    std::string specifier;
    for (size_t i = 0; i < entry.components.size(); ++i) {
        specifier += entry.tight[i] ? (i ? "." : "") : "*";
        specifier += entry.components[i];
    }
    return specifier;
}

// A value escaped so that the resource file reader gives it back.
std::string EscapedValue(const std::string &value) {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(value[i]);
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (i == 0 && (c == ' ' || c == '\t')) out += std::string("\\") + char(c);
        else if (c < 0x20 || c == 0x7F) {
            char octal[8];
            // Always three digits, which is what the reader expects, so a digit that follows is
            // not taken into the escape: byte 1 followed by '2' is written \0012 and read back as
            // byte 1, then '2'.
            std::snprintf(octal, sizeof octal, "\\%03o", c);
            out += octal;
        } else {
            out += char(c);
        }
    }
    return out;
}

// Stores one parsed option's value under name + specifier; out of memory,
// nothing is stored.
void StoreOption(XrmDatabase *database, const std::string &name, const char *specifier, const char *value) {
    if (!specifier || !value) return;
    try {
        XrmPutStringResource(database, (name + specifier).c_str(), value);
    } catch (const std::bad_alloc &) {
    }
}

// The table entry the argument names: an exact option, else the one option
// it abbreviates (a sticky option: the one it begins with); -1 for none.
int FindOption(const XrmOptionDescRec *table, int count, const char *argument) {
    const size_t length = std::strlen(argument);
    int abbreviated = -1, abbreviations = 0, sticky = -1;
    for (int i = 0; i < count; ++i) {
        const char *option = table[i].option;
        if (!option || !*option) continue;
        const size_t option_length = std::strlen(option);
        if (table[i].argKind == XrmoptionStickyArg) {
            // Among sticky options that begin the argument the longest wins, so with "-D" and
            // "-DX" in the table "-DXa" goes to "-DX" whatever their order.
            if (std::strncmp(argument, option, option_length) == 0 &&
                (sticky < 0 || option_length > std::strlen(table[sticky].option)))
                sticky = i;
            continue;
        }
        if (std::strcmp(argument, option) == 0) return i;
        // The length test keeps a lone "-" from counting as an abbreviation, since programs
        // commonly use it as an argument in its own right.
        if (length > 1 && length < option_length && std::strncmp(argument, option, length) == 0) {
            abbreviated = i;
            ++abbreviations;
        }
    }
    // A sticky match is preferred to an abbreviation, and two or more possible abbreviations count
    // as no match, so the argument stays in argv.
    if (sticky >= 0) return sticky;
    return abbreviations == 1 ? abbreviated : -1;
}

}  // namespace

// Clearing the pointer after the delete makes a second call harmless, as deleting null does
// nothing, and keeps XrmGetDatabase from handing out a freed database.
void ReleaseDisplayDatabase() {
    delete g_display_database;
    g_display_database = nullptr;
}

extern "C" {

// Nothing needs setting up: the quark table is built on first use.
void XrmInitialize(void) {}

// The result belongs to the caller, to be ended by XrmDestroyDatabase or handed on by a merge.
// Text without a single resource line still gives a database, an empty one; null means null data
// or no memory, and then nothing parsed so far is kept.
XrmDatabase XrmGetStringDatabase(const char *data) {
    if (!data) return nullptr;
    auto *database = new (std::nothrow) _XrmHashBucketRec();
    if (!database) return nullptr;
    try {
        database->entries.PutText(data);
    } catch (const std::bad_alloc &) {
        delete database;
        return nullptr;
    }
    return database;
}

XrmDatabase XrmGetFileDatabase(const char *filename) {
    if (!filename) return nullptr;
    std::FILE *file = std::fopen(filename, "rb");  // binary: CR-LF stays as written
    if (!file) return nullptr;
    XrmDatabase database = nullptr;
    try {
        std::string text;
        char chunk[4096];
        size_t got;
        while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, got);
        // A NUL in the file ends its text, as for a string database.
        database = XrmGetStringDatabase(text.c_str());
    } catch (const std::bad_alloc &) {
        database = nullptr;
    }
    // Reached after a caught exception too, so the file is closed on both paths.
    std::fclose(file);
    return database;
}

void XrmDestroyDatabase(XrmDatabase database) {
    if (database == g_display_database) {
        // The program frees the display's database: forget it rather than
        // free it twice at XCloseDisplay.
        LayerLock lock;
        // Tested again under the lock, because another thread may have installed a different
        // database since the first test.
        if (database == g_display_database) g_display_database = nullptr;
    }
    delete database;
}

Bool XrmGetResource(XrmDatabase database, const char *str_name, const char *str_class,
                    char **str_type_return, XrmValue *value_return) {
    // The outputs are cleared before any check can fail, so a caller that ignores the result finds
    // null pointers and a zero size rather than stale values.
    if (str_type_return) *str_type_return = nullptr;
    if (value_return) *value_return = XrmValue{0, nullptr};
    if (!database || !str_name || !str_class || !str_type_return || !value_return) return False;
    try {
        const ResourceDatabase::Entry *entry = database->entries.Get(str_name, str_class);
        if (!entry) return False;
        // The strings live in the entry, NUL-terminated, until it changes.
        *str_type_return = const_cast<char *>(entry->type.c_str());
        value_return->addr = const_cast<char *>(entry->value.c_str());
        // The size counts the terminating NUL: "black" gives 6.
        value_return->size = static_cast<unsigned int>(entry->value.size() + 1);
        return True;
    } catch (const std::bad_alloc &) {
        return False;
    }
}

// Stores the value as given, without reading escapes; XrmPutLineResource is the call that turns a
// backslash and n into a newline.
void XrmPutStringResource(XrmDatabase *database, const char *specifier, const char *value) {
    if (!specifier || !value) return;
    ChangeDatabase(database, [&](ResourceDatabase &entries) { entries.Put(specifier, "String", value); });
}

void XrmPutResource(XrmDatabase *database, const char *specifier, const char *type,
                    XrmValue *value) {
    if (!specifier || !type || !value || (!value->addr && value->size != 0)) return;
    const char *bytes = value->addr ? value->addr : "";
    // The value is cut at its first NUL, but never read past size, so addr need not be terminated.
    // The bytes "red", NUL, "x" with size 5 are stored as "red", and XrmGetResource then reports
    // size 4.
    const size_t length = value->addr ? strnlen(bytes, value->size) : 0;
    ChangeDatabase(database, [&](ResourceDatabase &entries) {
        entries.Put(specifier, type, std::string(bytes, length));
    });
}

void XrmPutLineResource(XrmDatabase *database, const char *line) {
    if (!line) return;
    ChangeDatabase(database, [&](ResourceDatabase &entries) { entries.PutLine(line); });
}

void XrmMergeDatabases(XrmDatabase source_db, XrmDatabase *target_db) {
    if (!source_db || !target_db) return;
    if (!*target_db) {
        *target_db = source_db;
        // The source itself becomes the target here, so it must not be destroyed: both handles now
        // name the same database.
        return;
    }
    try {
        (*target_db)->entries.Merge(source_db->entries, true);
    } catch (const std::bad_alloc &) {
        // Out of memory part way: what moved stays moved; the rest goes with source.
    }
    // The source handle is dead after a merge. Going through XrmDestroyDatabase rather than a
    // plain delete also makes the display forget it, if it was the display's database.
    XrmDestroyDatabase(source_db);
}

// "a.b*c" gives the quarks of a, b and c, then NULLQUARK. No length is passed in, so the caller's
// array must have room for one more entry than the string has components.
void XrmStringToQuarkList(const char *string, XrmQuarkList quarks_return) {
    if (!quarks_return) return;
    if (!string) {
        quarks_return[0] = NULLQUARK;
        return;
    }
    size_t count = 0;
    for (const char *at = string; *at;) {
        while (*at == '.' || *at == '*') ++at;
        const char *start = at;
        while (*at && *at != '.' && *at != '*') ++at;
        // Only bindings were left, as in "a.b.", so there is no further component to add.
        if (at == start) break;
        try {
            quarks_return[count++] = XrmStringToQuark(std::string(start, size_t(at - start)).c_str());
        } catch (const std::bad_alloc &) {
            break;  // out of memory: the list ends with the components it has
        }
    }
    quarks_return[count] = NULLQUARK;
}

// As XrmStringToQuarkList, with the binding before each component: "*a..b.*c" gives loose, tight,
// loose, since a '*' anywhere in a run makes it loose. A first component with no binding is tight.
// The bindings get no end mark; the NULLQUARK in the quark list ends both.
void XrmStringToBindingQuarkList(const char *string, XrmBindingList bindings_return, XrmQuarkList quarks_return) {
    if (!bindings_return || !quarks_return) return;
    size_t count = 0;
    for (const char *at = string ? string : ""; *at;) {
        bool loose = false;
        while (*at == '.' || *at == '*') loose |= *at++ == '*';
        const char *start = at;
        while (*at && *at != '.' && *at != '*') ++at;
        if (at == start) break;
        bindings_return[count] = loose ? XrmBindLoosely : XrmBindTightly;
        try {
            quarks_return[count++] = XrmStringToQuark(std::string(start, size_t(at - start)).c_str());
        } catch (const std::bad_alloc &) {
            break;  // out of memory: the list ends with the components it has
        }
    }
    quarks_return[count] = NULLQUARK;
}

void XrmQPutResource(XrmDatabase *database, XrmBindingList bindings, XrmQuarkList quarks, XrmRepresentation type,
                     XrmValue *value) {
    if (!bindings || !quarks) return;
    // NULL for NULLQUARK or a unique quark, and then nothing is stored, because an entry keeps its
    // type as a string.
    const char *type_name = XrmQuarkToString(type);
    try {
        const std::string specifier = SpecifierOf(bindings, quarks);
        if (!specifier.empty() && type_name) XrmPutResource(database, specifier.c_str(), type_name, value);
    } catch (const std::bad_alloc &) {
    }
}

void XrmQPutStringResource(XrmDatabase *database, XrmBindingList bindings, XrmQuarkList quarks, const char *value) {
    if (!bindings || !quarks) return;
    try {
        const std::string specifier = SpecifierOf(bindings, quarks);
        if (!specifier.empty()) XrmPutStringResource(database, specifier.c_str(), value);
    } catch (const std::bad_alloc &) {
    }
}

Bool XrmQGetResource(XrmDatabase database, XrmNameList quark_name, XrmClassList quark_class,
                     XrmRepresentation *quark_type_return, XrmValue *value_return) {
    if (quark_type_return) *quark_type_return = NULLQUARK;
    if (value_return) *value_return = XrmValue{0, nullptr};
    if (!quark_type_return || !value_return) return False;
    try {
        std::vector<std::string> names, classes;
        // Both lists are turned into strings before the lookup, so one quark without a string
        // makes the whole lookup fail.
        if (!QuarkStrings(quark_name, names) || !QuarkStrings(quark_class, classes)) return False;
        char *type = nullptr;
        if (!XrmGetResource(database, Joined(names).c_str(), Joined(classes).c_str(), &type, value_return))
            return False;
        *quark_type_return = XrmStringToQuark(type);
        return True;
    } catch (const std::bad_alloc &) {
        return False;
    }
}

// The list holds the database, the number of levels, then that many names
// and that many classes: quarks carried in the list's pointer entries.
Bool XrmQGetSearchList(XrmDatabase database, XrmNameList names, XrmClassList classes, XrmSearchList list_return,
                       int list_length) {
    if (!names || !classes || !list_return || list_length < 2) return False;
    size_t levels = 0;
    while (names[levels] != NULLQUARK && classes[levels] != NULLQUARK) ++levels;
    // Computed in 64 bits, so that many levels cannot overflow an int and seem to fit.
    if (int64_t(levels) * 2 + 2 > list_length) return False;
    auto entry = [](uintptr_t value) { return reinterpret_cast<XrmHashTable>(value); };
    list_return[0] = entry(reinterpret_cast<uintptr_t>(database));
    list_return[1] = entry(levels);
    for (size_t i = 0; i < levels; ++i) {
        list_return[2 + i] = entry(uintptr_t(names[i]));
        list_return[2 + levels + i] = entry(uintptr_t(classes[i]));
    }
    return True;
}

Bool XrmQGetSearchResource(XrmSearchList list, XrmName name, XrmClass c_class, XrmRepresentation *type_return,
                           XrmValue *value_return) {
    if (type_return) *type_return = NULLQUARK;
    if (value_return) *value_return = XrmValue{0, nullptr};
    if (!list || !list[0]) return False;
    auto value = [&](size_t i) { return reinterpret_cast<uintptr_t>(list[i]); };
    // Read back as the plain number that XrmQGetSearchList stored, not as a pointer to follow.
    const size_t levels = value(1);
    try {
        std::vector<XrmQuark> names, classes;
        for (size_t i = 0; i < levels; ++i) {
            names.push_back(XrmQuark(value(2 + i)));
            classes.push_back(XrmQuark(value(2 + levels + i)));
        }
        // The searched name and class become the last level after the stored prefix, so a list of
        // two levels makes a three-level lookup. The NULLQUARKs then end both lists for
        // XrmQGetResource.
        names.push_back(name);
        classes.push_back(c_class);
        names.push_back(NULLQUARK);
        classes.push_back(NULLQUARK);
        XrmDatabase database = reinterpret_cast<XrmDatabase>(value(0));
        return XrmQGetResource(database, names.data(), classes.data(), type_return, value_return);
    } catch (const std::bad_alloc &) {
        return False;
    }
}

void XrmPutFileDatabase(XrmDatabase database, const char *stored_db) {
    if (!database || !stored_db) return;
    std::FILE *file = std::fopen(stored_db, "wb");  // LF line ends, as the reader takes them
    if (!file) return;
    try {
        for (const ResourceDatabase::Entry &entry : database->entries.entries()) {
            // The tab after the colon is for looks: the reader skips it, and a value's own leading
            // blank survives because EscapedValue escaped it.
            const std::string line = SpecifierOf(entry) + ":\t" + EscapedValue(entry.value) + "\n";
            std::fwrite(line.data(), 1, line.size(), file);
        }
    } catch (const std::bad_alloc &) {
        // Out of memory: the lines written so far stay.
    }
    std::fclose(file);
}

// Uses up source_db as XrmMergeDatabases does. The override flag only decides between entries with
// the same bindings and components; the rest of the source's entries move over either way.
void XrmCombineDatabase(XrmDatabase source_db, XrmDatabase *target_db, Bool override) {
    if (!source_db || !target_db) return;
    if (!*target_db) {
        *target_db = source_db;
        return;
    }
    try {
        (*target_db)->entries.Merge(source_db->entries, override != False);
    } catch (const std::bad_alloc &) {
        // Out of memory part way: what moved stays moved; the rest goes with source.
    }
    XrmDestroyDatabase(source_db);
}

Status XrmCombineFileDatabase(const char *filename, XrmDatabase *target, Bool override) {
    if (!target) return 0;
    XrmDatabase file = XrmGetFileDatabase(filename);
    if (!file) return 0;
    // Ownership of the file's database passes on here: it either becomes *target or is merged and
    // destroyed, so there is nothing left to free.
    XrmCombineDatabase(file, target, override);
    return 1;
}

// The string is part of the database and ends with it.
const char *XrmLocaleOfDatabase(XrmDatabase database) { return database ? database->locale : nullptr; }

Bool XrmEnumerateDatabase(XrmDatabase database, XrmNameList name_prefix, XrmClassList class_prefix, int mode,
                          Bool (*proc)(XrmDatabase *, XrmBindingList, XrmQuarkList, XrmRepresentation *,
                                       XrmValue *, XPointer),
                          XPointer closure) {
    if (!database || !proc) return False;
    try {
        std::vector<std::string> names, classes;
        if (!QuarkStrings(name_prefix, names) || !QuarkStrings(class_prefix, classes)) return False;
        // A copy, so that proc sees values that stay put while it runs.
        const std::vector<ResourceDatabase::Entry> entries = database->entries.entries();
        std::vector<XrmBinding> bindings;
        std::vector<XrmQuark> quarks;
        for (const ResourceDatabase::Entry &entry : entries) {
            // Under the prefix xterm, "xterm.vt100.font" leaves two components, so it is passed
            // over in one-level mode and handed to proc otherwise. "*font" is handed over in both
            // modes, as its loose binding can skip the xterm level.
            if (!ResourceDatabase::UnderPrefix(entry, names, classes, mode == XrmEnumOneLevel)) continue;
            bindings.clear();
            quarks.clear();
            for (size_t i = 0; i < entry.components.size(); ++i) {
                bindings.push_back(entry.tight[i] ? XrmBindTightly : XrmBindLoosely);
                quarks.push_back(XrmStringToQuark(entry.components[i].c_str()));
            }
            quarks.push_back(NULLQUARK);
            XrmRepresentation type = XrmStringToQuark(entry.type.c_str());
            XrmValue value{static_cast<unsigned int>(entry.value.size() + 1),
                           const_cast<char *>(entry.value.c_str())};
            XrmDatabase handed = database;
            // True from proc stops the walk and becomes the result; False means that it went
            // through without being stopped, or could not be carried out.
            if (proc(&handed, bindings.data(), quarks.data(), &type, &value, closure)) return True;
        }
    } catch (const std::bad_alloc &) {
    }
    return False;
}

// Compacts argv in place. With "-bg" as a separate-argument option whose specifier is
// ".background", the arguments prog, -bg, red, file and the name prog store "prog.background" as
// red, and leave prog, file with a count of 2.
void XrmParseCommand(XrmDatabase *database, XrmOptionDescList table, int table_count, const char *name,
                     int *argc_in_out, char **argv_in_out) {
    if (!database || !argc_in_out || !argv_in_out || *argc_in_out <= 1 || (!table && table_count > 0)) return;
    const int argc = *argc_in_out;
    int kept = 1;  // argv[0] stays
    std::string program;
    try {
        program = name ? name : "";
    } catch (const std::bad_alloc &) {
        return;  // out of memory: nothing parsed, argv as it was
    }
    for (int i = 1; i < argc; ++i) {
        const char *argument = argv_in_out[i];
        const int found = argument ? FindOption(table, table_count, argument) : -1;
        if (found < 0) {
            // kept never runs ahead of i, since each argument read is written back at most once,
            // so this cannot overwrite an argument not yet looked at.
            argv_in_out[kept++] = argv_in_out[i];
            continue;
        }
        const XrmOptionDescRec &option = table[found];
        // For XrmoptionSkipNArgs this field carries a count instead of a string, and that case
        // reads it as a number.
        const char *value = static_cast<const char *>(option.value);
        switch (option.argKind) {
        case XrmoptionNoArg: StoreOption(database, program, option.specifier, value); break;
        case XrmoptionIsArg: StoreOption(database, program, option.specifier, argument); break;
        case XrmoptionStickyArg:
            // The value is what follows the option in the same argument: "-Dred" with the option
            // "-D" stores "red", and "-D" alone stores an empty value.
            StoreOption(database, program, option.specifier, argument + std::strlen(option.option));
            break;
        case XrmoptionSepArg:
            if (i + 1 >= argc) {
                argv_in_out[kept++] = argv_in_out[i];  // its argument is missing: it stays
                break;
            }
            StoreOption(database, program, option.specifier, argv_in_out[++i]);
            break;
        case XrmoptionResArg:
            if (i + 1 >= argc) {
                argv_in_out[kept++] = argv_in_out[i];
                break;
            }
            // The next argument is a whole resource line, such as "*font: fixed", so it brings its
            // own specifier and the program's name is not put before it.
            XrmPutLineResource(database, argv_in_out[++i]);
            break;
        case XrmoptionSkipArg:
        case XrmoptionSkipNArgs: {
            // Left alone: this argument and the ones it skips stay as they are.
            const int64_t skip = option.argKind == XrmoptionSkipArg
                                     ? 1
                                     : int64_t(reinterpret_cast<intptr_t>(option.value));
            argv_in_out[kept++] = argv_in_out[i];
            // Skipped arguments are copied without a table lookup, so one that looks like an
            // option is not taken for one. The bound on i stops a count larger than what is left.
            for (int64_t n = 0; n < skip && i + 1 < argc; ++n) argv_in_out[kept++] = argv_in_out[++i];
            break;
        }
        case XrmoptionSkipLine:
            while (i < argc) argv_in_out[kept++] = argv_in_out[i++];
            break;
        default: argv_in_out[kept++] = argv_in_out[i]; break;
        }
    }
    // When nothing was removed kept equals argc, and no slot of the array is written beyond the
    // arguments.
    if (kept < argc) argv_in_out[kept] = nullptr;
    *argc_in_out = kept;
}

// Once stored, the database is freed with the display, so the program must not free it after
// closing. The one it replaces is not freed and remains the program's to destroy. With no display
// open nothing is stored.
void XrmSetDatabase(Display *, XrmDatabase database) {
    LayerLock lock;
    if (g_display) g_display_database = database;
}

XrmDatabase XrmGetDatabase(Display *) {
    LayerLock lock;
    return g_display_database;
}

char *XResourceManagerString(Display *) { return nullptr; }

char *XScreenResourceString(Screen *) { return nullptr; }

// The result points into the display's database, so the caller must not free it and it lasts no
// longer than its entry.
char *XGetDefault(Display *, const char *program, const char *option) {
    if (!program || !option) return nullptr;
    LayerLock lock;
    if (!g_display_database) return nullptr;
    const char *slash = std::strrchr(program, '/');
    const char *backslash = std::strrchr(program, '\\');
    // Takes whichever separator comes last, so "C:\tools/demo" and "C:/tools\demo" both give
    // "demo".
    if (backslash && (!slash || backslash > slash)) slash = backslash;
    const char *name = slash ? slash + 1 : program;
    try {
        // The class has two levels, and Get wants names and classes of equal length, so only a
        // program name and option that make exactly two levels together can match. For demo and
        // color, both "demo.color" and "*color" do, and the first wins.
        const std::string full_name = std::string(name) + "." + option;
        const ResourceDatabase::Entry *entry =
            g_display_database->entries.Get(full_name, "Program.Name");
        return entry ? const_cast<char *>(entry->value.c_str()) : nullptr;
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

}  // extern "C"
