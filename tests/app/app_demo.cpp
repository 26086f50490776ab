// The demo end to end, as a separate process: exit statuses, the screenshot
// file, and the interactive program driven by real input.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>
#include "../support/start_process.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFileSize = 1185615;  // 15-byte header + 760 x 520 x 3

// Widens char by char without decoding, so arguments must be plain ASCII.
std::wstring widen(const std::string &text) { return std::wstring(text.begin(), text.end()); }

// The demo sits in the build tree's app folder; this test two levels below.
std::wstring demo_executable() {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    // The relative path starts at this test's own executable, not at the current directory, and is
    // normalized as text, without looking at the disk.
    return (fs::path(self).parent_path() / PELLMARK_DEMO_RELATIVE).lexically_normal().wstring();
}

std::string read_file(const fs::path &path) {
    // Binary mode keeps every byte, which the size and offset checks need. A file that cannot be
    // opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string without_returns(std::string text) {
    std::string result;
    for (char c : text)
        if (c != '\r') result += c;
    return result;
}

// One demo process, with its standard output and error going to files.
class DemoProcess {
public:
    DemoProcess(const std::vector<std::string> &args, const fs::path &folder) : folder_(folder) {
        // Each argument gets its own quotes, so spaces survive. Nothing is escaped, so an argument
        // must not contain a quote itself.
        std::wstring command = L"\"" + demo_executable() + L"\"";
        for (const std::string &arg : args) command += L" \"" + widen(arg) + L"\"";
        SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
        // The handle must be inheritable for the child to write through it. CREATE_ALWAYS drops
        // the output of an earlier run in the same folder, and FILE_SHARE_READ lets out() open the
        // file while this handle is still held.
        out_ = CreateFileW((folder / "demo-stdout.txt").wstring().c_str(), GENERIC_WRITE,
                           FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
        err_ = CreateFileW((folder / "demo-stderr.txt").wstring().c_str(), GENERIC_WRITE,
                           FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = out_;
        startup.hStdError = err_;
        std::wstring folder_name = folder.wstring();
        // The command line goes in as a mutable buffer because CreateProcessW may modify it. The
        // folder becomes the child's current directory, so a relative name such as frame.ppm lands
        // there.
        started_ = RetryCreateProcessW(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr,
                                  folder_name.c_str(), &startup, &info_) != 0;
    }
    ~DemoProcess() {
        if (started_) {
            // A demo that is still running is ended here with status 99. Termination is
            // asynchronous, so the second wait gives it up to five seconds to let go of its files
            // before the folder is deleted.
            if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT)
                TerminateProcess(info_.hProcess, 99);
            WaitForSingleObject(info_.hProcess, 5000);
            CloseHandle(info_.hProcess);
            CloseHandle(info_.hThread);
        }
        CloseHandle(out_);
        CloseHandle(err_);
    }
    bool started() const { return started_; }
    // The exit status, or -1 when the process is still running after timeout_ms.
    int wait(DWORD timeout_ms) {
        // A process that never started also gives -1.
        if (!started_ || WaitForSingleObject(info_.hProcess, timeout_ms) != WAIT_OBJECT_0) return -1;
        DWORD code = 0;
        GetExitCodeProcess(info_.hProcess, &code);
        return static_cast<int>(code);
    }
    // Standard output and error are in text mode: lines end in "\r\n" in the file.
    std::string out() { return without_returns(read_file(folder_ / "demo-stdout.txt")); }
    std::string err() { return without_returns(read_file(folder_ / "demo-stderr.txt")); }
    DWORD id() const { return info_.dwProcessId; }

private:
    fs::path folder_;
    HANDLE out_ = INVALID_HANDLE_VALUE, err_ = INVALID_HANDLE_VALUE;
    PROCESS_INFORMATION info_ = {};
    bool started_ = false;
};

class DemoTest : public testing::Test {
protected:
    void SetUp() override {
        // The folder carries the test's name, which keeps one test's files out of another's. It is
        // absolute because it serves both as the child's current directory and as the path this
        // process reads from.
        folder_ = fs::absolute("demo-run-" + std::string(testing::UnitTest::GetInstance()
                                                             ->current_test_info()
                                                             ->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // The child inherits this process's environment, so a theme set in the calling shell would
        // change the expected colours. A null value removes the variable.
        SetEnvironmentVariableW(L"PELLMARK_THEME", nullptr);
    }
    void TearDown() override {
        SetEnvironmentVariableW(L"PELLMARK_THEME", nullptr);
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    int run(const std::vector<std::string> &args, std::string *out = nullptr,
            std::string *err = nullptr) {
        DemoProcess demo(args, folder_);
        EXPECT_TRUE(demo.started()) << "CreateProcessW failed: " << GetLastError();
        // A demo still running after 30 seconds gives -1, which matches no expected status, and is
        // ended when demo goes out of scope.
        const int status = demo.wait(30000);
        if (out) *out = demo.out();
        if (err) *err = demo.err();
        return status;
    }
    fs::path folder_;
};

std::string join(const std::vector<std::string> &args) {
    std::string text;
    for (const std::string &arg : args) text += " " + arg;
    return text;
}

// Files the demo may have left behind: anything but the frame and the captured
// output.
std::string leftovers(const fs::path &folder) {
    std::string names;
    for (const fs::directory_entry &entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name != "frame.ppm" && name != "a-folder" && name.rfind("demo-std", 0) != 0)
            names += name + " ";
    }
    return names;
}

std::string pixel_bytes(const std::string &file, int x, int y) {
    // Rows follow the 15-byte header without padding: pixel (100, 450) starts at 15 + (450 * 760 +
    // 100) * 3 = 1026315. The file must have its full size, as the offset is not checked here.
    const size_t offset = 15 + (size_t(y) * 760 + x) * 3;
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02x%02x%02x", (unsigned char)file[offset],
                  (unsigned char)file[offset + 1], (unsigned char)file[offset + 2]);
    return hex;
}

TEST_F(DemoTest, ScreenshotFileAndThemes) {
    struct ShotCase {
        std::vector<std::string> args;
        // Expected colours as pixel_bytes() writes them. The triangle's colour is also that of the
        // filled progress bar.
        const char *corner, *triangle, *panel;
    };
    // The theme option counts before or after --shot and in either spelling, and of two --shot
    // options the first names the file.
    const ShotCase cases[] = {
        {{"--shot", "frame.ppm"}, "ffffff", "0969da", "f6f8fa"},
        {{"--theme", "nord", "--shot", "frame.ppm"}, "2e3440", "88c0d0", "3b4252"},
        {{"--shot", "frame.ppm", "--theme=nord"}, "2e3440", "88c0d0", "3b4252"},
        {{"--shot", "frame.ppm", "--shot", "other.ppm"}, "ffffff", "0969da", "f6f8fa"},
    };
    for (const ShotCase &c : cases) {
        // Without this, a run that writes nothing would pass on the previous case's frame.
        fs::remove(folder_ / "frame.ppm");
        std::string out, err;
        EXPECT_EQ(run(c.args, &out, &err), 0) << join(c.args);
        EXPECT_EQ(out, "") << join(c.args);
        EXPECT_EQ(err, "") << join(c.args);
        const std::string file = read_file(folder_ / "frame.ppm");
        // This has to stop the test: the pixel checks index into file and would run past the end
        // of a shorter one.
        ASSERT_EQ(file.size(), size_t(kFileSize)) << join(c.args);
        EXPECT_EQ(file.substr(0, 15), "P6\n760 520\n255\n") << join(c.args);
        EXPECT_EQ(pixel_bytes(file, 0, 0), c.corner) << join(c.args) << ": pixel (0, 0)";
        EXPECT_EQ(pixel_bytes(file, 370, 242), c.triangle) << join(c.args) << ": play triangle";
        EXPECT_EQ(pixel_bytes(file, 18, 300), c.panel) << join(c.args) << ": panel";
        EXPECT_EQ(pixel_bytes(file, 100, 450), c.triangle) << join(c.args) << ": progress at 35 %";
        EXPECT_FALSE(fs::exists(folder_ / "other.ppm"));
        EXPECT_EQ(leftovers(folder_), "") << join(c.args);
    }
}

TEST_F(DemoTest, ScreenshotReplacesAnExistingFile) {
    // The temporary stream closes at the end of this statement, so the demo finds the file closed.
    // The exact size below shows that the old contents were not kept in front of the new ones.
    std::ofstream(folder_ / "frame.ppm") << "old contents";
    EXPECT_EQ(run({"--shot", "frame.ppm"}), 0);
    EXPECT_EQ(fs::file_size(folder_ / "frame.ppm"), uintmax_t(kFileSize));
}

TEST_F(DemoTest, ScreenshotThatCannotBeWrittenEndsWithStatus1) {
    fs::create_directories(folder_ / "a-folder");
    for (const std::string name : {"missing-folder/frame.ppm", "a-folder"}) {
        std::string out, err;
        EXPECT_EQ(run({"--shot", name}, &out, &err), 1) << "--shot " << name;
        EXPECT_EQ(out, "") << name;
        EXPECT_EQ(err, "") << name;
        EXPECT_FALSE(fs::exists(folder_ / "missing-folder")) << name;
        EXPECT_TRUE(fs::is_directory(folder_ / "a-folder")) << name << ": the folder stays";
        EXPECT_EQ(leftovers(folder_), "") << name << ": no partial file";
    }
}

TEST_F(DemoTest, ThemeListAndErrors) {
    struct StatusCase {
        std::vector<std::string> args;
        const wchar_t *environment;  // PELLMARK_THEME
        int status;
        bool list_on_stdout, error_on_stderr;
    };
    // A --theme with no name, or with --shot next, asks for the list and takes no screenshot.
    // Names are case-sensitive, an empty name or -x counts as an unknown name, and a bad name in
    // PELLMARK_THEME fails in the same way.
    const StatusCase cases[] = {
        {{"--theme"}, nullptr, 0, true, false},
        {{"--theme", "--shot", "frame.ppm"}, nullptr, 0, true, false},
        {{"--theme", "Nord"}, nullptr, 2, false, true},
        {{"--theme="}, nullptr, 2, false, true},
        {{"--theme", "-x", "--shot", "frame.ppm"}, nullptr, 2, false, true},
        {{"--shot", "frame.ppm"}, L"bogus", 2, false, true},
        {{"--shot", "frame.ppm"}, L"dracula", 0, false, false},
    };
    for (const StatusCase &c : cases) {
        fs::remove(folder_ / "frame.ppm");
        SetEnvironmentVariableW(L"PELLMARK_THEME", c.environment);
        std::string out, err;
        const std::string label = join(c.args);
        EXPECT_EQ(run(c.args, &out, &err), c.status) << label;
        const std::string heading = "Available themes (--theme <name> or PELLMARK_THEME=<name>):\n";
        EXPECT_EQ(out.rfind(heading, 0) == 0, c.list_on_stdout) << label << ": stdout '" << out << "'";
        if (c.list_on_stdout) {
            // The heading and twelve lines after it.
            EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 13) << label;
        }
        if (c.error_on_stderr) {
            // The error takes exactly one line: the heading must start right after the first line
            // break.
            EXPECT_EQ(err.find(heading), err.find('\n') + 1) << label << ": the list follows the error";
        }
        EXPECT_EQ(err.rfind("error: unknown theme '", 0) == 0, c.error_on_stderr)
            << label << ": stderr '" << err << "'";
        // Only a successful run with --shot writes the frame.
        EXPECT_EQ(fs::exists(folder_ / "frame.ppm"), c.status == 0 && !c.list_on_stdout) << label;
    }
}

// ---- the interactive demo ---------------------------------------------------

// The demo's window once it is on the screen and drawn.
HWND find_demo_window(DWORD process) {
    // A thousand tries with 10 ms between them, so about ten seconds before giving up with null.
    for (int i = 0; i < 1000; ++i) {
        HWND hwnd = nullptr;
        // Passing the last hit back in continues the search after it, so another process's window
        // with the same class and title is passed over instead of ending the search.
        while ((hwnd = FindWindowExW(nullptr, hwnd, L"PellmarkXWin32", L"XVideoPlayer demo"))) {
            DWORD owner = 0;
            GetWindowThreadProcessId(hwnd, &owner);
            if (owner == process && IsWindowVisible(hwnd)) return hwnd;
        }
        Sleep(10);
    }
    return nullptr;
}

// The colour at client position (x, y), as 0x00RRGGBB.
uint32_t screen_pixel(HWND hwnd, int x, int y) {
    HDC dc = GetDC(hwnd);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(hwnd, dc);
    // COLORREF keeps red in the low byte, so the channels are reordered: pure red is read as
    // 0x0000FF and returned as 0xFF0000.
    return uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c);
}

