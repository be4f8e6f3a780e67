#include "engine/sdl/SoftQuad.h"

#include <algorithm>
#include <cmath>

#include "engine/sdl/SoftQuadWide.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::sdl {
namespace {

inline std::uint32_t mul255(std::uint32_t a, std::uint32_t b) {
    std::uint32_t x = a * b + 128;
    return (x + (x >> 8)) >> 8;
}

// Where a surface keeps its channels.
struct Layout {
    int rs, gs, bs, as;
    bool hasAlpha;
    explicit Layout(const SDL_PixelFormat* f)
        : rs(f->Rshift), gs(f->Gshift), bs(f->Bshift), as(f->Ashift), hasAlpha(f->Amask != 0) {}
};

// Blends one (already modulated) source texel into the destination pixel.
inline void blendPixel(std::uint32_t& d, std::uint32_t sr, std::uint32_t sg, std::uint32_t sb,
                       std::uint32_t sa, const Layout& l, BlendMode blend) {
    if (blend == BlendMode::Opaque || (sa == 255 && blend == BlendMode::Alpha)) {
        std::uint32_t out = (sr << l.rs) | (sg << l.gs) | (sb << l.bs);
        if (l.hasAlpha) out |= (blend == BlendMode::Opaque ? sa : 255u) << l.as;
        d = out;
        return;
    }
    if (sa == 0) return;
    std::uint32_t dr = (d >> l.rs) & 0xff, dg = (d >> l.gs) & 0xff, db = (d >> l.bs) & 0xff;
    std::uint32_t da = l.hasAlpha ? (d >> l.as) & 0xff : 255;
    if (blend == BlendMode::Additive) {
        dr = std::min<std::uint32_t>(255, dr + mul255(sr, sa));
        dg = std::min<std::uint32_t>(255, dg + mul255(sg, sa));
        db = std::min<std::uint32_t>(255, db + mul255(sb, sa));
    } else {
        const std::uint32_t ia = 255 - sa;
        dr = mul255(sr, sa) + mul255(dr, ia);
        dg = mul255(sg, sa) + mul255(dg, ia);
        db = mul255(sb, sa) + mul255(db, ia);
        da = sa + mul255(da, ia);
    }
    std::uint32_t out = (dr << l.rs) | (dg << l.gs) | (db << l.bs);
    if (l.hasAlpha) out |= da << l.as;
    d = out;
}

// The colour a quad's texels are multiplied by.
struct Tint {
    std::uint32_t r, g, b, a;
    bool white;
    explicit Tint(const Color4B& c)
        : r(c.r),
          g(c.g),
          b(c.b),
          a(c.a),
          white(c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255) {}
};

inline void blendTinted(std::uint32_t& d, std::uint32_t sr, std::uint32_t sg, std::uint32_t sb,
                        std::uint32_t sa, const Tint& tint, const Layout& l, BlendMode blend) {
    if (sa == 0 && blend != BlendMode::Opaque) return;  // clear texels change nothing
    if (!tint.white) {
        sa = mul255(sa, tint.a);
        sr = mul255(sr, tint.r);
        sg = mul255(sg, tint.g);
        sb = mul255(sb, tint.b);
    }
    blendPixel(d, sr, sg, sb, sa, l, blend);
}

// --- row kernels of drawSoftQuad ------------------------------------------------
//
// Texels are in the surface's layout with alpha in the top byte. Where the
// surface keeps green in byte 1 and red and blue in bytes 0 and 2 (in either
// order), source-over blending works on the packed pixel: red and blue in one
// multiply (16-bit lanes), green and the destination's alpha in another. Every
// lane rounds as mul255 does, so the result is the one-channel-at-a-time blend,
// bit for bit. Other layouts and blend modes take the general path.

struct RowArgs {
    const std::uint32_t* texels;
    int tw, th;
    std::int32_t du, dv;  // 16.16 texel steps per pixel
    const Tint* tint;
    const Layout* layout;
    BlendMode blend;
    const std::uint8_t* alpha = nullptr;  // the texels' alphas, tw × th, or nullptr
};

using RowKernel = void (*)(std::uint32_t* d, int n, std::int32_t u, std::int32_t v, bool inside,
                           const RowArgs& a);

// mul255 in both 16-bit lanes of x (each lane below 256).
inline std::uint32_t mul255Lanes(std::uint32_t x, std::uint32_t b) {
    x = x * b + 0x00800080u;
    return ((x + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// Source-over of a packed source colour `s` (alpha ignored) at alpha sa.
template <bool HasAlpha>
inline std::uint32_t overPacked(std::uint32_t d, std::uint32_t s, std::uint32_t sa) {
    const std::uint32_t ia = 255 - sa;
    const std::uint32_t rb = mul255Lanes(s & 0x00FF00FFu, sa) + mul255Lanes(d & 0x00FF00FFu, ia);
    const std::uint32_t ga = mul255Lanes((d >> 8) & 0x00FF00FFu, ia);  // green, alpha of d
    const std::uint32_t g = mul255((s >> 8) & 0xFFu, sa) + (ga & 0xFFu);
    std::uint32_t out = rb | (g << 8);
    if (HasAlpha) out |= (sa + (ga >> 16)) << 24;
    return out;
}

// Only the destination darkened (a black source): shadows.
template <bool HasAlpha>
inline std::uint32_t darkenPacked(std::uint32_t d, std::uint32_t sa) {
    const std::uint32_t ia = 255 - sa;
    const std::uint32_t rb = mul255Lanes(d & 0x00FF00FFu, ia);
    const std::uint32_t ga = mul255Lanes((d >> 8) & 0x00FF00FFu, ia);
    std::uint32_t out = rb | ((ga & 0xFFu) << 8);
    if (HasAlpha) out |= (sa + (ga >> 16)) << 24;
    return out;
}

template <bool Inside>
inline std::uint32_t fetch(const RowArgs& a, std::int32_t u, std::int32_t v) {
    int tx = u >> 16, ty = v >> 16;
    if (!Inside) {
        tx = std::clamp(tx, 0, a.tw - 1);
        ty = std::clamp(ty, 0, a.th - 1);
    }
    return a.texels[static_cast<std::size_t>(ty) * static_cast<std::size_t>(a.tw) +
                    static_cast<std::size_t>(tx)];
}

// Plain: untinted; Faded: white with an alpha below 255 (fades, the water
// light); Shadow: black; Tinted: any other colour.
enum class Kind { Plain, Tinted, Shadow, Faded };

template <Kind K, bool HasAlpha, bool Inside>
void packedTail(std::uint32_t* d, int n, std::int32_t u, std::int32_t v, const RowArgs& a) {
    const Tint& tint = *a.tint;
    // Tint factors in the surface's byte order (bytes 0, 1, 2).
    const std::uint32_t m0 = a.layout->rs == 0 ? tint.r : tint.b;
    const std::uint32_t m2 = a.layout->rs == 0 ? tint.b : tint.r;
    const std::uint32_t opaqueAlpha = HasAlpha ? 0xFF000000u : 0u;
    for (int x = 0; x < n; ++x, u += a.du, v += a.dv) {
        const std::uint32_t t = fetch<Inside>(a, u, v);
        std::uint32_t sa = t >> 24;
        if (sa == 0) continue;  // clear texels change nothing
        if (K == Kind::Plain) {
            d[x] = sa == 255 ? t : overPacked<HasAlpha>(d[x], t, sa);
            continue;
        }
        sa = mul255(sa, tint.a);
        if (sa == 0) continue;
        if (K == Kind::Shadow) {
            d[x] = sa == 255 ? opaqueAlpha : darkenPacked<HasAlpha>(d[x], sa);
            continue;
        }
        const std::uint32_t s = mul255(t & 0xFFu, m0) | (mul255((t >> 8) & 0xFFu, tint.g) << 8) |
                                (mul255((t >> 16) & 0xFFu, m2) << 16);
        d[x] = sa == 255 ? (s | opaqueAlpha) : overPacked<HasAlpha>(d[x], s, sa);
    }
}

#if defined(__SSE2__)
// mul255 of every byte of a by the matching byte of b, four pixels at once
// (16-bit lanes, rounding as mul255 does).
inline __m128i mul255x4(__m128i a, __m128i b) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(128);
    __m128i lo = _mm_add_epi16(
        _mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero)), half);
    __m128i hi = _mm_add_epi16(
        _mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero)), half);
    lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
    hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
    return _mm_packus_epi16(lo, hi);
}

