// The rest of the public API, a family of calls per operation: regions,
// properties and window-manager hints, text properties, the window tree,
// 16-bit text and cursors, font sets, input methods, screen facts, input
// controls, the keyboard mapping, selections and cut buffers, colour cells,
// contexts and parsers, and the extension hooks. Every family reads its
// arguments from the shared layout (FamilyArg) and picks its call with
// kWhich, so a call list stays meaningful when calls are taken out of it.
//
// The platform's header first: the Xlib names would clash with its own.
#include <windows.h>

#include "call_executor.h"
#include "call_labels.h"
#include "fault_watch.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace robustness {

namespace {

// How many of a family's own objects stay alive at once; the oldest goes
// first.
constexpr size_t kMaxRegions = 8;
// Creating a fifth font set frees the one at the front of the pool first, and since new sets are
// pushed at the back, the front is the oldest.
constexpr size_t kMaxFontSets = 4;
constexpr size_t kMaxIms = 3;
// Contexts leave this pool in three ways: destroyed by a call, pushed out by a seventh one, or
// dropped because their input method closed. In the last case the closing call has freed them, so
// they must not be destroyed again.
constexpr size_t kMaxIcs = 6;

// The call's bytes cut at each 0x01 into at most `most` strings.
std::vector<std::string> Pieces(const std::string &bytes, size_t most) {
    // Starting with one empty string means the result has at least one element even for empty
    // bytes. Callers rely on that when they read element 0 without a check.
    std::vector<std::string> pieces(1);
    for (char c : bytes) {
        // A separator met once the limit is reached is dropped, and the text after it joins the
        // last piece. With most = 2, the bytes "a", 0x01, "b", 0x01, "c" become "a" and "bc".
        if (c == '\x01' && pieces.size() < most) pieces.emplace_back();
        else if (c != '\x01') pieces.back() += c;
    }
    return pieces;
}

// Strings laid out one after another in one block whose last NUL touches the
// fence, and the array of pointers to them (a NULL after the last).
struct StringList {
    // The pointers lead into the fenced buffer that was filled, so this struct owns only the array
    // and not the characters. A call may use the list while both the struct and the buffer's
    // contents last.
    std::vector<char *> pointers;
    char **list() { return pointers.data(); }
    // The closing NULL is not counted. PlaceStrings appends that NULL even to an empty list, so
    // the lists it returns have a count of 0 or more.
    int count() const { return int(pointers.size()) - 1; }
};

// Works in two passes: first it joins the strings in a local block and notes each start as an
// offset, then it places the block and turns offsets into pointers. For "ab" and "c" the block is
// "ab", NUL, "c", NUL, five bytes in all, with starts 0 and 3.
StringList PlaceStrings(FencedBuffer &buffer, const std::vector<std::string> &strings) {
    std::string block;
    std::vector<size_t> starts;
    for (const std::string &s : strings) {
        // An offset is kept rather than a pointer, because the block can move each time it grows.
        starts.push_back(block.size());
        block.append(s.c_str());  // up to an embedded NUL, as a C string ends
        block += '\0';
    }
    // The local block is gone once the function returns, so the pointers handed out are built from
    // the address that Place gives back.
    char *base = buffer.Place(block.data(), block.size());
    StringList out;
    for (size_t start : starts) out.pointers.push_back(base + start);
    // XSetCommand and its like take a count, but argv-style arrays also end in NULL by custom. The
    // entry is what makes count() subtract one.
    out.pointers.push_back(nullptr);
    return out;
}

// The bytes as UTF-16 units (two bytes each, low byte first).
std::vector<wchar_t> WideUnits(const std::string &bytes) {
    // A last odd byte has no partner and is left out. The bytes 0x34 0x12 0x56 give the single
    // unit 0x1234, so the result holds half the byte count, rounded down. The text-item code
    // depends on that rounding when it works out its own lengths.
    std::vector<wchar_t> units;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        units.push_back(wchar_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8));
    return units;
}

// A count of at most `available` elements: a longer count is the caller's
// error, which the layer cannot see.
int Bounded(int64_t count, size_t available) {
    // Only the upper end is cut, so a zero or negative count goes through and the call under test
    // meets it. With 3 elements, a count of 10 becomes 3 and a count of -5 stays -5. Code that
    // stores the result in an unsigned field has to clamp it at zero itself.
    return count > int64_t(available) ? int(available) : int(count);
}

// A count that sizes an output array the caller hands over: 0 to `most`.
int OutputCount(int64_t count, int most) {
    // The cast to unsigned comes before the remainder, because a signed remainder of a negative
    // count would be negative and unusable as an array size. A count of 40 with most = 32 gives 40
    // % 33 = 7, and a count of -1 gives 15.
    return int(uint64_t(count) % uint64_t(most + 1));
}

// As the predicate of XCheckIfEvent, returning False for each event means that no event matches
// and the queue stays as it was.
Bool KeepNothing(Display *, XEvent *, XPointer) { return False; }
int AfterNothing(Display *) { return 0; }
// Registered and removed with the same function and the same NULL data. Xlib matches a connection
// watch by that pair, so using another function or pointer in one of the two calls would leave the
// watch in place.
void WatchNothing(Display *, XPointer, int, Bool, XPointer *) {}
// The hooks from here on do nothing and exist to give the XESet calls a real function address, as
// opposed to NULL. They outlive the display as plain functions, so a hook still installed at close
// time can be called.
int HookDisplay(Display *, XExtCodes *) { return 0; }
// One function serves the create, copy, flush and free hooks of a GC, since those four share a
// signature.
int HookGc(Display *, GC, XExtCodes *) { return 0; }
int HookFont(Display *, XFontStruct *, XExtCodes *) { return 0; }
// A NULL result gives the caller no text, and the buffer it was handed is left untouched.
char *HookErrorString(Display *, int, XExtCodes *, char *, int) { return nullptr; }
void HookPrintError(Display *, XErrorEvent *, void *) {}
void HookBeforeFlush(Display *, XExtCodes *, const char *, long) {}

}  // namespace

// ---- the family pools ------------------------------------------------------------

Region CallExecutor::ResolveRegion(int64_t selector, std::string *label) {
    // The result can be NULL, and callers test it before they take the region out of the pool. The
    // lambda tells PoolMember how to get the handle from a pool entry; here the entry is the
    // handle itself.
    return PoolMember(selector, regions_, "region", label, [](const auto &m) { return m; });
}

XFontSet CallExecutor::ResolveFontSet(int64_t selector, std::string *label) {
    return PoolMember(selector, font_sets_, "font set", label, [](const auto &m) { return m; });
}

XIM CallExecutor::ResolveIm(int64_t selector, std::string *label) {
    return PoolMember(selector, ims_, "im", label, [](const auto &m) { return m; });
}

XIC CallExecutor::ResolveIc(int64_t selector, std::string *label) {
    // Entries in this pool pair a context with the input method it was made from, so the lambda
    // picks out the context. The other half serves to find the contexts that go when a method
    // closes.
    return PoolMember(selector, ics_, "ic", label, [](const auto &m) { return m.ic; });
}

// The default colormap mostly; now and then the number the call carries.
Colormap CallExecutor::ResolveColormap(const Call &call) {
    // Seven of the eight patterns of the low three bits choose the default colormap. Only a value
    // with those bits clear is used as an id, so 17 gives the default map and 16 gives the id 16.
    // Ids reached this way are therefore multiples of eight, zero included.
    const int64_t any = Arg(call, kAny);
    if ((any & 7) != 0) return XDefaultColormap(display_, 0);
    return Colormap(uint32_t(any));
}

// A key event: made by the program from the call's numbers, the last event
// taken from the queue, or NULL.
XKeyEvent *CallExecutor::MadeKeyEvent(const Call &call, std::string *label) {
    // Room for a whole XEvent is set aside although a key event is smaller: a queued event of any
    // type may be copied in below, and XFilterEvent is given the same address as an XEvent
    // pointer.
    XKeyEvent *event = reinterpret_cast<XKeyEvent *>(input_.Zeroed(sizeof(XEvent)));
    const int64_t any = Arg(call, kAny);
    if (!Arg(call, kNonNull)) {
        *label = "NULL";
        return nullptr;
    }
    // The last queued event is taken when the low two bits are clear, and only after some call has
    // stored one. With the value 8 and no stored event, the function goes on to make a key press,
    // since bit 2 is clear too.
    if ((any & 3) == 0 && have_last_event_) {
        // The call receives a copy, so whatever it writes to the event does not change last_event_
        // for the calls that follow. The event keeps its own type, which need not be a key event.
        std::memcpy(event, &last_event_, sizeof(XEvent));
        *label = Text("last queued event (type %d)", last_event_.type);
        return event;
    }
    // Bit 2 selects the release. A value of 5 has its low bits at 01, so an event is made, and bit
    // 2 set turns it into a KeyRelease.
    event->type = (any & 4) ? KeyRelease : KeyPress;
    // The conversion to unsigned keeps the remainder in 0 to 255 even for a negative x. With small
    // 3 and x 300 the keycode is 3 + 44 = 47. Because small is added after the remainder, the sum
    // can pass 255, the top of the X keycode range.
    event->keycode = unsigned(Arg(call, kSmall)) + unsigned(Arg(call, kX)) % 256;
    // The mask keeps thirteen bits: the eight modifier bits and the five pointer-button bits that
    // an X event state is made of.
    event->state = unsigned(Arg(call, kPixel)) & 0x1FFF;
    event->display = display_;
    // Any drawable the selector can name may end up here, so the window field is not bound to be a
    // window. The display is the executor's main connection even when the call uses a context of
    // another one.
    event->window = ResolveDrawable(Arg(call, kTarget)).id;
    *label = Text("key event type %d keycode %u state 0x%x", event->type, event->keycode, event->state);
    return event;
}

// Takes over ownership of the region. When the pool is full, the front entry is destroyed and
// removed before the new one goes in, so the size stays within the bound. It announces a call of
// its own, which is why callers finish theirs with Done() before they come here.
void CallExecutor::KeepRegion(Region region) {
    if (regions_.size() >= kMaxRegions) {
        Announce("XDestroyRegion", "XDestroyRegion(oldest) [pool bound]");
        XDestroyRegion(regions_.front());
        Done();
        // The entry goes as soon as the region is destroyed, so no later selector can resolve to
        // the freed handle.
        regions_.erase(regions_.begin());
    }
    regions_.push_back(region);
}

// Needs display_ to be open still, as each set is freed through its connection. Clearing the pool
// at the end makes a second run harmless: ReleaseFamilyObjects calls this again and then finds
// nothing to free.
void CallExecutor::FreeFontSets() {
    for (XFontSet set : font_sets_) {
        Announce("XFreeFontSet", "XFreeFontSet(dpy, set) [before the close]");
        XFreeFontSet(display_, set);
        Done();
    }
    font_sets_.clear();
}

// Empties all four pools. Regions need no display, font sets do, and closing an input method
// releases its contexts, so the contexts are dropped from their pool without being destroyed one
// by one. Destroying them after the XCloseIM loop would touch freed objects. Run it before the
// display is closed.
void CallExecutor::ReleaseFamilyObjects() {
    for (Region region : regions_) XDestroyRegion(region);
    regions_.clear();
    FreeFontSets();
    for (XIM im : ims_) XCloseIM(im);  // and with each its contexts
    ims_.clear();
    ics_.clear();
}

// Hands the call to the runner of its family. A runner picks its operation from kWhich, resolves
// its arguments, announces the call by name and readable arguments, makes it, and reports the end
// with Done(). An op that has no case here goes to the extension runner.
void CallExecutor::RunFamilyCall(const Call &call) {
    switch (call.op) {
    case Op::RegionCall: RunRegionCall(call); break;
    case Op::PropertyCall: RunPropertyCall(call); break;
    case Op::WmHintCall: RunWmHintCall(call); break;
    case Op::TextPropertyCall: RunTextPropertyCall(call); break;
    case Op::WindowMore: RunWindowMoreCall(call); break;
    case Op::Text16Call: RunText16Call(call); break;
    case Op::FontSetCall: RunFontSetCall(call); break;
    case Op::InputMethodCall: RunInputMethodCall(call); break;
    case Op::ScreenMore: RunScreenMoreCall(call); break;
    case Op::InputControl: RunInputControlCall(call); break;
    case Op::KeyMore: RunKeyMoreCall(call); break;
    case Op::SelectionCall: RunSelectionCall(call); break;
    case Op::ColorMore: RunColorMoreCall(call); break;
    case Op::MiscCall: RunMiscCall(call); break;
    default: RunExtensionCall(call); break;
    }
}

// ---- regions ------------------------------------------------------------------------

void CallExecutor::RunRegionCall(const Call &call) {
    // The unsigned remainder brings a negative or huge selector into 0 to 16. Cases 0 to 14 are
    // written out and both 15 and 16 reach the default. Changing the modulus or the order of the
    // cases changes which operation an existing call list selects.
    const int which = int(uint64_t(Arg(call, kWhich)) % 17);
    std::string a_label, b_label;
    // Both operands come from the same pool, so they can be one and the same region, and either
    // can be NULL. The binary operations below therefore also run with aliased operands.
    Region a = ResolveRegion(Arg(call, kPoolA), &a_label);
    Region b = ResolveRegion(Arg(call, kPoolB), &b_label);
    const int x = int(Arg(call, kX)), y = int(Arg(call, kY));
    const unsigned width = unsigned(Arg(call, kWidth)), height = unsigned(Arg(call, kHeight));
    const int small = int(Arg(call, kSmall));
    switch (which) {
    case 0: {
        Announce("XCreateRegion", "XCreateRegion()");
        Region made = XCreateRegion();
        // The call is closed here because KeepRegion may announce a destroy of its own. Returning
        // then skips the shared Done() at the end, which would report the same call twice.
        Done();
        if (made) KeepRegion(made);
        return;
    }
    case 1: {
        // Only whole points count. Ten bytes hold two four-byte points, so a count of 5 is cut to
        // 2, while a count of -1 is passed on as it is.
        const int n = Bounded(Arg(call, kCount), call.bytes.size() / sizeof(XPoint));
        XPoint *points = reinterpret_cast<XPoint *>(input_.Place(call.bytes.data(), call.bytes.size()));
        const bool non_null = Arg(call, kNonNull) != 0;
        // DescribeBytes returns a temporary string, and its c_str() is used in the same full
        // expression. The temporary lives until the end of the statement, so the pointer is still
        // valid while Text formats it.
        Announce("XPolygonRegion", Text("XPolygonRegion(%s, %d, %d)",
                                        non_null ? DescribeBytes(call.bytes).c_str() : "NULL", n, small));
        Region made = XPolygonRegion(non_null ? points : nullptr, n, small);
        Done();
        if (made) KeepRegion(made);
        return;
    }
    case 2: {
        // Out of the pool first, so the pool never holds a freed region.
        if (a) regions_.erase(std::find(regions_.begin(), regions_.end(), a));
        // A NULL region skips the removal above and is still passed to the call. For any other
        // value the removal relies on the region having come from regions_, because erasing at the
        // end iterator is undefined.
        Announce("XDestroyRegion", Text("XDestroyRegion(%s)", a_label.c_str()));
        XDestroyRegion(a);
        break;
    }
    case 3: {
        XRectangle *rect = reinterpret_cast<XRectangle *>(input_.Zeroed(sizeof(XRectangle)));
        // The XRectangle fields are 16 bits wide, so large numbers wrap: an x of 70000 becomes
        // 4464. The announcement prints the fields after the cast and so shows what the record
        // holds.
        rect->x = short(x);
        rect->y = short(y);
        rect->width = (unsigned short)width;
        rect->height = (unsigned short)height;
        const bool non_null = Arg(call, kNonNull) != 0;
        Announce("XUnionRectWithRegion",
                 Text("XUnionRectWithRegion((%d,%d %ux%u), %s, %s)", rect->x, rect->y, rect->width, rect->height,
                      a_label.c_str(), b_label.c_str()));
        // The first region is the source and the second receives the union. When both selectors
        // give the same region, it is read and written in one call.
        XUnionRectWithRegion(non_null ? rect : nullptr, a, b);
        break;
    }
    case 4: case 5: case 6: case 7: {
        // The order of the names has to match the chain of calls below, because both are indexed
        // by which - 4. A mismatch would report one operation and run another.
        static const char *const kNames[] = {"XUnionRegion", "XIntersectRegion", "XSubtractRegion", "XXorRegion"};
        // The destination is either operand or a third region of the pool.
        std::string d_label;
        // An odd small makes the first operand the destination as well. Otherwise kAny picks from
        // the pool, and that pick can again be one of the operands. d_label stays empty in the
        // first case, so the announcement repeats the same test to choose its label.
        Region d = (small & 1) ? a : ResolveRegion(Selector(kPoolMember, uint32_t(Arg(call, kAny))), &d_label);
        Announce(kNames[which - 4], Text("%s(%s, %s, %s)", kNames[which - 4], a_label.c_str(), b_label.c_str(),
                                         (small & 1) ? a_label.c_str() : d_label.c_str()));
        if (which == 4) XUnionRegion(a, b, d);
        else if (which == 5) XIntersectRegion(a, b, d);
        else if (which == 6) XSubtractRegion(a, b, d);
        else XXorRegion(a, b, d);
        break;
    }
    case 8:
        Announce("XOffsetRegion", Text("XOffsetRegion(%s, %d, %d)", a_label.c_str(), x, y));
        XOffsetRegion(a, x, y);
        break;
    case 9:
        Announce("XShrinkRegion", Text("XShrinkRegion(%s, %d, %d)", a_label.c_str(), x, y));
        XShrinkRegion(a, x, y);
        break;
    case 10:
        Announce("XEmptyRegion", Text("XEmptyRegion(%s)", a_label.c_str()));
        XEmptyRegion(a);
        break;
    case 11:
        Announce("XEqualRegion", Text("XEqualRegion(%s, %s)", a_label.c_str(), b_label.c_str()));
        XEqualRegion(a, b);
        break;
    case 12:
        Announce("XPointInRegion", Text("XPointInRegion(%s, %d, %d)", a_label.c_str(), x, y));
        XPointInRegion(a, x, y);
        break;
    case 13:
        Announce("XRectInRegion", Text("XRectInRegion(%s, %d, %d, %u, %u)", a_label.c_str(), x, y, width, height));
        XRectInRegion(a, x, y, width, height);
        break;
    case 14: {
        // The result goes into a fenced buffer of exactly one rectangle. The pointer is replaced
        // by NULL only in the call itself, so both variants run the same set-up.
        XRectangle *box = reinterpret_cast<XRectangle *>(output_.Zeroed(sizeof(XRectangle)));
        const bool non_null = Arg(call, kNonNull) != 0;
        Announce("XClipBox", Text("XClipBox(%s, %s)", a_label.c_str(), Ptr(non_null)));
        XClipBox(a, non_null ? box : nullptr);
        break;
    }
    default: {
        // The GC is resolved inside this case because no other region call takes one.
        const GcRef gc = ResolveGc(Arg(call, kGc));
        Announce("XSetRegion", Text("XSetRegion(dpy, %s, %s)", gc.label.c_str(), a_label.c_str()));
        XSetRegion(display_, gc.gc, a);
        break;
    }
    }
    // Closes each case that ends in break. The cases that return early have called Done()
    // themselves.
    Done();
}

