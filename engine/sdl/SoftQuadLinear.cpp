#include "engine/sdl/SoftQuadLinear.h"

#include "engine/sdl/SoftRows.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::sdl {
namespace {

bool g_scalarOnly = false;

inline std::uint32_t mul255(std::uint32_t a, std::uint32_t b) {
    std::uint32_t x = a * b + 128;
    return (x + (x >> 8)) >> 8;
}

struct LinearArgs {
    const std::uint32_t* texels;
    int tw;
    int rx0, rx1, ry0, ry1;  // the quad's texel rectangle (taps are clamped into it)
    std::int32_t du, dv;     // 16.16 texel steps per pixel
    std::uint32_t factors;   // tint factors per byte (alpha in the top byte)
};

// A tap's colour bytes multiplied by its alpha.
inline std::uint32_t premultiplied(std::uint32_t t) {
    const std::uint32_t a = t >> 24;
    if (a == 255) return t;
    return mul255(t & 0xFFu, a) | (mul255((t >> 8) & 0xFFu, a) << 8) |
           (mul255((t >> 16) & 0xFFu, a) << 16) | (a << 24);
}

// Per byte: (p (256 - f) + q f + 128) >> 8.
inline std::uint32_t lerpBytes(std::uint32_t p, std::uint32_t q, std::uint32_t f) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t a = (p >> shift) & 0xFFu, b = (q >> shift) & 0xFFu;
        out |= ((a * (256 - f) + b * f + 128) >> 8) << shift;
    }
    return out;
}

// Per byte: mul255(s, k).
inline std::uint32_t mulBytes(std::uint32_t s, std::uint32_t k) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= mul255((s >> shift) & 0xFFu, (k >> shift) & 0xFFu) << shift;
    return out;
}

// Where the pixel at 16.16 texel position (u, v) reads its taps.
struct Taps {
    std::size_t i00, i10, i01, i11;
    std::uint32_t fx, fy;
};

template <bool Inside>
inline Taps tapsAt(const LinearArgs& a, std::int32_t u, std::int32_t v) {
    const std::int32_t us = u - 0x8000, vs = v - 0x8000;
    int x0 = us >> 16, y0 = vs >> 16;  // floor
    int x1 = x0 + 1, y1 = y0 + 1;
    if (!Inside) {
        x0 = std::clamp(x0, a.rx0, a.rx1);
        x1 = std::clamp(x1, a.rx0, a.rx1);
        y0 = std::clamp(y0, a.ry0, a.ry1);
        y1 = std::clamp(y1, a.ry0, a.ry1);
    }
    const std::size_t w = static_cast<std::size_t>(a.tw);
    const std::size_t r0 = static_cast<std::size_t>(y0) * w, r1 = static_cast<std::size_t>(y1) * w;
    return Taps{
        r0 + static_cast<std::size_t>(x0),           r0 + static_cast<std::size_t>(x1),
        r1 + static_cast<std::size_t>(x0),           r1 + static_cast<std::size_t>(x1),
        static_cast<std::uint32_t>(us >> 8) & 0xFFu, static_cast<std::uint32_t>(vs >> 8) & 0xFFu};
}

