// Xlib's image layout rules: sizes, validation, one pixel, one row.
#include "gfx/image_layout.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#define PELLMARK_IMAGE_X86 1
#include <cpuid.h>
#include <immintrin.h>
#endif

// The word paths copy LSBFirst words straight into host words.
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "image_layout assumes a little-endian host"
#endif

namespace image_layout {
namespace {

bool IsOrder(int32_t order) { return order == kLSBFirst || order == kMSBFirst; }
bool IsUnitOrPad(int32_t bits) { return bits == 8 || bits == 16 || bits == 32; }
bool IsZBitsPerPixel(int32_t bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Bitmaps and the planes of XY images; a 1-bit ZPixmap is laid out as one.
bool IsBitmapLayout(const Layout &layout) {
    return layout.format != kZPixmap || layout.bits_per_pixel == 1;
}

// Where bit `bit` of a row (the pixel's x plus xoffset) lies. A row whose
// length is not a whole number of units ends in a shorter unit, its bytes
// in the same order among themselves: the unit never reaches past the row.
struct BitPlace {
    int64_t byte;
    int shift;
};

BitPlace PlaceOfBit(const Layout &layout, int64_t bit) {
    const int64_t unit_bytes = layout.bitmap_unit / 8;
    const int64_t unit_start = bit / layout.bitmap_unit * unit_bytes;
    const int64_t left = int64_t(layout.bytes_per_line) - unit_start;
    const int64_t present = left < unit_bytes ? left : unit_bytes;
    int64_t in_unit = (bit % layout.bitmap_unit) >> 3;
    // The unit's bytes run opposite to its bits when the two orders differ.
    if (layout.byte_order != layout.bitmap_bit_order) in_unit = present - 1 - in_unit;
    const int shift = layout.bitmap_bit_order == kLSBFirst ? int(bit & 7) : 7 - int(bit & 7);
    return BitPlace{unit_start + in_unit, shift};
}

int64_t PlaneBytes(const Layout &layout) {
    return int64_t(layout.bytes_per_line) * int64_t(layout.height);
}

int64_t RowStart(const Layout &layout, int32_t y) { return int64_t(y) * layout.bytes_per_line; }

// The bits of the plane-major XY layout, or of a bitmap: pixel x of row y,
// gathered over the planes, most significant first.
uint32_t GetBitmapPixel(const Layout &layout, const uint8_t *data, int32_t x, int32_t y) {
    const BitPlace place = PlaceOfBit(layout, int64_t(x) + layout.xoffset);
    const int64_t plane_bytes = PlaneBytes(layout);
    const uint8_t *at = data + RowStart(layout, y) + place.byte;
    uint32_t pixel = 0;
    for (int32_t plane = 0; plane < Planes(layout); ++plane, at += plane_bytes)
        pixel = (pixel << 1) | ((*at >> place.shift) & 1u);
    return pixel;
}

void PutBitmapPixel(const Layout &layout, uint8_t *data, int32_t x, int32_t y, uint32_t pixel) {
    const BitPlace place = PlaceOfBit(layout, int64_t(x) + layout.xoffset);
    const int64_t plane_bytes = PlaneBytes(layout);
    uint8_t *at = data + RowStart(layout, y) + place.byte;
    const int32_t planes = Planes(layout);
    for (int32_t plane = 0; plane < planes; ++plane, at += plane_bytes) {
        const uint32_t bit = (pixel >> (planes - 1 - plane)) & 1u;
        *at = uint8_t((*at & ~(1u << place.shift)) | (bit << place.shift));
    }
}

// A ZPixmap pixel of 4 to 32 bits: its bytes in byte_order, and for 4 bits
// the nibble that byte_order puts first.
uint32_t GetZPixel(const Layout &layout, const uint8_t *data, int32_t x, int32_t y) {
    const int32_t bits = layout.bits_per_pixel;
    const uint8_t *at = data + RowStart(layout, y) + (int64_t(x) * bits >> 3);
    if (bits == 4) {
        const bool high = (x & 1) == (layout.byte_order == kLSBFirst ? 1 : 0);
        return high ? uint32_t(*at >> 4) : uint32_t(*at & 0x0Fu);
    }
    const int bytes = bits / 8;
    uint32_t pixel = 0;
    if (layout.byte_order == kMSBFirst) {
        for (int i = 0; i < bytes; ++i) pixel = (pixel << 8) | at[i];
    } else {
        for (int i = bytes - 1; i >= 0; --i) pixel = (pixel << 8) | at[i];
    }
    return pixel;
}

void PutZPixel(const Layout &layout, uint8_t *data, int32_t x, int32_t y, uint32_t pixel) {
    const int32_t bits = layout.bits_per_pixel;
    uint8_t *at = data + RowStart(layout, y) + (int64_t(x) * bits >> 3);
    if (bits == 4) {
        const bool high = (x & 1) == (layout.byte_order == kLSBFirst ? 1 : 0);
        *at = high ? uint8_t((*at & 0x0Fu) | ((pixel & 0x0Fu) << 4)) : uint8_t((*at & 0xF0u) | (pixel & 0x0Fu));
        return;
    }
    const int bytes = bits / 8;
    for (int i = 0; i < bytes; ++i) {
        const int byte = layout.byte_order == kMSBFirst ? bytes - 1 - i : i;
        at[byte] = uint8_t(pixel >> (8 * i));
    }
}

bool IsWordLayout(const Layout &layout, int32_t order) {
    return layout.format == kZPixmap && layout.bits_per_pixel == 32 && layout.byte_order == order;
}

uint32_t Swapped(uint32_t word) {
    return (word >> 24) | ((word >> 8) & 0xFF00u) | ((word << 8) & 0xFF0000u) | (word << 24);
}

}  // namespace

int32_t ZPixmapBitsPerPixel(int32_t depth) {
    if (depth <= 1) return 1;
    if (depth <= 4) return 4;
    if (depth <= 8) return 8;
    if (depth <= 16) return 16;
    return 32;
}

uint32_t DepthMask(int32_t depth) {
    if (depth <= 0) return 0;
    return depth >= 32 ? 0xFFFFFFFFu : (1u << depth) - 1u;
}

int32_t Planes(const Layout &layout) { return layout.format == kXYPixmap ? layout.depth : 1; }

int64_t MinBytesPerLine(const Layout &layout) {
    if (!IsUnitOrPad(layout.bitmap_pad)) return -1;
    const int64_t bits = IsBitmapLayout(layout) ? int64_t(layout.width) + layout.xoffset
                                                : int64_t(layout.width) * layout.bits_per_pixel;
    const int64_t pad = layout.bitmap_pad;
    return (bits + pad - 1) / pad * pad / 8;
}

Layout CreatedLayout(int32_t depth, int32_t format, int32_t xoffset, int32_t width, int32_t height,
                     int32_t bitmap_pad, int32_t bytes_per_line) {
    Layout layout;
    layout.width = width;
    layout.height = height;
    layout.xoffset = xoffset;
    layout.format = format;
    layout.bitmap_pad = bitmap_pad;
    layout.depth = depth;
    layout.bits_per_pixel = format == kZPixmap ? ZPixmapBitsPerPixel(depth) : 1;
    layout.bytes_per_line = bytes_per_line;
    if (bytes_per_line == 0) {
        const int64_t line = MinBytesPerLine(layout);
        layout.bytes_per_line = line <= INT_MAX ? int32_t(line) : -1;  // -1 fails IsValid
    }
    return layout;
}

bool IsValid(const Layout &l) {
    if (l.width < 0 || l.height < 0 || l.xoffset < 0 || l.depth < 1 || l.depth > 32) return false;
    if (l.format != kXYBitmap && l.format != kXYPixmap && l.format != kZPixmap) return false;
    if (l.format == kXYBitmap && l.depth != 1) return false;
    if (!IsOrder(l.byte_order) || !IsOrder(l.bitmap_bit_order) || !IsUnitOrPad(l.bitmap_pad)) return false;
    if (l.format == kZPixmap && (!IsZBitsPerPixel(l.bits_per_pixel) || l.bits_per_pixel < l.depth))
        return false;
    // The unit matters only where pixels are bits.
    if (IsBitmapLayout(l) && !IsUnitOrPad(l.bitmap_unit)) return false;
    if (l.bytes_per_line < MinBytesPerLine(l)) return false;
    // Every offset into the data fits an int: the byte count does.
    const int64_t plane_bytes = PlaneBytes(l);
    return plane_bytes <= INT_MAX && plane_bytes * Planes(l) <= INT_MAX;
}

int64_t DataSize(const Layout &layout) {
    return IsValid(layout) ? PlaneBytes(layout) * Planes(layout) : -1;
}

uint32_t GetPixel(const Layout &layout, const uint8_t *data, int32_t x, int32_t y) {
    const uint32_t pixel =
        IsBitmapLayout(layout) ? GetBitmapPixel(layout, data, x, y) : GetZPixel(layout, data, x, y);
    return pixel & DepthMask(layout.depth);
}

void PutPixel(const Layout &layout, uint8_t *data, int32_t x, int32_t y, uint32_t pixel) {
    if (IsBitmapLayout(layout))
        PutBitmapPixel(layout, data, x, y, pixel);
    else
        PutZPixel(layout, data, x, y, pixel);
}

void DecodeRow(const Layout &layout, const uint8_t *data, int32_t x, int32_t y, int32_t count,
               uint32_t *out, uint32_t keep) {
    if (count <= 0) return;
    const uint32_t mask = DepthMask(layout.depth) & keep;
    const uint8_t *from = data + RowStart(layout, y) + int64_t(x) * 4;
    if (IsWordLayout(layout, kLSBFirst)) {
        if (mask == 0xFFFFFFFFu) {
            std::memcpy(out, from, size_t(count) * 4);
            return;
        }
        static const bool wide = WideWordsAvailable();
        MaskWords(out, from, count, mask, wide);
        return;
    }
    if (IsWordLayout(layout, kMSBFirst)) {
        for (int32_t i = 0; i < count; ++i) {
            uint32_t word;
            std::memcpy(&word, from + size_t(i) * 4, 4);
            out[i] = Swapped(word) & mask;
        }
        return;
    }
    for (int32_t i = 0; i < count; ++i) out[i] = GetPixel(layout, data, x + i, y) & keep;
}

namespace {

#ifdef PELLMARK_IMAGE_X86
// Eight words to an operation, where the SSE2 blocks of the plain loop stay
// some 20% behind memcpy of the same bytes on a frame.
__attribute__((target("avx2"))) void MaskWordsAvx2(uint32_t *out, const uint8_t *from, int32_t count,
                                                   uint32_t mask) {
    const __m256i m = _mm256_set1_epi32(int(mask));
    int32_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(from + size_t(i) * 4));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(out + i), _mm256_and_si256(v, m));
    }
    _mm256_zeroupper();
    MaskWords(out + i, from + size_t(i) * 4, count - i, mask, false);
}

