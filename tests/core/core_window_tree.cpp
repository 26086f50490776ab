// The window tree through the public calls, on a three-level fixture whose
// answers are worked out by hand from X's rules:
//
//   T 200 x 150, background white (a top-level window)
//   +- A at (10, 10), 100 x 80, border 2 blue, background green
//   |     inside (12, 12)-(112, 92) in T
//   |  +- C at (5, 5), 20 x 20, border 1 yellow, background cyan
//   |        inside (18, 18)-(38, 38) in T, outer (17, 17)-(39, 39)
//   +- B at (60, 40), 80 x 60, no border, background red, above A
//
// Pixels are read back with XGetImage, events from the queue.
#include "test_window.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>

using namespace testing_window;

namespace {

// Builds a small tree of windows that share one top-level window's buffer and checks the events,
// stacking, geometry and pixels that changes to the tree bring. A typical test builds and maps the
// tree, selects masks, empties the queue so that setup events do not count, makes one change and
// compares the events as text with a list worked out beforehand. Reading the queue uses the events
// up, so the order select, empty, act matters. Pixels are mostly probed through T, which shows
// what its children cover. The later tests also move the real pointer, grab it and shift the
// focus.
constexpr unsigned long kWhite = 0xFFFFFF, kGreen = 0x00FF00, kBlue = 0x0000FF, kRed = 0xFF0000,
                        kCyan = 0x00FFFF, kYellow = 0xFFFF00;

// The four handles are replaced by each MakeTree, so a test that loops over cases destroys T at
// the end of a round, which takes the children with it. The names in failure messages follow the
// current handles.
class WindowTree : public WindowTest {
protected:
    // The tree, unmapped below T; T mapped with its mask.
    void MakeTree(long t_mask = 0) {
        // T's mask is in force before the children are made, while A, B and C start with no
        // selection. Tests that want events from them select afterwards.
        t = MakeWindow(t_mask, 200, 150, 60, 60, kWhite);
        // The position is that of the border's outer corner, so A's inside begins at 10 + 2 = 12
        // in T. B is made after A and therefore lies above it.
        a = XCreateSimpleWindow(display, t, 10, 10, 100, 80, 2, kBlue, kGreen);
        b = XCreateSimpleWindow(display, t, 60, 40, 80, 60, 0, 0, kRed);
        // C's inside in T begins at 12 + 5 + 1 = 18: A's inside, C's position and C's border.
        c = XCreateSimpleWindow(display, a, 5, 5, 20, 20, 1, kYellow, kCyan);
        ASSERT_NE(a, 0u);
        ASSERT_NE(b, 0u);
        ASSERT_NE(c, 0u);
    }

    void MapAll() {
        // A comes last, so that C, already mapped below it, becomes viewable by that same call.
        XMapWindow(display, b);
        XMapWindow(display, c);
        XMapWindow(display, a);
        Drain(display, 30);
    }

    unsigned long PixelOf(Window w, int x, int y) {
        XImage *image = XGetImage(display, w, x, y, 1, 1, AllPlanes, ZPixmap);
        EXPECT_NE(image, nullptr) << "XGetImage of " << Name(w) << " at " << x << ", " << y;
        // Real pixels are cut to 24 bits, so this value is too large to equal one and the caller's
        // comparison fails as well.
        if (!image) return 0xDEADBEEF;
        const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
        XDestroyImage(image);
        return pixel;
    }

    // Handles outside the tree come out as numbers, which is why tests with further windows wrap
    // this in a name function of their own. A member still 0 would match None, so the tree has to
    // be complete before None is named.
    std::string Name(Window w) const {
        if (w == t) return "T";
        if (w == a) return "A";
        if (w == b) return "B";
        if (w == c) return "C";
        return std::to_string(w);
    }

    // Every event now queued (no waiting: the tree's events are queued by the calls).
    std::vector<XEvent> Queued() {
        // Besides reading events, this is called with its result dropped, to throw away what the
        // setup queued.
        std::vector<XEvent> events;
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            events.push_back(event);
        }
        return events;
    }

    Window t = 0, a = 0, b = 0, c = 0;
};

// The numbers count for Expose alone; other types leave them at 0, and Text prints just their type
// and receiver.
struct Expected {
    int type;
    const char *window;  // the event's receiver
    int x = 0, y = 0, width = 0, height = 0, count = 0;
};

// The two overloads have to produce the same wording, since tests compare their strings and not
// the fields. The name function is passed in because the handles live in the fixture.
std::string Text(const XEvent &e, const std::function<std::string(Window)> &name) {
    std::string s = EventName(e.type) + " " + name(e.xany.window);
    if (e.type == Expose)
        s += " " + std::to_string(e.xexpose.x) + "," + std::to_string(e.xexpose.y) + " " +
             std::to_string(e.xexpose.width) + "x" + std::to_string(e.xexpose.height) + " #" +
             std::to_string(e.xexpose.count);
    return s;
}

std::string Text(const Expected &e) {
    std::string s = EventName(e.type) + " " + e.window;
    if (e.type == Expose)
        s += " " + std::to_string(e.x) + "," + std::to_string(e.y) + " " + std::to_string(e.width) + "x" +
             std::to_string(e.height) + " #" + std::to_string(e.count);
    return s;
}

TEST_F(WindowTree, MappingExposesExactlyWhatBecameVisibleWithCounts) {
    MakeTree();
    // A also selects structure events, so the list below starts with its own MapNotify, while C
    // selects exposure alone and reports no map.
    XSelectInput(display, a, ExposureMask | StructureNotifyMask);
    XSelectInput(display, c, ExposureMask);
    XMapWindow(display, b);
    XMapWindow(display, c);
    EXPECT_TRUE(Queued().empty()) << "C under an unmapped A is not viewable: nothing exposed";
    XWindowAttributes attributes{};
    ASSERT_TRUE(XGetWindowAttributes(display, c, &attributes));
    // IsUnviewable means mapped below an unmapped ancestor, as opposed to IsUnmapped.
    EXPECT_EQ(attributes.map_state, IsUnviewable);
    XMapWindow(display, a);
    // A's inside less B (48, 28)-(100, 80) and C's outer box (5, 5)-(27, 27),
    // in A's coordinates, as y-bands; then all of C.
    const Expected expected[] = {
        {MapNotify, "A"},
        {Expose, "A", 0, 0, 100, 5, 4},
        {Expose, "A", 0, 5, 5, 22, 3},
        {Expose, "A", 27, 5, 73, 22, 2},
        {Expose, "A", 0, 27, 100, 1, 1},
        {Expose, "A", 0, 28, 48, 52, 0},
        {Expose, "C", 0, 0, 20, 20, 0},
    };
    // The five rectangles of A hold 500 + 110 + 1606 + 100 + 2496 = 4812 pixels, which is its 8000
    // less 2704 under B and 484 under C. count tells how many more follow for the same window, so
    // C has its own, starting and ending at 0.
    const std::vector<XEvent> events = Queued();
    ASSERT_EQ(events.size(), std::size(expected)) << "events queued by XMapWindow";
    for (size_t i = 0; i < events.size(); ++i)
        EXPECT_EQ(Text(events[i], [&](Window w) { return Name(w); }), Text(expected[i])) << "event " << i;
    ASSERT_TRUE(XGetWindowAttributes(display, c, &attributes));
    EXPECT_EQ(attributes.map_state, IsViewable);
}

TEST_F(WindowTree, BordersAndBackgroundsArePaintedByTheLayer) {
    MakeTree();
    MapAll();
    // The probes sit on both sides of the edges. A's outer box ends at 10 + 2 + 100 + 2 = 114, so
    // 113 is its last border column; C's inside ends at 37, its border takes 38 and A resumes at
    // 39; B ends at 139 and T shows from 140.
    struct Case {
        const char *what;
        int x, y;  // in T
        unsigned long pixel;
    } cases[] = {
        {"T's own background", 5, 5, kWhite},     {"A's border, outer corner", 10, 10, kBlue},
        {"A's border, inner edge", 11, 11, kBlue}, {"A's inside", 13, 13, kGreen},
        {"C's border", 17, 17, kYellow},           {"C's inside", 18, 18, kCyan},
        {"C's inside, last pixel", 37, 37, kCyan}, {"A again right of C", 39, 20, kGreen},
        {"B above A", 70, 50, kRed},               {"A's border beside B", 113, 30, kBlue},
        {"B outside A", 139, 99, kRed},            {"T right of B", 140, 50, kWhite},
    };
    for (const Case &k : cases) EXPECT_EQ(PixelOf(t, k.x, k.y), k.pixel) << k.what << " at " << k.x << ", " << k.y;
    // A subwindow's image is its part of the window, children included.
    EXPECT_EQ(PixelOf(a, 1, 1), kGreen);
    // In A's coordinates C's inside starts at 5 + 1 = 6, and (58, 38) below is T's (70, 50), which
    // B covers.
    EXPECT_EQ(PixelOf(a, 6, 6), kCyan) << "C inside A";
    EXPECT_EQ(PixelOf(a, 58, 38), kRed) << "B over A";
}

TEST_F(WindowTree, DrawingIntoACoveredChildFollowsTheSubwindowMode) {
    MakeTree();
    MapAll();
    // A new GC clips by children, so the first pass needs no mode to be set.
    GC gc = XCreateGC(display, a, 0, nullptr);
    XSetForeground(display, gc, 0x112233);
    XFillRectangle(display, a, gc, 0, 0, 100, 80);
    // Each point has two expected colours, one for the fill under each mode; both fills use the
    // same GC and rectangle.
    struct Case {
        const char *what;
        int x, y;  // in T
        unsigned long clip_by_children, include_inferiors;
    } cases[] = {
        {"A's visible inside", 13, 13, 0x112233, 0x112233},
        {"C's border", 17, 17, kYellow, 0x112233},
        {"C's inside", 20, 20, kCyan, 0x112233},
        {"under B (a sibling above)", 70, 50, kRed, kRed},
        {"A's own border", 11, 11, kBlue, kBlue},
        {"T outside A", 5, 5, kWhite, kWhite},
    };
    for (const Case &k : cases)
        EXPECT_EQ(PixelOf(t, k.x, k.y), k.clip_by_children) << "ClipByChildren: " << k.what;
    // IncludeInferiors lets the fill run over C and its border. B is a sibling above A and not an
    // inferior, and A's own border is outside its drawing area, so those two keep their colours.
    XSetSubwindowMode(display, gc, IncludeInferiors);
    XFillRectangle(display, a, gc, 0, 0, 100, 80);
    for (const Case &k : cases)
        EXPECT_EQ(PixelOf(t, k.x, k.y), k.include_inferiors) << "IncludeInferiors: " << k.what;
    // Drawing on T keeps out of its mapped children.
    XSetSubwindowMode(display, gc, ClipByChildren);
    XSetForeground(display, gc, 0x445566);
    XFillRectangle(display, t, gc, 0, 0, 200, 150);
    EXPECT_EQ(PixelOf(t, 5, 5), 0x445566u);
    EXPECT_EQ(PixelOf(t, 70, 50), kRed) << "B stays";
    EXPECT_EQ(PixelOf(t, 10, 10), kBlue) << "A's border stays";
    XFreeGC(display, gc);
}

