#pragma once
// Compute-bound pixel loops are built twice, for any x86-64 and for AVX2, and the loader picks
// the one the processor runs best (GCC function multiversioning). Memory-bound loops do not
// need it. Other compilers and targets get the plain build only.

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && defined(__ELF__)
#define SNAPZEL_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define SNAPZEL_VECTOR_CLONES
#endif