// ---- properties ------------------------------------------------------------------------

void CallExecutor::RunPropertyCall(const Call &call) {
    const int which = int(uint64_t(Arg(call, kWhich)) % 5);
    const Target target = ResolveDrawable(Arg(call, kTarget));
    // Points into target.label, so target has to stay alive and unchanged for as long as t is
    // used. The other runners keep the same pattern.
    const char *t = target.label.c_str();
    const Atom property = Atom(Arg(call, kAtom));
    // The bits of kSmall are shared in this family: bit 0 chooses the type here, while the read
    // call uses bit 1 for its delete flag and bit 2 to ask for any type. A value of 6 thus means a
    // type taken from kAny, delete set, and AnyPropertyType in the call.
    const Atom type = (Arg(call, kSmall) & 1) ? XA_STRING : Atom(uint32_t(Arg(call, kAny)));
    const bool non_null = Arg(call, kNonNull) != 0;
    switch (which) {
    case 0: {
        // The formats 8, 16 and 32 are the ones X defines, and 0, 7 and 64 are not. Since 8
        // appears twice, the remainders 0 and 3 both select it.
        static const int kFormats[] = {8, 16, 32, 8, 0, 7, 64};
        const int format = kFormats[uint64_t(Arg(call, kAny)) % 7];
        // Bytes per item. Format 32 data is handed to Xlib as an array of long, and long has four
        // bytes on Windows, which is why 4 is right here. With an eight-byte long, the count on
        // the next line would let the call read past the data.
        const int unit = format == 16 ? 2 : format == 32 ? 4 : 1;
        // Ten bytes allow ten items in format 8, five in format 16 and two in format 32. The
        // undefined formats count single bytes.
        const int n = Bounded(Arg(call, kCount), call.bytes.size() / unit);
        // The property modes of X are 0 to 2 (replace, prepend, append), so a remainder of 3 is a
        // mode that does not exist.
        const int mode = int(Arg(call, kSmall)) % 4;
        const unsigned char *data =
            reinterpret_cast<const unsigned char *>(input_.Place(call.bytes.data(), call.bytes.size()));
        Announce("XChangeProperty", Text("XChangeProperty(dpy, %s, %lu, %lu, %d, %d, %s, %d)", t,
                                         (unsigned long)property, (unsigned long)type, format, mode,
                                         non_null ? DescribeBytes(call.bytes).c_str() : "NULL", n));
        XChangeProperty(display_, target.id, property, type, format, mode, non_null ? data : nullptr, n);
        break;
    }
    case 1: {
        // All five results share one block: type, format, two counts and the value pointer, in
        // that order. On Windows the first four take four bytes each, so the pointer begins at
        // offset 16, which is aligned for an eight-byte pointer. Adding or reordering a field
        // means checking that offset again.
        char *area = output_.Zeroed(sizeof(Atom) + sizeof(int) + 2 * sizeof(unsigned long) + sizeof(unsigned char *));
        Atom *actual_type = reinterpret_cast<Atom *>(area);
        int *actual_format = reinterpret_cast<int *>(area + sizeof(Atom));
        unsigned long *counts = reinterpret_cast<unsigned long *>(area + sizeof(Atom) + sizeof(int));
        unsigned char **value = reinterpret_cast<unsigned char **>(area + sizeof(Atom) + sizeof(int) +
                                                                   2 * sizeof(unsigned long));
        const long offset = long(Arg(call, kX)), length = long(Arg(call, kWidth));
        const Bool remove = Bool(Arg(call, kSmall) & 2 ? 1 : 0);
        Announce("XGetWindowProperty", Text("XGetWindowProperty(dpy, %s, %lu, %ld, %ld, %d, %lu)", t,
                                            (unsigned long)property, offset, length, remove, (unsigned long)type));
        *value = nullptr;
        XGetWindowProperty(display_, target.id, property, offset, length, remove,
                           (Arg(call, kSmall) & 4) ? AnyPropertyType : type, actual_type, actual_format, &counts[0],
                           &counts[1], value);
        // The pointer was set to NULL before the call, so a call that fails without writing it
        // leaves nothing to free here.
        if (*value) XFree(*value);
        break;
    }
    case 2:
        Announce("XDeleteProperty", Text("XDeleteProperty(dpy, %s, %lu)", t, (unsigned long)property));
        XDeleteProperty(display_, target.id, property);
        break;
    case 3: {
        int *count = reinterpret_cast<int *>(output_.Zeroed(sizeof(int)));
        Announce("XListProperties", Text("XListProperties(dpy, %s, %s)", t, Ptr(non_null)));
        Atom *atoms = XListProperties(display_, target.id, non_null ? count : nullptr);
        if (atoms) XFree(atoms);
        break;
    }
    default: {
        // The bytes are read as Atom values, so the limit is the number of whole atoms in them.
        // Positions may be negative or larger than the count, since nothing trims them.
        const int n = Bounded(Arg(call, kCount), call.bytes.size() / sizeof(Atom));
        Atom *atoms = reinterpret_cast<Atom *>(input_.Place(call.bytes.data(), call.bytes.size()));
        const int positions = int(Arg(call, kX));
        Announce("XRotateWindowProperties",
                 Text("XRotateWindowProperties(dpy, %s, %s, %d, %d)", t, Ptr(non_null), n, positions));
        XRotateWindowProperties(display_, target.id, non_null ? atoms : nullptr, n, positions);
        break;
    }
    }
    Done();
}

// ---- window-manager hints and the other ICCCM properties ------------------------------------

void CallExecutor::RunWmHintCall(const Call &call) {
    // The thirty values map one to one onto cases 0 to 28 and the default. The default makes two
    // separate calls, and the second announcement replaces the first before anything can go wrong
    // in the second call.
    const int which = int(uint64_t(Arg(call, kWhich)) % 30);
    const Target target = ResolveDrawable(Arg(call, kTarget));
    const Target other = ResolveDrawable(Arg(call, kOther));
    const Window w = target.id;
    const char *t = target.label.c_str();
    // An odd small picks WM_NORMAL_HINTS, so the setters and getters of size hints that take a
    // property often meet on the same one. Otherwise the atom comes from the call.
    const Atom property = (Arg(call, kSmall) & 1) ? XA_WM_NORMAL_HINTS : Atom(Arg(call, kAtom));
    const bool non_null = Arg(call, kNonNull) != 0;
    const int n = int(Arg(call, kCount));
    // The program's hints: a record of its own (the strings and lists the
    // calls take go into the fenced buffers).
    XSizeHints hints_in{};
    // One record is filled from a few arguments for all the setters below. Minimum, maximum and
    // current size are equal, and flags comes raw from kAny, so which of these fields the call
    // looks at varies from call to call.
    XSizeHints *hints = &hints_in;
    hints->flags = long(Arg(call, kAny));
    hints->x = int(Arg(call, kX));
    hints->y = int(Arg(call, kY));
    hints->width = hints->min_width = hints->max_width = int(Arg(call, kWidth));
    hints->height = hints->min_height = hints->max_height = int(Arg(call, kHeight));
    hints->width_inc = hints->height_inc = int(Arg(call, kSmall));
    // The two aspect ratios are the inverse of each other. With a count of 4 and small 3, the
    // minimum is 4/2 and the maximum is 2/4, so the minimum is the larger of the two. A small of 1
    // gives the minimum a zero denominator, and a count of 0 does that to the maximum.
    hints->min_aspect.x = hints->max_aspect.y = int(Arg(call, kCount));
    hints->min_aspect.y = hints->max_aspect.x = int(Arg(call, kSmall)) - 1;
    hints->base_width = hints->base_height = int(Arg(call, kPixel));
    hints->win_gravity = int(Arg(call, kSmall));
    // The record and the long that reports which fields were supplied share a block, and the long
    // follows directly after. The two getters that take it receive a real pointer even when the
    // hints pointer is NULL.
    XSizeHints *hints_out = reinterpret_cast<XSizeHints *>(output_.Zeroed(sizeof(XSizeHints) + sizeof(long)));
    long *supplied = reinterpret_cast<long *>(hints_out + 1);
    XTextProperty *text_out = reinterpret_cast<XTextProperty *>(output_.Zeroed(sizeof(XTextProperty)));
    // Frees the text that a getter allocated. The record starts zeroed, so a getter that succeeds
    // without setting a value leaves nothing to free. Call it only when the record was really
    // passed, because otherwise nothing has been filled in.
    const auto free_text = [&] {
        if (text_out->value) XFree(text_out->value);
    };
    switch (which) {
    case 0:
        Announce("XGetTextProperty", Text("XGetTextProperty(dpy, %s, %s, %lu)", t, Ptr(non_null), (unsigned long)property));
        // The getter stands first in the condition so that it runs either way, and the second test
        // then keeps the clean-up to the case where it had a record to fill.
        if (XGetTextProperty(display_, w, non_null ? text_out : nullptr, property) && non_null) free_text();
        break;
    case 1: case 2: case 3: {
        static const char *const kNames[] = {"XGetWMName", "XGetWMIconName", "XGetWMClientMachine"};
        Announce(kNames[which - 1], Text("%s(dpy, %s, %s)", kNames[which - 1], t, Ptr(non_null)));
        XTextProperty *out = non_null ? text_out : nullptr;
        // The three getters share one signature, so the chain picks the function and the status is
        // handled once. The order follows kNames, which is indexed by which - 1.
        const Status got = which == 1 ? XGetWMName(display_, w, out)
                         : which == 2 ? XGetWMIconName(display_, w, out)
                                      : XGetWMClientMachine(display_, w, out);
        if (got && non_null) free_text();
        break;
    }
    case 4: case 5: {
        // A text property as the program fills one in: its bytes, an
        // encoding, a format and an item count no longer than the bytes.
        XTextProperty *prop = reinterpret_cast<XTextProperty *>(input_.Zeroed(sizeof(XTextProperty)));
        static const int kFormats[] = {8, 16, 32, 0, 12};
        // Two of the five formats, 0 and 12, are not X formats. The unit for them is one byte, as
        // for format 8.
        prop->format = kFormats[uint64_t(Arg(call, kAny)) % 5];
        const int unit = prop->format == 16 ? 2 : prop->format == 32 ? 4 : 1;
        prop->encoding = (Arg(call, kSmall) & 2) ? XA_STRING : Atom(Arg(call, kAtom));
        // nitems is unsigned, so a negative count would turn into a number near four thousand
        // million and reach past the bytes. The clamp makes it zero. With ten bytes in format 16,
        // a count of 9 becomes 5.
        prop->nitems = (unsigned long)std::max(0, Bounded(n, call.bytes.size() / unit));
        FencedBuffer &data = output_;  // the property's bytes, fenced after their end
        prop->value = non_null ? reinterpret_cast<unsigned char *>(data.Place(call.bytes.data(), call.bytes.size()))
                               : nullptr;
        if (which == 4) {
            Announce("XSetTextProperty", Text("XSetTextProperty(dpy, %s, {%s, %lu, %d, %lu}, %lu)", t,
                                              Ptr(non_null), (unsigned long)prop->encoding, prop->format,
                                              prop->nitems, (unsigned long)property));
            XSetTextProperty(display_, w, prop, property);
        } else {
            Announce("XSetWMClientMachine", Text("XSetWMClientMachine(dpy, %s, {%s, %d, %lu})", t, Ptr(non_null),
                                                 prop->format, prop->nitems));
            XSetWMClientMachine(display_, w, prop);
        }
        break;
    }
    case 6: {
        char **name = reinterpret_cast<char **>(output_.Zeroed(sizeof(char *)));
        Announce("XGetIconName", Text("XGetIconName(dpy, %s, %s)", t, Ptr(non_null)));
        if (XGetIconName(display_, w, non_null ? name : nullptr) && non_null && *name) XFree(*name);
        break;
    }
    case 7: {
        XClassHint *hint = reinterpret_cast<XClassHint *>(output_.Zeroed(sizeof(XClassHint)));
        Announce("XGetClassHint", Text("XGetClassHint(dpy, %s, %s)", t, Ptr(non_null)));
        // The two strings are separate allocations and the caller must free each. The record
        // itself lies in the fenced buffer and is not freed.
        if (XGetClassHint(display_, w, non_null ? hint : nullptr) && non_null) {
            XFree(hint->res_name);
            XFree(hint->res_class);
        }
        break;
    }
    case 8: {
        // The list pointer comes first and the int count directly after it, so the count sits at
        // argv + 1. The getters for protocols, colormap windows, icon sizes and standard colormaps
        // use the same layout.
        char ***argv = reinterpret_cast<char ***>(output_.Zeroed(sizeof(char **) + sizeof(int)));
        int *argc = reinterpret_cast<int *>(argv + 1);
        Announce("XGetCommand", Text("XGetCommand(dpy, %s, %s)", t, Ptr(non_null)));
        // XFreeStringList releases the array together with its strings, so the strings are not
        // freed one by one.
        if (XGetCommand(display_, w, non_null ? argv : nullptr, argc) && non_null && *argv) XFreeStringList(*argv);
        break;
    }
    case 9: {
        StringList argv = PlaceStrings(input_, Pieces(call.bytes, 8));
        // The count may be shorter than the list, zero or negative, but not longer. For "ls",
        // 0x01, "-l" there are two strings, so a count of 5 becomes 2.
        const int argc = Bounded(n, size_t(argv.count()));
        Announce("XSetCommand", Text("XSetCommand(dpy, %s, %s %d strings, %d)", t, Ptr(non_null), argv.count(), argc));
        XSetCommand(display_, w, non_null ? argv.list() : nullptr, argc);
        break;
    }
    case 10: {
        Window *out = reinterpret_cast<Window *>(output_.Zeroed(sizeof(Window)));
        Announce("XGetTransientForHint", Text("XGetTransientForHint(dpy, %s, %s)", t, Ptr(non_null)));
        XGetTransientForHint(display_, w, non_null ? out : nullptr);
        break;
    }
    case 11:
        Announce("XSetTransientForHint", Text("XSetTransientForHint(dpy, %s, %s)", t, other.label.c_str()));
        XSetTransientForHint(display_, w, other.id);
        break;
    case 12: {
        Announce("XGetWMHints", Text("XGetWMHints(dpy, %s)", t));
        XWMHints *got = XGetWMHints(display_, w);
        if (got) XFree(got);
        break;
    }
    case 13:
        // The pointer for the supplied mask stays valid in this call, so only the hints pointer
        // varies.
        Announce("XGetWMNormalHints", Text("XGetWMNormalHints(dpy, %s, %s, supplied)", t, Ptr(non_null)));
        XGetWMNormalHints(display_, w, non_null ? hints_out : nullptr, supplied);
        break;
    case 14:
        Announce("XGetNormalHints", Text("XGetNormalHints(dpy, %s, %s)", t, Ptr(non_null)));
        XGetNormalHints(display_, w, non_null ? hints_out : nullptr);
        break;
    case 15:
        Announce("XGetSizeHints", Text("XGetSizeHints(dpy, %s, %s, %lu)", t, Ptr(non_null), (unsigned long)property));
        XGetSizeHints(display_, w, non_null ? hints_out : nullptr, property);
        break;
    case 16:
        Announce("XSetSizeHints", Text("XSetSizeHints(dpy, %s, flags 0x%lx, %lu)", t, hints->flags,
                                       (unsigned long)property));
        XSetSizeHints(display_, w, non_null ? hints : nullptr, property);
        break;
    case 17:
        Announce("XGetWMSizeHints", Text("XGetWMSizeHints(dpy, %s, %s, %lu)", t, Ptr(non_null), (unsigned long)property));
        XGetWMSizeHints(display_, w, non_null ? hints_out : nullptr, supplied, property);
        break;
    case 18:
        Announce("XSetWMSizeHints", Text("XSetWMSizeHints(dpy, %s, flags 0x%lx, %lu)", t, hints->flags,
                                         (unsigned long)property));
        XSetWMSizeHints(display_, w, non_null ? hints : nullptr, property);
        break;
    case 19:
        Announce("XGetZoomHints", Text("XGetZoomHints(dpy, %s, %s)", t, Ptr(non_null)));
        XGetZoomHints(display_, w, non_null ? hints_out : nullptr);
        break;
    case 20:
        Announce("XSetZoomHints", Text("XSetZoomHints(dpy, %s, flags 0x%lx)", t, hints->flags));
        XSetZoomHints(display_, w, non_null ? hints : nullptr);
        break;
    case 21: {
        Atom **protocols = reinterpret_cast<Atom **>(output_.Zeroed(sizeof(Atom *) + sizeof(int)));
        int *count = reinterpret_cast<int *>(protocols + 1);
        Announce("XGetWMProtocols", Text("XGetWMProtocols(dpy, %s, %s)", t, Ptr(non_null)));
        if (XGetWMProtocols(display_, w, non_null ? protocols : nullptr, count) && non_null && *protocols)
            XFree(*protocols);
        break;
    }
    case 22: {
        Window **windows = reinterpret_cast<Window **>(output_.Zeroed(sizeof(Window *) + sizeof(int)));
        int *count = reinterpret_cast<int *>(windows + 1);
        Announce("XGetWMColormapWindows", Text("XGetWMColormapWindows(dpy, %s, %s)", t, Ptr(non_null)));
        if (XGetWMColormapWindows(display_, w, non_null ? windows : nullptr, count) && non_null && *windows)
            XFree(*windows);
        break;
    }
    case 23: {
        // Four windows of different kinds: the target, a second drawable, the oldest live window
        // (or 0 when there is none), and a bare number. The count is cut to these four entries, so
        // the array and the limit have to change together.
        Window *list = reinterpret_cast<Window *>(input_.Zeroed(4 * sizeof(Window)));
        list[0] = w;
        list[1] = other.id;
        list[2] = windows_.empty() ? 0 : windows_.front();
        list[3] = Window(uint32_t(Arg(call, kAny)));
        const int count = Bounded(n, 4);
        Announce("XSetWMColormapWindows", Text("XSetWMColormapWindows(dpy, %s, %s, %d)", t, Ptr(non_null), count));
        XSetWMColormapWindows(display_, w, non_null ? list : nullptr, count);
        break;
    }
    case 24: {
        XIconSize **list = reinterpret_cast<XIconSize **>(output_.Zeroed(sizeof(XIconSize *) + sizeof(int)));
        int *count = reinterpret_cast<int *>(list + 1);
        Announce("XGetIconSizes", Text("XGetIconSizes(dpy, %s, %s)", t, Ptr(non_null)));
        if (XGetIconSizes(display_, w, non_null ? list : nullptr, count) && non_null && *list) XFree(*list);
        break;
    }
    case 25: {
        // The announcement covers the allocation as well as the setter, since both run between
        // here and Done(). Only one record exists, so the count is 1 at most, with zero and
        // negative counts passed on.
        Announce("XSetIconSizes", Text("XAllocIconSize(); XSetIconSizes(dpy, %s, sizes, %d)", t, Bounded(n, 1)));
        XIconSize *size = XAllocIconSize();
        if (size) {
            size->min_width = size->min_height = int(Arg(call, kSmall));
            size->max_width = int(Arg(call, kWidth));
            size->max_height = int(Arg(call, kHeight));
            size->width_inc = size->height_inc = int(Arg(call, kX));
            XSetIconSizes(display_, w, non_null ? size : nullptr, Bounded(n, 1));
            // Freed whether or not its pointer was handed to the setter, because the record
            // belongs to the caller in both cases.
            XFree(size);
        }
        break;
    }
    case 26: {
        XStandardColormap **list =
            reinterpret_cast<XStandardColormap **>(output_.Zeroed(sizeof(XStandardColormap *) + sizeof(int)));
        int *count = reinterpret_cast<int *>(list + 1);
        Announce("XGetRGBColormaps", Text("XGetRGBColormaps(dpy, %s, %s, %lu)", t, Ptr(non_null), (unsigned long)property));
        if (XGetRGBColormaps(display_, w, non_null ? list : nullptr, count, property) && non_null && *list)
            XFree(*list);
        break;
    }
    case 27: case 28: {
        // Both setters work from the same record; only XSetRGBColormaps takes a count, which is
        // limited to the one map there is.
        Announce(which == 27 ? "XSetRGBColormaps" : "XSetStandardColormap",
                 Text("XAllocStandardColormap(); %s(dpy, %s, map, %lu)",
                      which == 27 ? "XSetRGBColormaps" : "XSetStandardColormap", t, (unsigned long)property));
        XStandardColormap *map = XAllocStandardColormap();
        if (map) {
            // The colormap is the real default of screen 0 while the maxima, the multiplier and
            // the visual id are the call's numbers, so the record mixes a valid id with arbitrary
            // values.
            map->colormap = XDefaultColormap(display_, 0);
            map->red_max = map->green_max = map->blue_max = (unsigned long)Arg(call, kPixel);
            map->red_mult = (unsigned long)Arg(call, kAny);
            map->visualid = VisualID(Arg(call, kSmall));
            map->killid = other.id;
            if (which == 27) XSetRGBColormaps(display_, w, non_null ? map : nullptr, Bounded(n, 1), property);
            else XSetStandardColormap(display_, w, non_null ? map : nullptr, property);
            XFree(map);
        }
        break;
    }
    default: {
        XStandardColormap *map = reinterpret_cast<XStandardColormap *>(output_.Zeroed(sizeof(XStandardColormap)));
        Announce("XGetStandardColormap", Text("XGetStandardColormap(dpy, %s, %s, %lu)", t, Ptr(non_null),
                                              (unsigned long)property));
        XGetStandardColormap(display_, w, non_null ? map : nullptr, property);
        // And the two calls that set everything at once.
        StringList argv = PlaceStrings(input_, Pieces(call.bytes, 4));
        // Both records come from Xlib's allocators, which return them zeroed. The fields that are
        // not set here are therefore zero or NULL when the properties are written.
        XWMHints *wm = XAllocWMHints();
        XClassHint *klass = XAllocClassHint();
        // The mask keeps nine bits, up to and including the urgency flag, so each flag bit that
        // Xlib defines for these hints can be set and no higher one.
        if (wm) wm->flags = long(Arg(call, kAny)) & 0x1FF;
        if (klass) {
            // These strings belong to the fenced block behind argv, so freeing the class record
            // later releases only the record. Entry 0 exists because Pieces returns at least one
            // string.
            klass->res_name = argv.pointers[0];
            klass->res_class = argv.count() > 1 ? argv.pointers[1] : nullptr;
        }
        const bool utf8 = (Arg(call, kSmall) & 2) != 0;
        const int argc = Bounded(n, size_t(argv.count()));
        Announce(utf8 ? "Xutf8SetWMProperties" : "XmbSetWMProperties",
                 Text("%s(dpy, %s, %s, %s, argv, %d, ...)", utf8 ? "Xutf8SetWMProperties" : "XmbSetWMProperties", t,
                      DescribeBytes(argv.pointers[0]).c_str(), Ptr(non_null), argc));
        // The first string is the window name and the last one the icon name, so with a single
        // piece both are the same pointer. The icon and the size hints turn NULL together, while
        // the name stays.
        char *name = argv.pointers[0], *icon = non_null ? argv.pointers[argv.count() - 1] : nullptr;
        if (utf8)
            Xutf8SetWMProperties(display_, w, name, icon, argv.list(), argc, non_null ? hints : nullptr, wm, klass);
        else
            XmbSetWMProperties(display_, w, name, icon, argv.list(), argc, non_null ? hints : nullptr, wm, klass);
        XFree(wm);
        XFree(klass);
        break;
    }
    }
    Done();
}