// Each pixel's top byte in all four of its bytes.
inline __m128i splatAlpha(__m128i p) {
    __m128i a = _mm_srli_epi32(p, 24);
    a = _mm_or_si128(a, _mm_slli_epi32(a, 8));
    return _mm_or_si128(a, _mm_slli_epi32(a, 16));
}
#endif

// Shadows from the texels' alphas alone (a quarter of the memory to read):
// the destination darkened by mul255(alpha, tint alpha), as packedRow does.
template <bool HasAlpha, bool Inside>
void shadowRowFromAlpha(std::uint32_t* d, int n, std::int32_t u, std::int32_t v, const RowArgs& a) {
    auto alphaAt = [&](std::int32_t uu, std::int32_t vv) -> std::uint32_t {
        int tx = uu >> 16, ty = vv >> 16;
        if (!Inside) {
            tx = std::clamp(tx, 0, a.tw - 1);
            ty = std::clamp(ty, 0, a.th - 1);
        }
        return a.alpha[static_cast<std::size_t>(ty) * static_cast<std::size_t>(a.tw) +
                       static_cast<std::size_t>(tx)];
    };
    const std::uint32_t ta = a.tint->a;
    int x = 0;
#if defined(__SSE2__)
    const __m128i shadowAlpha = _mm_set1_epi32(static_cast<int>(ta));
    const __m128i half = _mm_set1_epi32(128);
    const __m128i colourBytes = _mm_set1_epi32(0x00FFFFFF);
    const __m128i ones = _mm_set1_epi32(-1);
    const __m128i zero = _mm_setzero_si128();
    for (; x + 4 <= n; x += 4) {
        const std::uint32_t a0 = alphaAt(u, v);
        const std::uint32_t a1 = alphaAt(u + a.du, v + a.dv);
        const std::uint32_t a2 = alphaAt(u + 2 * a.du, v + 2 * a.dv);
        const std::uint32_t a3 = alphaAt(u + 3 * a.du, v + 3 * a.dv);
        u += 4 * a.du;
        v += 4 * a.dv;
        if ((a0 | a1 | a2 | a3) == 0) continue;  // all clear
        const __m128i texelAlpha = _mm_set_epi32(static_cast<int>(a3), static_cast<int>(a2),
                                                 static_cast<int>(a1), static_cast<int>(a0));
        __m128i al = _mm_add_epi16(_mm_mullo_epi16(texelAlpha, shadowAlpha), half);
        al = _mm_srli_epi16(_mm_add_epi16(al, _mm_srli_epi16(al, 8)), 8);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(al, zero)) == 0xFFFF) continue;
        __m128i* dp = reinterpret_cast<__m128i*>(d + x);
        const __m128i sa = _mm_or_si128(al, _mm_slli_epi32(al, 8));
        const __m128i sa4 = _mm_or_si128(sa, _mm_slli_epi32(sa, 16));
        __m128i out = mul255x4(_mm_loadu_si128(dp), _mm_xor_si128(sa4, ones));
        if (HasAlpha)
            out = _mm_add_epi8(out, _mm_slli_epi32(al, 24));
        else
            out = _mm_and_si128(out, colourBytes);
        _mm_storeu_si128(dp, out);
    }
