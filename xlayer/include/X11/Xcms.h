/*
 * Xcms, Xlib's device-independent colour: colours given in CIE XYZ, u'v'Y,
 * xyY, L*a*b* and L*u*v* as well as device RGB, converted through a colour
 * conversion context (CCC). The one screen is characterized as sRGB: its
 * primaries and D65 white (X 0.95047, Y 1, Z 1.08883), and RGB values that
 * map to linear intensity (RGBi) by sRGB's transfer curve. Tektronix HVC is
 * read as V = L*, H the angle of the u'v' chromaticity seen from the white,
 * from the direction of u'v' (0.7127, 0.4931), and C = 7.50725 x V x the u'v'
 * distance from the white. New colour spaces are not taken.
 * A colour outside the screen's gamut is brought in by the CCC's compression
 * procedure; the default CCC's clamps its RGBi values. The gamut queries and
 * the clipping procedures search the gamut numerically: its edge is where an
 * RGBi channel passes 1e-6 beyond 0 or 1.
 */
#ifndef PELLMARK_XCMS_H
#define PELLMARK_XCMS_H

#include <X11/Xlib.h>

#ifdef __cplusplus
extern "C" {
#endif

#define XcmsFailure 0
#define XcmsSuccess 1
#define XcmsSuccessWithCompression 2

typedef unsigned long XcmsColorFormat;

#define XcmsUndefinedFormat ((XcmsColorFormat)0x00000000)
#define XcmsCIEXYZFormat ((XcmsColorFormat)0x00000001)
#define XcmsCIEuvYFormat ((XcmsColorFormat)0x00000002)
#define XcmsCIExyYFormat ((XcmsColorFormat)0x00000003)
#define XcmsCIELabFormat ((XcmsColorFormat)0x00000004)
#define XcmsCIELuvFormat ((XcmsColorFormat)0x00000005)
#define XcmsTekHVCFormat ((XcmsColorFormat)0x00000006)
#define XcmsRGBFormat ((XcmsColorFormat)0x80000000)
#define XcmsRGBiFormat ((XcmsColorFormat)0x80000001)

#define XcmsInitNone 0x00
#define XcmsInitSuccess 0x01
#define XcmsInitFailure 0xff

typedef double XcmsFloat;

typedef struct {
    unsigned short red, green, blue;
} XcmsRGB;

typedef struct {
    XcmsFloat red, green, blue;
} XcmsRGBi;

typedef struct {
    XcmsFloat X, Y, Z;
} XcmsCIEXYZ;

typedef struct {
    XcmsFloat u_prime, v_prime, Y;
} XcmsCIEuvY;

typedef struct {
    XcmsFloat x, y, Y;
} XcmsCIExyY;

typedef struct {
    XcmsFloat L_star, a_star, b_star;
} XcmsCIELab;

typedef struct {
    XcmsFloat L_star, u_star, v_star;
} XcmsCIELuv;

typedef struct {
    XcmsFloat H, V, C;
} XcmsTekHVC;

typedef struct {
    XcmsFloat pad0, pad1, pad2, pad3;
} XcmsPad;

typedef struct {
    union {
        XcmsRGB RGB;
        XcmsRGBi RGBi;
        XcmsCIEXYZ CIEXYZ;
        XcmsCIEuvY CIEuvY;
        XcmsCIExyY CIExyY;
        XcmsCIELab CIELab;
        XcmsCIELuv CIELuv;
        XcmsTekHVC TekHVC;
        XcmsPad Pad;
    } spec;
    unsigned long pixel;
    XcmsColorFormat format;
} XcmsColor;

typedef struct _XcmsPerScrnInfo {
    XcmsColor screenWhitePt;
    XPointer functionSet;
    XPointer screenData;
    unsigned char state;
    char pad[3];
} XcmsPerScrnInfo;

typedef struct _XcmsCCC *XcmsCCC;

/* Brings colors_in_out[index] (in CIEXYZ) into the screen's gamut, as RGBi
 * or any format; sets compression_flags_return[index] when given. */
typedef Status (*XcmsCompressionProc)(XcmsCCC ccc, XcmsColor *colors_in_out, unsigned int ncolors,
                                      unsigned int index, Bool *compression_flags_return);
typedef Status (*XcmsWhiteAdjustProc)(XcmsCCC ccc, XcmsColor *initial_white_point,
                                      XcmsColor *target_white_point, XcmsColorFormat target_format,
                                      XcmsColor *colors_in_out, unsigned int ncolors,
                                      Bool *compression_flags_return);

typedef struct _XcmsCCC {
    Display *dpy;
    int screenNumber;
    Visual *visual;
    XcmsColor clientWhitePt;  /* format XcmsUndefinedFormat: the screen's white */
    XcmsCompressionProc gamutCompProc;
    XPointer gamutCompClientData;
    XcmsWhiteAdjustProc whitePtAdjProc;
    XPointer whitePtAdjClientData;
    XcmsPerScrnInfo *pPerScrnInfo;
} XcmsCCCRec;

#define DisplayOfCCC(ccc) ((ccc)->dpy)
#define ScreenNumberOfCCC(ccc) ((ccc)->screenNumber)
#define VisualOfCCC(ccc) ((ccc)->visual)
#define ClientWhitePointOfCCC(ccc) (&(ccc)->clientWhitePt)
#define ScreenWhitePointOfCCC(ccc) (&(ccc)->pPerScrnInfo->screenWhitePt)
#define FunctionSetOfCCC(ccc) ((ccc)->pPerScrnInfo->functionSet)

/* The display's CCC for the screen, owned by the display until XCloseDisplay;
 * NULL for another screen or no display. Its compression clamps RGBi. */
XcmsCCC XcmsDefaultCCC(Display *display, int screen_number);
/* The colormap's CCC: the default one unless XcmsSetCCCOfColormap gave
 * another (every colormap is the one colormap here). */
XcmsCCC XcmsCCCOfColormap(Display *display, Colormap colormap);
/* Gives the colormap the CCC and returns the one it had. */
XcmsCCC XcmsSetCCCOfColormap(Display *display, Colormap colormap, XcmsCCC ccc);
/* A CCC of the caller's, freed with XcmsFreeCCC; a NULL client white point
 * means the screen's. NULL for another screen or without memory. */
XcmsCCC XcmsCreateCCC(Display *display, int screen_number, Visual *visual, XcmsColor *client_white_point,
                      XcmsCompressionProc compression_proc, XPointer compression_client_data,
                      XcmsWhiteAdjustProc white_adjust_proc, XPointer white_adjust_client_data);
/* Frees a CCC from XcmsCreateCCC; the default CCC is the display's and stays. */
void XcmsFreeCCC(XcmsCCC ccc);
Display *XcmsDisplayOfCCC(XcmsCCC ccc);
Visual *XcmsVisualOfCCC(XcmsCCC ccc);
int XcmsScreenNumberOfCCC(XcmsCCC ccc);
XcmsColor *XcmsScreenWhitePointOfCCC(XcmsCCC ccc);
XcmsColor *XcmsClientWhitePointOfCCC(XcmsCCC ccc);
/* A device-independent white point, or NULL for the screen's; XcmsFailure
 * for a device format. */
Status XcmsSetWhitePoint(XcmsCCC ccc, XcmsColor *color);
/* Each returns the procedure it replaces. The white-adjustment procedure is
 * called when a colour goes between a device-independent format and the
 * device while the client white point differs from the screen's: with the
 * client white, the screen white and CIEXYZ to the device, the other way
 * round and the target format from it. */
XcmsCompressionProc XcmsSetCompressionProc(XcmsCCC ccc, XcmsCompressionProc compression_proc,
                                           XPointer client_data);
XcmsWhiteAdjustProc XcmsSetWhiteAdjustProc(XcmsCCC ccc, XcmsWhiteAdjustProc white_adjust_proc,
                                           XPointer client_data);

/* Converts every colour to target_format: device-independent colours through
 * CIEXYZ with the client white point, to device RGB through the screen's
 * characterization. XcmsSuccess; XcmsSuccessWithCompression when a colour
 * outside the gamut was brought in (its flag set when flags are given);
 * XcmsFailure for an unknown format, a TekHVC colour out of its ranges or an
 * out-of-gamut colour the CCC cannot compress (colours then as they were). */
Status XcmsConvertColors(XcmsCCC ccc, XcmsColor *colors_in_out, unsigned int ncolors,
                         XcmsColorFormat target_format, Bool *compression_flags_return);

/* The one-step conversions XcmsConvertColors chains, on colours of the source
 * format (XcmsFailure for another); white_point NULL means the CCC's client
 * white point. */
Status XcmsCIELabToCIEXYZ(XcmsCCC ccc, XcmsColor *white_point, XcmsColor *colors, unsigned int ncolors);
Status XcmsCIEXYZToCIELab(XcmsCCC ccc, XcmsColor *white_point, XcmsColor *colors, unsigned int ncolors);
Status XcmsCIELuvToCIEuvY(XcmsCCC ccc, XcmsColor *white_point, XcmsColor *colors, unsigned int ncolors);
Status XcmsCIEuvYToCIELuv(XcmsCCC ccc, XcmsColor *white_point, XcmsColor *colors, unsigned int ncolors);
Status XcmsCIEXYZToCIEuvY(XcmsCCC ccc, XcmsColor *white_point, XcmsColor *colors, unsigned int ncolors);
Status XcmsCIEuvYToCIEXYZ(XcmsCCC ccc, XcmsColor *white_point, XcmsColor *colors, unsigned int ncolors);
Status XcmsCIEXYZToCIExyY(XcmsCCC ccc, XcmsColor *white_point, XcmsColor *colors, unsigned int ncolors);
Status XcmsCIExyYToCIEXYZ(XcmsCCC ccc, XcmsColor *white_point, XcmsColor *colors, unsigned int ncolors);
Status XcmsCIEuvYToTekHVC(XcmsCCC ccc, XcmsColor *white_point, XcmsColor *colors, unsigned int ncolors);
/* XcmsFailure also for V outside 0 to 100, C below 0 (or above 0 at V 0) or
 * H outside 0 to 360. */
Status XcmsTekHVCToCIEuvY(XcmsCCC ccc, XcmsColor *white_point, XcmsColor *colors, unsigned int ncolors);
Status XcmsCIEXYZToRGBi(XcmsCCC ccc, XcmsColor *colors, unsigned int ncolors, Bool *compression_flags_return);
Status XcmsRGBiToCIEXYZ(XcmsCCC ccc, XcmsColor *colors, unsigned int ncolors, Bool *compression_flags_return);
Status XcmsRGBToRGBi(XcmsCCC ccc, XcmsColor *colors, unsigned int ncolors, Bool *compression_flags_return);
Status XcmsRGBiToRGB(XcmsCCC ccc, XcmsColor *colors, unsigned int ncolors, Bool *compression_flags_return);

/* The format of a prefix ("CIEXYZ", "rgbi", ... in any case), or
 * XcmsUndefinedFormat; and the prefix of a format (lower case, not to be
 * freed), or NULL. */
XcmsColorFormat XcmsFormatOfPrefix(char *prefix);
char *XcmsPrefixOfFormat(XcmsColorFormat format);

/* The screen's black, white, red, green and blue (RGBi 0 or 1 per channel)
 * in target_format. */
Status XcmsQueryBlack(XcmsCCC ccc, XcmsColorFormat target_format, XcmsColor *color_return);
Status XcmsQueryWhite(XcmsCCC ccc, XcmsColorFormat target_format, XcmsColor *color_return);
Status XcmsQueryRed(XcmsCCC ccc, XcmsColorFormat target_format, XcmsColor *color_return);
Status XcmsQueryGreen(XcmsCCC ccc, XcmsColorFormat target_format, XcmsColor *color_return);
Status XcmsQueryBlue(XcmsCCC ccc, XcmsColorFormat target_format, XcmsColor *color_return);

/* XAllocColor of the colour converted to RGB; the colour returned is the
 * pixel's, in result_format. */
Status XcmsAllocColor(Display *display, Colormap colormap, XcmsColor *color_in_out,
                      XcmsColorFormat result_format);
/* A colour string: "<prefix>:a/b/c" with a device-independent prefix
 * (ciexyz, cieuvy, ciexyy, cielab, cieluv, tekhvc; decimal numbers), or anything
 * XLookupColor reads. The exact colour and the screen's nearest, in
 * result_format; XcmsFailure for an unknown string. */
Status XcmsLookupColor(Display *display, Colormap colormap, const char *color_string,
                       XcmsColor *color_exact_return, XcmsColor *color_screen_return,
                       XcmsColorFormat result_format);
Status XcmsAllocNamedColor(Display *display, Colormap colormap, const char *color_string,
                           XcmsColor *color_screen_return, XcmsColor *color_exact_return,
                           XcmsColorFormat result_format);
/* The pixel's colour (XQueryColor) in result_format. */
Status XcmsQueryColor(Display *display, Colormap colormap, XcmsColor *color_in_out,
                      XcmsColorFormat result_format);
Status XcmsQueryColors(Display *display, Colormap colormap, XcmsColor *colors_in_out, unsigned int ncolors,
                       XcmsColorFormat result_format);
/* The gamut at a hue angle (degrees, from +a* towards +b*; +u* towards +v*):
 * the largest chroma at an L* (0 at L* 0 or 100), the largest or smallest L*
 * with a chroma (the colour of the largest chroma when no L* has it), the
 * colour of the largest chroma. The colour returned is in the space's format. */
Status XcmsCIELabQueryMaxC(XcmsCCC ccc, XcmsFloat hue_angle, XcmsFloat L_star, XcmsColor *color_return);
Status XcmsCIELabQueryMaxL(XcmsCCC ccc, XcmsFloat hue_angle, XcmsFloat chroma, XcmsColor *color_return);
Status XcmsCIELabQueryMinL(XcmsCCC ccc, XcmsFloat hue_angle, XcmsFloat chroma, XcmsColor *color_return);
Status XcmsCIELabQueryMaxLC(XcmsCCC ccc, XcmsFloat hue_angle, XcmsColor *color_return);
Status XcmsCIELuvQueryMaxC(XcmsCCC ccc, XcmsFloat hue_angle, XcmsFloat L_star, XcmsColor *color_return);
Status XcmsCIELuvQueryMaxL(XcmsCCC ccc, XcmsFloat hue_angle, XcmsFloat chroma, XcmsColor *color_return);
Status XcmsCIELuvQueryMinL(XcmsCCC ccc, XcmsFloat hue_angle, XcmsFloat chroma, XcmsColor *color_return);
Status XcmsCIELuvQueryMaxLC(XcmsCCC ccc, XcmsFloat hue_angle, XcmsColor *color_return);

/* The same for TekHVC (V for L*, H for the hue angle); MaxVSamples gives the
 * largest chroma at nsamples values of V from 0 to 100 in equal steps (one
 * sample: the colour of the largest chroma). */
Status XcmsTekHVCQueryMaxC(XcmsCCC ccc, XcmsFloat hue, XcmsFloat value, XcmsColor *color_return);
Status XcmsTekHVCQueryMaxV(XcmsCCC ccc, XcmsFloat hue, XcmsFloat chroma, XcmsColor *color_return);
Status XcmsTekHVCQueryMinV(XcmsCCC ccc, XcmsFloat hue, XcmsFloat chroma, XcmsColor *color_return);
Status XcmsTekHVCQueryMaxVC(XcmsCCC ccc, XcmsFloat hue, XcmsColor *color_return);
Status XcmsTekHVCQueryMaxVSamples(XcmsCCC ccc, XcmsFloat hue, XcmsColor *colors_return, unsigned int nsamples);

/* Compression procedures for a CCC: bring colors_in_out[index] into the gamut
 * at its hue by changing only L* (ClipL; the colour of the largest chroma
 * when no L* has its chroma), only chroma (Clipab, Clipuv), or both, to the
 * nearest colour of the gamut in the L*-chroma plane (ClipLab, ClipLuv). The
 * colour is left in the space's format, its flag set. */
Status XcmsCIELabClipL(XcmsCCC ccc, XcmsColor *colors_in_out, unsigned int ncolors, unsigned int index,
                       Bool *compression_flags_return);
Status XcmsCIELabClipab(XcmsCCC ccc, XcmsColor *colors_in_out, unsigned int ncolors, unsigned int index,
                        Bool *compression_flags_return);
Status XcmsCIELabClipLab(XcmsCCC ccc, XcmsColor *colors_in_out, unsigned int ncolors, unsigned int index,
                         Bool *compression_flags_return);
Status XcmsCIELuvClipL(XcmsCCC ccc, XcmsColor *colors_in_out, unsigned int ncolors, unsigned int index,
                       Bool *compression_flags_return);
Status XcmsCIELuvClipuv(XcmsCCC ccc, XcmsColor *colors_in_out, unsigned int ncolors, unsigned int index,
                        Bool *compression_flags_return);
Status XcmsCIELuvClipLuv(XcmsCCC ccc, XcmsColor *colors_in_out, unsigned int ncolors, unsigned int index,
                         Bool *compression_flags_return);
/* TekHVC's: V only (ClipV), C only (ClipC), or the nearest in the V-C plane (ClipVC). */
Status XcmsTekHVCClipV(XcmsCCC ccc, XcmsColor *colors_in_out, unsigned int ncolors, unsigned int index,
                       Bool *compression_flags_return);
Status XcmsTekHVCClipC(XcmsCCC ccc, XcmsColor *colors_in_out, unsigned int ncolors, unsigned int index,
                       Bool *compression_flags_return);
Status XcmsTekHVCClipVC(XcmsCCC ccc, XcmsColor *colors_in_out, unsigned int ncolors, unsigned int index,
                        Bool *compression_flags_return);

/* White-adjustment procedures: each colour taken to L*a*b* (L*u*v*) under
 * the initial white point, then read under the target white point and
 * converted to target_format. */
Status XcmsCIELabWhiteShiftColors(XcmsCCC ccc, XcmsColor *initial_white_point, XcmsColor *target_white_point,
                                  XcmsColorFormat target_format, XcmsColor *colors_in_out, unsigned int ncolors,
                                  Bool *compression_flags_return);
Status XcmsCIELuvWhiteShiftColors(XcmsCCC ccc, XcmsColor *initial_white_point, XcmsColor *target_white_point,
                                  XcmsColorFormat target_format, XcmsColor *colors_in_out, unsigned int ncolors,
                                  Bool *compression_flags_return);
Status XcmsTekHVCWhiteShiftColors(XcmsCCC ccc, XcmsColor *initial_white_point, XcmsColor *target_white_point,
                                  XcmsColorFormat target_format, XcmsColor *colors_in_out, unsigned int ncolors,
                                  Bool *compression_flags_return);

/* New colour spaces and screen characterizations are not taken: the spaces
 * are the ones above and the screen is sRGB. Both calls return XcmsFailure. */
typedef Status (*XcmsDDConversionProc)(XcmsCCC ccc, XcmsColor *pcolors_in_out, unsigned int ncolors,
                                       Bool *pcompression_flags_return);
typedef Status (*XcmsDIConversionProc)(XcmsCCC ccc, XcmsColor *pWhitePt, XcmsColor *pcolors_in_out,
                                       unsigned int ncolors);
typedef XcmsDIConversionProc XcmsConversionProc;
typedef XcmsConversionProc *XcmsFuncListPtr;
typedef int (*XcmsParseStringProc)(char *color_string, XcmsColor *color_return);

typedef struct _XcmsColorSpace {
    const char *prefix;
    XcmsColorFormat id;
    XcmsParseStringProc parseString;
    XcmsFuncListPtr to_CIEXYZ;
    XcmsFuncListPtr from_CIEXYZ;
    int inverse_flag;
} XcmsColorSpace;

typedef Status (*XcmsScreenInitProc)(Display *display, int screen_number, XcmsPerScrnInfo *screenInfo);
typedef void (*XcmsScreenFreeProc)(XPointer pScreenData);

typedef struct _XcmsFunctionSet {
    XcmsColorSpace **DDColorSpaces;
    XcmsScreenInitProc screenInitProc;
    XcmsScreenFreeProc screenFreeProc;
} XcmsFunctionSet;

Status XcmsAddColorSpace(XcmsColorSpace *pColorSpace);
Status XcmsAddFunctionSet(XcmsFunctionSet *functionSet);

/* The colormap is read-only: XcmsFailure, nothing stored. */
Status XcmsStoreColor(Display *display, Colormap colormap, XcmsColor *color);
Status XcmsStoreColors(Display *display, Colormap colormap, XcmsColor *colors, unsigned int ncolors,
                       Bool *compression_flags_return);

#ifdef __cplusplus
}
#endif

#endif /* PELLMARK_XCMS_H */