// One pixel: filtered, tinted, blended.
template <bool Inside, bool White, bool Additive, bool HasAlpha>
inline void linearPixel(std::uint32_t& d, std::int32_t u, std::int32_t v, const LinearArgs& a) {
    const Taps t = tapsAt<Inside>(a, u, v);
    const std::uint32_t t00 = a.texels[t.i00], t10 = a.texels[t.i10];
    const std::uint32_t t01 = a.texels[t.i01], t11 = a.texels[t.i11];
    if (((t00 | t10 | t01 | t11) >> 24) == 0) return;  // all clear
    const std::uint32_t top = lerpBytes(premultiplied(t00), premultiplied(t10), t.fx);
    const std::uint32_t bottom = lerpBytes(premultiplied(t01), premultiplied(t11), t.fx);
    std::uint32_t s = lerpBytes(top, bottom, t.fy);
    if (!White) s = mulBytes(s, a.factors);
    const std::uint32_t sa = s >> 24;
    if (sa == 0) return;
    if (Additive) {
        std::uint32_t out = d & 0xFF000000u;
        if (!HasAlpha) out = 0;
        for (int shift = 0; shift < 24; shift += 8)
            out |= std::min<std::uint32_t>(255, ((d >> shift) & 0xFFu) + ((s >> shift) & 0xFFu))
                   << shift;
        d = out;
        return;
    }
    const std::uint32_t ia = 255 - sa;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8)
        out |= (((s >> shift) & 0xFFu) + mul255((d >> shift) & 0xFFu, ia)) << shift;
    if (HasAlpha) out |= (sa + mul255(d >> 24, ia)) << 24;
    d = out;
}

template <bool Inside, bool White, bool Additive, bool HasAlpha>
void scalarRow(std::uint32_t* d, int n, std::int32_t u, std::int32_t v, const LinearArgs& a) {
    for (int x = 0; x < n; ++x, u += a.du, v += a.dv)
        linearPixel<Inside, White, Additive, HasAlpha>(d[x], u, v, a);
}

#if defined(__SSE2__)
using soft::mul255x4;
using soft::splatAlpha;

// Four taps premultiplied (colour bytes times alpha, alpha kept).
inline __m128i premultiplied4(__m128i t) {
    const __m128i alphaByte = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    return mul255x4(_mm_or_si128(t, alphaByte), splatAlpha(t));
}

// (p (256 - f) + q f + 128) >> 8 in 16-bit lanes; products and sum stay
// below 65536 (bytes times weights that add up to 256).
inline __m128i lerp16(__m128i p, __m128i q, __m128i f, __m128i g) {
    const __m128i half = _mm_set1_epi16(128);
    return _mm_srli_epi16(
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(p, g), _mm_mullo_epi16(q, f)), half), 8);
}

// The weights of two pixels, each in the four 16-bit lanes of its bytes.
inline __m128i weights2(std::uint32_t w0, std::uint32_t w1) {
    const short a = static_cast<short>(w0), b = static_cast<short>(w1);
    return _mm_set_epi16(b, b, b, b, a, a, a, a);
}