#endif
    const std::uint32_t opaqueAlpha = HasAlpha ? 0xFF000000u : 0u;
    for (; x < n; ++x, u += a.du, v += a.dv) {
        std::uint32_t sa = alphaAt(u, v);
        if (sa == 0) continue;
        sa = mul255(sa, ta);
        if (sa == 0) continue;
        d[x] = sa == 255 ? opaqueAlpha : darkenPacked<HasAlpha>(d[x], sa);
    }
}

template <Kind K, bool HasAlpha, bool Inside>
void packedRow(std::uint32_t* d, int n, std::int32_t u, std::int32_t v, const RowArgs& a) {
    if (K == Kind::Shadow && a.alpha != nullptr) {
        shadowRowFromAlpha<HasAlpha, Inside>(d, n, u, v, a);
        return;
    }
    int x = 0;
#if defined(__SSE2__)
    // Four pixels per step: texels fetched one by one, blended together.
    // Source-over of s at its alpha sa is mul255(s', sa) + mul255(d, 255 - sa)
    // per byte, with s' = s and 255 in the alpha byte (so that the alpha byte
    // comes out sa + mul255(da, 255 - sa)); a clear texel leaves d as it is.
    const Tint& tint = *a.tint;
    const std::uint32_t m0 = a.layout->rs == 0 ? tint.r : tint.b;
    const std::uint32_t m2 = a.layout->rs == 0 ? tint.b : tint.r;
    const __m128i tintLanes =
        _mm_set1_epi32(static_cast<int>(m0 | (tint.g << 8) | (m2 << 16) | (tint.a << 24)));
    const __m128i shadowAlpha = _mm_set1_epi32(static_cast<int>(tint.a));
    const __m128i half = _mm_set1_epi32(128);
    const __m128i alphaByte = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i colourBytes = _mm_set1_epi32(0x00FFFFFF);
    const __m128i ones = _mm_set1_epi32(-1);
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaqueLanes = _mm_set1_epi32(255);
    for (; x + 4 <= n; x += 4) {
        const std::uint32_t t0 = fetch<Inside>(a, u, v);
        const std::uint32_t t1 = fetch<Inside>(a, u + a.du, v + a.dv);
        const std::uint32_t t2 = fetch<Inside>(a, u + 2 * a.du, v + 2 * a.dv);
        const std::uint32_t t3 = fetch<Inside>(a, u + 3 * a.du, v + 3 * a.dv);
        u += 4 * a.du;
        v += 4 * a.dv;
        if (((t0 | t1 | t2 | t3) >> 24) == 0) continue;  // all clear
        __m128i s = _mm_set_epi32(static_cast<int>(t3), static_cast<int>(t2), static_cast<int>(t1),
                                  static_cast<int>(t0));
        __m128i* dp = reinterpret_cast<__m128i*>(d + x);
        if (K == Kind::Plain) {
            if ((t0 & t1 & t2 & t3) >> 24 == 255) {  // all opaque
                _mm_storeu_si128(dp, s);
                continue;
            }
            // Only opaque and clear texels (a sprite's edge): the opaque
            // ones are stored, the destination is not read.
            const __m128i al = _mm_srli_epi32(s, 24);
            const __m128i opaque = _mm_cmpeq_epi32(al, opaqueLanes);
            if (_mm_movemask_epi8(_mm_or_si128(opaque, _mm_cmpeq_epi32(al, zero))) == 0xFFFF) {
                if (t0 >> 24) d[x] = t0;
                if (t1 >> 24) d[x + 1] = t1;
                if (t2 >> 24) d[x + 2] = t2;
                if (t3 >> 24) d[x + 3] = t3;
                continue;
            }
        } else if (K == Kind::Shadow) {
            // Black: only the alphas matter, mul255(a, ta) in 32-bit lanes;
            // the colour term is 0 and the alpha byte gains sa.
            __m128i al = _mm_add_epi16(_mm_mullo_epi16(_mm_srli_epi32(s, 24), shadowAlpha), half);
            al = _mm_srli_epi16(_mm_add_epi16(al, _mm_srli_epi16(al, 8)), 8);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(al, zero)) == 0xFFFF) continue;
            const __m128i sa = _mm_or_si128(al, _mm_slli_epi32(al, 8));
            const __m128i sa4 = _mm_or_si128(sa, _mm_slli_epi32(sa, 16));
            __m128i out = mul255x4(_mm_loadu_si128(dp), _mm_xor_si128(sa4, ones));
            if (HasAlpha)
                out = _mm_add_epi8(out, _mm_slli_epi32(al, 24));
            else
                out = _mm_and_si128(out, colourBytes);
            _mm_storeu_si128(dp, out);
            continue;
        } else if (K == Kind::Faded) {
            // mul255(c, 255) is c: only the alphas change, as for shadows.
            __m128i al = _mm_add_epi16(_mm_mullo_epi16(_mm_srli_epi32(s, 24), shadowAlpha), half);
            al = _mm_srli_epi16(_mm_add_epi16(al, _mm_srli_epi16(al, 8)), 8);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(al, zero)) == 0xFFFF) continue;
            s = _mm_or_si128(_mm_and_si128(s, colourBytes), _mm_slli_epi32(al, 24));
        } else {
            s = mul255x4(s, tintLanes);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), zero)) == 0xFFFF) continue;
        }
        const __m128i sa = splatAlpha(s);
        const __m128i dst = _mm_loadu_si128(dp);
        __m128i out = _mm_add_epi8(mul255x4(_mm_or_si128(s, alphaByte), sa),
                                   mul255x4(dst, _mm_xor_si128(sa, ones)));
        if (!HasAlpha) out = _mm_and_si128(out, colourBytes);
        _mm_storeu_si128(dp, out);
    }
