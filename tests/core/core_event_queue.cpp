// Taking events out of the queue: pending counts, peeking, picking by type
// and by mask, discarding, the quit message and the wait that lets other
// threads in.
#include "test_window.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

using namespace testing_window;

namespace {

// Each test starts with a window and a drained queue, and feeds that queue in two ways. XClearArea
// with exposures and SendMessageW leave their event in the queue before they return, because a
// message sent to a window of the same thread runs its window procedure directly. PostMessageW and
// PostQuitMessage leave work for the pump, so the event appears once a queue call has pumped. The
// x given to an Expose serves as a tag that tells one Expose from another.
class EventQueue : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        w = MakeWindow(ExposureMask | StructureNotifyMask, 200, 150, 40, 40);
        hwnd = WindowHandle(w);
        ASSERT_NE(hwnd, nullptr);
        // Keep the pointer away so no motion mixes into the queue.
        SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2);
        Drain(display, 50);
    }

    // An Expose with the given x, queued without any Win32 message.
    void QueueExpose(int x) { XClearArea(display, w, x, 0, 1, 1, True); }
    // The height stays at the 150 of SetUp, so the width alone decides whether this is a new size.
    // Passing the current width, 200 at the start, would queue nothing.
    void QueueConfigure(int width) { SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, 150)); }
    void QueueClose() { SendMessageW(hwnd, WM_CLOSE, 0, 0); }

    // The types left in the queue, in order (the queue is emptied).
    std::vector<int> Remaining() {
        std::vector<int> types;
        // XPending is asked first because XNextEvent waits when the queue is empty.
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            types.push_back(event.type);
        }
        return types;
    }

    // The X id and the Win32 handle name the same window: X calls take w, injected messages go to
    // hwnd.
    Window w = 0;
    HWND hwnd = nullptr;
};

TEST_F(EventQueue, PendingCountsWhatIsQueued) {
    EXPECT_EQ(XPending(display), 0) << "an idle window";
    QueueExpose(0);
    EXPECT_EQ(XPending(display), 1);
    QueueExpose(1);
    EXPECT_EQ(XPending(display), 2);
    XEvent event;
    XNextEvent(display, &event);
    EXPECT_EQ(event.xexpose.x, 0) << "arrival order";
    EXPECT_EQ(XPending(display), 1);
}

TEST_F(EventQueue, PeekThenNextGiveTheSameEvent) {
    QueueExpose(7);
    QueueExpose(8);
    XEvent peeked, taken;
    std::memset(&peeked, 0, sizeof peeked);
    EXPECT_EQ(XPeekEvent(display, &peeked), 0);
    EXPECT_EQ(XPending(display), 2) << "peeking leaves the queue as it was";
    EXPECT_EQ(XNextEvent(display, &taken), 0);
    EXPECT_EQ(peeked.xany.serial, taken.xany.serial);
    EXPECT_EQ(peeked.xexpose.x, 7);
    EXPECT_EQ(taken.xexpose.x, 7);
    EXPECT_EQ(taken.xany.display, display);
    EXPECT_EQ(taken.xany.send_event, 0);
    // The comparison covers the whole union, not just the Expose members, so both calls must fill
    // in every byte of their XEvent.
    EXPECT_EQ(std::memcmp(&peeked, &taken, sizeof peeked), 0);
}

TEST_F(EventQueue, CheckTypedPicksFromTheMiddleAndKeepsTheOrder) {
    QueueExpose(1);
    QueueConfigure(180);
    QueueExpose(2);
    XEvent event;
    // The queue holds Expose 1, ConfigureNotify 180, Expose 2. The search passes over the first
    // entry and removes the middle one.
    ASSERT_TRUE(XCheckTypedEvent(display, ConfigureNotify, &event));
    EXPECT_EQ(event.type, ConfigureNotify);
    EXPECT_EQ(event.xconfigure.width, 180);
    XEvent first;
    XPeekEvent(display, &first);
    EXPECT_EQ(first.type, Expose);
    EXPECT_EQ(first.xexpose.x, 1) << "the Expose stays first";

    // No match: False, the event untouched, the queue unchanged.
    std::memset(&event, 0x5A, sizeof event);
    // The 0x5A fill makes a write by the failing call show up in the comparison with this copy.
    XEvent untouched = event;
    EXPECT_FALSE(XCheckTypedEvent(display, KeyPress, &event));
    EXPECT_EQ(std::memcmp(&event, &untouched, sizeof event), 0);
    EXPECT_EQ(Remaining(), (std::vector<int>{Expose, Expose}));
}

