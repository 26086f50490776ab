// Starting a child process from a test. Under Wine, with many test processes
// starting at once, a process start is now and then refused for no reason of
// the test's; what the tests check is the child's behaviour, so a refused
// start is tried again a few times before it counts as a failure.
#pragma once

#include <windows.h>

template <typename Start, typename... Args>
BOOL StartRetrying(Start start, Args... args) {
    BOOL started = FALSE;
    for (int attempt = 0; attempt < 5 && !started; ++attempt) started = start(args...);
    return started;
}

#define RetryCreateProcessW(...) StartRetrying(CreateProcessW, __VA_ARGS__)
#define RetryCreateProcessA(...) StartRetrying(CreateProcessA, __VA_ARGS__)