// Waits until the pixel has the colour; false after about five seconds.
bool wait_for_pixel(HWND hwnd, int x, int y, uint32_t colour) {
    for (int i = 0; i < 500; ++i) {
        if (screen_pixel(hwnd, x, y) == colour) return true;
        Sleep(10);
    }
    return false;
}

void focus(HWND hwnd) {
    SetForegroundWindow(hwnd);
    // The switch may take effect late. After about a second the wait ends without an error, and
    // the input is sent anyway.
    for (int i = 0; i < 100 && GetForegroundWindow() != hwnd; ++i) Sleep(10);
}

void click(HWND hwnd, int x, int y, DWORD down = MOUSEEVENTF_LEFTDOWN,
           DWORD up = MOUSEEVENTF_LEFTUP) {
    focus(hwnd);
    POINT point = {x, y};
    ClientToScreen(hwnd, &point);
    // The button events carry no position and act wherever the cursor is, so it must be moved
    // first.
    SetCursorPos(point.x, point.y);
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = down;
    input[1].mi.dwFlags = up;
    SendInput(2, input, sizeof(INPUT));
}

void key(HWND hwnd, WORD vk, bool shift = false) {
    focus(hwnd);
    std::vector<INPUT> inputs;
    auto add = [&](WORD code, bool up) {
        INPUT in = {};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = code;
        in.ki.wScan = WORD(MapVirtualKeyW(code, MAPVK_VK_TO_VSC));
        in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(in);
    };
    // Shift encloses the key: key(hwnd, 'Q', true) sends Shift down, Q down, Q up, Shift up. A
    // single SendInput call keeps other input from coming between them.
    if (shift) add(VK_SHIFT, false);
    add(vk, false);
    add(vk, true);
    if (shift) add(VK_SHIFT, true);
    SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT));
}

