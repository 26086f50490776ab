// Device-independent colour (Xcms) as a family: colour conversion contexts
// (the display's, the colormap's, the program's own), the one-step
// conversions, the gamut queries and compression procedures, the
// white-point shifts and the colormap calls. The colours come from the
// call's bytes, in every format (and a few that are none), with components
// from ordinary to NaN and infinite; every array the layer reads or writes
// is handed over against the fence.
//
// The platform's header first: the Xlib names would clash with its own.
#include <windows.h>

#include "call_executor.h"
#include "call_labels.h"
#include "fault_watch.h"

#include <X11/Xcms.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace robustness {

namespace {

// Upper bound on the CCCs the program creates and keeps. When a fifth is made, the oldest is freed
// first, so cccs_ never holds more than four.
constexpr size_t kMaxCccs = 4;
// Caps the colours taken from one call at 64, which uses its first 512 bytes. Bytes beyond that
// are ignored for colours.
constexpr size_t kMaxColors = 64;

// Recorded bytes and selectors map to entries by position, so adding, removing or reordering
// entries changes which format an existing recording gets. The last four entries name no standard
// colour space, so the refusal paths are reached too.
const XcmsColorFormat kFormats[] = {
    XcmsCIEXYZFormat, XcmsCIEuvYFormat, XcmsCIExyYFormat, XcmsCIELabFormat, XcmsCIELuvFormat,
    XcmsTekHVCFormat, XcmsRGBFormat,    XcmsRGBiFormat,   XcmsUndefinedFormat, 7, 0x80000002ul, 0xFFFFFFFFul};
constexpr size_t kFormatCount = sizeof kFormats / sizeof kFormats[0];

// Wraps any number into the table, so no input is out of range: 6 and 18 both give XcmsRGBFormat.
// A negative selector cast to unsigned also lands on a valid entry.
XcmsColorFormat FormatOf(uint64_t n) { return kFormats[n % kFormatCount]; }

// A component from two bytes: mostly the ranges the spaces use, now and then
// far outside them, NaN or infinite.
XcmsFloat Component(uint8_t kind, uint8_t value) {
    // Only the low four bits of kind matter. Eight of the sixteen cases reach the default and give
    // 0 to 1, and three give 0 to 100. For example, kind 21 is case 5, so value 51 becomes 20.0,
    // while kind 8 with value 51 gives 0.2.
    switch (kind % 16) {
    case 0: return std::numeric_limits<XcmsFloat>::quiet_NaN();
    // The lowest bit of value only picks the sign here, as in the next case; its other bits have
    // no effect.
    case 1: return (value & 1) ? std::numeric_limits<XcmsFloat>::infinity()
                               : -std::numeric_limits<XcmsFloat>::infinity();
    case 2: return (value & 1) ? 1e300 : -1e300;
    case 3: return -XcmsFloat(value);
    case 4: return XcmsFloat(value) * 10.0;
    case 5: case 6: case 7: return XcmsFloat(value) * (100.0 / 255.0);
    default: return XcmsFloat(value) / 255.0;
    }
}

// Colours made from the bytes, eight bytes each: the format, the three
// components and the pixel.
std::vector<XcmsColor> ColorsOf(const std::string &bytes) {
    std::vector<XcmsColor> colors;
    // Only whole groups of eight bytes count, so 20 bytes give two colours and the last four are
    // dropped.
    for (size_t at = 0; at + 8 <= bytes.size() && colors.size() < kMaxColors; at += 8) {
        const uint8_t *b = reinterpret_cast<const uint8_t *>(bytes.data() + at);
        // Zeroed first, because the branches below fill only part of the union and the rest would
        // otherwise differ from run to run.
        XcmsColor c{};
        c.format = FormatOf(b[0]);
        // RGB is held as three 16-bit integers, unlike the other spaces, which hold floating-point
        // components. It therefore takes its byte pairs as high and low byte: 0x12 and 0x34 make
        // 0x1234.
        if (c.format == XcmsRGBFormat) {
            c.spec.RGB.red = (unsigned short)(b[1] << 8 | b[2]);
            c.spec.RGB.green = (unsigned short)(b[3] << 8 | b[4]);
            c.spec.RGB.blue = (unsigned short)(b[5] << 8 | b[6]);
        } else {
            // The Pad member overlays the floating-point members of the union, so one set of
            // writes serves all these spaces. Here each byte pair is a kind and a value for
            // Component, not a 16-bit number.
            c.spec.Pad.pad0 = Component(b[1], b[2]);
            c.spec.Pad.pad1 = Component(b[3], b[4]);
            c.spec.Pad.pad2 = Component(b[5], b[6]);
        }
        // One byte, so pixels lie in 0 to 255. The store and query calls use this field to name
        // the colormap cell.
        c.pixel = b[7];
        colors.push_back(c);
    }
    // Reached when the call has fewer than eight bytes. The result is never empty, and
    // RunColorManagementCall relies on that when it points at the last colour and at the first
    // white.
    if (colors.empty()) {
        XcmsColor white{};
        white.format = XcmsCIEXYZFormat;
        white.spec.CIEXYZ = XcmsCIEXYZ{0.95, 1.0, 1.09};
        colors.push_back(white);
    }
    return colors;
}

// An index from Pick selects both the name announced and the case that runs, so the order of this
// table and of those below must match the switches in RunColorManagementCall. The last name of
// each table belongs to the default label there. If they drift apart, a fault is reported under
// the wrong function.
const char *const kDiConversions[] = {
    "XcmsCIELabToCIEXYZ", "XcmsCIEXYZToCIELab", "XcmsCIELuvToCIEuvY", "XcmsCIEuvYToCIELuv", "XcmsCIEXYZToCIEuvY",
    "XcmsCIEuvYToCIEXYZ", "XcmsCIEXYZToCIExyY", "XcmsCIExyYToCIEXYZ", "XcmsCIEuvYToTekHVC", "XcmsTekHVCToCIEuvY"
};
const char *const kDdConversions[] = {
    "XcmsCIEXYZToRGBi", "XcmsRGBiToCIEXYZ", "XcmsRGBToRGBi", "XcmsRGBiToRGB"
};
const char *const kPrimaries[] = {
    "XcmsQueryBlack", "XcmsQueryWhite", "XcmsQueryRed", "XcmsQueryGreen", "XcmsQueryBlue"
};
const char *const kGamutQueries2[] = {
    "XcmsCIELabQueryMaxC", "XcmsCIELabQueryMaxL", "XcmsCIELabQueryMinL", "XcmsCIELuvQueryMaxC",
    "XcmsCIELuvQueryMaxL", "XcmsCIELuvQueryMinL", "XcmsTekHVCQueryMaxC", "XcmsTekHVCQueryMaxV",
    "XcmsTekHVCQueryMinV"
};
const char *const kGamutQueries1[] = {
    "XcmsCIELabQueryMaxLC", "XcmsCIELuvQueryMaxLC", "XcmsTekHVCQueryMaxVC"
};
const char *const kClips[] = {
    "XcmsCIELabClipL", "XcmsCIELabClipab", "XcmsCIELabClipLab", "XcmsCIELuvClipL", "XcmsCIELuvClipuv",
    "XcmsCIELuvClipLuv", "XcmsTekHVCClipV", "XcmsTekHVCClipC", "XcmsTekHVCClipVC"
};
const char *const kWhiteShifts[] = {
    "XcmsCIELabWhiteShiftColors", "XcmsCIELuvWhiteShiftColors", "XcmsTekHVCWhiteShiftColors"
};

// Taking the array by reference lets the compiler deduce its length, so the result is below N for
// any n. Lengthening a table changes the function an existing recording picks.
template <size_t N>
size_t Pick(const char *const (&)[N], uint64_t n) {
    return size_t(n % N);
}

// The hue, value and chroma arguments: in range mostly, else wild.
XcmsFloat Angle(int64_t n) {
    // The remainder picks the kind of value, and the number itself supplies the value. 4503 leaves
    // 7 and becomes 45.03; the default case spans 0 to 360.99. -6 leaves 2 as an unsigned number
    // and is passed on as -6.0, so negative and very large angles occur as well.
    switch (uint64_t(n) % 8) {
    case 0: return std::numeric_limits<XcmsFloat>::quiet_NaN();
    case 1: return std::numeric_limits<XcmsFloat>::infinity();
    case 2: return XcmsFloat(n);
    default: return XcmsFloat(uint64_t(n) % 36100) / 100.0;
    }
}

}  // namespace

