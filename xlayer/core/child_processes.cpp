// Child processes in the manner of POSIX waitpid and kill, for programs that
// start processes themselves and register their handles here.
#include "core/display_state.h"

#include <map>
#include <new>

namespace {

// pid -> process handle. Owned here; the table owns each handle until
// WaitChildProcess reaps the child and closes it. XCloseDisplay does not touch
// it; at process exit static destruction frees the map and the handles still
// in it are left to the system.
std::map<int, HANDLE> &ChildProcesses() {
    static std::map<int, HANDLE> table;
    return table;
}

bool Terminate(HANDLE process) { return TerminateProcess(process, 1) != 0; }

}  // namespace

extern "C" {

void RegisterChildProcess(int pid, void *process_handle) {
    LayerLock lock;
    // A replaced handle is not closed: the caller may still hold it (or have
    // registered the same handle twice).
    try {
        ChildProcesses()[pid] = static_cast<HANDLE>(process_handle);
    } catch (const std::bad_alloc &) {
        // Out of memory: the child stays unregistered, and waiting for it
        // answers -1 as for any unknown pid.
    }
}

int WaitChildProcess(int pid, int *status) {
    LayerLock lock;
    auto &table = ChildProcesses();
    auto found = table.find(pid);
    if (found == table.end()) return -1;
    DWORD code = 0;
    if (!GetExitCodeProcess(found->second, &code)) return -1;
    if (code == STILL_ACTIVE) return 0;
    // The low byte as it is, not shifted into the POSIX wait-status layout.
    if (status) *status = static_cast<int>(code & 0xFF);
    CloseHandle(found->second);
    table.erase(found);
    return pid;
}

int KillChildProcess(int pid) {
    LayerLock lock;
    auto &table = ChildProcesses();
    auto found = table.find(pid);
    // A registered child keeps its entry so that a later wait reaps it and
    // reads exit code 1.
    if (found != table.end()) return Terminate(found->second) ? 0 : -1;
    // Windows ignores the two low bits of a process id: OpenProcess(33)
    // opens process 32. Only the process whose id is pid may be killed.
    HANDLE process = OpenProcess(PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE,
                                 static_cast<DWORD>(pid));
    if (!process) return -1;
    if (GetProcessId(process) != static_cast<DWORD>(pid)) {
        CloseHandle(process);
        return -1;
    }
    const bool terminated = Terminate(process);
    CloseHandle(process);
    return terminated ? 0 : -1;
}

}  // extern "C"
