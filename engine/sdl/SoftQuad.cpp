/*
 * Draws sprite quads straight into the memory of a 32-bit surface, blending in integer arithmetic
 * on 8-bit channels. A caller first asks softDrawSupports about the surface, then runs a picture
 * through convertTexels, and hands the result to drawSoftQuad for slanted or scaled quads or to
 * drawSoftCopy for 1:1 rectangles. Both clip first and then walk rows, taking a shortcut for
 * untinted alpha blending and sending other pixels through blendTinted to blendPixel. Nothing is
 * kept between calls, so converted texels must be made again when the surface's channel layout
 * changes.
 */
#include "engine/sdl/SoftQuad.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::sdl {
namespace {

// Computes a * b / 255 rounded to nearest without a division, for a and b in 0..255. For 200 and
// 128, x is 25728, x >> 8 is 100, and 25828 >> 8 gives 100 (exactly 100.39). Multiplying by 255
// returns the other factor unchanged, which the blending below relies on.
inline std::uint32_t mul255(std::uint32_t a, std::uint32_t b) {
    std::uint32_t x = a * b + 128;
    return (x + (x >> 8)) >> 8;
}

// Where a surface keeps its channels.
struct Layout {
    // Shifts in bits. The alpha shift has a meaning only when hasAlpha is true, so test that
    // before using it.
    int rs, gs, bs, as;
    bool hasAlpha;
    explicit Layout(const SDL_PixelFormat* f)
        : rs(f->Rshift), gs(f->Gshift), bs(f->Bshift), as(f->Ashift), hasAlpha(f->Amask != 0) {}
};

// Blends one (already modulated) source texel into the destination pixel.
inline void blendPixel(std::uint32_t& d, std::uint32_t sr, std::uint32_t sg, std::uint32_t sb,
                       std::uint32_t sa, const Layout& l, BlendMode blend) {
    // At alpha 255 the blend formula would give back the source colour, so it is stored without
    // reading the destination. Additive is left out because it must still add to what is there.
    if (blend == BlendMode::Opaque || (sa == 255 && blend == BlendMode::Alpha)) {
        std::uint32_t out = (sr << l.rs) | (sg << l.gs) | (sb << l.bs);
        // Opaque keeps the texel's own alpha, while a fully covering Alpha texel leaves the pixel
        // at 255.
        if (l.hasAlpha) out |= (blend == BlendMode::Opaque ? sa : 255u) << l.as;
        d = out;
        return;
    }
    if (sa == 0) return;
    std::uint32_t dr = (d >> l.rs) & 0xff, dg = (d >> l.gs) & 0xff, db = (d >> l.bs) & 0xff;
    // A surface without alpha counts as fully opaque.
    std::uint32_t da = l.hasAlpha ? (d >> l.as) & 0xff : 255;
    if (blend == BlendMode::Additive) {
        // Sums are capped so that a bright channel cannot carry into its neighbour when packed:
        // 200 + 100 gives 255, not 300. Destination alpha stays as it was.
        dr = std::min<std::uint32_t>(255, dr + mul255(sr, sa));
        dg = std::min<std::uint32_t>(255, dg + mul255(sg, sa));
        db = std::min<std::uint32_t>(255, db + mul255(sb, sa));
    } else {
        // The weights add up to 255, so the rounded sums cannot pass 255 and need no cap. Source
        // 200 at alpha 128 over 100 gives 100 + 50 = 150.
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
    // Widened to 32 bits for mul255. The white flag is worked out once per quad so that the pixel
    // loops can skip four multiplications.
    std::uint32_t r, g, b, a;
    bool white;
    explicit Tint(const Color4B& c)
        : r(c.r),
          g(c.g),
          b(c.b),
          a(c.a),
          white(c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255) {}
};

// Applies the tint before blending. Colours are not premultiplied: the tint's alpha scales just
// the texel's alpha, and blendPixel then weights the colours by the result.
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

}  // namespace

// drawSoftQuad repeats this test itself, but convertTexels and drawSoftCopy do not, so their
// callers must have checked the surface. Null gives false.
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

// Expects tightly packed rows of R, G, B, A bytes, w * h * 4 in total, and replaces the contents
// of `out`. Alpha goes to bits 24 to 31 even if the surface has none, because the drawing loops
// read it with t >> 24.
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

// Inverts the quad's affine transform, so that each covered pixel centre maps back to a position
// (s, t) in the unit square and from there to a texel. True means the quad has been dealt with,
// including when it has no area or lies outside the clip.
bool drawSoftQuad(SDL_Surface* surface, const SDL_Rect& clip, const std::uint32_t* texels, int tw,
                  int th, const SoftPoint& bl, const SoftPoint& br, const SoftPoint& tl,
                  const Color4B& color, BlendMode blend) {
    if (!softDrawSupports(surface) || texels == nullptr || tw <= 0 || th <= 0) return false;
    const Layout layout(surface->format);

    const float e1x = br.x - bl.x, e1y = br.y - bl.y;
    const float e2x = tl.x - bl.x, e2y = tl.y - bl.y;
    // The signed area of the parallelogram in pixels. Either sign works, so mirrored quads draw
    // too; near zero there is nothing to fill and the inverse would blow up.
    const float det = e1x * e2y - e1y * e2x;
    if (std::fabs(det) < 1e-6f) return true;
    const float inv = 1.f / det;
    // s runs along bl → br, t along bl → tl; both are linear in x and y.
    const float dsdx = e2y * inv, dsdy = -e2x * inv;
    const float dtdx = -e1y * inv, dtdy = e1x * inv;
    const float du_s = br.u - bl.u, du_t = tl.u - bl.u;
    const float dv_s = br.v - bl.v, dv_t = tl.v - bl.v;
    // Change in texel coordinates for one pixel to the right. With bl (0, 10), br (20, 10), tl (0,
    // 0), u from 0 to 1 and 40 texels across, dsdx is 0.05 and dudx is 2.
    const float dudx = (du_s * dsdx + du_t * dtdx) * static_cast<float>(tw);
    const float dvdx = (dv_s * dsdx + dv_t * dtdx) * static_cast<float>(th);

    const float xs[4] = {bl.x, br.x, tl.x, br.x + e2x};
    const float ys[4] = {bl.y, br.y, tl.y, br.y + e2y};
    // Bounding box of the four corners, half open: x1 and y1 are one past the last pixel.
    int x0 = static_cast<int>(std::floor(*std::min_element(xs, xs + 4)));
    int x1 = static_cast<int>(std::ceil(*std::max_element(xs, xs + 4)));
    int y0 = static_cast<int>(std::floor(*std::min_element(ys, ys + 4)));
    int y1 = static_cast<int>(std::ceil(*std::max_element(ys, ys + 4)));
    // The surface bounds are applied as well as the clip, since rows are written without further
    // checks.
    x0 = std::max({x0, clip.x, 0});
    y0 = std::max({y0, clip.y, 0});
    x1 = std::min({x1, clip.x + clip.w, surface->w});
    y1 = std::min({y1, clip.y + clip.h, surface->h});
    if (x0 >= x1 || y0 >= y1) return true;

    const Tint tint(color);
    // Untinted alpha blending: opaque texels are stored, clear ones skipped.
    const bool plain = tint.white && blend == BlendMode::Alpha;
    // Steps in 1/65536 of a texel: 2 texels per pixel becomes 131072.
    const std::int32_t du16 = static_cast<std::int32_t>(dudx * 65536.f);
    const std::int32_t dv16 = static_cast<std::int32_t>(dvdx * 65536.f);
    // Slightly less than the picture's size, so that a start on the far edge still truncates to
    // the last texel.
    const float maxU = static_cast<float>(tw) - 0.001f, maxV = static_cast<float>(th) - 0.001f;
    for (int y = y0; y < y1; ++y) {
        // s and t at the first pixel centre of the row.
        const float py = static_cast<float>(y) + 0.5f - bl.y;
        const float px = static_cast<float>(x0) + 0.5f - bl.x;
        const float s0 = px * dsdx + py * dsdy;
        const float t0 = px * dtdx + py * dtdy;
        // The span of x where 0 <= s < 1 and 0 <= t < 1.
        float lo = 0.f, hi = static_cast<float>(x1 - x0);
        // Narrows [lo, hi) to the pixel steps k where f0 + k * df lies between 0 and 1. With f0 =
        // -0.5 and df = 0.05 that is 10 to 30.
        auto limit = [&](float f0, float df) {
            if (std::fabs(df) < 1e-12f) {
                // The value is constant along the row, so the row is either unrestricted by it or
                // wholly outside; hi = -1 makes the span empty.
                if (f0 < 0.f || f0 >= 1.f) hi = -1.f;
                return;
            }
            float a = -f0 / df, b = (1.f - f0) / df;
            // A falling value reaches 1 before 0, so the ends are put in order.
            if (a > b) std::swap(a, b);
            lo = std::max(lo, a);
            hi = std::min(hi, b);
        };
        limit(s0, dsdx);
        limit(t0, dtdx);
        if (hi <= lo) continue;
        // Rounding both ends up keeps the span half open: 10 to 30 covers steps 10 to 29. The
        // small tolerance stops float error such as 10.00003 from dropping the first pixel.
        int xa = x0 + static_cast<int>(std::ceil(lo - 1e-4f));
        int xb = x0 + static_cast<int>(std::ceil(hi - 1e-4f));
        xa = std::max(xa, x0);
        xb = std::min(xb, x1);
        if (xa >= xb) continue;
        const float k = static_cast<float>(xa - x0);
        const float s = s0 + k * dsdx, t = t0 + k * dtdx;
        // Texel coordinates in 16.16 fixed point, stepped per pixel.
        const float uf =
            std::clamp((bl.u + s * du_s + t * du_t) * static_cast<float>(tw), 0.f, maxU);
        // The tolerance above may start a span just outside the quad, hence the clamp on the start
        // coordinates.
        const float vf =
            std::clamp((bl.v + s * dv_s + t * dv_t) * static_cast<float>(th), 0.f, maxV);
        std::int32_t u = static_cast<std::int32_t>(uf * 65536.f);
        std::int32_t v = static_cast<std::int32_t>(vf * 65536.f);
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     y * surface->pitch);
        for (int x = xa; x < xb; ++x, u += du16, v += dv16) {
            // Rounding in the fixed-point steps adds up along a row and can pass the picture's
            // edge, so the index is clamped at each pixel.
            const int tx = std::clamp(u >> 16, 0, tw - 1);
            const int ty = std::clamp(v >> 16, 0, th - 1);
            const std::uint32_t t = texels[static_cast<std::size_t>(ty) * tw + tx];
            const std::uint32_t a = t >> 24;
            if (plain) {
                if (a == 255) {
                    // The texel is already in the surface's layout and can be stored whole.
                    row[x] = t;
                    continue;
                }
                if (a == 0) continue;
            }
            blendTinted(row[x], (t >> layout.rs) & 0xff, (t >> layout.gs) & 0xff,
                        (t >> layout.bs) & 0xff, a, tint, layout, blend);
        }
    }
    return true;
}

