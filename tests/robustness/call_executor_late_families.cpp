// The families of the calls declared last: output methods and contexts with
// the per-character extents and the drawing queries, X10's vertex drawing
// and association tables, the quark and database calls, and the hooks
// (wire conversions, the I/O-exit handler, input-method instantiation,
// the thread and permanent-memory calls).
//
// The platform's header first: the Xlib names would clash with its own.
#include <windows.h>

#include "call_executor.h"
#include "call_labels.h"
#include "fault_watch.h"

#include <X11/X10.h>
#include <X11/Xlibint.h>
#include <X11/Xresource.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace robustness {

namespace {

constexpr size_t kMaxOms = 3;
constexpr size_t kMaxOcs = 4;
constexpr size_t kMaxAssocTables = 3;

int Bounded(int64_t count, size_t available) {
    return count > int64_t(available) ? int(available) : int(count);
}

Bool WireToEvent(Display *, XEvent *, xEvent *) { return False; }
Status EventToWire(Display *, XEvent *, xEvent *) { return 0; }
Bool WireToError(Display *, XErrorEvent *, xError *) { return False; }
int OnError(Display *, xError *, XExtCodes *, int *) { return 0; }
void OnIoExit(Display *, void *) {}
void OnInstantiate(Display *, XPointer, XPointer) {}

// A file of the run's own for the database written and read back.
std::string DatabasePath() {
    char dir[MAX_PATH] = {};
    const DWORD length = GetTempPathA(MAX_PATH, dir);
    std::string path = length && length < MAX_PATH ? dir : ".\\";
    return path + Text("pellmark_robustness_%lu.db", (unsigned long)GetCurrentProcessId());
}

}  // namespace

// ---- pools ---------------------------------------------------------------------

XOM CallExecutor::ResolveOm(int64_t selector, std::string *label) {
    return PoolMember(selector, oms_, "om", label, [](const auto &m) { return m; });
}

// An output context of the pool, or a font set (the same thing here).
XOC CallExecutor::ResolveOc(int64_t selector, std::string *label) {
    if (SelectorKind(selector) == kPoolMember && !ocs_.empty() && (SelectorValue(selector) & 1)) {
        XOC oc = ocs_[(SelectorValue(selector) >> 1) % ocs_.size()].oc;
        *label = Text("oc %p", static_cast<void *>(oc));
        return oc;
    }
    return ResolveFontSet(selector, label);
}

void CallExecutor::DropOm(XOM om) {
    ocs_.erase(std::remove_if(ocs_.begin(), ocs_.end(), [&](const PoolOc &p) { return p.om == om; }), ocs_.end());
    oms_.erase(std::remove(oms_.begin(), oms_.end(), om), oms_.end());
}

// Output methods hold fonts of the display: they close before it does.
void CallExecutor::CloseOms() {
    for (XOM om : oms_) {
        Announce("XCloseOM", "XCloseOM(om) [before the close]");
        XCloseOM(om);  // and its contexts
        Done();
    }
    oms_.clear();
    ocs_.clear();
    FreeCccs();
}

void CallExecutor::ReleaseLateObjects() {
    CloseOms();
    for (XAssocTable *table : assoc_tables_) XDestroyAssocTable(table);
    assoc_tables_.clear();
}

// ---- output methods ----------------------------------------------------------------

