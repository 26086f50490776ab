// Window properties through the public calls: modes, formats, offsets and
// type checks as Xlib defines them, PropertyNotify, the window-manager calls read back
// as properties, and the window-manager conventions seen on the Win32 window.
#include "test_window.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

using namespace testing_window;

namespace {

class Properties : public WindowTest {
protected:
    // With False as only_if_exists the atom is made when it doesn't exist yet, so a test can use a
    // new name without setting it up first. This also goes for names that no property carries,
    // such as PELLMARK_TEST_MISSING.
    Atom AtomOf(const char *name) { return XInternAtom(display, name, False); }

    // The whole property as XGetWindowProperty gives it.
    struct Read {
        // The starting values differ from what the tests expect for a missing property (Success,
        // None, 0, 0 and 0). A call that leaves one of its outputs unwritten therefore fails the
        // comparison instead of passing by luck.
        int status = -1;
        Atom type = 99;
        int format = 99;
        unsigned long items = 99, after = 99;
        std::vector<long> values;  // each item, widened
        std::string bytes;         // format 8
    };

    // Offset and length count 32-bit units whatever the format, so the default length of 1000 asks
    // for up to 4000 bytes from the start. AnyPropertyType turns the type check off. With remove
    // set to True the read can delete the property, so such a call changes what the next one sees.
    Read Get(Window w, Atom property, long offset = 0, long length = 1000, Bool remove = False,
             Atom type = AnyPropertyType) {
        Read read;
        unsigned char *data = nullptr;
        read.status = XGetWindowProperty(display, w, property, offset, length, remove, type, &read.type,
                                         &read.format, &read.items, &read.after, &data);
        // Xlib hands back format 16 as an array of short and format 32 as an array of long, so the
        // pointer is cast to the item's C type and not to a fixed width. Both are signed and keep
        // -2 as -2, while bytes are unsigned and 0xE9 becomes 233. If data stays null, as after a
        // failed call, the loop is skipped and values is empty.
        for (unsigned long i = 0; data && i < read.items; ++i) {
            if (read.format == 8) read.values.push_back(data[i]);
            if (read.format == 16) read.values.push_back(reinterpret_cast<short *>(data)[i]);
            if (read.format == 32) read.values.push_back(reinterpret_cast<long *>(data)[i]);
        }
        if (data && read.format == 8) {
            // Taking the length from items keeps NULs inside the value, which WM_CLASS needs: a
            // plain C-string copy of it would end after the first name.
            read.bytes.assign(reinterpret_cast<char *>(data), read.items);
            EXPECT_EQ(data[read.items], 0) << "a NUL after the items";
        }
        XFree(data);
        return read;
    }

    // Turns a value into text such as {1, -2}, so that a failed comparison prints both lists. The
    // text has size 1 while it holds just the brace, so the separator starts with the second item,
    // and an empty list gives {}.
    static std::string Values(const std::vector<long> &values) {
        std::string text = "{";
        for (long value : values) text += (text.size() > 1 ? ", " : "") + std::to_string(value);
        return text + "}";
    }

