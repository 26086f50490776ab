// Xcms through the public calls: the screen characterized as sRGB (its
// primaries, D65 white and transfer curve), conversions between the CIE
// spaces and device RGB checked against values worked out by hand from the
// CIE 1976 formulas, round trips, gamut compression, colour strings and the
// read-only colormap.
#include <gtest/gtest.h>

#include <X11/Xcms.h>
#include <X11/Xlib.h>

#include <cmath>
#include <string>

namespace {

// Opens a display for a test and keeps its default CCC and the default colormap of screen 0; the
// tests then convert, query and clip colours through the public Xcms calls and compare the results
// with computed values. Conversions work in place on an XcmsColor, so a test converts a copy where
// it needs the start value again. The default CCC and the colormap belong to the display and are
// not freed here; white points, compression and white adjustment are changed on CCCs made with
// XcmsCreateCCC, which are freed before the display closes.
class Xcms : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion returns from SetUp alone, but gtest then skips the test body, so the
        // tests can use these members without checking them again.
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        ccc = XcmsDefaultCCC(display, 0);
        ASSERT_NE(ccc, nullptr);
        colormap = XDefaultColormap(display, 0);
    }
    void TearDown() override { XCloseDisplay(display); }
    Display *display = nullptr;
    XcmsCCC ccc = nullptr;
    Colormap colormap = 0;
};

XcmsColor Colour(XcmsColorFormat format, double a, double b, double c) {
    XcmsColor colour{};
    colour.format = format;
    colour.spec.Pad = XcmsPad{a, b, c, 0};
    return colour;
}

// The three values of a colour of any floating-point format.
void ExpectNear(const XcmsColor &actual, XcmsColorFormat format, double a, double b, double c, double tolerance,
                const std::string &what) {
    // These checks do not stop the test, so a wrong format is reported together with the values.
    // Failures point at this function and not at its caller, which is why the text in what has to
    // name the case. A tolerance of 0 asks for exact equality.
    EXPECT_EQ(actual.format, format) << what;
    EXPECT_NEAR(actual.spec.Pad.pad0, a, tolerance) << what << ": first value";
    EXPECT_NEAR(actual.spec.Pad.pad1, b, tolerance) << what << ": second value";
    EXPECT_NEAR(actual.spec.Pad.pad2, c, tolerance) << what << ": third value";
}

TEST_F(Xcms, TheScreenIsSRGBWithD65White) {
    XcmsColor white{};
    ASSERT_EQ(XcmsQueryWhite(ccc, XcmsCIEXYZFormat, &white), XcmsSuccess);
    ExpectNear(white, XcmsCIEXYZFormat, 0.95047, 1.0, 1.08883, 1e-5, "white in XYZ");
    // The same white as chromaticity: X + Y + Z is 0.95047 + 1 + 1.08883 = 3.0393, so x = 0.95047
    // / 3.0393 = 0.31273 and y = 1 / 3.0393 = 0.32902.
    ASSERT_EQ(XcmsQueryWhite(ccc, XcmsCIExyYFormat, &white), XcmsSuccess);
    ExpectNear(white, XcmsCIExyYFormat, 0.31273, 0.32902, 1.0, 1e-5, "white in xyY");
    // L*a*b* divides by the reference white first. For the white itself the three ratios are 1,
    // which gives L* = 116 - 16 = 100 and leaves a* and b* as differences of equal terms.
    ASSERT_EQ(XcmsQueryWhite(ccc, XcmsCIELabFormat, &white), XcmsSuccess);
    ExpectNear(white, XcmsCIELabFormat, 100, 0, 0, 1e-4, "white in L*a*b* of its own white");
    XcmsColor red{};
    // Red at full intensity is RGBi (1, 0, 0), so its XYZ is the first column of the matrix from
    // linear sRGB to XYZ. The narrow tolerance pins that column to its seven published decimals.
    ASSERT_EQ(XcmsQueryRed(ccc, XcmsCIEXYZFormat, &red), XcmsSuccess);
    ExpectNear(red, XcmsCIEXYZFormat, 0.4124564, 0.2126729, 0.0193339, 1e-7, "red primary");
    XcmsColor black{};
    // In XcmsRGBFormat the channels are unsigned, so a sum of 0 means that red, green and blue are
    // each 0.
    ASSERT_EQ(XcmsQueryBlack(ccc, XcmsRGBFormat, &black), XcmsSuccess);
    EXPECT_EQ(black.spec.RGB.red + black.spec.RGB.green + black.spec.RGB.blue, 0);
    XcmsColor green{}, blue{};
    ASSERT_EQ(XcmsQueryGreen(ccc, XcmsRGBiFormat, &green), XcmsSuccess);
    ASSERT_EQ(XcmsQueryBlue(ccc, XcmsRGBiFormat, &blue), XcmsSuccess);
    ExpectNear(green, XcmsRGBiFormat, 0, 1, 0, 1e-6, "green primary");
    ExpectNear(blue, XcmsRGBiFormat, 0, 0, 1, 1e-6, "blue primary");
    EXPECT_EQ(XcmsDisplayOfCCC(ccc), display);
    EXPECT_EQ(XcmsScreenNumberOfCCC(ccc), 0);
    EXPECT_EQ(XcmsVisualOfCCC(ccc), XDefaultVisual(display, 0));
    EXPECT_EQ(XcmsScreenWhitePointOfCCC(ccc)->format, XcmsCIEXYZFormat);
    // No CCC has been attached to this colormap, so the lookup has to answer the screen's default
    // one.
    EXPECT_EQ(XcmsCCCOfColormap(display, colormap), ccc);
    EXPECT_EQ(XcmsDefaultCCC(display, 1), nullptr) << "one screen";
}

