// The context manager: a pointer per (resource id, context), kept by the
// client for its own use. Contexts are numbers of this table's own, handed
// out for the life of the process as Xlib's quarks are; the entries belong to
// the display.
#include "core/display_state.h"

#include <X11/Xutil.h>

#include <map>
#include <new>
#include <string>
#include <utility>

namespace {

struct ContextTable {
    std::map<std::pair<XID, XContext>, XPointer> entries;
    std::map<std::string, XContext> named;
    XContext last_unique = 0;
};

// Owned here. The entries (the client's own pointers, which the layer never
// follows or frees) go at XCloseDisplay (ReleaseContextTable), the one place
// they are freed; the names and numbers live as long as the process.
// Guarded by the layer lock.
ContextTable &Contexts() {
    static ContextTable table;
    return table;
}

}  // namespace

void ReleaseContextTable() { std::map<std::pair<XID, XContext>, XPointer>().swap(Contexts().entries); }

extern "C" {

XContext XUniqueContext(void) {
    LayerLock lock;
    return ++Contexts().last_unique;
}

XContext XStringToContext(const char *string) {
    if (!string) return 0;
    LayerLock lock;
    ContextTable &table = Contexts();
    try {
        const auto found = table.named.find(string);
        if (found != table.named.end()) return found->second;
        const XContext context = ++table.last_unique;
        table.named.emplace(string, context);
        return context;
    } catch (const std::bad_alloc &) {
        return 0;
    }
}

int XSaveContext(Display *, XID rid, XContext context, const char *data) {
    LayerLock lock;
    try {
        Contexts().entries[{rid, context}] = const_cast<XPointer>(data);
    } catch (const std::bad_alloc &) {
        return XCNOMEM;
    }
    return XCSUCCESS;
}

int XFindContext(Display *, XID rid, XContext context, XPointer *data_return) {
    LayerLock lock;
    const auto &entries = Contexts().entries;
    const auto found = entries.find({rid, context});
    if (found == entries.end()) return XCNOENT;
    if (data_return) *data_return = found->second;
    return XCSUCCESS;
}

int XDeleteContext(Display *, XID rid, XContext context) {
    LayerLock lock;
    return Contexts().entries.erase({rid, context}) ? XCSUCCESS : XCNOENT;
}

}  // extern "C"