    // GetClientRect gives left and top as 0, so its right and bottom are the client's width and
    // height. Adding them to the corner mapped to the screen gives the rectangle: a 120 by 40
    // client at 400,300 becomes {400, 300, 520, 340}.
    RECT ClientOnScreen(Window w) {
        HWND hwnd = WindowHandle(w);
        RECT client{};
        GetClientRect(hwnd, &client);
        POINT corner{0, 0};
        ClientToScreen(hwnd, &corner);
        return RECT{corner.x, corner.y, corner.x + client.right, corner.y + client.bottom};
    }
};

TEST_F(Properties, ModesAndFormatsBuildTheValue) {
    Window w = MakeWindow(NoEventMask);
    const Atom property = AtomOf("PELLMARK_TEST_VALUE");
    const long longs[] = {1, -2, 0x7FFFFFFF, 70000};
    const short shorts[] = {1, -2, 300};
    const unsigned char bytes[] = "abcdef";
    struct Step {
        const char *name;
        int mode;
        int format;
        Atom type;
        const void *data;
        int count;
        int result;
        std::vector<long> value;  // after the step
    };
    // The steps share one property and each starts from the value the step before left, so their
    // order matters. After "append 32" the value is {1, -2, 0x7FFFFFFF, 70000}; "prepend 32"
    // passes longs + 1 with count 1 and so puts -2 in front. A step with result 0 repeats the
    // previous value, because a refused change must leave the property as it was.
    const Step steps[] = {
        {"replace 32", PropModeReplace, 32, XA_INTEGER, longs, 2, 1, {1, -2}},
        {"append 32", PropModeAppend, 32, XA_INTEGER, longs + 2, 2, 1, {1, -2, 0x7FFFFFFF, 70000}},
        {"prepend 32", PropModePrepend, 32, XA_INTEGER, longs + 1, 1, 1, {-2, 1, -2, 0x7FFFFFFF, 70000}},
        {"append of another type", PropModeAppend, 32, XA_CARDINAL, longs, 1, 0, {-2, 1, -2, 0x7FFFFFFF, 70000}},
        {"prepend of another format", PropModePrepend, 16, XA_INTEGER, shorts, 1, 0,
         {-2, 1, -2, 0x7FFFFFFF, 70000}},
        {"replace changes type and format", PropModeReplace, 16, XA_CARDINAL, shorts, 3, 1, {1, -2, 300}},
        {"append 16", PropModeAppend, 16, XA_CARDINAL, shorts + 2, 1, 1, {1, -2, 300, 300}},
        {"format 12 refused", PropModeReplace, 12, XA_CARDINAL, shorts, 1, 0, {1, -2, 300, 300}},
        {"mode 3 refused", 3, 16, XA_CARDINAL, shorts, 1, 0, {1, -2, 300, 300}},
        {"negative count refused", PropModeReplace, 16, XA_CARDINAL, shorts, -1, 0, {1, -2, 300, 300}},
        {"replace 8", PropModeReplace, 8, XA_STRING, bytes, 3, 1, {'a', 'b', 'c'}},
        {"prepend 8", PropModePrepend, 8, XA_STRING, bytes + 4, 2, 1, {'e', 'f', 'a', 'b', 'c'}},
        {"append nothing", PropModeAppend, 8, XA_STRING, nullptr, 0, 1, {'e', 'f', 'a', 'b', 'c'}},
    };
    for (const Step &step : steps) {
        EXPECT_EQ(XChangeProperty(display, w, property, step.type, step.format, step.mode,
                                  static_cast<const unsigned char *>(step.data), step.count),
                  step.result)
            << step.name;
        // The value is read back after refused steps too, since the return value alone would not
        // show a change made before the refusal.
        const Read read = Get(w, property);
        EXPECT_EQ(read.status, Success) << step.name;
        EXPECT_EQ(Values(read.values), Values(step.value)) << step.name;
    }
    // A missing property and a type mismatch, as Xlib answers them.
    Read missing = Get(w, AtomOf("PELLMARK_TEST_MISSING"));
    EXPECT_EQ(missing.status, Success);
    EXPECT_EQ(missing.type, Atom(None));
    EXPECT_EQ(missing.format, 0);
    EXPECT_EQ(missing.items, 0u);
    EXPECT_EQ(missing.after, 0u);
    // The property holds the five bytes "efabc" from the last steps and has type STRING, so asking
    // for ATOM is a mismatch. Delete is passed as True on purpose: the read that follows shows
    // that a mismatch overrides it.
    Read mismatch = Get(w, property, 0, 1000, True, XA_ATOM);
    EXPECT_EQ(mismatch.status, Success);
    EXPECT_EQ(mismatch.type, Atom(XA_STRING)) << "the actual type";
    EXPECT_EQ(mismatch.format, 8);
    EXPECT_EQ(mismatch.items, 0u) << "no data";
    EXPECT_EQ(mismatch.after, 5u) << "the whole length";
    EXPECT_EQ(Get(w, property).items, 5u) << "a mismatch deletes nothing";

    // Bad ids and arguments.
    Pixmap pixmap = XCreatePixmap(display, 1, 2, 2, 24);
    // A pixmap is a valid drawable but not a window, so its id must be refused by both the write
    // and the read. The id 4444 below was not returned by any create call in this test.
    EXPECT_EQ(XChangeProperty(display, pixmap, property, XA_STRING, 8, PropModeReplace, bytes, 1), 0);
    EXPECT_EQ(Get(pixmap, property).status, BadWindow);
    EXPECT_EQ(Get(w, None).status, BadAtom);
    EXPECT_EQ(XDeleteProperty(display, 4444, property), 0);
}

TEST_F(Properties, ReadsFromOffsetsInThirtyTwoBitUnits) {
    Window w = MakeWindow(NoEventMask);
    const Atom property = AtomOf("PELLMARK_TEST_TEXT");
    const unsigned char text[] = "0123456789";  // 10 bytes
    ASSERT_EQ(XChangeProperty(display, w, property, XA_STRING, 8, PropModeReplace, text, 10), 1);
    struct Case {
        long offset, length;
        int status;
        const char *bytes;
        unsigned long after;
    };
    // Byte positions are four times the offset. {1, 1} starts at byte 4, takes 4 bytes and leaves
    // 10 - 8 = 2. {2, 5} starts at byte 8 and gets the 2 bytes that remain, while {3, 1} would
    // start at byte 12, past the end, and is a BadValue. Four times 0x7FFFFFFF doesn't fit in 32
    // bits, so that case also guards the length arithmetic. A negative length reads nothing and
    // leaves 10 - 4 = 6.
    const Case cases[] = {
        {0, 1, Success, "0123", 6}, {1, 1, Success, "4567", 2}, {2, 1, Success, "89", 0},
        {0, 0, Success, "", 10},    {2, 5, Success, "89", 0},   {3, 1, BadValue, "", 0},
        {-1, 1, BadValue, "", 0},   {0, 0x7FFFFFFF, Success, "0123456789", 0},
        {1, -3, Success, "", 6},
    };
    for (const Case &c : cases) {
        const Read read = Get(w, property, c.offset, c.length);
        EXPECT_EQ(read.status, c.status) << "offset " << c.offset << " length " << c.length;
        // After an error there is no value to compare; the empty string and 0 in those rows are
        // just fillers.
        if (c.status != Success) continue;
        EXPECT_EQ(read.bytes, c.bytes) << "offset " << c.offset << " length " << c.length;
        EXPECT_EQ(read.after, c.after) << "offset " << c.offset << " length " << c.length;
    }
    // delete takes effect only once nothing is left after what was read.
    EXPECT_EQ(Get(w, property, 0, 1, True).after, 6u);
    EXPECT_EQ(Get(w, property).items, 10u) << "not deleted while bytes remain";
    // Offset 1 with length 2 covers bytes 4 to 9 and so reaches the end. That is enough to delete
    // the whole property, though bytes 0 to 3 were not part of this read.
    EXPECT_EQ(Get(w, property, 1, 2, True).after, 0u);
    EXPECT_EQ(Get(w, property).type, Atom(None)) << "deleted";
}

TEST_F(Properties, ChangesAreAnnouncedAndListedAndRotated) {
    Window w = MakeWindow(PropertyChangeMask);
    const Atom a = AtomOf("PELLMARK_TEST_A"), b = AtomOf("PELLMARK_TEST_B"), c = AtomOf("PELLMARK_TEST_C");
    const long one = 1, two = 2, three = 3;
    XChangeProperty(display, w, a, XA_INTEGER, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(&one), 1);
    XChangeProperty(display, w, b, XA_INTEGER, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(&two), 1);
    XChangeProperty(display, w, c, XA_INTEGER, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(&three), 1);
    XDeleteProperty(display, w, c);
    XDeleteProperty(display, w, c);  // already gone: no event
    std::vector<XEvent> events = OfTypes(CollectCount(display, PropertyNotify, 4, 300), {PropertyNotify});
    struct Expected {
        Atom atom;
        int state;
    };
    // The events must come in the order of the calls. The second XDeleteProperty finds nothing to
    // delete and so has no row here.
    const Expected expected[] = {{a, PropertyNewValue}, {b, PropertyNewValue}, {c, PropertyNewValue},
                                 {c, PropertyDelete}};
    // This has to be an ASSERT, because the loop below indexes four events.
    ASSERT_EQ(events.size(), 4u) << Describe(events);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(events[i].xproperty.window, w) << i;
        EXPECT_EQ(events[i].xproperty.atom, expected[i].atom) << i;
        EXPECT_EQ(events[i].xproperty.state, expected[i].state) << i;
        // Zero is CurrentTime in X, so an event has to carry a real timestamp; clients use it for
        // later requests that need a time.
        EXPECT_NE(events[i].xproperty.time, 0u) << i;
    }