// The remainder by three chooses the source, and the same value then indexes the program's pool.
// With four pooled CCCs, value 5 leaves 2 and takes cccs_[1]. An empty pool falls back to the
// default CCC, which also keeps the later modulo from dividing by zero. The label receives the
// text for the announcement.
XcmsCCC CallExecutor::ResolveCcc(int64_t selector, std::string *label) {
    const uint32_t value = SelectorValue(selector);
    if (SelectorKind(selector) == kPoolNull) {
        *label = "NULL";
        return nullptr;
    }
    if (value % 3 == 0 || cccs_.empty()) {
        *label = "default CCC";
        return XcmsDefaultCCC(display_, 0);
    }
    if (value % 3 == 1) {
        *label = "colormap's CCC";
        return XcmsCCCOfColormap(display_, XDefaultColormap(display_, 0));
    }
    XcmsCCC ccc = cccs_[value % cccs_.size()];
    *label = Text("CCC %p", static_cast<void *>(ccc));
    return ccc;
}

// The program's CCCs name the display; they go before it closes.
void CallExecutor::FreeCccs() {
    for (XcmsCCC ccc : cccs_) {
        Announce("XcmsFreeCCC", "XcmsFreeCCC(ccc) [before the close]");
        XcmsFreeCCC(ccc);
        Done();
    }
    // Drops the handles just freed, so a later ResolveCcc cannot return one of them.
    cccs_.clear();
}