#endif
    packedTail<K, HasAlpha, Inside>(d + x, n - x, u, v, a);
}

bool g_wide = true;

template <Kind K, bool HasAlpha>
void packedKernel(std::uint32_t* d, int n, std::int32_t u, std::int32_t v, bool inside,
                  const RowArgs& a) {
    if (K != Kind::Tinted && g_wide && wide::available()) {
        // Eight at a time where the CPU can (the rest, if any, four at a
        // time).
        constexpr wide::RowKind kind = K == Kind::Plain    ? wide::RowKind::Plain
                                       : K == Kind::Shadow ? wide::RowKind::Shadow
                                                           : wide::RowKind::Faded;
        const wide::Row row{a.texels, a.alpha, a.tw, a.th, a.du, a.dv, a.tint->a, HasAlpha};
        const int done = wide::drawRow(kind, d, n, u, v, inside, row);
        d += done;
        n -= done;
        u += done * a.du;
        v += done * a.dv;
    }
    if (inside)
        packedRow<K, HasAlpha, true>(d, n, u, v, a);
    else
        packedRow<K, HasAlpha, false>(d, n, u, v, a);
}

// Any layout and blend mode, one channel at a time.
void generalKernel(std::uint32_t* d, int n, std::int32_t u, std::int32_t v, bool /*inside*/,
                   const RowArgs& a) {
    const Layout& l = *a.layout;
    const bool plain = a.tint->white && a.blend == BlendMode::Alpha;
    for (int x = 0; x < n; ++x, u += a.du, v += a.dv) {
        const std::uint32_t t = fetch<false>(a, u, v);
        const std::uint32_t al = t >> 24;
        if (plain) {
            if (al == 255) {
                d[x] = t;
                continue;
            }
            if (al == 0) continue;
        }
        blendTinted(d[x], (t >> l.rs) & 0xff, (t >> l.gs) & 0xff, (t >> l.bs) & 0xff, al, *a.tint,
                    l, a.blend);
    }
}

