#include "fault_watch.h"

#include <windows.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <thread>

namespace robustness {

namespace {

constexpr int kRingSize = 48;
constexpr size_t kTextSize = 600;

struct RingEntry {
    uint64_t index;
    char op[40];
    char text[kTextSize];
};

// Written only by the calling thread; read by the watchdog and the filters
// once that thread is stuck or faulting, so no lock is needed to print it.
RingEntry g_ring[kRingSize];
std::atomic<uint64_t> g_calls{0};        // entries written so far
std::atomic<bool> g_in_call{false};
std::atomic<bool> g_reported{false};     // only the first report prints
HANDLE g_caller = nullptr;               // the calling thread, a real handle
int g_hang_ms = 2000;
int g_wall_ms = 30000;

void WriteError(const char *text, size_t length) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), text, DWORD(length), &written, nullptr);
}

void WriteError(const char *text) { WriteError(text, std::strlen(text)); }

// The summary line ("FAULT <kind> <op> <detail> at call <n>") and the ring,
// oldest first. The summary line is what scripts/fuzz reads.
void PrintReport(const char *kind, const char *detail) {
    static char line[kTextSize + 128];
    const uint64_t count = g_calls.load();
    const RingEntry *last = count ? &g_ring[(count - 1) % kRingSize] : nullptr;
    // Outside a call the fault is the test program's own, not the layer's.
    const char *op = !g_in_call.load() ? "test-program" : last ? last->op : "none";
    std::snprintf(line, sizeof line, "\nFAULT %s %s %s at call %llu\n", kind, op, detail,
                  static_cast<unsigned long long>(last ? last->index : 0));
    WriteError(line);
    WriteError("last calls, oldest first:\n");
    const uint64_t first = count > kRingSize ? count - kRingSize : 0;
    for (uint64_t i = first; i < count; ++i) {
        const RingEntry &entry = g_ring[i % kRingSize];
        std::snprintf(line, sizeof line, "  #%llu %s\n", static_cast<unsigned long long>(entry.index),
                      entry.text);
        WriteError(line);
    }
    std::snprintf(line, sizeof line, "FAULT %s %s %s at call %llu\n", kind, op, detail,
                  static_cast<unsigned long long>(last ? last->index : 0));
    WriteError(line);
}

[[noreturn]] void Report(const char *kind, const char *detail, int exit_code) {
    if (!g_reported.exchange(true)) PrintReport(kind, detail);
    TerminateProcess(GetCurrentProcess(), UINT(exit_code));
    for (;;) Sleep(1000);
}

bool IsFatal(DWORD code) {
    switch (code) {
    case EXCEPTION_ACCESS_VIOLATION:
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
    case EXCEPTION_DATATYPE_MISALIGNMENT:
    case EXCEPTION_FLT_DIVIDE_BY_ZERO:
    case EXCEPTION_GUARD_PAGE:
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_IN_PAGE_ERROR:
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    case EXCEPTION_INT_OVERFLOW:
    case EXCEPTION_PRIV_INSTRUCTION:
    case EXCEPTION_STACK_OVERFLOW:
    case 0xC0000374:  // STATUS_HEAP_CORRUPTION
    case 0xC0000409:  // STATUS_STACK_BUFFER_OVERRUN
        return true;
    default:
        return false;
    }
}

void ReportException(EXCEPTION_POINTERS *info) {
    const EXCEPTION_RECORD *record = info->ExceptionRecord;
    char detail[160];
    if (record->ExceptionCode == EXCEPTION_ACCESS_VIOLATION && record->NumberParameters >= 2) {
        const ULONG_PTR mode = record->ExceptionInformation[0];
        std::snprintf(detail, sizeof detail, "code=0x%08lx (%s 0x%llx) pc=%p",
                      static_cast<unsigned long>(record->ExceptionCode),
                      mode == 0 ? "read of" : mode == 1 ? "write to" : "execute at",
                      static_cast<unsigned long long>(record->ExceptionInformation[1]),
                      record->ExceptionAddress);
    } else {
        std::snprintf(detail, sizeof detail, "code=0x%08lx pc=%p",
                      static_cast<unsigned long>(record->ExceptionCode), record->ExceptionAddress);
    }
    Report("crash", detail, kExitFault);
}