    int count = -1;
    Atom *listed = XListProperties(display, w, &count);
    ASSERT_EQ(count, 2);
    // XListProperties promises no order, so both are accepted.
    EXPECT_TRUE((listed[0] == a && listed[1] == b) || (listed[0] == b && listed[1] == a));
    XFree(listed);

    // The value of name i becomes that of name (i + n) mod N.
    XChangeProperty(display, w, c, XA_INTEGER, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(&three), 1);
    // Putting c back causes a PropertyNotify of its own. It is drained here so that the collection
    // after the rotation starts without it.
    Drain(display, 20);
    Atom names[] = {a, b, c};
    // With a=1, b=2, c=3 and a shift of 1, a's value goes to b, b's to c and c's wraps round to a.
    // The result is a=3, b=1, c=2.
    EXPECT_EQ(XRotateWindowProperties(display, w, names, 3, 1), 1);
    EXPECT_EQ(Get(w, b).values, std::vector<long>{1}) << "a's value moved to b";
    EXPECT_EQ(Get(w, c).values, std::vector<long>{2});
    EXPECT_EQ(Get(w, a).values, std::vector<long>{3});
    events = OfTypes(CollectCount(display, PropertyNotify, 3, 300), {PropertyNotify});
    ASSERT_EQ(events.size(), 3u);
    // The rotation is announced in the order of the names array, not in the order in which the
    // values travel.
    EXPECT_EQ(events[0].xproperty.atom, a);
    EXPECT_EQ(events[2].xproperty.atom, c);
    // A shift of -4 over three names is the same as -1, so a takes the value 1 from b. The shift
    // is negative and larger than the count at once: C's % gives -4 % 3 = -1, which can't serve as
    // an index until it is brought into 0 to 2.
    EXPECT_EQ(XRotateWindowProperties(display, w, names, 3, -4), 1);
    EXPECT_EQ(Get(w, a).values, std::vector<long>{1}) << "back by one";
    Atom repeated[] = {a, a};
    Atom absent[] = {a, AtomOf("PELLMARK_TEST_MISSING")};
    // A name given twice, or one the window doesn't have, makes the whole request fail. The names
    // must be checked before the first value moves, which the read of a after these two calls
    // confirms.
    EXPECT_EQ(XRotateWindowProperties(display, w, repeated, 2, 1), 0);
    EXPECT_EQ(XRotateWindowProperties(display, w, absent, 2, 1), 0);
    EXPECT_EQ(Get(w, a).values, std::vector<long>{1}) << "a refused rotation changes nothing";

    // The root has properties too; a destroyed window has none.
    EXPECT_EQ(XChangeProperty(display, 1, a, XA_INTEGER, 32, PropModeReplace,
                              reinterpret_cast<const unsigned char *>(&one), 1),
              1);
    // Id 1 is the root window in these tests; the same number is passed as the parent when windows
    // are created.
    EXPECT_EQ(Get(1, a).values, std::vector<long>{1});
    XDestroyWindow(display, w);
    EXPECT_EQ(Get(w, a).status, BadWindow);
    EXPECT_EQ(XListProperties(display, w, &count), nullptr);
}