// ---- text lists and text properties -------------------------------------------------------

void CallExecutor::RunTextPropertyCall(const Call &call) {
    const int which = int(uint64_t(Arg(call, kWhich)) % 7);
    const bool non_null = Arg(call, kNonNull) != 0;
    // Remainders 0 to 4 are styles of the XICCEncodingStyle enumeration and 5 is one past the
    // last.
    const int style = int(Arg(call, kSmall)) % 6;
    const int n = int(Arg(call, kCount));
    XTextProperty *prop = reinterpret_cast<XTextProperty *>(output_.Zeroed(sizeof(XTextProperty)));
    switch (which) {
    case 0: case 1: {
        StringList list = PlaceStrings(input_, Pieces(call.bytes, 8));
        // One count limits either variant, as both take the same char lists and differ in how the
        // bytes are read.
        const int count = Bounded(n, size_t(list.count()));
        const bool utf8 = which == 1;
        const char *name = utf8 ? "Xutf8TextListToTextProperty" : "XmbTextListToTextProperty";
        Announce(name, Text("%s(dpy, %s %d strings, %d, style %d)", name, Ptr(non_null), list.count(), count, style));
        const int status = utf8 ? Xutf8TextListToTextProperty(display_, non_null ? list.list() : nullptr, count,
                                                              XICCEncodingStyle(style), prop)
                                : XmbTextListToTextProperty(display_, non_null ? list.list() : nullptr, count,
                                                            XICCEncodingStyle(style), prop);
        // These converters return a negative number on failure, and zero or the number of
        // characters they could not convert otherwise. A positive status therefore still comes
        // with a value to free.
        if (status >= 0 && prop->value) XFree(prop->value);
        break;
    }
    case 2: {
        // Wide strings: the units of each piece, each list ending in a NUL unit.
        const std::vector<std::string> pieces = Pieces(call.bytes, 4);
        // The wide counterpart of PlaceStrings. The bytes are cut at 0x01 first and then paired,
        // so pairing starts afresh in each piece. Units that are zero are left out, as they would
        // end a string early: 41 00 00 00 42 00 becomes 0x41, 0x42 and the closing zero.
        std::vector<wchar_t> block;
        std::vector<size_t> starts;
        for (const std::string &piece : pieces) {
            starts.push_back(block.size());
            for (wchar_t unit : WideUnits(piece))
                if (unit) block.push_back(unit);
            block.push_back(0);
        }
        // Place is given a size in bytes, whereas the starts count wchar_t units and are added to
        // a wchar_t pointer. Mixing up the two would point into the middle of the strings.
        wchar_t *base = reinterpret_cast<wchar_t *>(input_.Place(block.data(), block.size() * sizeof(wchar_t)));
        std::vector<wchar_t *> list;
        for (size_t start : starts) list.push_back(base + start);
        // This list has no NULL at its end, so the whole size is the limit here.
        const int count = Bounded(n, list.size());
        Announce("XwcTextListToTextProperty",
                 Text("XwcTextListToTextProperty(dpy, %s %zu strings, %d, style %d)", Ptr(non_null), list.size(),
                      count, style));
        if (XwcTextListToTextProperty(display_, non_null ? list.data() : nullptr, count, XICCEncodingStyle(style),
                                      prop) >= 0 &&
            prop->value)
            XFree(prop->value);
        break;
    }
    case 3: case 4: case 5: {
        // A property as the program fills one in, from the call's bytes.
        XTextProperty *in = reinterpret_cast<XTextProperty *>(input_.Zeroed(sizeof(XTextProperty)));
        static const int kFormats[] = {8, 8, 16, 32, 0};
        // Format 8 has two of the five slots, the remainders 0 and 1, and the last slot is format
        // 0, which X does not define.
        in->format = kFormats[uint64_t(Arg(call, kAny)) % 5];
        const int unit = in->format == 16 ? 2 : in->format == 32 ? 4 : 1;
        // The three text encodings the converters know, and then any atom the call carries. The
        // lookups use False for the only-if-exists argument, so the atoms are created if the
        // server does not have them. They run before the announcement and are not part of the
        // reported call.
        const Atom encodings[] = {XA_STRING, XInternAtom(display_, "UTF8_STRING", False),
                                  XInternAtom(display_, "COMPOUND_TEXT", False), Atom(Arg(call, kAtom))};
        in->encoding = encodings[uint64_t(Arg(call, kSmall)) % 4];
        in->nitems = (unsigned long)std::max(0, Bounded(n, call.bytes.size() / unit));
        in->value = non_null ? reinterpret_cast<unsigned char *>(output_.Place(call.bytes.data(), call.bytes.size()))
                             : nullptr;
        int count_out = 0;
        int *count = &count_out;
        void *list_out = nullptr;
        void **list = &list_out;
        static const char *const kNames[] = {"XmbTextPropertyToTextList", "Xutf8TextPropertyToTextList",
                                             "XwcTextPropertyToTextList"};
        Announce(kNames[which - 3], Text("%s(dpy, {%s, %lu, %d, %lu})", kNames[which - 3], Ptr(non_null),
                                         (unsigned long)in->encoding, in->format, in->nitems));
        *list = nullptr;
        // Wide lists have a release function of their own, so the wide variant cannot share the
        // clean-up of the two char variants. The local list pointer is set to NULL beforehand, and
        // that is what is released if a successful call returns no list.
        if (which == 5) {
            if (XwcTextPropertyToTextList(display_, in, reinterpret_cast<wchar_t ***>(list), count) >= 0)
                XwcFreeStringList(static_cast<wchar_t **>(*list));
        } else {
            char ***strings = reinterpret_cast<char ***>(list);
            const int status = which == 3 ? XmbTextPropertyToTextList(display_, in, strings, count)
                                          : Xutf8TextPropertyToTextList(display_, in, strings, count);
            if (status >= 0 && *strings) XFreeStringList(*strings);
        }
        break;
    }
    default:
        Announce("XDefaultString", "XDefaultString(); XwcFreeStringList(NULL)");
        XDefaultString();
        XwcFreeStringList(nullptr);
        break;
    }
    Done();
}

// ---- the window tree, stacking and the save set ---------------------------------------------

void CallExecutor::RunWindowMoreCall(const Call &call) {
    const int which = int(uint64_t(Arg(call, kWhich)) % 21);
    const Target target = ResolveDrawable(Arg(call, kTarget));
    const Target other = ResolveDrawable(Arg(call, kOther));
    const Window w = target.id;
    const char *t = target.label.c_str();
    const int x = int(Arg(call, kX)), y = int(Arg(call, kY));
    const unsigned width = unsigned(Arg(call, kWidth)), height = unsigned(Arg(call, kHeight));
    const int small = int(Arg(call, kSmall));
    const bool non_null = Arg(call, kNonNull) != 0;
    switch (which) {
    case 0: case 1: {
        XWindowChanges *changes = reinterpret_cast<XWindowChanges *>(input_.Zeroed(sizeof(XWindowChanges)));
        changes->x = x;
        changes->y = y;
        changes->width = int(width);
        changes->height = int(height);
        changes->border_width = int(Arg(call, kCount));
        changes->sibling = other.id;
        changes->stack_mode = small % 6;
        // Bits 0 to 6 are the ones X defines for a window configuration. An odd kPixel keeps the
        // mask inside them, and an even one lets all 32 bits through.
        const unsigned mask = unsigned(Arg(call, kAny)) & ((Arg(call, kPixel) & 1) ? 0x7Fu : 0xFFFFFFFFu);
        if (which == 0) {
            Announce("XConfigureWindow", Text("XConfigureWindow(dpy, %s, 0x%x, {%d, %d, %u, %u, bw %d, %s, %d})", t,
                                              mask, x, y, width, height, changes->border_width,
                                              other.label.c_str(), changes->stack_mode));
            XConfigureWindow(display_, w, mask, non_null ? changes : nullptr);
        } else {
            // Screen 0 unless bit 1 of kPixel is set, in which case the number is whatever kAny
            // holds. Bit 0 of the same argument has limited the mask above, so the two choices
            // vary independently.
            const int screen = (Arg(call, kPixel) & 2) ? int(Arg(call, kAny)) : 0;
            Announce("XReconfigureWMWindow", Text("XReconfigureWMWindow(dpy, %s, %d, 0x%x, ...)", t, screen, mask));
            XReconfigureWMWindow(display_, w, screen, mask, non_null ? changes : nullptr);
        }
        break;
    }
    case 2:
        Announce("XLowerWindow", Text("XLowerWindow(dpy, %s)", t));
        XLowerWindow(display_, w);
        break;
    case 3:
        Announce("XCirculateSubwindows", Text("XCirculateSubwindows(dpy, %s, %d)", t, small));
        XCirculateSubwindows(display_, w, small);
        break;
    case 4:
        Announce("XCirculateSubwindowsUp", Text("XCirculateSubwindowsUp(dpy, %s)", t));
        XCirculateSubwindowsUp(display_, w);
        break;
    case 5:
        Announce("XCirculateSubwindowsDown", Text("XCirculateSubwindowsDown(dpy, %s)", t));
        XCirculateSubwindowsDown(display_, w);
        break;
    case 6: {
        // Eight slots hold the live windows and two more, so windows_ may have six entries at
        // most. Whoever raises the bound of that pool has to enlarge this block as well.
        Window *list = reinterpret_cast<Window *>(input_.Zeroed(8 * sizeof(Window)));
        size_t have = 0;
        for (Window live : windows_) list[have++] = live;
        list[have++] = other.id;
        list[have++] = w;
        // The limit is the number of slots filled, not the eight reserved. With three live
        // windows, have is 5 and a count of 9 becomes 5. The target or the second drawable may
        // also be a live window, so the list can name one twice.
        const int count = Bounded(Arg(call, kCount), have);
        Announce("XRestackWindows", Text("XRestackWindows(dpy, %s %zu windows, %d)", Ptr(non_null), have, count));
        XRestackWindows(display_, non_null ? list : nullptr, count);
        break;
    }
    case 7:
        Announce("XReparentWindow", Text("XReparentWindow(dpy, %s, %s, %d, %d)", t, other.label.c_str(), x, y));
        XReparentWindow(display_, w, other.id, x, y);
        break;
    case 8:
        Announce("XUnmapSubwindows", Text("XUnmapSubwindows(dpy, %s)", t));
        XUnmapSubwindows(display_, w);
        break;
    case 9: case 10: {
        // An odd small is used as the screen number itself, so 3 asks for screen 3. An even one
        // means screen 0.
        const int screen = (small & 1) ? small : 0;
        const bool iconify = which == 9;
        Announce(iconify ? "XIconifyWindow" : "XWithdrawWindow",
                 Text("%s(dpy, %s, %d)", iconify ? "XIconifyWindow" : "XWithdrawWindow", t, screen));
        if (iconify) XIconifyWindow(display_, w, screen);
        else XWithdrawWindow(display_, w, screen);
        break;
    }
    case 11:
        Announce("XSetWindowBorderPixmap", Text("XSetWindowBorderPixmap(dpy, %s, %s)", t, other.label.c_str()));
        XSetWindowBorderPixmap(display_, w, (small & 1) ? CopyFromParent : other.id);
        break;
    case 12:
        Announce("XSetWindowBorderWidth", Text("XSetWindowBorderWidth(dpy, %s, %u)", t, width));
        XSetWindowBorderWidth(display_, w, width);
        break;
    case 13: {
        const Colormap colormap = ResolveColormap(call);
        Announce("XSetWindowColormap", Text("XSetWindowColormap(dpy, %s, %lu)", t, (unsigned long)colormap));
        XSetWindowColormap(display_, w, colormap);
        break;
    }
    case 14: {
        char *area = output_.Zeroed(3 * sizeof(Window) + sizeof(Window *) + sizeof(unsigned));
        Window *root = reinterpret_cast<Window *>(area), *parent = root + 1;
        Window **children = reinterpret_cast<Window **>(area + 3 * sizeof(Window));
        unsigned *count = reinterpret_cast<unsigned *>(children + 1);
        Announce("XQueryTree", Text("XQueryTree(dpy, %s, %s)", t, non_null ? "ptrs" : "NULLs"));
        // All four result pointers are NULL together or real together. The child list is freed
        // only if the call reports success, was given a place to store it, and stored something,
        // as a window without children leaves the slot at zero.
        if (XQueryTree(display_, w, non_null ? root : nullptr, non_null ? parent : nullptr,
                       non_null ? children : nullptr, non_null ? count : nullptr) &&
            non_null && *children)
            XFree(*children);
        break;
    }
    case 15:
        Announce("XAddToSaveSet", Text("XAddToSaveSet(dpy, %s)", t));
        XAddToSaveSet(display_, w);
        break;
    case 16:
        Announce("XRemoveFromSaveSet", Text("XRemoveFromSaveSet(dpy, %s)", t));
        XRemoveFromSaveSet(display_, w);
        break;
    case 17:
        Announce("XChangeSaveSet", Text("XChangeSaveSet(dpy, %s, %d)", t, small));
        XChangeSaveSet(display_, w, small);
        break;
    case 18: {
        XEvent *event = reinterpret_cast<XEvent *>(output_.Zeroed(sizeof(XEvent)));
        // With bit 3 clear, the type is 2 + 2 * small: 0 gives 2 (KeyPress), 1 gives 4
        // (ButtonPress), 3 gives 8 (LeaveNotify). With bit 3 set, the type is any number,
        // including ones that no event has.
        const int type = (small & 8) ? int(Arg(call, kAny)) : 2 + small * 2;
        Announce("XCheckTypedWindowEvent",
                 Text("XCheckTypedWindowEvent(dpy, %s, %d, %s)", t, type, Ptr(non_null)));
        // An event found here is copied into last_event_, where MadeKeyEvent can pick it up for a
        // later input-method call. The copy is needed because the event itself lies in a buffer
        // that later calls use again.
        if (XCheckTypedWindowEvent(display_, w, type, non_null ? event : nullptr) && non_null) {
            last_event_ = *event;
            have_last_event_ = true;
        }
        break;
    }
    case 19: {
        int *count = reinterpret_cast<int *>(output_.Zeroed(sizeof(int)));
        const Time start = Time(Arg(call, kAny)), stop = Time(Arg(call, kPixel));
        Announce("XGetMotionEvents", Text("XGetMotionEvents(dpy, %s, %lu, %lu, %s)", t, (unsigned long)start,
                                          (unsigned long)stop, Ptr(non_null)));
        XTimeCoord *events = XGetMotionEvents(display_, w, start, stop, non_null ? count : nullptr);
        if (events) XFree(events);
        break;
    }
    default: {
        // A subwindow of a live window, so that the tree calls above meet
        // windows with parents, siblings and children.
        const Window parent = (small & 1) ? w : (windows_.empty() ? w : windows_.back());
        Announce("XCreateSimpleWindow", Text("XCreateSimpleWindow(dpy, %lu [parent], %d, %d, %u, %u, 1, 0, 0x%lx)",
                                             (unsigned long)parent, x % 400, y % 300, width % 300, height % 200,
                                             (unsigned long)Arg(call, kPixel)));
        // The remainders keep the window small: a width of 700 becomes 100. Zero sizes stay
        // possible, and x and y keep their sign, so a window can start left of or above its
        // parent.
        const Window made = XCreateSimpleWindow(display_, parent, x % 400, y % 300, width % 300, height % 200, 1, 0,
                                                (unsigned long)Arg(call, kPixel));
        // The call is reported as finished before KeepWindow, for the same reason as with regions,
        // and the return avoids a second Done().
        Done();
        if (made) KeepWindow(made);
        return;
    }
    }
    Done();
}

