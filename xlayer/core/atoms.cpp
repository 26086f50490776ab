// Atoms: numbers handed out in the order names are first interned, the first
// being 100. Below them lie the protocol's predefined atoms 1 to 68: their
// names intern to those numbers and XGetAtomName names them.
#include "core/display_state.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>

namespace {

// Both tables and the counter are owned here and live until process exit
// (static destruction frees them; XCloseDisplay leaves them alone, so a name
// keeps its number across a close and a reopen). The two maps always hold the
// same pairs.
struct AtomTables {
    std::map<std::string, Atom> by_name;
    std::map<Atom, std::string> by_atom;
    uint32_t next = 100;
};

AtomTables &Atoms() {
    static AtomTables tables;
    return tables;
}

// The predefined atoms' names, atom n at index n - 1.
const char *const kPredefinedAtomNames[] = {
    "PRIMARY", "SECONDARY", "ARC", "ATOM", "BITMAP", "CARDINAL", "COLORMAP", "CURSOR",
    "CUT_BUFFER0", "CUT_BUFFER1", "CUT_BUFFER2", "CUT_BUFFER3", "CUT_BUFFER4", "CUT_BUFFER5",
    "CUT_BUFFER6", "CUT_BUFFER7", "DRAWABLE", "FONT", "INTEGER", "PIXMAP", "POINT", "RECTANGLE",
    "RESOURCE_MANAGER", "RGB_COLOR_MAP", "RGB_BEST_MAP", "RGB_BLUE_MAP", "RGB_DEFAULT_MAP",
    "RGB_GRAY_MAP", "RGB_GREEN_MAP", "RGB_RED_MAP", "STRING", "VISUALID", "WINDOW", "WM_COMMAND",
    "WM_HINTS", "WM_CLIENT_MACHINE", "WM_ICON_NAME", "WM_ICON_SIZE", "WM_NAME", "WM_NORMAL_HINTS",
    "WM_SIZE_HINTS", "WM_ZOOM_HINTS", "MIN_SPACE", "NORM_SPACE", "MAX_SPACE", "END_SPACE",
    "SUPERSCRIPT_X", "SUPERSCRIPT_Y", "SUBSCRIPT_X", "SUBSCRIPT_Y", "UNDERLINE_POSITION",
    "UNDERLINE_THICKNESS", "STRIKEOUT_ASCENT", "STRIKEOUT_DESCENT", "ITALIC_ANGLE", "X_HEIGHT",
    "QUAD_WIDTH", "WEIGHT", "POINT_SIZE", "RESOLUTION", "COPYRIGHT", "NOTICE", "FONT_NAME",
    "FAMILY_NAME", "FULL_NAME", "CAP_HEIGHT", "WM_CLASS", "WM_TRANSIENT_FOR",
};
static_assert(sizeof kPredefinedAtomNames / sizeof kPredefinedAtomNames[0] == 68,
              "the protocol predefines atoms 1 to 68");

// The predefined atom a name stands for, or None. Sixty-eight names, so a
// plain scan costs less than building anything.
Atom PredefinedAtom(const char *name) {
    for (size_t i = 0; i < sizeof kPredefinedAtomNames / sizeof kPredefinedAtomNames[0]; ++i)
        if (std::strcmp(kPredefinedAtomNames[i], name) == 0) return Atom(i + 1);
    return None;
}

char *CopyName(const char *name, size_t length) {
    auto *copy = static_cast<char *>(std::malloc(length + 1));
    if (!copy) return nullptr;
    std::memcpy(copy, name, length);
    copy[length] = '\0';
    return copy;
}

}  // namespace

extern "C" {

Atom XInternAtom(Display *, const char *atom_name, Bool only_if_exists) {
    PendingError request;  // numbers it; the layer raises no error here
    if (atom_name) {
        if (const Atom predefined = PredefinedAtom(atom_name)) return predefined;
    }
    LayerLock lock;
    AtomTables &atoms = Atoms();
    try {
        const std::string name = atom_name ? atom_name : "";
        auto found = atoms.by_name.find(name);
        if (found != atoms.by_name.end()) return found->second;
        // A NULL name may find the empty name's atom but never creates one:
        // the caller named nothing.
        if (only_if_exists || !atom_name) return None;
        // After 2^32 - 100 atoms the counter would wrap to None and then to
        // numbers already handed out: refuse instead.
        if (atoms.next == 0) return None;
        const Atom atom = atoms.next;
        auto named = atoms.by_name.emplace(name, atom).first;
        try {
            atoms.by_atom.emplace(atom, name);
        } catch (const std::bad_alloc &) {
            atoms.by_name.erase(named);  // the two tables keep the same pairs
            throw;
        }
        ++atoms.next;  // only a stored atom uses up its number
        return atom;
    } catch (const std::bad_alloc &) {
        return None;
    }
}

char *XGetAtomName(Display *, Atom atom) {
    PendingError error;  // reported once the lock is released
    if (atom >= 1 && atom <= 68) {
        const char *name = kPredefinedAtomNames[atom - 1];
        return CopyName(name, std::strlen(name));
    }
    LayerLock lock;
    AtomTables &atoms = Atoms();
    auto found = atoms.by_atom.find(atom);
    if (found != atoms.by_atom.end()) return CopyName(found->second.data(), found->second.size());
    error.Note(BadAtom, __func__, atom);
    return nullptr;
}

}  // extern "C"
