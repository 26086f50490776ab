#include "core/display_state.h"

std::recursive_mutex &GlobalLock() {
    // A function-local static so that it exists before any static initialiser
    // of a client could reach the layer.
    static std::recursive_mutex lock;
    return lock;
}

std::atomic<int> &LockWaiters() {
    static std::atomic<int> waiters{0};
    return waiters;
}

extern "C" {

void XLockDisplay(Display *) { LockGlobal(); }

void XUnlockDisplay(Display *) { GlobalLock().unlock(); }

Status XInitThreads(void) { return 1; }

Status XFreeThreads(void) { return 1; }

}  // extern "C"
