// The calls about the connection to an X server, which the layer does not
// have: request sizes, the motion history, after functions,
// internal connections and authorization answer as a connection that is
// always synchronous and carries nothing.
#include "core/display_state.h"

namespace {

// The last function given to XSetAfterFunction, handed back by the next call;
// never called. Guarded by the layer lock.
int (*g_after_function)(Display *) = nullptr;

char kNoDefaultString[] = "";

}  // namespace

extern "C" {

int XProtocolRevision(Display *) { return 0; }

// Every request is processed before its entry point returns, so the last
// one processed is the last one numbered.
unsigned long XNextRequest(Display *) { return LastSerial() + 1; }

unsigned long XLastKnownRequestProcessed(Display *) { return LastSerial(); }

// The core protocol's request length field counts 4-byte words in 16 bits;
// BIG-REQUESTS widens it to 22 bits as servers implement it.
long XMaxRequestSize(Display *) { return 65535; }

long XExtendedMaxRequestSize(Display *) { return 4194303; }

unsigned long XDisplayMotionBufferSize(Display *) { return 0; }

XTimeCoord *XGetMotionEvents(Display *, Window, Time, Time, int *nevents_return) {
    if (nevents_return) *nevents_return = 0;
    return nullptr;
}

int XNoOp(Display *) {
    PendingError request;  // numbers it, as the protocol's NoOperation
    return 1;
}

int (*XSetAfterFunction(Display *, int (*procedure)(Display *)))(Display *) {
    LayerLock lock;
    int (*previous)(Display *) = g_after_function;
    g_after_function = procedure;
    return previous;
}

Status XAddConnectionWatch(Display *, XConnectionWatchProc, XPointer) { return 0; }

void XRemoveConnectionWatch(Display *, XConnectionWatchProc, XPointer) {}

void XProcessInternalConnection(Display *, int) {}

Status XInternalConnectionNumbers(Display *, int **fd_return, int *count_return) {
    if (fd_return) *fd_return = nullptr;
    if (count_return) *count_return = 0;
    return 0;
}

void XSetAuthorization(char *, int, char *, int) {}

char *XDefaultString(void) { return kNoDefaultString; }

Bool XGetEventData(Display *, XGenericEventCookie *) { return False; }

void XFreeEventData(Display *, XGenericEventCookie *) {}

}  // extern "C"
