// Atoms: numbers handed out in the order names are first interned. There are
// no predefined atoms, so the first one is 100 and nothing below it names
// anything.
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

}  // namespace

extern "C" {

Atom XInternAtom(Display *, const char *atom_name, Bool only_if_exists) {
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
    LayerLock lock;
    AtomTables &atoms = Atoms();
    auto found = atoms.by_atom.find(atom);
    if (found == atoms.by_atom.end()) return nullptr;
    const std::string &name = found->second;
    auto *copy = static_cast<char *>(std::malloc(name.size() + 1));
    if (!copy) return nullptr;
    std::memcpy(copy, name.c_str(), name.size() + 1);
    return copy;
}

}  // extern "C"
