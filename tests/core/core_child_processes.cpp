// The child process table with real processes: exit codes, running children,
// killing and reaping, unknown pids.
#include <gtest/gtest.h>

#include "core/display_state.h"
#include "../support/start_process.h"

#include <string>

namespace {

struct Child {
    int pid = 0;
    HANDLE handle = nullptr;
};

// Starts the helper that sits next to this test executable.
Child StartChild(const std::string &argument) {
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring helper(path, length);
    helper = helper.substr(0, helper.find_last_of(L"\\/") + 1) + L"core_child_helper.exe";
    std::wstring command = L"\"" + helper + L"\" " + std::wstring(argument.begin(), argument.end());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    Child child;
    if (!RetryCreateProcessW(helper.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr,
                             nullptr, &startup, &info))
        return child;
    CloseHandle(info.hThread);
    child.pid = static_cast<int>(info.dwProcessId);
    child.handle = info.hProcess;
    return child;
}

// A second handle to the same process, for the test to watch it with while
// the table owns the first.
HANDLE Watch(const Child &child) {
    HANDLE copy = nullptr;
    DuplicateHandle(GetCurrentProcess(), child.handle, GetCurrentProcess(), &copy, 0, FALSE,
                    DUPLICATE_SAME_ACCESS);
    return copy;
}

bool WaitForEnd(HANDLE process) { return WaitForSingleObject(process, 10000) == WAIT_OBJECT_0; }

// One registered child from start to reaping. The helper's argument is its exit
// code or "sleep"; a killed child is asked about once while it still runs. A
// child that ended with 259 (STILL_ACTIVE) cannot be told from a running one.
struct LifeCase {
    const char *argument;
    bool kill;             // KillChildProcess while it runs
    bool null_status;      // WaitChildProcess is given no status pointer
    DWORD exit_code;       // what the process ended with
    int status;            // what WaitChildProcess reports; -1: looks running for ever
};

const LifeCase kLives[] = {
    {"3", false, false, 3, 3},
    {"0", false, false, 0, 0},
    {"0x1FF", false, false, 0x1FF, 0xFF},  // the low byte of the exit code
    {"0x100", false, false, 0x100, 0},
    {"255", false, false, 255, 255},
    {"3", false, true, 3, 3},
    {"sleep", true, false, 1, 1},  // killed children end with exit code 1
    {"sleep", true, true, 1, 1},
    {"259", false, false, 259, -1},
};

TEST(ChildProcesses, RegisteredChildFromStartToReaping) {
    for (size_t i = 0; i < sizeof kLives / sizeof kLives[0]; ++i) {
        const LifeCase &c = kLives[i];
        SCOPED_TRACE("case " + std::to_string(i) + ": helper '" + c.argument + "'" +
                     (c.kill ? ", killed" : "") + (c.null_status ? ", NULL status" : ""));
        Child child = StartChild(c.argument);
        ASSERT_NE(child.pid, 0) << "the helper did not start";
        HANDLE watch = Watch(child);
        RegisterChildProcess(child.pid, child.handle);
        int status = -7;
        int *status_out = c.null_status ? nullptr : &status;
        if (c.kill) {
            EXPECT_EQ(WaitChildProcess(child.pid, status_out), 0) << "still running";
            EXPECT_EQ(status, -7) << "status is not written while the child runs";
            EXPECT_EQ(KillChildProcess(child.pid), 0);
        }
        ASSERT_TRUE(WaitForEnd(watch));
        DWORD code = 0;
        GetExitCodeProcess(watch, &code);
        EXPECT_EQ(code, c.exit_code) << "the process's own exit code";
        if (c.status < 0) {
            for (int call = 0; call < 3; ++call)
                EXPECT_EQ(WaitChildProcess(child.pid, status_out), 0) << "call " << call;
            EXPECT_EQ(status, -7) << "status is not written for a running child";
        } else {
            EXPECT_EQ(WaitChildProcess(child.pid, status_out), child.pid)
                << "the entry stayed for the wait";
            EXPECT_EQ(status, c.null_status ? -7 : c.status);
            EXPECT_EQ(WaitChildProcess(child.pid, &status), -1) << "reaped: the entry is gone";
        }
        CloseHandle(watch);
    }
}

TEST(ChildProcesses, UnknownPids) {
    int status = -7;
    EXPECT_EQ(WaitChildProcess(0x7FFFFFF0, &status), -1);
    EXPECT_EQ(WaitChildProcess(-1, &status), -1);
    EXPECT_EQ(status, -7);
    EXPECT_EQ(KillChildProcess(0x7FFFFFF0), -1) << "a pid nobody may open";
    EXPECT_EQ(KillChildProcess(0), -1);
    EXPECT_EQ(KillChildProcess(-1), -1);
}

TEST(ChildProcesses, KillReachesAnUnregisteredProcess) {
    Child child = StartChild("sleep");
    ASSERT_NE(child.pid, 0);
    EXPECT_EQ(KillChildProcess(child.pid), 0);
    ASSERT_TRUE(WaitForEnd(child.handle));
    DWORD code = 0;
    GetExitCodeProcess(child.handle, &code);
    EXPECT_EQ(code, 1u);
    EXPECT_EQ(WaitChildProcess(child.pid, nullptr), -1) << "killing registers nothing";
    CloseHandle(child.handle);
}

TEST(ChildProcesses, KillRefusesAPidThatOnlyWindowsMapsToAProcess) {
    // OpenProcess ignores a process id's two low bits; kill must not reach
    // the process at pid & ~3 for pid + 1, + 2 or + 3.
    Child child = StartChild("sleep");
    ASSERT_NE(child.pid, 0);
    ASSERT_EQ(child.pid % 4, 0) << "process ids here are multiples of 4";
    for (int offset = 1; offset < 4; ++offset)
        EXPECT_EQ(KillChildProcess(child.pid + offset), -1) << "pid + " << offset;
    EXPECT_EQ(WaitForSingleObject(child.handle, 0), DWORD(WAIT_TIMEOUT)) << "the process still runs";
    EXPECT_EQ(KillChildProcess(child.pid), 0);
    EXPECT_TRUE(WaitForEnd(child.handle));
    CloseHandle(child.handle);
}

TEST(ChildProcesses, RegisteringTwiceKeepsTheSecondHandle) {
    Child sleeper = StartChild("sleep");
    Child finished = StartChild("3");
    ASSERT_NE(sleeper.pid, 0);
    ASSERT_NE(finished.pid, 0);
    ASSERT_TRUE(WaitForEnd(finished.handle));
    // The pid is registered first with the running child's handle, then with
    // the finished one's: only the second decides.
    RegisterChildProcess(finished.pid, sleeper.handle);
    RegisterChildProcess(finished.pid, finished.handle);
    int status = -7;
    EXPECT_EQ(WaitChildProcess(finished.pid, &status), finished.pid);
    EXPECT_EQ(status, 3);
    TerminateProcess(sleeper.handle, 0);
    WaitForEnd(sleeper.handle);
    CloseHandle(sleeper.handle);  // the replaced handle stayed the caller's
}

TEST(ChildProcesses, AnUnreadableHandleGivesMinusOneAndStays) {
    RegisterChildProcess(0x7FFFFF00, nullptr);
    EXPECT_EQ(WaitChildProcess(0x7FFFFF00, nullptr), -1);
    EXPECT_EQ(WaitChildProcess(0x7FFFFF00, nullptr), -1);
    EXPECT_EQ(KillChildProcess(0x7FFFFF00), -1) << "terminating a NULL handle fails";
}

}  // namespace