// ---- 16-bit text, text items, font properties and cursors ---------------------------------------

void CallExecutor::RunText16Call(const Call &call) {
    const int which = int(uint64_t(Arg(call, kWhich)) % 13);
    const Target target = ResolveDrawable(Arg(call, kTarget));
    const Target other = ResolveDrawable(Arg(call, kOther));
    const GcRef gc = ResolveGc(Arg(call, kGc));
    std::string id_label, struct_label;
    // The font id, the font struct and the GC are resolved for every call of this family, before
    // it is known which of them the operation needs, so each case finds the same set of labels.
    const Font font = ResolveFontId(Arg(call, kFontId), &id_label);
    XFontStruct *font_struct = ResolveFontStruct(Arg(call, kFontStruct), &struct_label);
    const int x = int(Arg(call, kX)), y = int(Arg(call, kY));
    const bool non_null = Arg(call, kNonNull) != 0;
    const int n = int(Arg(call, kCount));
    // XChar2b takes two bytes, so seven bytes hold three characters and the odd byte is not
    // reached.
    const int chars = Bounded(n, call.bytes.size() / sizeof(XChar2b));
    const XChar2b *wide =
        non_null ? reinterpret_cast<const XChar2b *>(input_.Place(call.bytes.data(), call.bytes.size())) : nullptr;
    const std::string shown = DescribeBytes(call.bytes);
    // One block for the results of both extents calls: direction, ascent and descent as three
    // ints, followed by the overall character metrics at numbers + 3.
    int *numbers = reinterpret_cast<int *>(output_.Zeroed(3 * sizeof(int) + sizeof(XCharStruct)));
    XCharStruct *overall = reinterpret_cast<XCharStruct *>(numbers + 3);
    switch (which) {
    case 0: case 1: {
        const bool image = which == 1;
        const char *name = image ? "XDrawImageString16" : "XDrawString16";
        Announce(name, Text("%s(dpy, %s, %s, %d, %d, %s, %d)", name, target.label.c_str(), gc.label.c_str(), x, y,
                            non_null ? shown.c_str() : "NULL", chars));
        if (image) XDrawImageString16(display_, target.id, gc.gc, x, y, wide, chars);
        else XDrawString16(display_, target.id, gc.gc, x, y, wide, chars);
        break;
    }
    case 2: case 3: {
        // Up to four items over the pieces of the bytes, each with a delta
        // and now and then a font of its own.
        const std::vector<std::string> pieces = Pieces(call.bytes, 4);
        std::string block;
        // The items carry a pointer and a length, so the joined block needs no NUL between the
        // pieces, and the 0x01 separators are gone.
        for (const std::string &piece : pieces) block += piece;
        char *base = input_.Place(block.data(), block.size());
        const bool sixteen = which == 3;
        std::vector<XTextItem> items;
        std::vector<XTextItem16> items16;
        size_t at = 0;
        for (size_t i = 0; i < pieces.size(); ++i) {
            // The first item moves by small. The later ones each shift kPixel by four more bits,
            // take the remainder of 64 and subtract 8. With kPixel 0x123, item 1 sees 0x12 = 18
            // and gets a delta of 10. Non-negative values lead to deltas from -8 to 55.
            const int delta = i == 0 ? int(Arg(call, kSmall)) : int(Arg(call, kPixel) >> (i * 4)) % 64 - 8;
            // Bit i of kAny decides for item i. A font of None tells Xlib to go on with the font
            // in use, so items with and without a change of font are mixed in one call.
            const Font item_font = (Arg(call, kAny) >> i) & 1 ? font : None;
            const int length = int(pieces[i].size());
            items.push_back(XTextItem{base + at, length, delta, item_font});
            // The 16-bit item covers the same bytes, counted in pairs, so a piece of five bytes
            // gives a length of 2. Both kinds of item start at the same byte offset, which moves
            // on by the full size of the piece.
            items16.push_back(XTextItem16{reinterpret_cast<XChar2b *>(base + at), length / 2, delta, item_font});
            at += pieces[i].size();
        }
        const int count = Bounded(n, items.size());
        const char *name = sixteen ? "XDrawText16" : "XDrawText";
        Announce(name, Text("%s(dpy, %s, %s, %d, %d, %s %zu items font %s, %d)", name, target.label.c_str(),
                            gc.label.c_str(), x, y, Ptr(non_null), items.size(), id_label.c_str(), count));
        if (sixteen) XDrawText16(display_, target.id, gc.gc, x, y, non_null ? items16.data() : nullptr, count);
        else XDrawText(display_, target.id, gc.gc, x, y, non_null ? items.data() : nullptr, count);
        break;
    }
    case 4:
        Announce("XTextWidth16", Text("XTextWidth16(%s, %s, %d)", struct_label.c_str(), shown.c_str(), chars));
        XTextWidth16(font_struct, wide, chars);
        break;
    case 5:
        Announce("XTextExtents16", Text("XTextExtents16(%s, %s, %d)", struct_label.c_str(), shown.c_str(), chars));
        XTextExtents16(font_struct, wide, chars, &numbers[0], &numbers[1], &numbers[2], overall);
        break;
    case 6:
        Announce("XQueryTextExtents16",
                 Text("XQueryTextExtents16(dpy, %s, %s, %d)", id_label.c_str(), shown.c_str(), chars));
        XQueryTextExtents16(display_, font, wide, chars, &numbers[0], &numbers[1], &numbers[2], overall);
        break;
    case 7: {
        unsigned long *value = reinterpret_cast<unsigned long *>(output_.Zeroed(sizeof(unsigned long)));
        const Atom atom = (Arg(call, kSmall) & 1) ? XA_FONT : Atom(Arg(call, kAtom));
        Announce("XGetFontProperty", Text("XGetFontProperty(%s, %lu)", struct_label.c_str(), (unsigned long)atom));
        XGetFontProperty(font_struct, atom, value);
        break;
    }
    case 8: {
        // The count takes the room of two ints so that the pointer after it starts at offset 8 and
        // is aligned on 64-bit builds.
        int *count = reinterpret_cast<int *>(output_.Zeroed(2 * sizeof(int) + sizeof(XFontStruct *)));
        XFontStruct **info = reinterpret_cast<XFontStruct **>(count + 2);
        // The size passed is one larger than the string, so the NUL that ends the pattern is
        // placed with it.
        const char *pattern = input_.Place(call.bytes.c_str(), call.bytes.size() + 1);
        const int most = int(Arg(call, kSmall)) * 3;
        Announce("XListFontsWithInfo", Text("XListFontsWithInfo(dpy, %s, %d, %s)", shown.c_str(), most, Ptr(non_null)));
        char **names = XListFontsWithInfo(display_, pattern, most, non_null ? count : nullptr, non_null ? info : nullptr);
        // Names and font records are released by one call, and it needs the number of entries that
        // the listing returned. If the result pointers were NULL, there are no records to pass,
        // hence the NULL and 0.
        if (names) XFreeFontInfo(names, non_null ? *info : nullptr, non_null ? *count : 0);
        break;
    }
    case 9: {
        XColor *colors = reinterpret_cast<XColor *>(input_.Zeroed(2 * sizeof(XColor)));
        colors[0].red = (unsigned short)Arg(call, kPixel);
        colors[1].blue = (unsigned short)Arg(call, kAny);
        const unsigned source_char = unsigned(Arg(call, kSmall)) * 2, mask_char = unsigned(Arg(call, kCount));
        std::string mask_label;
        // The second font comes from a pool selector of its own, so it can differ from the source
        // font. With an odd kAny it is None, and mask_label then stays empty and is not printed.
        const Font mask_font = (Arg(call, kAny) & 1) ? None : ResolveFontId(Arg(call, kPoolA), &mask_label);
        Announce("XCreateGlyphCursor", Text("XCreateGlyphCursor(dpy, %s, %lu, %u, %u, ...); XFreeCursor",
                                            id_label.c_str(), (unsigned long)mask_font, source_char, mask_char));
        const Cursor cursor = XCreateGlyphCursor(display_, font, mask_font, source_char, mask_char, &colors[0], &colors[1]);
        if (cursor) XFreeCursor(display_, cursor);
        break;
    }
    case 10: {
        XColor *colors = reinterpret_cast<XColor *>(input_.Zeroed(2 * sizeof(XColor)));
        colors[0].green = (unsigned short)Arg(call, kPixel);
        const Target mask = (Arg(call, kSmall) & 1) ? Target{None, "None"} : other;
        // A negative hot spot becomes a very large unsigned number, for example -1 turns into
        // 4294967295, and the call has to cope with it.
        const unsigned hot_x = unsigned(x), hot_y = unsigned(y);
        Announce("XCreatePixmapCursor", Text("XCreatePixmapCursor(dpy, %s, %s, ..., %u, %u); XRecolorCursor; XFreeCursor",
                                             target.label.c_str(), mask.label.c_str(), hot_x, hot_y));
        const Cursor cursor = XCreatePixmapCursor(display_, target.id, mask.id, &colors[0], &colors[1], hot_x, hot_y);
        // The recolouring runs even if no cursor was created and then gets the id 0. Only the
        // release is guarded. The two colours are swapped relative to the creation.
        XRecolorCursor(display_, cursor, &colors[1], &colors[0]);
        if (cursor) XFreeCursor(display_, cursor);
        break;
    }
    case 11: {
        unsigned *out = reinterpret_cast<unsigned *>(output_.Zeroed(2 * sizeof(unsigned)));
        const unsigned width = unsigned(Arg(call, kWidth)), height = unsigned(Arg(call, kHeight));
        Announce("XQueryBestCursor", Text("XQueryBestCursor(dpy, %s, %u, %u, %s)", target.label.c_str(), width, height,
                                          Ptr(non_null)));
        XQueryBestCursor(display_, target.id, width, height, non_null ? &out[0] : nullptr, non_null ? &out[1] : nullptr);
        break;
    }
    default: {
        // A cursor id of every kind, recoloured.
        XColor *colors = reinterpret_cast<XColor *>(input_.Zeroed(2 * sizeof(XColor)));
        const Cursor cursor = Cursor(uint32_t(Arg(call, kAny)));
        Announce("XRecolorCursor", Text("XRecolorCursor(dpy, %lu, ...)", (unsigned long)cursor));
        XRecolorCursor(display_, cursor, &colors[0], &colors[1]);
        break;
    }
    }
    Done();
}

// ---- font sets and multibyte text ------------------------------------------------------------