TEST_F(Xcms, ConversionsGiveTheCIEValues) {
    // A row converts from to the format to and expects a, b and c in the order of that format's
    // fields. For XYZ (0.3, 0.4, 0.5) the u'v' denominator is 0.3 + 6 + 1.5 = 7.8 and the xy
    // denominator is 1.2, which is where the divisors in the table come from.
    struct Case {
        const char *what;
        XcmsColor from;
        XcmsColorFormat to;
        double a, b, c;
    } cases[] = {
        // sRGB's curve: intensity 0.5 is 1.055 * 0.5^(1/2.4) - 0.055 = 0.735357 of 65535.
        {"RGBi 0.5 grey to RGB", Colour(XcmsRGBiFormat, 0.5, 0.5, 0.5), XcmsRGBFormat, 0, 0, 0},
        // L* = 116 * 0.18^(1/3) - 16 for 18% grey on the white's own axis.
        {"18% grey to L*a*b*", Colour(XcmsCIEXYZFormat, 0.18 * 0.95047, 0.18, 0.18 * 1.08883), XcmsCIELabFormat,
         49.4962, 0, 0},
        // u' = 4X / (X + 15Y + 3Z), v' = 9Y / (X + 15Y + 3Z).
        {"XYZ to u'v'Y", Colour(XcmsCIEXYZFormat, 0.3, 0.4, 0.5), XcmsCIEuvYFormat, 1.2 / 7.8, 3.6 / 7.8, 0.4},
        // x = X / (X + Y + Z), y = Y / (X + Y + Z).
        {"XYZ to xyY", Colour(XcmsCIEXYZFormat, 0.3, 0.4, 0.5), XcmsCIExyYFormat, 0.25, 0.4 / 1.2, 0.4},
        // Black has L* 0, and u* = v* = 0 with it.
        {"black to L*u*v*", Colour(XcmsCIEXYZFormat, 0, 0, 0), XcmsCIELuvFormat, 0, 0, 0},
    };
    for (Case &c : cases) {
        // The conversion overwrites its argument, so it runs on a copy of the row's colour.
        XcmsColor colour = c.from;
        ASSERT_EQ(XcmsConvertColors(ccc, &colour, 1, c.to, nullptr), XcmsSuccess) << c.what;
        // RGB channels are 16-bit integers and cannot go through ExpectNear, so this row is
        // compared here and its a, b and c are not read. 0.735357 * 65535 = 48191.6, which rounds
        // to 48192.
        if (c.to == XcmsRGBFormat) {
            EXPECT_EQ(colour.format, XcmsRGBFormat) << c.what;
            EXPECT_EQ(colour.spec.RGB.red, 48192) << c.what;
            EXPECT_EQ(colour.spec.RGB.green, 48192) << c.what;
            continue;
        }
        // Black makes the u'v' denominator X + 15Y + 3Z zero. A conversion that divided by it
        // would give NaN, and EXPECT_NEAR fails on NaN, so the black row also covers that case.
        ExpectNear(colour, c.to, c.a, c.b, c.c, 1e-4, c.what);
    }
}

TEST_F(Xcms, EveryFormatGoesThereAndBack) {
    // The starts have to lie inside the screen's gamut. One of the formats below is RGBi, and a
    // colour compressed on its way through it would not come back to within 1e-9 of where it
    // began.
    const XcmsColor starts[] = {
        Colour(XcmsCIEXYZFormat, 0.2, 0.3, 0.25), Colour(XcmsCIEuvYFormat, 0.2, 0.45, 0.3),
        Colour(XcmsCIExyYFormat, 0.3, 0.35, 0.4), Colour(XcmsCIELabFormat, 60, 10, -20),
        Colour(XcmsCIELuvFormat, 55, -12, 30),    Colour(XcmsRGBiFormat, 0.2, 0.6, 0.4),
    };
    // RGB is left out because rounding to 16 bits loses far more than the 1e-9 allowed below.
    // TekHVC has its own test, which includes a round trip.
    const XcmsColorFormat formats[] = {XcmsCIEXYZFormat, XcmsCIEuvYFormat, XcmsCIExyYFormat,
                                       XcmsCIELabFormat, XcmsCIELuvFormat, XcmsRGBiFormat};
    for (const XcmsColor &start : starts)
        for (XcmsColorFormat format : formats) {
            const std::string what = std::string(XcmsPrefixOfFormat(start.format)) + " through " +
                                     XcmsPrefixOfFormat(format);
            XcmsColor colour = start;
            ASSERT_NE(XcmsConvertColors(ccc, &colour, 1, format, nullptr), XcmsFailure) << what;
            EXPECT_EQ(colour.format, format) << what;
            ASSERT_NE(XcmsConvertColors(ccc, &colour, 1, start.format, nullptr), XcmsFailure) << what;
            ExpectNear(colour, start.format, start.spec.Pad.pad0, start.spec.Pad.pad1, start.spec.Pad.pad2, 1e-9,
                       what);
        }
    XcmsColor step = Colour(XcmsCIELabFormat, 60, 10, -20);
    // The single-step functions convert in place and set the new format, so each call takes up
    // where the one before stopped: L*a*b*, XYZ, u'v'Y, L*u*v*. The colour ends as L*u*v*, and
    // offering it to the L*a*b* step again must be refused.
    ASSERT_EQ(XcmsCIELabToCIEXYZ(ccc, nullptr, &step, 1), XcmsSuccess);
    ASSERT_EQ(XcmsCIEXYZToCIEuvY(ccc, nullptr, &step, 1), XcmsSuccess);
    ASSERT_EQ(XcmsCIEuvYToCIELuv(ccc, nullptr, &step, 1), XcmsSuccess);
    EXPECT_EQ(step.format, XcmsCIELuvFormat);
    EXPECT_EQ(XcmsCIELabToCIEXYZ(ccc, nullptr, &step, 1), XcmsFailure) << "a colour of another format";
    // The other two values are in range in both of these colours, so the failure can come from the
    // one value that is too large. Neither V nor H is clamped or wrapped: H 370 is refused and not
    // read as 10.
    XcmsColor hvc = Colour(XcmsTekHVCFormat, 10, 150, 20);
    EXPECT_EQ(XcmsConvertColors(ccc, &hvc, 1, XcmsCIEXYZFormat, nullptr), XcmsFailure) << "V past 100";
    hvc = Colour(XcmsTekHVCFormat, 370, 50, 20);
    EXPECT_EQ(XcmsConvertColors(ccc, &hvc, 1, XcmsCIEXYZFormat, nullptr), XcmsFailure) << "H past 360";
}

