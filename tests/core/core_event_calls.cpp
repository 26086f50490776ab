// The event calls of everyday Xlib programs: structure events from map,
// unmap and destroy, XSendEvent and its mask, the window, mask and predicate
// calls, XPutBackEvent and XEventsQueued, and key events compared with
// XKeysymToKeycode.
#include "test_window.h"

#include <X11/Xutil.h>

#include <cstring>

using namespace testing_window;

namespace {

// Tests start from MakeHidden when they want a window that gets no real input or exposure, and
// read the outcome back with Queued. Both go through the fixture's one display, so whatever a step
// leaves in the queue is seen by the next one.
class EventCalls : public WindowTest {
protected:
    // An unmapped window with the mask, and an empty queue.
    Window MakeHidden(long mask) {
        Window w = XCreateSimpleWindow(display, 1, 60, 60, 120, 90, 0, 0, 0xFFFFFF);
        EXPECT_NE(w, 0u);
        XSelectInput(display, w, mask);
        // Drops what creating the window may have queued, so that a test compares just the events
        // it causes itself.
        Drain(display, 20);
        return w;
    }

    // Empties the queue and returns its content in order, without waiting: the predicate accepts
    // whatever is at the front, and XCheckIfEvent returns False once nothing is left. Some tests
    // call it just to clear the queue and ignore the result.
    std::vector<XEvent> Queued() {
        std::vector<XEvent> events;
        XEvent event;
        while (XCheckIfEvent(display, &event, [](Display *, XEvent *, XPointer) { return True; },
                             nullptr))
            events.push_back(event);
        return events;
    }
};

// Format 32 means the data is read as longs, so the value in l[0] tells the receiver which event
// this was. The other members stay zero, send_event included.
XEvent ClientEvent(Window w, long value) {
    XEvent event{};
    event.type = ClientMessage;
    event.xclient.window = w;
    event.xclient.format = 32;
    event.xclient.data.l[0] = value;
    return event;
}

// The same seven calls run for each mask, so a difference in the queue comes from the mask alone.
// With StructureNotifyMask they give five events: the first map, the first unmap, the second map,
// then an unmap and a destroy from XDestroyWindow. The repeated calls add none.
TEST_F(EventCalls, MapUnmapAndDestroyQueueStructureEventsOnlyWithTheMask) {
    struct Case {
        const char *name;
        long mask;
        std::vector<int> expected;
    };
    // Expose answers ExposureMask and follows its MapNotify. The two real maps therefore turn the
    // five structure events into seven, and with ExposureMask alone two Expose events remain.
    const Case cases[] = {
        {"StructureNotifyMask", StructureNotifyMask,
         {MapNotify, UnmapNotify, MapNotify, UnmapNotify, DestroyNotify}},
        {"StructureNotify and Exposure", StructureNotifyMask | ExposureMask,
         {MapNotify, Expose, UnmapNotify, MapNotify, Expose, UnmapNotify, DestroyNotify}},
        {"no mask", NoEventMask, {}},
        {"Exposure only", ExposureMask, {Expose, Expose}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("case ") + c.name);
        Window w = MakeHidden(c.mask);
        XMapWindow(display, w);
        XMapWindow(display, w);  // mapped already: nothing more
        XUnmapWindow(display, w);
        XUnmapWindow(display, w);
        XMapWindow(display, w);
        XDestroyWindow(display, w);  // mapped: unmapped first
        XDestroyWindow(display, w);  // gone already: nothing more
        // Keeps the four types under test. StructureNotifyMask also selects others, such as
        // ConfigureNotify, which would upset the exact comparison.
        std::vector<XEvent> events = OfTypes(Queued(), {MapNotify, UnmapNotify, DestroyNotify, Expose});
        std::vector<int> types;
        for (const XEvent &event : events) types.push_back(event.type);
        EXPECT_EQ(types, c.expected) << "queued " << Describe(events);
        for (const XEvent &event : events) {
            EXPECT_EQ(event.xany.window, w) << EventName(event.type);
            EXPECT_EQ(event.xany.send_event, False) << EventName(event.type);
            // In the three structure events, xany.window lies over the member for the window the
            // event was reported to, and the window that changed is a second member. With
            // StructureNotifyMask both must be w. Expose has no second member, so w stands in for
            // it.
            const Window member = event.type == MapNotify     ? event.xmap.window
                                  : event.type == UnmapNotify ? event.xunmap.window
                                  : event.type == DestroyNotify ? event.xdestroywindow.window
                                                                : w;
            EXPECT_EQ(member, w) << EventName(event.type) << "'s window member";
        }
    }
}

TEST_F(EventCalls, TheMapThenWaitForMapNotifyLoopEnds) {
    Window w = MakeHidden(StructureNotifyMask | ExposureMask);
    XMapWindow(display, w);
    XEvent event;
    // The tutorial loop: XNextEvent until MapNotify. It must end at once.
    int seen = 0;
    do {
        // XNextEvent blocks on an empty queue, so this check turns a hang of the whole test run
        // into a plain failure.
        ASSERT_GT(XEventsQueued(display, QueuedAfterReading), 0) << "the loop would wait forever";
        XNextEvent(display, &event);
        ++seen;
    } while (event.type != MapNotify && seen < 10);
    // The loop also stops after ten events, so the type must be checked again here to tell the two
    // endings apart.
    EXPECT_EQ(event.type, MapNotify);
}

// A mask of 0 sends the event to the client that created the window, whatever was selected.
// Otherwise event_mask and the selected mask must share a bit: ExposureMask against KeyPressMask |
// ExposureMask shares one and is delivered, while KeyPressMask against ButtonPressMask shares none
// and is dropped.
TEST_F(EventCalls, SendEventHonoursTheMaskAndMarksTheCopy) {
    struct Case {
        const char *name;
        long selected;
        long event_mask;
        bool delivered;
    };
    const Case cases[] = {
        {"mask 0 goes to the creator", NoEventMask, 0, true},
        {"a selected bit", KeyPressMask | StructureNotifyMask, StructureNotifyMask, true},
        {"one of several bits", ExposureMask, KeyPressMask | ExposureMask, true},
        {"no selected bit", KeyPressMask, ButtonPressMask, false},
        {"nothing selected", NoEventMask, ExposureMask, false},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(std::string("case ") + c.name);
        Window w = MakeHidden(c.selected);
        // The value differs per case, 1000, 1001 and so on, so an event left over from an earlier
        // case can't pass for this one.
        XEvent sent = ClientEvent(w, 1000 + long(i));
        // A marker: the delivered copy must carry another serial, which shows that the queue
        // doesn't keep the sender's.
        sent.xany.serial = 77;
        // The result is 1 for the undelivered cases too. It says that the request was valid, not
        // that a window received the event.
        EXPECT_EQ(XSendEvent(display, w, False, c.event_mask, &sent), 1);
        EXPECT_EQ(sent.xany.send_event, False) << "the caller's event is not changed";
        std::vector<XEvent> events = OfTypes(Queued(), {ClientMessage});
        // Must be an ASSERT, since events[0] is read below when delivery is expected.
        ASSERT_EQ(events.size(), c.delivered ? 1u : 0u) << Describe(events);
        if (!c.delivered) continue;
        EXPECT_EQ(events[0].xany.send_event, True);
        EXPECT_EQ(events[0].xclient.window, w);
        EXPECT_EQ(events[0].xclient.data.l[0], 1000 + long(i));
        EXPECT_EQ(events[0].xany.display, display);
        EXPECT_NE(events[0].xany.serial, 77u) << "a serial of its own";
    }
}

// A refused target gives status 0, unlike a valid window that merely hasn't selected the event,
// where the status is 1. The mask is 0 throughout, so selection can't be the reason for a refusal.
TEST_F(EventCalls, SendEventRefusesWhatIsNotALiveWindow) {
    Window w = MakeHidden(NoEventMask);
    // A live id of the wrong kind: it isn't enough that the id exists, it must name a window.
    Pixmap pixmap = XCreatePixmap(display, 1, 4, 4, 24);
    Window destroyed = MakeHidden(NoEventMask);
    XDestroyWindow(display, destroyed);
    XEvent event = ClientEvent(w, 5);
    struct Case {
        const char *name;
        Window target;
        XEvent *event;
    };
    const Case cases[] = {
        {"unknown id", 9999, &event},      {"pixmap", pixmap, &event},
        {"destroyed window", destroyed, &event}, {"NULL event", w, nullptr},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(XSendEvent(display, c.target, False, 0, c.event), 0) << c.name;
    }
    // One look after the loop covers the four cases together, as none of them may have queued
    // anything.
    EXPECT_TRUE(OfTypes(Queued(), {ClientMessage}).empty());
}

// InputFocus is a special destination and not a window id, so the call has to look up the focused
// window itself. This needs a mapped window with the real Windows focus, hence MakeWindow and the
// check before sending.
TEST_F(EventCalls, SendEventToTheInputFocusReachesTheFocusedWindow) {
    Window w = MakeWindow(NoEventMask);
    ASSERT_EQ(GetFocus(), WindowHandle(w)) << "the fixture's window has the focus";
    XEvent event = ClientEvent(w, 42);
    EXPECT_EQ(XSendEvent(display, InputFocus, False, 0, &event), 1);
    std::vector<XEvent> events = OfTypes(Queued(), {ClientMessage});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].xclient.data.l[0], 42);
    Window focus = 0;
    int revert = -1;
    EXPECT_EQ(XGetInputFocus(display, &focus, &revert), 1);
    EXPECT_EQ(focus, w);
}