void CallExecutor::RunFontSetCall(const Call &call) {
    // Cases 12 to 17 draw strings, and the default covers the three values 18 to 20, which draw
    // lists of items.
    const int which = int(uint64_t(Arg(call, kWhich)) % 21);
    std::string set_label;
    XFontSet set = ResolveFontSet(Arg(call, kPoolA), &set_label);
    const Target target = ResolveDrawable(Arg(call, kTarget));
    const GcRef gc = ResolveGc(Arg(call, kGc));
    const int x = int(Arg(call, kX)), y = int(Arg(call, kY));
    const bool non_null = Arg(call, kNonNull) != 0;
    const int n = int(Arg(call, kCount));
    const std::string shown = DescribeBytes(call.bytes);
    // One count is limited twice, once in bytes for the multibyte calls and once in units for the
    // wide ones. Nine bytes with a count of 9 give 9 here and 4 for the wide calls.
    const int bytes = Bounded(n, call.bytes.size());
    // The narrow text is placed in one fenced buffer and the wide text in the other, so both are
    // ready before the case is known and each can run up to its own end.
    const char *text = non_null ? input_.Place(call.bytes.data(), call.bytes.size()) : nullptr;
    const std::vector<wchar_t> units = WideUnits(call.bytes);
    const int wide_count = Bounded(n, units.size());
    const wchar_t *wide =
        non_null ? reinterpret_cast<const wchar_t *>(output_.Place(units.data(), units.size() * sizeof(wchar_t)))
                 : nullptr;
    XRectangle boxes[2] = {};
    switch (which) {
    case 0: {
        // The bytes as a base font name list, or a list of names that load.
        const bool named = (Arg(call, kSmall) & 1) != 0;
        const std::string list = named ? std::string("-*-helvetica-medium-r-*-*-12-*,fixed") : call.bytes;
        const char *names = input_.Place(list.c_str(), list.size() + 1);
        // Room for the list pointer, two ints and the default-string pointer. The second int is
        // only padding, which keeps the last pointer aligned at missing_count + 2.
        char ***missing = reinterpret_cast<char ***>(output_.Zeroed(sizeof(char **) + 2 * sizeof(int) + sizeof(char *)));
        int *missing_count = reinterpret_cast<int *>(missing + 1);
        char **def_string = reinterpret_cast<char **>(missing_count + 2);
        Announce("XCreateFontSet", Text("XCreateFontSet(dpy, %s, %s)", non_null ? DescribeBytes(list).c_str() : "NULL",
                                        Ptr(Arg(call, kSmall) & 2)));
        const bool outputs = (Arg(call, kSmall) & 2) != 0;
        XFontSet made = XCreateFontSet(display_, non_null ? names : nullptr, outputs ? missing : nullptr,
                                       outputs ? missing_count : nullptr, outputs ? def_string : nullptr);
        // The list of charsets that were not found belongs to the caller and is freed, also when
        // no set was made. The default string stays with Xlib and is left alone.
        if (outputs && *missing) XFreeStringList(*missing);
        // The creation is closed before the pool is looked at, since making room there is
        // announced as a separate call with its own Done().
        Done();
        if (made) {
            if (font_sets_.size() >= kMaxFontSets) {
                Announce("XFreeFontSet", "XFreeFontSet(dpy, oldest) [pool bound]");
                XFreeFontSet(display_, font_sets_.front());
                Done();
                font_sets_.erase(font_sets_.begin());
            }
            font_sets_.push_back(made);
        }
        return;
    }
    case 1:
        // Taken out of the pool before it is freed, so that no later selector can reach it. With
        // an empty handle there is nothing to take out, and the call runs with NULL.
        if (set) font_sets_.erase(std::find(font_sets_.begin(), font_sets_.end(), set));
        Announce("XFreeFontSet", Text("XFreeFontSet(dpy, %s)", set_label.c_str()));
        XFreeFontSet(display_, set);
        break;
    case 2: {
        XFontStruct ***fonts = reinterpret_cast<XFontStruct ***>(output_.Zeroed(2 * sizeof(void *)));
        char ***names = reinterpret_cast<char ***>(fonts + 1);
        Announce("XFontsOfFontSet", Text("XFontsOfFontSet(%s, %s)", set_label.c_str(), Ptr(non_null)));
        // The arrays returned belong to the font set and go away with it, so nothing is freed
        // here. The same holds for the name list, the locale and the extents in the next three
        // cases.
        XFontsOfFontSet(set, non_null ? fonts : nullptr, non_null ? names : nullptr);
        break;
    }
    case 3:
        Announce("XBaseFontNameListOfFontSet", Text("XBaseFontNameListOfFontSet(%s)", set_label.c_str()));
        XBaseFontNameListOfFontSet(set);
        break;
    case 4:
        Announce("XLocaleOfFontSet", Text("XLocaleOfFontSet(%s)", set_label.c_str()));
        XLocaleOfFontSet(set);
        break;
    case 5:
        Announce("XExtentsOfFontSet", Text("XExtentsOfFontSet(%s)", set_label.c_str()));
        XExtentsOfFontSet(set);
        break;
    case 6:
        Announce("XmbTextEscapement", Text("XmbTextEscapement(%s, %s, %d)", set_label.c_str(), shown.c_str(), bytes));
        XmbTextEscapement(set, text, bytes);
        break;
    case 7:
        Announce("Xutf8TextEscapement", Text("Xutf8TextEscapement(%s, %s, %d)", set_label.c_str(), shown.c_str(), bytes));
        Xutf8TextEscapement(set, text, bytes);
        break;
    case 8:
        Announce("XwcTextEscapement", Text("XwcTextEscapement(%s, %s, %d)", set_label.c_str(), shown.c_str(), wide_count));
        XwcTextEscapement(set, wide, wide_count);
        break;
    case 9:
        Announce("XmbTextExtents", Text("XmbTextExtents(%s, %s, %d)", set_label.c_str(), shown.c_str(), bytes));
        // An odd count leaves out the second rectangle here, and in the UTF-8 variant the first
        // one, so each result is NULL at some time while the other is real.
        XmbTextExtents(set, text, bytes, &boxes[0], (n & 1) ? nullptr : &boxes[1]);
        break;
    case 10:
        Announce("Xutf8TextExtents", Text("Xutf8TextExtents(%s, %s, %d)", set_label.c_str(), shown.c_str(), bytes));
        Xutf8TextExtents(set, text, bytes, (n & 1) ? nullptr : &boxes[0], &boxes[1]);
        break;
    case 11:
        Announce("XwcTextExtents", Text("XwcTextExtents(%s, %s, %d)", set_label.c_str(), shown.c_str(), wide_count));
        XwcTextExtents(set, wide, wide_count, &boxes[0], &boxes[1]);
        break;
    case 12: case 13: case 14: case 15: case 16: case 17: {
        static const char *const kNames[] = {"XmbDrawString", "Xutf8DrawString", "XwcDrawString",
                                             "XmbDrawImageString", "Xutf8DrawImageString", "XwcDrawImageString"};
        // The six names and the switch below share this index. Every third entry, at 2 and 5, is a
        // wide variant, which is what k % 3 == 2 tests when the printed count is chosen.
        const int k = which - 12;
        Announce(kNames[k], Text("%s(dpy, %s, %s, %s, %d, %d, %s, %d)", kNames[k], target.label.c_str(),
                                 set_label.c_str(), gc.label.c_str(), x, y, shown.c_str(), k % 3 == 2 ? wide_count : bytes));
        switch (k) {
        case 0: XmbDrawString(display_, target.id, set, gc.gc, x, y, text, bytes); break;
        case 1: Xutf8DrawString(display_, target.id, set, gc.gc, x, y, text, bytes); break;
        case 2: XwcDrawString(display_, target.id, set, gc.gc, x, y, wide, wide_count); break;
        case 3: XmbDrawImageString(display_, target.id, set, gc.gc, x, y, text, bytes); break;
        case 4: Xutf8DrawImageString(display_, target.id, set, gc.gc, x, y, text, bytes); break;
        default: XwcDrawImageString(display_, target.id, set, gc.gc, x, y, wide, wide_count); break;
        }
        break;
    }
    default: {
        // Items over the pieces of the bytes, each with its own set or none
        // (the previous item's).
        const std::vector<std::string> pieces = Pieces(call.bytes, 4);
        std::string block;
        for (const std::string &piece : pieces) block += piece;
        char *base = input_.Place(block.data(), block.size());
        // Each piece is converted by itself, so an odd byte is lost per piece and not once at the
        // end. This matches the per-piece length of size / 2 below. Converting the joined bytes
        // instead would shift the later items.
        std::vector<wchar_t> wide_block;
        for (const std::string &piece : pieces)
            for (wchar_t unit : WideUnits(piece)) wide_block.push_back(unit);
        wchar_t *wide_base =
            reinterpret_cast<wchar_t *>(output_.Place(wide_block.data(), wide_block.size() * sizeof(wchar_t)));
        std::vector<XmbTextItem> items;
        std::vector<XwcTextItem> wide_items;
        size_t at = 0, wide_at = 0;
        std::string other_label;
        XFontSet other_set = ResolveFontSet(Arg(call, kPoolB), &other_label);
        for (size_t i = 0; i < pieces.size(); ++i) {
            const int64_t any = Arg(call, kAny);
            // Bit i gives item i the main set; if it is clear, bit i + 4 gives it the second set,
            // and otherwise it gets none. With kAny 0x21, item 0 has the main set, item 1 the
            // second one, and item 2 none.
            XFontSet item_set = (any >> i) & 1 ? set : (any >> (i + 4)) & 1 ? other_set : nullptr;
            const int delta = int(Arg(call, kSmall)) - int(i);
            const int length = int(pieces[i].size()), wide_length = int(pieces[i].size() / 2);
            items.push_back(XmbTextItem{base + at, length, delta, item_set});
            // Two running offsets are needed because the blocks advance differently. Pieces of
            // three and four bytes give narrow items at 0 and 3, with lengths 3 and 4, and wide
            // items at 0 and 1, with lengths 1 and 2.
            wide_items.push_back(XwcTextItem{wide_base + wide_at, wide_length, delta, item_set});
            at += pieces[i].size();
            wide_at += size_t(wide_length);
        }
        const int count = Bounded(n, items.size());
        static const char *const kNames[] = {"XmbDrawText", "Xutf8DrawText", "XwcDrawText"};
        // Both item lists were built with the same number of entries, so one count is valid for
        // either of them.
        const int k = which - 18;
        Announce(kNames[k], Text("%s(dpy, %s, %s, %d, %d, %s %zu items, %d)", kNames[k], target.label.c_str(),
                                 gc.label.c_str(), x, y, Ptr(non_null), items.size(), count));
        if (k == 0) XmbDrawText(display_, target.id, gc.gc, x, y, non_null ? items.data() : nullptr, count);
        else if (k == 1) Xutf8DrawText(display_, target.id, gc.gc, x, y, non_null ? items.data() : nullptr, count);
        else XwcDrawText(display_, target.id, gc.gc, x, y, non_null ? wide_items.data() : nullptr, count);
        break;
    }
    }
    Done();
}

// ---- input methods and contexts ------------------------------------------------------------

void CallExecutor::RunInputMethodCall(const Call &call) {
    const int which = int(uint64_t(Arg(call, kWhich)) % 23);
    std::string im_label, ic_label;
    XIM im = ResolveIm(Arg(call, kPoolA), &im_label);
    XIC ic = ResolveIc(Arg(call, kPoolB), &ic_label);
    const Target target = ResolveDrawable(Arg(call, kTarget));
    const bool non_null = Arg(call, kNonNull) != 0;
    const int small = int(Arg(call, kSmall));
    switch (which) {
    case 0: {
        std::string dpy_label;
        // An odd small opens the method on a display chosen by kAny, and only then is dpy_label
        // filled. Otherwise the main connection is used and the fixed text is printed.
        Display *d = (small & 1) ? ResolveDisplay(Arg(call, kAny), &dpy_label) : display_;
        Announce("XOpenIM", Text("XOpenIM(%s, NULL, NULL, NULL)", (small & 1) ? dpy_label.c_str() : "dpy"));
        XIM made = XOpenIM(d, nullptr, nullptr, nullptr);
        Done();
        if (made) {
            if (ims_.size() >= kMaxIms) {
                XIM oldest = ims_.front();
                // The contexts of the oldest method leave their pool before XCloseIM, because
                // closing the method frees them. Left in the pool, a later call could resolve to a
                // freed context, or the pool bound could destroy it a second time.
                ics_.erase(std::remove_if(ics_.begin(), ics_.end(), [&](const PoolIc &p) { return p.im == oldest; }),
                           ics_.end());
                Announce("XCloseIM", "XCloseIM(oldest) [pool bound]");
                XCloseIM(oldest);
                Done();
                ims_.erase(ims_.begin());
            }
            ims_.push_back(made);
        }
        return;
    }
    case 1:
        // The same rule when a call closes a method itself: first the method and its contexts
        // leave the pools, then it is closed. With no method resolved, the pools are untouched and
        // the call gets NULL.
        if (im) {
            ims_.erase(std::find(ims_.begin(), ims_.end(), im));
            ics_.erase(std::remove_if(ics_.begin(), ics_.end(), [&](const PoolIc &p) { return p.im == im; }),
                       ics_.end());
        }
        Announce("XCloseIM", Text("XCloseIM(%s)", im_label.c_str()));
        XCloseIM(im);
        break;
    case 2: {
        // A style of the two the layer has, or another; windows of any kind;
        // now and then a name the layer does not know.
        static const XIMStyle kStyles[] = {XIMPreeditNothing | XIMStatusNothing, XIMPreeditNone | XIMStatusNone,
                                           XIMPreeditPosition | XIMStatusArea, 0};
        // The low two bits choose the style, and bits 2 and 3 the attributes that go with it. A
        // small of 6 takes the third style and passes only the client window, as bit 3 is clear
        // and bit 2 is set.
        const XIMStyle style = kStyles[uint64_t(small) % 4];
        const Target focus = ResolveDrawable(Arg(call, kOther));
        Announce("XCreateIC", Text("XCreateIC(%s, inputStyle 0x%lx, clientWindow %s, focusWindow %s%s)",
                                   im_label.c_str(), (unsigned long)style, target.label.c_str(), focus.label.c_str(),
                                   (small & 8) ? ", \"bogus\"" : ""));
        // The attribute list is variadic, pairs of name and value, and the NULL at the end is the
        // only thing that stops the reader. A new pair has to go before it.
        XIC made = (small & 8) ? XCreateIC(im, XNInputStyle, style, "bogus", 1, nullptr)
                 : (small & 4) ? XCreateIC(im, XNInputStyle, style, XNClientWindow, target.id, nullptr)
                               : XCreateIC(im, XNInputStyle, style, XNClientWindow, target.id, XNFocusWindow,
                                           focus.id, nullptr);
        Done();
        // A context is kept only together with its method, since closing the method has to find
        // and drop it again. The pool bound destroys the front context before the new pair is
        // added.
        if (made && im) {
            if (ics_.size() >= kMaxIcs) {
                Announce("XDestroyIC", "XDestroyIC(oldest) [pool bound]");
                XDestroyIC(ics_.front().ic);
                Done();
                ics_.erase(ics_.begin());
            }
            ics_.push_back(PoolIc{made, im});
        }
        return;
    }
    case 3:
        // The context is looked up by handle, because the pool stores pairs. The guard matters:
        // without a match the search returns the end iterator, which must not be erased.
        if (ic)
            ics_.erase(std::find_if(ics_.begin(), ics_.end(), [&](const PoolIc &p) { return p.ic == ic; }));
        Announce("XDestroyIC", Text("XDestroyIC(%s)", ic_label.c_str()));
        XDestroyIC(ic);
        break;
    case 4:
        Announce("XDisplayOfIM", Text("XDisplayOfIM(%s)", im_label.c_str()));
        XDisplayOfIM(im);
        break;
    case 5:
        Announce("XLocaleOfIM", Text("XLocaleOfIM(%s)", im_label.c_str()));
        XLocaleOfIM(im);
        break;
    case 6: {
        XIMStyles **styles = reinterpret_cast<XIMStyles **>(output_.Zeroed(sizeof(XIMStyles *)));
        Announce("XGetIMValues", Text("XGetIMValues(%s, %s)", im_label.c_str(),
                                      (small & 1) ? "\"bogus\"" : "queryInputStyle"));
        *styles = nullptr;
        if (small & 1) XGetIMValues(im, "bogus", styles, nullptr);
        else XGetIMValues(im, XNQueryInputStyle, styles, nullptr);
        // The styles come back as one allocation, so a single XFree is enough. The slot was
        // cleared before the call, which keeps an unknown attribute name from leaving a stray
        // pointer here.
        if (*styles) XFree(*styles);
        break;
    }
    case 7:
        Announce("XSetIMValues", Text("XSetIMValues(%s, destroyCallback NULL)", im_label.c_str()));
        XSetIMValues(im, XNDestroyCallback, nullptr, nullptr);
        break;
    case 8:
        Announce("XIMOfIC", Text("XIMOfIC(%s)", ic_label.c_str()));
        XIMOfIC(ic);
        break;
    case 9:
        Announce("XSetICValues", Text("XSetICValues(%s, %s %s)", ic_label.c_str(),
                                      (small & 1) ? "focusWindow" : "\"bogus\"", target.label.c_str()));
        if (small & 1) XSetICValues(ic, XNFocusWindow, target.id, nullptr);
        else XSetICValues(ic, "bogus", target.id, nullptr);
        break;
    case 10: {
        // The four results lie one behind the other: the event mask, the style and two windows.
        // XGetICValues takes a name and an address in turn, so each address has to match the type
        // its name stands for.
        char *area = output_.Zeroed(sizeof(unsigned long) + sizeof(XIMStyle) + 2 * sizeof(Window));
        unsigned long *filter = reinterpret_cast<unsigned long *>(area);
        XIMStyle *style = reinterpret_cast<XIMStyle *>(filter + 1);
        Window *windows = reinterpret_cast<Window *>(style + 1);
        Announce("XGetICValues", Text("XGetICValues(%s, filterEvents, inputStyle, clientWindow, focusWindow)",
                                      ic_label.c_str()));
        XGetICValues(ic, XNFilterEvents, filter, XNInputStyle, style, XNClientWindow, &windows[0], XNFocusWindow,
                     &windows[1], nullptr);
        break;
    }
    case 11:
        Announce("XSetICFocus", Text("XSetICFocus(%s)", ic_label.c_str()));
        XSetICFocus(ic);
        break;
    case 12:
        Announce("XUnsetICFocus", Text("XUnsetICFocus(%s)", ic_label.c_str()));
        XUnsetICFocus(ic);
        break;
    case 13: case 14: case 15: {
        static const char *const kNames[] = {"XmbResetIC", "Xutf8ResetIC", "XwcResetIC"};
        Announce(kNames[which - 13], Text("%s(%s)", kNames[which - 13], ic_label.c_str()));
        // The reset calls return char or wchar_t text depending on the variant. The casts to void
        // pointer give the conditional one common type, and XFree takes any of the three.
        void *left = which == 13 ? static_cast<void *>(XmbResetIC(ic))
                   : which == 14 ? static_cast<void *>(Xutf8ResetIC(ic))
                                 : static_cast<void *>(XwcResetIC(ic));
        if (left) XFree(left);
        break;
    }
    case 16: {
        XPoint *spot = reinterpret_cast<XPoint *>(input_.Zeroed(sizeof(XPoint)));
        spot->x = short(Arg(call, kX));
        Announce("XVaCreateNestedList", "XVaCreateNestedList(0, spotLocation, ptr, NULL)");
        XVaNestedList list = XVaCreateNestedList(0, XNSpotLocation, spot, nullptr);
        if (list) XFree(list);
        break;
    }
    case 17: {
        std::string event_label;
        XKeyEvent *event = MadeKeyEvent(call, &event_label);
        Announce("XFilterEvent", Text("XFilterEvent(%s, %s)", event_label.c_str(), target.label.c_str()));
        // Both the event and the window can be missing: MadeKeyEvent may return NULL, and an odd
        // small passes None for the window.
        XFilterEvent(reinterpret_cast<XEvent *>(event), (small & 1) ? None : target.id);
        break;
    }
    case 18: case 19: case 20: {
        std::string event_label;
        XKeyEvent *event = MadeKeyEvent(call, &event_label);
        // A size from 0 to 32, so empty and very short buffers occur along with ones that can hold
        // a whole string.
        const int size = OutputCount(Arg(call, kCount), 32);
        // The keysym and the status come first and the text takes the rest of the block. The text
        // area is sized in wchar_t, since the wide variant counts its buffer in units: a size of
        // 10 reserves 20 bytes, which the wide call may fill and of which the narrow calls may use
        // 10.
        char *buffer = output_.Zeroed(size_t(size) * sizeof(wchar_t) + sizeof(KeySym) + sizeof(Status));
        KeySym *keysym = reinterpret_cast<KeySym *>(buffer);
        Status *status = reinterpret_cast<Status *>(keysym + 1);
        char *text = reinterpret_cast<char *>(status + 1);
        static const char *const kNames[] = {"XmbLookupString", "Xutf8LookupString", "XwcLookupString"};
        // Keysym and status are left out together when bit 1 of small is set, and the text buffer
        // is passed either way.
        const bool outputs = (small & 2) == 0;
        Announce(kNames[which - 18], Text("%s(%s, %s, buffer[%d], %s)", kNames[which - 18], ic_label.c_str(),
                                          event_label.c_str(), size, Ptr(outputs)));
        if (which == 18)
            XmbLookupString(ic, event, text, size, outputs ? keysym : nullptr, outputs ? status : nullptr);
        else if (which == 19)
            Xutf8LookupString(ic, event, text, size, outputs ? keysym : nullptr, outputs ? status : nullptr);
        else
            XwcLookupString(ic, event, reinterpret_cast<wchar_t *>(text), size, outputs ? keysym : nullptr,
                            outputs ? status : nullptr);
        break;
    }
    case 21:
        Announce("XSupportsLocale", "XSupportsLocale()");
        XSupportsLocale();
        break;
    default: {
        const char *modifiers = input_.Place(call.bytes.c_str(), call.bytes.size() + 1);
        Announce("XSetLocaleModifiers",
                 Text("XSetLocaleModifiers(%s)", non_null ? DescribeBytes(call.bytes).c_str() : "NULL"));
        // NULL asks for the current modifiers without changing them, while a string sets them for
        // the calls that follow in this process.
        XSetLocaleModifiers(non_null ? modifiers : nullptr);
        break;
    }
    }
    Done();
}