TEST_F(Properties, WindowManagerCallsReadBackAsProperties) {
    Window w = MakeWindow(NoEventMask);
    XStoreName(display, w, "Named");
    Read name = Get(w, XA_WM_NAME);
    EXPECT_EQ(name.type, Atom(XA_STRING));
    EXPECT_EQ(name.bytes, "Named");
    XSetIconName(display, w, "icon");
    EXPECT_EQ(Get(w, XA_WM_ICON_NAME).bytes, "icon");
    char *icon = nullptr;
    ASSERT_EQ(XGetIconName(display, w, &icon), 1);
    EXPECT_STREQ(icon, "icon");
    XFree(icon);

    XClassHint klass{const_cast<char *>("demo"), const_cast<char *>("Demo")};
    XSetClassHint(display, w, &klass);
    // WM_CLASS holds the two names one after the other, each with its own NUL: 4 + 1 + 4 + 1 = 10
    // bytes. The length is given to std::string because the constructor without it would stop at
    // the first NUL.
    EXPECT_EQ(Get(w, XA_WM_CLASS).bytes, std::string("demo\0Demo\0", 10));
    XClassHint back{};
    ASSERT_EQ(XGetClassHint(display, w, &back), 1);
    EXPECT_STREQ(back.res_name, "demo");
    EXPECT_STREQ(back.res_class, "Demo");
    XFree(back.res_name);
    XFree(back.res_class);

    XSizeHints size{};
    size.flags = PMinSize | PMaxSize | PBaseSize;
    size.min_width = 50;
    size.min_height = 40;
    size.max_width = 500;
    size.max_height = 400;
    size.base_width = 7;
    XSetWMNormalHints(display, w, &size);
    Read hints = Get(w, XA_WM_NORMAL_HINTS);
    EXPECT_EQ(hints.type, Atom(XA_WM_SIZE_HINTS));
    // The property is 18 longs in the order the ICCCM sets: flags, four old position and size
    // fields, then the minimum at 5 and 6, the maximum at 7 and 8, the base size at 15 and 16 and
    // the gravity at 17. Index 8 is therefore the maximum height. The ASSERT on the size covers
    // the indexing below.
    ASSERT_EQ(hints.values.size(), 18u);
    EXPECT_EQ(hints.values[0], PMinSize | PMaxSize | PBaseSize);
    EXPECT_EQ(hints.values[5], 50);
    EXPECT_EQ(hints.values[8], 400);
    EXPECT_EQ(hints.values[15], 7);
    XSizeHints read_back{};
    long supplied = 0;
    ASSERT_EQ(XGetWMNormalHints(display, w, &read_back, &supplied), 1);
    EXPECT_EQ(read_back.max_width, 500);
    EXPECT_EQ(read_back.base_width, 7);
    // The supplied mask tells which fields the property's layout has room for, not which were set.
    // PWinGravity was not among the flags written above, yet it is reported because the 18-long
    // form has that field.
    EXPECT_TRUE(supplied & PWinGravity);
    // The bounds act through the property, however it was written.
    MINMAXINFO info{};
    // WM_GETMINMAXINFO deals in whole windows with their frame, while X hints speak of the client
    // area. The expected width is thus the 50-pixel minimum widened by AdjustWindowRect for an
    // ordinary framed window.
    SendMessageW(WindowHandle(w), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    RECT outer{0, 0, 50, 40};
    AdjustWindowRect(&outer, WS_OVERLAPPEDWINDOW, FALSE);
    EXPECT_EQ(info.ptMinTrackSize.x, outer.right - outer.left);

    XWMHints wm{};
    wm.flags = InputHint | StateHint;
    wm.input = True;
    wm.initial_state = NormalState;
    XSetWMHints(display, w, &wm);
    Read wm_read = Get(w, XA_WM_HINTS);
    // WM_HINTS is nine longs beginning with flags, input and initial_state, so index 2 is the
    // initial state.
    ASSERT_EQ(wm_read.values.size(), 9u);
    EXPECT_EQ(wm_read.values[0], InputHint | StateHint);
    EXPECT_EQ(wm_read.values[2], NormalState);
    XWMHints *wm_back = XGetWMHints(display, w);
    ASSERT_NE(wm_back, nullptr);
    EXPECT_EQ(wm_back->input, True);
    XFree(wm_back);

    Atom protocols[] = {AtomOf("WM_DELETE_WINDOW"), AtomOf("WM_TAKE_FOCUS")};
    XSetWMProtocols(display, w, protocols, 2);
    Read listed = Get(w, AtomOf("WM_PROTOCOLS"));
    EXPECT_EQ(listed.type, Atom(XA_ATOM));
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(listed.values, (std::vector<long>{long(protocols[0]), long(protocols[1])}));
    Atom *got = nullptr;
    int count = 0;
    ASSERT_EQ(XGetWMProtocols(display, w, &got, &count), 1);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(got[1], protocols[1]);
    XFree(got);

    XTextProperty text{};
    ASSERT_EQ(XGetWMName(display, w, &text), 1);
    EXPECT_EQ(text.format, 8);
    // The count leaves out the terminating NUL. The string comparison on the next line relies on a
    // NUL that follows the five items.
    EXPECT_EQ(text.nitems, 5u);
    EXPECT_STREQ(reinterpret_cast<char *>(text.value), "Named");
    XFree(text.value);
    // A name written as a property is the one XFetchName reads.
    const unsigned char raw[] = "Raw";
    XChangeProperty(display, w, XA_WM_NAME, XA_STRING, 8, PropModeReplace, raw, 3);
    char *fetched = nullptr;
    ASSERT_EQ(XFetchName(display, w, &fetched), 1);
    EXPECT_STREQ(fetched, "Raw");
    XFree(fetched);
    XDeleteProperty(display, w, XA_WM_NAME);
    // A missing name is reported by the return value. The pointer in fetched was freed above and
    // is not looked at again.
    EXPECT_EQ(XFetchName(display, w, &fetched), 0) << "no WM_NAME";
}

// Reads the title Windows holds for the window. The buffer takes 63 characters and a NUL, so a
// longer title would come back cut.
std::wstring TitleOf(HWND hwnd) {
    wchar_t title[64] = {};
    GetWindowTextW(hwnd, title, 64);
    return title;
}

TEST_F(Properties, TheCommandClientMachineSizeHintsAndUtf8PropertiesReadBack) {
    Window w = MakeWindow(NoEventMask);
    // The empty last argument is the edge case: in a list of NUL-terminated strings it is just one
    // more NUL, and a reader that drops trailing empties would return two arguments instead of
    // three.
    char arg0[] = "prog", arg1[] = "-v", arg2[] = "";
    char *argv[] = {arg0, arg1, arg2};
    ASSERT_EQ(XSetCommand(display, w, argv, 3), 1);
    char **command = nullptr;
    int count = 0;
    ASSERT_NE(XGetCommand(display, w, &command, &count), 0);
    ASSERT_EQ(count, 3);
    EXPECT_STREQ(command[0], "prog");
    EXPECT_STREQ(command[1], "-v");
    EXPECT_STREQ(command[2], "");
    XFreeStringList(command);

    char host[] = "workstation";
    // The 11 is the length of "workstation" without its NUL, so the value read back is built from
    // nitems and not as a C string.
    XTextProperty machine{reinterpret_cast<unsigned char *>(host), XA_STRING, 8, 11};
    XSetWMClientMachine(display, w, &machine);
    XTextProperty back{};
    ASSERT_NE(XGetWMClientMachine(display, w, &back), 0);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(back.value), back.nitems), "workstation");
    XFree(back.value);

    XSizeHints hints{};
    hints.flags = PMinSize;
    hints.min_width = 50;
    hints.min_height = 40;
    EXPECT_EQ(XSetSizeHints(display, w, &hints, XA_WM_NORMAL_HINTS), 1);
    XSizeHints read{};
    long supplied = 0;
    ASSERT_NE(XGetWMSizeHints(display, w, &read, &supplied, XA_WM_NORMAL_HINTS), 0);
    EXPECT_EQ(read.min_width, 50);
    EXPECT_EQ(read.min_height, 40);
    EXPECT_EQ(XGetSizeHints(display, w, &read, XA_WM_ZOOM_HINTS), 0) << "only WM_NORMAL_HINTS is kept";

    // "Ω" is not Latin-1: the name goes as UTF8_STRING; "café" fits STRING.
    Xutf8SetWMProperties(display, w, "\xce\xa9 window", "caf\xc3\xa9", nullptr, 0, nullptr, nullptr, nullptr);
    const Read name = Get(w, XA_WM_NAME), icon = Get(w, XA_WM_ICON_NAME);
    EXPECT_EQ(name.type, AtomOf("UTF8_STRING"));
    EXPECT_EQ(name.bytes, "\xce\xa9 window");
    EXPECT_EQ(icon.type, Atom(XA_STRING));
    // The icon name went in as five UTF-8 bytes and is stored as four Latin-1 bytes, C3 A9 having
    // become E9. The window name above keeps its UTF-8 bytes unchanged, since its type says how to
    // read them.
    EXPECT_EQ(icon.bytes, "caf\xe9");
}

