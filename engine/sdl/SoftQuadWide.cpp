#include "engine/sdl/SoftQuadWide.h"

#include <type_traits>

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

// Texels at `at` (in units of Scale bytes from base); with Masked, lanes
// not in `valid` read as clear texels.
template <bool Masked, int Scale>
FISH_AVX2 inline __m256i gatherAt(const void* base, __m256i at, __m256i valid) {
    const int* p = static_cast<const int*>(base);
    if (Masked) return _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), p, at, valid, Scale);
    return _mm256_i32gather_epi32(p, at, Scale);
}

template <bool Masked>
FISH_AVX2 inline __m256i loadAt(const std::uint32_t* d, __m256i valid) {
    if (Masked) return _mm256_maskload_epi32(reinterpret_cast<const int*>(d), valid);
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d));
}

template <bool Masked>
FISH_AVX2 inline void storeAt(std::uint32_t* d, __m256i valid, __m256i out) {
    if (Masked)
        _mm256_maskstore_epi32(reinterpret_cast<int*>(d), valid, out);
    else
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), out);
}

// The constants of one row.
struct RowConstants {
    __m256i stepU, stepV, width, lastX, lastY, tintAlpha;
};

// Eight pixels of a row at texel coordinates uu, vv (16.16, one lane per
// pixel); with Masked only the lanes set in `valid` are read and written
// (the end of a row).
template <RowKind K, bool HasAlpha, bool Inside, bool FromBytes, bool Masked>
FISH_AVX2 inline void group(std::uint32_t* d, __m256i uu, __m256i vv, __m256i valid, const Row& r,
                            const RowConstants& c) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i opaqueLanes = _mm256_set1_epi32(255);
    const __m256i colourBytes = _mm256_set1_epi32(0x00FFFFFF);
    const __m256i ones = _mm256_set1_epi32(-1);
    __m256i tx = _mm256_srai_epi32(uu, 16), ty = _mm256_srai_epi32(vv, 16);
    if (!Inside) {
        tx = _mm256_min_epi32(_mm256_max_epi32(tx, zero), c.lastX);
        ty = _mm256_min_epi32(_mm256_max_epi32(ty, zero), c.lastY);
    }
    const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(ty, c.width), tx);
    if (K == RowKind::Shadow) {
        // Black: only the alphas matter; the destination darkened by
        // mul255(alpha, tint alpha), whose alpha byte gains as much.
        const __m256i texelAlpha =
            FromBytes ? _mm256_and_si256(gatherAt<Masked, 1>(r.alpha, at, valid), opaqueLanes)
                      : _mm256_srli_epi32(gatherAt<Masked, 4>(r.texels, at, valid), 24);
        if (_mm256_testz_si256(texelAlpha, texelAlpha)) return;  // all clear
        const __m256i al = mul255Lanes8(texelAlpha, c.tintAlpha);
        if (_mm256_testz_si256(al, al)) return;
        const __m256i spread = _mm256_setr_epi8(0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12,
                                                0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12);
        __m256i out = mul255x8(loadAt<Masked>(d, valid),
                               _mm256_xor_si256(_mm256_shuffle_epi8(al, spread), ones));
        if (HasAlpha)
            out = _mm256_add_epi8(out, _mm256_slli_epi32(al, 24));
        else
            out = _mm256_and_si256(out, colourBytes);
        storeAt<Masked>(d, valid, out);
        return;
    }
    __m256i s = gatherAt<Masked, 4>(r.texels, at, valid);
    const __m256i al = _mm256_srli_epi32(s, 24);
    if (K == RowKind::Plain) {
        const __m256i clear = _mm256_cmpeq_epi32(al, zero);
        const unsigned clearBits = static_cast<unsigned>(_mm256_movemask_epi8(clear));
        if (clearBits == 0xFFFFFFFFu) return;  // all clear
        const __m256i full = _mm256_cmpeq_epi32(al, opaqueLanes);
        const unsigned fullBits = static_cast<unsigned>(_mm256_movemask_epi8(full));
        if (!Masked && fullBits == 0xFFFFFFFFu) {  // all opaque
            storeAt<Masked>(d, valid, s);
            return;
        }
        if ((fullBits | clearBits) == 0xFFFFFFFFu) {
            // Only opaque and clear texels (a sprite's edge): the opaque ones
            // are stored, the destination is not read.
            _mm256_maskstore_epi32(reinterpret_cast<int*>(d), full, s);
            return;
        }
    } else {
        // Faded: white at the tint's alpha; mul255(c, 255) is c, so only the
        // alphas change.
        const __m256i fa = mul255Lanes8(al, c.tintAlpha);
        if (_mm256_testz_si256(fa, fa)) return;
        s = _mm256_or_si256(_mm256_and_si256(s, colourBytes), _mm256_slli_epi32(fa, 24));
    }
    // Source-over of s at its alpha; clear texels leave d as it is.
    const __m256i splat = _mm256_setr_epi8(3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15,
                                           3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
    __m256i out = over8(s, _mm256_shuffle_epi8(s, splat), loadAt<Masked>(d, valid));
    if (!HasAlpha) out = _mm256_and_si256(out, colourBytes);
    storeAt<Masked>(d, valid, out);
}

template <RowKind K, bool HasAlpha, bool Inside, bool FromBytes>
FISH_AVX2 int rowT(std::uint32_t* d, int n, std::int32_t u, std::int32_t v, const Row& r) {
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i uu =
        _mm256_add_epi32(_mm256_set1_epi32(u), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(r.du)));
    __m256i vv =
        _mm256_add_epi32(_mm256_set1_epi32(v), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(r.dv)));
    RowConstants c;
    c.stepU = _mm256_set1_epi32(static_cast<int>(8u * static_cast<std::uint32_t>(r.du)));
    c.stepV = _mm256_set1_epi32(static_cast<int>(8u * static_cast<std::uint32_t>(r.dv)));
    c.width = _mm256_set1_epi32(r.tw);
    c.lastX = _mm256_set1_epi32(r.tw - 1);
    c.lastY = _mm256_set1_epi32(r.th - 1);
    c.tintAlpha = _mm256_set1_epi32(static_cast<int>(r.tintAlpha));
    const __m256i all = _mm256_set1_epi32(-1);
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        group<K, HasAlpha, Inside, FromBytes, false>(d + x, uu, vv, all, r, c);
        uu = _mm256_add_epi32(uu, c.stepU);
        vv = _mm256_add_epi32(vv, c.stepV);
    }
    if (x < n) {
        // The last few pixels, masked.
        const __m256i valid = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - x), lanes);
        group<K, HasAlpha, Inside, FromBytes, true>(d + x, uu, vv, valid, r, c);
    }
    return n;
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