TEST_F(WindowTree, UnmappingExposesWhatTheWindowCovered) {
    MakeTree(ExposureMask);
    MapAll();
    XSelectInput(display, a, ExposureMask);
    // Drops the exposures of the mapping, so the ones compared below come from the unmap.
    Queued();
    XUnmapWindow(display, b);
    // B (60, 40)-(140, 100) uncovers A's inside from (48, 28) in A, and T
    // where B lay outside A's outer box (10, 10)-(114, 94).
    const Expected expected[] = {
        {Expose, "T", 114, 40, 26, 54, 1},
        {Expose, "T", 60, 94, 80, 6, 0},
        {Expose, "A", 48, 28, 52, 52, 0},
    };
    // T's part is B's box less A's outer box: 140 - 114 = 26 columns beside A and 100 - 94 = 6
    // rows below it. Each window has its own count, and T's events come before A's.
    const std::vector<XEvent> events = OfTypes(Queued(), {Expose});
    ASSERT_EQ(events.size(), std::size(expected));
    for (size_t i = 0; i < events.size(); ++i)
        EXPECT_EQ(Text(events[i], [&](Window w) { return Name(w); }), Text(expected[i])) << "event " << i;
    EXPECT_EQ(PixelOf(t, 70, 50), kGreen) << "A's background where B was";
    // Borders bring no Expose event, so here the pixel is what proves that A's border was painted
    // again.
    EXPECT_EQ(PixelOf(t, 112, 50), kBlue) << "A's border where B was";
    EXPECT_EQ(PixelOf(t, 120, 50), kWhite) << "T's background where B was";
}

TEST_F(WindowTree, StructureEventsGoToTheWindowAndItsParent) {
    // The tree is built by hand because each parent must select its events before its child is
    // created, or the CreateNotify would be missed. B is left out.
    t = MakeWindow(SubstructureNotifyMask, 200, 150, 60, 60, kWhite);
    a = XCreateSimpleWindow(display, t, 10, 10, 100, 80, 2, kBlue, kGreen);
    XSelectInput(display, a, StructureNotifyMask | SubstructureNotifyMask);
    c = XCreateSimpleWindow(display, a, 5, 5, 20, 20, 1, kYellow, kCyan);
    XMapWindow(display, a);
    XMoveResizeWindow(display, a, 20, 30, 90, 70);
    XDestroyWindow(display, a);
    // event names the window that receives the event, window the one it is about.
    struct Event {
        int type;
        std::string event, window;
    };
    const Event expected[] = {
        // XMoveResizeWindow is a move, then a resize: ConfigureNotify twice.
        {CreateNotify, "T", "A"},    {CreateNotify, "A", "C"},    {MapNotify, "A", "A"},
        {MapNotify, "T", "A"},       {ConfigureNotify, "A", "A"}, {ConfigureNotify, "T", "A"},
        {ConfigureNotify, "A", "A"}, {ConfigureNotify, "T", "A"}, {UnmapNotify, "A", "A"},
        {UnmapNotify, "T", "A"},     {DestroyNotify, "A", "C"},   {DestroyNotify, "A", "A"},
        {DestroyNotify, "T", "A"},
    };
    // A hears of itself through StructureNotifyMask and of C through its SubstructureNotifyMask,
    // and T hears of A. Destroying the mapped A unmaps it first, then destroys C before A.
    std::vector<XEvent> events = Queued();
    std::vector<std::string> got, want;
    for (const XEvent &e : events) {
        // CreateNotify calls its receiver parent; the other types here begin with event and window
        // as XMapEvent does, so they can be read through xmap.
        const Window subject = e.type == CreateNotify ? e.xcreatewindow.window : e.xmap.window;
        const Window receiver = e.type == CreateNotify ? e.xcreatewindow.parent : e.xmap.event;
        got.push_back(EventName(e.type) + " to " + Name(receiver) + " of " + Name(subject));
    }
    for (const Event &e : expected) want.push_back(EventName(e.type) + " to " + e.event + " of " + e.window);
    EXPECT_EQ(got, want);
    const std::vector<XEvent> configures = OfTypes(events, {ConfigureNotify});
    ASSERT_FALSE(configures.empty());
    // The first pair of ConfigureNotify events carries the move alone, so the last event is taken
    // for the final geometry.
    const XConfigureEvent &last = configures.back().xconfigure;
    EXPECT_EQ(last.x, 20);
    EXPECT_EQ(last.y, 30);
    EXPECT_EQ(last.width, 90);
    EXPECT_EQ(last.height, 70);
    EXPECT_EQ(last.border_width, 2);
    XWindowAttributes attributes{};
    // The query may refuse the handle or still answer; either way C must not be viewable.
    EXPECT_FALSE(XGetWindowAttributes(display, c, &attributes) && attributes.map_state == IsViewable)
        << "C went with A";
}

TEST_F(WindowTree, QueriesAnswerRelativeToTheParent) {
    MakeTree();
    MapAll();
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    ASSERT_TRUE(XQueryTree(display, t, &root, &parent, &children, &count));
    ASSERT_EQ(count, 2u);
    EXPECT_EQ(children[0], a) << "bottom first";
    EXPECT_EQ(children[1], b);
    // XQueryTree hands over an allocated list, which is freed before the next query reuses the
    // pointer.
    XFree(children);
    XRaiseWindow(display, a);
    ASSERT_TRUE(XQueryTree(display, t, &root, &parent, &children, &count));
    ASSERT_EQ(count, 2u);
    EXPECT_EQ(children[1], a) << "raised to the top";
    XFree(children);
    ASSERT_TRUE(XQueryTree(display, c, &root, &parent, &children, &count));
    EXPECT_EQ(parent, a);
    EXPECT_EQ(count, 0u);
    int x = -1, y = -1;
    unsigned width = 0, height = 0, border = 9, depth = 0;
    ASSERT_TRUE(XGetGeometry(display, c, &root, &x, &y, &width, &height, &border, &depth));
    // Geometry gives the border's outer corner within the parent, 5, while translating C's (0, 0)
    // to T below starts from its inside and gives 18.
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 5);
    EXPECT_EQ(width, 20u);
    EXPECT_EQ(height, 20u);
    EXPECT_EQ(border, 1u);
    Window child = 0;
    ASSERT_TRUE(XTranslateCoordinates(display, c, t, 0, 0, &x, &y, &child));
    EXPECT_EQ(x, 18);
    EXPECT_EQ(y, 18);
    // 20 - 12 = 8 in A, which lies in C's outer box (5, 5)-(27, 27), so C is the child reported.
    ASSERT_TRUE(XTranslateCoordinates(display, t, a, 20, 20, &x, &y, &child));
    EXPECT_EQ(x, 8);
    EXPECT_EQ(y, 8);
    EXPECT_EQ(child, c) << "the child of A at that point";
    // A raised now covers B where they meet.
    EXPECT_EQ(PixelOf(t, 70, 50), kGreen) << "A over B after XRaiseWindow";
}

TEST_F(WindowTree, WindowGravityMovesChildrenWhenTheParentResizes) {
    MakeTree();
    XSetWindowAttributes attributes{};
    // South-east gravity moves C by the whole growth of its parent.
    attributes.win_gravity = SouthEastGravity;
    XChangeWindowAttributes(display, c, CWWinGravity, &attributes);
    XSelectInput(display, c, StructureNotifyMask);
    Window d = XCreateSimpleWindow(display, a, 50, 10, 10, 10, 0, 0, 0);
    // The structure is reused; the mask makes each call read win_gravity alone.
    attributes.win_gravity = UnmapGravity;
    XChangeWindowAttributes(display, d, CWWinGravity, &attributes);
    XSelectInput(display, d, StructureNotifyMask);
    MapAll();
    // D is not part of the fixture's tree, so MapAll leaves it out.
    XMapWindow(display, d);
    Queued();
    XResizeWindow(display, a, 130, 100);  // 30 wider, 20 taller
    const std::vector<XEvent> events = OfTypes(Queued(), {GravityNotify, UnmapNotify});
    // C moves by the growth, from (5, 5) to (35, 25), and D is unmapped instead of moved. Each
    // selected its own structure events and A selected none, so one event for each arrives.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, GravityNotify);
    EXPECT_EQ(events[0].xgravity.window, c);
    EXPECT_EQ(events[0].xgravity.x, 35);
    EXPECT_EQ(events[0].xgravity.y, 25);
    EXPECT_EQ(events[1].type, UnmapNotify) << "UnmapGravity";
    EXPECT_EQ(events[1].xunmap.window, d);
    int x, y;
    unsigned width, height, border, depth;
    Window root;
    ASSERT_TRUE(XGetGeometry(display, c, &root, &x, &y, &width, &height, &border, &depth));
    EXPECT_EQ(x, 35);
    EXPECT_EQ(y, 25);
    // A's inside 12, C's position, its border 1 and 2 pixels further in give (50, 40), which B,
    // starting at x = 60, does not cover.
    EXPECT_EQ(PixelOf(t, 12 + 35 + 1 + 2, 12 + 25 + 1 + 2), kCyan) << "C drawn at its new place";
}

