// Golden frames: the demo's --shot output for no theme, for every theme and
// for the anti-aliased look, compared pixel for pixel with the references in
// tests/golden (made by scripts/golden, the only way they change).
#include <gtest/gtest.h>

#include <windows.h>

#include "tests/golden/font_probe.h"
#include "tests/golden/golden_cases.h"
#include "tests/golden/layer_font.h"
#include "tests/golden/platform_probe.h"
#include "tools/golden/box_filter.h"
#include "tools/golden/file_bytes.h"
#include "tools/golden/frame_diff.h"
#include "tools/golden/platform_record.h"
#include "tools/golden/png_file.h"
#include "tools/golden/ppm_file.h"

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <string>
#include <vector>
#include "../support/start_process.h"

namespace fs = std::filesystem;

namespace {

const std::string golden_dir = PELLMARK_GOLDEN_DIR;
const std::string gallery_dir = PELLMARK_GALLERY_DIR;
// Emptied when the suite starts, so it must name a folder that holds nothing worth keeping.
const std::string output_dir = PELLMARK_GOLDEN_OUTPUT;
const char *const regenerate = "if the change is intended, run scripts/golden";

// Widens byte by byte, which is right for ASCII text such as a theme id. A character of several
// UTF-8 bytes would come out as several wrong ones.
std::wstring widen(const std::string &text) { return std::wstring(text.begin(), text.end()); }

// Finds the demo relative to this test's own executable, so the result does not depend on the
// folder the test was started from.
std::wstring demo_executable() {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    return (fs::path(self).parent_path() / PELLMARK_DEMO_RELATIVE).lexically_normal().wstring();
}

// This process's environment without any PELLMARK_ variable, plus the given
// "NAME=value" entries: the demo sees exactly the switches a case sets, however
// the test itself was started.
std::wstring environment_with(const std::vector<std::wstring> &entries) {
    std::vector<std::wstring> all;
    wchar_t *block = GetEnvironmentStringsW();
    // The block is a run of null-terminated strings that ends with an empty one, so each step
    // skips the text and its terminator.
    for (const wchar_t *p = block; p && *p; p += wcslen(p) + 1) {
        std::wstring entry(p);
        std::wstring upper = entry;
        // Windows ignores case in variable names. Without this step an inherited
        // pellmark_antialias would slip through and change what the demo draws.
        for (wchar_t &c : upper) c = static_cast<wchar_t>(std::towupper(c));
        if (upper.rfind(L"PELLMARK_", 0) != 0) all.push_back(entry);
    }
    FreeEnvironmentStringsW(block);
    all.insert(all.end(), entries.begin(), entries.end());
    std::wstring result;
    for (const std::wstring &entry : all) result += entry + L'\0';
    // The second terminator ends the block, as in A=1, null, B=2, null, null. Without it the new
    // process would read on past the last entry.
    return result + L'\0';
}

// An empty error means that frame holds a decoded picture. A status of 0 is not enough, as the
// frame file may still be missing or unreadable, so callers check error first.
struct DemoRun {
    int status = -1;  // -1: not started or did not end within 30 s
    std::string error;
    RgbImage frame;
};

std::string read_text(const fs::path &path) {
    std::vector<uint8_t> bytes;
    read_file_bytes(path.string(), &bytes);
    return std::string(bytes.begin(), bytes.end());
}

// Runs the demo once with --shot and reads the frame back.
DemoRun run_demo(const std::string &theme, const std::vector<std::wstring> &environment) {
    DemoRun run;
    const fs::path folder = fs::path(output_dir) / "run";
    fs::create_directories(folder);
    const fs::path shot = folder / "frame.ppm";
    // Removes the frame of the run before. A demo that ended with status 0 but wrote nothing would
    // otherwise be judged by an old picture.
    fs::remove(shot);
    std::wstring command = L"\"" + demo_executable() + L"\"";
    if (!theme.empty()) command += L" --theme " + widen(theme);
    command += L" --shot \"" + shot.wstring() + L"\"";
    // The output handle has to be inheritable, and the process has to be started with inheritance
    // on as well; if either is missing, the demo's messages do not reach the file.
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    const fs::path messages = folder / "demo-output.txt";
    HANDLE out = CreateFileW(messages.wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                             CREATE_ALWAYS, 0, nullptr);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out;
    startup.hStdError = out;
    PROCESS_INFORMATION info = {};
    std::wstring block = environment_with(environment);
    const std::wstring folder_name = folder.wstring();
    // The command line goes in as a writable buffer, because CreateProcessW may change it in
    // place. The block holds wide characters, which the Unicode flag has to announce.
    if (!RetryCreateProcessW(nullptr, &command[0], nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT,
                        &block[0], folder_name.c_str(), &startup, &info)) {
        run.error =
            "the demo did not start (CreateProcessW error " + std::to_string(GetLastError()) + ")";
        // Closed after GetLastError has been read, since another system call may replace the error
        // code.
        CloseHandle(out);
        return run;
    }
    if (WaitForSingleObject(info.hProcess, 30000) == WAIT_OBJECT_0) {
        DWORD code = 0;
        GetExitCodeProcess(info.hProcess, &code);
        run.status = static_cast<int>(code);
    } else {
        // status stays -1 after a timeout; the 99 is not read back. The wait that follows gives
        // the process time to go before its output file is read and the next run reuses the
        // folder.
        TerminateProcess(info.hProcess, 99);
        WaitForSingleObject(info.hProcess, 5000);
    }
    CloseHandle(info.hProcess);
    CloseHandle(info.hThread);
    // Comes before read_text: while this write handle is open, a reader that does not share write
    // access cannot open the file.
    CloseHandle(out);
    if (run.status != 0) {
        run.error = "the demo ended with status " + std::to_string(run.status) + "; its output: '" +
                    read_text(messages) + "'";
        return run;
    }
    std::vector<uint8_t> bytes;
    std::string reason;
    if (!read_file_bytes(shot.string(), &bytes) ||
        !decode_ppm(bytes.data(), bytes.size(), &run.frame, &reason))
        run.error = "the demo's frame cannot be read: " + reason;
    return run;
}

// Puts the path into the error for both kinds of failure, a file that cannot be read and one that
// cannot be decoded, so callers can print it as it is. The image is meant for use after true.
bool read_png(const std::string &path, RgbImage *image, std::string *error) {
    std::vector<uint8_t> bytes;
    if (!read_file_bytes(path, &bytes)) {
        *error = path + " cannot be read";
        return false;
    }
    std::string reason;
    if (!decode_png(bytes.data(), bytes.size(), image, &reason)) {
        *error = path + ": " + reason;
        return false;
    }
    return true;
}

std::string reference_path(const std::string &name) { return golden_dir + "/" + name + ".png"; }

// Empty when the platform gives the font the references were drawn with;
// otherwise why the frames cannot match. Asked once per process.
const std::string &font_problem() {
    // The lambda runs on the first call, and its answer is kept for the rest of the process. It
    // stops at the first obstacle: no font list, a list that does not parse, no entry for the
    // demo's font, or a font on this system that differs from that entry.
    static const std::string problem = [] {
        const std::string path = golden_dir + "/fonts.txt";
        std::vector<uint8_t> bytes;
        if (!read_file_bytes(path, &bytes))
            return "there is no font list " + path + " (run scripts/golden)";
        std::vector<FontRecord> records;
        std::string error;
        if (!parse_font_list(std::string(bytes.begin(), bytes.end()), &records, &error))
            return path + ": " + error;
        const auto demo = std::find_if(records.begin(), records.end(), [](const FontRecord &r) {
            return r.xlfd == demo_font_name;
        });
        if (demo == records.end())
            return path + " does not name the demo's font " + demo_font_name +
                   " (run scripts/golden)";
        const std::string mismatch = font_mismatch(*demo, probe_font(demo_font_name));
        if (mismatch.empty()) return std::string();
        return mismatch +
               ". Frames drawn with another font cannot match: install the font the README " +
               "names, or make references for this system with scripts/golden";
    }();
    return problem;
}

// Empty when this is the platform the references were drawn on; otherwise
// what differs, for the message of a failed comparison (a platform upgrade
// can move pixels). Asked once per process.
const std::string &platform_note() {
    static const std::string note = [] {
        const std::string path = golden_dir + "/platform.txt";
        std::vector<uint8_t> bytes;
        if (!read_file_bytes(path, &bytes))
            return "there is no platform record " + path + " (run scripts/golden)";
        std::string recorded, error;
        if (!parse_platform_record(std::string(bytes.begin(), bytes.end()), &recorded, &error))
            return path + ": " + error;
        return platform_mismatch(recorded, probe_platform());
    }();
    return note;
}

// What a failed comparison adds about how this system differs from the one
// that drew the references: the platform and the font; empty when neither.
std::string drawing_context_note() {
    std::string note;
    for (const std::string *part : {&platform_note(), &font_problem()})
        if (!part->empty()) note += "; " + *part;
    return note.empty() ? note : " (this system differs from the references'" + note + ")";
}

class GoldenFrames : public testing::Test {
protected:
    // Runs once, before the first test of the suite and not before each one, so the pictures of
    // all tests in a run stay side by side.
    static void SetUpTestSuite() {
        std::error_code ignored;
        // With the error code argument, a file that cannot be deleted, for example because a
        // viewer holds it open, does not end the suite with an exception.
        fs::remove_all(output_dir, ignored);  // no picture of an earlier run may mislead
        fs::create_directories(output_dir);
    }