TEST_F(Properties, TitleFollowsNetWmNameThenWmName) {
    Window w = MakeWindow(NoEventMask);
    HWND hwnd = WindowHandle(w);
    XStoreName(display, w, "Plain");
    EXPECT_EQ(TitleOf(hwnd), L"Plain");
    const Atom net_name = AtomOf("_NET_WM_NAME");
    const unsigned char euro[] = "\xE2\x82\xAC 5";
    // The count of 5 is three bytes for the euro sign, the space and the digit. The title must
    // show one UTF-16 unit, 20AC, for those three bytes.
    XChangeProperty(display, w, net_name, AtomOf("UTF8_STRING"), 8, PropModeReplace, euro, 5);
    EXPECT_EQ(TitleOf(hwnd), L"\x20AC 5") << "the UTF-8 name wins";
    XStoreName(display, w, "Ignored");
    EXPECT_EQ(TitleOf(hwnd), L"\x20AC 5") << "while _NET_WM_NAME is set";
    XDeleteProperty(display, w, net_name);
    // The fallback is the latest WM_NAME and not "Plain". The XStoreName made while _NET_WM_NAME
    // was set must still have changed the property, though the title didn't show it.
    EXPECT_EQ(TitleOf(hwnd), L"Ignored") << "WM_NAME again";
}

TEST_F(Properties, TheRootDescribesTheWindowManager) {
    Read supported = Get(1, AtomOf("_NET_SUPPORTED"));
    EXPECT_EQ(supported.type, Atom(XA_ATOM));
    for (const char *name : {"_NET_WM_STATE", "_NET_WM_STATE_FULLSCREEN", "_NET_WM_NAME"}) {
        // The search allows other atoms in the list and any order. The cast matches the element
        // type of values, which holds atoms widened to long.
        EXPECT_NE(std::find(supported.values.begin(), supported.values.end(), long(AtomOf(name))),
                  supported.values.end())
            << name;
    }
    Read check = Get(1, AtomOf("_NET_SUPPORTING_WM_CHECK"));
    ASSERT_EQ(check.values.size(), 1u);
    // Under the window-manager conventions the root names a check window, and that window carries
    // the same property with its own id. A client can so tell a running window manager from a
    // stale property on the root, and it reads the manager's name from that window.
    const Window wm = Window(check.values[0]);
    EXPECT_EQ(Get(wm, AtomOf("_NET_SUPPORTING_WM_CHECK")).values, check.values) << "points at itself";
    EXPECT_EQ(Get(wm, AtomOf("_NET_WM_NAME")).bytes, "Windows");
}

// A title set while the window's thread waits for the lock must not wait
// for that thread: its own thread sets it when it next reads its events.
TEST_F(Properties, ATitleForAnotherThreadsWindowIsSetByThatThread) {
    // The two threads hand over through these atomics: made passes the window id to the main
    // thread, go lets the owner start polling, and titled brings the result back.
    std::atomic<Window> made{0};
    std::atomic<bool> go{false}, titled{false};
    // Win32 ties a window to the thread that created it, and a message sent from another thread
    // waits until the owner handles messages. The window must therefore be created inside this
    // thread for the test to mean anything.
    std::thread owner([&] {
        const Window w = XCreateSimpleWindow(display, 1, 0, 0, 80, 60, 0, 0, 0);
        made = w;
        while (!go) Sleep(1);
        // The polling ends after kWaitMs even if the title never arrives, so a failure shows as a
        // failed check after the join and not as a hang.
        const DWORD start = GetTickCount();
        while (!titled && GetTickCount() - start < kWaitMs) {
            XPending(display);  // waits for the lock first, then pumps
            wchar_t title[32] = {};
            GetWindowTextW(WindowHandle(w), title, 32);
            titled = std::wstring(title) == L"From main";
            Sleep(1);
        }
        XDestroyWindow(display, w);
    });
    while (!made) Sleep(1);
    // The lock is taken before go is raised, so the owner's first XPending is bound to find it
    // held. In the other order the owner could pump its events before the title was stored, and
    // the wait would not be tested.
    XLockDisplay(display);
    go = true;
    // Waits until the owner is counted as a waiter on the lock, up to kWaitMs. The title has to be
    // stored while the owner is stuck there.
    const DWORD start = GetTickCount();
    while (LockWaiters() == 0 && GetTickCount() - start < kWaitMs) Sleep(1);
    // If this call sent the title straight to the window, the main thread would wait for the owner
    // and the owner for the lock held here, and neither would go on.
    XStoreName(display, made, "From main");  // returns while the owner waits
    XUnlockDisplay(display);
    // The lambda uses made, go and titled by reference, so the thread has to end before they go
    // out of scope, and before the result is read.
    owner.join();
    EXPECT_TRUE(titled) << "the owner's thread set the title";
}