void CallExecutor::RunOutputMethodCall(const Call &call) {
    const int which = int(uint64_t(Arg(call, kWhich)) % 14);
    std::string om_label, oc_label;
    XOM om = ResolveOm(Arg(call, kPoolA), &om_label);
    XOC oc = ResolveOc(Arg(call, kPoolB), &oc_label);
    const bool non_null = Arg(call, kNonNull) != 0;
    const int small = int(Arg(call, kSmall));
    const char *o = om_label.c_str(), *s = oc_label.c_str();
    switch (which) {
    case 0: {
        Display *d = (small & 4) ? nullptr : display_;
        Announce("XOpenOM", Text("XOpenOM(%s, NULL, NULL, NULL)", d ? "dpy" : "NULL"));
        XOM made = XOpenOM(d, nullptr, nullptr, nullptr);
        Done();
        if (made) {
            if (oms_.size() >= kMaxOms) {
                XOM oldest = oms_.front();
                DropOm(oldest);
                Announce("XCloseOM", "XCloseOM(oldest) [pool bound]");
                XCloseOM(oldest);
                Done();
            }
            oms_.push_back(made);
        }
        return;
    }
    case 1:
        if (om) DropOm(om);
        Announce("XCloseOM", Text("XCloseOM(%s)", o));
        XCloseOM(om);
        break;
    case 2: {
        // The base names from the bytes or a list that loads, and now and
        // then values that cannot be set or names no context knows.
        const std::string names = (small & 1) ? std::string("-*-helvetica-medium-r-*-*-12-*,fixed") : call.bytes;
        const char *list = non_null ? input_.Place(names.c_str(), names.size() + 1) : nullptr;
        Announce("XCreateOC", Text("XCreateOC(%s, XNBaseFontName, %s, variant %d)", o,
                                   list ? DescribeBytes(names).c_str() : "NULL", (small >> 1) & 3));
        XOC made = nullptr;
        switch ((small >> 1) & 3) {
        case 0: made = XCreateOC(om, XNBaseFontName, list, nullptr); break;
        case 1: made = XCreateOC(om, XNBaseFontName, list, XNOrientation, int(Arg(call, kAny)) & 3, nullptr); break;
        case 2: made = XCreateOC(om, XNResourceName, list, XNBaseFontName, list, nullptr); break;
        default: made = XCreateOC(om, "noSuchValue", list, nullptr); break;
        }
        Done();
        if (made) {
            if (ocs_.size() >= kMaxOcs) {
                Announce("XDestroyOC", "XDestroyOC(oldest) [pool bound]");
                XDestroyOC(ocs_.front().oc);
                Done();
                ocs_.erase(ocs_.begin());
            }
            ocs_.push_back(PoolOc{made, om});
        }
        return;
    }
    case 3: {
        // Out of its pool first: a context or a font set.
        ocs_.erase(std::remove_if(ocs_.begin(), ocs_.end(), [&](const PoolOc &p) { return p.oc == oc; }), ocs_.end());
        font_sets_.erase(std::remove(font_sets_.begin(), font_sets_.end(), oc), font_sets_.end());
        Announce("XDestroyOC", Text("XDestroyOC(%s)", s));
        XDestroyOC(oc);
        break;
    }
    case 4: {
        char *area = output_.Zeroed(sizeof(XOMCharSetList) + sizeof(XOMOrientation *) + 2 * sizeof(Bool));
        XOMCharSetList *charsets = reinterpret_cast<XOMCharSetList *>(area);
        XOMOrientation **orientation = reinterpret_cast<XOMOrientation **>(area + sizeof(XOMCharSetList));
        Bool *flags = reinterpret_cast<Bool *>(orientation + 1);
        Announce("XGetOMValues", Text("XGetOMValues(%s, all, %s)", o, Ptr(non_null)));
        XGetOMValues(om, XNRequiredCharSet, non_null ? charsets : nullptr, XNQueryOrientation, orientation,
                     XNDirectionalDependentDrawing, &flags[0], XNContextualDrawing, &flags[1],
                     (small & 1) ? "noSuchValue" : nullptr, nullptr, nullptr);
        if (*orientation) XFree(*orientation);
        break;
    }
    case 5: {
        const char *value = input_.Place(call.bytes.c_str(), call.bytes.size() + 1);
        Announce("XSetOMValues", Text("XSetOMValues(%s, ...)", o));
        if (small & 1) XSetOMValues(om, XNRequiredCharSet, value, nullptr);
        else XSetOMValues(om, nullptr);
        break;
    }
    case 6:
        Announce("XDisplayOfOM", Text("XDisplayOfOM(%s), XLocaleOfOM", o));
        XDisplayOfOM(om);
        XLocaleOfOM(om);
        break;
    case 7:
        Announce("XOMOfOC", Text("XOMOfOC(%s)", s));
        XOMOfOC(oc);
        break;
    case 8: {
        const char *value = non_null ? input_.Place(call.bytes.c_str(), call.bytes.size() + 1) : nullptr;
        Announce("XSetOCValues", Text("XSetOCValues(%s, variant %d)", s, (small >> 1) & 3));
        switch ((small >> 1) & 3) {
        case 0: XSetOCValues(oc, XNOrientation, int(Arg(call, kAny)) & 7, nullptr); break;
        case 1: XSetOCValues(oc, XNResourceName, value, XNResourceClass, value, nullptr); break;
        case 2: XSetOCValues(oc, XNBaseFontName, value, nullptr); break;
        default: XSetOCValues(oc, nullptr); break;
        }
        break;
    }
    case 9: {
        char *area = output_.Zeroed(4 * sizeof(char *) + sizeof(XOMCharSetList) + sizeof(XOMFontInfo) +
                                    sizeof(XOrientation) + sizeof(Bool));
        char **strings = reinterpret_cast<char **>(area);
        XOMCharSetList *missing = reinterpret_cast<XOMCharSetList *>(strings + 4);
        XOMFontInfo *info = reinterpret_cast<XOMFontInfo *>(missing + 1);
        XOrientation *orientation = reinterpret_cast<XOrientation *>(info + 1);
        Bool *automatic = reinterpret_cast<Bool *>(orientation + 1);
        Announce("XGetOCValues", Text("XGetOCValues(%s, all, %s)", s, Ptr(non_null)));
        XGetOCValues(oc, XNBaseFontName, non_null ? &strings[0] : nullptr, XNDefaultString, &strings[1],
                     XNResourceName, &strings[2], XNResourceClass, &strings[3], XNMissingCharSet, missing,
                     XNFontInfo, info, XNOrientation, orientation, XNOMAutomatic, automatic,
                     (small & 1) ? "noSuchValue" : nullptr, nullptr, nullptr);
        break;
    }
    case 10:
        Announce("XDirectionalDependentDrawing", Text("XDirectionalDependentDrawing(%s) and the other two", s));
        XDirectionalDependentDrawing(oc);
        XContextDependentDrawing(oc);
        XContextualDrawing(oc);
        break;
    default: {
        // The per-character extents: arrays of array_size records ending at
        // the fence (the ink and logical arrays in the two buffers), the
        // count asked for as the caller gives it, bounded by the arrays.
        const int most = int(std::min<size_t>(256, (64u << 10) / sizeof(XRectangle)));
        const int size = int(uint64_t(Arg(call, kCount)) % uint64_t(most + 1));
        XRectangle *ink = reinterpret_cast<XRectangle *>(output_.Zeroed(size_t(size) * sizeof(XRectangle)));
        std::vector<XRectangle> logical_store(size_t(size) + 1);
        XRectangle *logical = (small & 2) ? nullptr : logical_store.data();
        int needed_store[1] = {};
        int *needed = (small & 4) ? nullptr : needed_store;
        XRectangle overall[2] = {};
        const int length = Bounded(Arg(call, kWidth) % 4096, call.bytes.size());
        if (which == 11 || which == 12) {
            // The text ends at the input buffer's fence.
            const char *text = non_null ? input_.Place(call.bytes.data(), call.bytes.size()) : nullptr;
            const char *name = which == 11 ? "XmbTextPerCharExtents" : "Xutf8TextPerCharExtents";
            Announce(name, Text("%s(%s, %s, %d, ink[%d], %s, %d)", name, s, DescribeBytes(call.bytes).c_str(),
                                length, size, logical ? "logical" : "NULL", size));
            if (which == 11)
                XmbTextPerCharExtents(oc, text, length, ink, logical, size, needed, overall, overall + 1);
            else
                Xutf8TextPerCharExtents(oc, text, length, ink, logical, size, needed, overall, overall + 1);
        } else {
            std::vector<wchar_t> units;
            for (size_t i = 0; i + 1 < call.bytes.size(); i += 2)
                units.push_back(wchar_t(uint8_t(call.bytes[i]) | uint8_t(call.bytes[i + 1]) << 8));
            const int count = Bounded(Arg(call, kWidth) % 4096, units.size());
            const wchar_t *wide = reinterpret_cast<const wchar_t *>(
                input_.Place(units.data(), units.size() * sizeof(wchar_t)));
            Announce("XwcTextPerCharExtents", Text("XwcTextPerCharExtents(%s, %d units, %d, ink[%d], %s)", s,
                                                   int(units.size()), count, size, logical ? "logical" : "NULL"));
            XwcTextPerCharExtents(oc, non_null ? wide : nullptr, count, ink, logical, size, needed, overall,
                                  overall + 1);
        }
        break;
    }
    }
    Done();
}

