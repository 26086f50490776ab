// XFlush makes the present visible on the screen at once: a program that
// draws, flushes and then sleeps (never looking at its queue again) shows its
// drawing. The screen is read through the desktop's device context, which
// under Wine reads the X screen itself, not the window's own copy.
#include "test_window.h"

#include <string>
#include "../support/start_process.h"

namespace {

// Starts the helper next to this executable with the arguments; its process
// handle, or NULL.
HANDLE StartHelper(const std::string &arguments) {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string helper(path, length);
    helper = helper.substr(0, helper.find_last_of("\\/") + 1) + "core_flush_helper.exe";
    std::string command = "\"" + helper + "\" " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!RetryCreateProcessA(helper.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return nullptr;
    CloseHandle(process.hThread);
    return process.hProcess;
}

uint32_t ScreenPixel(POINT point) {
    HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, point.x, point.y);
    ReleaseDC(nullptr, screen);
    return (uint32_t(GetRValue(colour)) << 16) | (uint32_t(GetGValue(colour)) << 8) | GetBValue(colour);
}

struct FlushCase {
    const char *name;
    uint32_t colour;
};

const FlushCase kCases[] = {{"red", 0xFF0000}, {"green", 0x00C000}};

TEST(FlushVisible, DrawingShowsOnTheScreenWhileTheProgramSleeps) {
    for (const FlushCase &c : kCases) {
        SCOPED_TRACE(std::string("case ") + c.name);
        const std::string event_name = std::string("pellmark_flush_") + c.name;
        HANDLE flushed = CreateEventA(nullptr, TRUE, FALSE, event_name.c_str());
        ASSERT_NE(flushed, nullptr);
        const std::string title = std::string("pellmark flush ") + c.name;
        char colour[16];
        snprintf(colour, sizeof colour, "%06X", unsigned(c.colour));
        HANDLE helper = StartHelper(event_name + " \"" + title + "\" " + colour);
        ASSERT_NE(helper, nullptr) << "the helper did not start";

        const HANDLE waits[2] = {flushed, helper};
        const DWORD woke = WaitForMultipleObjects(2, waits, FALSE, 20000);
        EXPECT_EQ(woke, WAIT_OBJECT_0) << "the helper never flushed (or exited first)";
        HWND hwnd = FindWindowA(nullptr, title.c_str());
        ASSERT_NE(hwnd, nullptr) << "no window titled '" << title << "'";
        POINT centre{80, 60};
        ClientToScreen(hwnd, &centre);

        // The helper sleeps from here on. The X server shows the frame after
        // its requests are processed: look until it does, within a bound far
        // shorter than the helper's sleep.
        uint32_t seen = 0;
        for (int look = 0; look < 200 && seen != c.colour; ++look) {
            seen = ScreenPixel(centre);
            if (seen != c.colour) Sleep(10);
        }
        EXPECT_EQ(seen, c.colour) << "screen at (" << centre.x << ", " << centre.y << ")";

        TerminateProcess(helper, 0);
        WaitForSingleObject(helper, 5000);
        CloseHandle(helper);
        CloseHandle(flushed);
    }
}

}  // namespace
