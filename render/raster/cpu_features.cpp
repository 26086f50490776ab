#include "render/raster/cpu_features.h"

#include "render/raster/env_switch.h"

#include <atomic>

#ifdef PELLMARK_X86
#include <cpuid.h>

namespace {

// XGETBV is encoded by hand so that this file needs no AVX target options.
unsigned long long read_xcr0() {
    unsigned int lo = 0, hi = 0;
    __asm__ volatile(".byte 0x0f, 0x01, 0xd0" : "=a"(lo), "=d"(hi) : "c"(0));
    return (static_cast<unsigned long long>(hi) << 32) | lo;
}

}  // namespace

bool cpu_supports_avx2() {
    unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid_max(0, nullptr) < 7) return false;
    __cpuid(1, eax, ebx, ecx, edx);
    const unsigned int osxsave = 1u << 27, avx = 1u << 28;
    if ((ecx & (osxsave | avx)) != (osxsave | avx)) return false;
    // The OS must save both the SSE (bit 1) and the upper AVX (bit 2) state on
    // context switches, or YMM registers would be corrupted.
    if ((read_xcr0() & 0x6) != 0x6) return false;
    __cpuid_count(7, 0, eax, ebx, ecx, edx);
    return (ebx & (1u << 5)) != 0;
}

#else

bool cpu_supports_avx2() { return false; }

#endif

namespace {

// 0 = not decided yet, 1 = scalar, 2 = AVX2. Racing first calls reach the
// same answer, so a plain relaxed store is enough.
std::atomic<int> simd_choice{0};

}  // namespace

bool use_avx2_paths() {
    int choice = simd_choice.load(std::memory_order_relaxed);
    if (choice == 0) {
        const bool scalar = env_switch_is("PELLMARK_SIMD", {"0", "off"}) || !cpu_supports_avx2();
        choice = scalar ? 1 : 2;
        simd_choice.store(choice, std::memory_order_relaxed);
    }
    return choice == 2;
}
