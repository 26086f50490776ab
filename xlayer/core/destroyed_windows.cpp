// What is kept of a destroyed window.
#include "core/windows_internal.h"

void SetDestroyedWindowAside(Window) {}