// ---- screen and connection facts ------------------------------------------------------------

void CallExecutor::RunScreenMoreCall(const Call &call) {
    const int which = int(uint64_t(Arg(call, kWhich)) % 42);
    // The table has 42 entries in the order of the cases, the last one standing for the default. A
    // new entry needs the same position in both and a larger modulus, or the announced name no
    // longer matches the call.
    static const char *const kNames[] = {
        "XDisplayHeightMM", "XDisplayWidthMM", "XDisplayMotionBufferSize", "XDisplayOfScreen",
        "XDoesBackingStore", "XDoesSaveUnders", "XEventMaskOfScreen", "XCellsOfScreen",
        "XDefaultColormapOfScreen", "XDefaultDepthOfScreen", "XDefaultGCOfScreen", "XHeightMMOfScreen",
        "XWidthMMOfScreen", "XMaxCmapsOfScreen", "XMinCmapsOfScreen", "XPlanesOfScreen",
        "XScreenNumberOfScreen", "XAllPlanes", "XBitmapBitOrder", "XBitmapPad",
        "XBitmapUnit", "XImageByteOrder", "XExtendedMaxRequestSize", "XMaxRequestSize",
        "XLastKnownRequestProcessed", "XNextRequest", "XNoOp", "XProtocolRevision",
        "XQLength", "XListDepths", "XListPixmapFormats", "XVisualIDFromVisual",
        "XListExtensions", "XInternalConnectionNumbers", "XProcessInternalConnection", "XAddConnectionWatch",
        "XRemoveConnectionWatch", "XQueryBestSize", "XQueryBestStipple", "XQueryBestTile",
        "XSetAuthorization", "XScreenOfDisplay"};
    // Screen 0, unless bit 3 of small is set, when kAny supplies a number that need not be a
    // screen of the display.
    const int screen = (Arg(call, kSmall) & 8) ? int(Arg(call, kAny)) : 0;
    const bool non_null = Arg(call, kNonNull) != 0;
    const Target target = ResolveDrawable(Arg(call, kTarget));
    const unsigned width = unsigned(Arg(call, kWidth)), height = unsigned(Arg(call, kHeight));
    // One announcement serves the whole switch, so it lists all arguments that some case might use
    // and not just those of the chosen call.
    Announce(kNames[which], Text("%s(dpy, screen %d, %s, %u, %u, %s)", kNames[which], screen, target.label.c_str(),
                                 width, height, Ptr(non_null)));
    // Fetched after the announcement, so this lookup too runs under the announced name. If it
    // returns NULL, the screen accessors in cases 3 to 16 are skipped and the call ends with
    // Done() alone.
    Screen *of = XDefaultScreenOfDisplay(display_);
    int *count = reinterpret_cast<int *>(output_.Zeroed(2 * sizeof(int) + sizeof(int *)));
    // The same zeroed block seen as unsigned numbers for the best-size calls. Only one case runs,
    // so the views do not disturb each other.
    unsigned *best = reinterpret_cast<unsigned *>(count);
    switch (which) {
    case 0: XDisplayHeightMM(display_, screen); break;
    case 1: XDisplayWidthMM(display_, screen); break;
    case 2: XDisplayMotionBufferSize(display_); break;
    case 3: if (of) XDisplayOfScreen(of); break;
    case 4: if (of) XDoesBackingStore(of); break;
    case 5: if (of) XDoesSaveUnders(of); break;
    case 6: if (of) XEventMaskOfScreen(of); break;
    case 7: if (of) XCellsOfScreen(of); break;
    case 8: if (of) XDefaultColormapOfScreen(of); break;
    case 9: if (of) XDefaultDepthOfScreen(of); break;
    case 10: if (of) XDefaultGCOfScreen(of); break;
    case 11: if (of) XHeightMMOfScreen(of); break;
    case 12: if (of) XWidthMMOfScreen(of); break;
    case 13: if (of) XMaxCmapsOfScreen(of); break;
    case 14: if (of) XMinCmapsOfScreen(of); break;
    case 15: if (of) XPlanesOfScreen(of); break;
    case 16: if (of) XScreenNumberOfScreen(of); break;
    case 17: XAllPlanes(); break;
    case 18: XBitmapBitOrder(display_); break;
    case 19: XBitmapPad(display_); break;
    case 20: XBitmapUnit(display_); break;
    case 21: XImageByteOrder(display_); break;
    case 22: XExtendedMaxRequestSize(display_); break;
    case 23: XMaxRequestSize(display_); break;
    case 24: XLastKnownRequestProcessed(display_); break;
    case 25: XNextRequest(display_); break;
    case 26: XNoOp(display_); break;
    case 27: XProtocolRevision(display_); break;
    case 28: XQLength(display_); break;
    case 29: {
        int *depths = XListDepths(display_, screen, non_null ? count : nullptr);
        if (depths) XFree(depths);
        break;
    }
    case 30: {
        XPixmapFormatValues *formats = XListPixmapFormats(display_, non_null ? count : nullptr);
        if (formats) XFree(formats);
        break;
    }
    case 31: XVisualIDFromVisual(XDefaultVisual(display_, 0)); break;
    case 32: XFreeExtensionList(XListExtensions(display_, non_null ? count : nullptr)); break;
    case 33: {
        // The pointer slot lies behind the two ints. count[0] is passed for the number of
        // connections even when the list pointer is NULL.
        int **fds = reinterpret_cast<int **>(count + 2);
        *fds = nullptr;
        if (XInternalConnectionNumbers(display_, non_null ? fds : nullptr, &count[0]) && non_null && *fds)
            XFree(*fds);
        break;
    }
    case 34: XProcessInternalConnection(display_, int(Arg(call, kAny))); break;
    case 35: XAddConnectionWatch(display_, WatchNothing, nullptr); break;
    case 36: XRemoveConnectionWatch(display_, WatchNothing, nullptr); break;
    case 37:
        // X defines three classes for this request, 0 to 2 (cursor, tile, stipple), so a remainder
        // of 3 is a class that does not exist.
        XQueryBestSize(display_, int(Arg(call, kSmall)) % 4, target.id, width, height, non_null ? &best[0] : nullptr,
                       non_null ? &best[1] : nullptr);
        break;
    // This call can lose its width result and the next one its height result, so each of the two
    // pointers is NULL on its own somewhere.
    case 38: XQueryBestStipple(display_, target.id, width, height, non_null ? &best[0] : nullptr, &best[1]); break;
    case 39: XQueryBestTile(display_, target.id, width, height, &best[0], non_null ? &best[1] : nullptr); break;
    case 40: {
        const std::vector<std::string> pieces = Pieces(call.bytes, 2);
        StringList both = PlaceStrings(input_, pieces);
        const int name_length = Bounded(Arg(call, kCount), pieces[0].size());
        const int data_length = both.count() > 1 ? Bounded(Arg(call, kCount), pieces[1].size()) : 0;
        XSetAuthorization(non_null ? both.pointers[0] : nullptr, name_length,
                          both.count() > 1 ? both.pointers[1] : nullptr, data_length);
        break;
    }
    default: XScreenOfDisplay(display_, screen); break;
    }
    Done();
}

// ---- grabs, keyboard and pointer controls, the screen saver and access control -------------

void CallExecutor::RunInputControlCall(const Call &call) {
    const int which = int(uint64_t(Arg(call, kWhich)) % 32);
    const Target target = ResolveDrawable(Arg(call, kTarget));
    const Target other = ResolveDrawable(Arg(call, kOther));
    const char *t = target.label.c_str();
    const int small = int(Arg(call, kSmall));
    const int64_t any = Arg(call, kAny);
    const bool non_null = Arg(call, kNonNull) != 0;
    // AnyModifier for an odd small, and otherwise the low eight bits, which are the eight X
    // modifiers.
    const unsigned modifiers = (small & 1) ? AnyModifier : unsigned(Arg(call, kPixel)) & 0xFF;
    switch (which) {
    case 0: {
        const unsigned button = (small & 2) ? AnyButton : unsigned(Arg(call, kCount));
        Announce("XGrabButton", Text("XGrabButton(dpy, %u, 0x%x, %s, %d, 0x%x, %d, %d, %s, %lu)", button, modifiers, t,
                                     small & 4, unsigned(any), small % 3, (small >> 2) % 3, other.label.c_str(),
                                     (unsigned long)(any & 0xFF)));
        // One small number sets five arguments. With 6, bit 0 clear takes the modifiers from
        // kPixel, bit 1 means any button, owner events is passed as 4, the pointer mode is 6 % 3 =
        // 0 and the keyboard mode (6 >> 2) % 3 = 1. A mode of 2 is neither synchronous nor
        // asynchronous.
        XGrabButton(display_, button, modifiers, target.id, Bool(small & 4), unsigned(any), small % 3, (small >> 2) % 3,
                    other.id, Cursor(any & 0xFF));
        break;
    }
    case 1: {
        const unsigned button = (small & 2) ? AnyButton : unsigned(Arg(call, kCount));
        Announce("XUngrabButton", Text("XUngrabButton(dpy, %u, 0x%x, %s)", button, modifiers, t));
        XUngrabButton(display_, button, modifiers, target.id);
        break;
    }
    case 2: {
        const int keycode = (small & 2) ? AnyKey : int(Arg(call, kCount));
        Announce("XGrabKey", Text("XGrabKey(dpy, %d, 0x%x, %s, %d, %d, %d)", keycode, modifiers, t, small & 4,
                                  small % 3, (small >> 2) % 3));
        XGrabKey(display_, keycode, modifiers, target.id, Bool(small & 4), small % 3, (small >> 2) % 3);
        break;
    }
    case 3: {
        const int keycode = (small & 2) ? AnyKey : int(Arg(call, kCount));
        Announce("XUngrabKey", Text("XUngrabKey(dpy, %d, 0x%x, %s)", keycode, modifiers, t));
        XUngrabKey(display_, keycode, modifiers, target.id);
        break;
    }
    case 4:
        Announce("XAllowEvents", Text("XAllowEvents(dpy, %d, %lu)", small, (unsigned long)any));
        XAllowEvents(display_, small, Time(any));
        break;
    case 5:
        Announce("XChangeActivePointerGrab",
                 Text("XChangeActivePointerGrab(dpy, 0x%x, %lu, CurrentTime)", unsigned(any), (unsigned long)small));
        XChangeActivePointerGrab(display_, unsigned(any), Cursor(small), CurrentTime);
        break;
    case 6:
        Announce("XGrabServer", "XGrabServer(dpy); XUngrabServer(dpy)");
        // Grab and release stay in one case, so that a call list cannot end or go on with the
        // server held, which would stall other clients.
        XGrabServer(display_);
        XUngrabServer(display_);
        break;
    case 7: {
        XKeyboardControl *values = reinterpret_cast<XKeyboardControl *>(input_.Zeroed(sizeof(XKeyboardControl)));
        values->key_click_percent = int(Arg(call, kX));
        values->bell_percent = int(Arg(call, kY));
        values->bell_pitch = int(Arg(call, kWidth));
        values->bell_duration = int(Arg(call, kHeight));
        values->led = small;
        values->led_mode = small & 1;
        values->key = int(Arg(call, kCount));
        // The three remainders are the three modes X defines: off, on and default. Which of the
        // fields count is decided by the mask in kAny, and so a field may be filled and yet
        // ignored.
        values->auto_repeat_mode = small % 3;
        Announce("XChangeKeyboardControl",
                 Text("XChangeKeyboardControl(dpy, 0x%lx, %s)", (unsigned long)any, Ptr(non_null)));
        XChangeKeyboardControl(display_, (unsigned long)any, non_null ? values : nullptr);
        break;
    }
    case 8: {
        XKeyboardState *state = reinterpret_cast<XKeyboardState *>(output_.Zeroed(sizeof(XKeyboardState)));
        Announce("XGetKeyboardControl", Text("XGetKeyboardControl(dpy, %s)", Ptr(non_null)));
        XGetKeyboardControl(display_, non_null ? state : nullptr);
        break;
    }
    case 9:
        Announce("XAutoRepeatOn", "XAutoRepeatOn(dpy)");
        XAutoRepeatOn(display_);
        break;
    case 10:
        Announce("XAutoRepeatOff", "XAutoRepeatOff(dpy)");
        XAutoRepeatOff(display_);
        break;
    case 11:
        Announce("XChangePointerControl", Text("XChangePointerControl(dpy, %d, %d, %d, %d, %d)", small & 1, small & 2,
                                               int(Arg(call, kX)), int(Arg(call, kY)), int(any)));
        XChangePointerControl(display_, Bool(small & 1), Bool(small & 2), int(Arg(call, kX)), int(Arg(call, kY)),
                              int(any));
        break;
    case 12: {
        int *numbers = reinterpret_cast<int *>(output_.Zeroed(3 * sizeof(int)));
        Announce("XGetPointerControl", Text("XGetPointerControl(dpy, %s)", Ptr(non_null)));
        // The middle result stays real while the outer two are dropped together, so the call sees
        // NULL and valid pointers mixed.
        XGetPointerControl(display_, non_null ? &numbers[0] : nullptr, &numbers[1], non_null ? &numbers[2] : nullptr);
        break;
    }
    case 13: {
        const int n = Bounded(Arg(call, kCount), call.bytes.size());
        const unsigned char *map =
            reinterpret_cast<const unsigned char *>(input_.Place(call.bytes.data(), call.bytes.size()));
        Announce("XSetPointerMapping", Text("XSetPointerMapping(dpy, %s, %d)", DescribeBytes(call.bytes).c_str(), n));
        XSetPointerMapping(display_, non_null ? map : nullptr, n);
        break;
    }
    case 14: {
        const int n = OutputCount(Arg(call, kCount), 256);
        // The block is exactly as long as the count passed to the call, so an entry written beyond
        // the count would leave the block. A count of 0 gives an empty one.
        unsigned char *map = reinterpret_cast<unsigned char *>(output_.Zeroed(size_t(n)));
        Announce("XGetPointerMapping", Text("XGetPointerMapping(dpy, %s[%d], %d)", Ptr(non_null), n, n));
        XGetPointerMapping(display_, non_null ? map : nullptr, n);
        break;
    }
    case 15: {
        // The key map is a fixed 32 bytes, one bit for each of 256 keycodes. The call takes no
        // size, so the block has to have the full length.
        char *keys = output_.Zeroed(32);
        Announce("XQueryKeymap", "XQueryKeymap(dpy, keys[32])");
        XQueryKeymap(display_, keys);
        break;
    }
    // The volume is kept outside the -100 to 100 that X accepts. A small from 0 to 7 gives 101 to
    // 108. From 8 on, kAny is used if it is out of range already, so 250 stays 250, while 50 is
    // replaced by -101.
    case 16: {
        // Refused as XBell is: no sound in a test run.
        const int percent = small < 8 ? 101 + small : int(any) < -100 || int(any) > 100 ? int(any) : -101;
        Announce("XkbBell", Text("XkbBell(dpy, %s, %d, %lu)", t, percent, (unsigned long)Arg(call, kAtom)));
        XkbBell(display_, target.id, percent, Atom(Arg(call, kAtom)));
        break;
    }
    case 17: {
        Bool *supported = reinterpret_cast<Bool *>(output_.Zeroed(sizeof(Bool)));
        Announce("XkbSetDetectableAutoRepeat",
                 Text("XkbSetDetectableAutoRepeat(dpy, %d, %s)", small & 1, Ptr(non_null)));
        XkbSetDetectableAutoRepeat(display_, Bool(small & 1), non_null ? supported : nullptr);
        break;
    }
    case 18:
        Announce("XSetScreenSaver", Text("XSetScreenSaver(dpy, %d, %d, %d, %d)", int(Arg(call, kX)), int(Arg(call, kY)),
                                         small % 3, (small >> 2) % 3));
        // Blanking and exposures each take one of three values, 0 to 2 (no, yes, default), and all
        // of them are defined by X. The timeout and interval are passed unchanged.
        XSetScreenSaver(display_, int(Arg(call, kX)), int(Arg(call, kY)), small % 3, (small >> 2) % 3);
        break;
    case 19: {
        int *numbers = reinterpret_cast<int *>(output_.Zeroed(4 * sizeof(int)));
        Announce("XGetScreenSaver", Text("XGetScreenSaver(dpy, %s)", Ptr(non_null)));
        XGetScreenSaver(display_, non_null ? &numbers[0] : nullptr, &numbers[1], &numbers[2],
                        non_null ? &numbers[3] : nullptr);
        break;
    }
    case 20:
        Announce("XForceScreenSaver", Text("XForceScreenSaver(dpy, %d)", small));
        XForceScreenSaver(display_, small);
        break;
    case 21:
        Announce("XActivateScreenSaver", "XActivateScreenSaver(dpy); XResetScreenSaver(dpy)");
        // The reset follows directly, so the screen saver is not left active for the calls after
        // this one.
        XActivateScreenSaver(display_);
        XResetScreenSaver(display_);
        break;
    case 22:
        Announce("XKillClient", Text("XKillClient(dpy, %s)", other.label.c_str()));
        XKillClient(display_, (small & 1) ? AllTemporary : other.id);
        break;
    case 23:
        Announce("XSetCloseDownMode", Text("XSetCloseDownMode(dpy, %d)", small));
        XSetCloseDownMode(display_, small);
        break;
    case 24: case 25: case 26: case 27: {
        // Host addresses over the call's bytes, each no longer than they are.
        const std::vector<std::string> pieces = Pieces(call.bytes, 3);
        std::string block;
        for (const std::string &piece : pieces) block += piece;
        char *base = input_.Place(block.data(), block.size());
        // Three records, matching the limit of three pieces above. Raising the limit alone would
        // write past the block.
        XHostAddress *hosts = reinterpret_cast<XHostAddress *>(output_.Zeroed(3 * sizeof(XHostAddress)));
        size_t at = 0;
        for (size_t i = 0; i < pieces.size(); ++i) {
            // Each host reads small shifted by its own index. With small 13 the families are 13 %
            // 6 = 1, 6 % 6 = 0 and 3 % 6 = 3.
            hosts[i].family = (small >> i) % 6;
            hosts[i].length = int(pieces[i].size());
            // The address is a length and a pointer without a NUL, and the pieces lie back to
            // back. Reading beyond the length would run into the next host's bytes or, after the
            // last one, past the end of the data.
            hosts[i].address = base + at;
            at += pieces[i].size();
        }
        // Only the two plural calls use the count. XAddHost and XRemoveHost take the first record,
        // which is there because Pieces returns at least one string.
        const int n = Bounded(Arg(call, kCount), pieces.size());
        static const char *const kNames[] = {"XAddHost", "XRemoveHost", "XAddHosts", "XRemoveHosts"};
        Announce(kNames[which - 24], Text("%s(dpy, %s %zu hosts, %d)", kNames[which - 24], Ptr(non_null),
                                          pieces.size(), n));
        XHostAddress *list = non_null ? hosts : nullptr;
        if (which == 24) XAddHost(display_, list);
        else if (which == 25) XRemoveHost(display_, list);
        else if (which == 26) XAddHosts(display_, list, n);
        else XRemoveHosts(display_, list, n);
        break;
    }
    case 28: {
        int *count = reinterpret_cast<int *>(output_.Zeroed(sizeof(int) + sizeof(Bool)));
        Bool *state = reinterpret_cast<Bool *>(count + 1);
        Announce("XListHosts", Text("XListHosts(dpy, %s)", Ptr(non_null)));
        XHostAddress *hosts = XListHosts(display_, non_null ? count : nullptr, non_null ? state : nullptr);
        if (hosts) XFree(hosts);
        break;
    }
    case 29:
        Announce("XEnableAccessControl", "XEnableAccessControl(dpy)");
        XEnableAccessControl(display_);
        break;
    case 30:
        Announce("XDisableAccessControl", "XDisableAccessControl(dpy)");
        XDisableAccessControl(display_);
        break;
    default:
        Announce("XSetAccessControl", Text("XSetAccessControl(dpy, %d)", small));
        XSetAccessControl(display_, small);
        break;
    }
    Done();
}

