// Where an image's pixels lie in its bytes, by Xlib's layout rules: rows of
// bytes_per_line bytes; ZPixmap pixels of bits_per_pixel bits in byte_order
// (4-bit pixels: the nibble order follows byte_order too); XYBitmap and
// XYPixmap planes of height rows each, the most significant plane first, each
// row a run of bitmap_unit-bit units whose bytes come in byte_order and whose
// bits come in bitmap_bit_order, starting xoffset bits in. A 1-bit ZPixmap is
// laid out as a bitmap. Portable: no <windows.h>, no Xlib header; tested on
// the host under the sanitizers and fuzzed.
//
// Every function below that takes data reads or writes only bytes inside
// DataSize(layout) of it, given a layout for which IsValid holds and
// positions inside the image.
#pragma once

#include <cstdint>

namespace image_layout {

// The protocol's numbers.
constexpr int32_t kXYBitmap = 0, kXYPixmap = 1, kZPixmap = 2;
constexpr int32_t kLSBFirst = 0, kMSBFirst = 1;

// The members of an XImage that decide its layout, under their Xlib names.
struct Layout {
    int32_t width = 0, height = 0;
    int32_t xoffset = 0;
    int32_t format = kZPixmap;
    int32_t byte_order = kLSBFirst;
    int32_t bitmap_unit = 32;
    int32_t bitmap_bit_order = kLSBFirst;
    int32_t bitmap_pad = 32;
    int32_t depth = 24;
    int32_t bytes_per_line = 0;
    int32_t bits_per_pixel = 32;
};

// XCreateImage's bits per pixel of a ZPixmap of this depth (1, 4, 8, 16 or 32).
int32_t ZPixmapBitsPerPixel(int32_t depth);

// The bits a pixel value of this depth keeps (all 32 for depth 32 or more).
uint32_t DepthMask(int32_t depth);

// The planes the data holds: depth for XYPixmap, else 1.
int32_t Planes(const Layout &layout);

// The layout XCreateImage gives: this layer's byte order, unit and bit order
// (LSBFirst, 32, LSBFirst), bits per pixel by depth for ZPixmap (1 for the XY
// formats), and, for a bytes_per_line of 0, the fewest bytes a row needs.
// The answer is checked with IsValid, not here.
Layout CreatedLayout(int32_t depth, int32_t format, int32_t xoffset, int32_t width, int32_t height,
                     int32_t bitmap_pad, int32_t bytes_per_line);

// The fewest bytes a row needs: its bits rounded up to bitmap_pad; -1 for a
// pad other than 8, 16 or 32. Taken wide, so any width gives an exact answer.
int64_t MinBytesPerLine(const Layout &layout);

// Whether the layout is one Xlib defines, with bytes_per_line at least the
// minimum and height x bytes_per_line x planes within an int.
bool IsValid(const Layout &layout);

// height x bytes_per_line x planes: the bytes the rules give; -1 when the
// layout is not valid.
int64_t DataSize(const Layout &layout);

// The pixel at (x, y), masked to the depth.
uint32_t GetPixel(const Layout &layout, const uint8_t *data, int32_t x, int32_t y);

// Stores the pixel's bits_per_pixel low bits (ZPixmap) or its plane bits.
void PutPixel(const Layout &layout, uint8_t *data, int32_t x, int32_t y, uint32_t pixel);

// count pixels of row y from column x, each masked to the depth and to keep,
// into out; x + count must not pass the width. The common layout (32 bits
// per pixel in LSBFirst order) is copied word by word.
void DecodeRow(const Layout &layout, const uint8_t *data, int32_t x, int32_t y, int32_t count,
               uint32_t *out, uint32_t keep = 0xFFFFFFFFu);

// count words from `from` (any alignment) into out, each and-ed with mask:
// the common layout's row. `wide` takes the AVX2 way, only where
// WideWordsAvailable() (DecodeRow asks it once); without it the plain loop,
// which is the reference the wide way must match.
void MaskWords(uint32_t *out, const uint8_t *from, int32_t count, uint32_t mask, bool wide);

// The processor has AVX2 and the system saves its registers (CPUID leaves 1
// and 7, XCR0), and PELLMARK_SIMD is not "0" or "off". Always false off x86.
bool WideWordsAvailable();

// Stores count pixels from in into row y from column x, as PutPixel does.
void EncodeRow(const Layout &layout, uint8_t *data, int32_t x, int32_t y, int32_t count,
               const uint32_t *in);

}  // namespace image_layout
