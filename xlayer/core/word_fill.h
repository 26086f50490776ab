// Filling rows of 32-bit pixels, shared by the clears of window backgrounds
// and the span painter's solid copies. Portable: no <windows.h>.
#pragma once

#include <cstdint>
#include <cstring>

// Fills count words with value, four words to a store: a fixed 16-byte copy
// is one wide store, where a plain loop (std::fill included) stores a word a
// cycle (it measured six times memset's time on a frame) and the compiler's
// vectoriser is off in this build.
inline void FillWords(uint32_t *out, int64_t count, uint32_t value) {
    const uint32_t block[4] = {value, value, value, value};
    int64_t i = 0;
    for (; i + 8 <= count; i += 8) {
        std::memcpy(out + i, block, 16);
        std::memcpy(out + i + 4, block, 16);
    }
    for (; i < count; ++i) out[i] = value;
}