class InteractiveDemo : public DemoTest {
protected:
    void start(const std::vector<std::string> &args = {}) {
        demo_ = std::make_unique<DemoProcess>(args, folder_);
        ASSERT_TRUE(demo_->started());
        hwnd_ = find_demo_window(demo_->id());
        ASSERT_NE(hwnd_, nullptr) << "no visible \"XVideoPlayer demo\" window";
        // The first frame: the progress bar reaches a third of the track.
        ASSERT_TRUE(wait_for_pixel(hwnd_, 100, 450, 0x0969da)) << "first frame not shown";
    }
    void TearDown() override {
        // The demo must be gone before the base class deletes the folder, because its open output
        // files would block the removal.
        demo_.reset();
        DemoTest::TearDown();
    }
    // The demo handles input in the order it arrives: once a seek to the start
    // sent afterwards shows, everything sent before it has been handled, and the
    // demo is still running. The progress bar must cover column 100 before.
    bool handled_and_still_running() {
        click(hwnd_, 28, 444);
        return wait_for_pixel(hwnd_, 100, 450, 0xffffff) && demo_->wait(0) == -1;
    }
    std::unique_ptr<DemoProcess> demo_;
    HWND hwnd_ = nullptr;
};

TEST_F(InteractiveDemo, ClicksSeekAndTogglePlay) {
    start();
    EXPECT_EQ(screen_pixel(hwnd_, 370, 242), 0x0969dau) << "paused: the triangle is shown";
    click(hwnd_, 28, 444);
    EXPECT_TRUE(wait_for_pixel(hwnd_, 100, 450, 0xffffff)) << "seek to 0: the bar is gone";
    // The previous click emptied the bar. Filling it again also covers column 100, which
    // handled_and_still_running() relies on further down.
    click(hwnd_, 732, 456);
    EXPECT_TRUE(wait_for_pixel(hwnd_, 700, 450, 0x0969da)) << "seek to the end";
    click(hwnd_, 40, 480);
    EXPECT_TRUE(wait_for_pixel(hwnd_, 370, 242, 0x000000)) << "playing: no triangle";
    click(hwnd_, 87, 472, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
    EXPECT_TRUE(wait_for_pixel(hwnd_, 370, 242, 0x0969da)) << "paused again (any button)";
    click(hwnd_, 380, 300);  // the video area is no control
    EXPECT_TRUE(handled_and_still_running()) << "the click in the video area";
    // No wait is needed: the helper has just shown that the click in the video area was handled.
    EXPECT_EQ(screen_pixel(hwnd_, 370, 242), 0x0969dau) << "still paused";
}

TEST_F(InteractiveDemo, LowerCaseQQuitsUpperCaseDoesNot) {
    start();
    key(hwnd_, 'Q', true);
    EXPECT_TRUE(handled_and_still_running()) << "Q (with Shift) does not quit";
    // The same virtual key without Shift is the lower-case letter, so only the Shift state differs
    // between the two halves of this test.
    key(hwnd_, 'Q');
    EXPECT_EQ(demo_->wait(10000), 0) << "q quits with status 0";
}

TEST_F(InteractiveDemo, EscapeQuits) {
    start();
    key(hwnd_, 'A');
    EXPECT_TRUE(handled_and_still_running()) << "a does not quit";
    key(hwnd_, VK_ESCAPE);
    EXPECT_EQ(demo_->wait(10000), 0);
}

TEST_F(InteractiveDemo, CloseBoxQuits) {
    start({"--shot"});  // "--shot" as the last argument names no file
    // Posting the message the close box leads to avoids having to find the box on the screen.
    PostMessageW(hwnd_, WM_CLOSE, 0, 0);
    EXPECT_EQ(demo_->wait(10000), 0);
    EXPECT_FALSE(fs::exists(folder_ / "--shot"));
}

}  // namespace