// ---- the keyboard mapping, modifier maps and keysym case -------------------------------------

void CallExecutor::RunKeyMoreCall(const Call &call) {
    const int which = int(uint64_t(Arg(call, kWhich)) % 6);
    const int small = int(Arg(call, kSmall));
    const int64_t any = Arg(call, kAny);
    const bool non_null = Arg(call, kNonNull) != 0;
    switch (which) {
    case 0: {
        // Keysyms per keycode: 0 to 4 normally, or any number when bit 3 of small is set.
        const int per = (small & 8) ? int(any) : small % 5;
        const size_t available = call.bytes.size() / sizeof(KeySym);
        // The codes never ask for more keysyms than the bytes hold.
        const int64_t codes = per > 0 ? int64_t(available) / per : Arg(call, kCount);
        // The smaller of what the call asks for and what the bytes can supply. With 48 bytes there
        // are 12 four-byte keysyms, so with 4 per code and a count of 10 the result is 3 codes. If
        // per is zero or negative, no limit follows from the bytes, and the count is passed as it
        // is.
        const int num = int(std::min<int64_t>(codes, Arg(call, kCount)));
        KeySym *keysyms = reinterpret_cast<KeySym *>(input_.Place(call.bytes.data(), call.bytes.size()));
        // Up to 299, which goes beyond 255, the highest keycode of X, and a negative x stays
        // negative.
        const int first = int(Arg(call, kX)) % 300;
        Announce("XChangeKeyboardMapping",
                 Text("XChangeKeyboardMapping(dpy, %d, %d, %s, %d)", first, per, Ptr(non_null), num));
        XChangeKeyboardMapping(display_, first, per, non_null ? keysyms : nullptr, num);
        break;
    }
    case 1: case 2: {
        // A map from the display or a new one, changed and set, then freed.
        const int max_keys = (small & 8) ? int(any) : small;
        Announce(which == 1 ? "XGetModifierMapping" : "XNewModifiermap",
                 which == 1 ? std::string("XGetModifierMapping(dpy); XInsertModifiermapEntry, ...")
                            : Text("XNewModifiermap(%d); XInsertModifiermapEntry, ...", max_keys));
        XModifierKeymap *map = which == 1 ? XGetModifierMapping(display_) : XNewModifiermap(max_keys);
        // KeyCode is a single byte, so larger numbers wrap: 300 becomes 44.
        const KeyCode keycode = KeyCode(Arg(call, kCount));
        // With bit 2 of small set, the row is any number. Without it, small % 8 can only be 0 to
        // 3, so these four of the eight modifier rows are the ones reached in the regular way.
        const int modifier = (small & 4) ? int(any) : small % 8;
        // A refused change leaves the map as it was, still the program's.
        if (map) {
            // Adding an entry may need a larger table, in which case a different map is returned
            // and the old one is no longer valid. From here on only the returned map may be used
            // and freed.
            XModifierKeymap *changed = XInsertModifiermapEntry(map, keycode, modifier);
            if (changed) map = changed;
        }
        if (map) XDeleteModifiermapEntry(map, KeyCode(Arg(call, kX)), (small & 2) ? modifier : 0);
        if (map && non_null) XSetModifierMapping(display_, map);
        if (map) XFreeModifiermap(map);
        break;
    }
    case 3: {
        KeySym *out = reinterpret_cast<KeySym *>(output_.Zeroed(2 * sizeof(KeySym)));
        // An even small keeps the keysym between 0x41 and 0x2040, where letters of several
        // alphabets lie. kAny 0 gives 0x41, the capital A. An odd small passes any number.
        const KeySym keysym = (small & 1) ? KeySym(any) : KeySym(0x41 + uint32_t(any) % 0x2000);
        Announce("XConvertCase", Text("XConvertCase(0x%lx)", (unsigned long)keysym));
        XConvertCase(keysym, &out[0], &out[1]);
        break;
    }
    case 4: {
        // Two real modifier keysyms, one from the call and a final zero entry. The count is cut to
        // these four.
        KeySym *list = reinterpret_cast<KeySym *>(input_.Zeroed(4 * sizeof(KeySym)));
        list[0] = XK_Shift_L;
        list[1] = XK_Control_L;
        list[2] = KeySym(any);
        const int mods = Bounded(Arg(call, kCount), 4);
        // The length comes from kX here, because kCount already gives the number of modifiers. The
        // two vary independently.
        const int length = Bounded(Arg(call, kX), call.bytes.size());
        const unsigned char *string =
            reinterpret_cast<const unsigned char *>(output_.Place(call.bytes.data(), call.bytes.size()));
        Announce("XRebindKeysym", Text("XRebindKeysym(dpy, 0x%lx, list, %d, %s, %d)", (unsigned long)Arg(call, kPixel),
                                       mods, DescribeBytes(call.bytes).c_str(), length));
        XRebindKeysym(display_, KeySym(Arg(call, kPixel)), non_null ? list : nullptr, mods,
                      non_null ? string : nullptr, length);
        break;
    }
    default: {
        Announce("XSetModifierMapping", "XSetModifierMapping(dpy, NULL)");
        XSetModifierMapping(display_, nullptr);
        break;
    }
    }
    Done();
}

// ---- selections and cut buffers ----------------------------------------------------------------

void CallExecutor::RunSelectionCall(const Call &call) {
    const int which = int(uint64_t(Arg(call, kWhich)) % 8);
    const Target target = ResolveDrawable(Arg(call, kTarget));
    const int small = int(Arg(call, kSmall));
    const int64_t any = Arg(call, kAny);
    const bool non_null = Arg(call, kNonNull) != 0;
    // The selection is one of the two predefined atoms, the clipboard, or whatever atom the call
    // carries. The lookup creates the clipboard atom if needed and runs before the announcement,
    // for each call of the family.
    const Atom selections[] = {XA_PRIMARY, XA_SECONDARY, XInternAtom(display_, "CLIPBOARD", False),
                               Atom(Arg(call, kAtom))};
    const Atom selection = selections[uint64_t(small) % 4];
    // The low two bits of small choose the selection, bit 2 the time stamp and bit 3 the odd
    // variant of the individual calls. With 13, the selection is SECONDARY, the time comes from
    // kAny, and XSetSelectionOwner gets None.
    const Time time = (small & 4) ? Time(any) : CurrentTime;
    int *count = reinterpret_cast<int *>(output_.Zeroed(sizeof(int)));
    switch (which) {
    case 0:
        Announce("XSetSelectionOwner", Text("XSetSelectionOwner(dpy, %lu, %s, %lu)", (unsigned long)selection,
                                            (small & 8) ? "None" : target.label.c_str(), (unsigned long)time));
        XSetSelectionOwner(display_, selection, (small & 8) ? None : target.id, time);
        break;
    case 1:
        Announce("XGetSelectionOwner", Text("XGetSelectionOwner(dpy, %lu)", (unsigned long)selection));
        XGetSelectionOwner(display_, selection);
        break;
    case 2: {
        const Atom targets[] = {XA_STRING, XInternAtom(display_, "TARGETS", False),
                                XInternAtom(display_, "UTF8_STRING", False), Atom(any)};
        // The wanted target is chosen by kCount, so it varies independently of the selection,
        // which small has chosen.
        const Atom wanted = targets[uint64_t(Arg(call, kCount)) % 4];
        const Atom property = (small & 8) ? None : Atom(Arg(call, kAtom));
        Announce("XConvertSelection", Text("XConvertSelection(dpy, %lu, %lu, %lu, %s, %lu)", (unsigned long)selection,
                                           (unsigned long)wanted, (unsigned long)property, target.label.c_str(),
                                           (unsigned long)time));
        XConvertSelection(display_, selection, wanted, property, target.id, time);
        break;
    }
    case 3: {
        const int n = Bounded(Arg(call, kCount), call.bytes.size());
        const char *bytes = input_.Place(call.bytes.data(), call.bytes.size());
        Announce("XStoreBytes", Text("XStoreBytes(dpy, %s, %d)", DescribeBytes(call.bytes).c_str(), n));
        XStoreBytes(display_, non_null ? bytes : nullptr, n);
        break;
    }
    case 4: {
        const int n = Bounded(Arg(call, kCount), call.bytes.size());
        // X has eight cut buffers, and with bit 3 clear the remainder stays within 0 to 7. With
        // bit 3 set, the number can be any. The fetch below uses the same rule, so equal arguments
        // store to and read from the same buffer.
        const int buffer = (small & 8) ? int(any) : small % 8;
        const char *bytes = input_.Place(call.bytes.data(), call.bytes.size());
        Announce("XStoreBuffer", Text("XStoreBuffer(dpy, %s, %d, %d)", DescribeBytes(call.bytes).c_str(), n, buffer));
        XStoreBuffer(display_, non_null ? bytes : nullptr, n, buffer);
        break;
    }
    case 5: {
        Announce("XFetchBytes", Text("XFetchBytes(dpy, %s)", Ptr(non_null)));
        char *bytes = XFetchBytes(display_, non_null ? count : nullptr);
        // The bytes returned are an allocation of the caller's, also when the count pointer was
        // NULL and the length is therefore unknown.
        if (bytes) XFree(bytes);
        break;
    }
    case 6: {
        const int buffer = (small & 8) ? int(any) : small % 8;
        Announce("XFetchBuffer", Text("XFetchBuffer(dpy, %s, %d)", Ptr(non_null), buffer));
        char *bytes = XFetchBuffer(display_, non_null ? count : nullptr, buffer);
        if (bytes) XFree(bytes);
        break;
    }
    default: {
        // For small from 0 to 7 the step runs from -4 to 3, so the buffers turn in both directions
        // and 4 gives a step of zero.
        const int rotate = (small & 8) ? int(any) : small - 4;
        Announce("XRotateBuffers", Text("XRotateBuffers(dpy, %d)", rotate));
        XRotateBuffers(display_, rotate);
        break;
    }
    }
    Done();
}

// ---- colour cells and colormaps ------------------------------------------------------------------

void CallExecutor::RunColorMoreCall(const Call &call) {
    const int which = int(uint64_t(Arg(call, kWhich)) % 7);
    const Colormap colormap = ResolveColormap(call);
    const Target target = ResolveDrawable(Arg(call, kTarget));
    const int small = int(Arg(call, kSmall));
    const bool non_null = Arg(call, kNonNull) != 0;
    // One block of 40 longs divided by use: 0 to 15 for plane masks or plane pixels, 16 to 31 for
    // cell pixels, and 32 to 34 for the three colour masks. The limits of 16 below keep each array
    // in its part, so they cannot be raised without moving the parts.
    unsigned long *out = reinterpret_cast<unsigned long *>(output_.Zeroed(40 * sizeof(unsigned long)));
    switch (which) {
    case 0: {
        const unsigned planes = unsigned(OutputCount(Arg(call, kCount), 16));
        const unsigned pixels = unsigned(OutputCount(Arg(call, kX), 16));
        Announce("XAllocColorCells", Text("XAllocColorCells(dpy, %lu, %d, masks[%u], %u, pixels[%u], %u)",
                                          (unsigned long)colormap, small & 1, planes, planes, pixels, pixels));
        // A count of zero goes with a NULL array, so the call sees an empty request without any
        // storage behind it.
        XAllocColorCells(display_, colormap, Bool(small & 1), planes ? out : nullptr, planes,
                         pixels ? out + 16 : nullptr, pixels);
        break;
    }
    case 1: {
        const int colors = OutputCount(Arg(call, kCount), 16);
        const int reds = int(Arg(call, kX)), greens = int(Arg(call, kY)), blues = small;
        Announce("XAllocColorPlanes", Text("XAllocColorPlanes(dpy, %lu, %d, pixels[%d], %d, %d, %d, %d)",
                                           (unsigned long)colormap, small & 1, colors, colors, reds, greens, blues));
        XAllocColorPlanes(display_, colormap, Bool(small & 1), colors ? out : nullptr, colors, reds, greens, blues,
                          &out[32], &out[33], &out[34]);
        break;
    }
    case 2: {
        Announce("XCopyColormapAndFree", Text("XCopyColormapAndFree(dpy, %lu); XFreeColormap", (unsigned long)colormap));
        const Colormap copy = XCopyColormapAndFree(display_, colormap);
        // The copy is a new resource that no pool keeps, so it is freed at once.
        if (copy) XFreeColormap(display_, copy);
        break;
    }
    case 3: {
        XColor *colors = reinterpret_cast<XColor *>(output_.Zeroed(8 * sizeof(XColor)));
        // Eight pixels at one to eight times the call's number. As the arithmetic is unsigned,
        // large products wrap round and do not overflow.
        for (int i = 0; i < 8; ++i) colors[i].pixel = (unsigned long)Arg(call, kPixel) * unsigned(i + 1);
        const int n = Bounded(Arg(call, kCount), 8);
        Announce("XQueryColors", Text("XQueryColors(dpy, %lu, %s, %d)", (unsigned long)colormap, Ptr(non_null), n));
        XQueryColors(display_, colormap, non_null ? colors : nullptr, n);
        break;
    }
    case 4: {
        const char *name = input_.Place(call.bytes.c_str(), call.bytes.size() + 1);
        Announce("XStoreNamedColor", Text("XStoreNamedColor(dpy, %lu, %s, 0x%lx, %d)", (unsigned long)colormap,
                                          non_null ? DescribeBytes(call.bytes).c_str() : "NULL",
                                          (unsigned long)Arg(call, kPixel), small));
        XStoreNamedColor(display_, colormap, non_null ? name : nullptr, (unsigned long)Arg(call, kPixel), small);
        break;
    }
    case 5:
        Announce("XUninstallColormap", Text("XUninstallColormap(dpy, %lu)", (unsigned long)colormap));
        XUninstallColormap(display_, colormap);
        break;
    default: {
        int *count = reinterpret_cast<int *>(out);
        Announce("XListInstalledColormaps", Text("XListInstalledColormaps(dpy, %s, %s)", target.label.c_str(),
                                                 Ptr(non_null)));
        Colormap *list = XListInstalledColormaps(display_, target.id, non_null ? count : nullptr);
        if (list) XFree(list);
        break;
    }
    }
    Done();
}

// ---- contexts, geometry strings, atoms in bulk, bitmap files, font paths ----------------------------