TEST_F(WindowTree, PointerPathCrossesWithXsDetailsAndEventsPropagate) {
    MakeTree(EnterWindowMask | LeaveWindowMask);
    for (Window w : {a, c}) XSelectInput(display, w, EnterWindowMask | LeaveWindowMask);
    // XSelectInput replaces the mask, so the crossing bits are repeated beside the motion bit. C
    // stays without motion, which the propagation check below relies on.
    XSelectInput(display, a, EnterWindowMask | LeaveWindowMask | PointerMotionMask);
    XSelectInput(display, b, EnterWindowMask | LeaveWindowMask | PointerMotionMask);
    MapAll();
    HWND hwnd = WindowHandle(t);
    // Points are given in T's client coordinates and the real pointer is moved, so the events
    // arrive later and have to be waited for.
    auto move = [&](int x, int y) {
        POINT p{x, y};
        ClientToScreen(hwnd, &p);
        SetCursorPos(p.x, p.y);
    };
    SetCursorPos(5, 5);  // the desktop, away from T
    Drain(display, 50);
    // Each step starts where the one before ended. On the way from C to B, T is the common
    // ancestor and gets no event: C is left, A is passed through and B is entered.
    struct Step {
        int x, y;
        std::vector<std::string> crossings;
    } steps[] = {
        {5, 5, {"Enter T Nonlinear"}},
        {20, 20, {"Leave T Inferior", "Enter A Virtual", "Enter C Ancestor"}},
        {70, 50, {"Leave C Nonlinear", "Leave A NonlinearVirtual", "Enter B Nonlinear"}},
        {13, 13, {"Leave B Nonlinear", "Enter A Nonlinear"}},
    };
    // Indexed by the event's detail field, so the order has to be that of X's constants
    // NotifyAncestor (0) to NotifyNonlinearVirtual (4).
    static const char *details[] = {"Ancestor", "Virtual", "Inferior", "Nonlinear", "NonlinearVirtual"};
    for (const Step &step : steps) {
        move(step.x, step.y);
        const std::vector<XEvent> events = OfTypes(
            CollectUntil(display, [&](const std::vector<XEvent> &got) {
                // The wait ends once enough crossings have come; the whole list is compared
                // afterwards, so a wrong order or detail still shows.
                return OfTypes(got, {EnterNotify, LeaveNotify}).size() >= step.crossings.size();
            }),
            {EnterNotify, LeaveNotify});
        std::vector<std::string> got;
        for (const XEvent &e : events)
            got.push_back(std::string(e.type == EnterNotify ? "Enter " : "Leave ") + Name(e.xcrossing.window) + " " +
                          details[e.xcrossing.detail]);
        EXPECT_EQ(got, step.crossings) << "moving to " << step.x << ", " << step.y;
    }
    // Motion over C, which did not select it, goes to A relative to A.
    Drain(display, 50);
    // (21, 22) is in C and, less A's inside origin of 12, (9, 10) in A.
    move(21, 22);
    std::vector<XEvent> motion = OfTypes(CollectCount(display, MotionNotify, 1), {MotionNotify});
    ASSERT_FALSE(motion.empty());
    // The last motion is taken, since a pointer move may be reported more than once.
    EXPECT_EQ(motion.back().xmotion.window, a);
    EXPECT_EQ(motion.back().xmotion.x, 9);
    EXPECT_EQ(motion.back().xmotion.y, 10);
    EXPECT_EQ(motion.back().xmotion.subwindow, c);
    // A do-not-propagate mask on C stops it there.
    XSetWindowAttributes attributes{};
    attributes.do_not_propagate_mask = PointerMotionMask;
    XChangeWindowAttributes(display, c, CWDontPropagate, &attributes);
    Drain(display, 50);
    // Another position, so that there is a move to report. The wait after it has a limit because
    // nothing should come.
    move(22, 23);
    motion = OfTypes(CollectCount(display, MotionNotify, 1, 300), {MotionNotify});
    EXPECT_TRUE(motion.empty()) << "stopped at C";
}

TEST_F(WindowTree, FocusOnASubwindowAndKeysPropagate) {
    MakeTree();
    // A selects keys and C does not, so a key aimed at C has to climb one level.
    XSelectInput(display, a, FocusChangeMask | KeyPressMask);
    XSelectInput(display, c, FocusChangeMask);
    MapAll();
    XSetInputFocus(display, c, RevertToParent, CurrentTime);
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    EXPECT_EQ(focus, c);
    Drain(display, 50);
    // The pointer is put outside T, so the key starts from the focus window and not from a window
    // under the pointer.
    SetCursorPos(2, 2);
    TapKey('K');
    std::vector<XEvent> keys = OfTypes(CollectCount(display, KeyPress, 1), {KeyPress});
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys[0].xkey.window, a) << "C did not select keys: they go up to A";
    EXPECT_EQ(keys[0].xkey.subwindow, c);
    // The focus moves from a child to its parent, so C is left with NotifyAncestor and A entered
    // with NotifyInferior.
    XSetInputFocus(display, a, RevertToParent, CurrentTime);
    const std::vector<XEvent> focus_events = OfTypes(Queued(), {FocusIn, FocusOut});
    ASSERT_EQ(focus_events.size(), 2u);
    EXPECT_EQ(focus_events[0].type, FocusOut);
    EXPECT_EQ(focus_events[0].xfocus.window, c);
    EXPECT_EQ(focus_events[0].xfocus.detail, NotifyAncestor);
    EXPECT_EQ(focus_events[1].type, FocusIn);
    EXPECT_EQ(focus_events[1].xfocus.window, a);
    EXPECT_EQ(focus_events[1].xfocus.detail, NotifyInferior);
}

}  // namespace

namespace {

TEST_F(WindowTree, ReparentingMovesASubwindowUnderAnotherParent) {
    MakeTree();
    MapAll();
    // Selected after the maps, with the old parent and the new one both listening for what happens
    // to their children.
    XSelectInput(display, c, StructureNotifyMask);
    XSelectInput(display, a, SubstructureNotifyMask);
    XSelectInput(display, b, SubstructureNotifyMask);
    ASSERT_TRUE(XReparentWindow(display, c, b, 3, 4));
    std::vector<std::string> got;
    for (const XEvent &e : Queued())
        got.push_back(EventName(e.type) + " to " + Name(e.xmap.event) + " of " + Name(e.xmap.window));
    // C was mapped, so the move is an unmap, the reparent and a map. The old parent A hears of the
    // unmap and the new parent B of the map, while the reparent goes to both. XReparentEvent also
    // begins with event and window, so xmap can read it.
    const std::vector<std::string> want = {
        "UnmapNotify to C of C",    "UnmapNotify to A of C",    "ReparentNotify to C of C",
        "ReparentNotify to A of C", "ReparentNotify to B of C", "MapNotify to C of C",
        "MapNotify to B of C",
    };
    EXPECT_EQ(got, want);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    ASSERT_TRUE(XQueryTree(display, c, &root, &parent, &children, &count));
    EXPECT_EQ(parent, b);
    // B's inside starts at (60, 40): C's border at (63, 44), its inside after.
    EXPECT_EQ(PixelOf(t, 63, 44), kYellow);
    // The position (3, 4) is the border's outer corner, so the inside begins one pixel further on.
    EXPECT_EQ(PixelOf(t, 64, 45), kCyan);
    EXPECT_EQ(PixelOf(t, 20, 20), kGreen) << "A's background where C was";
    EXPECT_FALSE(XReparentWindow(display, c, c, 0, 0)) << "into itself";
    // 1 is the root. C moved between two subwindows, so it must not turn up among the root's
    // children.
    ASSERT_TRUE(XQueryTree(display, 1, &root, &parent, &children, &count));
    EXPECT_TRUE(std::find(children, children + count, c) == children + count) << "the root lists top-level windows";
    XFree(children);
}

TEST_F(WindowTree, ClearsAndBackgroundsKeepToTheWindow) {
    MakeTree();
    MapAll();
    GC gc = XCreateGC(display, a, 0, nullptr);
    XSetForeground(display, gc, 0x112233);
    // IncludeInferiors puts the colour on C as well, so that after the clear C can be seen to have
    // kept it.
    XSetSubwindowMode(display, gc, IncludeInferiors);
    XFillRectangle(display, a, gc, 0, 0, 100, 80);
    XClearWindow(display, a);
    EXPECT_EQ(PixelOf(t, 13, 13), kGreen) << "A cleared";
    EXPECT_EQ(PixelOf(t, 20, 20), 0x112233u) << "C keeps its pixels";
    EXPECT_EQ(PixelOf(t, 70, 50), kRed) << "B keeps its pixels";
    // None leaves what is under the window; ParentRelative takes the parent's.
    XSetWindowAttributes attributes{};
    const Window none = XCreateWindow(display, a, 40, 5, 10, 10, 0, CopyFromParent, InputOutput, nullptr, 0,
                                      &attributes);
    attributes.background_pixmap = ParentRelative;
    const Window relative = XCreateWindow(display, a, 40, 20, 10, 10, 0, CopyFromParent, InputOutput, nullptr,
                                          CWBackPixmap, &attributes);
    // A is filled again while both windows are unmapped, so the ground under them is 0x112233.
    // None then shows that colour, while ParentRelative shows A's green background and not A's
    // current pixels.
    XFillRectangle(display, a, gc, 0, 0, 100, 80);
    XMapWindow(display, none);
    XMapWindow(display, relative);
    // A's inside 12 plus the window's place (40, 5) in A plus 5 gives a point in the middle of the
    // window.
    EXPECT_EQ(PixelOf(t, 12 + 45, 12 + 10), 0x112233u) << "background None";
    EXPECT_EQ(PixelOf(t, 12 + 45, 12 + 25), kGreen) << "ParentRelative";
    // An InputOnly window draws nothing and hides nothing.
    const Window input = XCreateWindow(display, a, 60, 5, 10, 10, 0, 0, InputOnly, nullptr, 0, nullptr);
    // Its place at (60, 5) in A lies above B's top edge and on the filled ground, which has to
    // show through.
    XMapWindow(display, input);
    EXPECT_EQ(PixelOf(t, 12 + 65, 12 + 10), 0x112233u);
    XWindowAttributes got{};
    ASSERT_TRUE(XGetWindowAttributes(display, input, &got));
    EXPECT_EQ(got.c_class, InputOnly);
    XFreeGC(display, gc);
}

TEST_F(WindowTree, DestroyingSubwindowsGoesInnermostFirst) {
    // Nothing below T is mapped, so destruction is tested without exposures or unmaps in between.
    MakeTree();
    XSelectInput(display, t, SubstructureNotifyMask);
    XSelectInput(display, a, SubstructureNotifyMask);
    Queued();
    XDestroySubwindows(display, t);
    std::vector<std::string> got;
    for (const XEvent &e : OfTypes(Queued(), {DestroyNotify}))
        got.push_back("to " + Name(e.xdestroywindow.event) + " of " + Name(e.xdestroywindow.window));
    // The children go from the bottom of the stack up, each after its own inferiors: C, then A,
    // then B. C's event can still go to A because A is destroyed later.
    const std::vector<std::string> want = {"to A of C", "to T of A", "to T of B"};
    EXPECT_EQ(got, want);
    Window root = 0, parent = 0, *children = nullptr;
    // Starts at 9, so the 0 expected has to be written.
    unsigned count = 9;
    ASSERT_TRUE(XQueryTree(display, t, &root, &parent, &children, &count));
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(XMapWindow(display, a), 0) << "a destroyed subwindow";
}

}  // namespace