// ---- X10: vertex drawing and association tables -----------------------------------------

void CallExecutor::RunX10Call(const Call &call) {
    const int which = int(uint64_t(Arg(call, kWhich)) % 7);
    const bool non_null = Arg(call, kNonNull) != 0;
    const XID id = XID(uint32_t(Arg(call, kAny)) % 16);
    XAssocTable *table = nullptr;
    if (!assoc_tables_.empty() && SelectorKind(Arg(call, kPoolA)) == kPoolMember)
        table = assoc_tables_[SelectorValue(Arg(call, kPoolA)) % assoc_tables_.size()];
    const char *t = table ? "table" : "NULL";
    switch (which) {
    case 0: case 1: {
        // The vertices: the bytes as records, against the fence.
        const Target target = ResolveDrawable(Arg(call, kTarget));
        const GcRef gc = ResolveGc(Arg(call, kGc));
        const int n = Bounded(Arg(call, kCount), call.bytes.size() / sizeof(Vertex));
        Vertex *vertices = reinterpret_cast<Vertex *>(
            input_.Place(call.bytes.data(), call.bytes.size() / sizeof(Vertex) * sizeof(Vertex)));
        const char *name = which == 0 ? "XDraw" : "XDrawFilled";
        Announce(name, Text("%s(dpy, %s, %s, %s, %d)", name, target.label.c_str(), gc.label.c_str(),
                            non_null ? DescribeBytes(call.bytes).c_str() : "NULL", n));
        if (which == 0) XDraw(display_, target.id, gc.gc, non_null ? vertices : nullptr, n);
        else XDrawFilled(display_, target.id, gc.gc, non_null ? vertices : nullptr, n);
        break;
    }
    case 2: {
        const int size = (Arg(call, kSmall) & 8) ? int(Arg(call, kCount)) : int(Arg(call, kSmall)) - 2;
        Announce("XCreateAssocTable", Text("XCreateAssocTable(%d)", size));
        XAssocTable *made = (size > 4096) ? nullptr : XCreateAssocTable(size);
        Done();
        if (made) {
            if (assoc_tables_.size() >= kMaxAssocTables) {
                Announce("XDestroyAssocTable", "XDestroyAssocTable(oldest) [pool bound]");
                XDestroyAssocTable(assoc_tables_.front());
                Done();
                assoc_tables_.erase(assoc_tables_.begin());
            }
            assoc_tables_.push_back(made);
        }
        return;
    }
    case 3:
        if (!table) return;  // a NULL table is the caller's error Xlib does not check
        assoc_tables_.erase(std::find(assoc_tables_.begin(), assoc_tables_.end(), table));
        Announce("XDestroyAssocTable", "XDestroyAssocTable(table)");
        XDestroyAssocTable(table);
        break;
    case 4: {
        if (!table) return;
        // The data stays the program's: a string of the run that outlives it.
        static char data[] = "associated";
        Announce("XMakeAssoc", Text("XMakeAssoc(dpy, %s, %lu, %s)", t, (unsigned long)id, Ptr(non_null)));
        XMakeAssoc(display_, table, id, non_null ? data : nullptr);
        break;
    }
    case 5:
        if (!table) return;
        Announce("XLookUpAssoc", Text("XLookUpAssoc(dpy, %s, %lu)", t, (unsigned long)id));
        XLookUpAssoc(display_, table, id);
        break;
    default:
        if (!table) return;
        Announce("XDeleteAssoc", Text("XDeleteAssoc(dpy, %s, %lu)", t, (unsigned long)id));
        XDeleteAssoc(display_, table, id);
        break;
    }
    Done();
}

