// The programs of examples/ run as a user runs them, with nothing set: they
// link the library for ported programs, whose default is the X server's
// behaviour, and PELLMARK_XLIB_COMPAT is removed from this process and so
// from the environment each example inherits. Each is started, its window found, its pixels read from the screen,
// its quit input sent (a key, or the close box), and its exit status checked.
#include <windows.h>

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "../support/start_process.h"

namespace {

// Unset before the layer reads it (once, at the first call), for this process
// and, through the environment block, for every example it starts.
const bool kCompatUnset = [] {
    SetEnvironmentVariableW(L"PELLMARK_XLIB_COMPAT", nullptr);
    _putenv("PELLMARK_XLIB_COMPAT=");
    return true;
}();

constexpr DWORD kPatience = 20000;  // a bound on waiting, not a timing requirement

std::wstring ExampleDirectory() {
    std::string dir = PELLMARK_EXAMPLES_DIR;
    std::wstring wide(dir.begin(), dir.end());
    for (wchar_t &c : wide)
        if (c == L'/') c = L'\\';
    if (!wide.empty() && wide[0] == L'\\') wide = L"Z:" + wide;  // Wine's drive for the Unix root
    return wide;
}

uint32_t ScreenPixel(int x, int y) {
    HDC dc = GetDC(nullptr);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(nullptr, dc);
    return (uint32_t(GetRValue(colour)) << 16) | (uint32_t(GetGValue(colour)) << 8) | GetBValue(colour);
}

struct Found {
    DWORD pid;
    HWND hwnd;
};

BOOL CALLBACK FindVisibleWindow(HWND hwnd, LPARAM param) {
    auto *found = reinterpret_cast<Found *>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid != found->pid || !IsWindowVisible(hwnd)) return TRUE;
    found->hwnd = hwnd;
    return FALSE;
}

// A client position with the colour it must show; with any_column, some
// pixel of that row of the client area must show it (for moving things).
struct PixelCheck {
    int x, y;
    uint32_t colour;
    bool any_column;
};

std::string Hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", unsigned(value));
    return text;
}

// Empty when every check holds, else the first that does not.
std::string FirstMismatch(HWND hwnd, const std::vector<PixelCheck> &checks) {
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    RECT client{};
    GetClientRect(hwnd, &client);
    for (const PixelCheck &check : checks) {
        if (check.any_column) {
            bool seen = false;
            for (int x = 0; x < client.right && !seen; ++x)
                seen = ScreenPixel(origin.x + x, origin.y + check.y) == check.colour;
            if (!seen) return "no pixel of row " + std::to_string(check.y) + " is " + Hex(check.colour);
            continue;
        }
        const uint32_t actual = ScreenPixel(origin.x + check.x, origin.y + check.y);
        if (actual != check.colour)
            return "(" + std::to_string(check.x) + ", " + std::to_string(check.y) + ") is " + Hex(actual) +
                   ", expected " + Hex(check.colour);
    }
    return "";
}

enum class Quit { Key, CloseBox };

struct ExampleCase {
    const wchar_t *program;
    Quit quit;
    WPARAM key;  // the virtual key for Quit::Key
    std::vector<PixelCheck> checks;
    bool waits_for_map_notify;
    // For a program that pastes and copies: the platform clipboard's text
    // before it starts, and what it must hold once the program has copied.
    const wchar_t *clipboard_before = nullptr;
    const wchar_t *clipboard_after = nullptr;
};

const ExampleCase kExamples[] = {
    {L"hello.exe", Quit::Key, VK_ESCAPE, {{30, 30, 0xFF0000, false}, {200, 100, 0xFFFFFF, false}}, false},
    {L"hello_cpp.exe", Quit::CloseBox, 0, {{110, 50, 0xFF0000, false}, {5, 5, 0xFFFFFF, false}}, false},
    {L"bounce.exe", Quit::Key, 'Q',
     {{5, 5, 0x000080, false}, {5, 90, 0x00A000, false}, {0, 70, 0xFFFF00, true}}, false},
    // "#0f0" is green 0xF000 (a #RGB digit is a channel's top four bits), so 0xF0.
    {L"colors.exe", Quit::Key, VK_SPACE,
     {{50, 40, 0xFF6347, false}, {140, 40, 0x00F000, false}, {230, 40, 0x87CEFA, false},
      {295, 135, 0xFFFFFF, false}},
     true},
    // Green once the paste brought text; the copy puts "clipboard.c got: "
    // and that text on the platform clipboard.
    {L"clipboard.exe", Quit::Key, 'Q', {{30, 30, 0x00C000, false}, {350, 55, 0xFFFFFF, false}}, false,
     L"pasted into clipboard.c", L"clipboard.c got: pasted into clipboard.c"},
    // Child windows: the navy status line, a grey button inside its black
    // border, the panel's white between the buttons.
    {L"button_panel.exe", Quit::Key, 'Q',
     {{290, 5, 0x000080, false}, {15, 40, 0x000000, false}, {70, 75, 0xC0C0C0, false},
      {105, 60, 0xFFFFFF, false}, {150, 110, 0xFFFFFF, false}},
     false},
};

std::string Name(const wchar_t *program) {
    std::string name;
    for (const wchar_t *c = program; *c; ++c) name += char(*c);
    return name;
}