// Queues one sent event per (window, type) pair, in order.
void QueueAll(Display *display, const std::vector<std::pair<Window, int>> &events) {
    for (const auto &entry : events) {
        XEvent event{};
        event.type = entry.second;
        event.xany.window = entry.first;
        // Mask 0 goes to the creator, so these events are queued even though the tests' windows
        // select nothing.
        XSendEvent(display, entry.first, False, 0, &event);
    }
}

// The match depends on the event's type and window, not on what the window selected: both windows
// select nothing. Every case starts from the same ten events and checks which one is taken, first
// by the checking call and then by the waiting one.
TEST_F(EventCalls, WindowAndMaskCallsTakeTheFirstMatchInXlibsMaskTable) {
    Window a = MakeHidden(NoEventMask);
    Window b = MakeHidden(NoEventMask);
    struct Case {
        const char *name;
        Window w;  // 0: XCheckMaskEvent and XMaskEvent, any window
        long mask;
        int expected_type;  // 0: nothing matches
        Window expected_window;
    };
    // Where several events match, the earliest wins. For b and StructureNotifyMask that is
    // DestroyNotify, queued just before UnmapNotify. MapNotify answers both the structure and the
    // substructure mask, so a's is found under either.
    const Case cases[] = {
        {"key press for b", b, KeyPressMask, KeyPress, b},
        {"structure for a", a, StructureNotifyMask, MapNotify, a},
        {"destroy answers structure", b, StructureNotifyMask, DestroyNotify, b},
        {"motion answers a button-motion mask", a, Button1MotionMask, MotionNotify, a},
        {"exposure for b", b, ExposureMask, 0, 0},
        {"client messages answer no mask", a, StructureNotifyMask | ExposureMask, MapNotify, a},
        {"any window, structure", 0, StructureNotifyMask, MapNotify, a},
        {"any window, substructure", 0, SubstructureNotifyMask, MapNotify, a},
        {"any window, key release", 0, KeyReleaseMask, KeyRelease, b},
        {"any window, property", 0, PropertyChangeMask, PropertyNotify, b},
        {"any window, motion hint", 0, PointerMotionHintMask, MotionNotify, a},
        {"any window, nothing selects a client message", 0, ExposureMask, 0, 0},
    };
    // The order matters to the expected results. The two client messages come first, so a call
    // that ignored the mask would take one of them and fail.
    const std::vector<std::pair<Window, int>> queued = {
        {a, ClientMessage}, {b, ClientMessage}, {a, KeyPress},     {b, KeyPress},
        {b, KeyRelease},    {a, MotionNotify},  {a, MapNotify},    {b, DestroyNotify},
        {b, UnmapNotify},   {b, PropertyNotify}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("case ") + c.name);
        Queued();
        QueueAll(display, queued);
        XEvent event{};
        const bool found = (c.w ? XCheckWindowEvent(display, c.w, c.mask, &event)
                                : XCheckMaskEvent(display, c.mask, &event)) == True;
        EXPECT_EQ(found, c.expected_type != 0);
        if (found) {
            EXPECT_EQ(event.type, c.expected_type) << EventName(event.type);
            EXPECT_EQ(event.xany.window, c.expected_window);
        }
        // Queued both counts and clears here: 9 events must remain after a match and 10 without
        // one, and the queue is then empty for the second round.
        EXPECT_EQ(Queued().size(), queued.size() - (found ? 1 : 0)) << "only the match is removed";
        // XWindowEvent and XMaskEvent wait until something matches, so calling them in a case
        // without a match would hang.
        if (found) {
            // The waiting call takes the same event when one is queued.
            QueueAll(display, queued);
            XEvent waited{};
            if (c.w)
                XWindowEvent(display, c.w, c.mask, &waited);
            else
                XMaskEvent(display, c.mask, &waited);
            EXPECT_EQ(waited.type, c.expected_type);
            EXPECT_EQ(waited.xany.window, c.expected_window);
            Queued();
        }
    }
}