namespace {

// Fed to the window procedure as Windows delivers it, so the path is exact.
TEST_F(WindowTree, ThePressGrabsThePointerForItsReceiverUntilTheRelease) {
    MakeTree();
    XSelectInput(display, a, ButtonPressMask | ButtonReleaseMask | PointerMotionMask);
    XSelectInput(display, b, ButtonReleaseMask | PointerMotionMask);
    MapAll();
    HWND hwnd = WindowHandle(t);
    // SendMessageW returns when the window procedure is done, so the events are in the queue
    // without moving the real pointer. The coordinates are T's client ones: (20, 20) lies in C and
    // is (8, 8) in A.
    SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
    SendMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(70, 50));
    SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(70, 50));
    SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(71, 50));
    struct Case {
        int type;
        Window window;
        int x, y;
        Window subwindow;
    };
    // A's coordinates are T's less 12, so the drag to (70, 50) reads (58, 38) although B is there.
    // After the release the motion at (71, 50) goes to B, whose inside starts at (60, 40), as (11,
    // 10).
    const Case expected[] = {
        {ButtonPress, a, 8, 8, c},       // over C, which did not select it: A's
        {MotionNotify, a, 58, 38, None}, // over B, but A holds the grab
        {ButtonRelease, a, 58, 38, None},
        {MotionNotify, b, 11, 10, None}, // the grab ended with the release
    };
    const std::vector<XEvent> events = OfTypes(Queued(), {ButtonPress, ButtonRelease, MotionNotify});
    ASSERT_EQ(events.size(), std::size(expected)) << Describe(events);
    for (size_t i = 0; i < events.size(); ++i) {
        // XMotionEvent and XButtonEvent have the same fields up to x and y, so one view serves the
        // three types.
        const XButtonEvent &e = events[i].xbutton;
        EXPECT_EQ(e.type, expected[i].type) << "event " << i;
        EXPECT_EQ(Name(e.window), Name(expected[i].window)) << "event " << i;
        EXPECT_EQ(e.x, expected[i].x) << "event " << i;
        EXPECT_EQ(e.y, expected[i].y) << "event " << i;
        EXPECT_EQ(Name(e.subwindow), Name(expected[i].subwindow)) << "event " << i;
    }
    // The messages were sent by hand, so Win32 capture is given back here in any case and cannot
    // reach the next test.
    ReleaseCapture();
}

}  // namespace

namespace {

TEST_F(WindowTree, AnExplicitGrabOnASubwindowReportsRelativeToIt) {
    MakeTree();
    MapAll();
    // C selected nothing itself; the grab's own mask asks for motion, and with owner_events False
    // it is reported to C wherever the pointer is.
    ASSERT_EQ(XGrabPointer(display, c, False, PointerMotionMask, GrabModeAsync, GrabModeAsync, None, None,
                           CurrentTime),
              GrabSuccess);
    SendMessageW(WindowHandle(t), WM_MOUSEMOVE, 0, MAKELPARAM(70, 50));
    const std::vector<XEvent> motion = OfTypes(Queued(), {MotionNotify});
    ASSERT_EQ(motion.size(), 1u);
    EXPECT_EQ(motion[0].xmotion.window, c);
    EXPECT_EQ(motion[0].xmotion.x, 70 - 18) << "C's inside starts at (18, 18) in T";
    EXPECT_EQ(motion[0].xmotion.y, 50 - 18);
    XUngrabPointer(display, CurrentTime);
    // C stays mapped, but an unmapped parent makes it unviewable, which is enough to refuse the
    // grab.
    XUnmapWindow(display, a);
    EXPECT_EQ(XGrabPointer(display, c, False, PointerMotionMask, GrabModeAsync, GrabModeAsync, None, None,
                           CurrentTime),
              GrabNotViewable)
        << "under an unmapped parent";
}

}  // namespace

namespace {

TEST_F(WindowTree, BitGravityKeepsOrForgetsTheContentsOnAResize) {
    struct Case {
        const char *name;
        int bit_gravity;
        std::vector<std::string> exposes;  // A's, in A's coordinates
    } cases[] = {
        // The new part only: right of the old width, then below the old height.
        {"NorthWest", NorthWestGravity, {"100,0 30x80 #1", "0,80 130x20 #0"}},
        // All of A but C's outer box (5, 5)-(27, 27).
        {"Forget", ForgetGravity, {"0,0 130x5 #3", "0,5 5x22 #2", "27,5 103x22 #1", "0,27 130x73 #0"}},
    };
    for (const Case &k : cases) {
        // Each case gets a new tree, since a resized A would change the next case's starting size.
        MakeTree();
        XSetWindowAttributes attributes{};
        attributes.bit_gravity = k.bit_gravity;
        XChangeWindowAttributes(display, a, CWBitGravity, &attributes);
        // B stays unmapped, so the expected rectangles have no gap for it.
        XMapWindow(display, c);
        XMapWindow(display, a);
        XSelectInput(display, a, ExposureMask);
        Queued();
        XResizeWindow(display, a, 130, 100);
        std::vector<std::string> got;
        for (const XEvent &e : OfTypes(Queued(), {Expose}))
            if (e.xexpose.window == a)
                got.push_back(std::to_string(e.xexpose.x) + "," + std::to_string(e.xexpose.y) + " " +
                              std::to_string(e.xexpose.width) + "x" + std::to_string(e.xexpose.height) + " #" +
                              std::to_string(e.xexpose.count));
        // North-west exposes the growth alone, 130 - 100 = 30 columns and 100 - 80 = 20 rows.
        // Forget exposes the whole new inside around C: 130 - 27 = 103 columns to its right and
        // 100 - 27 = 73 rows below it.
        EXPECT_EQ(got, k.exposes) << k.name;
        XDestroyWindow(display, t);
    }
}

}  // namespace

namespace {

TEST_F(WindowTree, CirculationRaisesTheLowestCoveredChildAndLowersTheHighestCovering) {
    MakeTree();
    MapAll();
    XSelectInput(display, a, StructureNotifyMask);
    XSelectInput(display, t, SubstructureNotifyMask);
    Queued();
    // Gives the names from the bottom of the stack to the top, so the last one is on top.
    auto children = [&] {
        Window root = 0, parent = 0, *list = nullptr;
        unsigned count = 0;
        std::vector<std::string> names;
        if (XQueryTree(display, t, &root, &parent, &list, &count))
            for (unsigned i = 0; i < count; ++i) names.push_back(Name(list[i]));
        XFree(list);
        return names;
    };
    // A and B overlap with A below, so A is the lowest child that something covers, and it goes to
    // the top.
    XCirculateSubwindowsUp(display, t);
    EXPECT_EQ(children(), (std::vector<std::string>{"B", "A"})) << "A, under B, raised";
    std::vector<XEvent> events = OfTypes(Queued(), {CirculateNotify});
    ASSERT_EQ(events.size(), 2u) << "to A and to T";
    // The first event reaches A by its StructureNotifyMask, the second T by its
    // SubstructureNotifyMask.
    EXPECT_EQ(events[0].xcirculate.window, a);
    EXPECT_EQ(events[0].xcirculate.place, PlaceOnTop);
    EXPECT_EQ(events[1].xcirculate.event, t);
    EXPECT_EQ(PixelOf(t, 70, 50), kGreen) << "A over B";
    // Now A covers B, so A is the highest child that covers another; it goes to the bottom and the
    // first order is back.
    XCirculateSubwindowsDown(display, t);
    EXPECT_EQ(children(), (std::vector<std::string>{"A", "B"})) << "A, covering B, lowered";
    events = OfTypes(Queued(), {CirculateNotify});
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].xcirculate.place, PlaceOnBottom);
    EXPECT_EQ(PixelOf(t, 70, 50), kRed) << "B over A again";
}

}  // namespace

namespace {

TEST_F(WindowTree, MappingAndUnmappingUnderThePointerCrossesToo) {
    MakeTree();
    for (Window w : {a, c}) XSelectInput(display, w, EnterWindowMask | LeaveWindowMask);
    MapAll();
    POINT over_c{25, 25};
    ClientToScreen(WindowHandle(t), &over_c);
    SetCursorPos(over_c.x, over_c.y);
    // T selects nothing, so its part of the crossing is not reported: the move to C enters A and
    // then C, two events. Both have to be gone before the calls below are judged.
    CollectUntil(display, [&](const std::vector<XEvent> &got) { return CountOf(got, EnterNotify) >= 2; });
    Queued();
    static const char *details[] = {"Ancestor", "Virtual", "Inferior", "Nonlinear", "NonlinearVirtual"};
    // Unlike a pointer move, the calls below have queued their crossings by the time they return,
    // so nothing is waited for.
    auto crossings = [&] {
        std::vector<std::string> got;
        for (const XEvent &e : OfTypes(Queued(), {EnterNotify, LeaveNotify}))
            got.push_back(std::string(e.type == EnterNotify ? "Enter " : "Leave ") + Name(e.xcrossing.window) + " " +
                          details[e.xcrossing.detail]);
        return got;
    };
    // The pointer rests at T (25, 25), in C. When C goes, its parent A is the window under the
    // pointer, so C is left with NotifyAncestor and A entered with NotifyInferior; mapping C turns
    // that round.
    XUnmapWindow(display, c);
    EXPECT_EQ(crossings(), (std::vector<std::string>{"Leave C Ancestor", "Enter A Inferior"}));
    XMapWindow(display, c);
    EXPECT_EQ(crossings(), (std::vector<std::string>{"Leave A Inferior", "Enter C Ancestor"}));
    // Destroying the mapped C crosses just as unmapping it did.
    XDestroyWindow(display, c);
    EXPECT_EQ(crossings(), (std::vector<std::string>{"Leave C Ancestor", "Enter A Inferior"}));
}

}  // namespace

