#include "tools/golden/checksums.h"

#include <array>

namespace {

// Built on first use; constant afterwards, so it needs no freeing.
const std::array<uint32_t, 256> &crc_table() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

}  // namespace

uint32_t update_crc32(uint32_t crc, const uint8_t *data, size_t size) {
    const std::array<uint32_t, 256> &table = crc_table();
    uint32_t c = crc ^ 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

uint32_t update_adler32(uint32_t adler, const uint8_t *data, size_t size) {
    constexpr uint32_t modulus = 65521;
    // 5552 bytes is the longest run whose sums cannot overflow 32 bits before
    // they are reduced.
    constexpr size_t run = 5552;
    uint32_t a = adler & 0xFFFF, b = adler >> 16;
    while (size > 0) {
        const size_t n = size < run ? size : run;
        for (size_t i = 0; i < n; ++i) {
            a += data[i];
            b += a;
        }
        a %= modulus;
        b %= modulus;
        data += n;
        size -= n;
    }
    return (b << 16) | a;
}