TEST_F(Properties, FullScreenByPropertyAndByClientMessage) {
    // These metrics give the primary screen's size, and the checks below compare the whole outer
    // rectangle with it.
    const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    const Atom state = AtomOf("_NET_WM_STATE"), full = AtomOf("_NET_WM_STATE_FULLSCREEN");

    // As a property before mapping.
    Window early = XCreateSimpleWindow(display, 1, 30, 30, 200, 100, 0, 0, 0xFFFFFF);
    const long atom = long(full);
    // A client may write _NET_WM_STATE itself while its window is not yet mapped. Once it is
    // mapped, the change is requested from the window manager by message, as in the second half of
    // this test.
    XChangeProperty(display, early, state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(&atom), 1);
    XMapWindow(display, early);
    RECT rect{};
    GetWindowRect(WindowHandle(early), &rect);
    EXPECT_TRUE(EqualRect(&rect, &screen)) << "window " << rect.left << "," << rect.top << " "
                                           << rect.right << "," << rect.bottom;
    EXPECT_EQ(GetWindowLongW(WindowHandle(early), GWL_STYLE) & WS_CAPTION, 0) << "no frame";
    unsigned width = 0, height = 0;
    XGetGeometry(display, early, nullptr, nullptr, nullptr, &width, &height, nullptr, nullptr);
    EXPECT_EQ(width, unsigned(screen.right)) << "the back buffer fills the screen";
    XDestroyWindow(display, early);

    // The usual way: a client message to the root, add then remove.
    Window w = MakeWindow(StructureNotifyMask, 240, 160, 60, 70);
    HWND hwnd = WindowHandle(w);
    // The outer rectangle before the first step is what leaving full screen must restore, position
    // as well as size.
    RECT before{};
    GetWindowRect(hwnd, &before);
    struct Step {
        const char *name;
        long action;
        bool full;
    };
    // The actions are those of _NET_WM_STATE: 0 removes, 1 adds, 2 toggles. The steps build on
    // each other, so the window goes full, back, full, back, and both toggles depend on the state
    // the step before left.
    const Step steps[] = {{"add", 1, true}, {"toggle off", 2, false}, {"toggle on", 2, true}, {"remove", 0, false}};
    for (const Step &step : steps) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = w;
        event.xclient.message_type = state;
        event.xclient.format = 32;
        event.xclient.data.l[0] = step.action;
        // The second datum names the state to change, and the one after it stays 0 because no
        // second state is asked for. The 1 in l[3] marks the sender as an ordinary application.
        event.xclient.data.l[1] = long(full);
        event.xclient.data.l[3] = 1;
        // The event goes to the root, where a window manager listens with these masks;
        // xclient.window says which window is meant.
        EXPECT_EQ(XSendEvent(display, XDefaultRootWindow(display), False,
                             SubstructureRedirectMask | SubstructureNotifyMask, &event),
                  1);
        GetWindowRect(hwnd, &rect);
        if (step.full) {
            EXPECT_TRUE(EqualRect(&rect, &screen)) << step.name;
        } else {
            EXPECT_TRUE(EqualRect(&rect, &before)) << step.name << ": back where it was, " << rect.left
                                                   << "," << rect.top << " " << rect.right << ","
                                                   << rect.bottom;
        }
        // The property must follow the real state: one atom while full screen, an empty list
        // otherwise.
        const Read list = Get(w, state);
        EXPECT_EQ(list.values.size(), step.full ? 1u : 0u) << step.name << ": the window's list";
    }
    // Four steps each change the size, so at least four ConfigureNotify events are due; further
    // ones are allowed.
    const std::vector<XEvent> events = CollectCount(display, ConfigureNotify, 4, 500);
    EXPECT_GE(CountOf(events, ConfigureNotify), 4u) << "each change of size is configured";
    EXPECT_EQ(CountOf(events, ClientMessage), 0u) << "the window manager took the message";
}