// Passed to AcceptType through the XPointer argument. The test sets accept_type and the predicate
// fills in the rest; calls keeps growing until the test makes a new Seen.
struct Seen {
    int calls = 0;
    int accept_type = 0;
    Display *display = nullptr;
    // Starts at -1, which no queue length can be, so a predicate that never ran can't look like an
    // empty queue.
    int queued_inside = -1;
};

// The argument must point to a Seen, as it is used without a check. The test passes null just
// where the call has to give up before it runs the predicate.
Bool AcceptType(Display *display, XEvent *event, XPointer arg) {
    auto *seen = reinterpret_cast<Seen *>(arg);
    ++seen->calls;
    seen->display = display;
    // The layer's lock is recursive: the predicate may call the layer.
    seen->queued_inside = XEventsQueued(display, QueuedAlready);
    return event->type == seen->accept_type;
}

// XNextEvent can't block here, because the event being looked at is itself still queued. The type
// is read again after the removal, so the event passed in must stay readable until then.
Bool TakeOneInside(Display *display, XEvent *event, XPointer) {
    // Removes the front event from inside the predicate: the queue moves
    // under the walk, and the accepted event must still be the one removed.
    XEvent front;
    if (event->type == ButtonPress) XNextEvent(display, &front);
    return event->type == ButtonPress;
}