// The queue starts as ClientMessage, Expose, ConfigureNotify. A ClientMessage belongs to no mask
// bit, so mask searches step over it even at the head, and it is still there for the typed search
// at the end.
TEST_F(EventQueue, CheckMaskNeverMatchesAClientMessage) {
    QueueClose();
    QueueExpose(1);
    QueueConfigure(170);
    XEvent event;
    ASSERT_TRUE(XCheckMaskEvent(display, StructureNotifyMask, &event));
    EXPECT_EQ(event.type, ConfigureNotify);
    ASSERT_TRUE(XCheckMaskEvent(display, 0xFFFFFFFF, &event));
    EXPECT_EQ(event.type, Expose) << "the first event that answers to a mask";
    EXPECT_FALSE(XCheckMaskEvent(display, 0xFFFFFFFF, &event)) << "every bit set, yet no ClientMessage";
    // A mask of 0 shares no bit with an event type, so it finds nothing.
    EXPECT_FALSE(XCheckMaskEvent(display, 0, &event));
    ASSERT_TRUE(XCheckTypedEvent(display, ClientMessage, &event));
    EXPECT_EQ(event.type, ClientMessage);
    EXPECT_EQ(XPending(display), 0);
}

TEST_F(EventQueue, CheckMaskUsesTheTypeTable) {
    struct Case {
        long mask;
        int type;
    } cases[] = {{ExposureMask, Expose},
                 {StructureNotifyMask, ConfigureNotify},
                 {ButtonPressMask, ButtonPress},
                 {ButtonReleaseMask, ButtonRelease},
                 {PointerMotionMask, MotionNotify}};
    // The rounds use widths 161 to 165, none of which equals the 200 of SetUp.
    int width = 160;
    for (const Case &c : cases) {
        SCOPED_TRACE("mask " + std::to_string(c.mask));
        QueueExpose(1);
        QueueConfigure(++width);  // a new size each time, or no event
        SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(3, 4));
        // A delta of 120 is one wheel notch, which queues a ButtonPress and a ButtonRelease. One
        // message thus serves both button cases.
        SendMessageW(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), MAKELPARAM(50, 50));
        XEvent event;
        ASSERT_TRUE(XCheckMaskEvent(display, c.mask, &event));
        EXPECT_EQ(event.type, c.type);
        // No key was sent in this round, so the key masks must find nothing among the four events
        // left.
        EXPECT_FALSE(XCheckMaskEvent(display, KeyPressMask | KeyReleaseMask, &event));
        // Throws away those four events, so the next round's match cannot come from this one.
        XSync(display, True);
    }
}

