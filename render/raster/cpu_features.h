// Run-time choice between the scalar and the AVX2 ways of the rasterizer and
// the mask-run extraction.
#pragma once

#include <atomic>

// The processor has AVX2 (CPUID leaf 7, EBX bit 5) and the operating system
// saves the AVX register state (OSXSAVE and AVX in CPUID leaf 1, XCR0 bits 1
// and 2). Always false on processors other than x86.
bool cpu_supports_avx2();

// PELLMARK_SIMD is exactly "0" or exactly "off" (read on every call).
bool simd_disabled_by_environment();

// Whether an AVX2 path may run: not disabled and supported. Each user makes
// this decision once and keeps it.
bool simd_avx2_allowed();

// One such kept decision: decided by simd_avx2_allowed() on the first call,
// the same answer for the life of the process afterwards.
class SimdChoice {
public:
    bool use_avx2();

private:
    std::atomic<int> state_{0};  // 0 = not decided yet, 1 = scalar, 2 = AVX2
};
