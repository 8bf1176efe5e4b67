#include "engine/render/PixelKernels.h"

#include <algorithm>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#ifdef __x86_64__
#include <immintrin.h>
#endif

namespace engine {
namespace {
// Blends n pixels over the frame as SDL's own alpha blits do, d + (s - d) a / 256 rounded down, which is
// (s a + d (256 - a)) / 256: no sum of two such products leaves 16 bits. The frame's alpha blends towards 255,
// so an opaque frame stays opaque.
// Whole: the weight is a + a / 128 instead, nearer a / 255, so that opaque pixels cover and transparent ones
// leave the frame as it is, for runs that mix all three.
#if defined(__x86_64__) && defined(__GNUC__)
// The same blend eight pixels at a time, on processors that have AVX2; every step is the SSE2 one's, lane by lane.
template <bool Whole>
__attribute__((target("avx2"))) int BlendRunAvx2(const uint32_t* src, uint32_t* dst, int n) {
    const __m256i zero = _mm256_setzero_si256(), c256 = _mm256_set1_epi16(256);
    const __m256i alpha = _mm256_set1_epi32(int(0xFF000000u));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        __m256i a = _mm256_srli_epi32(sv, 24);
        if constexpr (Whole) a = _mm256_add_epi32(a, _mm256_srli_epi32(a, 7));
        a = _mm256_or_si256(a, _mm256_slli_epi32(a, 16));
        const __m256i aLo = _mm256_unpacklo_epi32(a, a), aHi = _mm256_unpackhi_epi32(a, a);
        const __m256i s = _mm256_or_si256(sv, alpha);
        __m256i lo = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), aLo),
                                      _mm256_mullo_epi16(_mm256_unpacklo_epi8(dv, zero), _mm256_sub_epi16(c256, aLo)));
        __m256i hi = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), aHi),
                                      _mm256_mullo_epi16(_mm256_unpackhi_epi8(dv, zero), _mm256_sub_epi16(c256, aHi)));
        lo = _mm256_srli_epi16(lo, 8);
        hi = _mm256_srli_epi16(hi, 8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_packus_epi16(lo, hi));
    }
    return i;
}
bool HasAvx2() {
    static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("avx2") != 0);
    return has;
}
#endif

template <bool Whole = false>
void BlendRun(const uint32_t* src, uint32_t* dst, int n) {
    int i = 0;
#if defined(__x86_64__) && defined(__GNUC__)
    if (n >= 8 && HasAvx2()) i = BlendRunAvx2<Whole>(src, dst, n);
#endif
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128(), c256 = _mm_set1_epi16(256), alpha = _mm_set1_epi32(int(0xFF000000u));
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        __m128i a = _mm_srli_epi32(sv, 24);
        if constexpr (Whole) a = _mm_add_epi32(a, _mm_srli_epi32(a, 7));
        a = _mm_or_si128(a, _mm_slli_epi32(a, 16));  // a in both halves of each pixel
        const __m128i aLo = _mm_unpacklo_epi32(a, a), aHi = _mm_unpackhi_epi32(a, a);
        const __m128i s = _mm_or_si128(sv, alpha);
        __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), aLo),
                                   _mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), _mm_sub_epi16(c256, aLo)));
        __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), aHi),
                                   _mm_mullo_epi16(_mm_unpackhi_epi8(dv, zero), _mm_sub_epi16(c256, aHi)));
        lo = _mm_srli_epi16(lo, 8);
        hi = _mm_srli_epi16(hi, 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) {
        const uint32_t p = src[i] | 0xFF000000u, d = dst[i], a = (src[i] >> 24) + (Whole ? src[i] >> 31 : 0);
        auto mix = [a, p, d](int shift) {
            return ((((p >> shift) & 0xFF) * a + ((d >> shift) & 0xFF) * (256 - a)) >> 8) << shift;
        };
        dst[i] = mix(24) | mix(16) | mix(8) | mix(0);
    }
}

// x / 255 rounded down, for x below 65535.
inline uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }
#ifdef __SSE2__
inline __m128i Div255(__m128i x) {  // in each 16-bit lane
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
#endif

// Every channel of n pixels times the tint's, over 255 rounded down, as SDL modulates a copy.
void ModulateRun(uint32_t* p, int n, SDL_Color c) {
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i k = _mm_setr_epi16(c.b, c.g, c.r, c.a, c.b, c.g, c.r, c.a);  // ARGB words: B, G, R, A bytes
    for (; i + 4 <= n; i += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i lo = Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(v, zero), k));
        const __m128i hi = Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(v, zero), k));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) {
        const uint32_t v = p[i];
        p[i] = Div255((v >> 24) * c.a) << 24 | Div255(((v >> 16) & 0xFF) * c.r) << 16 |
               Div255(((v >> 8) & 0xFF) * c.g) << 8 | Div255((v & 0xFF) * c.b);
    }
}

// SDL's add over n pixels: the colour premultiplied by its alpha, added with saturation; the frame's alpha
// unchanged.
void AddRun(const uint32_t* src, uint32_t* dst, int n) {
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128(), rgb = _mm_set1_epi32(0x00FFFFFF);
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        __m128i a = _mm_srli_epi32(sv, 24);
        a = _mm_or_si128(a, _mm_slli_epi32(a, 16));  // a in both halves of each pixel
        const __m128i lo = Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi32(a, a)));
        const __m128i hi = Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi32(a, a)));
        const __m128i premultiplied = _mm_and_si128(_mm_packus_epi16(lo, hi), rgb);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_adds_epu8(dv, premultiplied));
    }
#endif
    for (; i < n; ++i) {
        const uint32_t p = src[i], d = dst[i], a = p >> 24;
        auto add = [&](int shift) {
            return std::min(Div255(((p >> shift) & 0xFF) * a) + ((d >> shift) & 0xFF), 255u) << shift;
        };
        dst[i] = (d & 0xFF000000u) | add(16) | add(8) | add(0);
    }
}
}  // namespace

void PixelKernels::Blend(const uint32_t* src, uint32_t* dst, int n) { BlendRun<false>(src, dst, n); }
void PixelKernels::BlendWhole(const uint32_t* src, uint32_t* dst, int n) { BlendRun<true>(src, dst, n); }
void PixelKernels::Modulate(uint32_t* p, int n, SDL_Color c) { ModulateRun(p, n, c); }
void PixelKernels::Add(const uint32_t* src, uint32_t* dst, int n) { AddRun(src, dst, n); }

}  // namespace engine
