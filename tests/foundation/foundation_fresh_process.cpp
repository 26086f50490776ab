// Counters that start with the process: the event serial and the drawable ids.
// GoogleTest first: the Xlib macro None would clash with its internals.
#include <gtest/gtest.h>

#include "core/display_state.h"

namespace {

// All other members start as zero, so the serial and display pointer checked later must have been
// filled in by EnqueueEvent.
XEvent ExposeEvent() {
    XEvent event{};
    event.type = Expose;
    return event;
}

// The exact serials hold only if nothing in this process has queued an event before, so this test
// cannot follow others that do.
TEST(FreshProcess, SerialsAreConsecutiveAndSurviveAClose) {
    // Before the first open: the event is dropped but uses up serial 1.
    EnqueueEvent(ExposeEvent());
    EXPECT_EQ(LastEventSerial(), 1u);

    Display *display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    EXPECT_TRUE(display->events.empty()) << "an event queued while closed must be dropped";

    for (int i = 0; i < 3; ++i) EnqueueEvent(ExposeEvent());
    ASSERT_EQ(display->events.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // Serial 1 went to the dropped event, so the queued ones carry 2, 3 and 4 in order.
        EXPECT_EQ(display->events[i].xany.serial, 2u + i) << "event " << i;
        EXPECT_EQ(display->events[i].xany.send_event, 0);
        EXPECT_EQ(display->events[i].xany.display, display);
    }

    XCloseDisplay(display);
    EnqueueEvent(ExposeEvent());  // closed again: dropped, serial 5 used up
    display = XOpenDisplay(nullptr);
    EXPECT_TRUE(display->events.empty()) << "events queued before the close must be gone";
    // Serials 1 to 5 are used up, two of them by dropped events, so this one gets 6. A close
    // empties the queue but does not reset the counter.
    EnqueueEvent(ExposeEvent());
    ASSERT_EQ(display->events.size(), 1u);
    EXPECT_EQ(display->events.front().xany.serial, 6u) << "numbering continues after a reopen";
    XCloseDisplay(display);
}

TEST(FreshProcess, IdsStartAfterTheRootAndAreNeverReused) {
    Display *display = XOpenDisplay(nullptr);
    ASSERT_EQ(DrawableRegistry().size(), 1u) << "only the root exists after opening";
    ASSERT_NE(LookupDrawable(1), nullptr);
    EXPECT_TRUE(LookupDrawable(1)->is_root);
    // Opens are not counted: the single close further down ends the display although it was opened
    // twice.
    EXPECT_EQ(XOpenDisplay(nullptr), display) << "a second open returns the same display";
    EXPECT_EQ(DrawableRegistry().size(), 1u) << "a second open makes no second root";

    const Pixmap first = XCreatePixmap(display, 1, 4, 4, 24);
    const Pixmap second = XCreatePixmap(display, 1, 4, 4, 24);
    // The root holds id 1, so the first pixmap gets 2.
    EXPECT_EQ(first, 2u);
    EXPECT_EQ(second, 3u);
    EXPECT_EQ(XFreePixmap(display, first), 1);
    EXPECT_EQ(XCreatePixmap(display, 1, 4, 4, 24), 4u) << "a freed pixmap's id is not reused";

    XCloseDisplay(display);
    display = XOpenDisplay(nullptr);
    // Unlike event serials, ids restart with each display. Without the close, the next id would be
    // 5. An id kept across a close can therefore name a different drawable afterwards.
    EXPECT_EQ(XCreatePixmap(display, 1, 4, 4, 24), 2u) << "ids start again after a reopen";
    XCloseDisplay(display);
}

}  // namespace
