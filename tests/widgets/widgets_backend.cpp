// Backend discovery on a PATH made by the test, over real files, and the
// command lines built for each backend.
#include <gtest/gtest.h>

#include "widgets/backend.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Relative folders under the test's working folder: PATH elements are split
// at ':' so a drive letter would not survive as one element.
const char *const kRoot = "backend-fixture";

void make_file(const std::string &path) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << "#!/bin/sh\n";
}

class BackendDiscovery : public testing::Test {
protected:
    void SetUp() override {
        const char *path = std::getenv("PATH");
        saved_path_ = path ? path : "";
        fs::remove_all(kRoot);
    }
    void TearDown() override {
        _putenv_s("PATH", saved_path_.c_str());
        fs::remove_all(kRoot);
    }
    std::string saved_path_;
};

struct DiscoveryCase {
    const char *path;                // PATH; null: unset
    std::vector<std::string> files;  // created under the fixture folder
    std::vector<std::string> folders;
    const char *name;  // expected backend name ("" none)
    const char *found;  // expected path
};

TEST_F(BackendDiscovery, SearchOrderAndPathJoining) {
    const std::string r = kRoot;
    const std::vector<DiscoveryCase> cases = {
        {nullptr, {"a/ffplay"}, {}, "", ""},
        // The table is the outer loop: gst-launch-1.0 in the last folder wins.
        {"backend-fixture/a:backend-fixture/b", {"a/ffplay", "b/gst-launch-1.0"}, {},
         "gstreamer", "backend-fixture/b/gst-launch-1.0"},
        {"backend-fixture/a:backend-fixture/b", {"a/ffmpeg", "b/ffplay"}, {}, "ffmpeg",
         "backend-fixture/b/ffplay"},
        {"backend-fixture/c", {"c/ffmpeg"}, {}, "ffmpeg", "backend-fixture/c/ffmpeg"},
        // A leading empty element stands for "/" + name, which does not exist here.
        {":backend-fixture/b", {"b/gst-launch-1.0"}, {}, "gstreamer",
         "backend-fixture/b/gst-launch-1.0"},
        {"backend-fixture/d/", {"d/ffplay"}, {}, "ffmpeg", "backend-fixture/d//ffplay"},
        {"backend-fixture/a:", {"a/ffplay"}, {}, "ffmpeg", "backend-fixture/a/ffplay"},
        {"backend-fixture/x::backend-fixture/a", {"a/ffplay"}, {}, "ffmpeg",
         "backend-fixture/a/ffplay"},
        {"backend-fixture/missing:backend-fixture/also-missing", {}, {}, "", ""},
        // A folder is not a program.
        {"backend-fixture/e:backend-fixture/c", {"c/ffmpeg"}, {"e/ffplay", "e/gst-launch-1.0"},
         "ffmpeg", "backend-fixture/c/ffmpeg"},
        {"backend-fixture/f", {"f/ffplay.exe", "f/gst-launch-1.0.exe"}, {}, "", ""},
        {"backend-fixture/g", {"g/vlc", "g/mpv"}, {}, "", ""},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const DiscoveryCase &c = cases[i];
        fs::remove_all(kRoot);
        fs::create_directories(kRoot);
        for (const std::string &file : c.files) make_file(r + "/" + file);
        for (const std::string &folder : c.folders) fs::create_directories(r + "/" + folder);
        if (c.path) {
            ASSERT_EQ(_putenv_s("PATH", c.path), 0);
        } else {
            _putenv_s("PATH", "");  // removes it
            ASSERT_EQ(std::getenv("PATH"), nullptr);
        }
        const BackendInfo found = find_backend();
        const std::string label =
            "case " + std::to_string(i) + ": PATH " + (c.path ? "'" + std::string(c.path) + "'" : "unset");
        EXPECT_EQ(found.name, c.name) << label;
        EXPECT_EQ(found.path, c.found) << label;
    }
}

TEST(BackendCommand, ArgumentVectors) {
    using Args = std::vector<std::string>;
    struct CommandCase {
        const char *name, *path, *media;
        Args expected;
    };
    const CommandCase cases[] = {
        {"gstreamer", "/usr/bin/gst-launch-1.0", "/home/u/clip.mp4",
         {"/usr/bin/gst-launch-1.0", "playbin", "uri=file:///home/u/clip.mp4"}},
        {"gstreamer", "", "clip.mp4", {"", "playbin", "uri=file://clip.mp4"}},
        {"gstreamer", "/usr/bin/gst-launch-1.0", "", {"/usr/bin/gst-launch-1.0", "playbin", "uri=file://"}},
        {"ffmpeg", "/usr/bin//ffplay", "a.mp4", {"/usr/bin//ffplay", "-autoexit", "a.mp4"}},
        {"ffmpeg", "ffplay", "a.mp4", {"ffplay", "-autoexit", "a.mp4"}},
        {"ffmpeg", "play", "a.mp4", {}},
        {"ffmpeg", "/usr/bin/ffmpeg", "a.mp4", {}},
        {"ffmpeg", "/usr/bin/ffplay.exe", "a.mp4", {}},
        {"ffmpeg", "/usr/bin/FFPLAY", "a.mp4", {}},
        {"other", "/usr/bin/other", "x", {}},
        {"Gstreamer", "/usr/bin/gst-launch-1.0", "x", {}},
        {"", "", "", {}},
    };
    for (const CommandCase &c : cases)
        EXPECT_EQ(backend_command(c.name, c.path, c.media), c.expected)
            << "backend_command('" << c.name << "', '" << c.path << "', '" << c.media << "')";
}

// The candidate table is the order of the search: with the programs of rows i
// to 2 in one folder, row i is found. Each row's name and program are checked
// through what the search finds, not read back from the table.
TEST_F(BackendDiscovery, CandidateTableOrder) {
    struct OrderCase {
        std::vector<std::string> files;
        const char *name, *found;
    };
    const OrderCase cases[] = {
        {{"h/ffmpeg", "h/ffplay", "h/gst-launch-1.0"}, "gstreamer", "backend-fixture/h/gst-launch-1.0"},
        {{"h/ffmpeg", "h/ffplay"}, "ffmpeg", "backend-fixture/h/ffplay"},
        {{"h/ffmpeg"}, "ffmpeg", "backend-fixture/h/ffmpeg"},
    };
    ASSERT_EQ(backend_candidate_count, 3);
    ASSERT_EQ(_putenv_s("PATH", "backend-fixture/h"), 0);
    for (int row = 0; row < backend_candidate_count; ++row) {
        const OrderCase &c = cases[row];
        fs::remove_all(kRoot);
        for (const std::string &file : c.files) make_file(std::string(kRoot) + "/" + file);
        const BackendInfo found = find_backend();
        EXPECT_EQ(found.name, c.name) << "row " << row;
        EXPECT_EQ(found.path, c.found) << "row " << row;
        EXPECT_EQ(found.name, backend_candidates[row].name) << "row " << row;
        EXPECT_EQ(found.path, std::string("backend-fixture/h/") + backend_candidates[row].executable)
            << "row " << row;
    }
}

}  // namespace
