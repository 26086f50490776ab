// Which font names load. The layer's own behaviour gives every name some
// face; the X behaviour answers as an X server does, finding only the fonts
// it has: the aliases, the XLFD names of the families it serves, and the
// faces the platform has (FontNameMatches in xlfd_name.cpp says which).
#include "gfx/gfx_state.h"
#include "gfx/xlfd_name.h"

#include <string>

namespace {

int CALLBACK NoteFace(const LOGFONTW *, const TEXTMETRICW *, DWORD, LPARAM found) {
    *reinterpret_cast<bool *>(found) = true;
    return 0;  // one is enough
}

// A face name longer than LOGFONT holds is no face the platform has.
bool PlatformHasFace(const std::string &face) {
    if (face.empty() || face.size() >= LF_FACESIZE) return false;
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    for (size_t i = 0; i < face.size(); ++i) wanted.lfFaceName[i] = wchar_t(static_cast<unsigned char>(face[i]));
    HDC dc = MeasuringDC(nullptr);
    if (!dc) return false;
    bool found = false;
    EnumFontFamiliesExW(dc, &wanted, NoteFace, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

}  // namespace

bool FontNameLoads(const char *name) {
    if (!XlibCompatOn()) return true;
    try {
        return FontNameMatches(name, PlatformHasFace);
    } catch (...) {
        return false;  // no memory to read the name: nothing loads
    }
}