template <bool Inside, bool White, bool Additive, bool HasAlpha>
void sseRow(std::uint32_t* d, int n, std::int32_t u, std::int32_t v, const LinearArgs& a) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i ones = _mm_set1_epi32(-1);
    const __m128i colourBytes = _mm_set1_epi32(0x00FFFFFF);
    const __m128i full = _mm_set1_epi16(256);
    const __m128i factors = _mm_set1_epi32(static_cast<int>(a.factors));
    int x = 0;
    for (; x + 4 <= n; x += 4) {
        alignas(16) std::uint32_t tap[4][4];  // [tap][pixel]
        std::uint32_t fx[4], fy[4];
        std::uint32_t any = 0, all = 0xFFFFFFFFu;
        for (int k = 0; k < 4; ++k) {
            const Taps t = tapsAt<Inside>(a, u, v);
            u += a.du;
            v += a.dv;
            tap[0][k] = a.texels[t.i00];
            tap[1][k] = a.texels[t.i10];
            tap[2][k] = a.texels[t.i01];
            tap[3][k] = a.texels[t.i11];
            any |= tap[0][k] | tap[1][k] | tap[2][k] | tap[3][k];
            all &= tap[0][k] & tap[1][k] & tap[2][k] & tap[3][k];
            fx[k] = t.fx;
            fy[k] = t.fy;
        }
        if ((any >> 24) == 0) continue;  // all sixteen taps clear
        __m128i p[4];
        for (int i = 0; i < 4; ++i) {
            p[i] = _mm_load_si128(reinterpret_cast<const __m128i*>(tap[i]));
            if ((all >> 24) != 255) p[i] = premultiplied4(p[i]);
        }
        const __m128i wxLo = weights2(fx[0], fx[1]), wxHi = weights2(fx[2], fx[3]);
        const __m128i wyLo = weights2(fy[0], fy[1]), wyHi = weights2(fy[2], fy[3]);
        const __m128i gxLo = _mm_sub_epi16(full, wxLo), gxHi = _mm_sub_epi16(full, wxHi);
        const __m128i gyLo = _mm_sub_epi16(full, wyLo), gyHi = _mm_sub_epi16(full, wyHi);
        const __m128i topLo =
            lerp16(_mm_unpacklo_epi8(p[0], zero), _mm_unpacklo_epi8(p[1], zero), wxLo, gxLo);
        const __m128i topHi =
            lerp16(_mm_unpackhi_epi8(p[0], zero), _mm_unpackhi_epi8(p[1], zero), wxHi, gxHi);
        const __m128i botLo =
            lerp16(_mm_unpacklo_epi8(p[2], zero), _mm_unpacklo_epi8(p[3], zero), wxLo, gxLo);
        const __m128i botHi =
            lerp16(_mm_unpackhi_epi8(p[2], zero), _mm_unpackhi_epi8(p[3], zero), wxHi, gxHi);
        __m128i s =
            _mm_packus_epi16(lerp16(topLo, botLo, wyLo, gyLo), lerp16(topHi, botHi, wyHi, gyHi));
        if (!White) s = mul255x4(s, factors);
        const __m128i sa = _mm_srli_epi32(s, 24);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, zero)) == 0xFFFF) continue;
        __m128i* dp = reinterpret_cast<__m128i*>(d + x);
        const __m128i dst = _mm_loadu_si128(dp);
        __m128i out;
        if (Additive) {
            // Clear pixels add nothing: their colour bytes are 0 too.
            out = _mm_adds_epu8(dst, _mm_and_si128(s, colourBytes));
            if (!HasAlpha) out = _mm_and_si128(out, colourBytes);
        } else {
            // A clear pixel (alpha 0) keeps d: its colour bytes are 0 and it
            // multiplies d by 255. The X byte of a surface without alpha
            // becomes 0, as the nearest path's blends leave it.
            const __m128i clear = _mm_cmpeq_epi32(sa, zero);
            out = _mm_add_epi8(s, mul255x4(dst, _mm_xor_si128(splatAlpha(s), ones)));
            if (!HasAlpha) out = _mm_and_si128(out, colourBytes);
            out = _mm_or_si128(_mm_and_si128(clear, dst), _mm_andnot_si128(clear, out));
        }
        _mm_storeu_si128(dp, out);
    }
    scalarRow<Inside, White, Additive, HasAlpha>(d + x, n - x, u, v, a);
}
#endif

using LinearRow = void (*)(std::uint32_t* d, int n, std::int32_t u, std::int32_t v,
                           const LinearArgs& a);

template <bool White, bool Additive, bool HasAlpha>
void chosenRows(LinearRow rows[2]) {
#if defined(__SSE2__)
    if (!g_scalarOnly) {
        rows[0] = sseRow<false, White, Additive, HasAlpha>;
        rows[1] = sseRow<true, White, Additive, HasAlpha>;
        return;
    }
#endif
    rows[0] = scalarRow<false, White, Additive, HasAlpha>;
    rows[1] = scalarRow<true, White, Additive, HasAlpha>;
}

// The row functions for the tint, blend and surface: [0] clamps every tap,
// [1] for rows whose taps all lie in the rectangle.
void chooseRows(bool white, bool additive, bool hasAlpha, LinearRow rows[2]) {
    if (white) {
        if (additive)
            hasAlpha ? chosenRows<true, true, true>(rows) : chosenRows<true, true, false>(rows);
        else
            hasAlpha ? chosenRows<true, false, true>(rows) : chosenRows<true, false, false>(rows);
    } else {
        if (additive)
            hasAlpha ? chosenRows<false, true, true>(rows) : chosenRows<false, true, false>(rows);
        else
            hasAlpha ? chosenRows<false, false, true>(rows) : chosenRows<false, false, false>(rows);
    }
}

