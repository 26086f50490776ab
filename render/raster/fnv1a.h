// 64-bit FNV-1a in the form the toolkit's caches hash their keys: each value
// is folded in whole as one 64-bit word (exclusive-or, then multiplication by
// the FNV prime), not byte by byte. What a key's fields become as words is the
// caller's choice; each cache says its own.
#pragma once

#include <cstdint>
#include <cstring>

class Fnv1a64 {
public:
    void fold(uint64_t word) {
        hash_ ^= word;
        hash_ *= 1099511628211ull;
    }
    void fold_sign_extended(int32_t value) { fold(static_cast<uint64_t>(int64_t{value})); }
    void fold_zero_extended(int32_t value) { fold(static_cast<uint32_t>(value)); }
    // The value's 64-bit pattern, with -0.0 folded as 0.0: the two compare
    // equal, so keys holding them must hash alike.
    void fold_bits(double value) {
        const double normal = value + 0.0;  // turns -0.0 into 0.0
        uint64_t bits;
        std::memcpy(&bits, &normal, sizeof bits);
        fold(bits);
    }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 14695981039346656037ull;
};
