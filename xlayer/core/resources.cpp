// The Xrm entry points: frames around the resource database
// (resource_database.cpp). A database is the program's own and needs no
// layer lock; the display's database is layer state and is read and set
// under it.
#include "core/display_state.h"
#include "core/resource_database.h"

#include <X11/Xresource.h>

#include <cstdio>
#include <cstring>
#include <new>

struct _XrmHashBucketRec {
    ResourceDatabase entries;
};

namespace {

// The display's database: set by XrmSetDatabase, freed by XCloseDisplay
// (ReleaseDisplayDatabase), the one place it ends.
XrmDatabase g_display_database = nullptr;

// Runs `work` on the database, made when *database is NULL; out of memory,
// nothing changes (a database made for it is freed again).
template <typename Work>
void ChangeDatabase(XrmDatabase *database, Work work) {
    if (!database) return;
    XrmDatabase made = nullptr;
    if (!*database) {
        made = new (std::nothrow) _XrmHashBucketRec();
        if (!made) return;
    }
    try {
        work((*database ? *database : made)->entries);
    } catch (const std::bad_alloc &) {
    }
    if (made) *database = made;
}

}  // namespace

void ReleaseDisplayDatabase() {
    delete g_display_database;
    g_display_database = nullptr;
}

extern "C" {

void XrmInitialize(void) {}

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
    std::fclose(file);
    return database;
}

void XrmDestroyDatabase(XrmDatabase database) {
    if (database == g_display_database) {
        // The program frees the display's database: forget it rather than
        // free it twice at XCloseDisplay.
        LayerLock lock;
        if (database == g_display_database) g_display_database = nullptr;
    }
    delete database;
}

Bool XrmGetResource(XrmDatabase database, const char *str_name, const char *str_class,
                    char **str_type_return, XrmValue *value_return) {
    if (str_type_return) *str_type_return = nullptr;
    if (value_return) *value_return = XrmValue{0, nullptr};
    if (!database || !str_name || !str_class || !str_type_return || !value_return) return False;
    try {
        const ResourceDatabase::Entry *entry = database->entries.Get(str_name, str_class);
        if (!entry) return False;
        // The strings live in the entry, NUL-terminated, until it changes.
        *str_type_return = const_cast<char *>(entry->type.c_str());
        value_return->addr = const_cast<char *>(entry->value.c_str());
        value_return->size = static_cast<unsigned int>(entry->value.size() + 1);
        return True;
    } catch (const std::bad_alloc &) {
        return False;
    }
}

void XrmPutStringResource(XrmDatabase *database, const char *specifier, const char *value) {
    if (!specifier || !value) return;
    ChangeDatabase(database, [&](ResourceDatabase &entries) { entries.Put(specifier, "String", value); });
}

void XrmPutResource(XrmDatabase *database, const char *specifier, const char *type,
                    XrmValue *value) {
    if (!specifier || !type || !value || (!value->addr && value->size != 0)) return;
    const char *bytes = value->addr ? value->addr : "";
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
        return;
    }
    try {
        (*target_db)->entries.Merge(source_db->entries, true);
    } catch (const std::bad_alloc &) {
        // Out of memory part way: what moved stays moved; the rest goes with source.
    }
    XrmDestroyDatabase(source_db);
}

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

char *XGetDefault(Display *, const char *program, const char *option) {
    if (!program || !option) return nullptr;
    LayerLock lock;
    if (!g_display_database) return nullptr;
    const char *slash = std::strrchr(program, '/');
    const char *backslash = std::strrchr(program, '\\');
    if (backslash && (!slash || backslash > slash)) slash = backslash;
    const char *name = slash ? slash + 1 : program;
    try {
        const std::string full_name = std::string(name) + "." + option;
        const ResourceDatabase::Entry *entry =
            g_display_database->entries.Get(full_name, "Program.Name");
        return entry ? const_cast<char *>(entry->value.c_str()) : nullptr;
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

}  // extern "C"
