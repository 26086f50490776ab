// The display record, the screen constants, the global lock and UTF-8 input.
// GoogleTest first: the Xlib macro None would clash with its internals.
#include <gtest/gtest.h>

#include "core/display_state.h"
#include "gfx/gfx_state.h"

#include <atomic>
#include <thread>

// The test target wraps the layer's lock accessor (-Wl,--wrap), so a test
// can see another thread arrive at the lock instead of sleeping and hoping
// it has.
std::atomic<std::thread::id> g_watched_thread{};
std::atomic<bool> g_other_thread_asked{false};

extern "C" std::recursive_mutex &__real__Z10GlobalLockv();
extern "C" std::recursive_mutex &__wrap__Z10GlobalLockv() {
    if (g_watched_thread.load() != std::thread::id() && std::this_thread::get_id() != g_watched_thread.load())
        g_other_thread_asked = true;
    return __real__Z10GlobalLockv();
}

namespace {

TEST(ScreenConstants, AnswerWithoutADisplay) {
    EXPECT_EQ(XRootWindow(nullptr, 0), 1u) << "the root is 1 even before XOpenDisplay";
    EXPECT_EQ(XDefaultGC(nullptr, 0), nullptr);
    EXPECT_EQ(XDefaultScreen(nullptr), 0);
}

TEST(ScreenConstants, FixedAnswersOfTheOpenDisplay) {
    Display *display = XOpenDisplay(nullptr);
    EXPECT_EQ(XDefaultScreen(display), 0);
    EXPECT_EQ(XRootWindow(display, 0), 1u);
    EXPECT_EQ(XBlackPixel(display, 0), 0u);
    EXPECT_EQ(XWhitePixel(display, 0), 0xFFFFFFu);
    EXPECT_EQ(XDefaultDepth(display, 0), 32);
    EXPECT_EQ(XDefaultColormap(display, 0), 1u);
    EXPECT_EQ(XDisplayWidth(display, 0), GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(XDisplayHeight(display, 0), GetSystemMetrics(SM_CYSCREEN));
    EXPECT_GT(XDisplayWidth(display, 0), 0);
    EXPECT_NE(XDefaultGC(display, 0), nullptr) << "XOpenDisplay makes the default GC";
    XCloseDisplay(display);
}

TEST(ScreenConstants, TheDisplayIsItsVisual) {
    Display *display = XOpenDisplay(nullptr);
    Visual *visual = XDefaultVisual(display, 0);
    EXPECT_EQ(static_cast<void *>(visual), static_cast<void *>(display));
    EXPECT_EQ(visual->visualid, 0x21u);
    EXPECT_EQ(visual->c_class, TrueColor);
    EXPECT_EQ(visual->red_mask, 0xFF0000u);
    EXPECT_EQ(visual->green_mask, 0xFF00u);
    EXPECT_EQ(visual->blue_mask, 0xFFu);
    EXPECT_EQ(visual->bits_per_rgb, 8);
    EXPECT_EQ(visual->map_entries, 256);
    XCloseDisplay(display);
}

// The widths are facts of the declarations, so the compiler checks them.
static_assert(sizeof(XID) == 4 && sizeof(Atom) == 4 && sizeof(Time) == 4 && sizeof(KeySym) == 4,
              "the layer's ids are 32-bit");
static_assert(sizeof(long) == 4, "the layer's Xlib long is 32-bit");
static_assert(sizeof(XEvent) == 24 * sizeof(long), "XEvent is 24 longs");

TEST(Declarations, HaveTheProtocolValues) {
    EXPECT_EQ(KeyPress, 2);
    EXPECT_EQ(ExposureMask, 0x8000L);
    EXPECT_EQ(GXcopy, 3);
    EXPECT_EQ(StructureNotifyMask, 0x20000L);
}

TEST(Extensions, NoneExist) {
    int major = 7, event = 7, error = 7;
    EXPECT_EQ(XQueryExtension(nullptr, "RENDER", &major, &event, &error), False);
    EXPECT_EQ(major, 0);
    EXPECT_EQ(event, 0);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(XQueryExtension(nullptr, "RENDER", nullptr, nullptr, nullptr), False);
    EXPECT_EQ(XFree(nullptr), 1);
    EXPECT_EQ(XFree(malloc(16)), 1);
    EXPECT_EQ(XInitThreads(), 1);
}

TEST(Utf8ToUtf16, Cases) {
    struct Case {
        const char *text;
        std::wstring expected;
    } cases[] = {
        {nullptr, L""},
        {"", L""},
        {"abc", L"abc"},
        {"caf\xC3\xA9", L"caf\u00E9"},          // two-byte sequence: one unit
        {"\xF0\x9F\x98\x80", L"\xD83D\xDE00"},  // beyond the BMP: a surrogate pair
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const std::wstring result = Utf8ToUtf16(cases[i].text);
        EXPECT_EQ(result, cases[i].expected) << "case " << i;
        EXPECT_EQ(result.find(L'\0'), std::wstring::npos) << "case " << i << ": no NUL unit";
    }
    // Invalid UTF-8 is converted the platform's way; it must neither crash nor be empty.
    EXPECT_FALSE(Utf8ToUtf16("a\xFF" "b").empty());
}

TEST(GlobalLock, IsRecursiveWithinOneThread) {
    Display *display = XOpenDisplay(nullptr);
    XLockDisplay(display);
    XLockDisplay(display);
    // Entry points take the lock again on the thread that holds it.
    const Pixmap pixmap = XCreatePixmap(display, 1, 2, 2, 24);
    EXPECT_NE(pixmap, 0u);
    XUnlockDisplay(display);
    XUnlockDisplay(display);
    XCloseDisplay(display);
}

TEST(GlobalLock, HoldsBackOtherThreadsUntilUnlocked) {
    Display *display = XOpenDisplay(nullptr);
    std::atomic<bool> done{false};
    XLockDisplay(display);
    const std::thread::id main_thread = std::this_thread::get_id();
    g_watched_thread = main_thread;
    std::thread other([&] {
        XCreatePixmap(display, 1, 2, 2, 24);
        done = true;
    });
    // Wait until the other thread's entry point asks for the lock; from then
    // on only the lock stands between it and `done`.
    while (!g_other_thread_asked.load()) std::this_thread::yield();
    EXPECT_FALSE(done.load()) << "another thread's entry point ran while the lock was held";
    XUnlockDisplay(display);
    other.join();
    EXPECT_TRUE(done.load());
    XCloseDisplay(display);
}

TEST(OpenClose, CloseTwiceAndReopen) {
    Display *display = XOpenDisplay(nullptr);
    GC first_default = XDefaultGC(display, 0);
    GC made = XCreateGC(display, 1, 0, nullptr);
    XCreatePixmap(display, 1, 8, 8, 32);
    XGCValues values{};
    EXPECT_EQ(XCloseDisplay(display), 0);
    EXPECT_EQ(XCloseDisplay(display), 0) << "closing a closed display is harmless";
    EXPECT_EQ(g_display, nullptr);
    EXPECT_TRUE(DrawableRegistry().empty());
    EXPECT_EQ(XChangeGC(display, made, GCForeground, &values), 0) << "a GC of the closed display";
    EXPECT_EQ(XChangeGC(display, first_default, GCForeground, &values), 0)
        << "the default GC is an ordinary GC and goes with the others";
    EXPECT_TRUE(FontTable().empty());

    EXPECT_EQ(XDefaultGC(display, 0), nullptr) << "a closed display has no default GC";
    Display *closed = display;
    display = XOpenDisplay(nullptr);
    EXPECT_NE(display, closed) << "a reopened display never takes a closed one's address";
    GC second_default = XDefaultGC(display, 0);
    EXPECT_EQ(XChangeGC(display, second_default, GCForeground, &values), 1) << "the new display's default GC";
    EXPECT_NE(second_default, first_default);
    EXPECT_NE(second_default, made);
    XCloseDisplay(display);
}

}  // namespace
