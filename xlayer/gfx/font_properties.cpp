// A font's properties, looked up in the list its XFontStruct carries.
#include "core/display_state.h"

extern "C" Bool XGetFontProperty(XFontStruct *font_struct, Atom atom, unsigned long *value_return) {
    if (!font_struct || !value_return || !font_struct->properties) return False;
    for (int i = 0; i < font_struct->n_properties; ++i)
        if (font_struct->properties[i].name == atom) {
            *value_return = font_struct->properties[i].card32;
            return True;
        }
    return False;
}