    // Compares one frame with its reference; on a difference writes the
    // actual frame and a difference picture into the output folder and fails
    // with the case, the count and the bounding box.
    void expect_reference(const std::string &reference, const std::string &what, const DemoRun &run,
                          const std::string &output_name) {
        ASSERT_TRUE(run.error.empty()) << what << ": " << run.error;
        RgbImage expected;
        std::string error;
        ASSERT_TRUE(read_png(reference_path(reference), &expected, &error))
            << what << ": no usable reference: " << error << " (run scripts/golden)";
        const std::string actual_path = output_dir + "/" + output_name + "-actual.png";
        if (expected.width != run.frame.width || expected.height != run.frame.height) {
            write_file_bytes(actual_path, encode_png(run.frame));
            ADD_FAILURE() << what << ": the frame is " << run.frame.width << " x "
                          << run.frame.height << ", the reference " << reference_path(reference)
                          << " " << expected.width << " x " << expected.height
                          << "; actual frame: " << actual_path << drawing_context_note();
            return;
        }
        const FrameDifference d = compare_frames(expected, run.frame);
        if (d.pixels == 0) return;
        const std::string difference_path = output_dir + "/" + output_name + "-difference.png";
        write_file_bytes(actual_path, encode_png(run.frame));
        write_file_bytes(difference_path, encode_png(difference_picture(expected, run.frame)));
        ADD_FAILURE() << what << ": " << d.pixels << " pixels differ from "
                      << reference_path(reference) << ", within (" << d.left << ", " << d.top
                      << ") to (" << d.right << ", " << d.bottom
                      << ") inclusive; actual frame: " << actual_path
                      << "; difference (changed pixels in magenta): " << difference_path << "; "
                      << regenerate << drawing_context_note();
    }
};

TEST_F(GoldenFrames, PlatformGivesTheFontOfTheReferences) {
    EXPECT_TRUE(font_problem().empty()) << font_problem();

    // The probe sees the font the layer itself loads for the name.
    FontRecord layer;
    ASSERT_TRUE(layer_font_metrics(demo_font_name, &layer)) << demo_font_name << " does not load";
    // The font check trusts this probe instead of the layer. If the two disagreed on a metric, the
    // check could accept a font that the frames are not drawn with.
    const FontRecord probe = probe_font(demo_font_name);
    EXPECT_EQ(probe.ascent, layer.ascent) << "ascent";
    EXPECT_EQ(probe.descent, layer.descent) << "descent";
    EXPECT_EQ(probe.m_width, layer.m_width) << "a fixed-width font's widest character is its M";
}

TEST_F(GoldenFrames, EveryThemeDrawsItsReferenceFrame) {
    // Stops with the one cause. Without this, a wrong font would show up as a pixel difference in
    // every theme.
    if (!font_problem().empty()) GTEST_FAIL() << "pixel comparison skipped: " << font_problem();
    for (const GoldenCase &c : golden_cases()) {
        std::vector<std::wstring> environment;
        // For the plain cases the variable is absent, not set to 0; the values that must leave the
        // look plain have their own test below.
        if (c.antialias) environment.push_back(L"PELLMARK_ANTIALIAS=1");
        const DemoRun run = run_demo(c.theme, environment);
        expect_reference(c.name, describe_case(c), run, c.name);
    }
}

// Only "1" and "on", exactly, give the anti-aliased look; every other value
// draws the plain frame, pixel for pixel.
TEST_F(GoldenFrames, AntialiasSwitchTakesOnlyItsExactValues) {
    if (!font_problem().empty()) GTEST_FAIL() << "pixel comparison skipped: " << font_problem();
    struct Case {
        const wchar_t *value;
        const char *label;  // in messages and in the names of pictures left behind
        bool antialias;
    };
    // Near misses of the accepted values: other letter case, a space before or after the 1, and a
    // variable that is present but empty. A parser that trimmed or ignored case would draw the
    // anti-aliased frame for some of them and fail.
    const Case cases[] = {
        {L"on", "on", true},       {L"ON", "ON", false}, {L"yes", "yes", false},
        {L"", "empty", false},     {L"0", "0", false},   {L" 1", "space-1", false},
        {L"1 ", "1-space", false}, {L"On", "On", false},
    };
    const std::string theme = golden_antialias_themes[1];
    for (const Case &c : cases) {
        const DemoRun run = run_demo(theme, {std::wstring(L"PELLMARK_ANTIALIAS=") + c.value});
        const std::string what = "theme " + theme + " with PELLMARK_ANTIALIAS " + c.label;
        // Must spell the name the way golden_cases does, or the reference is not found.
        const std::string reference = c.antialias ? theme + "-antialias" : theme;
        // Numbered as well: "on", "ON" and "On" would be one file name on Windows.
        const std::string output = theme + "-switch-" + std::to_string(&c - cases) + "-" + c.label;
        expect_reference(reference, what, run, output);
    }
}

// The README's gallery shows what the tests pin: every thumbnail is the box
// filter of its reference.
TEST_F(GoldenFrames, GalleryShowsTheReferences) {
    for (const GoldenCase &c : golden_cases()) {
        RgbImage reference, thumbnail;
        std::string error;
        ASSERT_TRUE(read_png(reference_path(c.name), &reference, &error)) << error;
        const std::string path = gallery_dir + "/" + c.name + ".png";
        ASSERT_TRUE(read_png(path, &thumbnail, &error)) << error << " (run scripts/gallery)";
        // Scales to the size the thumbnail has, so the pixel check compares equal sizes even if
        // that size is wrong; the next two checks report that.
        const RgbImage expected = box_downscale(reference, thumbnail.width, thumbnail.height);
        // Multiplying demands an exact quarter. A division would round: 403 / 4 gives 100 and
        // would pass, while 100 * 4 = 400 does not equal 403.
        EXPECT_EQ(thumbnail.width * 4, reference.width) << path;
        EXPECT_EQ(thumbnail.height * 4, reference.height) << path;
        // Compares inside EXPECT_TRUE, so a mismatch prints the message below and not the contents
        // of two pixel vectors.
        EXPECT_TRUE(expected.pixels == thumbnail.pixels)
            << path << " is not the thumbnail of " << reference_path(c.name)
            << " (run scripts/gallery)";
    }
}

}  // namespace
