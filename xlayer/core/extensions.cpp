// Extensions: the layer has none, so there is none to list or initialise.
// The extension-data list operations are Xlib's own plain list code.
#include "core/display_state.h"

extern "C" {

char **XListExtensions(Display *, int *nextensions_return) {
    if (nextensions_return) *nextensions_return = 0;
    return nullptr;
}

int XFreeExtensionList(char **) { return 1; }

XExtCodes *XInitExtension(Display *, const char *) { return nullptr; }

XExtCodes *XAddExtension(Display *) { return nullptr; }

XExtData **XEHeadOfExtensionList(XEDataObject) { return nullptr; }

int XAddToExtensionList(XExtData **structure, XExtData *ext_data) {
    if (!structure || !ext_data) return 0;
    ext_data->next = *structure;
    *structure = ext_data;
    return 1;
}

XExtData *XFindOnExtensionList(XExtData **structure, int number) {
    if (!structure) return nullptr;
    for (XExtData *data = *structure; data; data = data->next)
        if (data->number == number) return data;
    return nullptr;
}

}  // extern "C"
