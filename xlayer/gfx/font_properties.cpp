// A font's properties: made, with the X behaviour, from the platform face's
// metrics as an X server gives them for a core font, and looked up in the
// list its XFontStruct carries.
#include "gfx/gfx_state.h"

#include <X11/Xatom.h>

#include <cstdio>
#include <string>

namespace {

// The atom of a name, or None while no display is open (atoms are the
// display's).
Atom AtomOf(const std::string &name) {
    if (!g_display || name.empty()) return None;
    return XInternAtom(g_display, name.c_str(), False);
}

std::string FaceOf(HDC dc) {
    wchar_t face[LF_FACESIZE] = {};
    std::string narrow;
    if (GetTextFaceW(dc, LF_FACESIZE, face) <= 0) return narrow;
    for (const wchar_t *c = face; *c; ++c) {
        const wchar_t unit = *c == L'-' ? L' ' : *c;  // a "-" would end the XLFD field
        narrow += unit < 0x80 ? char(unit) : '?';
    }
    return narrow;
}

const XCharStruct *Entry(const XFontStruct &info, unsigned code) {
    if (!info.per_char || code < info.min_char_or_byte2 || code > info.max_char_or_byte2) return nullptr;
    return &info.per_char[code - info.min_char_or_byte2];
}

int AscentOf(const XFontStruct &info, unsigned code, int otherwise) {
    const XCharStruct *c = Entry(info, code);
    return c && c->ascent > 0 ? c->ascent : otherwise;
}

}  // namespace

// The platform's face at 75 dots per inch, as the X servers' usual font path
// holds its bitmap fonts: a pixel size n is 720 n / 75 decipoints.
int FillFontProperties(HDC dc, const XFontStruct &info, XFontProp *properties) {
    TEXTMETRICW text{};
    if (!dc || !GetTextMetricsW(dc, &text)) return 0;
    OUTLINETEXTMETRICW outline{};
    outline.otmSize = sizeof outline;
    const bool has_outline = GetOutlineTextMetricsW(dc, sizeof outline, &outline) != 0;
    const int pixels = info.ascent + info.descent;
    const int decipoints = (pixels * 720 + 37) / 75;
    const std::string face = FaceOf(dc);
    const bool bold = text.tmWeight >= 600, italic = text.tmItalic != 0;
    const XCharStruct *space = Entry(info, ' ');
    const XCharStruct *m = Entry(info, 'M');
    char xlfd[160];
    std::snprintf(xlfd, sizeof xlfd, "-platform-%s-%s-%c-normal--%d-%d-75-75-%c-%d-iso10646-1", face.c_str(),
                  bold ? "bold" : "medium", italic ? 'i' : 'r', pixels, decipoints,
                  info.min_bounds.width == info.max_bounds.width ? 'c' : 'p', int(text.tmAveCharWidth) * 10);
    std::string full = face + (bold ? " Bold" : "") + (italic ? " Italic" : "");
    const unsigned long values[kFontPropertyCount][2] = {
        {XA_FONT, AtomOf(xlfd)},
        {XA_FAMILY_NAME, AtomOf(face)},
        {XA_FULL_NAME, AtomOf(full)},
        {XA_POINT_SIZE, (unsigned long)decipoints},
        {XA_RESOLUTION, 104},  // hundredths of a pixel per point at 75 dpi
        {XA_WEIGHT, (unsigned long)text.tmWeight},
        {XA_X_HEIGHT, (unsigned long)AscentOf(info, 'x', info.ascent / 2)},
        {XA_CAP_HEIGHT, (unsigned long)AscentOf(info, 'X', info.ascent)},
        {XA_QUAD_WIDTH, (unsigned long)(m ? m->width : text.tmAveCharWidth)},
        {XA_NORM_SPACE, (unsigned long)(space ? space->width : text.tmAveCharWidth)},
        // X counts the underline's position down from the baseline.
        {XA_UNDERLINE_POSITION, (unsigned long)(long)(has_outline ? -outline.otmsUnderscorePosition : 1)},
        {XA_UNDERLINE_THICKNESS, (unsigned long)(has_outline && outline.otmsUnderscoreSize > 0 ? outline.otmsUnderscoreSize : 1)},
    };
    int count = 0;
    for (const auto &value : values) {
        if ((value[0] == XA_FONT || value[0] == XA_FAMILY_NAME || value[0] == XA_FULL_NAME) && value[1] == None)
            continue;  // no atom for the name
        properties[count].name = value[0];
        properties[count].card32 = value[1];
        ++count;
    }
    return count;
}

extern "C" Bool XGetFontProperty(XFontStruct *font_struct, Atom atom, unsigned long *value_return) {
    if (!font_struct || !value_return || !font_struct->properties) return False;
    for (int i = 0; i < font_struct->n_properties; ++i)
        if (font_struct->properties[i].name == atom) {
            *value_return = font_struct->properties[i].card32;
            return True;
        }
    return False;
}