namespace {

TEST_F(WindowTree, TheFocusRevertsToTheParentWhenItsWindowIsUnmapped) {
    MakeTree();
    XSelectInput(display, a, FocusChangeMask);
    XSelectInput(display, c, FocusChangeMask);
    MapAll();
    // RevertToParent makes A the next holder once C can no longer have the focus.
    XSetInputFocus(display, c, RevertToParent, CurrentTime);
    Drain(display, 50);
    XUnmapWindow(display, c);
    const std::vector<XEvent> events = OfTypes(Queued(), {FocusIn, FocusOut});
    ASSERT_EQ(events.size(), 2u) << Describe(events);
    EXPECT_EQ(events[0].type, FocusOut);
    EXPECT_EQ(events[0].xfocus.window, c);
    EXPECT_EQ(events[1].type, FocusIn);
    EXPECT_EQ(events[1].xfocus.window, a);
    // The focus comes up from a child, hence NotifyInferior, the same detail as when a call moves
    // it from C to A.
    EXPECT_EQ(events[1].xfocus.detail, NotifyInferior);
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    EXPECT_EQ(focus, a);
}

}  // namespace

namespace {

TEST_F(WindowTree, CopiesAndImagesReadAndWriteASubwindowsPart) {
    MakeTree();
    MapAll();
    GC gc = XCreateGC(display, a, 0, nullptr);
    XSetForeground(display, gc, 0x123456);
    // The mark lies in an uncovered part of A: its rows 2 to 11 are above B, which starts at 28,
    // and its columns are right of C.
    XFillRectangle(display, a, gc, 40, 2, 10, 10);
    // A scroll inside A: (40, 2) to (30, 60), T (42, 72).
    XCopyArea(display, a, a, gc, 40, 2, 10, 10, 30, 60);
    // A's inside 12 plus (30, 60) is T's (42, 72). Source and target do not overlap, and neither
    // lies under B.
    EXPECT_EQ(PixelOf(t, 42, 72), 0x123456u);
    // Out of A into a pixmap, C's pixels with it.
    Pixmap pixmap = XCreatePixmap(display, t, 30, 30, 24);
    // The GC keeps its default subwindow mode, and C's pixels come along as part of A's picture
    // all the same.
    XCopyArea(display, a, pixmap, gc, 0, 0, 30, 30, 0, 0);
    EXPECT_EQ(PixelOf(pixmap, 1, 1), kGreen);
    EXPECT_EQ(PixelOf(pixmap, 10, 10), kCyan) << "C inside A";
    // An image put into C lands at C's place in T.
    XImage *image = XGetImage(display, pixmap, 0, 0, 2, 2, AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr);
    // The image is a 2 x 2 piece of A's green from the pixmap's corner, which stands out against
    // C's cyan.
    XPutImage(display, c, gc, image, 0, 0, 3, 4, 2, 2);
    EXPECT_EQ(PixelOf(t, 18 + 3, 18 + 4), kGreen) << "C (3, 4)";
    XDestroyImage(image);
    XFreePixmap(display, pixmap);
    XFreeGC(display, gc);
}

}  // namespace

namespace {

TEST_F(WindowTree, MapRaisedExposesTheWholeWindowOnceOnTop) {
    MakeTree();
    // B is mapped and covers part of A's place, so mapping A first and raising it afterwards would
    // expose it in pieces.
    XMapWindow(display, b);
    XSelectInput(display, a, ExposureMask);
    XMapRaised(display, a);
    const std::vector<XEvent> events = OfTypes(Queued(), {Expose});
    ASSERT_EQ(events.size(), 1u) << "A on top, C unmapped: one rectangle";
    EXPECT_EQ(events[0].xexpose.width, 100);
    EXPECT_EQ(events[0].xexpose.height, 80);
    EXPECT_EQ(PixelOf(t, 70, 50), kGreen) << "A over B";
}

}  // namespace

namespace {

// By X's rules the part of a copy whose source lay outside the source gets
// the destination window's background; here that is the subwindow's own.
TEST_F(WindowTree, ACopysUncopiedPartTakesTheSubwindowsBackgroundByXsRules) {
    // Set to "1", the variable asks for the background by X's rules; unset or with another value,
    // the uncopied part is expected to keep its pixels.
    const char *expect = std::getenv("PELLMARK_TEST_EXPECT_COMPAT");
    const bool x_rules = expect && std::string(expect) == "1";
    MakeTree();
    MapAll();
    GC gc = XCreateGC(display, a, 0, nullptr);
    XSetForeground(display, gc, 0xAA0000);
    // The target is coloured first, to tell a part that was cleared from one that was left alone.
    XFillRectangle(display, a, gc, 0, 40, 20, 10);
    // Columns 90..99 of A exist, 100..109 do not: they land at 10..19.
    XCopyArea(display, a, a, gc, 90, 0, 20, 10, 0, 40);
    // (5, 45) comes from column 95, which exists; (15, 45) would come from column 105, beyond A's
    // width of 100.
    EXPECT_EQ(PixelOf(t, 12 + 5, 12 + 45), kGreen) << "copied from A's inside";
    EXPECT_EQ(PixelOf(t, 12 + 15, 12 + 45), x_rules ? kGreen : 0xAA0000u) << "the uncopied part";
    EXPECT_EQ(PixelOf(t, 5, 5), kWhite) << "T untouched";
    XFreeGC(display, gc);
}

}  // namespace

