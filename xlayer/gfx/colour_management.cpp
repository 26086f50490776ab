// Xcms: device-independent colour on the one screen, characterized as sRGB
// (its primaries and D65 white, linear intensity through sRGB's curve).
// Conversions run through CIE XYZ; the CIE formulas are the 1976 ones, with
// Y from 0 to 1 and L* from 0 to 100.
#include "gfx/gfx_state.h"

#include <X11/Xcms.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

namespace {

// sRGB's primaries with D65 white: RGBi to XYZ.
const double kToXYZ[3][3] = {{0.4124564, 0.3575761, 0.1804375},
                             {0.2126729, 0.7151522, 0.0721750},
                             {0.0193339, 0.1191920, 0.9503041}};

// Its exact inverse, worked out once, so that a colour goes to RGBi and back
// unchanged to the last bits (a printed inverse agrees only to 1e-7).
struct Matrix {
    // Row by row: row i gives output channel i from the three inputs, the layout Multiply expects,
    // so it can be passed wherever kToXYZ can.
    double m[3][3];
};
// Inverts kToXYZ by the adjugate: each cofactor of the transpose over the determinant. It is
// computed on the first call and shared by each later one, and the static initialiser makes
// concurrent first calls wait for one result.
const Matrix &ToRGBi() {
    static const Matrix inverse = [] {
        const double(&a)[3][3] = kToXYZ;
        Matrix out{};
        // The determinant, expanded along the first row. It is nonzero for these primaries, as it
        // must be for the division below.
        const double det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                           a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                           a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                // The cofactor of a[j][i], over the determinant.
                const int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
                // The row and column indices wrap modulo 3, which builds the alternating sign into
                // the order of the factors, so no (-1)^(i+j) appears. For i = 0, j = 1 the rows
                // are 2, 0 and the columns 1, 2: a[2][1]*a[0][2] - a[2][2]*a[0][1], already the
                // negated minor.
                out.m[i][j] = (a[r0][c0] * a[r1][c1] - a[r0][c1] * a[r1][c0]) / det;
            }
        return out;
    }();
    return inverse;
}
// An RGBi channel this far outside [0, 1] is still in the gamut: the
// matrices' own rounding, not a colour the screen lacks.
constexpr double kGamutSlack = 1e-6;

// The one screen record that each CCC made by NewCcc points to. It is handed out by reference and
// is not const, so a write through XcmsScreenWhitePointOfCCC would change the white point for all
// of them.
XcmsPerScrnInfo &ScreenInfo() {
    static XcmsPerScrnInfo info = [] {
        XcmsPerScrnInfo made{};
        made.screenWhitePt.format = XcmsCIEXYZFormat;
        // Each sum is a row of kToXYZ, that is the XYZ of RGBi (1, 1, 1): about 0.95047, 1.0,
        // 1.08883. Taking it from the matrix rather than from a table makes the device's full
        // white come out as L* 100 without chroma.
        made.screenWhitePt.spec.CIEXYZ = XcmsCIEXYZ{kToXYZ[0][0] + kToXYZ[0][1] + kToXYZ[0][2],
                                                    kToXYZ[1][0] + kToXYZ[1][1] + kToXYZ[1][2],
                                                    kToXYZ[2][0] + kToXYZ[2][1] + kToXYZ[2][2]};
        made.state = XcmsInitSuccess;
        return made;
    }();
    return info;
}

// A range test, which relies on the header numbering the six device-independent formats in one run
// from CIEXYZ to TekHVC. The undefined format and the two RGB formats fall outside the run.
bool IsDeviceIndependent(XcmsColorFormat format) {
    return format >= XcmsCIEXYZFormat && format <= XcmsTekHVCFormat;
}

// A chromaticity no colour has (v' or y not above 0 with light in it): NaN,
// which no gamut holds and every later step keeps.
const double kNoColour = std::numeric_limits<double>::quiet_NaN();

// ---- the one-step conversions on one colour -------------------------------------

void XyzToUvy(XcmsColor &c) {
    // Copied out first, here and in the other steps: spec is a union, so writing the new member
    // overwrites the old one.
    const XcmsCIEXYZ xyz = c.spec.CIEXYZ;
    // Zero for black, which has no chromaticity; u' and v' are then written as 0 and UvyToXyz
    // recognises the colour by Y == 0. For the screen's white d is about 19.217, giving u' 0.1978
    // and v' 0.4683.
    const double d = xyz.X + 15 * xyz.Y + 3 * xyz.Z;
    c.spec.CIEuvY = d > 0 ? XcmsCIEuvY{4 * xyz.X / d, 9 * xyz.Y / d, xyz.Y} : XcmsCIEuvY{0, 0, xyz.Y};
    c.format = XcmsCIEuvYFormat;
}

// Inverts XyzToUvy: X and Z are recovered from the ratios to Y, so v' is a divisor and has to be
// positive.
void UvyToXyz(XcmsColor &c) {
    const XcmsCIEuvY uvy = c.spec.CIEuvY;
    // Tested before v': black arrives from XyzToUvy with v' = 0 and must become XYZ 0, not
    // kNoColour.
    if (uvy.Y == 0) c.spec.CIEXYZ = XcmsCIEXYZ{0, 0, 0};
    else if (!(uvy.v_prime > 0)) c.spec.CIEXYZ = XcmsCIEXYZ{kNoColour, kNoColour, kNoColour};
    else
        c.spec.CIEXYZ = XcmsCIEXYZ{9 * uvy.u_prime * uvy.Y / (4 * uvy.v_prime), uvy.Y,
                                   (12 - 3 * uvy.u_prime - 20 * uvy.v_prime) * uvy.Y / (4 * uvy.v_prime)};
    c.format = XcmsCIEXYZFormat;
}

// Chromaticity as shares of the sum X + Y + Z; Y is carried along since the shares lose the
// intensity. Black has no shares and gets 0, 0.
void XyzToXyy(XcmsColor &c) {
    const XcmsCIEXYZ xyz = c.spec.CIEXYZ;
    const double s = xyz.X + xyz.Y + xyz.Z;
    c.spec.CIExyY = s > 0 ? XcmsCIExyY{xyz.X / s, xyz.Y / s, xyz.Y} : XcmsCIExyY{0, 0, xyz.Y};
    c.format = XcmsCIExyYFormat;
}

// Inverts XyzToXyy, with z taken as 1 - x - y. As in UvyToXyz, Y == 0 is settled first, so that a
// black with y = 0 is not taken for an impossible colour.
void XyyToXyz(XcmsColor &c) {
    const XcmsCIExyY xyy = c.spec.CIExyY;
    if (xyy.Y == 0) c.spec.CIEXYZ = XcmsCIEXYZ{0, 0, 0};
    else if (!(xyy.y > 0)) c.spec.CIEXYZ = XcmsCIEXYZ{kNoColour, kNoColour, kNoColour};
    else c.spec.CIEXYZ = XcmsCIEXYZ{xyy.x * xyy.Y / xyy.y, xyy.Y, (1 - xyy.x - xyy.y) * xyy.Y / xyy.y};
    c.format = XcmsCIEXYZFormat;
}

// CIE's lightness curve and its inverse: cube roots above (6/29)^3, a line below.
double Lightness(double t) {
    // The two branches meet at t = (6/29)^3, about 0.008856, where both give 6/29. The callers
    // form 116 * f - 16, so t = 0 gives f = 4/29 and L* 0, and t = 1 gives L* 100.
    const double d = 6.0 / 29.0;
    return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29.0;
}
double FromLightness(double f) {
    // The threshold is 6/29 itself, the cube root of the one in Lightness, because the test is on
    // the curve's output here.
    const double d = 6.0 / 29.0;
    return f > d ? f * f * f : 3 * d * d * (f - 4.0 / 29.0);
}

