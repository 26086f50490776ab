// The calls of a random run as data: an operation, its numeric arguments and
// the bytes it hands over (strings, point lists, image rows). A list of calls
// can be written to a file, read back and replayed, which is how a fault found
// in a long run is shrunk to the shortest list that still shows it.
//
// Ids, GCs, fonts, images and displays are never recorded as values: they are
// selectors (a kind and an index) that the executor resolves against the
// objects made so far in the run. A list with calls taken out therefore still
// replays into calls that mean something.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace robustness {

#define ROBUSTNESS_OPS(X)                                                                   \
    X(OpenDisplay) X(CloseDisplay) X(ScreenQuery) X(LockPending) X(QueryExtension)         \
    X(InternAtom) X(LookupAtomName) X(FreeNull) X(CreateSimpleWindow) X(DestroyWindow) X(MapWindow) \
    X(UnmapWindow) X(ClearWindow) X(RaiseWindow) X(StoreName) X(SelectInput)                \
    X(SetWMProtocols) X(GetWindowAttributes) X(GetGeometry) X(ClearArea) X(ResizeWindow)   \
    X(MoveWindow) X(MoveResizeWindow) X(SetWindowBackground) X(Pending) X(NextEvent)       \
    X(PeekEvent) X(CheckTypedEvent) X(CheckMaskEvent) X(Sync) X(Flush) X(LookupString)     \
    X(LookupKeysym) X(KeysymToString) X(StringToKeysym) X(CreatePixmap)                    \
    X(CreateBitmapFromData) X(FreePixmap) X(CreateGC) X(ChangeGC) X(FreeGC)                \
    X(SetForeground) X(SetBackground) X(SetFont) X(SetLineAttributes) X(SetFunction)       \
    X(SetClipMask) X(SetClipOrigin) X(SetClipRectangles) X(AllocColor) X(QueryColor)       \
    X(AllocNamedColor) X(DrawPoint) X(DrawPoints) X(DrawLine) X(DrawLines)                 \
    X(DrawSegments) X(DrawRectangle) X(DrawRectangles) X(FillRectangle)                    \
    X(FillRectangles) X(DrawArc) X(DrawArcs) X(FillArc) X(FillArcs) X(FillPolygon)         \
    X(CopyArea) X(CreateImage) X(DestroyImage) X(GetPixel) X(PutPixel) X(PutImage)         \
    X(GetImage) X(LoadQueryFont) X(FreeFont) X(TextWidth) X(DrawString)                    \
    X(DrawImageString) X(RegisterChild) X(WaitChild) X(KillChild) X(InitImage) X(SubImage)  \
    X(AddPixel) X(GcMember) X(WindowAttribute) X(ColorString) X(KeyMapping) X(Resources)   \
    X(ErrorCalls) X(DisplayInfo) X(EventMore) X(FontMore) X(PointerFocus) X(ColormapCall)    \
    X(RegionCall) X(PropertyCall) X(WmHintCall) X(TextPropertyCall) X(WindowMore) X(Text16Call) \
    X(FontSetCall) X(InputMethodCall) X(ScreenMore) X(InputControl) X(KeyMore) X(SelectionCall) \
    X(ColorMore) X(MiscCall) X(ExtensionCall) X(ColorManagement) X(OutputMethod) X(X10Call) \
    X(ResourceMore) X(HookCall)

enum class Op : int {
#define ROBUSTNESS_ENUM(name) name,
    ROBUSTNESS_OPS(ROBUSTNESS_ENUM)
#undef ROBUSTNESS_ENUM
    Count
};

struct Call {
    Op op = Op::FreeNull;
    std::vector<int64_t> args;
    std::string bytes;
};

const char *OpName(Op op);

// One line: the operation's name, its arguments in decimal, and the bytes in
// hexadecimal after a '|' ("DrawLine 4294967297 8589934592 230 ... |").
std::string FormatCall(const Call &call);
bool ParseCall(const std::string &line, Call *call);

// One call per line; lines that are empty or start with '#' are skipped.
bool ReadCallFile(const std::string &path, std::vector<Call> *calls, std::string *error);
bool WriteCallFile(const std::string &path, const std::vector<Call> &calls);

// Selectors: the kind in the upper 32 bits, a value (an index into the pool
// of that kind, or a literal id) in the lower 32.
inline int64_t Selector(int kind, uint32_t value) { return (int64_t(kind) << 32) | value; }
inline int SelectorKind(int64_t selector) { return int(selector >> 32); }
inline uint32_t SelectorValue(int64_t selector) { return uint32_t(selector); }

// Drawable (and clip-mask, tile, parent) selectors.
enum DrawableKind : int {
    kLiteralId = 0,       // the value itself: 0, 1, ids never handed out, huge ids
    kLiveWindow = 1,
    kLivePixmap = 2,      // depth 24 or 32
    kLiveBitmap = 3,      // depth 1
    kDestroyedWindow = 4,
    kFreedPixmap = 5,
    kStaleId = 6,         // handed out before the last XCloseDisplay
    kRootWindow = 7,
    kDrawableKinds
};

// GC selectors.
enum GcKind : int { kNullGc = 0, kDefaultGc, kLiveGc, kFreedGc, kStaleGc, kGcKinds };

// Display selectors: the pointer XOpenDisplay gave last, NULL, or one given
// before a close.
enum DisplayKind : int { kCurrentDisplay = 0, kNullDisplay, kStaleDisplay, kDisplayKinds };

// XFontStruct selectors: NULL, one from XLoadQueryFont, or a record the
// program filled in itself (its fid names no loaded font).
enum FontStructKind : int { kNullFont = 0, kLoadedFont, kFakeFont, kFontStructKinds };

// Font id selectors.
enum FontIdKind : int { kLiteralFont = 0, kLoadedFontId, kFreedFontId, kFontIdKinds };

// XImage selectors.
enum ImageKind : int { kNullImage = 0, kPoolImage, kImageKinds };

// The calls grouped by family (RegionCall ... ExtensionCall) share one
// argument layout; each family reads the arguments it needs.
enum FamilyArg : int {
    kWhich = 0,      // which call of the family
    kTarget,         // a drawable selector, mostly live windows and pixmaps
    kOther,          // a drawable selector of any kind
    kGc,             // a GC selector
    kFontId,         // a font id selector
    kFontStruct,     // an XFontStruct selector
    kX, kY,          // coordinates
    kWidth, kHeight, // extents
    kPixel,
    kSmall,          // a small number (a mode, an index), sometimes any int
    kCount,          // a count, sometimes negative or huge
    kNonNull,        // 0: NULL for the call's optional pointer
    kAtom,           // an atom: predefined, made by the layer, or none at all
    kPoolA, kPoolB,  // the family's own objects (regions, font sets, input methods)
    kAny,            // any 32-bit value
    kFamilyArgs
};

// Selectors of a family's own objects: NULL or one of its pool.
enum PoolKind : int { kPoolNull = 0, kPoolMember, kPoolKinds };

// Key event sources for XLookupString and XLookupKeysym.
enum KeyEventKind : int { kNullKeyEvent = 0, kMadeKeyEvent, kLastQueuedEvent, kKeyEventKinds };

}  // namespace robustness
