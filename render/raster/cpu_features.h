// Processor features, and the one run-time choice between the scalar and the
// AVX2 ways of the span fill and the mask-run scan.
#pragma once

// Defined where the x86 intrinsics and CPUID exist: the AVX2 ways are
// compiled only there, and elsewhere the scalar way stands in for them.
#if defined(__x86_64__) || defined(__i386__)
#define PELLMARK_X86 1
#endif

// The processor has AVX2 (CPUID leaf 7, EBX bit 5) and the operating system
// saves the AVX register state (OSXSAVE and AVX in CPUID leaf 1, XCR0 bits 1
// and 2). Always false on processors other than x86.
bool cpu_supports_avx2();

// Whether fill_pixels and extract_mask_runs take their AVX2 ways. Decided on
// the first call, whichever routine asks first: false when PELLMARK_SIMD is
// exactly "0" or exactly "off" or the processor lacks AVX2, else true. The
// same answer for both routines for the life of the process afterwards.
bool use_avx2_paths();
