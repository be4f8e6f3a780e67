#include "engine/sdl/SoftQuadWide.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define FISH_SOFT_WIDE 1
#endif

namespace engine::sdl::wide {

#if defined(FISH_SOFT_WIDE)
namespace {

#define FISH_AVX2 __attribute__((target("avx2")))

// mul255 of every byte of a by the matching byte of b (16-bit lanes,
// rounding as the one-channel blend does).
FISH_AVX2 inline __m256i mul255x8(__m256i a, __m256i b) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i half = _mm256_set1_epi16(128);
    __m256i lo = _mm256_add_epi16(
        _mm256_mullo_epi16(_mm256_unpacklo_epi8(a, zero), _mm256_unpacklo_epi8(b, zero)), half);
    __m256i hi = _mm256_add_epi16(
        _mm256_mullo_epi16(_mm256_unpackhi_epi8(a, zero), _mm256_unpackhi_epi8(b, zero)), half);
    lo = _mm256_srli_epi16(_mm256_add_epi16(lo, _mm256_srli_epi16(lo, 8)), 8);
    hi = _mm256_srli_epi16(_mm256_add_epi16(hi, _mm256_srli_epi16(hi, 8)), 8);
    return _mm256_packus_epi16(lo, hi);
}

// Source-over of sa-premultiplied-free colour s (255 in the alpha byte
// taken for s) at per-byte alphas sa: mul255(s', sa) + mul255(d, 255 - sa).
FISH_AVX2 inline __m256i over8(__m256i s, __m256i sa, __m256i dst) {
    const __m256i alphaByte = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    return _mm256_add_epi8(mul255x8(_mm256_or_si256(s, alphaByte), sa),
                           mul255x8(dst, _mm256_xor_si256(sa, _mm256_set1_epi32(-1))));
}

// mul255(a, b) in 32-bit lanes holding values below 256.
FISH_AVX2 inline __m256i mul255Lanes8(__m256i a, __m256i b) {
    __m256i x = _mm256_add_epi16(_mm256_mullo_epi16(a, b), _mm256_set1_epi32(128));
    return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

template <RowKind K, bool HasAlpha, bool Inside, bool FromBytes>
FISH_AVX2 int rowT(std::uint32_t* d, int n, std::int32_t u, std::int32_t v, const Row& r) {
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i uu =
        _mm256_add_epi32(_mm256_set1_epi32(u), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(r.du)));
    __m256i vv =
        _mm256_add_epi32(_mm256_set1_epi32(v), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(r.dv)));
    const __m256i stepU =
        _mm256_set1_epi32(static_cast<int>(8u * static_cast<std::uint32_t>(r.du)));
    const __m256i stepV =
        _mm256_set1_epi32(static_cast<int>(8u * static_cast<std::uint32_t>(r.dv)));
    const __m256i width = _mm256_set1_epi32(r.tw);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i lastX = _mm256_set1_epi32(r.tw - 1), lastY = _mm256_set1_epi32(r.th - 1);
    const __m256i opaqueLanes = _mm256_set1_epi32(255);
    const __m256i colourBytes = _mm256_set1_epi32(0x00FFFFFF);
    const __m256i tintAlpha = _mm256_set1_epi32(static_cast<int>(r.tintAlpha));
    // Each pixel's top byte into all four of its bytes.
    const __m256i splat = _mm256_setr_epi8(3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15,
                                           3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
    // A lane's low byte into all four of its bytes.
    const __m256i spread = _mm256_setr_epi8(0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12, 0,
                                            0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12);
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        __m256i tx = _mm256_srai_epi32(uu, 16), ty = _mm256_srai_epi32(vv, 16);
        uu = _mm256_add_epi32(uu, stepU);
        vv = _mm256_add_epi32(vv, stepV);
        if (!Inside) {
            tx = _mm256_min_epi32(_mm256_max_epi32(tx, zero), lastX);
            ty = _mm256_min_epi32(_mm256_max_epi32(ty, zero), lastY);
        }
        const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(ty, width), tx);
        auto* dp = reinterpret_cast<__m256i*>(d + x);
        if (K == RowKind::Shadow) {
            // Black: only the alphas matter; the destination darkened by
            // mul255(alpha, tint alpha), whose alpha byte gains as much.
            const __m256i texelAlpha =
                FromBytes
                    ? _mm256_and_si256(
                          _mm256_i32gather_epi32(reinterpret_cast<const int*>(r.alpha), at, 1),
                          opaqueLanes)
                    : _mm256_srli_epi32(
                          _mm256_i32gather_epi32(reinterpret_cast<const int*>(r.texels), at, 4),
                          24);
            if (_mm256_testz_si256(texelAlpha, texelAlpha)) continue;  // all clear
            const __m256i al = mul255Lanes8(texelAlpha, tintAlpha);
            if (_mm256_testz_si256(al, al)) continue;
            __m256i out =
                mul255x8(_mm256_loadu_si256(dp),
                         _mm256_xor_si256(_mm256_shuffle_epi8(al, spread), _mm256_set1_epi32(-1)));
            if (HasAlpha)
                out = _mm256_add_epi8(out, _mm256_slli_epi32(al, 24));
            else
                out = _mm256_and_si256(out, colourBytes);
            _mm256_storeu_si256(dp, out);
            continue;
        }
        __m256i s = _mm256_i32gather_epi32(reinterpret_cast<const int*>(r.texels), at, 4);
        const __m256i al = _mm256_srli_epi32(s, 24);
        if (K == RowKind::Plain) {
            const __m256i clear = _mm256_cmpeq_epi32(al, zero);
            const unsigned clearBits = static_cast<unsigned>(_mm256_movemask_epi8(clear));
            if (clearBits == 0xFFFFFFFFu) continue;  // all clear
            const __m256i full = _mm256_cmpeq_epi32(al, opaqueLanes);
            const unsigned fullBits = static_cast<unsigned>(_mm256_movemask_epi8(full));
            if (fullBits == 0xFFFFFFFFu) {  // all opaque
                _mm256_storeu_si256(dp, s);
                continue;
            }
            if ((fullBits | clearBits) == 0xFFFFFFFFu) {
                // Only opaque and clear texels (a sprite's edge): the opaque
                // ones are stored, the destination is not read.
                _mm256_maskstore_epi32(reinterpret_cast<int*>(d + x), full, s);
                continue;
            }
        } else {
            // Faded: white at the tint's alpha; mul255(c, 255) is c, so only
            // the alphas change.
            const __m256i fa = mul255Lanes8(al, tintAlpha);
            if (_mm256_testz_si256(fa, fa)) continue;
            s = _mm256_or_si256(_mm256_and_si256(s, colourBytes), _mm256_slli_epi32(fa, 24));
        }
        // Source-over of s at its alpha; clear texels leave d as it is.
        __m256i out = over8(s, _mm256_shuffle_epi8(s, splat), _mm256_loadu_si256(dp));
        if (!HasAlpha) out = _mm256_and_si256(out, colourBytes);
        _mm256_storeu_si256(dp, out);
    }
    return x;
}