void CallExecutor::RunMiscCall(const Call &call) {
    const int which = int(uint64_t(Arg(call, kWhich)) % 17);
    const Target target = ResolveDrawable(Arg(call, kTarget));
    const int small = int(Arg(call, kSmall));
    const int64_t any = Arg(call, kAny);
    const bool non_null = Arg(call, kNonNull) != 0;
    const int n = int(Arg(call, kCount));
    const std::string shown = DescribeBytes(call.bytes);
    const char *text = input_.Place(call.bytes.c_str(), call.bytes.size() + 1);
    // An odd small uses the id of a resolved drawable, an even one the low 32 bits of kAny.
    const XID rid = (small & 1) ? target.id : XID(uint32_t(any));
    // Small numbers are likely to meet again, so an entry saved by one call can be found or
    // deleted by a later one. With bit 1 set, the context is taken from kAny without its low four
    // bits.
    const XContext context = XContext((small & 2) ? int(any >> 4) : small);
    // Eight ints and one pointer behind them, at numbers + 8. The cases divide the ints among
    // themselves as sizes, positions or room for a pointer, and only one case runs.
    int *numbers = reinterpret_cast<int *>(output_.Zeroed(8 * sizeof(int) + sizeof(XPointer)));
    switch (which) {
    case 0:
        Announce("XUniqueContext", "XUniqueContext()");
        XUniqueContext();
        break;
    case 1:
        Announce("XStringToContext", Text("XStringToContext(%s)", non_null ? shown.c_str() : "NULL"));
        XStringToContext(non_null ? text : nullptr);
        break;
    case 2:
        Announce("XSaveContext", Text("XSaveContext(dpy, %lu, %d, data)", (unsigned long)rid, context));
        // The context table keeps the pointer and not the text. The text lies in a buffer that
        // later calls fill anew, so what XFindContext gives back may only be treated as an
        // address. The find case below does not follow it.
        XSaveContext(display_, rid, context, non_null ? text : nullptr);
        break;
    case 3: {
        XPointer *data = reinterpret_cast<XPointer *>(numbers + 8);
        Announce("XFindContext", Text("XFindContext(dpy, %lu, %d, %s)", (unsigned long)rid, context, Ptr(non_null)));
        XFindContext(display_, rid, context, non_null ? data : nullptr);
        break;
    }
    case 4:
        Announce("XDeleteContext", Text("XDeleteContext(dpy, %lu, %d)", (unsigned long)rid, context));
        XDeleteContext(display_, rid, context);
        break;
    case 5: {
        unsigned *sizes = reinterpret_cast<unsigned *>(numbers + 2);
        Announce("XParseGeometry", Text("XParseGeometry(%s, %s)", non_null ? shown.c_str() : "NULL",
                                        (small & 1) ? "NULLs" : "ptrs"));
        // An odd small drops all four results at once. Otherwise the position goes to the first
        // two ints and the size to the next two.
        if (small & 1) XParseGeometry(non_null ? text : nullptr, nullptr, nullptr, nullptr, nullptr);
        else XParseGeometry(non_null ? text : nullptr, &numbers[0], &numbers[1], &sizes[0], &sizes[1]);
        break;
    }
    case 6: case 7: {
        const std::vector<std::string> pieces = Pieces(call.bytes, 2);
        StringList both = PlaceStrings(input_, pieces);
        char *user = non_null ? both.pointers[0] : nullptr;
        // Without a separator in the bytes there is no default geometry, and NULL is passed for
        // it. The user's geometry can be NULL independently of that.
        char *fallback = both.count() > 1 ? both.pointers[1] : nullptr;
        const int screen = (small & 8) ? int(any) : 0;
        const unsigned border = unsigned(Arg(call, kX));
        if (which == 6) {
            Announce("XGeometry", Text("XGeometry(dpy, %d, %s, ..., %u, %u, %u, %d, %d)", screen, shown.c_str(), border,
                                       unsigned(Arg(call, kWidth)), unsigned(Arg(call, kHeight)), small, n));
            XGeometry(display_, screen, user, fallback, border, unsigned(Arg(call, kWidth)), unsigned(Arg(call, kHeight)),
                      small, n, &numbers[0], &numbers[1], &numbers[2], &numbers[3]);
        } else {
            XSizeHints *hints = reinterpret_cast<XSizeHints *>(output_.Zeroed(sizeof(XSizeHints)));
            hints->flags = long(any);
            hints->width_inc = hints->height_inc = small;
            hints->base_width = hints->min_width = int(Arg(call, kWidth));
            hints->base_height = hints->min_height = int(Arg(call, kHeight));
            // Position, size and gravity come back in this local array, since the call needs five
            // results.
            int out[5] = {};
            Announce("XWMGeometry", Text("XWMGeometry(dpy, %d, %s, ..., %u, hints flags 0x%lx)", screen, shown.c_str(),
                                         border, hints->flags));
            XWMGeometry(display_, screen, user, fallback, border, (small & 4) ? nullptr : hints, &out[0], &out[1],
                        &out[2], &out[3], &out[4]);
        }
        break;
    }
    case 8: {
        StringList names = PlaceStrings(input_, Pieces(call.bytes, 6));
        const int count = Bounded(n, size_t(names.count()));
        // Six atoms for the six names that Pieces may return. The two limits belong together, as
        // the call writes one atom for each name counted.
        Atom *atoms = reinterpret_cast<Atom *>(output_.Zeroed(6 * sizeof(Atom)));
        Announce("XInternAtoms", Text("XInternAtoms(dpy, %s %d names, %d, %d)", Ptr(non_null), names.count(), count,
                                      small & 1));
        XInternAtoms(display_, non_null ? names.list() : nullptr, count, Bool(small & 1), atoms);
        break;
    }
    case 9: {
        Atom *atoms = reinterpret_cast<Atom *>(input_.Zeroed(4 * sizeof(Atom)));
        atoms[0] = XA_STRING;
        atoms[1] = Atom(Arg(call, kAtom));
        atoms[2] = Atom(any);
        atoms[3] = 0;
        const int count = Bounded(n, 4);
        char **names = reinterpret_cast<char **>(output_.Zeroed(4 * sizeof(char *)));
        Announce("XGetAtomNames", Text("XGetAtomNames(dpy, {31, %lu, %lu, 0}, %d)", (unsigned long)atoms[1],
                                       (unsigned long)atoms[2], count));
        XGetAtomNames(display_, atoms, count, names);
        // The slots start zeroed, so only names really returned are freed, even if the call failed
        // half-way. For a negative count the loop does not run.
        for (int i = 0; i < count; ++i)
            if (names[i]) XFree(names[i]);
        break;
    }
    case 10: {
        const std::vector<std::string> pieces = Pieces(call.bytes, 3);
        StringList strings = PlaceStrings(input_, pieces);
        const int size = OutputCount(n, 80);
        char *buffer = output_.Zeroed(size_t(size));
        Announce("XGetErrorDatabaseText",
                 Text("XGetErrorDatabaseText(dpy, %s, ..., buffer[%d], %d)", shown.c_str(), size, size));
        // Pieces that the bytes do not supply are replaced by fixed strings, so the call gets
        // three strings in each case. A size of zero goes with a NULL buffer.
        XGetErrorDatabaseText(display_, non_null ? strings.pointers[0] : "XProtoError",
                              strings.count() > 1 ? strings.pointers[1] : "1",
                              strings.count() > 2 ? strings.pointers[2] : "default", size ? buffer : nullptr, size);
        break;
    }
    case 11: case 12: {
        // The bytes as a bitmap file of the program's own, read back.
        char path[MAX_PATH + 64];
        const DWORD length = GetTempPathA(MAX_PATH, path);
        // GetTempPathA returns 0 on failure, and the length it needs if the path does not fit in
        // MAX_PATH. In both cases path has no usable content, so the case ends without a file.
        if (length == 0 || length > MAX_PATH) break;
        // The array has 64 characters beyond MAX_PATH for the file name, so it fits after the
        // longest directory accepted above. The process id keeps test processes that run at the
        // same time from using each other's file.
        std::snprintf(path + length, 64, "pellmark_calls_%lu.xbm", GetCurrentProcessId());
        std::string file = call.bytes;
        // An odd small puts a bitmap header in front, with the count as width and a height of 2,
        // so that the call's bytes are read as bitmap data. Otherwise the bytes have to pass as a
        // whole file by themselves.
        if (small & 1) file = "#define b_width " + std::to_string(n) + "\n#define b_height 2\nstatic char b_bits[] = {" + file;
        // If the file cannot be opened, nothing is written and the read call runs all the same.
        // The file is closed before the read, so its contents are on disk by then.
        if (FILE *out = std::fopen(path, "wb")) {
            std::fwrite(file.data(), 1, file.size(), out);
            std::fclose(out);
        }
        // The ints are divided into two for the size, two for the hot spot, and from numbers + 4
        // on the place for the bitmap id or the data pointer. That offset is 16 bytes, so it is
        // aligned for a pointer.
        unsigned *size = reinterpret_cast<unsigned *>(numbers);
        int *hot = numbers + 2;
        if (which == 11) {
            Pixmap *bitmap = reinterpret_cast<Pixmap *>(numbers + 4);
            Announce("XReadBitmapFile", Text("XReadBitmapFile(dpy, %s, file %s)", target.label.c_str(),
                                             DescribeBytes(file).c_str()));
            if (XReadBitmapFile(display_, target.id, path, &size[0], &size[1], bitmap, &hot[0], &hot[1]) ==
                    BitmapSuccess &&
                *bitmap) {
                // On success the pixmap passes to the pool with depth 1. The call is closed first
                // because keeping it may announce another one, and the file is deleted here as
                // well, since the return skips the deletion below.
                Done();
                KeepPixmap(*bitmap, 1);
                DeleteFileA(path);
                return;
            }
        } else {
            unsigned char **data = reinterpret_cast<unsigned char **>(numbers + 4);
            Announce("XReadBitmapFileData", Text("XReadBitmapFileData(file %s)", DescribeBytes(file).c_str()));
            *data = nullptr;
            if (XReadBitmapFileData(path, &size[0], &size[1], data, &hot[0], &hot[1]) == BitmapSuccess && *data)
                XFree(*data);
        }
        DeleteFileA(path);
        break;
    }
    case 13: {
        char path[MAX_PATH + 64];
        const DWORD length = GetTempPathA(MAX_PATH, path);
        if (length == 0 || length > MAX_PATH) break;
        std::snprintf(path + length, 64, "pellmark_calls_%lu.xbm", GetCurrentProcessId());
        // At most 299 in each direction, which bounds the size of the file written. The hot spot
        // is not limited.
        const unsigned width = unsigned(Arg(call, kWidth)) % 300, height = unsigned(Arg(call, kHeight)) % 300;
        Announce("XWriteBitmapFile", Text("XWriteBitmapFile(dpy, file, %s, %u, %u, %d, %d)", target.label.c_str(),
                                          width, height, int(Arg(call, kX)), int(Arg(call, kY))));
        XWriteBitmapFile(display_, path, target.id, width, height, int(Arg(call, kX)), int(Arg(call, kY)));
        // Deleted whether or not the call wrote it, so no file is left behind and the next read
        // case starts from its own data.
        DeleteFileA(path);
        break;
    }
    case 14: {
        StringList dirs = PlaceStrings(input_, Pieces(call.bytes, 4));
        const int count = Bounded(n, size_t(dirs.count()));
        Announce("XSetFontPath", Text("XSetFontPath(dpy, %s, %d); XGetFontPath; XFreeFontPath", Ptr(non_null), count));
        XSetFontPath(display_, non_null ? dirs.list() : nullptr, count);
        // The path is read back after the attempt to set it, whatever the outcome of that was, and
        // the list returned is released with the function made for it.
        char **paths = XGetFontPath(display_, non_null ? &numbers[0] : nullptr);
        XFreeFontPath(paths);
        break;
    }
    case 15: {
        std::string image_label;
        // The value part of kPoolA is wrapped again as a kPoolImage selector, so the call looks
        // for an image of the pool whatever kind of selector the argument was.
        XImage *dest = ResolveImage(Selector(kPoolImage, SelectorValue(Arg(call, kPoolA))), &image_label);
        // The comma joins both assignments into the one statement governed by the if, so the label
        // changes along with the pointer.
        if (!non_null) dest = nullptr, image_label = "NULL";
        const int x = int(Arg(call, kX)), y = int(Arg(call, kY));
        const unsigned width = unsigned(Arg(call, kWidth)) % 2048, height = unsigned(Arg(call, kHeight)) % 2048;
        // Formats 1 and 2 are XYPixmap and ZPixmap. With bit 3 of small set, the format is any
        // number.
        const int format = (small & 8) ? int(any) : 1 + small % 2;
        // Destination offsets that can start before the image or lie far beyond it. For a
        // non-negative kPixel, dx runs from -100 to 3995, and small 3 gives a dy of -1.
        const int dx = int(Arg(call, kPixel)) % 4096 - 100, dy = small * 3 - 10;
        Announce("XGetSubImage", Text("XGetSubImage(dpy, %s, %d, %d, %u, %u, 0x%lx, %d, %s, %d, %d)",
                                      target.label.c_str(), x, y, width, height, (unsigned long)any, format,
                                      image_label.c_str(), dx, dy));
        XGetSubImage(display_, target.id, x, y, width, height, (unsigned long)any, format, dest, dx, dy);
        break;
    }
    default: {
        const GcRef gc = ResolveGc(Arg(call, kGc));
        Announce("XFlushGC", Text("XFlushGC(dpy, %s)", gc.label.c_str()));
        XFlushGC(display_, gc.gc);
        break;
    }
    }
    Done();
}

// ---- extension hooks, the after function and generic events ---------------------------------------

void CallExecutor::RunExtensionCall(const Call &call) {
    // Eighteen values for the eighteen names in the table, with the last one falling to the
    // default. The announcement uses the table directly, so names and cases have to keep the same
    // order.
    const int which = int(uint64_t(Arg(call, kWhich)) % 18);
    // Used both as the extension number for the hook setters and as the number on the list
    // records. It is a small one unless bit 3 is set, when it can be anything.
    const int extension = (Arg(call, kSmall) & 8) ? int(Arg(call, kAny)) : int(Arg(call, kSmall));
    const bool non_null = Arg(call, kNonNull) != 0;
    static const char *const kNames[] = {
        "XAddExtension", "XInitExtension", "XEHeadOfExtensionList", "XAddToExtensionList", "XFindOnExtensionList",
        "XESetCloseDisplay", "XESetCreateGC", "XESetCopyGC", "XESetFlushGC", "XESetFreeGC", "XESetCreateFont",
        "XESetFreeFont", "XESetErrorString", "XESetPrintErrorValues", "XESetBeforeFlush", "XSetAfterFunction",
        "XGetEventData", "XFreeEventData"};
    Announce(kNames[which], Text("%s(dpy, extension %d, %s)", kNames[which], extension, Ptr(non_null)));
    // A list of the program's own, of records made in the test.
    XExtData *records = reinterpret_cast<XExtData *>(input_.Zeroed(2 * sizeof(XExtData) + sizeof(XExtData *)));
    // The head follows the two records in the same block and starts at zero, which is an empty
    // list. The records are not allocated one by one and so must not be freed through the list.
    XExtData **head = reinterpret_cast<XExtData **>(records + 2);
    records[0].number = extension;
    records[1].number = extension + 1;
    XGenericEventCookie *cookie = reinterpret_cast<XGenericEventCookie *>(output_.Zeroed(sizeof(XGenericEventCookie)));
    // A cookie as a client might make one up: the type is that of a generic event, but the number
    // comes from the call and no event from the queue stands behind it.
    cookie->type = GenericEvent;
    cookie->extension = extension;
    cookie->cookie = unsigned(Arg(call, kAny));
    switch (which) {
    case 0: XAddExtension(display_); break;
    case 1: XInitExtension(display_, non_null ? input_.Place(call.bytes.c_str(), call.bytes.size() + 1) : nullptr); break;
    case 2: {
        XEDataObject object;
        object.display = display_;
        XEHeadOfExtensionList(object);
        break;
    }
    case 3:
        // With kNonNull set, both records go on the list. Without it, the first add gets a NULL
        // head and the second one shows whether the call still works on a valid list afterwards.
        XAddToExtensionList(non_null ? head : nullptr, &records[0]);
        XAddToExtensionList(head, &records[1]);
        break;
    case 4:
        XAddToExtensionList(head, &records[0]);
        // Only the first record is on the list, so an even count looks for a number that is there,
        // and an odd one for the next number, which is not.
        XFindOnExtensionList(non_null ? head : nullptr, extension + int(Arg(call, kCount) & 1));
        break;
    // From here to the before-flush hook, kNonNull chooses between installing a hook that does
    // nothing and passing NULL, which takes out what an earlier call installed for the same
    // number.
    case 5: XESetCloseDisplay(display_, extension, non_null ? HookDisplay : nullptr); break;
    case 6: XESetCreateGC(display_, extension, non_null ? HookGc : nullptr); break;
    case 7: XESetCopyGC(display_, extension, non_null ? HookGc : nullptr); break;
    case 8: XESetFlushGC(display_, extension, non_null ? HookGc : nullptr); break;
    case 9: XESetFreeGC(display_, extension, non_null ? HookGc : nullptr); break;
    case 10: XESetCreateFont(display_, extension, non_null ? HookFont : nullptr); break;
    case 11: XESetFreeFont(display_, extension, non_null ? HookFont : nullptr); break;
    case 12: XESetErrorString(display_, extension, non_null ? HookErrorString : nullptr); break;
    case 13: XESetPrintErrorValues(display_, extension, non_null ? HookPrintError : nullptr); break;
    case 14: XESetBeforeFlush(display_, extension, non_null ? HookBeforeFlush : nullptr); break;
    case 15: XSetAfterFunction(display_, non_null ? AfterNothing : nullptr); break;
    case 16:
        // Event data may be released only after it was fetched, so the release depends on the
        // success of the fetch and on a real cookie.
        if (XGetEventData(display_, non_null ? cookie : nullptr) && non_null) XFreeEventData(display_, cookie);
        break;
    default: {
        // Here the release comes without a fetch before it. The cookie was zeroed, so its data
        // pointer is NULL.
        XFreeEventData(display_, non_null ? cookie : nullptr);
        // And a predicate that takes nothing from the queue.
        XEvent event;
        XCheckIfEvent(display_, &event, KeepNothing, nullptr);
        break;
    }
    }
    Done();
}

}  // namespace robustness