// XGETBV by its bytes, so that this file needs no AVX options outside the
// one routine.
unsigned long long ReadXcr0() {
    unsigned int lo = 0, hi = 0;
    __asm__ volatile(".byte 0x0f, 0x01, 0xd0" : "=a"(lo), "=d"(hi) : "c"(0));
    return (static_cast<unsigned long long>(hi) << 32) | lo;
}
#endif

}  // namespace

void MaskWords(uint32_t *out, const uint8_t *from, int32_t count, uint32_t mask, bool wide) {
#ifdef PELLMARK_IMAGE_X86
    if (wide) {
        MaskWordsAvx2(out, from, count, mask);
        return;
    }
#else
    (void)wide;
#endif
    // Four words to a block, so that the load, the mask and the store
    // are one wide operation each (word by word it ran at a word a
    // cycle: four times SetDIBitsToDevice's time on a frame).
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        uint32_t block[4];
        std::memcpy(block, from + size_t(i) * 4, 16);  // possibly unaligned
        for (uint32_t &word : block) word &= mask;
        std::memcpy(out + i, block, 16);
    }
    for (; i < count; ++i) {
        uint32_t word;
        std::memcpy(&word, from + size_t(i) * 4, 4);
        out[i] = word & mask;
    }
}

bool WideWordsAvailable() {
#ifdef PELLMARK_IMAGE_X86
    // PELLMARK_SIMD=0 or off keeps the plain loop, as it keeps the renderer's.
    const char *simd = std::getenv("PELLMARK_SIMD");
    if (simd && (std::strcmp(simd, "0") == 0 || std::strcmp(simd, "off") == 0)) return false;
    unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid_max(0, nullptr) < 7) return false;
    __cpuid(1, eax, ebx, ecx, edx);
    const unsigned int osxsave = 1u << 27, avx = 1u << 28;
    if ((ecx & (osxsave | avx)) != (osxsave | avx)) return false;
    // The system must save the SSE and the upper AVX state (XCR0 bits 1, 2).
    if ((ReadXcr0() & 0x6) != 0x6) return false;
    __cpuid_count(7, 0, eax, ebx, ecx, edx);
    return (ebx & (1u << 5)) != 0;
#else
    return false;
#endif
}

void EncodeRow(const Layout &layout, uint8_t *data, int32_t x, int32_t y, int32_t count,
               const uint32_t *in) {
    if (count <= 0) return;
    uint8_t *row = data + RowStart(layout, y);
    if (IsWordLayout(layout, kLSBFirst)) {
        std::memcpy(row + int64_t(x) * 4, in, size_t(count) * 4);
        return;
    }
    for (int32_t i = 0; i < count; ++i) PutPixel(layout, data, x + i, y, in[i]);
}

}  // namespace image_layout
