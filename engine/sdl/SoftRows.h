// The blending arithmetic and row kernels shared by the software quad and
// copy drawing (SoftQuad.cpp, SoftCopy.cpp): a surface's channel layout, the
// tint, the one-channel blend and its packed forms, and the row kernel a
// quad or tinted copy takes. Internal to engine/sdl.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/core/Renderer.h"
#include "engine/sdl/SoftQuad.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::sdl::soft {

// std::ceil for values well inside the range of int, without the library
// call the baseline instruction set needs.
inline int ceilToInt(float f) {
    const int i = static_cast<int>(f);  // towards zero
    return static_cast<float>(i) < f ? i + 1 : i;
}

// True for a small picture whose texels are all the same (the quads of
// plain coloured rectangles); larger pictures are not searched.
inline bool isUniform(const std::uint32_t* texels, int tw, int th) {
    const int n = tw * th;
    if (n > 16) return false;
    return std::all_of(texels + 1, texels + n, [&](std::uint32_t t) { return t == texels[0]; });
}

// A quad's plane over the screen: pixel centre (x + 0.5, y + 0.5) lies at
// s = px dsdx + py dsdy and t = px dtdx + py dtdy from the corner (ox, oy);
// the quad covers 0 <= s < 1 and 0 <= t < 1.
struct QuadPlane {
    float ox = 0.f, oy = 0.f;
    float dsdx = 0.f, dsdy = 0.f, dtdx = 0.f, dtdy = 0.f;
    bool sFlat = true, tFlat = true;  // s (t) constant along a row
    float invS = 0.f, invT = 0.f;     // their reciprocals per pixel, 0 when flat

    QuadPlane() = default;
    QuadPlane(float x, float y, float sx, float sy, float tx, float ty)
        : ox(x),
          oy(y),
          dsdx(sx),
          dsdy(sy),
          dtdx(tx),
          dtdy(ty),
          sFlat(std::fabs(sx) < 1e-12f),
          tFlat(std::fabs(tx) < 1e-12f),
          invS(sFlat ? 0.f : 1.f / sx),
          invT(tFlat ? 0.f : 1.f / tx) {}

    // The pixels [xa, xb) of row y, within [x0, x1), the quad covers, and s
    // and t at the centre of pixel xa; false when it covers none.
    bool rowSpan(int y, int x0, int x1, int& xa, int& xb, float& s, float& t) const {
        const float py = static_cast<float>(y) + 0.5f - oy;
        const float px = static_cast<float>(x0) + 0.5f - ox;
        const float s0 = px * dsdx + py * dsdy;
        const float t0 = px * dtdx + py * dtdy;
        // The span of x where 0 <= f < 1 for f = f0 + x df.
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
        if (hi <= lo) return false;
        // lo and hi lie within [0, x1 - x0] here.
        xa = std::max(x0 + ceilToInt(lo - 1e-4f), x0);
        xb = std::min(x0 + ceilToInt(hi - 1e-4f), x1);
        if (xa >= xb) return false;
        const float k = static_cast<float>(xa - x0);
        s = s0 + k * dsdx;
        t = t0 + k * dtdx;
        return true;
    }
};

// A quad given by three corners (the fourth is br + tl - bl) set up for
// drawing: s runs along bl → br and t along bl → tl, both linear in x and
// y; u and v of the picture are linear in s and t.
struct QuadSetup {
    QuadPlane plane;
    float du_s = 0.f, du_t = 0.f, dv_s = 0.f, dv_t = 0.f;  // picture 0..1 per s, t
    float dudx = 0.f, dvdx = 0.f, dudy = 0.f, dvdy = 0.f;  // texels per pixel
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;                    // the pixels it may touch, inside clip
};

// Sets q up for a tw × th picture; false when the quad has no area or
// touches no pixel of clip and the surface (nothing to draw).
inline bool setUpQuad(const SoftPoint& bl, const SoftPoint& br, const SoftPoint& tl, int tw, int th,
                      const SDL_Rect& clip, const SDL_Surface* surface, QuadSetup& q) {
    const float e1x = br.x - bl.x, e1y = br.y - bl.y;
    const float e2x = tl.x - bl.x, e2y = tl.y - bl.y;
    const float det = e1x * e2y - e1y * e2x;
    if (std::fabs(det) < 1e-6f) return false;
    const float inv = 1.f / det;
    const float dsdx = e2y * inv, dsdy = -e2x * inv;
    const float dtdx = -e1y * inv, dtdy = e1x * inv;
    q.plane = QuadPlane(bl.x, bl.y, dsdx, dsdy, dtdx, dtdy);
    q.du_s = br.u - bl.u;
    q.du_t = tl.u - bl.u;
    q.dv_s = br.v - bl.v;
    q.dv_t = tl.v - bl.v;
    const float fw = static_cast<float>(tw), fh = static_cast<float>(th);
    q.dudx = (q.du_s * dsdx + q.du_t * dtdx) * fw;
    q.dvdx = (q.dv_s * dsdx + q.dv_t * dtdx) * fh;
    q.dudy = (q.du_s * dsdy + q.du_t * dtdy) * fw;
    q.dvdy = (q.dv_s * dsdy + q.dv_t * dtdy) * fh;

    const float xs[4] = {bl.x, br.x, tl.x, br.x + e2x};
    const float ys[4] = {bl.y, br.y, tl.y, br.y + e2y};
    q.x0 = std::max({static_cast<int>(std::floor(*std::min_element(xs, xs + 4))), clip.x, 0});
    q.y0 = std::max({static_cast<int>(std::floor(*std::min_element(ys, ys + 4))), clip.y, 0});
    q.x1 = std::min(
        {static_cast<int>(std::ceil(*std::max_element(xs, xs + 4))), clip.x + clip.w, surface->w});
    q.y1 = std::min(
        {static_cast<int>(std::ceil(*std::max_element(ys, ys + 4))), clip.y + clip.h, surface->h});
    return q.x0 < q.x1 && q.y0 < q.y1;
}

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

// --- row kernels (quads, tinted copies) -----------------------------------------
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

// The row kernel for this layout, tint and blend (the general one-channel
// path under setSoftQuadGeneralOnly).
RowKernel rowKernelFor(const Layout& l, const Tint& tint, BlendMode blend);
// True under setSoftQuadGeneralOnly.
bool generalOnly();

}  // namespace engine::sdl::soft