TEST_F(Xcms, TekHVCIsLuvLightnessWithTektronixsHueAndChroma) {
    // The screen white's u'v' and the hue of u'v' (0.7127, 0.4931) seen from it.
    const XcmsCIEXYZ w = XcmsScreenWhitePointOfCCC(ccc)->spec.CIEXYZ;
    // The white's chromaticity is computed from the CCC's own white point and not written down, so
    // the expected hues follow the screen. For D65 the denominator is 19.217, which gives u' =
    // 0.1978 and v' = 0.4683.
    const double un = 4 * w.X / (w.X + 15 * w.Y + 3 * w.Z), vn = 9 * w.Y / (w.X + 15 * w.Y + 3 * w.Z);
    // TekHVC measures hue from this direction and not from the u* axis. With D65 the offset is
    // atan2(0.0248, 0.5149), about 2.75 degrees.
    const double offset = std::atan2(0.4931 - vn, 0.7127 - un) * 180 / 3.14159265358979323846;
    // The samples are inside the gamut, so no compression changes them, and clearly coloured, so
    // that u* and v* are not both near 0 and the hue is well defined.
    const XcmsColor samples[] = {Colour(XcmsRGBiFormat, 0.8, 0.2, 0.1), Colour(XcmsRGBiFormat, 0.1, 0.5, 0.9),
                                 Colour(XcmsRGBiFormat, 0.3, 0.7, 0.2)};
    for (const XcmsColor &sample : samples) {
        const std::string what = "RGBi " + std::to_string(sample.spec.RGBi.red) + "/" +
                                 std::to_string(sample.spec.RGBi.green) + "/" + std::to_string(sample.spec.RGBi.blue);
        XcmsColor luv = sample, hvc = sample;
        ASSERT_EQ(XcmsConvertColors(ccc, &luv, 1, XcmsCIELuvFormat, nullptr), XcmsSuccess) << what;
        ASSERT_EQ(XcmsConvertColors(ccc, &hvc, 1, XcmsTekHVCFormat, nullptr), XcmsSuccess) << what;
        const double chroma = std::hypot(luv.spec.CIELuv.u_star, luv.spec.CIELuv.v_star);
        double hue = std::atan2(luv.spec.CIELuv.v_star, luv.spec.CIELuv.u_star) * 180 / 3.14159265358979323846 - offset;
        // atan2 answers from -180 to 180 and the offset is taken off after that, while H runs from
        // 0 to 360. fmod keeps the sign of its first argument, so two turns are added first: -10
        // becomes 710 and then 350.
        hue = std::fmod(hue + 720, 360);
        EXPECT_NEAR(hvc.spec.TekHVC.V, luv.spec.CIELuv.L_star, 1e-9) << what << ": V is L*";
        // L*u*v* chroma is 13 * L* times the distance from white in u'v'. Dividing by 13 leaves L*
        // times the distance, which TekHVC scales by 7.50725 instead.
        EXPECT_NEAR(hvc.spec.TekHVC.C, chroma * 7.50725 / 13, 1e-9) << what << ": C";
        EXPECT_NEAR(hvc.spec.TekHVC.H, hue, 1e-9) << what << ": H";
        XcmsColor back = hvc;
        ASSERT_EQ(XcmsConvertColors(ccc, &back, 1, XcmsRGBiFormat, nullptr), XcmsSuccess) << what;
        ExpectNear(back, XcmsRGBiFormat, sample.spec.RGBi.red, sample.spec.RGBi.green, sample.spec.RGBi.blue, 1e-9,
                   what + " and back");
    }
    XcmsColor exact{}, screen{};
    ASSERT_EQ(XcmsLookupColor(display, colormap, "TekHVC:0/100/0", &exact, &screen, XcmsRGBFormat), XcmsSuccess);
    EXPECT_EQ(screen.pixel, 0xFFFFFFu) << "V 100 without chroma is white";
}