bool g_generalOnly = false;

// How many rows ahead of drawing the destination's lines are asked for.
constexpr int kRowsAhead = 12;

// Asks for the cache lines of n destination pixels from d, for writing.
inline void prefetchRow(const std::uint32_t* d, int n) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(d);
    const auto* end = p + static_cast<std::size_t>(n) * 4;
    for (; p < end; p += 64) __builtin_prefetch(p, 1);
    __builtin_prefetch(end - 1, 1);
}

RowKernel chooseKernel(const Layout& l, const Tint& tint, BlendMode blend) {
    if (g_generalOnly) return generalKernel;
    const bool packable = l.gs == 8 && ((l.rs == 0 && l.bs == 16) || (l.rs == 16 && l.bs == 0));
    if (!packable || blend != BlendMode::Alpha) return generalKernel;
    const bool black = tint.r == 0 && tint.g == 0 && tint.b == 0;
    if (tint.white)
        return l.hasAlpha ? packedKernel<Kind::Plain, true> : packedKernel<Kind::Plain, false>;
    if (black)
        return l.hasAlpha ? packedKernel<Kind::Shadow, true> : packedKernel<Kind::Shadow, false>;
    if (tint.r == 255 && tint.g == 255 && tint.b == 255)
        return l.hasAlpha ? packedKernel<Kind::Faded, true> : packedKernel<Kind::Faded, false>;
    return l.hasAlpha ? packedKernel<Kind::Tinted, true> : packedKernel<Kind::Tinted, false>;
}

// std::ceil for values well inside the range of int, without the library
// call the baseline instruction set needs.
inline int ceilToInt(float f) {
    const int i = static_cast<int>(f);  // towards zero
    return static_cast<float>(i) < f ? i + 1 : i;
}

// True for a small picture whose texels are all the same (the quads of
// plain coloured rectangles); larger pictures are not searched.
bool isUniform(const std::uint32_t* texels, int tw, int th) {
    const int n = tw * th;
    if (n > 16) return false;
    return std::all_of(texels + 1, texels + n, [&](std::uint32_t t) { return t == texels[0]; });
}

}  // namespace

void setSoftQuadGeneralOnly(bool on) {
    g_generalOnly = on;
}

void setSoftQuadWideRows(bool on) {
    g_wide = on;
}

bool softDrawSupports(const SDL_Surface* surface) {
    if (surface == nullptr || surface->format->BytesPerPixel != 4) return false;
    const SDL_PixelFormat* f = surface->format;
    // Any byte-aligned 32-bit layout with 8-bit colours in the lower three
    // bytes: converted texels keep their alpha in the top byte, where the
    // surface's alpha, if any, must be too.
    return f->Rloss == 0 && f->Gloss == 0 && f->Bloss == 0 && f->Rshift % 8 == 0 &&
           f->Gshift % 8 == 0 && f->Bshift % 8 == 0 && f->Rshift != 24 && f->Gshift != 24 &&
           f->Bshift != 24 && (f->Amask == 0 || f->Ashift == 24);
}

void texelAlphas(const std::vector<std::uint32_t>& texels, std::vector<std::uint8_t>& out) {
    // Three spare bytes after the last alpha: the eight-pixel rows read four
    // bytes at each.
    out.assign(texels.size() + 3, 0);
    std::transform(texels.begin(), texels.end(), out.begin(),
                   [](std::uint32_t t) { return static_cast<std::uint8_t>(t >> 24); });
}

void convertTexels(const SDL_Surface* surface, const std::uint8_t* rgba, int w, int h,
                   std::vector<std::uint32_t>& out) {
    const Layout l(surface->format);
    const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    out.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t* p = rgba + i * 4;
        out[i] = (std::uint32_t{p[0]} << l.rs) | (std::uint32_t{p[1]} << l.gs) |
                 (std::uint32_t{p[2]} << l.bs) | (std::uint32_t{p[3]} << 24);
    }
}