TEST_F(EventCalls, PredicateCallsFindRemoveOrPeekTheAcceptedEvent) {
    Window w = MakeHidden(NoEventMask);
    QueueAll(display, {{w, KeyPress}, {w, ButtonPress}, {w, KeyRelease}});
    Seen seen;
    seen.accept_type = ButtonPress;
    XEvent event{};
    // XPeekIfEvent waits when nothing matches, so the ButtonPress must be queued beforehand. The
    // predicate turns down the KeyPress and accepts the ButtonPress, which makes two calls.
    XPeekIfEvent(display, &event, AcceptType, reinterpret_cast<XPointer>(&seen));
    EXPECT_EQ(event.type, ButtonPress);
    EXPECT_EQ(seen.calls, 2) << "stops at the first accepted event";
    EXPECT_EQ(seen.display, display);
    // The event under test is still in the queue while the predicate runs, so it counts three.
    EXPECT_EQ(seen.queued_inside, 3);
    EXPECT_EQ(XEventsQueued(display, QueuedAlready), 3) << "peeking keeps it";

    XIfEvent(display, &event, AcceptType, reinterpret_cast<XPointer>(&seen));
    EXPECT_EQ(event.type, ButtonPress);
    EXPECT_EQ(XEventsQueued(display, QueuedAlready), 2);
    // No MotionNotify is queued, so this has to be the checking call; XIfEvent would wait for one.
    seen.accept_type = MotionNotify;
    EXPECT_EQ(XCheckIfEvent(display, &event, AcceptType, reinterpret_cast<XPointer>(&seen)), False);
    EXPECT_EQ(XEventsQueued(display, QueuedAlready), 2);

    Queued();
    QueueAll(display, {{w, KeyPress}, {w, ButtonPress}, {w, KeyRelease}});
    EXPECT_EQ(XCheckIfEvent(display, &event, TakeOneInside, nullptr), True);
    EXPECT_EQ(event.type, ButtonPress);
    std::vector<XEvent> left = Queued();
    ASSERT_EQ(left.size(), 1u) << "the predicate took the KeyPress, the call the ButtonPress: "
                               << Describe(left);
    // From KeyPress, ButtonPress, KeyRelease, the predicate removes the first and the call the
    // second. A call that removed by its old position would take the KeyRelease instead.
    EXPECT_EQ(left[0].type, KeyRelease);

    // Bad input: nothing is waited for and nothing removed.
    QueueAll(display, {{w, KeyPress}});
    EXPECT_EQ(XCheckIfEvent(display, nullptr, AcceptType, nullptr), False);
    EXPECT_EQ(XCheckIfEvent(display, &event, nullptr, nullptr), False);
    EXPECT_EQ(XIfEvent(display, nullptr, AcceptType, nullptr), 0);
    EXPECT_EQ(XIfEvent(display, &event, nullptr, nullptr), 0);
    EXPECT_EQ(XPeekIfEvent(display, &event, nullptr, nullptr), 0);
    // The queued KeyPress fits this window and mask, so the null event pointer alone makes the
    // call give up. The final count of 1 shows that the KeyPress wasn't lost on the way.
    EXPECT_EQ(XWindowEvent(display, w, KeyPressMask, nullptr), 0);
    EXPECT_EQ(XMaskEvent(display, KeyPressMask, nullptr), 0);
    EXPECT_EQ(XCheckWindowEvent(display, w, KeyPressMask, nullptr), False);
    EXPECT_EQ(XEventsQueued(display, QueuedAlready), 1);
}