// Each coordinate is divided by the white's, so the white itself gives L* 100, a* 0, b* 0. WhiteOf
// has made sure that none of the three divisors is zero.
void XyzToLab(XcmsColor &c, const XcmsCIEXYZ &white) {
    const XcmsCIEXYZ xyz = c.spec.CIEXYZ;
    const double fx = Lightness(xyz.X / white.X), fy = Lightness(xyz.Y / white.Y),
                 fz = Lightness(xyz.Z / white.Z);
    c.spec.CIELab = XcmsCIELab{116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
    c.format = XcmsCIELabFormat;
}

// Undoes XyzToLab: fy comes from L* alone, then a* and b* give the offsets of fx and fz from it.
// No range check is made, so a colour outside the screen's gamut passes through and is judged by
// XyzToRgbi.
void LabToXyz(XcmsColor &c, const XcmsCIEXYZ &white) {
    const XcmsCIELab lab = c.spec.CIELab;
    const double fy = (lab.L_star + 16) / 116;
    c.spec.CIEXYZ = XcmsCIEXYZ{white.X * FromLightness(fy + lab.a_star / 500), white.Y * FromLightness(fy),
                               white.Z * FromLightness(fy - lab.b_star / 200)};
    c.format = XcmsCIEXYZFormat;
}

// Runs the white through the same step as a colour, so that a colour equal to the white gets
// exactly the same u' and v' and a difference of exactly 0.
XcmsCIEuvY UvyOfWhite(const XcmsCIEXYZ &white) {
    XcmsColor w{};
    w.spec.CIEXYZ = white;
    XyzToUvy(w);
    return w.spec.CIEuvY;
}

// u* and v* are the distances from the white's chromaticity scaled by 13 L*. At L* 0 both become 0
// and the chromaticity is lost, which LuvToUvy has to allow for.
void UvyToLuv(XcmsColor &c, const XcmsCIEXYZ &white) {
    const XcmsCIEuvY uvy = c.spec.CIEuvY, n = UvyOfWhite(white);
    const double l = 116 * Lightness(uvy.Y / white.Y) - 16;
    c.spec.CIELuv = XcmsCIELuv{l, 13 * l * (uvy.u_prime - n.u_prime), 13 * l * (uvy.v_prime - n.v_prime)};
    c.format = XcmsCIELuvFormat;
}

void LuvToUvy(XcmsColor &c, const XcmsCIEXYZ &white) {
    const XcmsCIELuv luv = c.spec.CIELuv;
    const XcmsCIEuvY n = UvyOfWhite(white);
    const double y = white.Y * FromLightness((luv.L_star + 16) / 116);
    // L* is a divisor here. At L* 0 a colour without chroma is plain black and takes the white's
    // chromaticity with Y = 0; one that still has u* or v* cannot exist and becomes kNoColour,
    // which XyzToRgbi later refuses.
    if (luv.L_star != 0)
        c.spec.CIEuvY =
            XcmsCIEuvY{luv.u_star / (13 * luv.L_star) + n.u_prime, luv.v_star / (13 * luv.L_star) + n.v_prime, y};
    else if (luv.u_star == 0 && luv.v_star == 0)
        c.spec.CIEuvY = XcmsCIEuvY{n.u_prime, n.v_prime, y};
    else
        c.spec.CIEuvY = XcmsCIEuvY{kNoColour, kNoColour, kNoColour};  // chroma without light
    c.format = XcmsCIEuvYFormat;
}

// Tektronix HVC, from u'v'Y and a white: V is L*, H the angle of the colour's
// u'v' seen from the white's, counted from the direction of u'v' (0.7127,
// 0.4931) (Tektronix's best red), and C 7.50725 times V times the u'v'
// distance from the white.
constexpr double kBestRedU = 0.7127, kBestRedV = 0.4931, kChromaScale = 7.50725;

// The angle in degrees that counts as hue 0, seen from the given white. For the screen's white it
// is atan2(0.0248, 0.5149), about 2.8 degrees. UvyToHvc subtracts it and HvcToUvy adds it back, so
// both must use the same white.
double HueOffset(const XcmsCIEuvY &white) {
    return std::atan2(kBestRedV - white.v_prime, kBestRedU - white.u_prime) * 180 / 3.14159265358979323846;
}

// Works on the offset of the colour's u'v' from the white's: its angle becomes H and its length,
// scaled by V, becomes C.
void UvyToHvc(XcmsColor &c, const XcmsCIEXYZ &white) {
    const XcmsCIEuvY uvy = c.spec.CIEuvY, n = UvyOfWhite(white);
    const double du = uvy.u_prime - n.u_prime, dv = uvy.v_prime - n.v_prime;
    const double v = 116 * Lightness(uvy.Y / white.Y) - 16, distance = std::sqrt(du * du + dv * dv);
    double h = 0;
    // A colour at the white's own chromaticity has no direction, so its hue stays 0.
    if (distance > 0) {
        h = std::fmod(std::atan2(dv, du) * 180 / 3.14159265358979323846 - HueOffset(n), 360);
        // fmod keeps the sign of its argument, so a negative angle is moved up by one turn: -30
        // becomes 330.
        if (h < 0) h += 360;
    }
    c.spec.TekHVC = XcmsTekHVC{h, v, kChromaScale * v * distance};
    c.format = XcmsTekHVCFormat;
}

// False for values outside TekHVC's ranges (V 0 to 100, C not below 0 and 0
// at V 0, H 0 to 360).
bool HvcToUvy(XcmsColor &c, const XcmsCIEXYZ &white) {
    const XcmsTekHVC hvc = c.spec.TekHVC;
    // Written as the negation of what is allowed, so that a NaN in any of the three fails it too.
    if (!(hvc.V >= 0 && hvc.V <= 100 && hvc.C >= 0 && hvc.H >= 0 && hvc.H <= 360)) return false;
    if (hvc.V == 0 && hvc.C > 0) return false;  // chroma without light
    const XcmsCIEuvY n = UvyOfWhite(white);
    // Undoes the scaling of C: V 50 and C 60 give 60 / (7.50725 * 50), about 0.16 in u'v'. At V 0
    // the check above has left only C 0, and the distance is 0 without a division by zero.
    const double distance = hvc.V > 0 ? hvc.C / (kChromaScale * hvc.V) : 0;
    const double angle = (hvc.H + HueOffset(n)) * 3.14159265358979323846 / 180;
    c.spec.CIEuvY = XcmsCIEuvY{n.u_prime + distance * std::cos(angle), n.v_prime + distance * std::sin(angle),
                               white.Y * FromLightness((hvc.V + 16) / 116)};
    c.format = XcmsCIEuvYFormat;
    return true;
}

// The inputs are taken by value and the result goes to a separate array, so a caller can pass
// fields of a colour and overwrite them afterwards.
void Multiply(const double m[3][3], double a, double b, double c, double out[3]) {
    for (int i = 0; i < 3; ++i) out[i] = m[i][0] * a + m[i][1] * b + m[i][2] * c;
}

// Linear, with no clamping: channels outside [0, 1] give the matching XYZ, and it is left to the
// way back to the device to refuse them.
void RgbiToXyz(XcmsColor &c) {
    double out[3];
    Multiply(kToXYZ, c.spec.RGBi.red, c.spec.RGBi.green, c.spec.RGBi.blue, out);
    c.spec.CIEXYZ = XcmsCIEXYZ{out[0], out[1], out[2]};
    c.format = XcmsCIEXYZFormat;
}

// False (the colour unchanged) when it lies outside the screen's gamut.
bool XyzToRgbi(XcmsColor &c) {
    double out[3];
    // The result goes into a local array, so a refusal leaves the CIEXYZ in place for the
    // compression procedure that XyzToRgbiCompressed calls next.
    Multiply(ToRGBi().m, c.spec.CIEXYZ.X, c.spec.CIEXYZ.Y, c.spec.CIEXYZ.Z, out);
    for (double v : out)
        if (!(v >= -kGamutSlack && v <= 1 + kGamutSlack)) return false;  // NaN is outside too
    // What passed the test may still be off by the slack, for example 1.0000005; it is pulled to
    // the exact end of the range.
    for (double &v : out) v = v < 0 ? 0 : v > 1 ? 1 : v;
    c.spec.RGBi = XcmsRGBi{out[0], out[1], out[2]};
    c.format = XcmsRGBiFormat;
    return true;
}

// sRGB's transfer curve between device values and linear intensity.
double Decode(unsigned short value) {
    // Undoes the encoding of a 16-bit channel, with a straight segment near black. 0x8000 is about
    // 0.5 as a device value and decodes to about 0.214 in linear intensity.
    const double v = value / 65535.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
unsigned short Encode(double intensity) {
    // Clamped first, so that a channel within kGamutSlack outside the range cannot round past
    // 65535 or below 0 in the conversion to unsigned short. A NaN would pass through here;
    // RgbiToRgb refuses it before calling.
    const double i = intensity < 0 ? 0 : intensity > 1 ? 1 : intensity;
    const double v = i <= 0.0031308 ? 12.92 * i : 1.055 * std::pow(i, 1 / 2.4) - 0.055;
    return (unsigned short)std::lround(v * 65535.0);
}

// Each channel stands alone here, with no matrix and no white point, which is why ConvertOne can
// go between the two RGB formats directly.
void RgbToRgbi(XcmsColor &c) {
    const XcmsRGB rgb = c.spec.RGB;
    c.spec.RGBi = XcmsRGBi{Decode(rgb.red), Decode(rgb.green), Decode(rgb.blue)};
    c.format = XcmsRGBiFormat;
}

// False for an RGBi colour outside [0, 1].
bool RgbiToRgb(XcmsColor &c) {
    const XcmsRGBi rgbi = c.spec.RGBi;
    // Tested for all three channels before spec is written, so a refused colour keeps its RGBi
    // values and format.
    for (double v : {rgbi.red, rgbi.green, rgbi.blue})
        if (!(v >= -kGamutSlack && v <= 1 + kGamutSlack)) return false;
    c.spec.RGB = XcmsRGB{Encode(rgbi.red), Encode(rgbi.green), Encode(rgbi.blue)};
    c.format = XcmsRGBFormat;
    return true;
}

// ---- whole conversions -------------------------------------------------------------

// The white point as XYZ: the given one (XYZ, u'v'Y or xyY), else the CCC's
// client white point, else the screen's. False for a white point of another format.
bool WhiteOf(XcmsCCC ccc, const XcmsColor *given, XcmsCIEXYZ &white) {
    // The order of preference: an explicit white, then the client's when it is set, then the
    // screen's. A null CCC is accepted and leads to the screen's white.
    const XcmsColor *w = given;
    if (!w && ccc && ccc->clientWhitePt.format != XcmsUndefinedFormat) w = &ccc->clientWhitePt;
    if (!w) w = &ScreenInfo().screenWhitePt;
    // A copy, because the steps below convert in place and the caller's white point must keep its
    // own format.
    XcmsColor c = *w;
    if (c.format == XcmsCIEuvYFormat) UvyToXyz(c);
    else if (c.format == XcmsCIExyYFormat) XyyToXyz(c);
    // All three coordinates must be above 0: the L*a*b* steps divide by X, Y and Z, and the others
    // divide by Y. The negated comparisons also refuse NaN, which is what UvyToXyz and XyyToXyz
    // give for an impossible chromaticity.
    if (c.format != XcmsCIEXYZFormat || !(c.spec.CIEXYZ.Y > 0) || !(c.spec.CIEXYZ.X > 0) || !(c.spec.CIEXYZ.Z > 0))
        return false;
    white = c.spec.CIEXYZ;
    return true;
}

// Any supported colour to CIEXYZ; false for TekHVC or an unknown format.
bool ToXyz(XcmsColor &c, const XcmsCIEXYZ &white) {
    // The first half of a conversion, in place. The white matters for L*a*b*, L*u*v* and TekHVC;
    // the latter two pass through u'v'Y on the way. Success does not mean that the colour is real
    // or displayable: the XYZ may hold NaN or lie outside the gamut.
    switch (c.format) {
    case XcmsCIEXYZFormat: return true;
    case XcmsCIEuvYFormat: UvyToXyz(c); return true;
    case XcmsCIExyYFormat: XyyToXyz(c); return true;
    case XcmsCIELabFormat: LabToXyz(c, white); return true;
    case XcmsCIELuvFormat: LuvToUvy(c, white); UvyToXyz(c); return true;
    case XcmsTekHVCFormat:
        // A TekHVC colour out of range is left as it was, since HvcToUvy refuses before it writes.
        if (!HvcToUvy(c, white)) return false;
        UvyToXyz(c);
        return true;
    case XcmsRGBFormat: RgbToRgbi(c); RgbiToXyz(c); return true;
    case XcmsRGBiFormat: RgbiToXyz(c); return true;
    default: return false;
    }
}

// A CIEXYZ colour to a device-independent format; false for another format.
bool FromXyz(XcmsColor &c, XcmsColorFormat target, const XcmsCIEXYZ &white) {
    // The second half of a conversion. The colour must already be CIEXYZ, since its format is not
    // checked here: the steps read spec.CIEXYZ whatever the format says. L*u*v* and TekHVC take
    // the u'v'Y step first.
    switch (target) {
    case XcmsCIEXYZFormat: return true;
    case XcmsCIEuvYFormat: XyzToUvy(c); return true;
    case XcmsCIExyYFormat: XyzToXyy(c); return true;
    case XcmsCIELabFormat: XyzToLab(c, white); return true;
    case XcmsCIELuvFormat: XyzToUvy(c); UvyToLuv(c, white); return true;
    case XcmsTekHVCFormat: XyzToUvy(c); UvyToHvc(c, white); return true;
    default: return false;
    }
}

// Internal outcomes of one colour. kCompressed is kept apart from kExact so that ConvertAll and
// WhiteShift can report XcmsSuccessWithCompression for the whole array.
enum class Converted { kFailed, kExact, kCompressed };

// CIEXYZ colors[i] to RGBi, through the CCC's compression when outside the gamut.
Converted XyzToRgbiCompressed(XcmsCCC ccc, XcmsColor *colors, unsigned int ncolors, unsigned int i,
                              Bool *flags) {
    // In gamut: the procedure is not called and the flag is not touched.
    if (XyzToRgbi(colors[i])) return Converted::kExact;
    // Without a procedure a colour outside the gamut is an error and is not clamped silently. A
    // CCC from XcmsCreateCCC with a null compression procedure behaves this way.
    if (!ccc || !ccc->gamutCompProc) return Converted::kFailed;
    // The procedure gets the whole array and the index of the colour to change, and the colour is
    // in CIEXYZ at this point, which ClampIntoGamut insists on.
    if (ccc->gamutCompProc(ccc, colors, ncolors, i, flags) == XcmsFailure) return Converted::kFailed;
    // The procedure may answer in any format: bring it to RGBi and keep it in.
    XcmsColor &c = colors[i];
    XcmsCIEXYZ white{};
    if (c.format != XcmsRGBiFormat) {
        // The procedure's answer is read under the CCC's white, the one that ConvertAll took its
        // white from. A clipping function such as XcmsCIELabClipL answers in L*a*b*, so it takes
        // this path; ClampIntoGamut answers in RGBi and skips it.
        if (!WhiteOf(ccc, nullptr, white) || !ToXyz(c, white)) return Converted::kFailed;
        double out[3];
        // The matrix is applied directly and not through XyzToRgbi, which would refuse a result
        // slightly outside the gamut; the clamp below deals with that.
        Multiply(ToRGBi().m, c.spec.CIEXYZ.X, c.spec.CIEXYZ.Y, c.spec.CIEXYZ.Z, out);
        c.spec.RGBi = XcmsRGBi{out[0], out[1], out[2]};
        c.format = XcmsRGBiFormat;
    }
    // The NaN test comes first because comparisons with NaN are false, and the clamp alone would
    // let it through.
    for (double *v : {&c.spec.RGBi.red, &c.spec.RGBi.green, &c.spec.RGBi.blue})
        *v = std::isnan(*v) ? 0 : *v < 0 ? 0 : *v > 1 ? 1 : *v;
    if (flags) flags[i] = True;
    return Converted::kCompressed;
}

// colors[i] to the target format.
Converted ConvertOne(XcmsCCC ccc, XcmsColor *colors, unsigned int ncolors, unsigned int i, XcmsColorFormat target,
                     const XcmsCIEXYZ &white, Bool *flags) {
    // A reference into the array, so it sees what a compression procedure writes to colors[i]
    // below.
    XcmsColor &c = colors[i];
    // Nothing is computed and no range is checked when the format already matches: an RGBi colour
    // with a channel of 1.5 asked for as RGBi comes back as it is.
    if (c.format == target) return Converted::kExact;
    // The two device formats convert into each other without XYZ, so the round trip avoids the
    // matrices.
    if (c.format == XcmsRGBFormat && target == XcmsRGBiFormat) {
        RgbToRgbi(c);
        return Converted::kExact;
    }
    // Channels out of range fail here without the compression procedure being tried, as the colour
    // never becomes CIEXYZ.
    if (c.format == XcmsRGBiFormat && target == XcmsRGBFormat)
        return RgbiToRgb(c) ? Converted::kExact : Converted::kFailed;
    // The other pairs go through CIEXYZ. From here on c is CIEXYZ until the second half rewrites
    // it.
    if (!ToXyz(c, white)) return Converted::kFailed;
    if (IsDeviceIndependent(target)) return FromXyz(c, target, white) ? Converted::kExact : Converted::kFailed;
    switch (target) {
    case XcmsRGBiFormat: return XyzToRgbiCompressed(ccc, colors, ncolors, i, flags);
    case XcmsRGBFormat: {
        // RGB is reached through RGBi. The outcome of that first step is what gets returned, so a
        // compression made on the way is still reported.
        const Converted step = XyzToRgbiCompressed(ccc, colors, ncolors, i, flags);
        if (step == Converted::kFailed || !RgbiToRgb(c)) return Converted::kFailed;
        return step;
    }
    default: return Converted::kFailed;
    }
}

bool SameWhite(const XcmsCIEXYZ &a, const XcmsCIEXYZ &b) {
    // A tolerance instead of equality, because the same white given as xyY or u'v'Y comes back to
    // XYZ with its last bits changed. Without it a white equal to the screen's would still trigger
    // an adjustment.
    return std::fabs(a.X - b.X) < 1e-12 && std::fabs(a.Y - b.Y) < 1e-12 && std::fabs(a.Z - b.Z) < 1e-12;
}

// A colour going between a device-independent format and the device while
// the client white point is not the screen's goes through the CCC's
// white-adjustment procedure first, as Xlib's conversions do.
Status AdjustWhite(XcmsCCC ccc, XcmsColor &c, XcmsColorFormat target, Bool *flag) {
    // Nothing to do without a procedure or without a client white point; the colour then goes on
    // to ConvertOne as it is.
    if (!ccc || !ccc->whitePtAdjProc || ccc->clientWhitePt.format == XcmsUndefinedFormat) return XcmsSuccess;
    // The two directions in which the device is involved. Conversions within the
    // device-independent formats, or between RGB and RGBi, are not adjusted.
    const bool to_device = IsDeviceIndependent(c.format) && (target == XcmsRGBFormat || target == XcmsRGBiFormat);
    const bool from_device = (c.format == XcmsRGBFormat || c.format == XcmsRGBiFormat) && IsDeviceIndependent(target);
    if (!to_device && !from_device) return XcmsSuccess;
    XcmsColor *screen = &ccc->pPerScrnInfo->screenWhitePt;
    XcmsCIEXYZ client_xyz{}, screen_xyz{};
    if (!WhiteOf(ccc, &ccc->clientWhitePt, client_xyz) || !WhiteOf(ccc, screen, screen_xyz)) return XcmsFailure;
    if (SameWhite(client_xyz, screen_xyz)) return XcmsSuccess;
    // Towards the device, the colour is moved from the client's white to the screen's and asked
    // for as CIEXYZ, leaving the step to RGB and any compression to ConvertOne. In the other
    // direction below, the whites are swapped and the final format is asked for at once.
    if (to_device) return ccc->whitePtAdjProc(ccc, &ccc->clientWhitePt, screen, XcmsCIEXYZFormat, &c, 1, flag);
    return ccc->whitePtAdjProc(ccc, screen, &ccc->clientWhitePt, target, &c, 1, flag);
}

// Every colour to the target, or none (the colours as they were) on failure.
Status ConvertAll(XcmsCCC ccc, XcmsColor *colors, unsigned int ncolors, XcmsColorFormat target, Bool *flags) {
    // A null array is fine when it is said to be empty and an error otherwise.
    if (!colors) return ncolors == 0 ? XcmsSuccess : XcmsFailure;
    XcmsCIEXYZ white{};
    // One white serves the whole array, read from the CCC before any procedure runs.
    if (!WhiteOf(ccc, nullptr, white)) return XcmsFailure;
    std::vector<XcmsColor> work;
    try {
        // All work is done on this copy, and the caller's array is written once, at the end. That
        // is what keeps it unchanged when a later colour fails.
        work.assign(colors, colors + ncolors);
    } catch (const std::bad_alloc &) {
        return XcmsFailure;
    }
    // Cleared before the loop, since the conversions set a flag to True but do not reset one.
    // Unlike the colours, the flags are written even when the conversion fails afterwards.
    if (flags)
        for (unsigned int i = 0; i < ncolors; ++i) flags[i] = False;
    bool compressed = false;
    for (unsigned int i = 0; i < ncolors; ++i) {
        // The adjustment comes before the conversion and may change the colour's format, so
        // ConvertOne decides its route from the format it finds then.
        if (AdjustWhite(ccc, work[i], target, flags ? flags + i : nullptr) == XcmsFailure) return XcmsFailure;
        const Converted result = ConvertOne(ccc, work.data(), ncolors, i, target, white, flags);
        if (result == Converted::kFailed) return XcmsFailure;
        compressed = compressed || result == Converted::kCompressed;
    }
    // Reached when each colour has succeeded.
    std::memcpy(colors, work.data(), ncolors * sizeof(XcmsColor));
    return compressed ? XcmsSuccessWithCompression : XcmsSuccess;
}

// A one-step conversion: every colour must be in `from`.
template <typename Step>
Status EachOf(XcmsColor *colors, unsigned int ncolors, XcmsColorFormat from, Step step) {
    // The formats are all checked before the first step runs, so an array with a wrong format in
    // it is left untouched. A step that fails later, as HvcToUvy can, leaves the colours before it
    // converted.
    if (!colors && ncolors) return XcmsFailure;
    for (unsigned int i = 0; i < ncolors; ++i)
        if (colors[i].format != from) return XcmsFailure;
    for (unsigned int i = 0; i < ncolors; ++i)
        if (!step(colors[i])) return XcmsFailure;
    return XcmsSuccess;
}

// The default CCC's compression: the colour's RGBi, each channel clamped to [0, 1].
Status ClampIntoGamut(XcmsCCC, XcmsColor *colors, unsigned int ncolors, unsigned int index, Bool *flags) {
    // Accepts the CIEXYZ that XyzToRgbiCompressed hands over and no other format.
    if (!colors || index >= ncolors || colors[index].format != XcmsCIEXYZFormat) return XcmsFailure;
    XcmsColor &c = colors[index];
    double out[3];
    Multiply(ToRGBi().m, c.spec.CIEXYZ.X, c.spec.CIEXYZ.Y, c.spec.CIEXYZ.Z, out);
    // Clamping each channel by itself is simple but can shift the hue: RGBi (1.4, 0.5, -0.1)
    // becomes (1, 0.5, 0). The clipping functions further down hold the hue instead.
    for (double &v : out) v = std::isnan(v) ? 0 : v < 0 ? 0 : v > 1 ? 1 : v;
    c.spec.RGBi = XcmsRGBi{out[0], out[1], out[2]};
    c.format = XcmsRGBiFormat;
    if (flags) flags[index] = True;
    return XcmsSuccess;
}

// The display's CCCs: the default one, made on first use, and the one the
// colormap was given. XCloseDisplay ends both (ReleaseColourManagement).
struct DisplayCccs {
    // Owned here: it is deleted by ReleaseColourManagement, and XcmsFreeCCC leaves it alone.
    XcmsCCC default_ccc = nullptr;
    // Not owned: the pointer the client gave to XcmsSetCCCOfColormap. Null means that the default
    // CCC is in use.
    XcmsCCC colormap_ccc = nullptr;
};
// One set is enough because there is one display and one colormap. The entry points that reach it
// through the Locked functions hold LayerLock around the access.
DisplayCccs &Cccs() {
    static DisplayCccs cccs;
    return cccs;
}

XcmsCCC NewCcc(Display *display) {
    // The parentheses zero the record, so both procedures and their client data start as null: a
    // new CCC neither compresses nor adjusts whites until it is told to.
    auto *ccc = new (std::nothrow) XcmsCCCRec();
    if (!ccc) return nullptr;
    ccc->dpy = display;
    ccc->screenNumber = 0;
    ccc->visual = XDefaultVisual(display, 0);
    // Undefined means that the client has set no white, and WhiteOf then falls back to the
    // screen's.
    ccc->clientWhitePt.format = XcmsUndefinedFormat;
    ccc->pPerScrnInfo = &ScreenInfo();
    return ccc;
}

// The caller must hold LayerLock, since the first call creates the CCC. Returns null without an
// open display or when memory runs out; in the latter case nothing is stored and the next call
// tries again.
XcmsCCC DefaultCccLocked() {
    DisplayCccs &cccs = Cccs();
    if (!g_display) return nullptr;
    if (!cccs.default_ccc) {
        cccs.default_ccc = NewCcc(g_display);
        // What sets the default CCC apart from one made by XcmsCreateCCC without a procedure:
        // colours outside the gamut are clamped and do not fail.
        if (cccs.default_ccc) cccs.default_ccc->gamutCompProc = ClampIntoGamut;
    }
    return cccs.default_ccc;
}

// Needs LayerLock as well. The fallback creates the default CCC if necessary, so even a first call
// for the colormap gives one while a display is open.
XcmsCCC CccOfColormapLocked() {
    DisplayCccs &cccs = Cccs();
    return cccs.colormap_ccc ? cccs.colormap_ccc : DefaultCccLocked();
}

// Used in both directions, by FormatOf and by XcmsPrefixOfFormat. The prefixes must stay in lower
// case, because SamePrefix folds the other string and not these.
const struct {
    const char *prefix;
    XcmsColorFormat format;
} kPrefixes[] = {
    {"ciexyz", XcmsCIEXYZFormat}, {"cieuvy", XcmsCIEuvYFormat}, {"ciexyy", XcmsCIExyYFormat},
    {"cielab", XcmsCIELabFormat}, {"cieluv", XcmsCIELuvFormat}, {"tekhvc", XcmsTekHVCFormat},
    {"rgb", XcmsRGBFormat},       {"rgbi", XcmsRGBiFormat},
};

// Compares a, which need not end after length characters, with the whole of b. The final test for
// the NUL keeps "rgb" from matching "rgbi", and the test of b[i] stops the loop when b is the
// shorter one.
bool SamePrefix(const char *a, const char *b, size_t length) {
    for (size_t i = 0; i < length; ++i)
        if (!b[i] || std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return b[length] == '\0';
}

// The length comes separately because ParseDeviceIndependent passes the part of a longer string
// before the colon.
XcmsColorFormat FormatOf(const char *prefix, size_t length) {
    for (const auto &p : kPrefixes)
        if (SamePrefix(prefix, p.prefix, length)) return p.format;
    return XcmsUndefinedFormat;
}

// "<prefix>:a/b/c" with a device-independent prefix: the colour, or false.
bool ParseDeviceIndependent(const char *text, XcmsColor &out) {
    // For "CIELab:50/20/-30" the prefix is the six characters before the colon and the three
    // numbers go to v. Returns false for a colour name and for "rgb:" or "rgbi:", which
    // XcmsLookupColor then passes to XLookupColor.
    const char *colon = std::strchr(text, ':');
    if (!colon) return false;
    const XcmsColorFormat format = FormatOf(text, size_t(colon - text));
    if (!IsDeviceIndependent(format)) return false;
    double v[3];
    const char *at = colon + 1;
    for (int i = 0; i < 3; ++i) {
        char *end = nullptr;
        v[i] = std::strtod(at, &end);
        // end == at means that no number was read. strtod also reads "inf" and "nan", which the
        // second test refuses.
        if (end == at || !std::isfinite(v[i])) return false;
        // The separators are exact: a slash after the first two numbers and the end of the string
        // after the third, so trailing text makes the whole string invalid.
        if (i < 2 && *end != '/') return false;
        if (i == 2 && *end != '\0') return false;
        at = end + 1;
    }
    out = XcmsColor{};
    out.format = format;
    // Each of the formats accepted here is three doubles in the order in which they are written,
    // so the generic Pad member fills whichever one applies.
    out.spec.Pad = XcmsPad{v[0], v[1], v[2], 0};
    return true;
}

// The screen's nearest colour to an RGB one: the pixel XAllocColor gives, read back.
XcmsColor NearestOnScreen(Display *display, Colormap colormap, const XcmsColor &rgb) {
    // The route of XLookupColor: the pixel keeps the high 8 bits of each channel, and reading it
    // back repeats them. A red of 0x1234 becomes 0x12 in the pixel and 0x1212 in the result.
    XColor x{};
    x.red = rgb.spec.RGB.red;
    x.green = rgb.spec.RGB.green;
    x.blue = rgb.spec.RGB.blue;
    XAllocColor(display, colormap, &x);
    XQueryColor(display, colormap, &x);
    XcmsColor out{};
    out.format = XcmsRGBFormat;
    out.spec.RGB = XcmsRGB{x.red, x.green, x.blue};
    out.pixel = x.pixel;
    return out;
}

// Joins the results of two conversions: failure outranks compression, and compression outranks
// plain success.
Status Worse(Status a, Status b) {
    if (a == XcmsFailure || b == XcmsFailure) return XcmsFailure;
    return a == XcmsSuccessWithCompression || b == XcmsSuccessWithCompression ? XcmsSuccessWithCompression
                                                                               : XcmsSuccess;
}

// Converts one RGBi colour, a corner of the device's cube, to the format asked for. The result is
// written on success alone, so a failed query leaves the caller's record as it was.
Status QueryPrimary(XcmsCCC ccc, XcmsColorFormat target, XcmsColor *color_return, double r, double g, double b) {
    if (!color_return) return XcmsFailure;
    XcmsColor c{};
    c.format = XcmsRGBiFormat;
    c.spec.RGBi = XcmsRGBi{r, g, b};
    const Status status = ConvertAll(ccc, &c, 1, target, nullptr);
    if (status != XcmsFailure) *color_return = c;
    return status;
}

// A device conversion of the public one-step kind: every colour in `from`.
Status DeviceStep(XcmsCCC ccc, XcmsColor *colors, unsigned int ncolors, XcmsColorFormat from, XcmsColorFormat to,
                  Bool *flags) {
    // ConvertAll would accept a mix of formats; the one-step functions promise a single source
    // format, so it is checked first, before anything is changed.
    if (!colors && ncolors) return XcmsFailure;
    for (unsigned int i = 0; i < ncolors; ++i)
        if (colors[i].format != from) return XcmsFailure;
    return ConvertAll(ccc, colors, ncolors, to, flags);
}

// ---- the gamut at a hue, in the L*-chroma plane of L*a*b* or L*u*v* ----------------

enum class Space { kLab, kLuv, kHvc };
constexpr double kPi = 3.14159265358979323846;
// Beyond any chroma the screen has in either space (L*u*v* reaches about 180).
constexpr double kChromaBeyond = 400;
constexpr int kHalvings = 48;  // 400 / 2^48: far finer than the gamut's own slack

// A point in the plane of one hue: l is L* (V in TekHVC) and c is the chroma. The hue travels
// separately, since the searches hold it fixed.
struct Polar {
    double l, c;
};

// Builds a colour of the space from lightness, chroma and a hue in degrees; PolarOf is the way
// back. The record starts from zero, so its pixel is 0.
XcmsColor PolarColour(Space space, double l, double c, double hue) {
    XcmsColor colour{};
    if (space == Space::kHvc) {
        colour.format = XcmsTekHVCFormat;
        colour.spec.TekHVC = XcmsTekHVC{hue, l, c};
        return colour;
    }
    colour.format = space == Space::kLuv ? XcmsCIELuvFormat : XcmsCIELabFormat;
    // Pad stands for L*, a*, b* or L*, u*, v* alike, which lets one line serve both spaces.
    // Lightness 50, chroma 30 and hue 90 give 50, about 0, 30.
    colour.spec.Pad = XcmsPad{l, c * std::cos(hue * kPi / 180), c * std::sin(hue * kPi / 180), 0};
    return colour;
}

// A colour of the space as lightness, chroma and hue (degrees).
Polar PolarOf(Space space, const XcmsColor &colour, double &hue) {
    // TekHVC is polar already. For the other two spaces the hue comes from atan2 and lies between
    // -180 and 180 degrees, and it is 0 for a grey.
    if (space == Space::kHvc) {
        hue = colour.spec.TekHVC.H;
        return Polar{colour.spec.TekHVC.V, colour.spec.TekHVC.C};
    }
    const double a = colour.spec.Pad.pad1, b = colour.spec.Pad.pad2;
    hue = std::atan2(b, a) * 180 / kPi;
    return Polar{colour.spec.Pad.pad0, std::sqrt(a * a + b * b)};
}

// Overloads the prefix lookup of the same name; the argument type tells them apart.
XcmsColorFormat FormatOf(Space space) {
    return space == Space::kHvc ? XcmsTekHVCFormat : space == Space::kLuv ? XcmsCIELuvFormat : XcmsCIELabFormat;
}

bool InGamut(const XcmsCIEXYZ &white, Space space, double l, double c, double hue) {
    // Chroma past a hue's reach in TekHVC, or a lightness off the scale, is no colour.
    if (space == Space::kHvc && (l < 0 || l > 100)) return false;
    // The double fmod brings any finite hue into the range from 0 to 360, for example -30 to 330.
    // HvcToUvy refuses a hue outside it, and the colour would otherwise count as out of gamut.
    XcmsColor colour = PolarColour(space, l, c, std::fmod(std::fmod(hue, 360) + 360, 360));
    // Converts a local colour to the device and keeps just the answer. Impossible colours fail as
    // well, either in ToXyz or as NaN in XyzToRgbi.
    return ToXyz(colour, white) && XyzToRgbi(colour);
}

// The largest chroma at L* and the hue; -1 when not even grey of that L* is there.
double MaxChroma(const XcmsCIEXYZ &white, Space space, double l, double hue) {
    // The grey is the starting point of the search, so it has to be in the gamut for the halving
    // to mean anything.
    if (!InGamut(white, space, l, 0, hue)) return -1;
    double in = 0, out = kChromaBeyond;
    for (int i = 0; i < kHalvings; ++i) {
        // `in` is kept inside the gamut and `out` outside, and the gap halves each time: 400, 200,
        // 100 and so on. Returning `in` gives a chroma that has itself passed the test, never one
        // just beyond the edge.
        const double mid = (in + out) / 2;
        (InGamut(white, space, l, mid, hue) ? in : out) = mid;
    }
    return in;
}

// The colour of the largest chroma at the hue: a scan of L* in half steps,
// then a golden-section search around the best.
Polar Cusp(const XcmsCIEXYZ &white, Space space, double hue) {
    Polar best{0, 0};
    // 0.5 to 99.5: 199 samples, each a full search by MaxChroma, so this is the expensive part of
    // the clip and query functions. The ends are left out, as black and white have next to no
    // chroma.
    for (double l = 0.5; l < 100; l += 0.5) {
        const double c = MaxChroma(white, space, l, hue);
        if (c > best.c) best = Polar{l, c};
    }
    // The peak is looked for within one scan step on either side of the best sample, which assumes
    // a single peak in that interval.
    double lo = std::max(0.0, best.l - 0.5), hi = std::min(100.0, best.l + 0.5);
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    // Each round keeps about 0.618 of the interval, so 60 rounds shrink a width of 1 to roughly
    // 3e-13.
    for (int i = 0; i < 60; ++i) {
        const double a = hi - ratio * (hi - lo), b = lo + ratio * (hi - lo);
        if (MaxChroma(white, space, a, hue) < MaxChroma(white, space, b, hue)) lo = a;
        else hi = b;
    }
    const double l = (lo + hi) / 2, c = MaxChroma(white, space, l, hue);
    // The refined point replaces the scanned one only if it has more chroma, so the refinement
    // cannot make the answer worse.
    return c > best.c ? Polar{l, c} : best;
}

// The largest (or smallest) L* with the chroma at the hue; the cusp when none has it.
Polar ExtremeLightness(const XcmsCIEXYZ &white, Space space, double hue, double chroma, bool largest) {
    const Polar cusp = Cusp(white, space, hue);
    // No lightness at this hue has more chroma than the cusp. Negated so that a NaN chroma ends
    // here too.
    if (!(chroma <= cusp.c)) return cusp;
    // The cusp's lightness is the safe start: at the cusp this chroma or more is available. The
    // search runs from there towards 100 or 0.
    double in = cusp.l, out = largest ? 100 : 0;
    // The end of the scale may itself qualify, as with chroma 0, where white and black are in the
    // gamut. The halving below needs an `out` that is really outside.
    if (InGamut(white, space, out, chroma, hue)) return Polar{out, chroma};
    for (int i = 0; i < kHalvings; ++i) {
        // The same halving as in MaxChroma, along the lightness with the chroma held. `in` stays
        // in the gamut throughout.
        const double mid = (in + out) / 2;
        (InGamut(white, space, mid, chroma, hue) ? in : out) = mid;
    }
    return Polar{in, chroma};
}

using Finder = Polar (*)(const XcmsCIEXYZ &, Space, double, double, double);

// The common body of the gamut queries: checks the input, works out the CCC's white, lets `find`
// search at the hue and builds the colour. `given` is the lightness or the chroma, depending on
// the finder.
Status Query(XcmsCCC ccc, Space space, double hue, XcmsColor *color_return, Finder find, double given) {
    XcmsCIEXYZ white{};
    if (!color_return || !std::isfinite(hue) || !std::isfinite(given) || !WhiteOf(ccc, nullptr, white))
        return XcmsFailure;
    // The hue goes into the TekHVC result as a number, so it must be in range there. The other two
    // spaces use its cosine and sine, for which whole turns do not matter.
    if (space == Space::kHvc) hue = std::fmod(std::fmod(hue, 360) + 360, 360);
    const Polar found = find(white, space, hue, given, 0);
    *color_return = PolarColour(space, found.l, found.c, hue);
    return XcmsSuccess;
}

// The finders share one signature so that Query can call any of them; the unnamed parameters are
// those a finder has no use for. Here the -1 of MaxChroma, for a lightness without even a grey,
// becomes chroma 0.
Polar FindMaxC(const XcmsCIEXYZ &white, Space space, double hue, double l, double) {
    return Polar{l, std::max(0.0, MaxChroma(white, space, l, hue))};
}
// A chroma that no lightness reaches gives the cusp, so the colour returned may have less chroma
// than was asked for.
Polar FindMaxL(const XcmsCIEXYZ &white, Space space, double hue, double c, double) {
    return ExtremeLightness(white, space, hue, c, true);
}
Polar FindMinL(const XcmsCIEXYZ &white, Space space, double hue, double c, double) {
    return ExtremeLightness(white, space, hue, c, false);
}
Polar FindCusp(const XcmsCIEXYZ &white, Space space, double hue, double, double) { return Cusp(white, space, hue); }

// What ClipColour may move: the lightness first, the chroma alone, or both to the closest point of
// the edge. The hue is held in all three.
enum class Clip { kLightness, kChroma, kNearest };

// The nearest colour of the gamut to (l, c) in the L*-chroma plane at the
// hue: the boundary sampled every quarter of L*, then refined.
Polar Nearest(const XcmsCIEXYZ &white, Space space, double hue, double l, double c) {
    // The squared distance from (l, c) to the gamut's edge at lightness `at`. The root is not
    // needed, as the values are just compared.
    auto distance = [&](double at) {
        // The -1 of MaxChroma counts as chroma 0, so a lightness with no grey still has a finite
        // distance.
        const double edge = std::max(0.0, MaxChroma(white, space, at, hue));
        return (at - l) * (at - l) + (edge - c) * (edge - c);
    };
    double best = 0;
    // 401 samples over the whole scale. The coarse pass picks the right neighbourhood, since the
    // distance can have more than one minimum along the edge and the search below would settle in
    // whichever it started near.
    for (double at = 0; at <= 100; at += 0.25)
        if (distance(at) < distance(best)) best = at;
    double lo = std::max(0.0, best - 0.25), hi = std::min(100.0, best + 0.25);
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    for (int i = 0; i < 60; ++i) {
        const double a = hi - ratio * (hi - lo), b = lo + ratio * (hi - lo);
        // As in Cusp, but for a minimum: the part beyond the worse probe is dropped.
        if (distance(a) < distance(b)) hi = b;
        else lo = a;
    }
    // Falls back to the sampled lightness if the refinement did not come closer.
    const double at = distance((lo + hi) / 2) < distance(best) ? (lo + hi) / 2 : best;
    return Polar{at, std::max(0.0, MaxChroma(white, space, at, hue))};
}

// The common body of the clipping functions, whose signature is that of a compression procedure,
// so a client can install them in a CCC. The colour at the index is replaced by one in the given
// space at the same hue; the others are not touched.
Status ClipColour(XcmsCCC ccc, XcmsColor *colors, unsigned int ncolors, unsigned int index, Bool *flags, Space space,
                  Clip how) {
    XcmsCIEXYZ white{};
    if (!colors || index >= ncolors || !WhiteOf(ccc, nullptr, white)) return XcmsFailure;
    XcmsColor &colour = colors[index];
    // Accepts any format that ToXyz knows, such as the CIEXYZ that XyzToRgbiCompressed passes.
    if (!ToXyz(colour, white) || !FromXyz(colour, FormatOf(space), white)) return XcmsFailure;
    double hue = 0;
    const Polar given = PolarOf(space, colour, hue);
    const double l = given.l, c = given.c;
    // NaN arises here from an impossible chromaticity, and the searches below could not order it.
    if (!std::isfinite(l) || !std::isfinite(c) || !std::isfinite(hue)) return XcmsFailure;
    Polar clipped{l, c};
    if (how == Clip::kLightness) {
        const Polar cusp = Cusp(white, space, hue);
        // With more chroma than the hue offers at any lightness, moving L* alone cannot help, so
        // both values go to the cusp.
        if (c > cusp.c) {
            clipped = cusp;
        } else {
            const double top = ExtremeLightness(white, space, hue, c, true).l;
            const double bottom = ExtremeLightness(white, space, hue, c, false).l;
            // Between the lowest and the highest lightness that have this chroma, L* stays as it
            // is; outside, it moves to the nearer of the two.
            clipped.l = std::min(std::max(l, bottom), top);
        }
    } else if (how == Clip::kChroma) {
        // The lightness is brought onto the scale first, so that MaxChroma is asked about a
        // lightness that can have a grey. The chroma is then cut to what is there, and a smaller
        // one is kept.
        clipped.l = std::min(std::max(l, 0.0), 100.0);
        clipped.c = std::min(c, std::max(0.0, MaxChroma(white, space, clipped.l, hue)));
    } else {
        clipped = Nearest(white, space, hue, l, c);
    }
    colour = PolarColour(space, clipped.l, clipped.c, hue);
    // Set whether or not the values moved.
    if (flags) flags[index] = True;
    return XcmsSuccess;
}

// Each colour to L*a*b* (L*u*v*) under the initial white, read under the
// target white, then to the target format.
Status WhiteShift(XcmsCCC ccc, XcmsColor *initial, XcmsColor *target, XcmsColorFormat format, XcmsColor *colors,
                  unsigned int ncolors, Bool *flags, Space space) {
    XcmsCIEXYZ from{}, to{};
    // Both whites must be given: WhiteOf would replace a null one by the CCC's, and the shift
    // would no longer be the one asked for.
    if (!colors || !initial || !target || !WhiteOf(ccc, initial, from) || !WhiteOf(ccc, target, to))
        return XcmsFailure;
    bool compressed = false;
    for (unsigned int i = 0; i < ncolors; ++i) {
        // Works in the caller's array, one colour after another. ConvertAll is not used, so the
        // CCC's white-adjustment procedure is not called from here, which matters when this
        // function is itself that procedure.
        XcmsColor &c = colors[i];
        // Taken to the space under one white, then read under the other.
        if (!ToXyz(c, from) || !FromXyz(c, FormatOf(space), from) || !ToXyz(c, to)) return XcmsFailure;
        // The colour is CIEXYZ under the target white by now. A device format can still send it
        // through the CCC's compression procedure.
        const Converted result = ConvertOne(ccc, colors, ncolors, i, format, to, flags);
        if (result == Converted::kFailed) return XcmsFailure;
        compressed = compressed || result == Converted::kCompressed;
    }
    return compressed ? XcmsSuccessWithCompression : XcmsSuccess;
}

}  // namespace

// Deletes the default CCC and clears both pointers, so that the next display starts with a new
// default. The colormap's CCC is merely forgotten, since the client that made it frees it. Takes
// no lock itself.
void ReleaseColourManagement() {
    DisplayCccs &cccs = Cccs();
    delete cccs.default_ccc;
    cccs = DisplayCccs{};
}

extern "C" {

// The caller gets the shared default CCC and not a copy: changes made through the setters apply to
// every conversion that uses it.
XcmsCCC XcmsDefaultCCC(Display *, int screen_number) {
    if (screen_number != 0) return nullptr;
    LayerLock lock;
    return DefaultCccLocked();
}

XcmsCCC XcmsCCCOfColormap(Display *, Colormap) {
    LayerLock lock;
    return CccOfColormapLocked();
}

// Stores the pointer without copying or taking ownership, so the CCC must stay alive while it is
// set. Null goes back to the default CCC. The return value is what was in effect before, which may
// be the default CCC itself.
XcmsCCC XcmsSetCCCOfColormap(Display *, Colormap, XcmsCCC ccc) {
    LayerLock lock;
    const XcmsCCC previous = CccOfColormapLocked();
    Cccs().colormap_ccc = ccc;
    return previous;
}

XcmsCCC XcmsCreateCCC(Display *display, int screen_number, Visual *visual, XcmsColor *client_white_point,
                      XcmsCompressionProc compression_proc, XPointer compression_client_data,
                      XcmsWhiteAdjustProc white_adjust_proc, XPointer white_adjust_client_data) {
    if (screen_number != 0) return nullptr;
    LayerLock lock;
    if (!g_display) return nullptr;
    // A null display stands for the open one.
    XcmsCCC ccc = NewCcc(display ? display : g_display);
    if (!ccc) return nullptr;
    if (visual) ccc->visual = visual;
    // Copied as it is, without a check. A white that WhiteOf cannot use makes the conversions
    // under this CCC fail, while XcmsSetWhitePoint would have refused it at once.
    if (client_white_point) ccc->clientWhitePt = *client_white_point;
    // Null is kept as null and not replaced by ClampIntoGamut, so such a CCC fails on colours
    // outside the gamut.
    ccc->gamutCompProc = compression_proc;
    ccc->gamutCompClientData = compression_client_data;
    ccc->whitePtAdjProc = white_adjust_proc;
    ccc->whitePtAdjClientData = white_adjust_client_data;
    return ccc;
}

void XcmsFreeCCC(XcmsCCC ccc) {
    if (!ccc) return;
    LayerLock lock;
    DisplayCccs &cccs = Cccs();
    // The default CCC belongs to the display and may be in use elsewhere, so freeing it does
    // nothing.
    if (ccc == cccs.default_ccc) return;
    // Without this the colormap would keep a pointer to the deleted record. The colormap is back
    // on the default CCC afterwards.
    if (ccc == cccs.colormap_ccc) cccs.colormap_ccc = nullptr;
    delete ccc;
}

// The accessors accept a null CCC and answer null, or -1 for the screen number, where 0 would be a
// real screen. The two white-point accessors return pointers into live records and not copies.
Display *XcmsDisplayOfCCC(XcmsCCC ccc) { return ccc ? ccc->dpy : nullptr; }
Visual *XcmsVisualOfCCC(XcmsCCC ccc) { return ccc ? ccc->visual : nullptr; }
int XcmsScreenNumberOfCCC(XcmsCCC ccc) { return ccc ? ccc->screenNumber : -1; }
XcmsColor *XcmsScreenWhitePointOfCCC(XcmsCCC ccc) { return ccc ? &ccc->pPerScrnInfo->screenWhitePt : nullptr; }
XcmsColor *XcmsClientWhitePointOfCCC(XcmsCCC ccc) { return ccc ? &ccc->clientWhitePt : nullptr; }

Status XcmsSetWhitePoint(XcmsCCC ccc, XcmsColor *color) {
    if (!ccc) return XcmsFailure;
    // A null colour removes the client's white point, after which WhiteOf uses the screen's.
    if (!color) {
        ccc->clientWhitePt = XcmsColor{};
        ccc->clientWhitePt.format = XcmsUndefinedFormat;
        return XcmsSuccess;
    }
    XcmsCIEXYZ white{};
    // WhiteOf narrows this to CIEXYZ, u'v'Y and xyY whose XYZ is above 0 in all three; its result
    // is not needed further. On failure the old white point stays.
    if (!IsDeviceIndependent(color->format) || !WhiteOf(ccc, color, white)) return XcmsFailure;
    // Kept in the format in which it was given; WhiteOf converts it each time it is used.
    ccc->clientWhitePt = *color;
    return XcmsSuccess;
}

// Returns the old procedure so that the caller can put it back; the old client data is not
// returned. A null procedure turns compression off, and conversions of colours outside the gamut
// then fail.
XcmsCompressionProc XcmsSetCompressionProc(XcmsCCC ccc, XcmsCompressionProc compression_proc,
                                           XPointer client_data) {
    if (!ccc) return nullptr;
    const XcmsCompressionProc previous = ccc->gamutCompProc;
    ccc->gamutCompProc = compression_proc;
    ccc->gamutCompClientData = client_data;
    return previous;
}

// A null procedure turns the adjustment off. The CIELab, CIELuv and TekHVC white-shift functions
// below have the signature that is needed here.
XcmsWhiteAdjustProc XcmsSetWhiteAdjustProc(XcmsCCC ccc, XcmsWhiteAdjustProc white_adjust_proc,
                                           XPointer client_data) {
    if (!ccc) return nullptr;
    const XcmsWhiteAdjustProc previous = ccc->whitePtAdjProc;
    ccc->whitePtAdjProc = white_adjust_proc;
    ccc->whitePtAdjClientData = client_data;
    return previous;
}

// `colors_in_out` may mix formats, since ConvertOne chooses the route colour by colour. Either all
// of them reach the target format or none is changed.
Status XcmsConvertColors(XcmsCCC ccc, XcmsColor *colors_in_out, unsigned int ncolors, XcmsColorFormat target_format,
                         Bool *compression_flags_return) {
    return ConvertAll(ccc, colors_in_out, ncolors, target_format, compression_flags_return);
}

// Defines a public one-step conversion: find the white, check that the colours are all in `from`,
// then run `body` on each colour as `c`. `body` cannot fail, as the lambda returns true after it.
// A null white point selects the CCC's.
#define PELLMARK_WHITE_STEP(name, from, body)                                                        \
    Status name(XcmsCCC ccc, XcmsColor *white_point, XcmsColor *colors, unsigned int ncolors) {   \
        XcmsCIEXYZ white{};                                                                          \
        if (!WhiteOf(ccc, white_point, white)) return XcmsFailure;                                  \
        return EachOf(colors, ncolors, from, [&](XcmsColor &c) { body; return true; });             \
    }
// The steps marked (void)white do not use the white, but it is still worked out, so an unusable
// white point makes them fail as well.
PELLMARK_WHITE_STEP(XcmsCIELabToCIEXYZ, XcmsCIELabFormat, LabToXyz(c, white))
PELLMARK_WHITE_STEP(XcmsCIEXYZToCIELab, XcmsCIEXYZFormat, XyzToLab(c, white))
PELLMARK_WHITE_STEP(XcmsCIELuvToCIEuvY, XcmsCIELuvFormat, LuvToUvy(c, white))
PELLMARK_WHITE_STEP(XcmsCIEuvYToCIELuv, XcmsCIEuvYFormat, UvyToLuv(c, white))
PELLMARK_WHITE_STEP(XcmsCIEXYZToCIEuvY, XcmsCIEXYZFormat, (void)white; XyzToUvy(c))
PELLMARK_WHITE_STEP(XcmsCIEuvYToCIEXYZ, XcmsCIEuvYFormat, (void)white; UvyToXyz(c))
PELLMARK_WHITE_STEP(XcmsCIEXYZToCIExyY, XcmsCIEXYZFormat, (void)white; XyzToXyy(c))
PELLMARK_WHITE_STEP(XcmsCIExyYToCIEXYZ, XcmsCIExyYFormat, (void)white; XyyToXyz(c))
PELLMARK_WHITE_STEP(XcmsCIEuvYToTekHVC, XcmsCIEuvYFormat, UvyToHvc(c, white))
#undef PELLMARK_WHITE_STEP

Status XcmsTekHVCToCIEuvY(XcmsCCC ccc, XcmsColor *white_point, XcmsColor *colors, unsigned int ncolors) {
    XcmsCIEXYZ white{};
    if (!WhiteOf(ccc, white_point, white)) return XcmsFailure;
    // Written out because this step can fail: the macro would drop the result of HvcToUvy.
    return EachOf(colors, ncolors, XcmsTekHVCFormat, [&](XcmsColor &c) { return HvcToUvy(c, white); });
}

// The four device steps differ in their formats alone. They go through ConvertAll, so the CCC's
// white adjustment and compression apply, and a failure leaves the array unchanged.
Status XcmsCIEXYZToRGBi(XcmsCCC ccc, XcmsColor *colors, unsigned int ncolors, Bool *compression_flags_return) {
    return DeviceStep(ccc, colors, ncolors, XcmsCIEXYZFormat, XcmsRGBiFormat, compression_flags_return);
}
Status XcmsRGBiToCIEXYZ(XcmsCCC ccc, XcmsColor *colors, unsigned int ncolors, Bool *compression_flags_return) {
    return DeviceStep(ccc, colors, ncolors, XcmsRGBiFormat, XcmsCIEXYZFormat, compression_flags_return);
}
Status XcmsRGBToRGBi(XcmsCCC ccc, XcmsColor *colors, unsigned int ncolors, Bool *compression_flags_return) {
    return DeviceStep(ccc, colors, ncolors, XcmsRGBFormat, XcmsRGBiFormat, compression_flags_return);
}
Status XcmsRGBiToRGB(XcmsCCC ccc, XcmsColor *colors, unsigned int ncolors, Bool *compression_flags_return) {
    return DeviceStep(ccc, colors, ncolors, XcmsRGBiFormat, XcmsRGBFormat, compression_flags_return);
}

// The whole string must be the prefix, without a colon; upper and lower case are the same.
XcmsColorFormat XcmsFormatOfPrefix(char *prefix) {
    return prefix ? FormatOf(prefix, std::strlen(prefix)) : XcmsUndefinedFormat;
}

char *XcmsPrefixOfFormat(XcmsColorFormat format) {
    for (const auto &p : kPrefixes)
        if (p.format == format) return const_cast<char *>(p.prefix);
    return nullptr;
}

// The five queries ask for a corner of the RGBi cube. The result is seen from the CCC's white:
// without a client white point, the device's white is L* 100 with chroma 0.
Status XcmsQueryBlack(XcmsCCC ccc, XcmsColorFormat target_format, XcmsColor *color_return) {
    return QueryPrimary(ccc, target_format, color_return, 0, 0, 0);
}
Status XcmsQueryWhite(XcmsCCC ccc, XcmsColorFormat target_format, XcmsColor *color_return) {
    return QueryPrimary(ccc, target_format, color_return, 1, 1, 1);
}
Status XcmsQueryRed(XcmsCCC ccc, XcmsColorFormat target_format, XcmsColor *color_return) {
    return QueryPrimary(ccc, target_format, color_return, 1, 0, 0);
}
Status XcmsQueryGreen(XcmsCCC ccc, XcmsColorFormat target_format, XcmsColor *color_return) {
    return QueryPrimary(ccc, target_format, color_return, 0, 1, 0);
}
Status XcmsQueryBlue(XcmsCCC ccc, XcmsColorFormat target_format, XcmsColor *color_return) {
    return QueryPrimary(ccc, target_format, color_return, 0, 0, 1);
}

Status XcmsAllocColor(Display *display, Colormap colormap, XcmsColor *color_in_out, XcmsColorFormat result_format) {
    if (!color_in_out) return XcmsFailure;
    const XcmsCCC ccc = XcmsCCCOfColormap(display, colormap);
    // The default is the format the colour came in, read before the record is replaced.
    if (result_format == XcmsUndefinedFormat) result_format = color_in_out->format;
    XcmsColor rgb = *color_in_out;
    const Status to_rgb = ConvertAll(ccc, &rgb, 1, XcmsRGBFormat, nullptr);
    if (to_rgb == XcmsFailure) return XcmsFailure;
    // From here on the work is on what the screen shows. The caller gets back the rounded colour
    // and its pixel, not the one that was asked for.
    XcmsColor screen = NearestOnScreen(display, colormap, rgb);
    const Status back = ConvertAll(ccc, &screen, 1, result_format, nullptr);
    if (back == XcmsFailure) return XcmsFailure;
    *color_in_out = screen;
    // The compression can have happened on the way to the device, and the first status would be
    // lost without this.
    return Worse(to_rgb, back);
}

Status XcmsLookupColor(Display *display, Colormap colormap, const char *color_string, XcmsColor *color_exact_return,
                       XcmsColor *color_screen_return, XcmsColorFormat result_format) {
    if (!color_string || !color_exact_return || !color_screen_return) return XcmsFailure;
    const XcmsCCC ccc = XcmsCCCOfColormap(display, colormap);
    XcmsColor exact{}, screen{};
    Status status = XcmsSuccess;
    // Strings with a device-independent prefix are read here; names, "#" forms, "rgb:" and "rgbi:"
    // go to XLookupColor in the other branch.
    if (ParseDeviceIndependent(color_string, exact)) {
        // Converted on a copy, so that `exact` keeps the values as they were written in the
        // string.
        XcmsColor rgb = exact;
        status = ConvertAll(ccc, &rgb, 1, XcmsRGBFormat, nullptr);
        if (status == XcmsFailure) return XcmsFailure;
        screen = NearestOnScreen(display, colormap, rgb);
        // With no format asked for, the answer stays in the string's own space; in the other
        // branch it is RGB.
        if (result_format == XcmsUndefinedFormat) result_format = exact.format;
    } else {
        XColor x_exact{}, x_screen{};
        if (!XLookupColor(display, colormap, color_string, &x_exact, &x_screen)) return XcmsFailure;
        exact.format = screen.format = XcmsRGBFormat;
        exact.spec.RGB = XcmsRGB{x_exact.red, x_exact.green, x_exact.blue};
        screen.spec.RGB = XcmsRGB{x_screen.red, x_screen.green, x_screen.blue};
        screen.pixel = x_screen.pixel;
        if (result_format == XcmsUndefinedFormat) result_format = XcmsRGBFormat;
    }
    // Saved because a conversion may replace the whole record, as PolarColour does with a pixel of
    // 0 when a clipping procedure runs.
    const unsigned long pixel = screen.pixel;
    status = Worse(status, ConvertAll(ccc, &screen, 1, result_format, nullptr));
    status = Worse(status, ConvertAll(ccc, &exact, 1, result_format, nullptr));
    if (status == XcmsFailure) return XcmsFailure;
    // Both records get the screen's pixel, as there is no other pixel for the exact colour. They
    // are handed over after everything has succeeded, so a failure writes neither.
    exact.pixel = screen.pixel = pixel;
    *color_exact_return = exact;
    *color_screen_return = screen;
    return status;
}

Status XcmsAllocNamedColor(Display *display, Colormap colormap, const char *color_string,
                           XcmsColor *color_screen_return, XcmsColor *color_exact_return,
                           XcmsColorFormat result_format) {
    // On the read-only TrueColor colormap, allocating is looking up: the
    // screen colour's pixel is the one XAllocColor gives.
    return XcmsLookupColor(display, colormap, color_string, color_exact_return, color_screen_return,
                           result_format);
}

// A null record is caught by the call below.
Status XcmsQueryColor(Display *display, Colormap colormap, XcmsColor *color_in_out, XcmsColorFormat result_format) {
    return XcmsQueryColors(display, colormap, color_in_out, 1, result_format);
}

Status XcmsQueryColors(Display *display, Colormap colormap, XcmsColor *colors_in_out, unsigned int ncolors,
                       XcmsColorFormat result_format) {
    if (!colors_in_out) return XcmsFailure;
    const XcmsCCC ccc = XcmsCCCOfColormap(display, colormap);
    if (result_format == XcmsUndefinedFormat) result_format = XcmsRGBFormat;
    Status status = XcmsSuccess;
    for (unsigned int i = 0; i < ncolors; ++i) {
        XColor x{};
        // Only the pixel of the incoming record is read; its format and values are replaced by the
        // answer.
        x.pixel = colors_in_out[i].pixel;
        XQueryColor(display, colormap, &x);
        XcmsColor c{};
        c.format = XcmsRGBFormat;
        c.spec.RGB = XcmsRGB{x.red, x.green, x.blue};
        c.pixel = x.pixel;
        // Converted one at a time, so the entries before a failing one already hold their results.
        status = Worse(status, ConvertAll(ccc, &c, 1, result_format, nullptr));
        if (status == XcmsFailure) return XcmsFailure;
        colors_in_out[i] = c;
    }
    return status;
}

// The spaces and the screen's characterization are fixed.
Status XcmsAddColorSpace(XcmsColorSpace *) { return XcmsFailure; }
// A function set would describe another screen, and the one record in ScreenInfo serves all CCCs.
Status XcmsAddFunctionSet(XcmsFunctionSet *) { return XcmsFailure; }

// Storing needs writable cells, which the one read-only colormap does not have.
Status XcmsStoreColor(Display *, Colormap, XcmsColor *) { return XcmsFailure; }

Status XcmsStoreColors(Display *, Colormap, XcmsColor *, unsigned int, Bool *) { return XcmsFailure; }

// For this and the following L*a*b* and L*u*v* queries the hue is in degrees and the result is in
// the space's own format. Here L* is given and the chroma is searched for; MaxL and MinL do the
// reverse.
Status XcmsCIELabQueryMaxC(XcmsCCC ccc, XcmsFloat hue_angle, XcmsFloat L_star, XcmsColor *color_return) {
    return Query(ccc, Space::kLab, hue_angle, color_return, FindMaxC, L_star);
}
Status XcmsCIELabQueryMaxL(XcmsCCC ccc, XcmsFloat hue_angle, XcmsFloat chroma, XcmsColor *color_return) {
    return Query(ccc, Space::kLab, hue_angle, color_return, FindMaxL, chroma);
}
Status XcmsCIELabQueryMinL(XcmsCCC ccc, XcmsFloat hue_angle, XcmsFloat chroma, XcmsColor *color_return) {
    return Query(ccc, Space::kLab, hue_angle, color_return, FindMinL, chroma);
}
// The cusp of the hue. FindCusp ignores the 0, which is there because Query expects a finite
// value.
Status XcmsCIELabQueryMaxLC(XcmsCCC ccc, XcmsFloat hue_angle, XcmsColor *color_return) {
    return Query(ccc, Space::kLab, hue_angle, color_return, FindCusp, 0);
}
Status XcmsCIELuvQueryMaxC(XcmsCCC ccc, XcmsFloat hue_angle, XcmsFloat L_star, XcmsColor *color_return) {
    return Query(ccc, Space::kLuv, hue_angle, color_return, FindMaxC, L_star);
}
Status XcmsCIELuvQueryMaxL(XcmsCCC ccc, XcmsFloat hue_angle, XcmsFloat chroma, XcmsColor *color_return) {
    return Query(ccc, Space::kLuv, hue_angle, color_return, FindMaxL, chroma);
}
Status XcmsCIELuvQueryMinL(XcmsCCC ccc, XcmsFloat hue_angle, XcmsFloat chroma, XcmsColor *color_return) {
    return Query(ccc, Space::kLuv, hue_angle, color_return, FindMinL, chroma);
}
Status XcmsCIELuvQueryMaxLC(XcmsCCC ccc, XcmsFloat hue_angle, XcmsColor *color_return) {
    return Query(ccc, Space::kLuv, hue_angle, color_return, FindCusp, 0);
}

// The clipping functions for the three spaces differ in the space and in what may move: L the
// lightness, ab the chroma, Lab both. The index is refused when it is not below ncolors.
Status XcmsCIELabClipL(XcmsCCC ccc, XcmsColor *colors_in_out, unsigned int ncolors, unsigned int index,
                       Bool *compression_flags_return) {
    return ClipColour(ccc, colors_in_out, ncolors, index, compression_flags_return, Space::kLab, Clip::kLightness);
}
Status XcmsCIELabClipab(XcmsCCC ccc, XcmsColor *colors_in_out, unsigned int ncolors, unsigned int index,
                        Bool *compression_flags_return) {
    return ClipColour(ccc, colors_in_out, ncolors, index, compression_flags_return, Space::kLab, Clip::kChroma);
}
Status XcmsCIELabClipLab(XcmsCCC ccc, XcmsColor *colors_in_out, unsigned int ncolors, unsigned int index,
                         Bool *compression_flags_return) {
    return ClipColour(ccc, colors_in_out, ncolors, index, compression_flags_return, Space::kLab, Clip::kNearest);
}
Status XcmsCIELuvClipL(XcmsCCC ccc, XcmsColor *colors_in_out, unsigned int ncolors, unsigned int index,
                       Bool *compression_flags_return) {
    return ClipColour(ccc, colors_in_out, ncolors, index, compression_flags_return, Space::kLuv, Clip::kLightness);
}
Status XcmsCIELuvClipuv(XcmsCCC ccc, XcmsColor *colors_in_out, unsigned int ncolors, unsigned int index,
                        Bool *compression_flags_return) {
    return ClipColour(ccc, colors_in_out, ncolors, index, compression_flags_return, Space::kLuv, Clip::kChroma);
}
Status XcmsCIELuvClipLuv(XcmsCCC ccc, XcmsColor *colors_in_out, unsigned int ncolors, unsigned int index,
                         Bool *compression_flags_return) {
    return ClipColour(ccc, colors_in_out, ncolors, index, compression_flags_return, Space::kLuv, Clip::kNearest);
}

// A neutral grey under the initial white stays a neutral grey under the target white, since its a*
// and b* of 0 are read again under the new white. The L*u*v* and TekHVC versions do the same in
// their own spaces.
Status XcmsCIELabWhiteShiftColors(XcmsCCC ccc, XcmsColor *initial_white_point, XcmsColor *target_white_point,
                                  XcmsColorFormat target_format, XcmsColor *colors_in_out, unsigned int ncolors,
                                  Bool *compression_flags_return) {
    return WhiteShift(ccc, initial_white_point, target_white_point, target_format, colors_in_out, ncolors,
                      compression_flags_return, Space::kLab);
}
Status XcmsCIELuvWhiteShiftColors(XcmsCCC ccc, XcmsColor *initial_white_point, XcmsColor *target_white_point,
                                  XcmsColorFormat target_format, XcmsColor *colors_in_out, unsigned int ncolors,
                                  Bool *compression_flags_return) {
    return WhiteShift(ccc, initial_white_point, target_white_point, target_format, colors_in_out, ncolors,
                      compression_flags_return, Space::kLuv);
}

// The same four queries with V in the place of L*. A value outside 0 to 100 has no grey in the
// gamut, so the chroma that comes back is 0.
Status XcmsTekHVCQueryMaxC(XcmsCCC ccc, XcmsFloat hue, XcmsFloat value, XcmsColor *color_return) {
    return Query(ccc, Space::kHvc, hue, color_return, FindMaxC, value);
}
Status XcmsTekHVCQueryMaxV(XcmsCCC ccc, XcmsFloat hue, XcmsFloat chroma, XcmsColor *color_return) {
    return Query(ccc, Space::kHvc, hue, color_return, FindMaxL, chroma);
}
Status XcmsTekHVCQueryMinV(XcmsCCC ccc, XcmsFloat hue, XcmsFloat chroma, XcmsColor *color_return) {
    return Query(ccc, Space::kHvc, hue, color_return, FindMinL, chroma);
}
Status XcmsTekHVCQueryMaxVC(XcmsCCC ccc, XcmsFloat hue, XcmsColor *color_return) {
    return Query(ccc, Space::kHvc, hue, color_return, FindCusp, 0);
}
Status XcmsTekHVCQueryMaxVSamples(XcmsCCC ccc, XcmsFloat hue, XcmsColor *colors_return, unsigned int nsamples) {
    if (!colors_return || nsamples == 0) return XcmsFailure;
    // One sample cannot span the scale, and the division by nsamples - 1 below would be by zero;
    // the cusp is returned as the one most useful point.
    if (nsamples == 1) return XcmsTekHVCQueryMaxVC(ccc, hue, colors_return);
    for (unsigned int i = 0; i < nsamples; ++i) {
        // Evenly spaced from V 0 to V 100 with both ends included: five samples lie at 0, 25, 50,
        // 75 and 100. Each entry holds the largest chroma at its V, which together trace the
        // gamut's edge at this hue.
        const double value = 100.0 * i / (nsamples - 1);
        if (XcmsTekHVCQueryMaxC(ccc, hue, value, &colors_return[i]) == XcmsFailure) return XcmsFailure;
    }
    return XcmsSuccess;
}

// V, C and VC are the TekHVC counterparts of the L, ab and Lab clips above.
Status XcmsTekHVCClipV(XcmsCCC ccc, XcmsColor *colors_in_out, unsigned int ncolors, unsigned int index,
                       Bool *compression_flags_return) {
    return ClipColour(ccc, colors_in_out, ncolors, index, compression_flags_return, Space::kHvc, Clip::kLightness);
}
Status XcmsTekHVCClipC(XcmsCCC ccc, XcmsColor *colors_in_out, unsigned int ncolors, unsigned int index,
                       Bool *compression_flags_return) {
    return ClipColour(ccc, colors_in_out, ncolors, index, compression_flags_return, Space::kHvc, Clip::kChroma);
}
Status XcmsTekHVCClipVC(XcmsCCC ccc, XcmsColor *colors_in_out, unsigned int ncolors, unsigned int index,
                        Bool *compression_flags_return) {
    return ClipColour(ccc, colors_in_out, ncolors, index, compression_flags_return, Space::kHvc, Clip::kNearest);
}

Status XcmsTekHVCWhiteShiftColors(XcmsCCC ccc, XcmsColor *initial_white_point, XcmsColor *target_white_point,
                                  XcmsColorFormat target_format, XcmsColor *colors_in_out, unsigned int ncolors,
                                  Bool *compression_flags_return) {
    return WhiteShift(ccc, initial_white_point, target_white_point, target_format, colors_in_out, ncolors,
                      compression_flags_return, Space::kHvc);
}

}  // extern "C"
