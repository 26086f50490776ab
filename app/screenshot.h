// Writing a window's frame as a binary PPM file.
#pragma once

#include <X11/Xlib.h>

// Writes the width x height frame of window, read back with XGetImage, to
// path. The file appears under path only when it was written completely: it is
// written under a temporary name in the same folder and renamed at the end. False
// when the image cannot be read or the file cannot be written.
bool write_screenshot(Display *display, Window window, int width, int height, const char *path);