// The put-back event is queued after the KeyPress but read before it. The result is 0 for a good
// event and for null alike, so the reads below are what proves the effect.
TEST_F(EventCalls, PutBackEventGoesToTheFrontWithItsSerial) {
    Window w = MakeHidden(NoEventMask);
    QueueAll(display, {{w, KeyPress}});
    XEvent back = ClientEvent(w, 9);
    // Unlike XSendEvent, which gives the copy a serial of its own, putting back must keep this
    // one.
    back.xany.serial = 12345;
    EXPECT_EQ(XPutBackEvent(display, &back), 0);
    EXPECT_EQ(XPutBackEvent(display, nullptr), 0);
    XEvent event;
    XNextEvent(display, &event);
    EXPECT_EQ(event.type, ClientMessage);
    EXPECT_EQ(event.xany.serial, 12345u);
    EXPECT_EQ(event.xclient.data.l[0], 9);
    XNextEvent(display, &event);
    EXPECT_EQ(event.type, KeyPress);
}

TEST_F(EventCalls, EventsQueuedModesPumpOrNot) {
    Window w = MakeHidden(NoEventMask);
    QueueAll(display, {{w, KeyPress}, {w, KeyRelease}});
    // A close request posted by Windows reaches the queue only through the pump.
    PostMessageW(WindowHandle(w), WM_CLOSE, 0, 0);
    // The two calls that don't pump must come before the first that does: once the close request
    // has been pumped in, the count stays at 3 for every mode.
    EXPECT_EQ(XEventsQueued(display, QueuedAlready), 2) << "QueuedAlready does not pump";
    EXPECT_EQ(XEventsQueued(display, 77), 2) << "another mode counts as QueuedAlready";
    EXPECT_EQ(XEventsQueued(display, QueuedAfterReading), 3) << "the close request pumped in";
    EXPECT_EQ(XEventsQueued(display, QueuedAfterFlush), 3);
    EXPECT_EQ(XPending(display), 3);
    XCloseDisplay(display);
    for (int mode : {QueuedAlready, QueuedAfterReading, QueuedAfterFlush})
        EXPECT_EQ(XEventsQueued(nullptr, mode), 0) << "mode " << mode << " with the display closed";
    // Gives the fixture's display member an open display again in place of the one closed above.
    display = XOpenDisplay(nullptr);
    EXPECT_EQ(XPutBackEvent(display, nullptr), 0);
}

// q and Q are the same key, so both keysyms must lead to the keycode that tapping 'Q' reports.
TEST_F(EventCalls, KeyEventsCarryTheKeycodeXKeysymToKeycodeGives) {
    // Needs a shown window with the focus, since the keys are tapped as real input and aren't sent
    // with XSendEvent.
    Window w = MakeWindow(KeyPressMask);
    struct Case {
        const char *name;
        WORD virtual_key;
        KeySym keysym;
    };
    const Case cases[] = {
        {"Escape", VK_ESCAPE, XK_Escape}, {"q", 'Q', XK_q},       {"Q", 'Q', XK_Q},
        {"Return", VK_RETURN, XK_Return}, {"F5", VK_F5, XK_F5},   {"Left", VK_LEFT, XK_Left},
        {"space", VK_SPACE, XK_space},    {"2", '2', XK_2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("case ") + c.name);
        TapKey(c.virtual_key);
        std::vector<XEvent> presses = OfTypes(CollectCount(display, KeyPress, 1), {KeyPress});
        ASSERT_EQ(presses.size(), 1u);
        EXPECT_EQ(presses[0].xkey.window, w);
        EXPECT_EQ(presses[0].xkey.keycode, XKeysymToKeycode(display, c.keysym));
        // Index 0 is the unshifted keysym, so the Q case compares the two lookups with each other
        // and not with XK_Q.
        EXPECT_EQ(XLookupKeysym(&presses[0].xkey, 0),
                  XKeycodeToKeysym(display, static_cast<KeyCode>(presses[0].xkey.keycode), 0));
    }
}

}  // namespace
