/*
 * Asks GDI directly which font an X font name leads to. The name is mapped to a CreateFontW
 * request, and the resulting font is selected into a memory DC to read its face, ascent, descent
 * and the width of M. If a step fails, the record goes back with just its xlfd filled in here.
 */
#include "tests/golden/font_probe.h"

#include "gfx/xlfd_name.h"

#include <windows.h>

#include <string>

FontRecord probe_font(const char *xlfd) {
    FontRecord record;
    record.xlfd = xlfd;
    const XlfdFontChoice choice = MapXlfdName(xlfd);
    const std::string face(choice.face);
    // The layer's request, argument for argument (xlayer/gfx/fonts.cpp).
    HFONT font =
        CreateFontW(choice.height, 0, 0, 0, choice.weight, choice.italic, FALSE, FALSE,
                    DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                    BYTE(choice.pitch_and_family), std::wstring(face.begin(), face.end()).c_str());
    if (!font) return record;
    HDC dc = CreateCompatibleDC(nullptr);
    if (dc) {
        HGDIOBJ old_font = SelectObject(dc, font);
        wchar_t name[LF_FACESIZE] = {};
        TEXTMETRICW metrics{};
        SIZE m{};
        if (GetTextFaceW(dc, LF_FACESIZE, name) > 0 && GetTextMetricsW(dc, &metrics) &&
            GetTextExtentPoint32W(dc, L"M", 1, &m)) {
            char narrow[LF_FACESIZE * 4] = {};
            WideCharToMultiByte(CP_UTF8, 0, name, -1, narrow, sizeof narrow, nullptr, nullptr);
            record.face = narrow;
            record.ascent = metrics.tmAscent;
            record.descent = metrics.tmDescent;
            record.m_width = m.cx;
        }
        // GDI does not delete a font while it is selected into a DC, so the old one goes back
        // first.
        SelectObject(dc, old_font);
        DeleteDC(dc);
    }
    DeleteObject(font);
    return record;
}