bool drawSoftQuad(SDL_Surface* surface, const SDL_Rect& clip, const std::uint32_t* texels, int tw,
                  int th, const SoftPoint& bl, const SoftPoint& br, const SoftPoint& tl,
                  const Color4B& color, BlendMode blend, const std::uint8_t* alpha) {
    if (!softDrawSupports(surface) || texels == nullptr || tw <= 0 || th <= 0) return false;
    const Layout layout(surface->format);
    // A fully transparent tint: source-over changes nothing.
    if (color.a == 0 && blend == BlendMode::Alpha) return true;

    const float e1x = br.x - bl.x, e1y = br.y - bl.y;
    const float e2x = tl.x - bl.x, e2y = tl.y - bl.y;
    const float det = e1x * e2y - e1y * e2x;
    if (std::fabs(det) < 1e-6f) return true;
    const float inv = 1.f / det;
    // s runs along bl → br, t along bl → tl; both are linear in x and y.
    const float dsdx = e2y * inv, dsdy = -e2x * inv;
    const float dtdx = -e1y * inv, dtdy = e1x * inv;
    const float du_s = br.u - bl.u, du_t = tl.u - bl.u;
    const float dv_s = br.v - bl.v, dv_t = tl.v - bl.v;
    const float dudx = (du_s * dsdx + du_t * dtdx) * static_cast<float>(tw);
    const float dvdx = (dv_s * dsdx + dv_t * dtdx) * static_cast<float>(th);

    const float xs[4] = {bl.x, br.x, tl.x, br.x + e2x};
    const float ys[4] = {bl.y, br.y, tl.y, br.y + e2y};
    int x0 = static_cast<int>(std::floor(*std::min_element(xs, xs + 4)));
    int x1 = static_cast<int>(std::ceil(*std::max_element(xs, xs + 4)));
    int y0 = static_cast<int>(std::floor(*std::min_element(ys, ys + 4)));
    int y1 = static_cast<int>(std::ceil(*std::max_element(ys, ys + 4)));
    x0 = std::max({x0, clip.x, 0});
    y0 = std::max({y0, clip.y, 0});
    x1 = std::min({x1, clip.x + clip.w, surface->w});
    y1 = std::min({y1, clip.y + clip.h, surface->h});
    if (x0 >= x1 || y0 >= y1) return true;

    const Tint tint(color);
    const RowKernel kernel = chooseKernel(layout, tint, blend);
    const std::int32_t du16 = static_cast<std::int32_t>(dudx * 65536.f);
    const std::int32_t dv16 = static_cast<std::int32_t>(dvdx * 65536.f);
    const float maxU = static_cast<float>(tw) - 0.001f, maxV = static_cast<float>(th) - 0.001f;
    RowArgs args{texels, tw, th, du16, dv16, &tint, &layout, blend, alpha};
    // A picture of one colour (a plain coloured rectangle): every pixel
    // gets the same texel, read once; where the blend covers the destination
    // whatever it was, the rows are filled with the one result.
    const bool uniform = isUniform(texels, tw, th);
    bool filled = false;
    std::uint32_t fill = 0;
    if (uniform) {
        args.du = args.dv = 0;
        if (kernel != generalKernel) {
            std::uint32_t onBlack = 0, onWhite = 0xFFFFFFFFu;
            kernel(&onBlack, 1, 0, 0, true, args);
            kernel(&onWhite, 1, 0, 0, true, args);
            filled = onBlack == onWhite;
            fill = onBlack;
        }
    }
    // The span of x where 0 <= f < 1 for f = f0 + x df is found per row from
    // these reciprocals (a df of 0 leaves f constant along the row).
    const bool sFlat = std::fabs(dsdx) < 1e-12f, tFlat = std::fabs(dtdx) < 1e-12f;
    const float invS = sFlat ? 0.f : 1.f / dsdx, invT = tFlat ? 0.f : 1.f / dtdx;
    for (int y = y0; y < y1; ++y) {
        // s and t at the first pixel centre of the row.
        const float py = static_cast<float>(y) + 0.5f - bl.y;
        const float px = static_cast<float>(x0) + 0.5f - bl.x;
        const float s0 = px * dsdx + py * dsdy;
        const float t0 = px * dtdx + py * dtdy;
        // The span of x where 0 <= s < 1 and 0 <= t < 1.
        float lo = 0.f, hi = static_cast<float>(x1 - x0);
        auto limit = [&](float f0, bool flat, float inv) {
            if (flat) {
                if (f0 < 0.f || f0 >= 1.f) hi = -1.f;
                return;
            }
            float a = -f0 * inv, b = (1.f - f0) * inv;
            if (a > b) std::swap(a, b);
            lo = std::max(lo, a);
            hi = std::min(hi, b);
        };
        limit(s0, sFlat, invS);
        limit(t0, tFlat, invT);
        if (hi <= lo) continue;
        // lo and hi lie within [0, x1 - x0] here.
        int xa = x0 + ceilToInt(lo - 1e-4f);
        int xb = x0 + ceilToInt(hi - 1e-4f);
        xa = std::max(xa, x0);
        xb = std::min(xb, x1);
        if (xa >= xb) continue;
        const float k = static_cast<float>(xa - x0);
        const float s = s0 + k * dsdx, t = t0 + k * dtdx;
        // Texel coordinates in 16.16 fixed point, stepped per pixel.
        const float uf =
            std::clamp((bl.u + s * du_s + t * du_t) * static_cast<float>(tw), 0.f, maxU);
        const float vf =
            std::clamp((bl.v + s * dv_s + t * dv_t) * static_cast<float>(th), 0.f, maxV);
        const std::int32_t u = static_cast<std::int32_t>(uf * 65536.f);
        const std::int32_t v = static_cast<std::int32_t>(vf * 65536.f);
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     y * surface->pitch);
        const std::int64_t n1 = xb - xa - 1;
        const std::int64_t ue = u + n1 * du16, ve = v + n1 * dv16;
        // Coordinates are linear along the row: when both ends fall inside
        // the picture every texel between does, and no texel needs clamping.
        if (filled) {
            std::fill(row + xa, row + xb, fill);
            continue;
        }
        if (uniform) {
            kernel(row + xa, xb - xa, 0, 0, true, args);
            continue;
        }
        const bool inside =
            ue >= 0 && ue < (std::int64_t{tw} << 16) && ve >= 0 && ve < (std::int64_t{th} << 16);
        kernel(row + xa, xb - xa, u, v, inside, args);
    }
    return true;
}

