#include "WideStep.h"

#include <immintrin.h>

#include <algorithm>

namespace {

bool processorHasIt() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vbmi");
#else
    return false;
#endif
}

bool& wanted() {
    static bool on = true;
    return on;
}

}  // namespace

bool wideStepsAvailable() {
    static const bool has = processorHasIt();
    return has && wanted();
}

void setWideSteps(bool on) {
    wanted() = on;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

namespace {

// 32 states from st[from ..]; those at or beyond held read as 0.
__attribute__((target("avx512f,avx512bw"))) __m512i states(const int16_t* st, int from, int held) {
    const int n = std::clamp(held - from, 0, 32);
    const __mmask32 m = n == 32 ? ~__mmask32{0} : (__mmask32{1} << n) - 1;
    return _mm512_maskz_loadu_epi16(m, st + from);
}

}  // namespace

__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void wideStep(const WideNet& w,
                                                                     const int16_t* st,
                                                                     int16_t* next) {
    // The states as bytes, the low byte of each: 64 of them to a register.
    const __m512i even = _mm512_set_epi64(
        0x7e7c7a7876747270, 0x6e6c6a6866646260, 0x5e5c5a5856545250, 0x4e4c4a4846444240,
        0x3e3c3a3836343230, 0x2e2c2a2826242220, 0x1e1c1a1816141210, 0x0e0c0a0806040200);
    const __m512i lo =
        _mm512_permutex2var_epi8(states(st, 0, w.held), even, states(st, 32, w.held));
    const __m512i hi =
        w.held > 64 ? _mm512_permutex2var_epi8(states(st, 64, w.held), even, states(st, 96, w.held))
                    : _mm512_setzero_si512();
    const __m512i one = _mm512_set1_epi8(1);
    const __m512i b8 = _mm512_set1_epi8(8), b16 = _mm512_set1_epi8(16), b31 = _mm512_set1_epi8(31);
    // Byte k (of every 16) has bit k % 8 set: a shuffle by idx gives bit idx % 8.
    const __m512i bit = _mm512_set1_epi64(static_cast<int64_t>(0x8040201008040201));
    for (int c = 0; c < w.chunks; ++c) {
        const int at = 64 * c;
        // Each input's state, read from the 128 states by index.
        const __m512i a = _mm512_permutex2var_epi8(lo, _mm512_load_si512(w.in[0] + at), hi);
        const __m512i b = _mm512_permutex2var_epi8(lo, _mm512_load_si512(w.in[1] + at), hi);
        const __m512i d = _mm512_permutex2var_epi8(lo, _mm512_load_si512(w.in[2] + at), hi);
        const __m512i e = _mm512_permutex2var_epi8(lo, _mm512_load_si512(w.in[3] + at), hi);
        const __m512i x = _mm512_xor_si512(_mm512_xor_si512(a, b), _mm512_xor_si512(d, e));
        // (8e + 4d + 2b + a + 1) & 255: byte sums wrap as the mask does.
        __m512i idx = _mm512_add_epi8(e, e);
        idx = _mm512_add_epi8(idx, d);
        idx = _mm512_add_epi8(idx, idx);
        idx = _mm512_add_epi8(idx, b);
        idx = _mm512_add_epi8(idx, idx);
        idx = _mm512_add_epi8(idx, _mm512_add_epi8(a, one));
        idx = _mm512_min_epu8(idx, b31);
        // Bit idx of the table: its byte idx / 8, then bit idx % 8 of it.
        const __mmask64 m8 = _mm512_test_epi8_mask(idx, b8);
        const __mmask64 m16 = _mm512_test_epi8_mask(idx, b16);
        const __m512i low = _mm512_mask_blend_epi8(m8, _mm512_load_si512(w.table[0] + at),
                                                   _mm512_load_si512(w.table[1] + at));
        const __m512i high = _mm512_mask_blend_epi8(m8, _mm512_load_si512(w.table[2] + at),
                                                    _mm512_load_si512(w.table[3] + at));
        const __m512i byte = _mm512_mask_blend_epi8(m16, low, high);
        const __mmask64 set = _mm512_test_epi8_mask(byte, _mm512_shuffle_epi8(bit, idx));
        const __m512i r = _mm512_mask_blend_epi8(w.sense[c], _mm512_maskz_mov_epi8(set, one), x);
        _mm512_storeu_si512(next + at,
                            _mm512_cvtepu8_epi16(_mm512_maskz_extracti64x4_epi64(0xf, r, 0)));
        _mm512_storeu_si512(next + at + 32,
                            _mm512_cvtepu8_epi16(_mm512_maskz_extracti64x4_epi64(0xf, r, 1)));
    }
}

#else

// Never called: wideStepsAvailable() is false on these processors.
void wideStep(const WideNet&, const int16_t*, int16_t*) {}

#endif
