// How a colour string becomes 16-bit red, green and blue: the numeric forms
// that Xlib programs write ("#3a7", "rgb:ff/80/0", "rgbi:1/0.5/0") and the
// colour-name database ("navy", "Light Cyan"). Pure string work with no Win32,
// so the host build tests it under the sanitizers; XParseColor and
// XLookupColor (color_lookup.cpp) are thin frames around it.
#pragma once

struct ColorRgb16 {
    unsigned short red;
    unsigned short green;
    unsigned short blue;
};

// Which colour-name database a string's name is looked up in.
enum class ColorNames { Layer, X11 };

// Reads the whole of `color_string`, which must end at its NUL and is never read past it:
//   "#" and 3, 6, 9 or 12 hex digits: the digits of each channel are its high
//       bits ("#3a7" gives red 0x3000, green 0xa000, blue 0x7000);
//   "rgb:" r "/" g "/" b, each 1 to 4 hex digits, scaled to 16 bits
//       (h digits: value * 65535 / (16^h - 1), so "f", "ff" and "fff" all give 0xffff);
//   "rgbi:" r "/" g "/" b, each a decimal floating-point number from 0 to 1
//       (as C writes one, without blanks; "inf" and "nan" are not numbers here),
//       times 65535 rounded to the nearest integer;
//   anything else is a name for LookupColorName, or LookupX11ColorName when
//       `names` is X11.
// The prefixes and the hex digits may be in either case. Returns false, with
// `rgb` untouched, for NULL, an empty string and anything malformed; a string
// that begins "#", "rgb:" or "rgbi:" is never looked up as a name.
bool ParseColorString(const char *color_string, ColorRgb16 &rgb,
                      ColorNames names = ColorNames::Layer);

// The colour-name database: the 148 named colours of the CSS colour module,
// where the layer's own 12 names (those XAllocNamedColor knows) keep the
// layer's values ("green" is 0x00FF00 here, not CSS's 0x008000). Case does
// not matter, and where a name is made of words ("light cyan", "dark slate
// gray") one space may separate them ("lightcyan", "Light Cyan"). Channels are
// the 8-bit values times 257. Returns false, with `rgb` untouched, for NULL and
// unknown names.
bool LookupColorName(const char *name, ColorRgb16 &rgb);

// X11's colour-name database as rgb.txt defines it (465 names, the numbered
// variants among them, "brown" 0xA52A2A, "gray" 0xBEBEBE, "green" 0x00FF00,
// "maroon" 0xB03060, "purple" 0xA020F0, and gray0 to gray100 / grey0 to
// grey100 at N percent of 255). Matched as Xlib's database is: case and
// spaces do not matter, and "grey" stands for "gray" wherever it appears.
// Returns false, with `rgb` untouched, for NULL and unknown names.
bool LookupX11ColorName(const char *name, ColorRgb16 &rgb);

// The layer's own 12 names, exactly as written ("black", "white", "red",
// "green", "blue", "yellow", "cyan", "magenta", "gray", "grey", "orange",
// "purple"): what XAllocNamedColor knows in the layer's own behaviour.
bool LookupAllocatableColorName(const char *name, ColorRgb16 &rgb);