namespace {

// Moves and restacks carry what stays visible: each window keeps its drawn
// pixels at its new place and is exposed only where it was hidden before;
// what it uncovered in its parent and siblings is cleared and exposed. Marks
// of their own colour are drawn in A (40, 2), B (5, 5) and C (0, 0), 10 x 10
// each, all visible at the start.
TEST_F(WindowTree, MovingAndRestackingCarryThePixelsThatStayVisible) {
    constexpr unsigned long kMarkA = 0x778899, kMarkB = 0x445566, kMarkC = 0x123456;
    struct Probe {
        int x, y;  // in T
        unsigned long pixel;
    };
    // prepare brings the tree to its starting position before the marks are drawn and the queue is
    // emptied, so act alone is measured.
    struct Case {
        const char *name;
        std::function<void()> prepare, act;
        std::vector<std::string> exposes;  // every window's, in order
        std::vector<Probe> probes;
    };
    auto none = [] {};
    // The lambdas capture the fixture and not the handles, so they act on the windows of the
    // current round, which do not exist yet when the table is built.
    const Case cases[] = {
        // C's outer box (5, 5)-(27, 27) in A goes to (15, 5)-(37, 27): A gets
        // back the strip C left, C loses nothing; its mark is at T (28, 18).
        {"move C right by 10", none, [this] { XMoveWindow(display, c, 15, 5); },
         {"A 5,5 10x22 #0"},
         {{30, 20, kMarkC}, {43, 33, kCyan}, {27, 25, kYellow}, {20, 20, kGreen}}},
        // B (60, 40)-(140, 100) in T goes to (90, 40)-(170, 100): A gets its
        // inside (60, 40)-(90, 92), T the part below A's outer box.
        {"move B right by 30", none, [this] { XMoveWindow(display, b, 90, 40); },
         {"T 60,94 30x6 #0", "A 48,28 30x52 #0"},
         {{97, 47, kMarkB}, {120, 60, kRed}, {70, 50, kGreen}, {70, 93, kBlue}, {55, 17, kMarkA}}},
        // A over B: only what B covered of A's inside is exposed.
        {"raise A", none, [this] { XRaiseWindow(display, a); },
         {"A 48,28 52x52 #0"},
         {{55, 17, kMarkA}, {20, 20, kMarkC}, {70, 50, kGreen}, {113, 50, kBlue}, {120, 60, kRed}}},
        {"lower B", none, [this] { XLowerWindow(display, b); },
         {"A 48,28 52x52 #0"},
         {{55, 17, kMarkA}, {70, 50, kGreen}, {120, 60, kRed}}},
        // C at (90, 5) shows its columns 0..8 inside A (A ends at 100); at
        // (80, 5) it shows 0..18: only 9..18 are new. Its mark goes along.
        {"move C back from A's edge", [this] { XMoveWindow(display, c, 90, 5); },
         [this] { XMoveWindow(display, c, 80, 5); },
         {"C 9,0 10x20 #0"},
         {{12 + 81 + 3, 12 + 6 + 3, kMarkC}, {12 + 81 + 15, 12 + 6 + 3, kCyan}}},
    };
    for (const Case &k : cases) {
        MakeTree(ExposureMask);
        MapAll();
        for (Window w : {a, b, c}) XSelectInput(display, w, ExposureMask);
        k.prepare();
        // One GC made for A also serves B and C, since a GC fits drawables of the same screen and
        // depth.
        GC gc = XCreateGC(display, a, 0, nullptr);
        // The marks differ from the backgrounds, so a window that was cleared and repainted
        // instead of carried would show.
        const struct {
            Window w;
            int x, y;
            unsigned long pixel;
        } marks[] = {{a, 40, 2, kMarkA}, {b, 5, 5, kMarkB}, {c, 0, 0, kMarkC}};
        for (const auto &m : marks) {
            XSetForeground(display, gc, m.pixel);
            XFillRectangle(display, m.w, gc, m.x, m.y, 10, 10);
        }
        XFreeGC(display, gc);
        Queued();
        // Take B moved by 30: its mark is probed at 90 + 5 + 2 = 97 and 40 + 5 + 2 = 47 in T. The
        // strip it leaves is 90 - 60 = 30 wide; A's inside gets it down to T's row 92, A's border
        // takes two rows, and T gets it from 94.
        k.act();
        std::vector<std::string> got;
        for (const XEvent &e : OfTypes(Queued(), {Expose}))
            got.push_back(Name(e.xexpose.window) + " " + std::to_string(e.xexpose.x) + "," +
                          std::to_string(e.xexpose.y) + " " + std::to_string(e.xexpose.width) + "x" +
                          std::to_string(e.xexpose.height) + " #" + std::to_string(e.xexpose.count));
        // The four windows have selected exposure, so a name missing from the list is a check too:
        // a moved window that was fully visible must not appear.
        EXPECT_EQ(got, k.exposes) << k.name;
        for (const Probe &p : k.probes)
            EXPECT_EQ(PixelOf(t, p.x, p.y), p.pixel) << k.name << ": T (" << p.x << ", " << p.y << ")";
        XDestroyWindow(display, t);
    }
}

// A resize keeps A's pixels by its bit gravity: they move by the gravity's
// share of the growth (30 x 20 here), Static keeps them where they are in
// T while A's inside moves, Forget drops them. A (C and B unmapped) has a
// mark at (40, 40), 10 x 10.
TEST_F(WindowTree, BitGravityCarriesThePixelsOnAResize) {
    constexpr unsigned long kMark = 0x778899;
    struct Case {
        const char *name;
        int bit_gravity;
        int x;                              // A's new x (10 before)
        std::vector<std::string> exposes;   // A's, in A's coordinates
        // The mark's (40, 40) plus the gravity's share: nothing for north-west, all of (30, 20)
        // for south-east, half of it, (15, 10), for centre. Static loses the 10 by which A's
        // inside moved: 40 - 10 = 30.
        int mark_x, mark_y;                 // where the mark is now, in A; -1: gone
    } cases[] = {
        {"NorthWest", NorthWestGravity, 10, {"100,0 30x80 #1", "0,80 130x20 #0"}, 40, 40},
        {"SouthEast", SouthEastGravity, 10, {"0,0 130x20 #1", "0,20 30x80 #0"}, 70, 60},
        {"Center", CenterGravity, 10, {"0,0 130x10 #3", "0,10 15x80 #2", "115,10 15x80 #1", "0,90 130x10 #0"},
         55, 50},
        // A's inside moves 10 right in T; its pixels stay: the old (10, 0) is
        // the new (0, 0).
        {"Static, moved", StaticGravity, 20, {"90,0 40x80 #1", "0,80 130x20 #0"}, 30, 40},
        {"Forget", ForgetGravity, 10, {"0,0 130x100 #0"}, -1, -1},
    };
    for (const Case &k : cases) {
        MakeTree();
        XSetWindowAttributes attributes{};
        attributes.bit_gravity = k.bit_gravity;
        XChangeWindowAttributes(display, a, CWBitGravity, &attributes);
        // With A alone mapped nothing covers its inside, so the exposed rectangles depend on the
        // gravity and the new size.
        XMapWindow(display, a);
        XSelectInput(display, a, ExposureMask);
        GC gc = XCreateGC(display, a, 0, nullptr);
        XSetForeground(display, gc, kMark);
        XFillRectangle(display, a, gc, 40, 40, 10, 10);
        XFreeGC(display, gc);
        Queued();
        XWindowChanges changes{};
        changes.x = k.x;
        changes.width = 130;
        changes.height = 100;
        // One request changes position and size together. XMoveResizeWindow acts as a move and
        // then a resize, so with it Static would find no move left during the resize and the mark
        // would not shift within A.
        XConfigureWindow(display, a, CWX | CWWidth | CWHeight, &changes);
        std::vector<std::string> got;
        for (const XEvent &e : OfTypes(Queued(), {Expose}))
            if (e.xexpose.window == a)
                got.push_back(std::to_string(e.xexpose.x) + "," + std::to_string(e.xexpose.y) + " " +
                              std::to_string(e.xexpose.width) + "x" + std::to_string(e.xexpose.height) + " #" +
                              std::to_string(e.xexpose.count));
        EXPECT_EQ(got, k.exposes) << k.name;
        // -1 stands for the case whose pixels are dropped; its probe (45, 45) lies where the mark
        // was.
        if (k.mark_x >= 0) {
            // 2 pixels in is on the mark, 12 is past its width of 10.
            EXPECT_EQ(PixelOf(a, k.mark_x + 2, k.mark_y + 2), kMark) << k.name << ": the mark's corner";
            EXPECT_EQ(PixelOf(a, k.mark_x + 12, k.mark_y + 2), kGreen) << k.name << ": right of the mark";
        } else {
            EXPECT_EQ(PixelOf(a, 45, 45), kGreen) << k.name << ": cleared";
        }
        XDestroyWindow(display, t);
    }
}

// A parent's resize moves its children by their window gravity, pixels and all:
// C (SouthEast) goes 30 x 20 with its mark and is not exposed; A is exposed
// where C was and in its own new part.
TEST_F(WindowTree, WindowGravityCarriesTheChildsPixels) {
    constexpr unsigned long kMark = 0x123456;
    MakeTree();
    XSetWindowAttributes attributes{};
    attributes.win_gravity = SouthEastGravity;
    XChangeWindowAttributes(display, c, CWWinGravity, &attributes);
    attributes.bit_gravity = NorthWestGravity;  // X's default is Forget
    // The structure still holds the win_gravity meant for C, but the mask passes bit_gravity alone
    // to A.
    XChangeWindowAttributes(display, a, CWBitGravity, &attributes);
    XMapWindow(display, c);
    XMapWindow(display, a);
    XSelectInput(display, a, ExposureMask);
    XSelectInput(display, c, ExposureMask);
    GC gc = XCreateGC(display, c, 0, nullptr);
    XSetForeground(display, gc, kMark);
    XFillRectangle(display, c, gc, 0, 0, 10, 10);
    XFreeGC(display, gc);
    Queued();
    // B is not mapped, so what is exposed comes from C's move and A's growth.
    XResizeWindow(display, a, 130, 100);
    std::vector<std::string> got;
    for (const XEvent &e : OfTypes(Queued(), {Expose}))
        got.push_back(Name(e.xexpose.window) + " " + std::to_string(e.xexpose.x) + "," +
                      std::to_string(e.xexpose.y) + " " + std::to_string(e.xexpose.width) + "x" +
                      std::to_string(e.xexpose.height) + " #" + std::to_string(e.xexpose.count));
    // C's outer box (5, 5)-(27, 27) in A goes to (35, 25)-(57, 47); A keeps
    // its pixels (NorthWest) and gets C's old place and its new part.
    const std::vector<std::string> want = {"A 100,0 30x5 #4", "A 5,5 22x22 #3", "A 100,5 30x22 #2",
                                           "A 100,27 30x53 #1", "A 0,80 130x20 #0"};
    // The rectangles are cut into bands where an edge begins or ends, at y = 5, 27 and 80, so A's
    // new right strip comes in three parts of 5, 22 and 53 rows, with C's old place beside the
    // second. C is missing from the list, as its pixels moved with it.
    EXPECT_EQ(got, want);
    EXPECT_EQ(PixelOf(c, 3, 3), kMark) << "C's mark went with it";
    EXPECT_EQ(PixelOf(c, 15, 15), kCyan);
    EXPECT_EQ(PixelOf(a, 10, 10), kGreen) << "A where C was";
}

}  // namespace

