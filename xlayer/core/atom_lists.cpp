// Atoms in bulk: each element as XInternAtom or XGetAtomName gives it.
#include "core/display_state.h"

extern "C" {

Status XInternAtoms(Display *display, char **names, int count, Bool only_if_exists,
                    Atom *atoms_return) {
    if (!names || !atoms_return || count < 0) return 0;
    Status all_found = 1;
    for (int i = 0; i < count; ++i) {
        atoms_return[i] = XInternAtom(display, names[i], only_if_exists);
        // A failure does not stop the loop: with the second of three names unknown, the result is
        // 0 but the first and third atoms are still stored.
        if (atoms_return[i] == None) all_found = 0;
    }
    return all_found;
}

Status XGetAtomNames(Display *display, Atom *atoms, int count, char **names_return) {
    if (!atoms || !names_return || count < 0) return 0;
    Status all_named = 1;
    for (int i = 0; i < count; ++i) {
        names_return[i] = XGetAtomName(display, atoms[i]);
        // The other names remain separate malloc copies, to be freed even when the result is 0.
        if (!names_return[i]) all_named = 0;
    }
    return all_named;
}

}  // extern "C"