TEST_F(Properties, MotifHintsTakeTheFrameAwayAndBack) {
    Window w = MakeWindow(NoEventMask, 200, 120, 50, 60);
    HWND hwnd = WindowHandle(w);
    const Atom motif = AtomOf("_MOTIF_WM_HINTS");
    RECT client_before = ClientOnScreen(w);
    RECT frame_before{};
    GetWindowRect(hwnd, &frame_before);
    // The five longs are flags, functions, decorations, input mode and status. Flag 2 says that
    // the decorations field counts; 0 there asks for no frame, and the 1 used further down asks
    // for the full one.
    const long frameless[5] = {2, 0, 0, 0, 0};
    XChangeProperty(display, w, motif, motif, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(frameless), 5);
    EXPECT_EQ(GetWindowLongW(hwnd, GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME), 0);
    RECT client = ClientOnScreen(w);
    EXPECT_EQ(client.right - client.left, 200) << "the client size stays";
    // The outer corner stays put and the client keeps its size, so the client area moves up and
    // left by the width of the frame, and the outer window shrinks.
    EXPECT_EQ(client.left, frame_before.left) << "the frame's corner is now the client's";
    EXPECT_EQ(client.top, frame_before.top);
    const long decorated[5] = {2, 0, 1, 0, 0};
    XChangeProperty(display, w, motif, motif, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(decorated), 5);
    EXPECT_EQ(GetWindowLongW(hwnd, GWL_STYLE) & WS_CAPTION, WS_CAPTION);
    client = ClientOnScreen(w);
    // With the same outer corner the returning frame pushes the client back by the same amount, so
    // its rectangle on the screen must match the first one exactly.
    EXPECT_TRUE(EqualRect(&client, &client_before));
}

TEST_F(Properties, TransientForOwnsAndOverrideRedirectPopsUp) {
    Window main_window = MakeWindow(NoEventMask, 300, 200, 40, 40);
    Window dialog = XCreateSimpleWindow(display, 1, 80, 80, 100, 60, 0, 0, 0xFFFFFF);
    EXPECT_EQ(XSetTransientForHint(display, dialog, main_window), 1);
    // The X hint becomes the Win32 owner of the dialog, which is what keeps a dialog above its
    // main window there.
    EXPECT_EQ(GetWindow(WindowHandle(dialog), GW_OWNER), WindowHandle(main_window));
    Window owner = 0;
    ASSERT_EQ(XGetTransientForHint(display, dialog, &owner), 1);
    EXPECT_EQ(owner, main_window);
    // Deleting the property with the general call must also clear the owner, so the link has to
    // follow the property and not just XSetTransientForHint.
    XDeleteProperty(display, dialog, XA_WM_TRANSIENT_FOR);
    EXPECT_EQ(GetWindow(WindowHandle(dialog), GW_OWNER), nullptr) << "owned no more";

    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = 0x00FF00;
    // The mask names two fields, so the rest of the attributes structure is not read.
    Window popup = XCreateWindow(display, 1, 400, 300, 120, 40, 0, 0, InputOutput, nullptr,
                                 CWOverrideRedirect | CWBackPixel, &attributes);
    ASSERT_NE(popup, 0u);
    HWND hwnd = WindowHandle(popup);
    EXPECT_EQ(GetWindowLongW(hwnd, GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME), 0);
    EXPECT_NE(GetWindowLongW(hwnd, GWL_STYLE) & WS_POPUP, 0);
    const LONG ex_style = GetWindowLongW(hwnd, GWL_EXSTYLE);
    EXPECT_NE(ex_style & WS_EX_TOOLWINDOW, 0) << "no taskbar entry";
    EXPECT_NE(ex_style & WS_EX_TOPMOST, 0) << "above the others";
    // Taken just before mapping, so the comparison below shows whether XMapWindow itself changed
    // the foreground window.
    HWND before = GetForegroundWindow();
    XMapWindow(display, popup);
    EXPECT_TRUE(IsWindowVisible(hwnd));
    EXPECT_EQ(GetForegroundWindow(), before) << "mapping takes no activation";
    RECT rect = ClientOnScreen(popup);
    // Without a frame the client's corner is the window's corner, so the position asked for can be
    // compared directly.
    EXPECT_EQ(rect.left, 400) << "at the given root position";
    EXPECT_EQ(rect.top, 300);
    EXPECT_EQ(rect.right - rect.left, 120);
    XWindowAttributes read{};
    XGetWindowAttributes(display, popup, &read);
    EXPECT_EQ(read.override_redirect, True);
    XGetWindowAttributes(display, main_window, &read);
    EXPECT_EQ(read.override_redirect, False);
}

TEST_F(Properties, IconifyWithdrawAndIconSizes) {
    Window w = MakeWindow(StructureNotifyMask);
    EXPECT_EQ(XIconifyWindow(display, w, 0), 1);
    EXPECT_TRUE(IsIconic(WindowHandle(w)));
    EXPECT_EQ(XWithdrawWindow(display, w, 0), 1);
    // A minimized Win32 window still counts as visible, so this check tells a withdrawn window
    // from one that is merely iconic.
    EXPECT_FALSE(IsWindowVisible(WindowHandle(w)));
    EXPECT_EQ(XIconifyWindow(display, 4444, 0), 0);

    // The same through the messages a window manager takes at the root.
    Window other = MakeWindow(NoEventMask, 100, 80, 300, 300);
    // Sends the root a format 32 client message about the window other, with first as its leading
    // datum and the remaining data 0. The return value of XSendEvent is not used; the checks look
    // at the window's state instead.
    auto to_root = [&](const char *type, long first) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = other;
        event.xclient.message_type = AtomOf(type);
        event.xclient.format = 32;
        event.xclient.data.l[0] = first;
        XSendEvent(display, 1, False, SubstructureRedirectMask, &event);
    };
    to_root("WM_CHANGE_STATE", IconicState);
    EXPECT_TRUE(IsIconic(WindowHandle(other))) << "WM_CHANGE_STATE";
    // The window is still iconic from the message before, so this shows that activation restores a
    // window as well as bringing it to the front.
    to_root("_NET_ACTIVE_WINDOW", 1);
    EXPECT_FALSE(IsIconic(WindowHandle(other))) << "_NET_ACTIVE_WINDOW";
    EXPECT_EQ(GetForegroundWindow(), WindowHandle(other));
    // The predicate returns false each time and so never ends the collection early. That an event
    // does not come can be shown just by waiting the time out.
    EXPECT_EQ(CountOf(CollectUntil(display, [](const std::vector<XEvent> &) { return false; }, 50),
                      ClientMessage),
              0u);

    XIconSize *sizes = nullptr;
    int count = 0;
    // This read has to come before XSetIconSizes below, as the platform's sizes are the answer
    // while the root has none set.
    ASSERT_EQ(XGetIconSizes(display, 1, &sizes, &count), 1);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(sizes[0].max_width, GetSystemMetrics(SM_CXICON)) << "the platform's sizes";
    EXPECT_EQ(sizes[0].min_width, GetSystemMetrics(SM_CXSMICON));
    XFree(sizes);
    // The fields are minimum width and height, maximum width and height, then the two increments.
    // The second entry allows 48 to 64 in steps of 16.
    XIconSize mine[2] = {{16, 16, 16, 16, 0, 0}, {48, 48, 64, 64, 16, 16}};
    EXPECT_EQ(XSetIconSizes(display, 1, mine, 2), 1);
    ASSERT_EQ(XGetIconSizes(display, 1, &sizes, &count), 1);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(sizes[1].max_width, 64) << "what was set";
    XFree(sizes);
}