// Arguments are decoded once for all cases, then kWhich picks the group and, in many groups, pick
// chooses the function and options. Negative selectors wrap as unsigned: -1 gives case 15. Each
// Announce needs its Done; the shared one at the end closes the last announcement of every case
// that breaks, so cases that make several calls close the earlier ones themselves.
void CallExecutor::RunColorManagementCall(const Call &call) {
    const uint64_t which = uint64_t(Arg(call, kWhich)) % 20;
    const uint64_t pick = uint64_t(Arg(call, kAny));
    std::string ccc_label;
    XcmsCCC ccc = ResolveCcc(Arg(call, kPoolA), &ccc_label);
    const char *c = ccc_label.c_str();
    const bool non_null = Arg(call, kNonNull) != 0;
    const XcmsColorFormat format = FormatOf(uint64_t(Arg(call, kSmall)));
    std::vector<XcmsColor> made = ColorsOf(call.bytes);
    // Clamped to the colours that exist: a negative count becomes 0 and a large one becomes
    // made.size(), so the count passed on never exceeds the array.
    const unsigned n = unsigned(std::max(0, std::min(int(Arg(call, kCount)), int(made.size()))));
    // The colours end at the fence; the white points lie in the other buffer.
    XcmsColor *colors = reinterpret_cast<XcmsColor *>(
        output_.Place(made.data(), made.size() * sizeof(XcmsColor))) + (made.size() - std::max(n, 1u));
    // Up to two of the same colours serve as white points: the first as the initial white and the
    // second, if there is one, as the target in the white-shift case. They are a separate copy, so
    // converting the colours in place leaves them alone.
    XcmsColor *whites = reinterpret_cast<XcmsColor *>(input_.Place(made.data(), std::min<size_t>(2, made.size()) *
                                                                                     sizeof(XcmsColor)));
    XcmsColor *white = non_null ? whites : nullptr;
    // At least one element, so data() gives a usable pointer even when n is 0. Bit 16 of pick
    // decides whether the flags or NULL are passed.
    std::vector<Bool> flags(std::max(n, 1u));
    Bool *flags_out = (pick & 16) ? flags.data() : nullptr;
    const Colormap colormap = ResolveColormap(call);
    switch (which) {
    case 0: {
        const size_t f = Pick(kDiConversions, pick);
        Announce(kDiConversions[f], Text("%s(%s, %s, colours, %u)", kDiConversions[f], c, white ? "white" : "NULL", n));
        switch (f) {
        case 0: XcmsCIELabToCIEXYZ(ccc, white, colors, n); break;
        case 1: XcmsCIEXYZToCIELab(ccc, white, colors, n); break;
        case 2: XcmsCIELuvToCIEuvY(ccc, white, colors, n); break;
        case 3: XcmsCIEuvYToCIELuv(ccc, white, colors, n); break;
        case 4: XcmsCIEXYZToCIEuvY(ccc, white, colors, n); break;
        case 5: XcmsCIEuvYToCIEXYZ(ccc, white, colors, n); break;
        case 6: XcmsCIEXYZToCIExyY(ccc, white, colors, n); break;
        case 7: XcmsCIExyYToCIEXYZ(ccc, white, colors, n); break;
        case 8: XcmsCIEuvYToTekHVC(ccc, white, colors, n); break;
        default: XcmsTekHVCToCIEuvY(ccc, white, colors, n); break;
        }
        break;
    }
    case 1: {
        const size_t f = Pick(kDdConversions, pick);
        Announce(kDdConversions[f], Text("%s(%s, colours, %u, %s)", kDdConversions[f], c, n, flags_out ? "flags" : "NULL"));
        switch (f) {
        case 0: XcmsCIEXYZToRGBi(ccc, colors, n, flags_out); break;
        case 1: XcmsRGBiToCIEXYZ(ccc, colors, n, flags_out); break;
        case 2: XcmsRGBToRGBi(ccc, colors, n, flags_out); break;
        default: XcmsRGBiToRGB(ccc, colors, n, flags_out); break;
        }
        break;
    }
    case 2: {
        // The format here is the space to convert to and may be one of the unknown ones, while
        // each colour carries its own source format.
        Announce("XcmsConvertColors", Text("XcmsConvertColors(%s, colours, %u, 0x%lx)", c, n, format));
        XcmsConvertColors(ccc, colors, n, format, flags_out);
        break;
    }
    case 3: {
        const size_t f = Pick(kPrimaries, pick);
        Announce(kPrimaries[f], Text("%s(%s, 0x%lx, %s)", kPrimaries[f], c, format, non_null ? "ptr" : "NULL"));
        switch (f) {
        // The colour is the output here, and the format says in which space the answer is wanted.
        // Its room for one result exists even when n is 0.
        case 0: XcmsQueryBlack(ccc, format, non_null ? colors : nullptr); break;
        case 1: XcmsQueryWhite(ccc, format, non_null ? colors : nullptr); break;
        case 2: XcmsQueryRed(ccc, format, non_null ? colors : nullptr); break;
        case 3: XcmsQueryGreen(ccc, format, non_null ? colors : nullptr); break;
        default: XcmsQueryBlue(ccc, format, non_null ? colors : nullptr); break;
        }
        break;
    }
    case 4: {
        const size_t f = Pick(kGamutQueries2, pick);
        // Computed before the announcement so that its text shows the very values passed,
        // including nan and inf.
        const XcmsFloat a = Angle(Arg(call, kX)), b = Angle(Arg(call, kY));
        Announce(kGamutQueries2[f], Text("%s(%s, %g, %g, %s)", kGamutQueries2[f], c, a, b, non_null ? "ptr" : "NULL"));
        switch (f) {
        case 0: XcmsCIELabQueryMaxC(ccc, a, b, non_null ? colors : nullptr); break;
        case 1: XcmsCIELabQueryMaxL(ccc, a, b, non_null ? colors : nullptr); break;
        case 2: XcmsCIELabQueryMinL(ccc, a, b, non_null ? colors : nullptr); break;
        case 3: XcmsCIELuvQueryMaxC(ccc, a, b, non_null ? colors : nullptr); break;
        case 4: XcmsCIELuvQueryMaxL(ccc, a, b, non_null ? colors : nullptr); break;
        case 5: XcmsCIELuvQueryMinL(ccc, a, b, non_null ? colors : nullptr); break;
        case 6: XcmsTekHVCQueryMaxC(ccc, a, b, non_null ? colors : nullptr); break;
        case 7: XcmsTekHVCQueryMaxV(ccc, a, b, non_null ? colors : nullptr); break;
        default: XcmsTekHVCQueryMinV(ccc, a, b, non_null ? colors : nullptr); break;
        }
        break;
    }
    case 5: {
        const size_t f = Pick(kGamutQueries1, pick);
        const XcmsFloat a = Angle(Arg(call, kX));
        Announce(kGamutQueries1[f], Text("%s(%s, %g, %s)", kGamutQueries1[f], c, a, non_null ? "ptr" : "NULL"));
        switch (f) {
        case 0: XcmsCIELabQueryMaxLC(ccc, a, non_null ? colors : nullptr); break;
        case 1: XcmsCIELuvQueryMaxLC(ccc, a, non_null ? colors : nullptr); break;
        default: XcmsTekHVCQueryMaxVC(ccc, a, non_null ? colors : nullptr); break;
        }
        break;
    }
    case 6: {
        const XcmsFloat hue = Angle(Arg(call, kX));
        Announce("XcmsTekHVCQueryMaxVSamples",
                 Text("XcmsTekHVCQueryMaxVSamples(%s, %g, %s, %u)", c, hue, non_null ? "colours" : "NULL", n));
        // The array receives n samples, so the last one ends at the fence and any write beyond the
        // requested count faults.
        XcmsTekHVCQueryMaxVSamples(ccc, hue, non_null ? colors : nullptr, n);
        break;
    }
    case 7: {
        // The index as the caller gives it: a compression procedure is told
        // which colour failed, which the layer cannot check against ncolors
        // only when it is inside the array.
        const size_t f = Pick(kClips, pick);
        // Bit 32 passes the raw selector, which may lie outside the array; otherwise the index is
        // kept below n, or is 0 when there are no colours. For pick 780 and n of 5, the function
        // is number 6, XcmsTekHVCClipV, the flags are NULL and the index is 780 >> 8, which is 3.
        const unsigned index = (pick & 32) ? unsigned(Arg(call, kSmall)) : (n ? unsigned(pick >> 8) % n : 0);
        Announce(kClips[f], Text("%s(%s, colours, %u, %u, %s)", kClips[f], c, n, index, flags_out ? "flags" : "NULL"));
        switch (f) {
        case 0: XcmsCIELabClipL(ccc, colors, n, index, flags_out); break;
        case 1: XcmsCIELabClipab(ccc, colors, n, index, flags_out); break;
        case 2: XcmsCIELabClipLab(ccc, colors, n, index, flags_out); break;
        case 3: XcmsCIELuvClipL(ccc, colors, n, index, flags_out); break;
        case 4: XcmsCIELuvClipuv(ccc, colors, n, index, flags_out); break;
        case 5: XcmsCIELuvClipLuv(ccc, colors, n, index, flags_out); break;
        case 6: XcmsTekHVCClipV(ccc, colors, n, index, flags_out); break;
        case 7: XcmsTekHVCClipC(ccc, colors, n, index, flags_out); break;
        default: XcmsTekHVCClipVC(ccc, colors, n, index, flags_out); break;
        }
        break;
    }
    case 8: {
        const size_t f = Pick(kWhiteShifts, pick);
        // Falls back to the first white when only one colour was made, so both white arguments may
        // then be the same record.
        XcmsColor *target = (pick & 64) ? whites + (made.size() > 1 ? 1 : 0) : nullptr;
        Announce(kWhiteShifts[f], Text("%s(%s, %s, %s, 0x%lx, colours, %u)", kWhiteShifts[f], c, white ? "white" : "NULL",
                              target ? "white" : "NULL", format, n));
        switch (f) {
        case 0: XcmsCIELabWhiteShiftColors(ccc, white, target, format, colors, n, flags_out); break;
        case 1: XcmsCIELuvWhiteShiftColors(ccc, white, target, format, colors, n, flags_out); break;
        default: XcmsTekHVCWhiteShiftColors(ccc, white, target, format, colors, n, flags_out); break;
        }
        break;
    }
    case 9: {
        static XcmsCompressionProc const kCompress[] = {nullptr, XcmsCIELabClipL, XcmsCIELuvClipLuv,
                                                        XcmsTekHVCClipVC};
        static XcmsWhiteAdjustProc const kAdjust[] = {nullptr, XcmsCIELabWhiteShiftColors,
                                                      XcmsTekHVCWhiteShiftColors};
        // Separate bits of pick steer the arguments. With 46, bit 0 is clear, so the screen is 0;
        // bit 1 passes the visual; 11 % 4 selects XcmsTekHVCClipVC and 2 % 3 selects
        // XcmsTekHVCWhiteShiftColors. With bit 0 set, the screen number comes from the selector
        // and need not exist.
        const int screen = (pick & 1) ? int(Arg(call, kSmall)) : 0;
        Visual *visual = (pick & 2) ? XDefaultVisual(display_, 0) : nullptr;
        Announce("XcmsCreateCCC", Text("XcmsCreateCCC(dpy, %d, %s, %s, ...)", screen, visual ? "visual" : "NULL",
                                       white ? "white" : "NULL"));
        XcmsCCC created = XcmsCreateCCC(display_, screen, visual, white, kCompress[(pick >> 2) % 4], nullptr,
                                        kAdjust[(pick >> 4) % 3], nullptr);
        // The creation is closed before the pool is touched, since the eviction below announces a
        // call of its own.
        Done();
        // A refused creation returns NULL and must not enter the pool, where NULL is never
        // expected.
        if (created) {
            if (cccs_.size() >= kMaxCccs) {
                Announce("XcmsFreeCCC", "XcmsFreeCCC(oldest) [pool bound]");
                XcmsFreeCCC(cccs_.front());
                Done();
                cccs_.erase(cccs_.begin());
            }
            cccs_.push_back(created);
        }
        // Returns rather than breaks, because every announcement of this case is already closed
        // and the shared Done would run once too often.
        return;
    }
    case 10: {
        // Out of the pool first, so that the pool never holds a freed CCC;
        // the default and the colormap's are the layer's and stay.
        auto found = std::find(cccs_.begin(), cccs_.end(), ccc);
        // Erasing removes only the pool entry; the local ccc still holds the handle for the free
        // below.
        if (found != cccs_.end()) cccs_.erase(found);
        Announce("XcmsFreeCCC", Text("XcmsFreeCCC(%s)", c));
        XcmsFreeCCC(ccc);
        break;
    }
    case 11:
        Announce("XcmsSetCCCOfColormap", Text("XcmsSetCCCOfColormap(dpy, 0x%lx, %s)", colormap, c));
        XcmsSetCCCOfColormap(display_, colormap, ccc);
        break;
    case 12:
        // One announcement covers all five accessors, so a fault in any of them is reported under
        // this joint name.
        Announce("XcmsCCC queries", Text("XcmsDisplayOfCCC ... XcmsClientWhitePointOfCCC(%s)", c));
        XcmsDisplayOfCCC(ccc);
        XcmsVisualOfCCC(ccc);
        XcmsScreenNumberOfCCC(ccc);
        XcmsScreenWhitePointOfCCC(ccc);
        XcmsClientWhitePointOfCCC(ccc);
        break;
    case 13:
        Announce("XcmsSetWhitePoint", Text("XcmsSetWhitePoint(%s, %s)", c, white ? "white" : "NULL"));
        XcmsSetWhitePoint(ccc, white);
        break;
    case 14: {
        Announce("XcmsSetCompressionProc", Text("XcmsSetCompressionProc(%s, ...)", c));
        // The two procedures are switched independently: non_null governs compression and bit 0 of
        // pick the white adjustment. NULL takes a procedure away. The setting stays with the CCC,
        // so it affects later conversions that use it.
        XcmsSetCompressionProc(ccc, non_null ? XcmsCIELabClipab : nullptr, nullptr);
        Done();
        Announce("XcmsSetWhiteAdjustProc", Text("XcmsSetWhiteAdjustProc(%s, ...)", c));
        XcmsSetWhiteAdjustProc(ccc, (pick & 1) ? XcmsCIELuvWhiteShiftColors : nullptr, nullptr);
        break;
    }
    case 15: {
        // Keeps the text before the first colon, so "CIEXYZ:0.3/0.2/0.1" gives "CIEXYZ". Without a
        // colon, find returns npos and the whole string is used.
        const std::string prefix = call.bytes.substr(0, call.bytes.find(':'));
        // The extra byte places the terminator right before the fence, so a scan that runs past it
        // faults. This overwrites the white points in input_, which this case does not use.
        char *text = non_null ? input_.Place(prefix.c_str(), prefix.size() + 1) : nullptr;
        Announce("XcmsFormatOfPrefix", Text("XcmsFormatOfPrefix(%s)", text ? DescribeBytes(prefix).c_str() : "NULL"));
        XcmsFormatOfPrefix(text);
        Done();
        Announce("XcmsPrefixOfFormat", Text("XcmsPrefixOfFormat(0x%lx)", format));
        XcmsPrefixOfFormat(format);
        break;
    }
    case 16: {
        const char *text = input_.Place(call.bytes.c_str(), call.bytes.size() + 1);
        // Room for the two results of XcmsAllocNamedColor, the screen colour and the exact one.
        // The second ends at the fence, so a write beyond it faults.
        XcmsColor *pair = reinterpret_cast<XcmsColor *>(output_.Zeroed(2 * sizeof(XcmsColor)));
        if (pick & 1) {
            Announce("XcmsAllocNamedColor", Text("XcmsAllocNamedColor(dpy, 0x%lx, %s, 0x%lx)", colormap,
                                                 non_null ? DescribeBytes(call.bytes).c_str() : "NULL", format));
            XcmsAllocNamedColor(display_, colormap, non_null ? text : nullptr, pair, pair + 1, format);
        } else {
            Announce("XcmsAllocColor", Text("XcmsAllocColor(dpy, 0x%lx, %s, 0x%lx)", colormap,
                                            non_null ? "colour" : "NULL", format));
            XcmsAllocColor(display_, colormap, non_null ? colors : nullptr, format);
        }
        break;
    }
    case 17:
        if (pick & 1) {
            Announce("XcmsQueryColors", Text("XcmsQueryColors(dpy, 0x%lx, colours, %u, 0x%lx)", colormap, n, format));
            XcmsQueryColors(display_, colormap, non_null ? colors : nullptr, n, format);
        } else {
            Announce("XcmsQueryColor", Text("XcmsQueryColor(dpy, 0x%lx, %s, 0x%lx)", colormap, Ptr(non_null), format));
            XcmsQueryColor(display_, colormap, non_null ? colors : nullptr, format);
        }
        break;
    case 18:
        if (pick & 1) {
            Announce("XcmsStoreColors", Text("XcmsStoreColors(dpy, 0x%lx, colours, %u)", colormap, n));
            // Only the array form takes compression flags; the single-colour form below has no
            // such parameter.
            XcmsStoreColors(display_, colormap, non_null ? colors : nullptr, n, flags_out);
        } else {
            Announce("XcmsStoreColor", Text("XcmsStoreColor(dpy, 0x%lx, %s)", colormap, Ptr(non_null)));
            XcmsStoreColor(display_, colormap, non_null ? colors : nullptr);
        }
        break;
    default: {
        // New spaces and function sets, described in records of the
        // program's, are refused; NULL too.
        XcmsColorSpace *space = reinterpret_cast<XcmsColorSpace *>(input_.Zeroed(sizeof(XcmsColorSpace)));
        space->prefix = "pellmarkspace";
        space->id = 0x40000000ul;
        // The list of spaces in a function set ends with a null pointer, so this one holds a
        // single space. Both procedures of the set stay null.
        XcmsColorSpace *spaces[] = {space, nullptr};
        XcmsFunctionSet set{spaces, nullptr, nullptr};
        Announce("XcmsAddColorSpace", Text("XcmsAddColorSpace(%s)", Ptr(non_null)));
        XcmsAddColorSpace(non_null ? space : nullptr);
        Done();
        Announce("XcmsAddFunctionSet", Text("XcmsAddFunctionSet(%s)", Ptr(non_null)));
        XcmsAddFunctionSet(non_null ? &set : nullptr);
        break;
    }
    }
    Done();
}

}  // namespace robustness
