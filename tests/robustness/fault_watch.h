// Watching the calls of a robustness run: the last calls are kept in a ring,
// and when a call faults (an access violation, a division by zero, a stack
// overflow, an abort) or keeps the processor busy for longer than the hang
// limit, the ring is printed and the process ends. A fault or a hang thereby
// always comes with the sequence that led to it.
//
// The hang limit is a detector for calls that never come back, not a measure
// of speed: it counts the processor time of the calling thread (so a loaded
// machine does not trip it) and, for a call that waits instead of working, a
// much longer wall-clock limit.
#pragma once

#include <cstdint>

namespace robustness {

// Exit codes of a process that the watch ends.
constexpr int kExitFault = 70;      // the process faulted inside a call
constexpr int kExitHang = 71;       // a call did not return within the limit
constexpr int kExitException = 72;  // a C++ exception left an entry point

// Installs the exception filters and starts the watchdog thread. Call once,
// on the thread that makes the calls.
void StartFaultWatch(int hang_ms);

// Records the call that is about to run (its position in the run, the name
// the summary line carries, and its arguments as text) and starts its clock.
void BeginCall(uint64_t index, const char *op, const char *text);
// The call returned: its clock stops.
void EndCall();

// Prints the ring with the reason and ends the process with kExitException.
[[noreturn]] void ReportEscapedException(const char *what);

}  // namespace robustness