TEST_F(EventQueue, SyncDiscardsEvenWhatThePumpProduces) {
    QueueExpose(1);
    PostMessageW(hwnd, WM_CLOSE, 0, 0);  // translated only by the pump inside XSync
    EXPECT_EQ(XSync(display, True), 0);
    EXPECT_EQ(XPending(display), 0);

    QueueExpose(1);
    PostMessageW(hwnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(XSync(display, False), 0);
    // The Expose was queued directly, before the pump translated WM_CLOSE, so it comes first.
    EXPECT_EQ(Remaining(), (std::vector<int>{Expose, ClientMessage})) << "XSync(False) keeps them";
}

TEST_F(EventQueue, QuitMessageBecomesACloseRequestWithoutAWindow) {
    PostQuitMessage(0);
    std::vector<XEvent> events = CollectCount(display, ClientMessage, 1);
    std::vector<XEvent> messages = OfTypes(events, {ClientMessage});
    ASSERT_EQ(messages.size(), 1u) << Describe(events);
    // WM_QUIT belongs to the thread and not to a window, hence the window id 0.
    EXPECT_EQ(messages[0].xclient.window, 0u);
    EXPECT_EQ(messages[0].xclient.message_type, XInternAtom(display, "WM_PROTOCOLS", True));
    EXPECT_EQ(messages[0].xclient.format, 32);
    EXPECT_EQ(Atom(messages[0].xclient.data.l[0]), XInternAtom(display, "WM_DELETE_WINDOW", True));
    // XInternAtom with True gives 0 for an unknown name, so the comparison above could hold with 0
    // on both sides. This rules that out.
    EXPECT_NE(messages[0].xclient.data.l[0], 0);
    // A request made from WM_QUIT carries no time, while one made from WM_CLOSE has the tick count
    // here.
    EXPECT_EQ(messages[0].xclient.data.l[1], 0);

    // The pump goes on after WM_QUIT: a message behind it is still translated.
    PostQuitMessage(0);
    PostMessageW(hwnd, WM_CLOSE, 0, 0);
    events = CollectCount(display, ClientMessage, 2);
    messages = OfTypes(events, {ClientMessage});
    ASSERT_EQ(messages.size(), 2u) << Describe(events);
}

// One thread blocks in XNextEvent on an empty queue while this one takes the lock and queues an
// event. If the wait kept the lock, no other thread could supply the event it waits for.
TEST_F(EventQueue, NextEventWaitsWithoutTheLock) {
    std::atomic<DWORD> waiter_id{0};
    std::atomic<bool> returned{false};
    XEvent received{};
    std::thread waiter([&] {
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);  // gives the thread its queue
        // The id is published after the message queue exists, because PostThreadMessageW fails for
        // a thread without one.
        waiter_id = GetCurrentThreadId();
        XNextEvent(display, &received);
        returned = true;
    });
    const DWORD start = GetTickCount();
    while (!waiter_id && GetTickCount() - start < kWaitMs) Sleep(1);
    Sleep(100);  // let it reach WaitMessage

    // While it waits, the lock is free for this thread.
    bool locked = false;
    while (GetTickCount() - start < kWaitMs && !(locked = GlobalLock().try_lock())) Sleep(1);
    ASSERT_TRUE(locked) << "XNextEvent held the lock while waiting";
    GlobalLock().unlock();
    EXPECT_FALSE(returned) << "nothing was queued yet";

    // This puts the Expose in the queue without a Win32 message, so it cannot wake WaitMessage by
    // itself.
    QueueExpose(9);
    // Wake its WaitMessage; its next pass finds the Expose.
    while (!returned && GetTickCount() - start < 2 * kWaitMs) {
        // WM_NULL has no effect of its own and just makes WaitMessage return.
        PostThreadMessageW(waiter_id, WM_NULL, 0, 0);
        Sleep(10);
    }
    if (!returned) {
        // Joining would hang on the blocked thread, and destroying a joinable std::thread ends the
        // process.
        waiter.detach();
        FAIL() << "XNextEvent did not return after an event was queued";
    }
    waiter.join();
    EXPECT_EQ(received.type, Expose);
    EXPECT_EQ(received.xexpose.x, 9);
}

TEST_F(EventQueue, NullEventPointersLeaveTheQueueAlone) {
    QueueExpose(1);
    EXPECT_FALSE(XCheckTypedEvent(display, Expose, nullptr));
    EXPECT_FALSE(XCheckMaskEvent(display, ExposureMask, nullptr));
    // With a null pointer the call returns at once and removes nothing, so the Expose is still
    // counted below.
    EXPECT_EQ(XNextEvent(display, nullptr), 0);
    EXPECT_EQ(XPeekEvent(display, nullptr), 0);
    EXPECT_EQ(XPending(display), 1);
}

TEST_F(EventQueue, AClosedDisplayHasNoEvents) {
    QueueExpose(1);
    XCloseDisplay(display);
    XEvent event;
    EXPECT_EQ(XPending(nullptr), 0);
    EXPECT_FALSE(XCheckTypedEvent(nullptr, Expose, &event));
    EXPECT_FALSE(XCheckMaskEvent(nullptr, ExposureMask, &event));
    EXPECT_EQ(XSync(nullptr, True), 0);
    // The member gets a new display, since the old pointer is no longer valid after the close.
    display = XOpenDisplay(nullptr);
    EXPECT_EQ(XPending(display), 0) << "events queued before the close are gone";
}

}  // namespace
