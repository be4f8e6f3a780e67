/*
 * Draws textured, tinted quads straight into a 32-bit surface, one row at a time. Texels are first
 * brought into the surface's byte order with alpha in the top byte, so the row functions can treat
 * source and destination as packed words of the same layout. For each quad, one row kernel is
 * picked from the layout, tint and blend mode; the quad is then cut into pixel spans, and each
 * span goes to the kernel with a 16.16 texel position and a step per pixel. Two file-level
 * switches steer which kernels and row widths are used.
 */
#include "engine/sdl/SoftQuad.h"

#include <algorithm>
#include <cmath>

#include "engine/sdl/SoftQuadLinear.h"
#include "engine/sdl/SoftQuadWide.h"
#include "engine/sdl/SoftRows.h"

namespace engine::sdl {

using namespace soft;

namespace {

// Does one pixel at a time what packedRow does four at a time: the last few pixels of a row, or
// the entire row where SSE2 is missing. K, HasAlpha and Inside are template arguments, so their
// tests cost nothing per pixel. The results must agree with the four-pixel loop, or a seam would
// show near the end of spans.
template <Kind K, bool HasAlpha, bool Inside>
void packedTail(std::uint32_t* d, int n, std::int32_t u, std::int32_t v, const RowArgs& a) {
    const Tint& tint = *a.tint;
    // Tint factors in the surface's byte order (bytes 0, 1, 2).
    const std::uint32_t m0 = a.layout->rs == 0 ? tint.r : tint.b;
    const std::uint32_t m2 = a.layout->rs == 0 ? tint.b : tint.r;
    // On surfaces without alpha, tinted and shadow results keep the unused top byte at 0.
    const std::uint32_t opaqueAlpha = HasAlpha ? 0xFF000000u : 0u;
    for (int x = 0; x < n; ++x, u += a.du, v += a.dv) {
        const std::uint32_t t = fetch<Inside>(a, u, v);
        std::uint32_t sa = t >> 24;
        if (sa == 0) continue;  // clear texels change nothing
        if (K == Kind::Plain) {
            // An opaque texel is stored whole, since it is already in the surface's layout.
            d[x] = sa == 255 ? t : overPacked<HasAlpha>(d[x], t, sa);
            continue;
        }
        // The product can round to 0 even when neither factor is 0: a texel alpha of 1 with a tint
        // alpha of 100 gives (100 + 128) >> 8 = 0, hence the second test for clear.
        sa = mul255(sa, tint.a);
        if (sa == 0) continue;
        if (K == Kind::Shadow) {
            d[x] = sa == 255 ? opaqueAlpha : darkenPacked<HasAlpha>(d[x], sa);
            continue;
        }
        // Only the three colour bytes are built here. The alpha byte of s stays 0, so an opaque
        // result has to have it added.
        const std::uint32_t s = mul255(t & 0xFFu, m0) | (mul255((t >> 8) & 0xFFu, tint.g) << 8) |
                                (mul255((t >> 16) & 0xFFu, m2) << 16);
        d[x] = sa == 255 ? (s | opaqueAlpha) : overPacked<HasAlpha>(d[x], s, sa);
    }
}

// Shadows from the texels' alphas alone (a quarter of the memory to read):
// the destination darkened by mul255(alpha, tint alpha), as packedRow does.
template <bool HasAlpha, bool Inside>
void shadowRowFromAlpha(std::uint32_t* d, int n, std::int32_t u, std::int32_t v, const RowArgs& a) {
    // The shift by 16 drops the fraction: 2.5 texels is 0x28000 and reads column 2. Without
    // Inside, positions beyond the picture's edge repeat its border texel; with it, the caller
    // vouches that both coordinates are in range.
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
        // This is mul255 with rounding in 16-bit lanes. The largest case still fits unsigned: 255
        // * 255 + 128 = 65153, plus 65153 >> 8 = 254 makes 65407, and the final shift gives 255.
        // The upper half of each 32-bit lane stays 0.
        __m128i al = _mm_add_epi16(_mm_mullo_epi16(texelAlpha, shadowAlpha), half);
        al = _mm_srli_epi16(_mm_add_epi16(al, _mm_srli_epi16(al, 8)), 8);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(al, zero)) == 0xFFFF) continue;
        __m128i* dp = reinterpret_cast<__m128i*>(d + x);
        // Spreads the alpha to all four bytes of its pixel, so that the xor with ones below yields
        // 255 - sa for every channel at once.
        const __m128i sa = _mm_or_si128(al, _mm_slli_epi32(al, 8));
        const __m128i sa4 = _mm_or_si128(sa, _mm_slli_epi32(sa, 16));
        __m128i out = mul255x4(_mm_loadu_si128(dp), _mm_xor_si128(sa4, ones));
        // The byte addition cannot wrap: the scaled destination alpha is at most 255 - sa, and sa
        // is added to it.
        if (HasAlpha)
            out = _mm_add_epi8(out, _mm_slli_epi32(al, 24));
        else
            out = _mm_and_si128(out, colourBytes);
        _mm_storeu_si128(dp, out);
    }
