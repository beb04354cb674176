#include "WideStep.h"

#include <immintrin.h>

#include <algorithm>
#include <bit>

namespace {

bool processorHasIt() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vbmi2");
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

#define ZO_WIDE __attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,popcnt")))
// The pieces of a step, inlined into each.
#define ZO_WIDE_PIECE ZO_WIDE inline __attribute__((always_inline))

namespace {

// The states as bytes, the low byte of each: 64 of them to a register.
ZO_WIDE_PIECE void byteStates(const WideNet& w, const int16_t* st, __m512i& lo, __m512i& hi) {
    const __m512i even = _mm512_set_epi64(
        0x7e7c7a7876747270, 0x6e6c6a6866646260, 0x5e5c5a5856545250, 0x4e4c4a4846444240,
        0x3e3c3a3836343230, 0x2e2c2a2826242220, 0x1e1c1a1816141210, 0x0e0c0a0806040200);
    lo = _mm512_permutex2var_epi8(states(st, 0, w.held), even, states(st, 32, w.held));
    hi = w.held > 64
             ? _mm512_permutex2var_epi8(states(st, 64, w.held), even, states(st, 96, w.held))
             : _mm512_setzero_si512();
}

// The next states of cells 64 c .. 64 c + 63 as bytes.
ZO_WIDE_PIECE __m512i stepChunk(const WideNet& w, __m512i lo, __m512i hi, int c) {
    const __m512i one = _mm512_set1_epi8(1);
    const __m512i b8 = _mm512_set1_epi8(8), b16 = _mm512_set1_epi8(16), b31 = _mm512_set1_epi8(31);
    // Byte k (of every 16) has bit k % 8 set: a shuffle by idx gives bit idx % 8.
    const __m512i bit = _mm512_set1_epi64(static_cast<int64_t>(0x8040201008040201));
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
    return _mm512_mask_blend_epi8(w.sense[c], _mm512_maskz_mov_epi8(set, one), x);
}

// 64 states as the words of next.
ZO_WIDE_PIECE void storeStates(int16_t* next, __m512i r) {
    _mm512_storeu_si512(next, _mm512_cvtepu8_epi16(_mm512_maskz_extracti64x4_epi64(0xf, r, 0)));
    _mm512_storeu_si512(next + 32,
                        _mm512_cvtepu8_epi16(_mm512_maskz_extracti64x4_epi64(0xf, r, 1)));
}

// The lowest n bits (n <= 64).
uint64_t lowBits(int n) {
    return n >= 64 ? ~uint64_t{0} : (uint64_t{1} << n) - 1;
}
// The lowest n bits of 128, their word h.
uint64_t below(int n, int h) {
    return lowBits(std::clamp(n - 64 * h, 0, 64));
}

}  // namespace

ZO_WIDE void wideStep(const WideNet& w, const int16_t* st, int16_t* next) {
    __m512i lo, hi;
    byteStates(w, st, lo, hi);
    for (int c = 0; c < w.chunks; ++c) storeStates(next + 64 * c, stepChunk(w, lo, hi, c));
}

ZO_WIDE void wideGather(const WideNet& w, const int16_t* st, const uint8_t* keep, uint8_t* states,
                        int16_t* sw, uint8_t* r, uint64_t called[2], uint8_t* upTo) {
    // The ops of the senses that take their inactive cells as well.
    uint64_t kept[2] = {0, 0};
    for (int g = 0, begin = 0; g < w.groups; begin = w.groupEnd[g++])
        if (keep[g])
            for (int h = 0; h < 2; ++h) kept[h] |= below(w.groupEnd[g], h) & ~below(begin, h);
    __m512i lo, hi;
    byteStates(w, st, lo, hi);
    const __m512i s0 = stepChunk(w, lo, hi, 0);
    const __m512i s1 = w.chunks > 1 ? stepChunk(w, lo, hi, 1) : _mm512_setzero_si512();
    _mm512_store_si512(states, s0);
    if (w.chunks > 1) _mm512_store_si512(states + 64, s1);
    called[0] = called[1] = 0;
    int n = 0;
    for (int h = 0; h * 64 < w.senseOps; ++h) {
        // Each op's exclusive-or, read from its cell's state.
        const __m512i xr =
            _mm512_permutex2var_epi8(s0, _mm512_load_si512(w.senseCell + 64 * h), s1);
        const uint64_t m = (_mm512_test_epi8_mask(xr, xr) | kept[h]) & lowBits(w.senseOps - 64 * h);
        called[h] = m;
        const int k = std::popcount(m);
        _mm512_mask_storeu_epi8(r + n, lowBits(k), _mm512_maskz_compress_epi8(m, xr));
        for (int q = 0; q < 2; ++q) {
            const auto mq = static_cast<__mmask32>(m >> (32 * q));
            const __m512i words = _mm512_load_si512(w.senseWord + 64 * h + 32 * q);
            _mm512_mask_storeu_epi16(sw + n, static_cast<__mmask32>(lowBits(std::popcount(mq))),
                                     _mm512_maskz_compress_epi16(mq, words));
            n += std::popcount(mq);
        }
    }
    for (int g = 0; g < w.groups; ++g)
        upTo[g] = static_cast<uint8_t>(std::popcount(called[0] & below(w.groupEnd[g], 0)) +
                                       std::popcount(called[1] & below(w.groupEnd[g], 1)));
}

ZO_WIDE bool wideScatter(const WideNet& w, const uint8_t* states, const uint64_t called[2],
                         const uint8_t* r, const int16_t* sw, int16_t* next) {
    // The results back in op order, 0 for the ops not gathered.
    const int n0 = std::popcount(called[0]), n1 = std::popcount(called[1]);
    const __m512i e0 = _mm512_maskz_expand_epi8(called[0], _mm512_maskz_loadu_epi8(lowBits(n0), r));
    const __m512i e1 =
        _mm512_maskz_expand_epi8(called[1], _mm512_maskz_loadu_epi8(lowBits(n1), r + n0));
    for (int c = 0; c < w.chunks; ++c) {
        const __m512i byCell =
            _mm512_permutex2var_epi8(e0, _mm512_load_si512(w.senseSlot + 64 * c), e1);
        storeStates(next + 64 * c,
                    _mm512_mask_blend_epi8(w.sense[c], _mm512_load_si512(states + 64 * c), byCell));
    }
    // The words each op was given, against what came back.
    __mmask32 changed = 0;
    int at = 0;
    for (int q = 0; q * 32 < w.senseOps; ++q) {
        const auto mq = static_cast<__mmask32>(called[q / 2] >> (32 * (q % 2)));
        const int k = std::popcount(mq);
        const __m512i back = _mm512_maskz_expand_epi16(
            mq, _mm512_maskz_loadu_epi16(static_cast<__mmask32>(lowBits(k)), sw + at));
        changed |= _mm512_mask_cmpneq_epi16_mask(mq, back, _mm512_load_si512(w.senseWord + 32 * q));
        at += k;
    }
    return changed != 0;
}

#else

// Never called: wideStepsAvailable() is false on these processors.
void wideStep(const WideNet&, const int16_t*, int16_t*) {}
void wideGather(const WideNet&, const int16_t*, const uint8_t*, uint8_t*, int16_t*, uint8_t*,
                uint64_t*, uint8_t*) {}
bool wideScatter(const WideNet&, const uint8_t*, const uint64_t*, const uint8_t*, const int16_t*,
                 int16_t*) {
    return false;
}

#endif