namespace {

// The per-pixel rule behind copyRowAlpha, used for mixed groups of four and for the pixels left
// over.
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
    // Shared by both loops: for n = 10 the SSE2 loop handles 8 pixels and the last loop 2. Without
    // SSE2 the last loop does the whole row.
    int x = 0;
#if defined(__SSE2__)
    const __m128i opaque = _mm_set1_epi32(255);
    const __m128i zero = _mm_setzero_si128();
    for (; x + 4 <= n; x += 4) {
        // Unaligned loads and stores, because clipping can start a row at any pixel.
        const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
        const __m128i a = _mm_srli_epi32(px, 24);
        // The mask has one bit per byte, so 0xFFFF means that the four alphas all match.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, opaque)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), px);
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF) continue;
        for (int k = x; k < x + 4; ++k) copyPixelAlpha(d[k], s[k], l);
    }
#endif
    for (; x < n; ++x) copyPixelAlpha(d[x], s[x], l);
}

}  // namespace

// Clips the source and destination rectangles together, then blends row by row without any
// scaling. The surface and texels are used unchecked, so both must be valid and converted for this
// layout.
void drawSoftCopy(SDL_Surface* surface, const SDL_Rect& clip, const std::uint32_t* texels, int tw,
                  int th, const SDL_Rect& src, int dx, int dy, const Color4B& color,
                  BlendMode blend) {
    // The texel rectangle inside the picture, then the destination inside
    // the clip and the surface; both move together.
    int sx = src.x, sy = src.y, w = src.w, h = src.h;
    // Trims one axis. A negative source start moves the destination first, and the result is then
    // held against lo. For s = 0, d = -5, len = 20 and lo = 0, it leaves s = 5, d = 0, len = 15.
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
    // Done after the cuts because they may have moved sx and sy. Sizes can be negative by now,
    // which the next test catches.
    w = std::min(w, tw - sx);
    h = std::min(h, th - sy);
    if (w <= 0 || h <= 0) return;

    const Layout l(surface->format);
    const Tint tint(color);
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* s = texels + static_cast<std::size_t>(sy + y) * tw + sx;
        // The pitch is in bytes and may include padding, so the row is found in bytes before dx is
        // added in pixels.
        auto* d = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                   (dy + y) * surface->pitch) +
                  dx;
        if (tint.white && blend == BlendMode::Alpha) {
            copyRowAlpha(d, s, w, l);
            continue;
        }
        for (int x = 0; x < w; ++x) {
            const std::uint32_t t = s[x];
            blendTinted(d[x], (t >> l.rs) & 0xff, (t >> l.gs) & 0xff, (t >> l.bs) & 0xff, t >> 24,
                        tint, l, blend);
        }
    }
}

}  // namespace engine::sdl