#endif
    const std::uint32_t opaqueAlpha = HasAlpha ? 0xFF000000u : 0u;
    // The vector loop has already moved u and v along with x, so this continues at the first pixel
    // not yet drawn.
    for (; x < n; ++x, u += a.du, v += a.dv) {
        std::uint32_t sa = alphaAt(u, v);
        if (sa == 0) continue;
        sa = mul255(sa, ta);
        if (sa == 0) continue;
        d[x] = sa == 255 ? opaqueAlpha : darkenPacked<HasAlpha>(d[x], sa);
    }
}

// Draws one span with a packed kernel. Shadows read the separate alpha table when there is one and
// fall back to the texels when a.alpha is null.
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
    // The texels are in surface order, so red and blue of the tint trade places when red is not
    // the lowest byte. Green is in the middle either way, which chooseKernel guarantees.
    const std::uint32_t m0 = a.layout->rs == 0 ? tint.r : tint.b;
    const std::uint32_t m2 = a.layout->rs == 0 ? tint.b : tint.r;
    // The tint's alpha sits in the top byte, so a single multiplication scales the colours and the
    // texel alpha together.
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
        // The OR has a zero top byte only if all four alphas are 0; the AND further down has 255
        // there only if all four are 255.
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
            // Puts the faded alpha in place of the texel's own, so the shared source-over below
            // needs no special case.
            s = _mm_or_si128(_mm_and_si128(s, colourBytes), _mm_slli_epi32(al, 24));
        } else {
            s = mul255x4(s, tintLanes);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), zero)) == 0xFFFF) continue;
        }
        const __m128i sa = splatAlpha(s);
        const __m128i dst = _mm_loadu_si128(dp);
        // The two terms are at most sa and 255 - sa, so their sum fits a byte. For example, a
        // colour of 200 at alpha 128 over 100 gives 100 + 50 = 150.
        __m128i out = _mm_add_epi8(mul255x4(_mm_or_si128(s, alphaByte), sa),
                                   mul255x4(dst, _mm_xor_si128(sa, ones)));
        if (!HasAlpha) out = _mm_and_si128(out, colourBytes);
        _mm_storeu_si128(dp, out);
    }
#endif
    packedTail<K, HasAlpha, Inside>(d + x, n - x, u, v, a);
}

// Read again for each row by packedKernel, so a change takes effect from the next row.
bool g_wide = true;

// Splits a row between the eight-pixel code and packedRow, and turns the run-time inside flag into
// a template argument once per row. Tinted has no eight-pixel kind and goes directly to packedRow;
// the constant below maps it to Faded only because some value is needed.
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
        // drawRow reports how many pixels it handled. Destination, count and both coordinates must
        // advance by that same number, or the remaining pixels would show the wrong texels.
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
    // The shortcuts for opaque and clear texels hold only for untinted source-over. With other
    // tints or blend modes every texel goes through blendTinted.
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

// When set, generalKernel is used for every quad, and drawSoftCopy also leaves out its faster row
// paths.
bool g_generalOnly = false;

// The order of the tests matters: white is checked before the case of 255 in all three colours,
// which therefore receives only tints that change nothing but alpha. Black needs no texel colours,
// so it gets the shadow kernel.
RowKernel chooseKernel(const Layout& l, const Tint& tint, BlendMode blend) {
    if (g_generalOnly) return generalKernel;
    // The packed kernels know just two layouts, red lowest or blue lowest with green between them.
    // Any other order would put the tint factors on the wrong channels, so it goes to the general
    // kernel.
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

}  // namespace

// Lets drawSoftCopy use the same kernels as quads, with a step of exactly one texel per pixel.
RowKernel soft::rowKernelFor(const Layout& l, const Tint& tint, BlendMode blend) {
    return chooseKernel(l, tint, blend);
}

bool soft::generalOnly() {
    return g_generalOnly;
}

void setSoftQuadGeneralOnly(bool on) {
    g_generalOnly = on;
}

void setSoftQuadWideRows(bool on) {
    g_wide = on;
}

// The null test must come first, as the format is read right after it. drawSoftQuad returns false
// when this does.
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

// Builds the table that shadow rows read, indexed like the texels as ty * tw + tx. It has to be
// rebuilt whenever the texels change.
void texelAlphas(const std::vector<std::uint32_t>& texels, std::vector<std::uint8_t>& out) {
    // Three spare bytes after the last alpha: the eight-pixel rows read four
    // bytes at each.
    out.assign(texels.size() + 3, 0);
    std::transform(texels.begin(), texels.end(), out.begin(),
                   [](std::uint32_t t) { return static_cast<std::uint8_t>(t >> 24); });
}

// Expects w * h * 4 bytes of R, G, B, A with no padding between rows, and a surface that
// softDrawSupports accepts. Alpha goes to the top byte even if the surface has none, because the
// kernels read it there. With shifts of 16, 8 and 0, the bytes 10 20 30 FF (hex) become
// 0xFF102030.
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