// First in line for every exception, so that a fault is seen before anything
// in the platform's code can swallow it; exceptions that are part of normal
// work (C++ throws, debugger notices) pass on untouched.
LONG CALLBACK FirstChance(EXCEPTION_POINTERS *info) {
    if (IsFatal(info->ExceptionRecord->ExceptionCode)) ReportException(info);
    return EXCEPTION_CONTINUE_SEARCH;
}

LONG WINAPI Unhandled(EXCEPTION_POINTERS *info) {
    ReportException(info);
    return EXCEPTION_EXECUTE_HANDLER;
}

void OnAbort(int) { Report("crash", "abort()", kExitFault); }

void OnTerminate() {
    const char *what = "std::terminate";
    try {
        if (std::exception_ptr current = std::current_exception()) std::rethrow_exception(current);
    } catch (const std::exception &e) {
        what = e.what();
    } catch (...) {
    }
    ReportEscapedException(what);
}

uint64_t ProcessorMs(HANDLE thread) {
    FILETIME created, exited, kernel, user;
    if (!GetThreadTimes(thread, &created, &exited, &kernel, &user)) return 0;
    const auto ticks = [](const FILETIME &t) {
        return (uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    return (ticks(kernel) + ticks(user)) / 10000;  // 100-ns units
}

// Polls the calling thread: a call that is still the same one as at the last
// poll and has used more processor time than the limit since it began (or far
// more wall-clock time) is a hang.
void Watchdog() {
    uint64_t seen = ~uint64_t(0);
    uint64_t start_cpu = 0, start_wall = 0;
    for (;;) {
        Sleep(25);
        if (!g_in_call.load()) {
            seen = ~uint64_t(0);
            continue;
        }
        const uint64_t call = g_calls.load();
        const uint64_t cpu = ProcessorMs(g_caller);
        const uint64_t wall = GetTickCount64();
        if (call != seen) {
            seen = call;
            start_cpu = cpu;
            start_wall = wall;
            continue;
        }
        if (cpu - start_cpu > uint64_t(g_hang_ms) || wall - start_wall > uint64_t(g_wall_ms)) {
            char detail[96];
            std::snprintf(detail, sizeof detail, "after %llu ms of processor time (%llu ms wall)",
                          static_cast<unsigned long long>(cpu - start_cpu),
                          static_cast<unsigned long long>(wall - start_wall));
            Report("hang", detail, kExitHang);
        }
    }
}

}  // namespace

void StartFaultWatch(int hang_ms) {
    static bool started = false;
    if (started) return;
    started = true;
    g_hang_ms = hang_ms > 0 ? hang_ms : 2000;
    g_wall_ms = g_hang_ms * 15 > 30000 ? g_hang_ms * 15 : 30000;
    DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &g_caller, 0,
                    FALSE, DUPLICATE_SAME_ACCESS);
    // Room for the filters to print when the stack itself has overflowed.
    ULONG guarantee = 64 * 1024;
    SetThreadStackGuarantee(&guarantee);
    AddVectoredExceptionHandler(1, FirstChance);
    SetUnhandledExceptionFilter(Unhandled);
    std::signal(SIGABRT, OnAbort);
    std::set_terminate(OnTerminate);
    std::thread(Watchdog).detach();
}

void BeginCall(uint64_t index, const char *op, const char *text) {
    const uint64_t slot = g_calls.load() % kRingSize;
    RingEntry &entry = g_ring[slot];
    entry.index = index;
    std::snprintf(entry.op, sizeof entry.op, "%s", op);
    std::snprintf(entry.text, sizeof entry.text, "%s", text);
    g_calls.fetch_add(1);
    g_in_call.store(true);
}

void EndCall() { g_in_call.store(false); }

void ReportEscapedException(const char *what) {
    char detail[200];
    std::snprintf(detail, sizeof detail, "C++ exception left the call: %s", what);
    Report("exception", detail, kExitException);
}

}  // namespace robustness