namespace {

inline void copyPixelAlpha(std::uint32_t& d, std::uint32_t t, const Layout& l) {
    const std::uint32_t a = t >> 24;
    if (a == 255) {
        d = t;
    } else if (a != 0) {
        blendPixel(d, (t >> l.rs) & 0xff, (t >> l.gs) & 0xff, (t >> l.bs) & 0xff, a, l,
                   BlendMode::Alpha);
    }
}

// One row of plain alpha blending with untinted texels: opaque texels are
// stored as they are, clear ones skipped, four at a time where the CPU can.
void copyRowAlpha(std::uint32_t* d, const std::uint32_t* s, int n, const Layout& l) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i opaque = _mm_set1_epi32(255);
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaByte = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i colourBytes = _mm_set1_epi32(0x00FFFFFF);
    const __m128i ones = _mm_set1_epi32(-1);
    for (; x + 4 <= n; x += 4) {
        const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
        const __m128i a = _mm_srli_epi32(px, 24);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, opaque)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), px);
            continue;
        }
        const __m128i clear = _mm_cmpeq_epi32(a, zero);
        if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
        const __m128i full = _mm_cmpeq_epi32(a, opaque);
        if (_mm_movemask_epi8(_mm_or_si128(clear, full)) == 0xFFFF) {
            // Opaque and clear texels only: stored or skipped one by one,
            // without reading the destination.
            for (int k = x; k < x + 4; ++k)
                if ((s[k] >> 24) != 0) d[k] = s[k];
            continue;
        }
        // Texels partly clear: source-over of every texel as the packed
        // kernels blend, with opaque texels stored and clear ones left as
        // they are (as one at a time, down to the unused byte of surfaces
        // without alpha).
        __m128i* dp = reinterpret_cast<__m128i*>(d + x);
        const __m128i dst = _mm_loadu_si128(dp);
        const __m128i sa = splatAlpha(px);
        __m128i out = _mm_add_epi8(mul255x4(_mm_or_si128(px, alphaByte), sa),
                                   mul255x4(dst, _mm_xor_si128(sa, ones)));
        if (!l.hasAlpha) out = _mm_and_si128(out, colourBytes);
        out = _mm_or_si128(_mm_and_si128(full, px), _mm_andnot_si128(full, out));
        out = _mm_or_si128(_mm_and_si128(clear, dst), _mm_andnot_si128(clear, out));
        _mm_storeu_si128(dp, out);
    }
#endif
    for (; x < n; ++x) copyPixelAlpha(d[x], s[x], l);
}

// Source-over of n partly clear texels (0 < alpha < 255), as blendPixel
// does, four at a time where the CPU can.
void blendRunAlpha(std::uint32_t* d, const std::uint32_t* s, int n, const Layout& l) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i alphaByte = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i colourBytes = _mm_set1_epi32(0x00FFFFFF);
    const __m128i ones = _mm_set1_epi32(-1);
    for (; x + 4 <= n; x += 4) {
        const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
        __m128i* dp = reinterpret_cast<__m128i*>(d + x);
        const __m128i sa = splatAlpha(px);
        __m128i out = _mm_add_epi8(mul255x4(_mm_or_si128(px, alphaByte), sa),
                                   mul255x4(_mm_loadu_si128(dp), _mm_xor_si128(sa, ones)));
        if (!l.hasAlpha) out = _mm_and_si128(out, colourBytes);
        _mm_storeu_si128(dp, out);
    }
#endif
    for (; x < n; ++x) copyPixelAlpha(d[x], s[x], l);
}