namespace {

// C goes from A (in T) into another top-level window U: unmapped, reparented
// and mapped again, exposed whole in U's buffer, and A gets back its place.
TEST_F(WindowTree, ReparentingCarriesASubwindowIntoAnotherTopLevelWindow) {
    MakeTree();
    MapAll();
    // U listens for its children's events, to hear of the reparent and the map as the new parent.
    const Window u = MakeWindow(SubstructureNotifyMask, 100, 80, 300, 60, kWhite);
    XSelectInput(display, c, StructureNotifyMask | ExposureMask);
    XSelectInput(display, a, SubstructureNotifyMask | ExposureMask);
    Queued();
    ASSERT_TRUE(XReparentWindow(display, c, u, 3, 4));
    // U is not in the fixture, so it gets its name here.
    auto name = [&](Window w) { return w == u ? std::string("U") : Name(w); };
    std::vector<std::string> got;
    for (const XEvent &e : Queued()) {
        if (e.type == Expose)
            got.push_back("Expose " + name(e.xexpose.window) + " " + std::to_string(e.xexpose.x) + "," +
                          std::to_string(e.xexpose.y) + " " + std::to_string(e.xexpose.width) + "x" +
                          std::to_string(e.xexpose.height) + " #" + std::to_string(e.xexpose.count));
        else
            got.push_back(EventName(e.type) + " to " + name(e.xmap.event) + " of " + name(e.xmap.window));
    }
    const std::vector<std::string> want = {
        "UnmapNotify to C of C",    "UnmapNotify to A of C",    "ReparentNotify to C of C",
        "ReparentNotify to A of C", "ReparentNotify to U of C", "MapNotify to C of C",
        "MapNotify to U of C",      "Expose A 5,5 22x22 #0",    "Expose C 0,0 20x20 #0",
    };
    // A's hole is C's 20 plus a border of 1 on each side, 22 x 22, while C's own exposure counts
    // its inside alone, 20 x 20. Both exposures follow the last MapNotify.
    EXPECT_EQ(got, want);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    ASSERT_TRUE(XQueryTree(display, c, &root, &parent, &children, &count));
    EXPECT_EQ(parent, u);
    ASSERT_TRUE(XQueryTree(display, u, &root, &parent, &children, &count));
    ASSERT_EQ(count, 1u);
    EXPECT_EQ(children[0], c);
    XFree(children);
    EXPECT_EQ(PixelOf(u, 3, 4), kYellow) << "C's border in U";
    EXPECT_EQ(PixelOf(u, 4, 5), kCyan) << "C's inside in U";
    EXPECT_EQ(PixelOf(t, 20, 20), kGreen) << "A where C was";
    // Drawing on C lands in U's buffer now.
    GC gc = XCreateGC(display, c, 0, nullptr);
    XSetForeground(display, gc, 0x123456);
    XFillRectangle(display, c, gc, 0, 0, 5, 5);
    XFreeGC(display, gc);
    // C's inside starts at (4, 5) in U, so (6, 7) is C's (2, 2), within the 5 x 5 fill.
    EXPECT_EQ(PixelOf(u, 6, 7), 0x123456u);
    EXPECT_EQ(PixelOf(t, 20, 20), kGreen) << "nothing of it in T";
}

// A top-level window U (30 x 20, white, with a red child E at (5, 5))
// reparented into A at (50, 2) becomes a subwindow drawn in T's buffer: its
// platform window goes, E goes with it.
TEST_F(WindowTree, ATopLevelWindowReparentedIntoAWindowBecomesASubwindow) {
    MakeTree();
    MapAll();
    const Window u = MakeWindow(StructureNotifyMask, 30, 20, 300, 60, kWhite);
    const Window e = XCreateSimpleWindow(display, u, 5, 5, 10, 10, 0, 0, kRed);
    XMapWindow(display, e);
    XSelectInput(display, a, SubstructureNotifyMask);
    // Takes away what mapping U and E brought before the events are counted.
    Drain(display, 50);
    Queued();
    // C lies below T, so putting T under C would close a loop in the tree. The refused call must
    // leave the tree as it was for the next one.
    EXPECT_FALSE(XReparentWindow(display, t, c, 0, 0)) << "into its own inferior";
    ASSERT_TRUE(XReparentWindow(display, u, a, 50, 2));
    auto name = [&](Window w) { return w == u ? std::string("U") : Name(w); };
    std::vector<std::string> got;
    for (const XEvent &ev : OfTypes(Queued(), {UnmapNotify, ReparentNotify, MapNotify}))
        got.push_back(EventName(ev.type) + " to " + name(ev.xmap.event) + " of " + name(ev.xmap.window));
    // The root has no line as the old parent, because nothing was selected on it.
    const std::vector<std::string> want = {"UnmapNotify to U of U", "ReparentNotify to U of U",
                                           "ReparentNotify to A of U", "MapNotify to U of U",
                                           "MapNotify to A of U"};
    EXPECT_EQ(got, want);
    EXPECT_EQ(WindowHandle(u), nullptr) << "no platform window of its own";
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    ASSERT_TRUE(XQueryTree(display, u, &root, &parent, &children, &count));
    EXPECT_EQ(parent, a);
    ASSERT_EQ(count, 1u);
    EXPECT_EQ(children[0], e);
    XFree(children);
    ASSERT_TRUE(XQueryTree(display, 1, &root, &parent, &children, &count));
    EXPECT_TRUE(std::find(children, children + count, u) == children + count) << "no longer the root's";
    XFree(children);
    // U's inside at A (50, 2) is T (62, 14); E's at T (67, 19).
    EXPECT_EQ(PixelOf(t, 63, 15), kWhite) << "U's background";
    // U's inside at (62, 14) plus E's (5, 5) gives (67, 19), so (70, 22) is 3 pixels into E.
    EXPECT_EQ(PixelOf(t, 70, 22), kRed) << "E inside U";
    EXPECT_EQ(PixelOf(t, 60, 15), kGreen) << "A left of U";
    GC gc = XCreateGC(display, u, 0, nullptr);
    XSetForeground(display, gc, 0x123456);
    XFillRectangle(display, u, gc, 0, 0, 3, 3);
    XFreeGC(display, gc);
    // The same point read white before the fill, so the new colour shows that U's drawing reaches
    // T's buffer.
    EXPECT_EQ(PixelOf(t, 63, 15), 0x123456u) << "drawing on U lands in T";
}

// C, with a child D, reparented to the root becomes a top-level window: its
// own platform window and buffer, D still inside it, A exposed where it was.
TEST_F(WindowTree, ASubwindowReparentedToTheRootBecomesATopLevelWindow) {
    MakeTree();
    const Window d = XCreateSimpleWindow(display, c, 2, 2, 5, 5, 0, 0, kRed);
    // D is no member of the fixture and has to be mapped here; it becomes viewable with C when
    // MapAll maps A.
    XMapWindow(display, d);
    MapAll();
    XSelectInput(display, c, StructureNotifyMask);
    XSelectInput(display, a, SubstructureNotifyMask | ExposureMask);
    XStoreName(display, c, "Promoted");  // kept on the subwindow, the title once it is top-level
    Queued();
    // The position is in root coordinates, since the new parent is the root.
    ASSERT_TRUE(XReparentWindow(display, c, 1, 300, 200));
    std::vector<std::string> got;
    for (const XEvent &e : OfTypes(Queued(), {UnmapNotify, ReparentNotify, MapNotify, Expose})) {
        if (e.type == Expose)
            got.push_back("Expose " + Name(e.xexpose.window) + " " + std::to_string(e.xexpose.x) + "," +
                          std::to_string(e.xexpose.y) + " " + std::to_string(e.xexpose.width) + "x" +
                          std::to_string(e.xexpose.height));
        else
            got.push_back(EventName(e.type) + " to " + Name(e.xmap.event) + " of " + Name(e.xmap.window));
    }
    // A's exposure comes before C's MapNotify here, whereas in the move to another top-level
    // window it comes after. The root gets no line because nothing was selected on it.
    const std::vector<std::string> want = {
        "UnmapNotify to C of C",    "UnmapNotify to A of C", "ReparentNotify to C of C",
        "ReparentNotify to A of C", "Expose A 5,5 22x22",    "MapNotify to C of C",
    };
    EXPECT_EQ(got, want);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    ASSERT_TRUE(XQueryTree(display, c, &root, &parent, &children, &count));
    EXPECT_EQ(parent, 1u) << "the root";
    ASSERT_EQ(count, 1u);
    EXPECT_EQ(children[0], d);
    XFree(children);
    ASSERT_TRUE(XQueryTree(display, 1, &root, &parent, &children, &count));
    EXPECT_TRUE(std::find(children, children + count, c) != children + count) << "among the root's children";
    XFree(children);
    // U lost its handle when it became a subwindow; here it is the other way round, and C must
    // have gained one.
    HWND hwnd = WindowHandle(c);
    ASSERT_NE(hwnd, nullptr) << "a platform window of its own";
    EXPECT_TRUE(IsWindowVisible(hwnd)) << "mapped again";
    wchar_t title[32] = {};
    GetWindowTextW(hwnd, title, 32);
    EXPECT_EQ(std::wstring(title), L"Promoted");
    // D covers (2, 2)-(7, 7) in C, so (10, 10) shows C's own background and (3, 3) shows D.
    EXPECT_EQ(PixelOf(c, 10, 10), kCyan) << "its own buffer in its background";
    EXPECT_EQ(PixelOf(c, 3, 3), kRed) << "D inside it";
    EXPECT_EQ(PixelOf(t, 20, 20), kGreen) << "A where C was";
    // C is no longer below T, so it is destroyed by itself.
    XDestroyWindow(display, c);
}

}  // namespace

namespace {

// This table and the next are indexed by fields of the event, so their order has to follow X's
// constants: details from NotifyAncestor (0) to NotifyDetailNone (7), modes from NotifyNormal (0)
// to NotifyWhileGrabbed (3).
constexpr const char *kDetails[] = {"Ancestor", "Virtual", "Inferior", "Nonlinear", "NonlinearVirtual",
                                    "Pointer",  "PointerRoot", "DetailNone"};
constexpr const char *kModes[] = {"Normal", "Grab", "Ungrab", "WhileGrabbed"};

// Adds what the grab tests need: event text that includes the mode, the field that tells a grab's
// crossings from ordinary ones, and a way to bring the real pointer to a known window first.
class TreeGrabs : public WindowTree {
protected:
    // Crossing and focus events as "Enter A Inferior Grab", buttons as "ButtonPress A".
    std::vector<std::string> Lines(const std::vector<XEvent> &events) {
        std::vector<std::string> lines;
        for (const XEvent &e : events) {
            // The root's id is 1 and is not among the tree's handles, so it is named here.
            const std::string name = e.xany.window == 1 ? "root" : Name(e.xany.window);
            switch (e.type) {
                case EnterNotify:
                case LeaveNotify:
                    lines.push_back(std::string(e.type == EnterNotify ? "Enter " : "Leave ") + name + " " +
                                    kDetails[e.xcrossing.detail] + " " + kModes[e.xcrossing.mode]);
                    break;
                case FocusIn:
                case FocusOut:
                    lines.push_back(std::string(e.type == FocusIn ? "In " : "Out ") + name + " " +
                                    kDetails[e.xfocus.detail] + " " + kModes[e.xfocus.mode]);
                    break;
                case ButtonPress:
                case ButtonRelease: lines.push_back(EventName(e.type) + " " + name); break;
                // Other types give no line and so pass unnoticed in a comparison of lines.
                default: break;
            }
        }
        return lines;
    }