// True when v is within a hair of a whole number plus one half.
inline bool onCentre(float v) {
    const float f = v - std::floor(v);
    return std::fabs(f - 0.5f) < 1e-3f;
}

// Narrows [k0, k1) to the pixels k of a row (position p + k step, 16.16)
// whose taps floor(p - 1/2) and floor(p - 1/2) + 1 both lie in [lo, hi].
void insideSpan(std::int32_t p, std::int32_t step, int lo, int hi, int n, int& k0, int& k1) {
    const std::int64_t a = std::int64_t{p} - 0x8000;
    const std::int64_t first = std::int64_t{lo} << 16;  // a + k step >= first
    const std::int64_t end = std::int64_t{hi} << 16;    // a + k step < end
    // The smallest k with a + k step >= t (step > 0), or the largest + 1 with
    // a + k step >= t (step < 0), by integer ceiling and floor divisions.
    auto ceilDiv = [](std::int64_t x, std::int64_t y) {  // y > 0
        return x >= 0 ? (x + y - 1) / y : -((-x) / y);
    };
    std::int64_t from = 0, to = n;
    if (step == 0) {
        if (a < first || a >= end) to = 0;
    } else if (step > 0) {
        from = ceilDiv(first - a, step);
        to = ceilDiv(end - a, step);
    } else {
        const std::int64_t s = -std::int64_t{step};
        from = ceilDiv(a - end + 1, s);                   // a - k s < end
        to = (a - first) >= 0 ? (a - first) / s + 1 : 0;  // a - k s >= first
    }
    k0 = static_cast<int>(std::clamp<std::int64_t>(std::max<std::int64_t>(k0, from), 0, n));
    k1 = static_cast<int>(std::clamp<std::int64_t>(std::min<std::int64_t>(k1, to), 0, n));
}

inline bool near(float a, float b) {
    return std::fabs(a - b) < 1e-4f;
}

}  // namespace

void setSoftQuadLinearScalarOnly(bool on) {
    g_scalarOnly = on;
}

