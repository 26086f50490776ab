// Random call sequences of a careless or hostile client, and the named cases
// of extreme geometry, run through the layer's public entry points under the
// fault watch: a fault or a hang prints the last calls and ends the process.
//
// Without options the program runs its GoogleTest cases (fixed seeds, the
// named cases). scripts/fuzz uses the options:
//   --seed S --calls N [--profile hostile|moderate]   run N generated calls
//   --dump FILE (with --seed, --calls)                 write them instead of running them
//   --replay FILE                                      run the calls listed in FILE
//   --case NAME                                        run one named case
//   --hang-ms MS                                       the hang limit (default 2000)
// A clean run prints "clean: N calls" and exits 0; a fault exits 70 (fault),
// 71 (hang) or 72 (an exception left an entry point) after its report.

// GoogleTest first: the Xlib macro None would clash with its internals.
#include <gtest/gtest.h>
// Then the platform's header: the Xlib names would clash with its own.
#include <windows.h>

#include "call_executor.h"
#include "call_generator.h"
#include "fault_watch.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace robustness {
namespace {

int HangLimitMs() {
    const char *value = std::getenv("PELLMARK_HANG_MS");
    const int ms = value ? std::atoi(value) : 0;
    return ms > 0 ? ms : 2000;
}

// Runs `count` generated calls, one at a time as they are made.
uint64_t RunGenerated(uint64_t seed, uint64_t count, Profile profile) {
    CallGenerator generator(seed, profile);
    CallExecutor executor;
    executor.Setup();
    std::vector<Call> pending;
    uint64_t done = 0;
    while (done < count) {
        pending.clear();
        generator.Next(&pending);
        for (const Call &call : pending) {
            if (done == count) break;
            executor.Run(call);
            ++done;
        }
    }
    executor.Finish();
    return done;
}

uint64_t DumpGenerated(uint64_t seed, uint64_t count, Profile profile, const std::string &path) {
    CallGenerator generator(seed, profile);
    std::vector<Call> calls;
    while (calls.size() < count) generator.Next(&calls);
    calls.resize(size_t(count));
    return WriteCallFile(path, calls) ? calls.size() : 0;
}

uint64_t RunList(const std::vector<Call> &calls) {
    CallExecutor executor;
    executor.Setup();
    for (const Call &call : calls) executor.Run(call);
    executor.Finish();
    return calls.size();
}

const NamedCase *FindCase(const std::vector<NamedCase> &cases, const std::string &name) {
    for (const NamedCase &c : cases)
        if (name == c.name) return &c;
    return nullptr;
}

std::vector<NamedCase> MainTargetCases() {
    return ExtremeGeometryCases(Selector(kLiveWindow, 0), Selector(kLiveGc, 0));
}

// ---- GoogleTest cases -------------------------------------------------------------

struct RunParam {
    Profile profile;
    uint64_t seed;
    uint64_t calls;
};

class RandomRun : public ::testing::TestWithParam<RunParam> {};

TEST_P(RandomRun, NoCallFaultsOrHangs) {
    const RunParam &p = GetParam();
    StartFaultWatch(HangLimitMs());
    // A fault or a hang ends the process with its report; reaching the end
    // means every call came back.
    EXPECT_EQ(RunGenerated(p.seed, p.calls, p.profile), p.calls) << "seed " << p.seed;
}

std::string RunName(const ::testing::TestParamInfo<RunParam> &info) {
    return "seed_" + std::to_string(info.param.seed);
}

INSTANTIATE_TEST_SUITE_P(Moderate, RandomRun,
                         ::testing::Values(RunParam{Profile::Moderate, 1, 2500},
                                           RunParam{Profile::Moderate, 2, 2500},
                                           RunParam{Profile::Moderate, 3, 2500}),
                         RunName);
INSTANTIATE_TEST_SUITE_P(Hostile, RandomRun,
                         ::testing::Values(RunParam{Profile::Hostile, 1, 2500},
                                           RunParam{Profile::Hostile, 2, 2500},
                                           RunParam{Profile::Hostile, 3, 2500},
                                           RunParam{Profile::Hostile, 4, 2500}),
                         RunName);

class NamedCaseTest : public ::testing::TestWithParam<std::string> {};

// The case runs on a fresh 760 x 520 window. Afterwards the process heap must
// still be sound and the window must still take a pixel and give it back.
TEST_P(NamedCaseTest, DrawsWithoutFaultOrHang) {
    const std::vector<NamedCase> cases = MainTargetCases();
    const NamedCase *named = FindCase(cases, GetParam());
    ASSERT_NE(named, nullptr) << GetParam();
    StartFaultWatch(HangLimitMs());

    CallExecutor executor;
    executor.Setup();
    const Window window = executor.main_window();
    GC gc = executor.main_gc();
    ASSERT_NE(window, None);
    ASSERT_NE(gc, nullptr);
    for (const Call &call : named->calls) executor.Run(call);

    EXPECT_TRUE(HeapValidate(GetProcessHeap(), 0, nullptr)) << named->name << ": the process heap is damaged";
    Display *display = executor.display();
    const unsigned long probe = 0x123456;
    XSetForeground(display, gc, probe);
    EXPECT_EQ(XFillRectangle(display, window, gc, 5, 7, 1, 1), 1) << named->name;
    XImage *image = XGetImage(display, window, 5, 7, 1, 1, AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr) << named->name;
    EXPECT_EQ(XGetPixel(image, 0, 0), probe) << named->name << ": pixel (5, 7) after the case";
    XDestroyImage(image);
    executor.Finish();
}

std::vector<std::string> CaseNames() {
    std::vector<std::string> names;
    for (const NamedCase &c : MainTargetCases()) names.push_back(c.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(ExtremeGeometry, NamedCaseTest, ::testing::ValuesIn(CaseNames()),
                         [](const ::testing::TestParamInfo<std::string> &info) { return info.param; });

// ---- command line --------------------------------------------------------------------

int Usage() {
    std::fprintf(stderr,
                 "usage: robustness_random_calls [--seed S --calls N [--profile hostile|moderate] [--dump FILE]]\n"
                 "                               [--replay FILE] [--case NAME] [--hang-ms MS]\n");
    return 2;
}

int CommandLine(int argc, char **argv) {
    uint64_t seed = 0, calls = 0;
    bool have_seed = false;
    Profile profile = Profile::Hostile;
    std::string dump, replay, case_name;
    int hang_ms = HangLimitMs();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char *value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!value) return Usage();
        if (arg == "--seed") {
            seed = std::strtoull(value, nullptr, 0);
            have_seed = true;
        } else if (arg == "--calls") {
            calls = std::strtoull(value, nullptr, 0);
        } else if (arg == "--profile") {
            if (std::strcmp(value, "moderate") == 0) profile = Profile::Moderate;
            else if (std::strcmp(value, "hostile") == 0) profile = Profile::Hostile;
            else return Usage();
        } else if (arg == "--dump") {
            dump = value;
        } else if (arg == "--replay") {
            replay = value;
        } else if (arg == "--case") {
            case_name = value;
        } else if (arg == "--hang-ms") {
            hang_ms = std::atoi(value);
        } else {
            return Usage();
        }
        ++i;
    }
    if (have_seed && !dump.empty()) {
        const uint64_t written = DumpGenerated(seed, calls, profile, dump);
        std::printf("dumped: %llu calls\n", static_cast<unsigned long long>(written));
        return written == calls ? 0 : 1;
    }
    StartFaultWatch(hang_ms);
    uint64_t done = 0;
    if (have_seed) {
        done = RunGenerated(seed, calls, profile);
    } else if (!replay.empty()) {
        std::vector<Call> list;
        std::string error;
        if (!ReadCallFile(replay, &list, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        done = RunList(list);
    } else if (!case_name.empty()) {
        const std::vector<NamedCase> cases = MainTargetCases();
        const NamedCase *named = FindCase(cases, case_name);
        if (!named) return Usage();
        done = RunList(named->calls);
    } else {
        return Usage();
    }
    std::printf("clean: %llu calls\n", static_cast<unsigned long long>(done));
    std::fflush(stdout);
    return 0;
}

}  // namespace
}  // namespace robustness

int main(int argc, char **argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--gtest", 7) != 0) return robustness::CommandLine(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // Ended here, as the watch ends a faulting run: a normal exit stops the
    // detached watchdog wherever it is and then runs the DLL detach, and under
    // Wine on a loaded machine that exit now and then never finished after a
    // clean run.
    std::fflush(stdout);
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), UINT(result));
    return result;
}