// Textbook programs set USPosition | USSize and leave the fields at 0: the
// window must stay where it was made.
TEST_F(Properties, SizeHintsNeverMoveOrResizeTheWindow) {
    Window w = MakeWindow(StructureNotifyMask, 220, 140, 90, 100);
    HWND hwnd = WindowHandle(w);
    RECT frame_before{}, client_before{};
    GetWindowRect(hwnd, &frame_before);
    GetClientRect(hwnd, &client_before);
    struct Case {
        const char *name;
        long flags;
        int x, y, width, height;
    };
    // "filled fields" gives a position and size unlike the window's own, so obeying the hint would
    // show. "huge" takes the limits of 16-bit numbers, which X uses for positions and sizes.
    const Case cases[] = {
        {"unset fields", USPosition | USSize, 0, 0, 0, 0},
        {"filled fields", PPosition | PSize, 300, 32767, 50, 50},
        {"huge", USPosition | USSize, -32768, 32767, 65535, 65535},
    };
    for (const Case &c : cases) {
        XSizeHints hints{};
        hints.flags = c.flags;
        hints.x = c.x;
        hints.y = c.y;
        hints.width = c.width;
        hints.height = c.height;
        XSetWMNormalHints(display, w, &hints);
        // The same hints go in a second time through the older combined call, so that both ways of
        // setting them are covered by the comparison below.
        XSetStandardProperties(display, w, "standard", "icon", None, nullptr, 0, &hints);
        RECT frame{}, client{};
        GetWindowRect(hwnd, &frame);
        GetClientRect(hwnd, &client);
        EXPECT_TRUE(EqualRect(&frame, &frame_before)) << c.name << ": frame at " << frame.left << ","
                                                      << frame.top;
        EXPECT_TRUE(EqualRect(&client, &client_before)) << c.name << ": client " << client.right << "x"
                                                        << client.bottom;
    }
    // The rectangles were compared after each case; this also looks for a move or resize that was
    // undone in between. The predicate never stops the collection, so the full time is waited.
    EXPECT_EQ(CountOf(CollectUntil(display, [](const std::vector<XEvent> &) { return false; }, 100),
                      ConfigureNotify),
              0u);
}

}  // namespace

namespace {

// The X behaviour's first Expose on selecting ExposureMask late is decided
// by PELLMARK_XLIB_COMPAT; this executable runs without it (and once more
// with it, where the other answer is expected).
TEST_F(Properties, FirstExposeOnLateSelectFollowsTheSwitch) {
    // The variable is tested for null first, because building a std::string from a null pointer is
    // undefined. It tells the test which answer to expect; it doesn't switch the behaviour itself.
    const bool compat = std::getenv("PELLMARK_TEST_EXPECT_COMPAT") &&
                        std::string(std::getenv("PELLMARK_TEST_EXPECT_COMPAT")) == "1";
    // The window starts without ExposureMask, so nobody had asked for the Expose that its mapping
    // caused. Selecting the mask afterwards is the late select under test.
    Window w = MakeWindow(NoEventMask, 120, 80);
    XSelectInput(display, w, ExposureMask | KeyPressMask);
    std::vector<XEvent> events = OfTypes(CollectCount(display, Expose, 1, 200), {Expose});
    if (!compat) {
        EXPECT_EQ(events.size(), 0u) << "the layer's own behaviour sends none";
        return;
    }
    ASSERT_EQ(events.size(), 1u) << "the map's Expose, late";
    EXPECT_EQ(events[0].xexpose.window, w);
    EXPECT_EQ(events[0].xexpose.width, 120);
    EXPECT_EQ(events[0].xexpose.height, 80);
    // Dropping the mask and selecting it again must not bring the event back: the late Expose is
    // given once for a window, not once for each selection.
    XSelectInput(display, w, NoEventMask);
    XSelectInput(display, w, ExposureMask);
    EXPECT_EQ(CountOf(CollectCount(display, Expose, 1, 100), Expose), 0u) << "only the first time";

    // This window had the mask from the start, so its first Expose is not outstanding and a new
    // selection owes it nothing.
    Window selected_first = MakeWindow(ExposureMask, 100, 60);
    XSelectInput(display, selected_first, NoEventMask);
    XSelectInput(display, selected_first, ExposureMask);
    EXPECT_EQ(CountOf(CollectCount(display, Expose, 1, 100), Expose), 0u) << "it had its Expose";
    // The window is created but not mapped. It has nothing on the screen to expose, so selecting
    // the mask must stay silent.
    Window unmapped = XCreateSimpleWindow(display, 1, 0, 0, 50, 50, 0, 0, 0);
    XSelectInput(display, unmapped, ExposureMask);
    EXPECT_EQ(CountOf(CollectCount(display, Expose, 1, 100), Expose), 0u) << "not viewable";
}

}  // namespace