// One row of an untinted alpha-blended copy by its runs: columns
// [sx, sx + w) of texel row `s` (the whole row) into d.
void copyRowRuns(std::uint32_t* d, const std::uint32_t* s, int sx, int w, const SoftRun* first,
                 const SoftRun* last, const Layout& l) {
    // The first run that ends past sx.
    const SoftRun* r = std::upper_bound(
        first, last, sx, [](int x, const SoftRun& run) { return x < static_cast<int>(run.end); });
    const int ex = sx + w;
    for (; r != last && static_cast<int>(r->begin) < ex; ++r) {
        const int a = std::max<int>(r->begin, sx), b = std::min<int>(r->end, ex);
        if (r->opaque)
            std::copy(s + a, s + b, d + (a - sx));
        else
            blendRunAlpha(d + (a - sx), s + a, b - a, l);
    }
}

}  // namespace

void texelRuns(const std::vector<std::uint32_t>& texels, int tw, int th, SoftRuns& out) {
    out.rowStart.clear();
    out.runs.clear();
    if (tw <= 0 || th <= 0 || tw > 0xFFFF ||
        texels.size() < static_cast<std::size_t>(tw) * static_cast<std::size_t>(th))
        return;
    out.rowStart.reserve(static_cast<std::size_t>(th) + 1);
    for (int y = 0; y < th; ++y) {
        out.rowStart.push_back(static_cast<std::uint32_t>(out.runs.size()));
        const std::uint32_t* row = texels.data() + static_cast<std::size_t>(y) * tw;
        int x = 0;
        while (x < tw) {
            const std::uint32_t a = row[x] >> 24;
            if (a == 0) {
                ++x;
                continue;
            }
            const bool opaque = a == 255;
            const int begin = x;
            while (x < tw && (row[x] >> 24) != 0 && ((row[x] >> 24) == 255) == opaque) ++x;
            out.runs.push_back(
                SoftRun{static_cast<std::uint16_t>(begin), static_cast<std::uint16_t>(x), opaque});
        }
    }
    out.rowStart.push_back(static_cast<std::uint32_t>(out.runs.size()));
}

void drawSoftCopy(SDL_Surface* surface, const SDL_Rect& clip, const std::uint32_t* texels, int tw,
                  int th, const SDL_Rect& src, int dx, int dy, const Color4B& color,
                  BlendMode blend, const std::uint8_t* alpha, const SoftRuns* runs) {
    // The texel rectangle inside the picture, then the destination inside
    // the clip and the surface; both move together.
    int sx = src.x, sy = src.y, w = src.w, h = src.h;
    auto cut = [&](int& s, int& d, int& len, int lo, int hi) {
        if (s < 0) {
            d -= s;
            len += s;
            s = 0;
        }
        if (d < lo) {
            s += lo - d;
            len -= lo - d;
            d = lo;
        }
        len = std::min(len, hi - d);
    };
    cut(sx, dx, w, std::max(clip.x, 0), std::min(clip.x + clip.w, surface->w));
    cut(sy, dy, h, std::max(clip.y, 0), std::min(clip.y + clip.h, surface->h));
    w = std::min(w, tw - sx);
    h = std::min(h, th - sy);
    if (w <= 0 || h <= 0) return;
    if (color.a == 0 && blend == BlendMode::Alpha) return;  // changes nothing

    const Layout l(surface->format);
    const Tint tint(color);
    // Tinted copies (shadows, fades) take the quads' row kernels, stepping
    // one texel per pixel along the row.
    const RowKernel kernel = chooseKernel(l, tint, blend);
    const RowArgs args{texels, tw, th, 1 << 16, 0, &tint, &l, blend, alpha};
    const bool byRuns = runs != nullptr && !g_generalOnly &&
                        runs->rowStart.size() == static_cast<std::size_t>(th) + 1;
    // The destination rows are asked for a few rows ahead of their turn: a
    // surface larger than the cache costs a miss per line otherwise.
    auto destRow = [&](int y) {
        return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                (dy + y) * surface->pitch) +
               dx;
    };
    for (int y = 0; y < std::min(h, kRowsAhead); ++y) prefetchRow(destRow(y), w);
    for (int y = 0; y < h; ++y) {
        if (y + kRowsAhead < h) prefetchRow(destRow(y + kRowsAhead), w);
        const std::uint32_t* s = texels + static_cast<std::size_t>(sy + y) * tw + sx;
        auto* d = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                   (dy + y) * surface->pitch) +
                  dx;
        if (tint.white && blend == BlendMode::Alpha) {
            if (byRuns) {
                const std::size_t ty = static_cast<std::size_t>(sy + y);
                const SoftRun* first = runs->runs.data() + runs->rowStart[ty];
                const SoftRun* last = runs->runs.data() + runs->rowStart[ty + 1];
                copyRowRuns(d, s - sx, sx, w, first, last, l);
                continue;
            }
            if (g_generalOnly) {
                for (int x = 0; x < w; ++x) copyPixelAlpha(d[x], s[x], l);
                continue;
            }
            copyRowAlpha(d, s, w, l);
            continue;
        }
        kernel(d, w, sx << 16, (sy + y) << 16, true, args);
    }
}

}  // namespace engine::sdl