// A compression procedure is a plain function and can capture nothing from the test, so the number
// of calls is kept at namespace scope. The test sets it to 0 before the conversion it counts.
int g_compressions = 0;
// Stands in for a real compression: it replaces the colour at index with mid grey, which has
// nothing to do with the input, so a test can tell that the answer came from here. The grey is in
// RGBi, the format the test asks for, and can be compared exactly.
Status CountingCompression(XcmsCCC, XcmsColor *colors, unsigned int, unsigned int index, Bool *flags) {
    ++g_compressions;
    colors[index] = Colour(XcmsRGBiFormat, 0.5, 0.5, 0.5);
    if (flags) flags[index] = True;
    return XcmsSuccess;
}

TEST_F(Xcms, AColourOutsideTheGamutIsCompressedOrRefused) {
    // Y alone is far outside: its RGBi has a negative red.
    XcmsColor colours[2] = {Colour(XcmsRGBiFormat, 0.25, 0.5, 0.75), Colour(XcmsCIEXYZFormat, 0, 1, 0)};
    // The flags start as the opposite of what is expected, so the checks fail if the conversion
    // leaves either entry unwritten.
    Bool flags[2] = {True, False};
    // The default CCC has a compression procedure. One compressed colour is enough for the whole
    // call to answer XcmsSuccessWithCompression; the flags tell which colour it was.
    ASSERT_EQ(XcmsConvertColors(ccc, colours, 2, XcmsRGBiFormat, flags), XcmsSuccessWithCompression);
    EXPECT_EQ(flags[0], False) << "inside the gamut";
    EXPECT_EQ(flags[1], True) << "brought inside";
    for (double v : {colours[1].spec.RGBi.red, colours[1].spec.RGBi.green, colours[1].spec.RGBi.blue}) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 1);
    }

    // With no compression procedure given, this CCC refuses a colour outside the gamut instead of
    // changing it.
    XcmsCCC strict = XcmsCreateCCC(display, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(strict, nullptr);
    XcmsColor outside = Colour(XcmsCIEXYZFormat, 0, 1, 0);
    EXPECT_EQ(XcmsConvertColors(strict, &outside, 1, XcmsRGBFormat, nullptr), XcmsFailure) << "no compression";
    // A refused conversion must leave the input as it was. The next conversion depends on that,
    // since it uses the same variable again.
    ExpectNear(outside, XcmsCIEXYZFormat, 0, 1, 0, 0, "left as it was");
    // The setter answers the procedure it replaces: nothing the first time, CountingCompression
    // when it is removed below. The removal puts the CCC back to refusing.
    EXPECT_EQ(XcmsSetCompressionProc(strict, CountingCompression, nullptr), nullptr);
    g_compressions = 0;
    ASSERT_EQ(XcmsConvertColors(strict, &outside, 1, XcmsRGBiFormat, nullptr), XcmsSuccessWithCompression);
    EXPECT_EQ(g_compressions, 1);
    ExpectNear(outside, XcmsRGBiFormat, 0.5, 0.5, 0.5, 0, "the procedure's answer");
    EXPECT_EQ(XcmsSetCompressionProc(strict, nullptr, nullptr), CountingCompression);

    // A client white point of D50 (xyY 0.3457, 0.3585): that white is L* 100 with a* = b* = 0.
    XcmsColor d50 = Colour(XcmsCIExyYFormat, 0.3457, 0.3585, 1.0);
    ASSERT_EQ(XcmsSetWhitePoint(strict, &d50), XcmsSuccess);
    // L*a*b* is relative to the client white point of the CCC, now D50. Against the screen's D65
    // the same colour would not have a* and b* of 0.
    XcmsColor white = d50;
    ASSERT_EQ(XcmsConvertColors(strict, &white, 1, XcmsCIELabFormat, nullptr), XcmsSuccess);
    ExpectNear(white, XcmsCIELabFormat, 100, 0, 0, 1e-9, "the client white in L*a*b*");
    // What an RGBi colour means depends on the device, so it cannot serve as a reference white; a
    // CIE format is needed.
    XcmsColor device = Colour(XcmsRGBiFormat, 1, 1, 1);
    EXPECT_EQ(XcmsSetWhitePoint(strict, &device), XcmsFailure) << "a device white point";
    XcmsFreeCCC(strict);
}

