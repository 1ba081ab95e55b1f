#pragma once

// Some libraries leave the upper halves of the AVX registers in use when they return (the windowing
// system's start-up does). Until they are cleared, every SSE instruction of the C library's exp and pow
// pays a state transition, which makes them many times slower. Clearing them is one instruction.

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>

namespace etat_vectoriel_detail {
__attribute__((target("avx"))) inline void ViderHautAvx() {
    _mm256_zeroupper();
}
} // namespace etat_vectoriel_detail

inline void LibererEtatAvx() {
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx) etat_vectoriel_detail::ViderHautAvx();
}
#else
inline void LibererEtatAvx() {}
#endif