// What the examples rely on of the layer, asked of it in this process: a
// mapped window that selected StructureNotifyMask gets MapNotify, and with
// the X behaviour XPending shows what was drawn, as Xlib's event calls flush.
struct LayerAbilities {
    bool map_notify = false;
    bool pending_presents = false;
};

LayerAbilities Probe() {
    LayerAbilities abilities;
    Display *display = XOpenDisplay(nullptr);
    if (!display) return abilities;
    const Window w = XCreateSimpleWindow(display, 1, 0, 0, 64, 64, 0, 0, 0xFFFFFF);
    XSelectInput(display, w, StructureNotifyMask);
    XMapWindow(display, w);
    XEvent event;
    XPending(display);
    abilities.map_notify = XCheckTypedEvent(display, MapNotify, &event);
    GC gc = XCreateGC(display, w, 0, nullptr);
    XSetForeground(display, gc, 0x2040C0);
    XFillRectangle(display, w, gc, 0, 0, 64, 64);
    XPending(display);
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);  // Wine shows a present at a look at the queue
    HWND hwnd = FindWindowW(nullptr, L"Pellmark");
    Found found{GetCurrentProcessId(), nullptr};
    EnumWindows(FindVisibleWindow, reinterpret_cast<LPARAM>(&found));
    if (!hwnd) hwnd = found.hwnd;
    if (hwnd) {
        POINT origin{0, 0};
        ClientToScreen(hwnd, &origin);
        abilities.pending_presents = ScreenPixel(origin.x + 32, origin.y + 32) == 0x2040C0;
    }
    XFreeGC(display, gc);
    XCloseDisplay(display);
    return abilities;
}

void SetClipboardText(const wchar_t *text) {
    if (!OpenClipboard(nullptr)) return;
    EmptyClipboard();
    const size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (block) {
        memcpy(GlobalLock(block), text, bytes);
        GlobalUnlock(block);
        if (!SetClipboardData(CF_UNICODETEXT, block)) GlobalFree(block);
    }
    CloseClipboard();
}

std::wstring ClipboardText() {
    std::wstring text;
    if (!OpenClipboard(nullptr)) return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto *units = static_cast<const wchar_t *>(GlobalLock(data))) text = units;
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

std::string Narrow(const std::wstring &text) {
    std::string narrow;
    for (wchar_t c : text) narrow += c < 0x80 ? char(c) : '?';
    return narrow;
}

class Examples : public ::testing::TestWithParam<ExampleCase> {};

TEST_P(Examples, ShowsItsWindowAndQuitsOnItsInput) {
    const ExampleCase &example = GetParam();
    const std::string name = Name(example.program);
    static const LayerAbilities abilities = Probe();
    if (example.waits_for_map_notify && !abilities.map_notify)
        GTEST_SKIP() << name << " waits for MapNotify, which this layer does not queue yet";
    ASSERT_TRUE(abilities.pending_presents)
        << name << " relies on the event calls showing what was drawn, the X behaviour the library "
        << "for ported programs has with PELLMARK_XLIB_COMPAT unset";

    if (example.clipboard_before) SetClipboardText(example.clipboard_before);
    // The pointer away from where the windows open, so nothing starts lit up.
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
    const std::wstring path = ExampleDirectory() + L"\\" + example.program;
    std::wstring command = L"\"" + path + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    ASSERT_TRUE(RetryCreateProcessW(path.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &info))
        << name << ": cannot start, error " << GetLastError();
    CloseHandle(info.hThread);

    Found found{info.dwProcessId, nullptr};
    std::string mismatch = "no window";
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < kPatience) {
        if (!found.hwnd) EnumWindows(FindVisibleWindow, reinterpret_cast<LPARAM>(&found));
        if (found.hwnd) {
            mismatch = FirstMismatch(found.hwnd, example.checks);
            if (mismatch.empty()) break;
        }
        if (WaitForSingleObject(info.hProcess, 50) == WAIT_OBJECT_0) {
            mismatch = "ended before its window showed what it draws";
            break;
        }
    }
    EXPECT_EQ(mismatch, "") << name;
    if (example.clipboard_after) {
        std::wstring text;
        const DWORD copy_start = GetTickCount();
        while ((text = ClipboardText()) != example.clipboard_after && GetTickCount() - copy_start < kPatience)
            Sleep(50);
        EXPECT_EQ(Narrow(text), Narrow(example.clipboard_after)) << name << ": the platform clipboard";
    }

    if (found.hwnd) {
        if (example.quit == Quit::Key) {
            PostMessageW(found.hwnd, WM_KEYDOWN, example.key, 1);
            PostMessageW(found.hwnd, WM_KEYUP, example.key, LPARAM(0xC0000001));
        } else {
            PostMessageW(found.hwnd, WM_CLOSE, 0, 0);
        }
    }
    const bool ended = WaitForSingleObject(info.hProcess, kPatience) == WAIT_OBJECT_0;
    EXPECT_TRUE(ended) << name << " did not quit on its input";
    if (!ended) TerminateProcess(info.hProcess, 99);
    DWORD status = 99;
    GetExitCodeProcess(info.hProcess, &status);
    if (ended) {
        EXPECT_EQ(status, 0u) << name << " exit status";
    }
    CloseHandle(info.hProcess);
}

INSTANTIATE_TEST_SUITE_P(Programs, Examples, ::testing::ValuesIn(kExamples),
                         [](const ::testing::TestParamInfo<ExampleCase> &param) {
                             std::string name = Name(param.param.program);
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