// Three corners define the quad, so it is taken to be a parallelogram. In the nearest-texel path,
// false means that the surface or picture cannot be handled here and nothing was drawn; true also
// covers quads that leave no visible change.
bool drawSoftQuad(SDL_Surface* surface, const SDL_Rect& clip, const std::uint32_t* texels, int tw,
                  int th, const SoftPoint& bl, const SoftPoint& br, const SoftPoint& tl,
                  const Color4B& color, BlendMode blend, const std::uint8_t* alpha,
                  Sampling sampling) {
    if (sampling == Sampling::Linear)
        return drawSoftQuadLinear(surface, clip, texels, tw, th, bl, br, tl, color, blend, alpha);
    if (!softDrawSupports(surface) || texels == nullptr || tw <= 0 || th <= 0) return false;
    const Layout layout(surface->format);
    // A fully transparent tint: source-over changes nothing.
    if (color.a == 0 && blend == BlendMode::Alpha) return true;

    QuadSetup q;
    // A quad that setUpQuad turns down leaves nothing to draw, which counts as done.
    if (!setUpQuad(bl, br, tl, tw, th, clip, surface, q)) return true;
    const int x0 = q.x0, y0 = q.y0, x1 = q.x1, y1 = q.y1;

    const Tint tint(color);
    const RowKernel kernel = chooseKernel(layout, tint, blend);
    // Texels per pixel in 16.16: a quad at twice its picture's size steps 0.5 texel, or 32768. The
    // lost fraction is below 1/65536 texel per pixel, so even 1000 pixels drift by less than 0.02
    // texel.
    const std::int32_t du16 = static_cast<std::int32_t>(q.dudx * 65536.f);
    const std::int32_t dv16 = static_cast<std::int32_t>(q.dvdx * 65536.f);
    // Keeps a start at the far edge on the last texel: with 64 columns, u = 1 becomes 63.999 and
    // reads column 63 instead of 64.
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
        // Source-over keeps a share of 255 - sa of the destination, so drawing on a black and on a
        // white pixel gives equal results only at an effective alpha of 255. At 254 they still
        // differ by 1. Other blend modes and layouts use generalKernel, where this test is not
        // relied on.
        if (kernel != generalKernel) {
            std::uint32_t onBlack = 0, onWhite = 0xFFFFFFFFu;
            kernel(&onBlack, 1, 0, 0, true, args);
            kernel(&onWhite, 1, 0, 0, true, args);
            filled = onBlack == onWhite;
            fill = onBlack;
        }
    }
    for (int y = y0; y < y1; ++y) {
        int xa = 0, xb = 0;
        float s = 0.f, t = 0.f;
        if (!q.plane.rowSpan(y, x0, x1, xa, xb, s, t)) continue;
        // Texel coordinates in 16.16 fixed point, stepped per pixel.
        const float uf =
            std::clamp((bl.u + s * q.du_s + t * q.du_t) * static_cast<float>(tw), 0.f, maxU);
        // The plane position (s, t) of the span's first pixel is turned into texels from the
        // bottom-left corner. With bl.u = 0, s = 0.25, t = 0, du_s = 1 and 64 columns, the u
        // coordinate is 16, stored below as 1048576.
        const float vf =
            std::clamp((bl.v + s * q.dv_s + t * q.dv_t) * static_cast<float>(th), 0.f, maxV);
        const std::int32_t u = static_cast<std::int32_t>(uf * 65536.f);
        const std::int32_t v = static_cast<std::int32_t>(vf * 65536.f);
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     y * surface->pitch);
        // Steps from the first to the last pixel; xb is exclusive. The products are taken in 64
        // bits so that a long span with a steep step cannot overflow. Ten pixels at 32768 from u =
        // 0 end at 294912, which is 4.5 texels.
        const std::int64_t n1 = xb - xa - 1;
        const std::int64_t ue = u + n1 * du16, ve = v + n1 * dv16;
        // Coordinates are linear along the row: when both ends fall inside
        // the picture every texel between does, and no texel needs clamping.
        if (filled) {
            std::fill(row + xa, row + xb, fill);
            continue;
        }
        // A translucent single colour still depends on what lies beneath, so it is blended pixel
        // by pixel. Texel (0, 0) always exists here, which is why inside can be true.
        if (uniform) {
            kernel(row + xa, xb - xa, 0, 0, true, args);
            continue;
        }
        // Testing the end is enough, since the start was clamped into the picture above. A span
        // that runs out by a rounding error takes the clamping fetch instead of reading past the
        // texels.
        const bool inside =
            ue >= 0 && ue < (std::int64_t{tw} << 16) && ve >= 0 && ve < (std::int64_t{th} << 16);
        kernel(row + xa, xb - xa, u, v, inside, args);
    }
    return true;
}

}  // namespace engine::sdl
