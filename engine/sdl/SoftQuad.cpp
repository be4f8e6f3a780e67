#include "engine/sdl/SoftQuad.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {
namespace {

inline std::uint32_t mul255(std::uint32_t a, std::uint32_t b) {
    std::uint32_t x = a * b + 128;
    return (x + (x >> 8)) >> 8;
}

}  // namespace

bool softQuadSupports(const SDL_Surface* surface) {
    if (surface == nullptr || surface->format->BytesPerPixel != 4) return false;
    const SDL_PixelFormat* f = surface->format;
    // Any byte-aligned 32-bit layout with 8-bit channels.
    return f->Rloss == 0 && f->Gloss == 0 && f->Bloss == 0 && f->Rshift % 8 == 0 &&
           f->Gshift % 8 == 0 && f->Bshift % 8 == 0;
}

bool drawSoftQuad(SDL_Surface* surface, const SDL_Rect& clip, const std::uint8_t* rgba, int tw,
                  int th, const SoftPoint& bl, const SoftPoint& br, const SoftPoint& tl,
                  const Color4B& color, BlendMode blend) {
    if (!softQuadSupports(surface) || rgba == nullptr || tw <= 0 || th <= 0) return false;
    const SDL_PixelFormat* f = surface->format;
    const int rs = f->Rshift, gs = f->Gshift, bs = f->Bshift;
    const bool hasAlpha = f->Amask != 0;
    const int as = f->Ashift;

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

    const std::uint32_t cr = color.r, cg = color.g, cb = color.b, ca = color.a;
    const bool white = cr == 255 && cg == 255 && cb == 255 && ca == 255;
    const std::int32_t du16 = static_cast<std::int32_t>(dudx * 65536.f);
    const std::int32_t dv16 = static_cast<std::int32_t>(dvdx * 65536.f);
    const float maxU = static_cast<float>(tw) - 0.001f, maxV = static_cast<float>(th) - 0.001f;
    for (int y = y0; y < y1; ++y) {
        // s and t at the first pixel centre of the row.
        const float py = static_cast<float>(y) + 0.5f - bl.y;
        const float px = static_cast<float>(x0) + 0.5f - bl.x;
        const float s0 = px * dsdx + py * dsdy;
        const float t0 = px * dtdx + py * dtdy;
        // The span of x where 0 <= s < 1 and 0 <= t < 1.
        float lo = 0.f, hi = static_cast<float>(x1 - x0);
        auto limit = [&](float f0, float df) {
            if (std::fabs(df) < 1e-12f) {
                if (f0 < 0.f || f0 >= 1.f) hi = -1.f;
                return;
            }
            float a = -f0 / df, b = (1.f - f0) / df;
            if (a > b) std::swap(a, b);
            lo = std::max(lo, a);
            hi = std::min(hi, b);
        };
        limit(s0, dsdx);
        limit(t0, dtdx);
        if (hi <= lo) continue;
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
        const float vf =
            std::clamp((bl.v + s * dv_s + t * dv_t) * static_cast<float>(th), 0.f, maxV);
        std::int32_t u = static_cast<std::int32_t>(uf * 65536.f);
        std::int32_t v = static_cast<std::int32_t>(vf * 65536.f);
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     y * surface->pitch);
        for (int x = xa; x < xb; ++x, u += du16, v += dv16) {
            const int tx = std::clamp(u >> 16, 0, tw - 1);
            const int ty = std::clamp(v >> 16, 0, th - 1);
            const std::uint8_t* src = rgba + (static_cast<std::size_t>(ty) * tw + tx) * 4;
            std::uint32_t sr = src[0], sg = src[1], sb = src[2], sa = src[3];
            if (!white) {
                sa = mul255(sa, ca);
                sr = mul255(sr, cr);
                sg = mul255(sg, cg);
                sb = mul255(sb, cb);
            }
            std::uint32_t& d = row[x];
            if (blend == BlendMode::Opaque || (sa == 255 && blend == BlendMode::Alpha)) {
                std::uint32_t out = (sr << rs) | (sg << gs) | (sb << bs);
                if (hasAlpha) out |= (blend == BlendMode::Opaque ? sa : 255u) << as;
                d = out;
                continue;
            }
            if (sa == 0) continue;
            std::uint32_t dr = (d >> rs) & 0xff, dg = (d >> gs) & 0xff, db = (d >> bs) & 0xff;
            std::uint32_t da = hasAlpha ? (d >> as) & 0xff : 255;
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
            std::uint32_t out = (dr << rs) | (dg << gs) | (db << bs);
            if (hasAlpha) out |= da << as;
            d = out;
        }
    }
    return true;
}

}  // namespace engine::sdl