// ---- quarks and databases ------------------------------------------------------------

void CallExecutor::RunResourceMoreCall(const Call &call) {
    const int which = int(uint64_t(Arg(call, kWhich)) % 8);
    const bool non_null = Arg(call, kNonNull) != 0;
    const int small = int(Arg(call, kSmall));
    const char *text = input_.Place(call.bytes.c_str(), call.bytes.size() + 1);
    switch (which) {
    case 0:
        Announce("XrmPermStringToQuark", Text("XrmPermStringToQuark(%s)",
                                              non_null ? DescribeBytes(call.bytes).c_str() : "NULL"));
        XrmPermStringToQuark(non_null ? text : nullptr);
        break;
    case 1: {
        // A quark from a string, a unique one, or any number.
        XrmQuark quark = (small & 1) ? XrmUniqueQuark() : (small & 2) ? XrmStringToQuark(text) : int(Arg(call, kAny));
        Announce("XrmQuarkToString", Text("XrmQuarkToString(%d)", quark));
        const char *back = XrmQuarkToString(quark);
        if (back) {
            volatile size_t length = std::strlen(back);  // read the whole string
            (void)length;
        }
        break;
    }
    case 2: case 3: {
        // A specifier as quarks ending in NULLQUARK and a binding for each,
        // both ending at a fence; now and then numbers no call gave.
        std::vector<XrmQuark> quarks;
        std::vector<XrmBinding> bindings;
        std::string word;
        const std::string name = call.bytes.substr(0, 64);
        for (size_t i = 0; i <= name.size(); ++i) {
            if (i == name.size() || name[i] == '.' || name[i] == '*') {
                quarks.push_back((small & 4) && !word.empty() ? int(Arg(call, kAny)) + int(i) : XrmStringToQuark(word.c_str()));
                bindings.push_back(i < name.size() && name[i] == '*' ? XrmBindLoosely : XrmBindTightly);
                word.clear();
            } else {
                word += name[i];
            }
        }
        quarks.push_back(NULLQUARK);
        XrmQuark *q = reinterpret_cast<XrmQuark *>(input_.Place(quarks.data(), quarks.size() * sizeof(XrmQuark)));
        XrmBinding *b =
            reinterpret_cast<XrmBinding *>(output_.Place(bindings.data(), bindings.size() * sizeof(XrmBinding)));
        XrmDatabase database = (small & 8) ? XrmGetStringDatabase("a.b: c\n") : nullptr;
        if (which == 2) {
            XrmValue value{};
            value.addr = const_cast<char *>("typed");
            value.size = (small & 1) ? 6 : 0;
            Announce("XrmQPutResource", Text("XrmQPutResource(&db, %zu quarks, \"Thing\")", quarks.size() - 1));
            XrmQPutResource(non_null ? &database : nullptr, b, q, XrmStringToQuark("Thing"), &value);
        } else {
            Announce("XrmQPutStringResource", Text("XrmQPutStringResource(&db, %zu quarks, ...)", quarks.size() - 1));
            XrmQPutStringResource(non_null ? &database : nullptr, b, q, "value");
        }
        Done();
        Announce("XrmDestroyDatabase", "XrmDestroyDatabase(db)");
        XrmDestroyDatabase(database);
        break;
    }
    case 4: {
        XrmDatabase source = XrmGetStringDatabase(text);
        XrmDatabase target = (small & 1) ? XrmGetStringDatabase("demo.kept: 1\n*x: y\n") : nullptr;
        Announce("XrmCombineDatabase", Text("XrmCombineDatabase(%s, &%s, %d)", DescribeBytes(call.bytes).c_str(),
                                            target ? "db" : "NULL", (small >> 1) & 1));
        XrmCombineDatabase(source, non_null ? &target : nullptr, Bool((small >> 1) & 1));
        if (!non_null) XrmDestroyDatabase(source);  // not taken
        Done();
        Announce("XrmLocaleOfDatabase", "XrmLocaleOfDatabase(db)");
        XrmLocaleOfDatabase(target);
        Done();
        Announce("XrmDestroyDatabase", "XrmDestroyDatabase(db)");
        XrmDestroyDatabase(target);
        break;
    }
    case 5: case 6: {
        // Written and read back through a file of the run's own, or a path
        // that cannot be written or read.
        const std::string path = (small & 1) ? std::string("C:/no/such/dir/pellmark.db") : DatabasePath();
        XrmDatabase database = XrmGetStringDatabase(text);
        Announce("XrmPutFileDatabase", Text("XrmPutFileDatabase(%s, %s)", DescribeBytes(call.bytes).c_str(),
                                            path.c_str()));
        XrmPutFileDatabase(database, non_null ? path.c_str() : nullptr);
        Done();
        XrmDatabase target = (small & 2) ? XrmGetStringDatabase("demo.kept: 1\n") : nullptr;
        Announce("XrmCombineFileDatabase", Text("XrmCombineFileDatabase(%s, &db, %d)", path.c_str(), which == 6));
        XrmCombineFileDatabase(non_null ? path.c_str() : nullptr, &target, Bool(which == 6));
        Done();
        Announce("XrmDestroyDatabase", "XrmDestroyDatabase(both)");
        XrmDestroyDatabase(target);
        XrmDestroyDatabase(database);
        DeleteFileA(path.c_str());
        break;
    }
    default:
        Announce("XrmLocaleOfDatabase", "XrmLocaleOfDatabase(NULL), XrmUniqueQuark()");
        XrmLocaleOfDatabase(nullptr);
        XrmUniqueQuark();
        break;
    }
    Done();
}

