/*
 * Turns a seed into a repeatable stream of Xlib-style calls, mixing ordinary values with ones at
 * and past the limits of 16-bit and 32-bit arithmetic. Next() picks an operation by weight, draws
 * its arguments through the helper methods and appends the result to the caller's list; now and
 * then it appends a whole scenario from ExtremeGeometryCases() instead. Objects appear as
 * selectors, a kind combined with random bits, because nothing is called here and no real id is
 * known. Randomness comes from one state that Bits() advances, so adding, removing or reordering a
 * draw changes whatever follows for the same seed.
 */
#include "call_generator.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <utility>

namespace robustness {

namespace {

// Xlib's constant values, spelled out: this file makes call lists and never
// calls the layer, so it does not include the Xlib header.
constexpr int64_t kLineSolid = 0, kLineOnOffDash = 1;
// The butt cap is 1 and not 0, because Xlib gives 0 to CapNotLast; the miter join really is 0.
constexpr int64_t kCapButt = 1, kJoinMiter = 0;
constexpr int64_t kComplex = 0, kCoordModeOrigin = 0;
// Arc angles count in 64ths of a degree, so a full turn is 360 * 64 = 23040 and a quarter turn is
// 5760.
constexpr int64_t kFullCircle = 360 * 64;

// One row of the selection table. Weights are relative: an operation of weight 22 comes up
// twenty-two times as often as one of weight 1, and raising one weight lowers the share of the
// others. The check below the table compares numbers of rows only, so keep one row for each
// operation.
struct Weighted {
    Op op;
    uint32_t weight;
};

// Drawing dominates, as in a real client; the display is opened and closed
// now and then, so that calls through a closed display and ids from before a
// close come up in every long run.
const Weighted kOps[] = {
    {Op::OpenDisplay, 3},     {Op::CloseDisplay, 2},      {Op::ScreenQuery, 8},
    {Op::LockPending, 3},     {Op::QueryExtension, 3},    {Op::InternAtom, 6},
    {Op::LookupAtomName, 4},     {Op::FreeNull, 1},          {Op::CreateSimpleWindow, 7},
    {Op::DestroyWindow, 5},   {Op::MapWindow, 6},         {Op::UnmapWindow, 4},
    {Op::ClearWindow, 5},     {Op::RaiseWindow, 2},       {Op::StoreName, 4},
    {Op::SelectInput, 4},     {Op::SetWMProtocols, 3},    {Op::GetWindowAttributes, 4},
    {Op::GetGeometry, 4},     {Op::ClearArea, 8},         {Op::ResizeWindow, 6},
    {Op::MoveWindow, 3},      {Op::MoveResizeWindow, 3},  {Op::SetWindowBackground, 3},
    {Op::Pending, 12},        {Op::NextEvent, 8},         {Op::PeekEvent, 3},
    {Op::CheckTypedEvent, 6}, {Op::CheckMaskEvent, 6},    {Op::Sync, 5},
    {Op::Flush, 6},           {Op::LookupString, 5},      {Op::LookupKeysym, 4},
    {Op::KeysymToString, 3},  {Op::StringToKeysym, 3},    {Op::CreatePixmap, 12},
    {Op::CreateBitmapFromData, 6}, {Op::FreePixmap, 8},   {Op::CreateGC, 10},
    {Op::ChangeGC, 14},       {Op::FreeGC, 6},            {Op::SetForeground, 10},
    {Op::SetBackground, 4},   {Op::SetFont, 6},           {Op::SetLineAttributes, 16},
    {Op::SetFunction, 8},     {Op::SetClipMask, 10},      {Op::SetClipOrigin, 6},
    {Op::SetClipRectangles, 8}, {Op::AllocColor, 3},      {Op::QueryColor, 3},
    {Op::AllocNamedColor, 4}, {Op::DrawPoint, 10},        {Op::DrawPoints, 10},
    {Op::DrawLine, 22},       {Op::DrawLines, 14},        {Op::DrawSegments, 12},
    {Op::DrawRectangle, 16},  {Op::DrawRectangles, 12},   {Op::FillRectangle, 16},
    {Op::FillRectangles, 10}, {Op::DrawArc, 18},          {Op::DrawArcs, 12},
    {Op::FillArc, 18},        {Op::FillArcs, 12},         {Op::FillPolygon, 16},
    {Op::CopyArea, 14},       {Op::CreateImage, 8},       {Op::DestroyImage, 5},
    {Op::GetPixel, 5},        {Op::PutPixel, 5},          {Op::PutImage, 12},
    {Op::GetImage, 8},        {Op::LoadQueryFont, 5},     {Op::FreeFont, 3},
    {Op::TextWidth, 6},       {Op::DrawString, 12},       {Op::DrawImageString, 6},
    {Op::RegisterChild, 1},   {Op::WaitChild, 2},         {Op::KillChild, 2},
    {Op::InitImage, 3},       {Op::SubImage, 3},          {Op::AddPixel, 2},
    {Op::GcMember, 10},       {Op::WindowAttribute, 8},   {Op::ColorString, 4},
    {Op::KeyMapping, 3},      {Op::Resources, 3},         {Op::ErrorCalls, 2},
    {Op::DisplayInfo, 4},     {Op::EventMore, 6},         {Op::FontMore, 4},
    {Op::PointerFocus, 2},    {Op::ColormapCall, 3},
    {Op::RegionCall, 6},      {Op::PropertyCall, 5},      {Op::WmHintCall, 6},
    {Op::TextPropertyCall, 3}, {Op::WindowMore, 8},       {Op::Text16Call, 6},
    {Op::FontSetCall, 5},     {Op::InputMethodCall, 4},   {Op::ScreenMore, 4},
    {Op::InputControl, 4},    {Op::KeyMore, 3},           {Op::SelectionCall, 4},
    {Op::ColorMore, 3},       {Op::MiscCall, 5},          {Op::ExtensionCall, 2},
    {Op::ColorManagement, 5}, {Op::OutputMethod, 4},      {Op::X10Call, 3},
    {Op::ResourceMore, 2},    {Op::HookCall, 2},
};

// Every operation has its weight: one the table left out would never run,
// and the calls only it makes would go untested.
static_assert(sizeof kOps / sizeof kOps[0] == size_t(Op::Count), "an operation without a weight");

uint32_t TotalWeight() {
    uint32_t total = 0;
    for (const Weighted &w : kOps) total += w.weight;
    return total;
}

// Packs a value as 16 bits, low byte first, whatever the byte order of the machine. Higher bits
// are dropped: 300 (0x012C) becomes 2C 01, while 65535 and -1 both become FF FF, so a value
// outside the 16-bit range arrives wrapped, not clamped.
void AppendShort(std::string *bytes, int64_t value) {
    const uint16_t v = uint16_t(value);
    bytes->push_back(char(v & 0xFF));
    bytes->push_back(char(v >> 8));
}

// The position of a number in the list is its meaning to whoever carries out the call, so values
// must not be reordered. The language evaluates a braced list from left to right, which also fixes
// the order of the random draws written inside one.
Call MakeCall(Op op, std::initializer_list<int64_t> args) {
    Call call;
    call.op = op;
    call.args = args;
    return call;
}

// A star of `points` tips around (cx, cy), outer and inner radius r and q.
std::string Star(int points, int cx, int cy, int r, int q) {
    std::string bytes;
    for (int i = 0; i < points; ++i) {
        // The vertices step evenly round one full turn, and the radius alternates between r and q.
        // With 40 points the step is 9 degrees: around (380, 260) with radii 200 and 80 the first
        // vertex is (580, 260) and the second (459, 273). The count has to be even and at least 2,
        // since the halving is an integer division and its result is a divisor.
        const double angle = 3.141592653589793 * i / (points / 2);
        const int radius = i % 2 ? q : r;
        AppendShort(&bytes, cx + std::lround(std::cos(angle) * radius));
        AppendShort(&bytes, cy + std::lround(std::sin(angle) * radius));
    }
    return bytes;
}

// Four bytes for each point, x before y, the same layout that Records() gives for the pattern
// "cc". The byte length divided by 4 is therefore the count to declare in the call.
std::string PointBytes(const std::vector<std::pair<int, int>> &points) {
    std::string bytes;
    for (const auto &point : points) {
        AppendShort(&bytes, point.first);
        AppendShort(&bytes, point.second);
    }
    return bytes;
}

}  // namespace

// The seed goes through the mixing step first: neighbouring seeds would
// otherwise give the same sequence shifted by one draw.
CallGenerator::CallGenerator(uint64_t seed, Profile profile) : state_(seed), profile_(profile) {
    // Both steps replace the state with an output of the generator, overwriting the plain
    // increment that Bits() has just stored. That is what moves neighbouring seeds to unrelated
    // places in the sequence.
    state_ = Bits() ^ 0x2545F4914F6CDD1Dull;
    state_ = Bits();
}

// splitmix64: small, fast and the same on every platform.
uint64_t CallGenerator::Bits() {
    // The state itself only ever moves by this odd constant, so it passes through all 2^64 values
    // before repeating; the scrambling below works on a copy and never feeds back. The arithmetic
    // is unsigned, so its overflow is well defined.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Gives 0 to n - 1. A bound of 0 gives 0 without using up a draw, whereas any other bound, 1
// included, advances the state once. The remainder favours low values very slightly, which does
// not matter with 64 bits against a 32-bit bound.
uint32_t CallGenerator::UniformBelow(uint32_t n) { return n ? uint32_t(Bits() % n) : 0; }
// Compares a draw from 0 to 99 with p, so 0 is never true and 100 or more is always true.
bool CallGenerator::Percent(uint32_t p) { return UniformBelow(100) < p; }

// Each entry has the same chance, so writing a value twice doubles its share. The whole list is
// evaluated before the choice: an entry such as uint32_t(Bits()) uses up a draw even when another
// entry wins. The list must not be empty, because element 0 would be read all the same.
template <class T>
T CallGenerator::OneOf(std::initializer_list<T> values) {
    return values.begin()[UniformBelow(uint32_t(values.size()))];
}

// Covers the full signed 32-bit range, negative values included, and widens it to the 64-bit type
// that arguments are stored in.
int64_t CallGenerator::AnyInt() { return int32_t(uint32_t(Bits())); }

// A signed position. Moderate stays within -200 to 1000. Otherwise the roll gives 35% near a
// normal window (-50 to 849), 10% somewhat outside it (-2000 to 4000), 10% around the 16-bit
// limits, 10% large powers of two, 10% the ends of int, and 25% any int at all. The roll is drawn
// before the profile is looked at, so Moderate spends it too.
int64_t CallGenerator::Coordinate() {
    const uint32_t roll = UniformBelow(100);
    if (profile_ == Profile::Moderate) return int64_t(UniformBelow(1201)) - 200;
    if (roll < 35) return int64_t(UniformBelow(900)) - 50;
    if (roll < 45) return int64_t(UniformBelow(6001)) - 2000;
    if (roll < 55) return OneOf<int64_t>({-32768, -32767, 32767, 32768, 65535, 65536, -65536, -32769});
    // 1 << 27 and 134217728 are the same number, so positive 2^27 has twice the chance of the
    // other entries here.
    if (roll < 65) return OneOf<int64_t>({1 << 20, -(1 << 20), 1 << 27, -(1 << 27), 1 << 30, -(1 << 30),
                                          134217728, 1 << 24});
    if (roll < 75) return OneOf<int64_t>({INT_MIN, INT_MAX, INT_MAX - 1, INT_MIN + 1});
    return AnyInt();
}

// An unsigned size, held in 64 bits so that values above INT_MAX stay positive. Moderate never
// exceeds 1200; otherwise the ranges climb from 0 to 800, through 800 to 4096 and the 16-bit
// limits, up to any 32-bit number. Zero can come up under both profiles, so empty shapes are part
// of the mix.
int64_t CallGenerator::Extent() {
    const uint32_t roll = UniformBelow(100);
    if (profile_ == Profile::Moderate) return roll < 90 ? int64_t(UniformBelow(801)) : int64_t(UniformBelow(1201));
    if (roll < 35) return UniformBelow(801);
    if (roll < 45) return OneOf<int64_t>({0, 1});
    if (roll < 55) return 800 + UniformBelow(3297);
    if (roll < 65) return OneOf<int64_t>({32767, 32768, 65535, 65536});
    // The last two entries do not fit a signed int: read as one, 2^31 turns into INT_MIN and
    // UINT_MAX into -1.
    if (roll < 75) return OneOf<int64_t>({1 << 27, 1 << 30, INT_MAX, int64_t(1u << 31), UINT_MAX});
    return uint32_t(Bits());
}

// Sizes of new drawables and images: either cheap or so large that they
// must fail. Sizes in between would only measure how fast memory is filled.
void CallGenerator::AllocationSize(int64_t *width, int64_t *height) {
    // The profile plays no part here, so Moderate runs also ask for the impossible sizes in the
    // last branch. The results are written through the pointers on every path, and callers must
    // run this before they build an argument list that uses them.
    const uint32_t roll = UniformBelow(100);
    if (roll < 55) {
        *width = 1 + UniformBelow(100);
        *height = 1 + UniformBelow(100);
    } else if (roll < 70) {
        *width = UniformBelow(801);
        *height = UniformBelow(801);
    } else if (roll < 80) {
        *width = 760;
        *height = 520;
    } else if (roll < 85) {
        *width = 1 + UniformBelow(2048);
        *height = 1 + UniformBelow(2048);
    } else if (roll < 90) {
        *width = OneOf<int64_t>({0, 1, 2});
        *height = OneOf<int64_t>({0, 1, 2});
    } else {
        // Both sides are at least 65536 in this branch, so the smallest request is 65536 * 65536 =
        // 2^32 pixels, already more than a 32-bit count can hold. The index bound below is the
        // length of this array and has to change with it.
        const int64_t huge[] = {65536, 1 << 20, INT_MAX, int64_t(1u << 31), UINT_MAX, 0x40000001};
        *width = huge[UniformBelow(6)];
        *height = OneOf<int64_t>({65536, INT_MAX, UINT_MAX, 0x40000001});
        // The two lists differ: 1 << 20 and 2^31 are offered for the width alone. Swapping half
        // the time lets the height take them as well.
        if (Percent(50)) std::swap(*width, *height);
    }
}

// Angles in 64ths of a degree. The first group is whole degrees from -720 to 720, that is -46080
// to 46080, so arcs of more than one turn and of negative direction are common.
int64_t CallGenerator::Angle() {
    const uint32_t roll = UniformBelow(100);
    if (roll < 30) return (int64_t(UniformBelow(1441)) - 720) * 64;
    if (roll < 50) return OneOf<int64_t>({0, kFullCircle, -kFullCircle, kFullCircle - 1, 5760, -5760, 64});
    // These limits are used under both profiles. Moderate narrows only the final group, to -50000
    // up to 49999, so its angles are not bounded as its coordinates are.
    if (roll < 65) return OneOf<int64_t>({INT_MIN, INT_MAX, 32768, -32768, 46080, 32767});
    return profile_ == Profile::Moderate ? int64_t(UniformBelow(100000)) - 50000 : AnyInt();
}

// Width 0 is frequent on purpose of the ranges: it is in the first group under both profiles, and
// in X it means the thin line that the server draws its own way. Moderate goes no further than 10;
// otherwise 3 to 50, the integer limits and any unsigned 32-bit width follow.
int64_t CallGenerator::LineWidth() {
    const uint32_t roll = UniformBelow(100);
    if (profile_ == Profile::Moderate) return roll < 60 ? UniformBelow(3) : UniformBelow(11);
    if (roll < 40) return UniformBelow(3);
    if (roll < 60) return 3 + UniformBelow(48);
    if (roll < 75) return OneOf<int64_t>({32767, 65535, 1 << 27, INT_MAX, int64_t(1u << 31), UINT_MAX});
    return uint32_t(Bits());
}

// The listed colours fit in 24 bits. The remaining 40% use all 32 bits, so pixels with a non-zero
// top byte come up regularly.
int64_t CallGenerator::Pixel() {
    if (Percent(60)) return OneOf<int64_t>({0, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 1, 0x123456});
    return uint32_t(Bits());
}

// Draws positions that will be packed by AppendShort(), which is why the extremes stop near the
// 16-bit limits.
int64_t CallGenerator::Short() {
    if (profile_ == Profile::Moderate) return int64_t(UniformBelow(1201)) - 200;
    const uint32_t roll = UniformBelow(100);
    if (roll < 50) return int64_t(UniformBelow(900)) - 50;
    // 65535 is packed to the same two bytes as -1, so that bit pattern has two chances in five
    // here.
    if (roll < 65) return OneOf<int64_t>({-32768, 32767, -1, 0, 65535});
    return int16_t(uint16_t(Bits()));
}

// How many records to make: none in 10%, one or two in 10%, 3 to 32 in 70%. The limit applies only
// to the last tenth of a Hostile run, and Moderate uses 0 to 64 there instead. A limit below 64
// would therefore not hold; the callers here pass 120 or more.
size_t CallGenerator::ElementCount(size_t max_elements) {
    const uint32_t roll = UniformBelow(100);
    if (roll < 10) return 0;
    if (roll < 20) return 1 + UniformBelow(2);
    if (roll < 90) return 3 + UniformBelow(30);
    if (profile_ == Profile::Moderate) return UniformBelow(65);
    return UniformBelow(uint32_t(max_elements) + 1);
}

// The count that a call declares for its data: right in 75%, zero in 8%, negative in 8%, and too
// small in the rest. It never exceeds the number of elements really present, since a larger one
// would describe memory that the bytes do not cover.
int64_t CallGenerator::Count(size_t elements) {
    const uint32_t roll = UniformBelow(100);
    if (roll < 75) return int64_t(elements);
    if (roll < 83) return 0;
    if (roll < 91) return OneOf<int64_t>({-1, INT_MIN, -100});
    // With 10 elements this gives 0 to 9. No elements gives 0 straight away.
    return elements ? int64_t(UniformBelow(uint32_t(elements))) : 0;
}

// Builds an array of fixed-size records, one 16-bit field for each letter of the pattern. A record
// takes twice as many bytes as the pattern has letters: "cc" is 4, "ccee" 8 and "cceeaa" 12.
// Callers divide the length by that same number to get the count, so a pattern and its divisor
// must change together.
std::string CallGenerator::Records(size_t max_elements, const char *pattern) {
    const size_t n = ElementCount(max_elements);
    std::string bytes;
    for (size_t i = 0; i < n; ++i) {
        for (const char *p = pattern; *p; ++p) {
            int64_t v = 0;
            // 'c' draws a coordinate and 'e' an extent, and every other letter draws an angle.
            // Angles can exceed 16 bits and wrap when packed: two full turns, 46080, read back as
            // a signed short are -19456.
            if (*p == 'c') v = Short();
            else if (*p == 'e') v = profile_ == Profile::Moderate ? int64_t(UniformBelow(1201))
                                      : (Percent(60) ? int64_t(UniformBelow(801)) : int64_t(uint16_t(Bits())));
            else v = Angle();
            AppendShort(&bytes, v);
        }
    }
    return bytes;
}

// Mostly the display in use (85%), with 8% null and 7% stale.
int64_t CallGenerator::DisplaySel() {
    const uint32_t roll = UniformBelow(100);
    const int kind = roll < 85 ? kCurrentDisplay : roll < 93 ? kNullDisplay : kStaleDisplay;
    return Selector(kind, uint32_t(Bits()));
}

// Takes every kind with equal chance, which relies on the kinds being numbered from 0 up to
// kDrawableKinds - 1. A literal id is the one kind that gets chosen numbers; the others carry 32
// random bits.
int64_t CallGenerator::DrawableSel() {
    const int kind = int(UniformBelow(kDrawableKinds));
    if (kind == kLiteralId) {
        // The random entry is one of eleven, so ten times in eleven the literal is a small number
        // or one at a 32-bit limit.
        const uint32_t id = OneOf<uint32_t>({0, 1, 2, 3, 7, 100, 5000, 0x7FFFFFFF, 0xFFFFFFFF,
                                             0x80000000, uint32_t(Bits())});
        return Selector(kLiteralId, id);
    }
    return Selector(kind, uint32_t(Bits()));
}

// The drawable that a call works on. 78% go straight to live windows, pixmaps and bitmaps, so that
// drawing gets past the argument checks often enough to reach the real work; the remaining 22%
// take whatever DrawableSel() gives.
int64_t CallGenerator::TargetSel() {
    const uint32_t roll = UniformBelow(100);
    if (roll < 45) return Selector(kLiveWindow, uint32_t(Bits()));
    if (roll < 70) return Selector(kLivePixmap, uint32_t(Bits()));
    if (roll < 78) return Selector(kLiveBitmap, uint32_t(Bits()));
    return DrawableSel();
}

// The thresholds add up, so the shares are 65% live, 12% default, 8% null, 10% freed and 5% stale.
int64_t CallGenerator::GcSel() {
    const uint32_t roll = UniformBelow(100);
    const int kind = roll < 65 ? kLiveGc : roll < 77 ? kDefaultGc : roll < 85 ? kNullGc
                   : roll < 95 ? kFreedGc : kStaleGc;
    return Selector(kind, uint32_t(Bits()));
}

// Shares are 70% loaded, 15% fake and 15% null. This selects a font structure; FontIdSel() selects
// a font by number, and the two kinds are not interchangeable.
int64_t CallGenerator::FontStructSel() {
    const uint32_t roll = UniformBelow(100);
    const int kind = roll < 70 ? kLoadedFont : roll < 85 ? kFakeFont : kNullFont;
    return Selector(kind, uint32_t(Bits()));
}

// 60% ids of loaded fonts, 20% ids of freed ones, and 20% plain numbers that need not belong to a
// font.
int64_t CallGenerator::FontIdSel() {
    const uint32_t roll = UniformBelow(100);
    if (roll < 60) return Selector(kLoadedFontId, uint32_t(Bits()));
    if (roll < 80) return Selector(kFreedFontId, uint32_t(Bits()));
    return Selector(kLiteralFont, OneOf<uint32_t>({0, 1, 2, 0xFFFFFFFF, uint32_t(Bits())}));
}

int64_t CallGenerator::ImageSel() {
    return Selector(Percent(85) ? kPoolImage : kNullImage, uint32_t(Bits()));
}

// Text as clients send it: plain ASCII, valid multi-byte UTF-8, invalid
// UTF-8 (stray continuation bytes, overlong forms, surrogates, truncated
// sequences), bytes of every value, and NUL bytes inside the length.
std::string CallGenerator::Text(size_t max_length) {
    // The argument limits only the long tenth of the texts. The other nine tenths are 0 to 39
    // bytes whatever is passed, so Text(12) can still return 39 bytes.
    const size_t length = Percent(90) ? UniformBelow(40) : UniformBelow(uint32_t(max_length) + 1);
    std::string text;
    const uint32_t style = UniformBelow(5);
    static const char *const kPieces[] = {"\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80", "\x80", "\xbf",
                                          "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe2\x82",
                                          "\xff", "\xfe", "\xf8\x88\x80\x80\x80"};
    while (text.size() < length) {
        switch (style) {
        case 0: text += char('a' + UniformBelow(26)); break;
        // The bound 3 keeps this style to the first three pieces, which are the valid sequences,
        // while the next style uses all twelve. New pieces therefore have to go after the third,
        // and the bound 12 has to follow the length of the array.
        case 1: text += Percent(70) ? std::string(1, char(' ' + UniformBelow(95))) : std::string(kPieces[UniformBelow(3)]); break;
        case 2: text += Percent(50) ? std::string(1, char('A' + UniformBelow(26))) : std::string(kPieces[UniformBelow(12)]); break;
        case 3: text += char(Bits()); break;
        default: text += Percent(10) ? '\0' : char('0' + UniformBelow(10)); break;
        }
    }
    // A piece of several bytes can overshoot the wanted length. Cutting it back makes the length
    // exact, and can leave an incomplete sequence at the end even in the style made of valid ones:
    // with one byte left, the three bytes E2 82 AC shrink to E2.
    text.resize(length);
    return text;
}

// XLFD names well formed and not: every field, keywords that pick the face,
// the weight and the slant, pixel sizes from 0 to far beyond int, too few or
// too many fields, and names of many kilobytes.
std::string CallGenerator::FontName() {
    const uint32_t roll = UniformBelow(100);
    if (roll < 10) return OneOf<const char *>({"fixed", "helvetica", "courier", "-misc-fixed-medium-r-normal--13-*",
                                               "*", "", "-", "--", "mono", "BOLD ITALIC"});
    if (roll < 15) return Text(600);
    if (roll < 18) {
        std::string huge(size_t(4096 + UniformBelow(60000)), '-');
        // Letters are scattered over a run of hyphens in steps of 1 to 7, so the name splits into
        // a very large number of short or empty fields.
        for (size_t i = 0; i < huge.size(); i += 1 + UniformBelow(7)) huge[i] = char('a' + UniformBelow(26));
        return huge;
    }
    std::string size;
    if (profile_ == Profile::Moderate) {
        size = std::to_string(UniformBelow(200));
    } else {
        // The sizes include the last int, the number after it, one too long for 64 bits, and forms
        // that number parsers treat differently, such as a leading blank, a plus sign and a hex
        // prefix. "-5" brings its own hyphen, so it reads as an empty field followed by 5.
        size = OneOf<const char *>({"13", "0", "*", "", "-5", "1", "2147483647", "2147483648",
                                    "99999999999999999999", "-2147483648", "0x10", " 12", "+7", "500",
                                    "100000", "65535"});
        // Replaces the size just drawn in a fifth of the cases, which gives ordinary sizes from 0
        // to 1999 a place beside the special ones.
        if (Percent(20)) size = std::to_string(UniformBelow(2000));
    }
    const char *families[] = {"fixed", "courier", "helvetica", "times", "*", "", "mono", "dejavu sans mono"};
    const char *weights[] = {"medium", "bold", "*", "", "demibold", "BOLD"};
    const char *slants[] = {"r", "i", "o", "*", "", "ri"};
    // Seven fields, each led by a hyphen, ending with the pixel size, for instance
    // "-misc-fixed-bold-r-normal--13". The three index bounds are the lengths of the arrays above
    // and must follow them.
    std::string name = "-" + std::string(OneOf<const char *>({"misc", "adobe", "*", ""})) + "-" +
                       families[UniformBelow(8)] + "-" + weights[UniformBelow(6)] + "-" + slants[UniformBelow(6)] + "-" +
                       OneOf<const char *>({"normal", "*", ""}) + "-" + OneOf<const char *>({"", "*"}) + "-" +
                       size;
    // Adds 0, 2, 4 or 6 pieces to the seven fields. "iso8859-1" holds a hyphen of its own and so
    // counts as two fields, which lets a name come out at, below or above the fourteen fields of a
    // full XLFD name.
    const uint32_t tail = UniformBelow(4);
    for (uint32_t i = 0; i < tail * 2; ++i) name += "-" + std::string(OneOf<const char *>({"*", "", "75", "iso8859-1"}));
    if (Percent(15)) name += "-italic-oblique";
    return name;
}

// The fixed list mixes known names, different letter case, hex and rgb forms, an empty name, a
// blank and a hex form with too many digits. The other 40% are arbitrary text, which may hold NUL
// bytes and invalid UTF-8.
std::string CallGenerator::ColorName() {
    if (Percent(60))
        return OneOf<const char *>({"black", "white", "red", "green", "blue", "yellow", "cyan", "magenta",
                                    "gray", "grey", "orange", "purple", "RED", "#ff0000", "#fff", "rgb:ff/00/00",
                                    "", " ", "gray50", "#12345678901234567890"});
    return Text(300);
}

// MakeCall() with data attached. Calls without data leave the bytes empty, so an empty string
// alone does not tell a null pointer from an empty one; operations that need the difference carry
// a flag among their numbers.
Call CallGenerator::Make(Op op, std::initializer_list<int64_t> args, std::string bytes) {
    Call call = MakeCall(op, args);
    call.bytes = std::move(bytes);
    return call;
}

// Appends 23 values in the member order of Xlib's XGCValues, after whatever the call already
// holds: they start at index 4 for CreateGC and at index 3 for ChangeGC. That order is not the
// order of the mask bits; the arc mode is the eleventh value here but bit 22 of the mask. All the
// values are written whichever bits are set, so their positions never shift.
void CallGenerator::GcValues(Call *call) {
    // In range three times in four, otherwise any int. The range is the number of values allowed,
    // so style(4) draws 0 to 3.
    const auto style = [&](int64_t range) { return Percent(75) ? int64_t(UniformBelow(uint32_t(range))) : AnyInt(); };
    std::vector<int64_t> &a = call->args;
    // The raster functions of X run from 0 to 15, so 16 is the first value past the end.
    a.push_back(Percent(80) ? int64_t(UniformBelow(16)) : OneOf<int64_t>({17, -1, 16, INT_MAX}));  // function
    a.push_back(Percent(70) ? int64_t(UINT32_MAX) : int64_t(uint32_t(Bits())));          // plane mask
    a.push_back(Pixel());
    a.push_back(Pixel());
    a.push_back(LineWidth());
    a.push_back(Percent(75) ? int64_t(UniformBelow(3)) : OneOf<int64_t>({99, -1, 3, INT_MIN}));  // line style
    a.push_back(style(4));   // cap
    a.push_back(style(3));   // join
    a.push_back(style(4));   // fill style
    a.push_back(style(2));   // fill rule
    a.push_back(style(2));   // arc mode
    a.push_back(DrawableSel());  // tile
    a.push_back(DrawableSel());  // stipple
    a.push_back(Coordinate());
    a.push_back(Coordinate());
    a.push_back(FontIdSel());
    a.push_back(style(2));   // subwindow mode
    // A flag drawn from 0 to 2, so that a value other than plain true and false is seen too.
    a.push_back(UniformBelow(3));   // graphics exposures
    a.push_back(Coordinate());
    a.push_back(Coordinate());
    a.push_back(DrawableSel());  // clip mask
    a.push_back(Coordinate());   // dash offset
    // Kept as a signed byte, -128 to 127, so zero and negative dash lengths are included.
    a.push_back(int64_t(int8_t(Bits())));  // dashes
}

// Appends to the list without clearing it. An ordinary round adds one call, while a named case
// adds all its calls together, so a caller must not take the number of rounds for the number of
// calls.
void CallGenerator::Next(std::vector<Call> *out) {
    // Now and then one of the named cases, exactly as it stands on its own.
    if (UniformBelow(1000) < 2) {
        // One selector of each sort is drawn for the whole case, so its calls all carry the same
        // window and the same GC.
        const std::vector<NamedCase> cases =
            ExtremeGeometryCases(Selector(kLiveWindow, uint32_t(Bits())), Selector(kLiveGc, uint32_t(Bits())));
        // Only Hostile runs use the case. A Moderate run has spent the draws and goes on to an
        // ordinary operation, so it never gets these extreme numbers from here.
        if (profile_ == Profile::Hostile) {
            for (const Call &call : cases[UniformBelow(uint32_t(cases.size()))].calls) out->push_back(call);
            return;
        }
    }
    // Computed on the first call and shared by all generators, which is sound because the table is
    // constant.
    static const uint32_t total = TotalWeight();
    uint32_t pick = UniformBelow(total);
    Op op = kOps[0].op;
    // Walks the table, taking off each weight until the rest falls inside one. OpenDisplay weighs
    // 3 and CloseDisplay 2, so a pick of 4 leaves 1 after the first row and lands on CloseDisplay.
    // The pick is below the total, so a row is always found and the starting value of op is never
    // what decides.
    for (const Weighted &w : kOps) {
        if (pick < w.weight) {
            op = w.op;
            break;
        }
        pick -= w.weight;
    }

    // 1 stands for a real pointer and 0 for NULL. It is drawn once in each round, even for
    // operations without pointers, and a call that uses it several times gets the same answer in
    // each place: AllocNamedColor has all three set or all three null.
    const int64_t null10 = Percent(90) ? 1 : 0;  // a pointer argument: NULL one time in ten
    int64_t width = 0, height = 0;
    switch (op) {
    case Op::OpenDisplay:
        out->push_back(Make(op, {Percent(80) ? 0 : 1}, OneOf<const char *>({"", ":0", ":1", "host:99.7", "\xff\xfe"})));
        return;
    case Op::CloseDisplay: out->push_back(Make(op, {DisplaySel()})); return;
    case Op::ScreenQuery:
        out->push_back(Make(op, {UniformBelow(10), DisplaySel(), Percent(80) ? 0 : AnyInt()}));
        return;
    case Op::LockPending: out->push_back(Make(op, {DisplaySel()})); return;
    case Op::QueryExtension:
        out->push_back(Make(op, {null10, UniformBelow(8), DisplaySel()},
                            OneOf<const char *>({"XVideo", "MIT-SHM", "RENDER", "", "\xc3"})));
        return;
    case Op::InternAtom:
        out->push_back(Make(op, {null10, UniformBelow(2)},
                            Percent(50) ? std::string(OneOf<const char *>({"WM_PROTOCOLS", "WM_DELETE_WINDOW",
                                                                           "PRIMARY", "", "_NET_WM_NAME"}))
                                        : Text(4096)));
        return;
    case Op::LookupAtomName:
        out->push_back(Make(op, {OneOf<int64_t>({0, 1, 99, 100, 101, 102, 103, 150, UINT32_MAX, int64_t(uint32_t(Bits()))})}));
        return;
    case Op::FreeNull: out->push_back(Make(op, {})); return;
    case Op::CreateSimpleWindow:
        AllocationSize(&width, &height);
        out->push_back(Make(op, {DisplaySel(), DrawableSel(), Coordinate(), Coordinate(), width, height,
                                 Extent(), Pixel(), Pixel()}));
        return;
    case Op::DestroyWindow: case Op::MapWindow: case Op::UnmapWindow: case Op::ClearWindow:
    case Op::RaiseWindow:
        out->push_back(Make(op, {Percent(60) ? Selector(kLiveWindow, uint32_t(Bits())) : DrawableSel()}));
        return;
    case Op::StoreName:
        out->push_back(Make(op, {TargetSel(), null10}, Text(3000)));
        return;
    case Op::SelectInput:
        // The usual mask has bits 15 and 17 always set, which Xlib names ExposureMask and
        // StructureNotifyMask, with the bits from 0 to 16 random. The selected windows thus ask
        // for those events in at least 70% of the calls.
        out->push_back(Make(op, {TargetSel(), Percent(70) ? int64_t(0x28000 | UniformBelow(0x20000)) : AnyInt()}));
        return;
    case Op::SetWMProtocols: {
        std::string atoms;
        const size_t n = UniformBelow(5);
        // Each atom is stored as four bytes in the machine's own order, unlike the 16-bit fields
        // of Records(), so it has to be read back by copying into a 32-bit integer. At most four
        // are made, and the declared count never goes above them.
        for (size_t i = 0; i < n; ++i) {
            const uint32_t atom = Percent(70) ? 100 + UniformBelow(5) : uint32_t(Bits());
            atoms.append(reinterpret_cast<const char *>(&atom), 4);
        }
        out->push_back(Make(op, {TargetSel(), null10, Count(n)}, atoms));
        return;
    }
    case Op::GetWindowAttributes: out->push_back(Make(op, {TargetSel(), null10})); return;
    case Op::GetGeometry: out->push_back(Make(op, {TargetSel(), Percent(70) ? 127 : UniformBelow(128)})); return;
    case Op::ClearArea:
        out->push_back(Make(op, {TargetSel(), Coordinate(), Coordinate(), Extent(), Extent(), UniformBelow(2)}));
        return;
    case Op::ResizeWindow:
        AllocationSize(&width, &height);
        out->push_back(Make(op, {TargetSel(), width, height}));
        return;
    case Op::MoveWindow: out->push_back(Make(op, {TargetSel(), Coordinate(), Coordinate()})); return;
    case Op::MoveResizeWindow:
        AllocationSize(&width, &height);
        out->push_back(Make(op, {TargetSel(), Coordinate(), Coordinate(), width, height}));
        return;
    case Op::SetWindowBackground: out->push_back(Make(op, {TargetSel(), Pixel()})); return;
    case Op::Pending: out->push_back(Make(op, {DisplaySel()})); return;
    case Op::NextEvent: case Op::PeekEvent: out->push_back(Make(op, {null10})); return;
    case Op::CheckTypedEvent:
        out->push_back(Make(op, {Percent(80) ? int64_t(UniformBelow(40)) : AnyInt(), null10}));
        return;
    case Op::CheckMaskEvent:
        out->push_back(Make(op, {Percent(70) ? int64_t(0x7FFFFFFF) : AnyInt(), null10}));
        return;
    case Op::Sync: out->push_back(Make(op, {UniformBelow(2)})); return;
    case Op::Flush: out->push_back(Make(op, {})); return;
    case Op::LookupString:
    case Op::LookupKeysym: {
        const int kind = int(UniformBelow(kKeyEventKinds));
        // Both lookups share one layout of ten numbers. The sixth differs: for LookupKeysym it is
        // an index from -1 to 2, one below the first valid one included, and for LookupString it
        // is a pointer flag.
        out->push_back(Make(op, {Selector(kind, 0), Percent(70) ? int64_t(UniformBelow(256)) : AnyInt(),
                                 Percent(70) ? int64_t(UniformBelow(16)) : AnyInt(),
                                 Percent(50) ? int64_t(UniformBelow(1000)) : int64_t(uint32_t(Bits())),
                                 Percent(80) ? 2 : AnyInt(), op == Op::LookupKeysym ? int64_t(UniformBelow(4)) - 1 : null10,
                                 UniformBelow(64), Percent(80) ? int64_t(UniformBelow(64)) : OneOf<int64_t>({0, -1, INT_MIN}),
                                 null10, null10}));
        return;
    }
    case Op::KeysymToString:
        out->push_back(Make(op, {OneOf<int64_t>({0xff1b, 0x20, 0x41, 0xffbe, 0, 0xffffff, int64_t(uint32_t(Bits()))})}));
        return;
    case Op::StringToKeysym:
        out->push_back(Make(op, {null10}, Percent(50) ? std::string(OneOf<const char *>({"Escape", "a", "F1", "", "space", "F35", "F36"})) : Text(200)));
        return;
    case Op::CreatePixmap:
        AllocationSize(&width, &height);
        out->push_back(Make(op, {DisplaySel(), DrawableSel(), width, height,
                                 OneOf<int64_t>({1, 1, 24, 24, 32, 0, 8, 15, 16, 33, UINT32_MAX})}));
        return;
    case Op::CreateBitmapFromData: {
        if (Percent(85)) {
            // When data is present the size stays within 64 by 64, because the bytes must cover
            // the whole bitmap. Rows are padded to whole bytes: a width of 9 and a height of 3
            // need (9 + 7) / 8 * 3 = 6 bytes.
            width = 1 + UniformBelow(64);
            height = 1 + UniformBelow(64);
            std::string bits;
            for (int64_t i = 0; i < (width + 7) / 8 * height; ++i) bits += char(Bits());
            out->push_back(Make(op, {DrawableSel(), 1, width, height}, bits));
        } else {
            // Without data there is nothing to read past, so the size may be anything, the huge
            // ones included. The 0 in the second place marks the missing data.
            AllocationSize(&width, &height);
            out->push_back(Make(op, {DrawableSel(), 0, width, height}));
        }
        return;
    }
    case Op::FreePixmap:
        out->push_back(Make(op, {Percent(60) ? Selector(Percent(60) ? kLivePixmap : kLiveBitmap, uint32_t(Bits()))
                                             : DrawableSel()}));
        return;
    case Op::CreateGC: {
        // The mask is all 32 bits in 30% of the calls and otherwise any subset of the 23 defined
        // bits, so many members are usually set together.
        Call call = Make(op, {DisplaySel(), TargetSel(), Percent(30) ? int64_t(UINT32_MAX) : int64_t(UniformBelow(1u << 23)),
                              null10});
        GcValues(&call);
        out->push_back(call);
        return;
    }
    case Op::ChangeGC: {
        // Mostly a single bit, so that one member changes and the others keep what earlier calls
        // gave them. Long runs build up odd combinations this way.
        Call call = Make(op, {GcSel(), Percent(70) ? int64_t(1u << UniformBelow(23)) : int64_t(uint32_t(Bits())), null10});
        GcValues(&call);
        out->push_back(call);
        return;
    }
    case Op::FreeGC: out->push_back(Make(op, {GcSel()})); return;
    case Op::SetForeground: case Op::SetBackground: out->push_back(Make(op, {GcSel(), Pixel()})); return;
    case Op::SetFont: out->push_back(Make(op, {GcSel(), FontIdSel()})); return;
    case Op::SetLineAttributes:
        out->push_back(Make(op, {GcSel(), LineWidth(),
                                 Percent(80) ? int64_t(UniformBelow(3)) : OneOf<int64_t>({99, -1, 3, INT_MAX}),
                                 Percent(80) ? int64_t(UniformBelow(4)) : AnyInt(),
                                 Percent(80) ? int64_t(UniformBelow(3)) : AnyInt()}));
        return;
    case Op::SetFunction:
        out->push_back(Make(op, {GcSel(), Percent(80) ? int64_t(UniformBelow(16)) : OneOf<int64_t>({17, -1, 16, INT_MIN})}));
        return;
    case Op::SetClipMask:
        // The second choice applies to what the first leaves over: 25% the literal 0, which Xlib
        // calls None and which removes the mask, then 37.5% live bitmaps and 37.5% any drawable.
        out->push_back(Make(op, {GcSel(), Percent(25) ? Selector(kLiteralId, 0)
                                                      : Percent(50) ? Selector(kLiveBitmap, uint32_t(Bits()))
                                                                    : DrawableSel()}));
        return;
    case Op::SetClipOrigin: out->push_back(Make(op, {GcSel(), Coordinate(), Coordinate()})); return;
    case Op::SetClipRectangles: {
        // The records are made before the call, because Count() needs their number. A rectangle is
        // four 16-bit fields, hence the division by 8.
        std::string rects = Records(200, "ccee");
        out->push_back(Make(op, {GcSel(), Coordinate(), Coordinate(), null10, Count(rects.size() / 8),
                                 Percent(80) ? int64_t(UniformBelow(4)) : AnyInt()},
                            rects));
        return;
    }
    case Op::AllocColor:
        out->push_back(Make(op, {null10, UniformBelow(65536), UniformBelow(65536), UniformBelow(65536), UniformBelow(8),
                                 Percent(80) ? 1 : AnyInt()}));
        return;
    case Op::QueryColor: out->push_back(Make(op, {null10, Pixel(), 0, 0, 0, Percent(80) ? 1 : AnyInt()})); return;
    case Op::AllocNamedColor:
        out->push_back(Make(op, {null10, null10, null10, 0, 0, Percent(80) ? 1 : AnyInt()}, ColorName()));
        return;
    case Op::DrawPoint: out->push_back(Make(op, {TargetSel(), GcSel(), Coordinate(), Coordinate()})); return;
    case Op::DrawLine:
        out->push_back(Make(op, {TargetSel(), GcSel(), Coordinate(), Coordinate(), Coordinate(), Coordinate()}));
        return;
    case Op::DrawRectangle: case Op::FillRectangle:
        out->push_back(Make(op, {TargetSel(), GcSel(), Coordinate(), Coordinate(), Extent(), Extent()}));
        return;
    case Op::DrawArc: case Op::FillArc:
        out->push_back(Make(op, {TargetSel(), GcSel(), Coordinate(), Coordinate(), Extent(), Extent(), Angle(),
                                 Angle()}));
        return;
    case Op::CopyArea:
        out->push_back(Make(op, {Percent(70) ? TargetSel() : DrawableSel(), TargetSel(), GcSel(), Coordinate(),
                                 Coordinate(), Extent(), Extent(), Coordinate(), Coordinate()}));
        return;
    case Op::DrawPoints: case Op::DrawLines: case Op::FillPolygon: {
        std::string points = Records(2000, "cc");
        // In a twentieth of the polygons a regular star replaces the random points, giving a
        // closed shape with many edges. Its 160 bytes are still whole points, so the division by 4
        // below holds.
        if (op == Op::FillPolygon && Percent(5)) points = Star(40, int(Short()), int(Short()), int(UniformBelow(400)), int(UniformBelow(200)));
        out->push_back(Make(op, {TargetSel(), GcSel(), null10, Count(points.size() / 4),
                                 Percent(85) ? int64_t(UniformBelow(2)) : AnyInt(), Percent(85) ? int64_t(UniformBelow(3)) : AnyInt()},
                            points));
        return;
    }
    case Op::DrawSegments: {
        std::string segments = Records(500, "cccc");
        out->push_back(Make(op, {TargetSel(), GcSel(), null10, Count(segments.size() / 8)}, segments));
        return;
    }
    case Op::DrawRectangles: case Op::FillRectangles: {
        std::string rects = Records(500, "ccee");
        out->push_back(Make(op, {TargetSel(), GcSel(), null10, Count(rects.size() / 8)}, rects));
        return;
    }
    case Op::DrawArcs: case Op::FillArcs: {
        // Six 16-bit fields make one arc of 12 bytes: position, extents and the two angles, the
        // latter wrapped to 16 bits.
        std::string arcs = Records(300, "cceeaa");
        out->push_back(Make(op, {TargetSel(), GcSel(), null10, Count(arcs.size() / 12)}, arcs));
        return;
    }
    case Op::CreateImage: {
        AllocationSize(&width, &height);
        const int64_t depth = OneOf<int64_t>({1, 1, 24, 24, 32, 0, 8, 33, UINT32_MAX, 4, 15, 16});
        int64_t line = 0;  // the default
        const uint32_t roll = UniformBelow(100);
        // The bytes that one row needs: one bit for each pixel at depth 0 or 1, four bytes for
        // each pixel otherwise. The product is taken in 64 bits, since a width of UINT_MAX times 4
        // does not fit in 32.
        const int64_t row = depth <= 1 ? (width + 7) / 8 : width * 4;
        // For a width of 10 at depth 24 a row is 40 bytes, so padded rows take 40 to 55, short
        // ones 0 to 40 and upward ones -43 to -40. The cap of 1 << 20 on short rows keeps the
        // bound within the 32 bits that UniformBelow() takes. In the remaining 55% the line stays
        // 0.
        if (roll < 20) line = row + UniformBelow(16);                   // padded rows
        else if (roll < 30) line = UniformBelow(uint32_t(std::min<int64_t>(row, 1 << 20)) + 1);  // short rows
        else if (roll < 38) line = -(row + UniformBelow(4));            // rows that run upwards
        else if (roll < 45) line = OneOf<int64_t>({1, -1, INT_MAX, INT_MIN, 0x40000000});
        out->push_back(Make(op, {null10, depth, Percent(80) ? int64_t(UniformBelow(3)) : AnyInt(), Percent(80) ? 0 : AnyInt(),
                                 Percent(90) ? 1 : 0, width, height, OneOf<int64_t>({0, 8, 16, 32, 7, -1}), line}));
        return;
    }
    case Op::DestroyImage: out->push_back(Make(op, {ImageSel()})); return;
    // A member of the record set to some value (as a program filling one in
    // does), then XInitImage: member index, value.
    case Op::InitImage:
        out->push_back(Make(op, {ImageSel(), int64_t(UniformBelow(8)),
                                 OneOf<int64_t>({0, 1, 2, 8, 16, 24, 32, -1, INT_MAX})}));
        return;
    case Op::SubImage: {
        AllocationSize(&width, &height);
        out->push_back(Make(op, {ImageSel(), Coordinate(), Coordinate(), width, height}));
        return;
    }
    case Op::AddPixel: out->push_back(Make(op, {ImageSel(), Pixel()})); return;
    case Op::GetPixel: out->push_back(Make(op, {ImageSel(), Coordinate(), Coordinate()})); return;
    case Op::PutPixel: out->push_back(Make(op, {ImageSel(), Coordinate(), Coordinate(), Pixel()})); return;
    case Op::PutImage:
        out->push_back(Make(op, {TargetSel(), GcSel(), ImageSel(), Coordinate(), Coordinate(), Coordinate(),
                                 Coordinate(), Extent(), Extent()}));
        return;
    case Op::GetImage:
        AllocationSize(&width, &height);
        out->push_back(Make(op, {TargetSel(), Coordinate(), Coordinate(), width, height, AnyInt(),
                                 Percent(80) ? 2 : AnyInt()}));
        return;
    case Op::LoadQueryFont: out->push_back(Make(op, {null10}, FontName())); return;
    case Op::FreeFont: out->push_back(Make(op, {FontStructSel()})); return;
    case Op::TextWidth: {
        std::string text = Text(5000);
        // The count is in bytes and not characters, so a short one may end inside a multi-byte
        // sequence.
        out->push_back(Make(op, {FontStructSel(), null10, Count(text.size())}, text));
        return;
    }
    case Op::DrawString: case Op::DrawImageString: {
        std::string text = Text(5000);
        out->push_back(Make(op, {TargetSel(), GcSel(), Coordinate(), Coordinate(), null10, Count(text.size())}, text));
        return;
    }
    // Child pids are odd: Windows process ids are multiples of 4, so no pid
    // here is a live process's own. KillChildProcess terminates any process
    // whose id is the pid, and an even pid below 100 is one of Wine's
    // services or another test of the same session (OpenProcess would take
    // an odd one for its neighbour below; the layer refuses that).
    case Op::RegisterChild: out->push_back(Make(op, {int64_t(UniformBelow(100)) | 1})); return;
    // The OR stands outside the choice so that it covers the arbitrary numbers as well: 4 becomes
    // 5 and -8 becomes -7. Moving it into one branch would let even pids through.
    case Op::WaitChild: out->push_back(Make(op, {(Percent(70) ? int64_t(UniformBelow(100)) : AnyInt()) | 1, null10})); return;
    case Op::KillChild: out->push_back(Make(op, {(Percent(70) ? int64_t(UniformBelow(100)) : AnyInt()) | 1})); return;
    case Op::GcMember: {
        // Which setter or query, the GC, a second GC or drawable, and numbers.
        const int64_t which = Percent(90) ? int64_t(UniformBelow(14)) : AnyInt();
        // The third number is a GC half the time and a drawable otherwise, independent of the
        // operation chosen, so it often does not match what that operation expects.
        Call call = Make(op, {GcSel(), which, Percent(50) ? GcSel() : TargetSel(), Pixel(), Pixel(),
                              Percent(80) ? int64_t(UniformBelow(16)) : AnyInt(), Coordinate(), Coordinate(),
                              Percent(80) ? int64_t(UniformBelow(0x800000)) : AnyInt()},
                         Percent(80) ? Text(12) : std::string());
        out->push_back(call);
        return;
    }
    case Op::WindowAttribute: {
        const int64_t which = Percent(90) ? int64_t(UniformBelow(11)) : AnyInt();
        out->push_back(Make(op, {TargetSel(), which, Percent(70) ? int64_t(UniformBelow(0x8000)) : AnyInt(),
                                 Pixel(), DrawableSel(), Coordinate(), Coordinate(), null10},
                            Text(40)));
        return;
    }
    case Op::ColorString:
        out->push_back(Make(op, {int64_t(UniformBelow(2)), null10, Percent(80) ? 1 : AnyInt()},
                            Percent(10) ? std::string("brown") : ColorName()));
        return;
    case Op::KeyMapping: {
        const int64_t which = Percent(90) ? int64_t(UniformBelow(6)) : AnyInt();
        const int64_t keycode = Percent(70) ? int64_t(UniformBelow(300)) : AnyInt();
        const int64_t count = Percent(70) ? int64_t(UniformBelow(260)) : AnyInt();
        out->push_back(Make(op, {which, keycode, count, Percent(80) ? int64_t(UniformBelow(3)) : AnyInt(), null10}));
        return;
    }
    case Op::Resources: {
        // A resource text, a name and class to look up (two lines each), and
        // what to do with the database.
        std::string text = OneOf<const char *>({"demo*background: navy\n", "*font: fixed\n",
                                                "demo.panel.width: 100\\\n  20\n", "! c\n#x\n", ""});
        if (Percent(40)) text += Text(120);
        // A byte of value 1 separates the three parts: the resource text, the name and the class.
        // The newline before it ends the last resource line, even when random text was added.
        text += "\n\x01";
        text += OneOf<const char *>({"demo.panel.background", "demo.font", "", "a.b.c.d.e", "demo..x"});
        text += "\x01";
        text += OneOf<const char *>({"Demo.Panel.Background", "Demo.Font", "", "A.B.C.D.E", "x"});
        out->push_back(Make(op, {int64_t(UniformBelow(4)), null10}, text));
        return;
    }
    case Op::ErrorCalls: {
        const int64_t which = int64_t(UniformBelow(4));
        const int64_t code = Percent(70) ? int64_t(UniformBelow(20)) : AnyInt();
        const int64_t length = Percent(70) ? int64_t(UniformBelow(80)) : AnyInt();
        out->push_back(Make(op, {which, code, length, null10}));
        return;
    }
    case Op::DisplayInfo:
        out->push_back(Make(op, {int64_t(UniformBelow(24)), Percent(80) ? 0 : AnyInt(), null10},
                            Percent(50) ? std::string() : Text(20)));
        return;
    case Op::EventMore: {
        const int64_t which = int64_t(UniformBelow(6));
        // One single event bit from 0 to 24 in most calls. The type drawn next runs from 2 to 35,
        // the range of Xlib's event types, which start at KeyPress = 2.
        const int64_t mask = Percent(70) ? (int64_t(1) << UniformBelow(25)) : AnyInt();
        const int64_t type = Percent(80) ? int64_t(2 + UniformBelow(34)) : AnyInt();
        out->push_back(Make(op, {which, TargetSel(), mask, type, null10, int64_t(UniformBelow(3))}));
        return;
    }
    case Op::FontMore: {
        std::string text = Percent(50) ? FontName() : Text(60);
        out->push_back(Make(op, {int64_t(UniformBelow(5)), FontIdSel(), FontStructSel(),
                                 Percent(80) ? int64_t(UniformBelow(40)) : AnyInt(), null10},
                            text));
        return;
    }
    case Op::PointerFocus:
        // The remainder keeps the sign of the coordinate, so both values lie between -7 and 7,
        // however large the coordinate was.
        out->push_back(Make(op, {int64_t(UniformBelow(6)), TargetSel(), Coordinate() % 8, Coordinate() % 8,
                                 null10, Percent(80) ? int64_t(UniformBelow(80)) : AnyInt()}));
        return;
    case Op::ColormapCall: {
        std::string bits = Text(64);
        out->push_back(Make(op, {int64_t(UniformBelow(8)), TargetSel(), TargetSel(), GcSel(),
                                 Percent(70) ? int64_t(UniformBelow(64)) : AnyInt(),
                                 Percent(70) ? int64_t(UniformBelow(64)) : AnyInt(), Pixel(), Pixel(),
                                 Percent(60) ? int64_t(UniformBelow(33)) : AnyInt(), null10},
                            bits));
        return;
    }
    case Op::RegionCall: case Op::PropertyCall: case Op::WmHintCall: case Op::TextPropertyCall:
    case Op::WindowMore: case Op::Text16Call: case Op::FontSetCall: case Op::InputMethodCall:
    case Op::ScreenMore: case Op::InputControl: case Op::KeyMore: case Op::SelectionCall:
    case Op::ColorMore: case Op::MiscCall: case Op::ExtensionCall: case Op::ColorManagement:
    case Op::OutputMethod: case Op::X10Call: case Op::ResourceMore: case Op::HookCall:
        out->push_back(FamilyCall(op));
        return;
    case Op::Count: return;
    }
}

// The shared layout of the families (FamilyArg): every argument drawn, each
// family reading the ones it needs. The bytes are text, names or records as
// the family takes them: a font name list, an XBM file, points, UTF-16 units.
Call CallGenerator::FamilyCall(Op op) {
    // The slots start at zero and are filled by name, so their order in the vector is fixed by the
    // FamilyArg constants and not by the order of the lines below. Moving a line changes only the
    // sequence of draws.
    std::vector<int64_t> a(kFamilyArgs);
    // 32 raw bits, never negative, where the operations above draw their selecting number from a
    // small range. The value says nothing by itself about how many variants a family has.
    a[kWhich] = int64_t(uint32_t(Bits()));
    a[kTarget] = TargetSel();
    a[kOther] = Percent(60) ? TargetSel() : DrawableSel();
    a[kGc] = GcSel();
    a[kFontId] = FontIdSel();
    a[kFontStruct] = FontStructSel();
    a[kX] = Coordinate();
    a[kY] = Coordinate();
    a[kWidth] = Extent();
    a[kHeight] = Extent();
    a[kPixel] = Pixel();
    a[kSmall] = Percent(85) ? int64_t(UniformBelow(16)) : AnyInt();
    // Drawn without regard to the bytes, unlike Count(). It can be far larger than the data, so it
    // must not be taken as the number of elements present there.
    a[kCount] = Percent(75) ? int64_t(UniformBelow(40))
                            : OneOf<int64_t>({-1, INT_MIN, INT_MAX, 1000, 65536, AnyInt()});
    a[kNonNull] = Percent(90) ? 1 : 0;
    // 60% are 1 to 68, the atoms that X predefines. Of the remaining 40%, three fifths (24%
    // overall) are 100 to 111, and 16% come from the list, where 0 is None and 69 is the first
    // number past the predefined ones.
    a[kAtom] = Percent(60) ? int64_t(1 + UniformBelow(68))
             : Percent(60) ? int64_t(100 + UniformBelow(12))
                           : OneOf<int64_t>({0, 69, 99, int64_t(UINT32_MAX), int64_t(uint32_t(Bits()))});
    a[kPoolA] = Selector(Percent(88) ? kPoolMember : kPoolNull, uint32_t(Bits()));
    a[kPoolB] = Selector(Percent(88) ? kPoolMember : kPoolNull, uint32_t(Bits()));
    a[kAny] = AnyInt();
    std::string bytes;
    // One roll serves the whole chain. Regions and X10 calls always get records. Families with
    // their own texts take the rolls below 30 or 40, so past that they get only Text(120); the
    // other families get a colour name below 15, Text(3000) from 15 to 19 and Text(120) above.
    // Where a new branch is placed thus decides what the later ones can still receive.
    const uint32_t roll = UniformBelow(100);
    if (op == Op::RegionCall) bytes = Records(200, "cc");
    else if (op == Op::FontSetCall && roll < 40) bytes = FontName() + (Percent(50) ? ",fixed" : "");
    else if (op == Op::MiscCall && roll < 30)
        bytes = OneOf<const char *>({"=80x24+10+10", "100x200-5-5", "+0+0", "x", "=-1x-1", "4294967295x1",
                                     "\x01=10x10", "#define a_width 8\n#define a_height 1\nstatic char a_bits[] = {0x0f};\n",
                                     "0x12, 0x34}; ", ""});
    else if (op == Op::ColorManagement && roll < 30)
        bytes = OneOf<const char *>({"CIEXYZ:0.3/0.4/0.5", "CIELab:50/-20/30", "TekHVC:120/50/30",
                                     "rgbi:1/0.5/0", "CIEuvY:0.2/0.45/0.5", "ciexyy:0.3/0.3/", "rgb:ff/00/ff",
                                     "TekHVC:-1/200/-5", "cieluv:1e308/1e308/1e308", "nan:", ":", ""});
    else if (op == Op::OutputMethod && roll < 40) bytes = FontName() + (Percent(50) ? ",fixed" : "");
    else if (op == Op::X10Call) bytes = Records(120, "ccs");
    else if (op == Op::ResourceMore && roll < 40)
        bytes = OneOf<const char *>({"demo*font: fixed\n", "a.b.c: 1\n*d: 2\n", "x*y.z", "!c\n#x\n: v\n",
                                     "a\\\nb: \\101\n", "*", "."});
    else if (roll < 15) bytes = ColorName();
    else bytes = Text(roll < 20 ? 3000 : 120);
    Call call;
    call.op = op;
    call.args = std::move(a);
    call.bytes = std::move(bytes);
    return call;
}

// Fixed scenarios with no randomness of their own: the same two selectors give the same calls
// every time. The target has to select a window, because the later cases resize it. Each case sets
// the pen it needs and puts it back, so cases can run in any order or be dropped into the middle
// of a random run.
std::vector<NamedCase> ExtremeGeometryCases(int64_t target, int64_t gc) {
    const auto line = [&](int64_t width, int64_t style) {
        return MakeCall(Op::SetLineAttributes, {gc, width, style, kCapButt, kJoinMiter});
    };
    // A solid line of width 0 ends every case, so a huge or dashed pen does not leak into the
    // calls that follow. It restores this fixed state and not the one the GC had before.
    const Call reset = line(0, kLineSolid);
    std::vector<NamedCase> cases;
    // Three calls in an order that matters: the pen is set, the shape is drawn with it, and the
    // pen is reset.
    const auto add = [&](const char *name, int64_t width, int64_t style, Call draw) {
        cases.push_back(NamedCase{name, {line(width, style), draw, reset}});
    };
    add("dashed_rectangle_65535", 1, kLineOnOffDash,
        MakeCall(Op::DrawRectangle, {target, gc, 0, 0, 65535, 65535}));
    add("dashed_full_arc_65535", 1, kLineOnOffDash,
        MakeCall(Op::DrawArc, {target, gc, 0, 0, 65535, 65535, 0, kFullCircle}));
    // The vertical distance is 2147483647 + 65536 = 2147549183, which no longer fits an int,
    // although each end does.
    add("dashed_line_far_apart", 2, kLineOnOffDash,
        MakeCall(Op::DrawLine, {target, gc, 347, -65536, 85, INT_MAX}));
    add("wide_pen_full_fill_arc_32767", 32767, kLineSolid,
        MakeCall(Op::FillArc, {target, gc, 0, 0, 32767, 32767, 0, kFullCircle}));
    // The pen is 134217728 wide around an ellipse of 20 by 20, so half the pen's width exceeds the
    // shape, and any usual window, by a factor of millions.
    add("huge_pen_small_ellipse", 1 << 27, kLineSolid,
        MakeCall(Op::DrawArc, {target, gc, 100, 100, 20, 20, 0, kFullCircle}));
    // The numbers follow the layout that Next() uses for polygons: target, GC, pointer flag,
    // count, coordinate mode, shape. The count of 40 must equal the number given to Star() below,
    // which makes the bytes.
    Call star = MakeCall(Op::FillPolygon, {target, gc, 1, 40, kCoordModeOrigin, kComplex});
    star.bytes = Star(40, 380, 260, 200, 80);
    add("huge_pen_filled_star", 1 << 27, kLineSolid, star);
    // The top edge is the last int, so adding the height of 100 to find the bottom edge overflows
    // in 32-bit arithmetic.
    add("arc_at_y_int_max", 0, kLineSolid,
        MakeCall(Op::DrawArc, {target, gc, 10, INT_MAX, 100, 100, 0, kFullCircle}));
    add("line_to_y_2_27", 0, kLineSolid, MakeCall(Op::DrawLine, {target, gc, 230, 134217728, -1, 7}));
    // Reduced from random runs: access violations inside the platform's
    // ellipse code, and single calls that kept it busy.
    add("arc_huge_height", 0, kLineSolid,
        MakeCall(Op::DrawArc, {target, gc, 320, 762, 32768, 4206939357LL, -5760, 5760}));
    // The start angle is 398 degrees and the extent is -527 degrees, so both go beyond a full turn
    // while the box also begins just past the 16-bit limit on the left.
    add("arc_huge_box_left", 0, kLineSolid,
        MakeCall(Op::DrawArc, {target, gc, -32769, 333, 1010810886, 1177748185, 25472, -33728}));
    add("fill_arc_huge_box", 0, kLineSolid,
        MakeCall(Op::FillArc, {target, gc, 794, 255, 3485795891LL, 2147483648LL, 23039, 7360}));
    // The start angle is 30893 full turns and 4872 units more, so reduced to one turn it is a
    // little over 76 degrees.
    add("arc_far_left_huge_angle", 0, kLineSolid,
        MakeCall(Op::DrawArc, {target, gc, -134217728, 647, 478, 4003467287LL, 711779592, 23039}));
    add("fill_arc_far_below", 0, kLineSolid,
        MakeCall(Op::FillArc, {target, gc, 3360, 806706937, 3750984277LL, 631, 1904020519, 5760}));
    add("wide_dashed_line_far_apart", 5, kLineOnOffDash,
        MakeCall(Op::DrawLine, {target, gc, 65536, -32769, 134217728, 568325886}));
    // Both extents are above INT_MAX, hence the LL suffix and the 64-bit arguments. Read as a
    // signed int, the width 3546247417 would be -748719879.
    add("wide_dashed_rectangle_huge", 50, kLineOnOffDash,
        MakeCall(Op::DrawRectangle, {target, gc, -2147483647, 554, 3546247417LL, 2515449637LL}));
    // The width is 2^31, the first unsigned value that turns negative when it is taken as an int.
    add("huge_unsigned_pen_arc", 2147483648LL, kLineSolid,
        MakeCall(Op::DrawArc, {target, gc, 5178, 30909, 728, 165, 32767, -2152}));
    // Reduced from a random run: on a window that Windows made 108 x 65510,
    // a dashed full arc of 65535 went to the platform's own ellipse code.
    cases.push_back(NamedCase{"dashed_full_arc_on_a_tall_window",
                              {MakeCall(Op::ResizeWindow, {target, 100, 65510}), line(1, kLineOnOffDash),
                               MakeCall(Op::DrawArc, {target, gc, 0, 0, 65535, 65535, 0, kFullCircle}),
                               reset, MakeCall(Op::ResizeWindow, {target, 760, 520})}});
    // And there a pen covering the target was one line twice its length wide.
    cases.push_back(NamedCase{"huge_pen_filled_star_on_a_tall_window",
                              {MakeCall(Op::ResizeWindow, {target, 100, 65510}), line(1 << 27, kLineSolid), star,
                               reset, MakeCall(Op::ResizeWindow, {target, 760, 520})}});
    // Reduced from random runs: dashed outlines along such a window, tens of
    // thousands of pixels of dashes in one GDI call each (the pie's and the
    // polygon's clipped outlines run along the window's long sides).
    const auto on_tall_window = [&](const char *name, Call draw) {
        // The window is resized first, so that the drawing meets the tall surface, and is put back
        // to 760 by 520 last. Leaving out the final resize would change the surface for whatever
        // runs afterwards.
        cases.push_back(NamedCase{name,
                                  {MakeCall(Op::ResizeWindow, {target, 100, 65510}), line(1, kLineOnOffDash),
                                   draw, reset, MakeCall(Op::ResizeWindow, {target, 760, 520})}});
    };
    on_tall_window("dashed_rectangle_on_a_tall_window",
                   MakeCall(Op::DrawRectangle, {target, gc, 0, 0, 65535, 65535}));
    on_tall_window("dashed_pie_on_a_tall_window",
                   MakeCall(Op::FillArc, {target, gc, -30512, 136, 55246, 46761, -24800, -32768}));
    // The count of 28 has to match the points listed below; a larger one would claim more than
    // their 112 bytes hold. The list includes both vertical and horizontal extremes of a short,
    // such as -32768, so edges leave the window on several sides.
    Call polygon = MakeCall(Op::FillPolygon, {target, gc, 1, 28, kCoordModeOrigin, kComplex});
    polygon.bytes = PointBytes({{-1, 428},       {467, 82},      {-1, 332},      {466, -17366},
                                {78, -1},        {-1, 21408},    {593, 4295},    {508, -32768},
                                {130, -32768},   {12, 19458},    {-1, 5321},     {-1, -22472},
                                {17862, 22101},  {810, 179},     {722, 25306},   {368, 744},
                                {-50, -8},       {481, 162},     {485, 544},     {847, -9195},
                                {-32768, -27151}, {290, 600},    {841, 88},      {-22884, 616},
                                {0, 686},        {664, 743},     {387, -14590},  {-24190, -19478}});
    on_tall_window("dashed_polygon_on_a_tall_window", polygon);
    return cases;
}

}  // namespace robustness