    // The real pointer to (x, y) of T, and every crossing that brings.
    void PointerTo(int x, int y, size_t enters) {
        POINT p{x, y};
        ClientToScreen(WindowHandle(t), &p);
        SetCursorPos(p.x, p.y);
        // enters is the number of selecting windows that the move enters. A lower number would end
        // the wait early, and a late crossing could then turn up among the test's own events.
        CollectUntil(display, [&](const std::vector<XEvent> &got) { return CountOf(got, EnterNotify) >= enters; });
        Drain(display, 30);
    }
};

// The implicit grab of a press over C that A takes: the pointer leaves C for
// A (NotifyGrab) after the press; while it holds, ordinary crossings reach A
// alone; after the release it comes back from A to the window under it.
TEST_F(TreeGrabs, TheImplicitGrabCrossesWithGrabAndUngrabModes) {
    MakeTree(EnterWindowMask | LeaveWindowMask);
    for (Window w : {b, c}) XSelectInput(display, w, EnterWindowMask | LeaveWindowMask);
    // A takes the buttons and C does not, so a press over C goes up to A, which then holds the
    // implicit grab.
    XSelectInput(display, a, EnterWindowMask | LeaveWindowMask | ButtonPressMask | ButtonReleaseMask);
    MapAll();
    SetCursorPos(5, 5);
    Drain(display, 50);
    PointerTo(31, 33, 3);  // over C: T, A, C entered
    Queued();
    const struct {
        const char *what;
        std::function<void()> act;
        int until_type;  // collected until one of these arrives, then a little more
        std::vector<std::string> lines;
    } steps[] = {
        {"press over C", [] { SendMouse(MOUSEEVENTF_LEFTDOWN); }, EnterNotify,
         {"ButtonPress A", "Leave C Ancestor Grab", "Enter A Inferior Grab"}},
        // C's leave and B's entry are for windows other than the grab's.
        {"drag to B", [this] {
             // (70, 50) lies in B. The pointer was in C, yet A gets a leave, because the way from
             // C to B passes out through A.
             POINT p{70, 50};
             ClientToScreen(WindowHandle(t), &p);
             SetCursorPos(p.x, p.y);
         }, LeaveNotify, {"Leave A NonlinearVirtual Normal"}},
        {"release over B", [] { SendMouse(MOUSEEVENTF_LEFTUP); }, EnterNotify,
         {"ButtonRelease A", "Leave A Nonlinear Ungrab", "Enter B Nonlinear Ungrab"}},
    };
    for (const auto &step : steps) {
        step.act();
        // This wait ends with the first event of the step's type; the second one gives up to nine
        // more a short time to come, so an event too many is caught as well.
        std::vector<XEvent> events = CollectCount(display, step.until_type, 1);
        const std::vector<XEvent> more = CollectCount(display, step.until_type, 9, 100);
        events.insert(events.end(), more.begin(), more.end());
        EXPECT_EQ(Lines(OfTypes(events, {EnterNotify, LeaveNotify, ButtonPress, ButtonRelease})), step.lines)
            << step.what;
    }
}

// An explicit grab crosses from the pointer's window (C) to the grab window
// and back when it ends; a second grab crosses from the first's window.
TEST_F(TreeGrabs, AnExplicitPointerGrabCrossesFromThePointersWindowAndBack) {
    MakeTree(EnterWindowMask | LeaveWindowMask);
    for (Window w : {a, b, c}) XSelectInput(display, w, EnterWindowMask | LeaveWindowMask);
    MapAll();
    SetCursorPos(5, 5);
    Drain(display, 50);
    // T, A and C each select entry, hence three.
    PointerTo(27, 23, 3);  // over C
    Queued();
    // The grab's mask is 0, so the crossings checked here are reported by what each window
    // selected itself.
    auto grab = [&](Window w) {
        return XGrabPointer(display, w, False, 0, GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    };
    // The steps build on one another. While a grab holds, the pointer counts as being in the grab
    // window, so the second grab leaves B and not C, and the ungrab goes from A back to C, where
    // the pointer really is.
    const struct {
        const char *what;
        std::function<void()> act;
        std::vector<std::string> lines;
    } steps[] = {
        {"grab B", [&] { EXPECT_EQ(grab(b), GrabSuccess); },
         {"Leave C Nonlinear Grab", "Leave A NonlinearVirtual Grab", "Enter B Nonlinear Grab"}},
        {"grab A instead", [&] { EXPECT_EQ(grab(a), GrabSuccess); },
         {"Leave B Nonlinear Grab", "Enter A Nonlinear Grab"}},
        {"ungrab", [&] { XUngrabPointer(display, CurrentTime); }, {"Leave A Inferior Ungrab", "Enter C Ancestor Ungrab"}},
        // The root holds every window: C, A and T are left for it.
        {"grab the root", [&] { EXPECT_EQ(grab(1), GrabSuccess); },
         {"Leave C Ancestor Grab", "Leave A Virtual Grab", "Leave T Virtual Grab"}},
        {"ungrab the root", [&] { XUngrabPointer(display, CurrentTime); },
         {"Enter T Virtual Ungrab", "Enter A Virtual Ungrab", "Enter C Ancestor Ungrab"}},
    };
    for (const auto &step : steps) {
        step.act();
        EXPECT_EQ(Lines(OfTypes(Queued(), {EnterNotify, LeaveNotify})), step.lines) << step.what;
    }
    // Leaves no Win32 capture behind for the next test, even if a step went wrong.
    ReleaseCapture();
}

// A keyboard grab moves the focus events, not the focus: from C to the grab
// window B (NotifyGrab), focus changes while it holds are NotifyWhileGrabbed,
// and its end comes back from B to the focus (NotifyUngrab).
TEST_F(TreeGrabs, AKeyboardGrabReportsFocusWithGrabModes) {
    MakeTree(FocusChangeMask);
    for (Window w : {a, b, c}) XSelectInput(display, w, FocusChangeMask);
    MapAll();
    // The focus starts at C, two levels below T, so the first grab has A to pass through on the
    // way to B.
    XSetInputFocus(display, c, RevertToParent, CurrentTime);
    Drain(display, 50);
    Queued();
    // The second step runs from C to A, between the focus windows themselves, and leaves out the
    // grab window B. The ungrab then goes from B to A, the focus of that moment, and not back to
    // C.
    const struct {
        const char *what;
        std::function<void()> act;
        std::vector<std::string> lines;
    } steps[] = {
        {"grab B", [&] { EXPECT_EQ(XGrabKeyboard(display, b, False, GrabModeAsync, GrabModeAsync, CurrentTime), GrabSuccess); },
         {"Out C Nonlinear Grab", "Out A NonlinearVirtual Grab", "In B Nonlinear Grab"}},
        {"focus A while grabbed", [&] { XSetInputFocus(display, a, RevertToParent, CurrentTime); },
         {"Out C Ancestor WhileGrabbed", "In A Inferior WhileGrabbed"}},
        {"ungrab", [&] { XUngrabKeyboard(display, CurrentTime); }, {"Out B Nonlinear Ungrab", "In A Nonlinear Ungrab"}},
        {"focus C again", [&] { XSetInputFocus(display, c, RevertToParent, CurrentTime); },
         {"Out A Inferior Normal", "In C Ancestor Normal"}},
    };
    for (const auto &step : steps) {
        step.act();
        EXPECT_EQ(Lines(OfTypes(Queued(), {FocusIn, FocusOut})), step.lines) << step.what;
    }
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    // The focus is where the last call put it; the grab on B did not change it.
    EXPECT_EQ(Name(focus), "C");
}

// The focus on C, whose parent A is unmapped, reverts by its revert_to:
// Parent goes to the nearest viewable ancestor, T, and becomes None;
// PointerRoot and None leave the tree for the root, PointerRoot with FocusIn
// NotifyPointer down to the pointer's window (B); None takes the keys away.
TEST_F(TreeGrabs, TheFocusRevertsByItsRevertTo) {
    struct Case {
        const char *name;
        int revert_to;
        std::vector<std::string> lines;
        // Text and not a handle, since the handles change with each round and None and PointerRoot
        // are not windows.
        const char *focus;
        int revert_after;
    } cases[] = {
        {"Parent", RevertToParent, {"Out C Ancestor Normal", "Out A Virtual Normal", "In T Inferior Normal"}, "T",
         RevertToNone},
        {"PointerRoot", RevertToPointerRoot,
         {"Out C Nonlinear Normal", "Out A NonlinearVirtual Normal", "Out T NonlinearVirtual Normal",
          "In T Pointer Normal", "In B Pointer Normal"},
         "PointerRoot", RevertToPointerRoot},
        {"None", RevertToNone,
         {"Out C Nonlinear Normal", "Out A NonlinearVirtual Normal", "Out T NonlinearVirtual Normal"}, "None",
         RevertToNone},
    };
    for (const Case &k : cases) {
        MakeTree(FocusChangeMask);
        for (Window w : {a, b, c}) XSelectInput(display, w, FocusChangeMask);
        XSelectInput(display, b, FocusChangeMask | EnterWindowMask);
        // T and B also select entry because PointerTo counts the enters, two on the way to B. T
        // takes keys as well, so that a key sent in the None case would be seen.
        XSelectInput(display, t, FocusChangeMask | KeyPressMask | EnterWindowMask);
        MapAll();
        SetCursorPos(5, 5);
        Drain(display, 50);
        PointerTo(120, 80, 2);  // over B, outside A
        XSetInputFocus(display, c, k.revert_to, CurrentTime);
        Drain(display, 30);
        Queued();
        // C stays mapped but is no longer viewable, which is what makes the focus revert.
        XUnmapWindow(display, a);
        EXPECT_EQ(Lines(OfTypes(Queued(), {FocusIn, FocusOut})), k.lines) << k.name;
        Window focus = 0;
        int revert = -1;
        XGetInputFocus(display, &focus, &revert);
        EXPECT_EQ(focus == None ? "None" : focus == PointerRoot ? "PointerRoot" : Name(focus), k.focus) << k.name;
        EXPECT_EQ(revert, k.revert_after) << k.name;
        // The pointer is over B inside T, and T selects keys, so a key that followed the pointer
        // would arrive at T. Silence shows that it was dropped.
        if (k.revert_to == RevertToNone) {
            TapKey('K');
            EXPECT_EQ(CountOf(CollectCount(display, KeyPress, 1, 300), KeyPress), 0u) << "no focus, no keys";
        }
        XDestroyWindow(display, t);
        Drain(display, 30);
    }
}

}  // namespace

namespace {

// T grows by 20 x 10: B (SouthEast) goes from (60, 40) to (80, 50) with its
// mark and is not exposed; A is exposed where B no longer covers it.
TEST_F(WindowTree, ATopLevelResizeCarriesItsChildrenByTheirWindowGravity) {
    constexpr unsigned long kMark = 0x445566;
    MakeTree();
    XSetWindowAttributes attributes{};
    // South-east gravity keeps B's distance from T's lower right corner, so B moves by the whole
    // growth.
    attributes.win_gravity = SouthEastGravity;
    XChangeWindowAttributes(display, b, CWWinGravity, &attributes);
    MapAll();
    XSelectInput(display, a, ExposureMask);
    XSelectInput(display, b, ExposureMask);
    GC gc = XCreateGC(display, b, 0, nullptr);
    XSetForeground(display, gc, kMark);
    XFillRectangle(display, b, gc, 5, 5, 10, 10);
    XFreeGC(display, gc);
    Queued();
    XResizeWindow(display, t, 220, 160);
    std::vector<std::string> got;
    for (const XEvent &e : OfTypes(Queued(), {Expose}))
        if (e.xexpose.window != t)
            got.push_back(Name(e.xexpose.window) + " " + std::to_string(e.xexpose.x) + "," +
                          std::to_string(e.xexpose.y) + " " + std::to_string(e.xexpose.width) + "x" +
                          std::to_string(e.xexpose.height) + " #" + std::to_string(e.xexpose.count));
    // B covered A's inside from (48, 28) in A; now from (68, 38).
    const std::vector<std::string> want = {"A 48,28 52x10 #1", "A 48,38 20x42 #0"};
    // B's new corner in A is 80 - 12 = 68 and 50 - 12 = 38. What it gave up is a top strip 100 -
    // 48 = 52 wide and 10 high, then a left strip of 20 columns over the remaining 80 - 38 = 42
    // rows.
    EXPECT_EQ(got, want);
    // B's new corner, the mark's place 5 in B and 2 pixels more.
    EXPECT_EQ(PixelOf(t, 80 + 7, 50 + 7), kMark) << "B's mark went with it";
    EXPECT_EQ(PixelOf(t, 80 + 20, 50 + 20), kRed);
    EXPECT_EQ(PixelOf(t, 70, 60), kGreen) << "A where B was";
    // Row 45 was under B, which now starts at 50, and 113 is the last column of A's border. The
    // events above cover A's inside alone, so the border is checked by its pixel.
    EXPECT_EQ(PixelOf(t, 113, 45), kBlue) << "A's border where B was";
}

}  // namespace
