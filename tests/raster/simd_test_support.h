// What the tests of the two SIMD routines share: the awkward sizes at which
// each AVX2 way must give the scalar way's result, and the choice that the
// caller's environment asks for.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <string>

// Around the 8-, 16- and 32-element steps of both AVX2 ways, plus a few
// longer odd ones.
inline constexpr std::size_t kAwkwardSizes[] = {0,  1,  2,  7,  8,  9,  15,  16,  17,  31,  32, 33,
                                                47, 63, 64, 65, 95, 97, 99, 148, 255, 257, 1001};

// The caller may have exported PELLMARK_SIMD; "0" and "off" force the scalar
// way, anything else leaves the processor to decide.
inline bool caller_forces_scalar() {
    const char *simd = std::getenv("PELLMARK_SIMD");
    return simd && (std::string(simd) == "0" || std::string(simd) == "off");
}

inline std::string simd_label() {
    const char *simd = std::getenv("PELLMARK_SIMD");
    return simd ? "PELLMARK_SIMD='" + std::string(simd) + "'" : "PELLMARK_SIMD unset";
}