TEST_F(Xcms, ColourStringsPixelsAndTheReadOnlyColormap) {
    XcmsColor exact{}, screen{};
    // These are the numbers of the red primary from the first test. What is left after seven
    // decimals is too small to reach one step of 65535, so green and blue come out as exactly 0.
    ASSERT_EQ(XcmsLookupColor(display, colormap, "CIEXYZ:0.4124564/0.2126729/0.0193339", &exact, &screen,
                              XcmsRGBFormat),
              XcmsSuccess);
    EXPECT_EQ(screen.spec.RGB.red, 65535);
    EXPECT_EQ(screen.spec.RGB.green, 0);
    EXPECT_EQ(screen.spec.RGB.blue, 0);
    EXPECT_EQ(screen.pixel, 0xFF0000u);
    // The prefix is accepted in lower case. XcmsUndefinedFormat asks for the exact colour in the
    // format the string was written in, so nothing is converted and the comparison can use a
    // tolerance of 0.
    ASSERT_EQ(XcmsLookupColor(display, colormap, "cielab:100/0/0", &exact, &screen, XcmsUndefinedFormat),
              XcmsSuccess);
    ExpectNear(exact, XcmsCIELabFormat, 100, 0, 0, 0, "the exact colour in the string's own format");
    EXPECT_EQ(screen.pixel, 0xFFFFFFu);
    ASSERT_EQ(XcmsLookupColor(display, colormap, "red", &exact, &screen, XcmsRGBiFormat), XcmsSuccess);
    ExpectNear(exact, XcmsRGBiFormat, 1, 0, 0, 1e-9, "a name");
    // Both ways to fail: a known prefix followed by something that is not a number, and text that
    // is neither a colour string nor a known name.
    EXPECT_EQ(XcmsLookupColor(display, colormap, "CIEXYZ:0.1/x/0.2", &exact, &screen, XcmsRGBFormat), XcmsFailure);
    EXPECT_EQ(XcmsLookupColor(display, colormap, "no such colour", &exact, &screen, XcmsRGBFormat), XcmsFailure);

    XcmsColor named_screen{}, named_exact{};
    // D65's chromaticity at half the white's luminance: RGBi 0.5 in each
    // channel, device value 48192 (0.735357 of 65535), so 188 per byte.
    ASSERT_EQ(XcmsAllocNamedColor(display, colormap, "CIExyY:0.31273/0.32902/0.5", &named_screen, &named_exact,
                                  XcmsRGBFormat),
              XcmsSuccess);
    EXPECT_EQ(named_screen.pixel, 0xBCBCBCu) << "half the screen's white";
    EXPECT_EQ(named_exact.pixel, named_screen.pixel);

    XcmsColor lab_white = Colour(XcmsCIELabFormat, 100, 0, 0);
    // The argument goes in as a request and comes back as the colour of the allocated pixel,
    // converted to the format asked for. It has passed through device values, hence a tolerance
    // above 0.
    ASSERT_EQ(XcmsAllocColor(display, colormap, &lab_white, XcmsCIELabFormat), XcmsSuccess);
    EXPECT_EQ(lab_white.pixel, 0xFFFFFFu);
    ExpectNear(lab_white, XcmsCIELabFormat, 100, 0, 0, 1e-4, "the pixel's colour back in L*a*b*");

    XcmsColor queried{};
    // For a query, pixel is the input and the rest of the colour is the answer.
    queried.pixel = 0x00FF00;
    ASSERT_EQ(XcmsQueryColor(display, colormap, &queried, XcmsRGBiFormat), XcmsSuccess);
    ExpectNear(queried, XcmsRGBiFormat, 0, 1, 0, 1e-9, "pixel 0x00FF00");
    EXPECT_EQ(XcmsStoreColor(display, colormap, &queried), XcmsFailure) << "read-only colormap";
    EXPECT_EQ(XcmsStoreColors(display, colormap, &queried, 1, nullptr), XcmsFailure);
    // The refused space must leave no trace: its prefix is looked up right after and is still
    // undefined. The cast is there because XcmsFormatOfPrefix takes a char * although the argument
    // is a literal.
    XcmsColorSpace space{"mine", 0x7, nullptr, nullptr, nullptr, 0};
    EXPECT_EQ(XcmsAddColorSpace(&space), XcmsFailure) << "the spaces are fixed";
    EXPECT_EQ(XcmsFormatOfPrefix(const_cast<char *>("mine")), XcmsUndefinedFormat);

    char lab[] = "CIELab", unknown[] = "nosuch";
    EXPECT_EQ(XcmsFormatOfPrefix(lab), XcmsCIELabFormat);
    EXPECT_EQ(XcmsFormatOfPrefix(unknown), XcmsUndefinedFormat);
    EXPECT_STREQ(XcmsPrefixOfFormat(XcmsRGBiFormat), "rgbi");
    EXPECT_EQ(XcmsPrefixOfFormat(0x1234), nullptr);

    XcmsCCC own = XcmsCreateCCC(display, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(own, nullptr);
    // Attaching a CCC answers the one that was in use before, here the default. The new one is
    // then freed while still attached, so the colormap must not go on naming it.
    EXPECT_EQ(XcmsSetCCCOfColormap(display, colormap, own), ccc);
    EXPECT_EQ(XcmsCCCOfColormap(display, colormap), own);
    XcmsFreeCCC(own);
    EXPECT_EQ(XcmsCCCOfColormap(display, colormap), ccc) << "a freed CCC leaves the colormap the default";
}

// ---- the gamut: queries, clipping, white shifts ----------------------------------

struct PolarOf {
    double l, c, hue;
};
// Works for L*a*b* and L*u*v*, which both put L* first and the two colour axes after it. TekHVC is
// polar already and keeps its values in another order, so it must not be passed here.
PolarOf Polar(const XcmsColor &colour) {
    const double a = colour.spec.Pad.pad1, b = colour.spec.Pad.pad2;
    return {colour.spec.Pad.pad0, std::sqrt(a * a + b * b), std::atan2(b, a) * 180 / 3.14159265358979323846};
}

// The inverse of Polar. L* 50, chroma 150 and hue 30 become (50, 129.9, 75).
XcmsColor FromPolar(XcmsColorFormat format, double l, double c, double hue) {
    const double h = hue * 3.14159265358979323846 / 180;
    return Colour(format, l, c * std::cos(h), c * std::sin(h));
}

class XcmsGamut : public Xcms {
protected:
    void SetUp() override {
        Xcms::SetUp();
        strict = XcmsCreateCCC(display, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(strict, nullptr);
    }
    void TearDown() override {
        // The CCC was made for this display, so it is freed before the base class closes the
        // display.
        XcmsFreeCCC(strict);
        Xcms::TearDown();
    }
    // Whether the screen shows the colour: it converts to RGBi without compression.
    bool Shown(XcmsColor colour) { return XcmsConvertColors(strict, &colour, 1, XcmsRGBiFormat, nullptr) == XcmsSuccess; }
    // Has no compression procedure, so a colour outside the gamut fails to convert instead of
    // being changed. Shown accepts XcmsSuccess alone, which means a compressed colour does not
    // count as shown either.
    XcmsCCC strict = nullptr;
};

// Picks the query that belongs to the format, with TekHVC for whatever is neither L*a*b* nor
// L*u*v*. The edge comes back in that format. The same hue number names different colours in the
// three spaces, because each measures its own angle.
Status QueryMaxC(XcmsCCC ccc, XcmsColorFormat format, double hue, double l, XcmsColor *edge) {
    if (format == XcmsCIELabFormat) return XcmsCIELabQueryMaxC(ccc, hue, l, edge);
    if (format == XcmsCIELuvFormat) return XcmsCIELuvQueryMaxC(ccc, hue, l, edge);
    return XcmsTekHVCQueryMaxC(ccc, hue, l, edge);
}

TEST_F(XcmsGamut, TheLargestChromaIsOnTheGamutsEdge) {
    for (XcmsColorFormat format : {XcmsCIELabFormat, XcmsCIELuvFormat, XcmsTekHVCFormat})
        for (double hue : {0.0, 45.0, 100.0, 200.0, 300.0})
            for (double l : {30.0, 55.0, 85.0}) {
                const std::string what = std::string(XcmsPrefixOfFormat(format)) + " hue " + std::to_string(hue) +
                                         " L* " + std::to_string(l);
                XcmsColor edge{};
                ASSERT_EQ(QueryMaxC(strict, format, hue, l, &edge), XcmsSuccess) << what;
                const bool hvc = format == XcmsTekHVCFormat;
                // TekHVC holds lightness and chroma as fields of their own; in the other two
                // spaces they are worked out by Polar.
                const double edge_l = hvc ? edge.spec.TekHVC.V : Polar(edge).l;
                const double edge_c = hvc ? edge.spec.TekHVC.C : Polar(edge).c;
                EXPECT_NEAR(edge_l, l, 1e-9) << what;
                EXPECT_GT(edge_c, 1) << what;
                EXPECT_TRUE(Shown(edge)) << what << ": the edge is shown";
                // Together with the check above this brackets the answer: the edge is shown and
                // 0.001 more chroma is not, so the query is right to within that step. The step
                // has to stay wider than the precision of the search.
                XcmsColor past = hvc ? Colour(format, hue, l, edge_c + 1e-3) : FromPolar(format, l, edge_c + 1e-3, hue);
                EXPECT_FALSE(Shown(past)) << what << ": just past it is not";
            }
}

TEST_F(XcmsGamut, ThePrimariesAreTheChromaPeaksOfTheirHues) {
    // In L*a*b* the most saturated colour at a primary's hue is the primary itself.
    struct Case {
        const char *what;
        Status (*query)(XcmsCCC, XcmsColorFormat, XcmsColor *);
    } cases[] = {{"red", XcmsQueryRed}, {"green", XcmsQueryGreen}, {"blue", XcmsQueryBlue}};
    for (const Case &c : cases)
        for (XcmsColorFormat format : {XcmsCIELabFormat, XcmsCIELuvFormat}) {
            const std::string what = std::string(c.what) + " in " + XcmsPrefixOfFormat(format);
            XcmsColor primary{};
            ASSERT_EQ(c.query(strict, format, &primary), XcmsSuccess) << what;
            // The hue is measured from the primary in the same space and then given to the peak
            // query, so no hue angles have to be written down.
            const PolarOf expected = Polar(primary);
            XcmsColor peak{};
            ASSERT_EQ(format == XcmsCIELabFormat ? XcmsCIELabQueryMaxLC(strict, expected.hue, &peak)
                                                 : XcmsCIELuvQueryMaxLC(strict, expected.hue, &peak),
                      XcmsSuccess)
                << what;
            const PolarOf found = Polar(peak);
            EXPECT_NEAR(found.hue, expected.hue, 1e-6) << what;
            EXPECT_TRUE(Shown(peak)) << what;
            EXPECT_FALSE(Shown(FromPolar(format, found.l, found.c + 1e-3, found.hue))) << what;
            if (format == XcmsCIELabFormat) {
                EXPECT_NEAR(found.l, expected.l, 1e-2) << what << ": L* of the peak";
                EXPECT_NEAR(found.c, expected.c, 1e-2) << what << ": chroma of the peak";
            } else {
                // Mixing white in keeps an L*u*v* hue (mixtures are straight in u'v'),
                // and may raise chroma (13 L* times the distance from white): the
                // peak is at least the primary.
                EXPECT_GE(found.c, expected.c - 1e-6) << what;
            }
        }
    for (XcmsColorFormat format : {XcmsCIELabFormat, XcmsCIELuvFormat, XcmsTekHVCFormat}) {
        XcmsColor edge{};
        ASSERT_EQ(QueryMaxC(strict, format, 40, 0, &edge), XcmsSuccess);
        const double c = format == XcmsTekHVCFormat ? edge.spec.TekHVC.C : Polar(edge).c;
        // The edge is found to 1e-6 of RGBi, which near black is a few thousandths of chroma.
        EXPECT_NEAR(c, 0, 1e-2) << XcmsPrefixOfFormat(format) << ": no chroma without light";
    }
    XcmsColor white{}, black{};
    // With chroma 0 the hue of 30 has no effect and the query moves along the grey axis, which the
    // screen shows from black to white.
    ASSERT_EQ(XcmsCIELabQueryMaxL(strict, 30, 0, &white), XcmsSuccess);
    EXPECT_NEAR(white.spec.CIELab.L_star, 100, 1e-6) << "grey reaches white";
    ASSERT_EQ(XcmsCIELabQueryMinL(strict, 30, 0, &black), XcmsSuccess);
    EXPECT_NEAR(black.spec.CIELab.L_star, 0, 1e-6) << "grey reaches black";
    XcmsColor samples[5];
    ASSERT_EQ(XcmsTekHVCQueryMaxVSamples(strict, 120, samples, 5), XcmsSuccess);
    for (int i = 0; i < 5; ++i) {
        // Five samples make four equal steps with both ends included: V is 0, 25, 50, 75 and 100.
        EXPECT_NEAR(samples[i].spec.TekHVC.V, 25.0 * i, 1e-9) << "sample " << i;
        EXPECT_TRUE(Shown(samples[i])) << "sample " << i;
    }
    XcmsColor peak{};
    ASSERT_EQ(XcmsTekHVCQueryMaxVC(strict, 120, &peak), XcmsSuccess);
    for (const XcmsColor &sample : samples) EXPECT_LE(sample.spec.TekHVC.C, peak.spec.TekHVC.C + 1e-6);
    XcmsColor top{};
    // At half the peak's chroma the gamut reaches both above and below the lightness of the peak,
    // so the highest V must lie over it and the lowest under it.
    ASSERT_EQ(XcmsTekHVCQueryMaxV(strict, 120, peak.spec.TekHVC.C / 2, &top), XcmsSuccess);
    EXPECT_GT(top.spec.TekHVC.V, peak.spec.TekHVC.V);
    ASSERT_EQ(XcmsTekHVCQueryMinV(strict, 120, peak.spec.TekHVC.C / 2, &top), XcmsSuccess);
    EXPECT_LT(top.spec.TekHVC.V, peak.spec.TekHVC.V);
    XcmsColor bounded{};
    ASSERT_EQ(XcmsCIELuvQueryMaxL(strict, 200, 20, &bounded), XcmsSuccess);
    EXPECT_TRUE(Shown(bounded));
    EXPECT_FALSE(Shown(FromPolar(XcmsCIELuvFormat, bounded.spec.CIELuv.L_star + 1e-3, 20, 200)));
}

TEST_F(XcmsGamut, ClippingKeepsTheHueAndTheNearestClipIsNearest) {
    for (XcmsColorFormat format : {XcmsCIELabFormat, XcmsCIELuvFormat}) {
        const bool lab = format == XcmsCIELabFormat;
        const XcmsColor outside = FromPolar(format, 50, 150, 30);
        ASSERT_FALSE(Shown(outside));
        // The order matters to the loop: 0 moves lightness, 1 moves chroma alone, and 2 may move
        // both. The check for k == 1 and the comparison of the distances rely on it.
        XcmsCompressionProc clips[3] = {lab ? XcmsCIELabClipL : XcmsCIELuvClipL,
                                        lab ? XcmsCIELabClipab : XcmsCIELuvClipuv,
                                        lab ? XcmsCIELabClipLab : XcmsCIELuvClipLuv};
        double distances[3];
        for (int k = 0; k < 3; ++k) {
            const std::string what = std::string(XcmsPrefixOfFormat(format)) + " clip " + std::to_string(k);
            XcmsColor colour = outside;
            // The clips are handed XYZ here. Turning one CIE format into another involves no
            // device, so it succeeds on the strict CCC although the colour cannot be shown.
            ASSERT_EQ(XcmsConvertColors(strict, &colour, 1, XcmsCIEXYZFormat, nullptr), XcmsSuccess);
            Bool flag = False;
            ASSERT_EQ(clips[k](strict, &colour, 1, 0, &flag), XcmsSuccess) << what;
            EXPECT_EQ(flag, True) << what;
            EXPECT_EQ(colour.format, format) << what;
            EXPECT_TRUE(Shown(colour)) << what;
            const PolarOf p = Polar(colour);
            EXPECT_NEAR(p.hue, 30, 1e-6) << what << ": the hue stays";
            if (k == 1) {
                EXPECT_NEAR(p.l, 50, 1e-9) << what << ": only chroma changes";
            }
            // Since the hue is kept, the distance in lightness and chroma equals the full distance
            // between the two colours in this space.
            distances[k] = std::hypot(p.l - 50, p.c - 150);
        }
        EXPECT_LE(distances[2], distances[0] + 1e-6) << XcmsPrefixOfFormat(format) << ": nearer than L* alone";
        EXPECT_LE(distances[2], distances[1] + 1e-6) << XcmsPrefixOfFormat(format) << ": nearer than chroma alone";
    }
    {
        // The values are in the order H, V, C: hue 30, lightness 50, chroma 90.
        const XcmsColor outside = Colour(XcmsTekHVCFormat, 30, 50, 90);
        ASSERT_FALSE(Shown(outside));
        XcmsCompressionProc clips[3] = {XcmsTekHVCClipV, XcmsTekHVCClipC, XcmsTekHVCClipVC};
        double distances[3];
        for (int k = 0; k < 3; ++k) {
            XcmsColor colour = outside;
            ASSERT_EQ(XcmsConvertColors(strict, &colour, 1, XcmsCIEXYZFormat, nullptr), XcmsSuccess);
            ASSERT_EQ(clips[k](strict, &colour, 1, 0, nullptr), XcmsSuccess) << "TekHVC clip " << k;
            ASSERT_EQ(colour.format, XcmsTekHVCFormat);
            EXPECT_TRUE(Shown(colour)) << "TekHVC clip " << k;
            EXPECT_NEAR(colour.spec.TekHVC.H, 30, 1e-6) << "TekHVC clip " << k;
            if (k == 1) {
                EXPECT_NEAR(colour.spec.TekHVC.V, 50, 1e-9);
            }
            distances[k] = std::hypot(colour.spec.TekHVC.V - 50, colour.spec.TekHVC.C - 90);
        }
        EXPECT_LE(distances[2], distances[0] + 1e-6);
        EXPECT_LE(distances[2], distances[1] + 1e-6);
    }
    // As a CCC's compression: the colour comes out shown, with its L* kept.
    EXPECT_EQ(XcmsSetCompressionProc(strict, XcmsCIELabClipab, nullptr), nullptr);
    XcmsColor colour = FromPolar(XcmsCIELabFormat, 50, 150, 30);
    ASSERT_EQ(XcmsConvertColors(strict, &colour, 1, XcmsRGBiFormat, nullptr), XcmsSuccessWithCompression);
    ASSERT_EQ(XcmsConvertColors(strict, &colour, 1, XcmsCIELabFormat, nullptr), XcmsSuccess);
    EXPECT_NEAR(colour.spec.CIELab.L_star, 50, 1e-4);
}

TEST_F(XcmsGamut, AWhiteShiftMapsOneWhiteOntoTheOther) {
    // D50 as XYZ: xyY (0.3457, 0.3585, 1).
    const XcmsColor d50 = Colour(XcmsCIExyYFormat, 0.3457, 0.3585, 1.0);
    // XYZ at Y = 1 is x / y and (1 - x - y) / y, about 0.9643 and 0.8251 for D50.
    const double d50_x = 0.3457 / 0.3585, d50_z = (1 - 0.3457 - 0.3585) / 0.3585;
    XcmsColor d65 = *XcmsScreenWhitePointOfCCC(strict);
    const XcmsWhiteAdjustProc shifts[] = {XcmsCIELabWhiteShiftColors, XcmsCIELuvWhiteShiftColors,
                                          XcmsTekHVCWhiteShiftColors};
    for (int k = 0; k < 3; ++k) {
        // White has L* 100 and no chroma against its own reference, so carrying D65 white over to
        // D50 must give D50 white whichever of the three spaces does the shift.
        XcmsColor colour = d65;
        XcmsColor from = d65, to = d50;
        ASSERT_EQ(shifts[k](strict, &from, &to, XcmsCIEXYZFormat, &colour, 1, nullptr), XcmsSuccess) << k;
        ExpectNear(colour, XcmsCIEXYZFormat, d50_x, 1.0, d50_z, 1e-9, "white shift " + std::to_string(k));
    }
    // With a D50 client white and the shift as the CCC's white adjustment,
    // D50 white is shown as the screen's white; without it, it is not.
    XcmsColor client = d50;
    ASSERT_EQ(XcmsSetWhitePoint(strict, &client), XcmsSuccess);
    XcmsColor plain = d50;
    // The status is left unchecked because two outcomes are acceptable. A refusal leaves the
    // colour in xyY, and a conversion must give a blue below 65535; the next check allows both.
    XcmsConvertColors(strict, &plain, 1, XcmsRGBFormat, nullptr);
    EXPECT_FALSE(plain.format == XcmsRGBFormat && plain.spec.RGB.blue == 65535) << "D50 is yellower than D65";
    EXPECT_EQ(XcmsSetWhiteAdjustProc(strict, XcmsCIELabWhiteShiftColors, nullptr), nullptr);
    XcmsColor adjusted = d50;
    ASSERT_NE(XcmsConvertColors(strict, &adjusted, 1, XcmsRGBFormat, nullptr), XcmsFailure);
    EXPECT_EQ(adjusted.spec.RGB.red, 65535);
    EXPECT_EQ(adjusted.spec.RGB.green, 65535);
    EXPECT_EQ(adjusted.spec.RGB.blue, 65535);
    // The adjustment has to work in the other direction as well: device white, read through this
    // CCC, is the client's D50 again.
    XcmsColor back = adjusted;
    ASSERT_EQ(XcmsConvertColors(strict, &back, 1, XcmsCIExyYFormat, nullptr), XcmsSuccess);
    ExpectNear(back, XcmsCIExyYFormat, 0.3457, 0.3585, 1.0, 1e-4, "the screen's white read as the client's");
}

}  // namespace