bool drawSoftQuadLinear(SDL_Surface* surface, const SDL_Rect& clip, const std::uint32_t* texels,
                        int tw, int th, const SoftPoint& bl, const SoftPoint& br,
                        const SoftPoint& tl, const Color4B& color, BlendMode blend,
                        const std::uint8_t* alpha) {
    auto nearest = [&] {
        return drawSoftQuad(surface, clip, texels, tw, th, bl, br, tl, color, blend, alpha,
                            Sampling::Nearest);
    };
    if (!softDrawSupports(surface) || texels == nullptr || tw <= 0 || th <= 0) return false;
    // Other blends, and a picture of one colour (which filters to itself).
    if (blend == BlendMode::Opaque || soft::isUniform(texels, tw, th)) return nearest();
    if (color.a == 0 && blend == BlendMode::Alpha) return true;

    // The same mapping and the same pixels as drawSoftQuad.
    soft::QuadSetup q;
    if (!soft::setUpQuad(bl, br, tl, tw, th, clip, surface, q)) return true;
    const int x0 = q.x0, y0 = q.y0, x1 = q.x1, y1 = q.y1;
    const float fw = static_cast<float>(tw), fh = static_cast<float>(th);

    // Pixels on texel centres, one texel per pixel along the axes (upright,
    // or turned by right angles): every pixel reads one tap, as nearest does.
    {
        const float px = static_cast<float>(x0) + 0.5f - bl.x;
        const float py = static_cast<float>(y0) + 0.5f - bl.y;
        const float s = px * q.plane.dsdx + py * q.plane.dsdy;
        const float t = px * q.plane.dtdx + py * q.plane.dtdy;
        const float uc = (bl.u + s * q.du_s + t * q.du_t) * fw;
        const float vc = (bl.v + s * q.dv_s + t * q.dv_t) * fh;
        const bool unitAxes = (near(std::fabs(q.dudx), 1.f) && near(q.dvdx, 0.f) &&
                               near(q.dudy, 0.f) && near(std::fabs(q.dvdy), 1.f)) ||
                              (near(q.dudx, 0.f) && near(std::fabs(q.dvdx), 1.f) &&
                               near(std::fabs(q.dudy), 1.f) && near(q.dvdy, 0.f));
        if (unitAxes && onCentre(uc) && onCentre(vc)) return nearest();
    }

    // The quad's texel rectangle: taps never read beyond its frame.
    const float us[4] = {bl.u, br.u, tl.u, br.u + tl.u - bl.u};
    const float vs[4] = {bl.v, br.v, tl.v, br.v + tl.v - bl.v};
    const float uMin = *std::min_element(us, us + 4) * fw,
                uMax = *std::max_element(us, us + 4) * fw;
    const float vMin = *std::min_element(vs, vs + 4) * fh,
                vMax = *std::max_element(vs, vs + 4) * fh;
    const int rx0 = std::clamp(static_cast<int>(std::floor(uMin + 1e-3f)), 0, tw - 1);
    const int rx1 = std::clamp(static_cast<int>(std::ceil(uMax - 1e-3f)) - 1, rx0, tw - 1);
    const int ry0 = std::clamp(static_cast<int>(std::floor(vMin + 1e-3f)), 0, th - 1);
    const int ry1 = std::clamp(static_cast<int>(std::ceil(vMax - 1e-3f)) - 1, ry0, th - 1);

    const SDL_PixelFormat* f = surface->format;
    const bool white = color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255;
    const std::uint32_t factors =
        (mul255(color.r, color.a) << f->Rshift) | (mul255(color.g, color.a) << f->Gshift) |
        (mul255(color.b, color.a) << f->Bshift) | (std::uint32_t{color.a} << 24);
    LinearRow rows[2];
    chooseRows(white, blend == BlendMode::Additive, f->Amask != 0, rows);
    const std::int32_t du16 = static_cast<std::int32_t>(q.dudx * 65536.f);
    const std::int32_t dv16 = static_cast<std::int32_t>(q.dvdx * 65536.f);
    const float maxU = fw - 0.001f, maxV = fh - 0.001f;
    const LinearArgs args{texels, tw, rx0, rx1, ry0, ry1, du16, dv16, factors};

    for (int y = y0; y < y1; ++y) {
        int xa = 0, xb = 0;
        float s = 0.f, t = 0.f;
        if (!q.plane.rowSpan(y, x0, x1, xa, xb, s, t)) continue;
        const float uf = std::clamp((bl.u + s * q.du_s + t * q.du_t) * fw, 0.f, maxU);
        const float vf = std::clamp((bl.v + s * q.dv_s + t * q.dv_t) * fh, 0.f, maxV);
        const std::int32_t u = static_cast<std::int32_t>(uf * 65536.f);
        const std::int32_t v = static_cast<std::int32_t>(vf * 65536.f);
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     y * surface->pitch);
        // The pixels whose taps all lie in the rectangle (the middle of the
        // row; only its ends, within half a texel of the frame's edge, clamp).
        const int n = xb - xa;
        int k0 = 0, k1 = n;
        insideSpan(u, du16, rx0, rx1, n, k0, k1);
        insideSpan(v, dv16, ry0, ry1, n, k0, k1);
        if (k0 >= k1) {
            rows[0](row + xa, n, u, v, args);
            continue;
        }
        if (k0 > 0) rows[0](row + xa, k0, u, v, args);
        rows[1](row + xa + k0, k1 - k0, u + k0 * du16, v + k0 * dv16, args);
        if (k1 < n) rows[0](row + xa + k1, n - k1, u + k1 * du16, v + k1 * dv16, args);
    }
    return true;
}

}  // namespace engine::sdl