template <RowKind K, bool FromBytes>
FISH_AVX2 int rowFor(std::uint32_t* d, int n, std::int32_t u, std::int32_t v, bool inside,
                     const Row& r) {
    if (r.hasAlpha)
        return inside ? rowT<K, true, true, FromBytes>(d, n, u, v, r)
                      : rowT<K, true, false, FromBytes>(d, n, u, v, r);
    return inside ? rowT<K, false, true, FromBytes>(d, n, u, v, r)
                  : rowT<K, false, false, FromBytes>(d, n, u, v, r);
}

}  // namespace

bool available() {
    static const bool yes = __builtin_cpu_supports("avx2");
    return yes;
}

int drawRow(RowKind kind, std::uint32_t* d, int n, std::int32_t u, std::int32_t v, bool inside,
            const Row& row) {
    switch (kind) {
        case RowKind::Plain:
            return rowFor<RowKind::Plain, false>(d, n, u, v, inside, row);
        case RowKind::Shadow:
            return row.alpha != nullptr ? rowFor<RowKind::Shadow, true>(d, n, u, v, inside, row)
                                        : rowFor<RowKind::Shadow, false>(d, n, u, v, inside, row);
        case RowKind::Faded:
            return rowFor<RowKind::Faded, false>(d, n, u, v, inside, row);
    }
    return 0;
}

#else

bool available() {
    return false;
}

int drawRow(RowKind, std::uint32_t*, int, std::int32_t, std::int32_t, bool, const Row&) {
    return 0;
}

#endif

}  // namespace engine::sdl::wide
