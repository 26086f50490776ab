// The X bitmap text format: C source that defines a bitmap's size, its
// optional hot spot and its bits. Pure text work with no Win32, so the host
// build tests and fuzzes it under the sanitizers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The status values of XReadBitmapFile and XWriteBitmapFile.
enum BitmapTextStatus { kBitmapSuccess = 0, kBitmapOpenFailed = 1, kBitmapFileInvalid = 2, kBitmapNoMemory = 3 };

// The largest width or height read or written: the protocol carries sizes in
// 16 bits, and it keeps every byte count below 2^30.
constexpr unsigned kLargestBitmapSide = 65535;

// A bitmap as XCreateBitmapFromData reads it: rows of (width + 7) / 8 bytes,
// the leftmost pixel in bit 0 of each row's first byte.
struct BitmapText {
    unsigned width = 0, height = 0;
    int x_hot = -1, y_hot = -1;  // -1 and -1 without a hot spot
    std::vector<unsigned char> bits;
};

// Reads "#define <name>_width", "_height", optional "_x_hot" and "_y_hot",
// then "static [const] [unsigned] char <name>_bits[] = { ... }" or the X10 form
// "static short <name>_bits[] = { ... }" (16-bit values, rows padded to 16
// bits). Other lines before the array are skipped; a missing hot-spot
// coordinate reads -1. kBitmapFileInvalid for a missing or zero size, a size
// past kLargestBitmapSide, a hot-spot coordinate past INT32_MAX, a value
// that is not a C integer of the array's type, or fewer values than the size
// needs; kBitmapNoMemory when memory runs out.
// Memory grows with the values read, never with the declared size alone.
int ParseBitmapText(const char *text, size_t size, BitmapText &out);

// The text XWriteBitmapFile writes: name's defines (the hot spot only when
// both coordinates are not -1) and "static unsigned char <name>_bits[]", twelve
// values a line. bits holds rows as in BitmapText. Throws std::bad_alloc.
std::string FormatBitmapText(const std::string &name, const BitmapText &bitmap);