// ---- hooks --------------------------------------------------------------------------

void CallExecutor::RunHookCall(const Call &call) {
    const int which = int(uint64_t(Arg(call, kWhich)) % 8);
    const bool non_null = Arg(call, kNonNull) != 0;
    const int number = (Arg(call, kSmall) & 8) ? int(Arg(call, kAny)) : int(Arg(call, kSmall)) * 8 + int(Arg(call, kSmall));
    XPointer client = reinterpret_cast<XPointer>(intptr_t(Arg(call, kSmall) & 3));
    switch (which) {
    case 0:
        Announce("XESetWireToEvent", Text("XESetWireToEvent(dpy, %d, %s)", number, Ptr(non_null)));
        XESetWireToEvent(display_, number, non_null ? WireToEvent : nullptr);
        break;
    case 1:
        Announce("XESetEventToWire", Text("XESetEventToWire(dpy, %d, %s)", number, Ptr(non_null)));
        XESetEventToWire(display_, number, non_null ? EventToWire : nullptr);
        break;
    case 2:
        Announce("XESetWireToError", Text("XESetWireToError(dpy, %d, %s)", number, Ptr(non_null)));
        XESetWireToError(display_, number, non_null ? WireToError : nullptr);
        break;
    case 3:
        Announce("XESetError", Text("XESetError(dpy, %d, %s)", number, Ptr(non_null)));
        XESetError(display_, number, non_null ? OnError : nullptr);
        break;
    case 4:
        Announce("XSetIOErrorExitHandler", Text("XSetIOErrorExitHandler(dpy, %s)", Ptr(non_null)));
        XSetIOErrorExitHandler(display_, non_null ? OnIoExit : nullptr, client);
        break;
    case 5: case 6: {
        const char *name = which == 5 ? "XRegisterIMInstantiateCallback" : "XUnregisterIMInstantiateCallback";
        Announce(name, Text("%s(dpy, NULL, NULL, NULL, %s, %p)", name, Ptr(non_null), static_cast<void *>(client)));
        if (which == 5) XRegisterIMInstantiateCallback(display_, nullptr, nullptr, nullptr,
                                                       non_null ? OnInstantiate : nullptr, client);
        else XUnregisterIMInstantiateCallback(display_, nullptr, nullptr, nullptr,
                                              non_null ? OnInstantiate : nullptr, client);
        break;
    }
    default: {
        // Permanent memory is never freed: small sizes only, or a run of
        // hundreds of thousands of calls would take gigabytes.
        const unsigned size = unsigned(Arg(call, kCount)) % 64;
        Announce("Xpermalloc", Text("Xpermalloc(%u), XFreeThreads()", size));
        char *memory = Xpermalloc(size);
        if (memory && size) std::memset(memory, 0xA5, size);
        XFreeThreads();
        break;
    }
    }
    Done();
}

}  // namespace robustness
