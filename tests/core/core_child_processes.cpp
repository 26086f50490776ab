// The child process table with real processes: exit codes, running children,
// killing and reaping, unknown pids.
#include <gtest/gtest.h>

#include "core/display_state.h"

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
    if (!CreateProcessW(helper.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &info))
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

TEST(ChildProcesses, ExitCodesAreReportedByTheirLowByte) {
    struct Case {
        const char *code;
        int status;
    } cases[] = {{"3", 3}, {"0", 0}, {"0x1FF", 0xFF}, {"0x100", 0}, {"255", 255}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("exit code ") + c.code);
        Child child = StartChild(c.code);
        ASSERT_NE(child.pid, 0) << "the helper did not start";
        HANDLE watch = Watch(child);
        RegisterChildProcess(child.pid, child.handle);
        ASSERT_TRUE(WaitForEnd(watch));
        int status = -7;
        EXPECT_EQ(WaitChildProcess(child.pid, &status), child.pid);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(WaitChildProcess(child.pid, &status), -1) << "reaped: the entry is gone";
        CloseHandle(watch);
    }
}

TEST(ChildProcesses, RunningChildThenKillThenWait) {
    Child child = StartChild("sleep");
    ASSERT_NE(child.pid, 0);
    HANDLE watch = Watch(child);
    RegisterChildProcess(child.pid, child.handle);
    int status = -7;
    EXPECT_EQ(WaitChildProcess(child.pid, &status), 0) << "still running";
    EXPECT_EQ(status, -7) << "status is not written while the child runs";
    EXPECT_EQ(KillChildProcess(child.pid), 0);
    ASSERT_TRUE(WaitForEnd(watch));
    EXPECT_EQ(WaitChildProcess(child.pid, nullptr), child.pid) << "the entry stayed for the wait; NULL status";
    EXPECT_EQ(WaitChildProcess(child.pid, &status), -1);
    DWORD code = 0;
    GetExitCodeProcess(watch, &code);
    EXPECT_EQ(code, 1u) << "killed children end with exit code 1";
    CloseHandle(watch);
}

TEST(ChildProcesses, KilledChildReportsStatusOne) {
    Child child = StartChild("sleep");
    ASSERT_NE(child.pid, 0);
    HANDLE watch = Watch(child);
    RegisterChildProcess(child.pid, child.handle);
    ASSERT_EQ(KillChildProcess(child.pid), 0);
    ASSERT_TRUE(WaitForEnd(watch));
    int status = -7;
    EXPECT_EQ(WaitChildProcess(child.pid, &status), child.pid);
    EXPECT_EQ(status, 1);
    CloseHandle(watch);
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

TEST(ChildProcesses, ExitCode259LooksRunningForEver) {
    Child child = StartChild("259");
    ASSERT_NE(child.pid, 0);
    HANDLE watch = Watch(child);
    RegisterChildProcess(child.pid, child.handle);
    ASSERT_TRUE(WaitForEnd(watch));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(WaitChildProcess(child.pid, nullptr), 0) << "call " << i;
    CloseHandle(watch);
}

TEST(ChildProcesses, AnUnreadableHandleGivesMinusOneAndStays) {
    RegisterChildProcess(0x7FFFFF00, nullptr);
    EXPECT_EQ(WaitChildProcess(0x7FFFFF00, nullptr), -1);
    EXPECT_EQ(WaitChildProcess(0x7FFFFF00, nullptr), -1);
    EXPECT_EQ(KillChildProcess(0x7FFFFF00), -1) << "terminating a NULL handle fails";
}

}  // namespace
