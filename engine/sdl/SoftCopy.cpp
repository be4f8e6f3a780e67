// Upright 1:1 copies straight into the surface (drawSoftCopy) and the runs
// of texels untinted copies go by.
#include <algorithm>

#include "engine/sdl/SoftQuad.h"
#include "engine/sdl/SoftRows.h"

namespace engine::sdl {

using namespace soft;

namespace {

// How many rows ahead of drawing the destination's lines are asked for.
constexpr int kRowsAhead = 12;

// Asks for the cache lines of n destination pixels from d, for writing.
inline void prefetchRow(const std::uint32_t* d, int n) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(d);
    const auto* end = p + static_cast<std::size_t>(n) * 4;
    for (; p < end; p += 64) __builtin_prefetch(p, 1);
    __builtin_prefetch(end - 1, 1);
}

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
    // The first run that ends past sx (the first of all for whole rows).
    const SoftRun* r =
        sx == 0 ? first : std::upper_bound(first, last, sx, [](int x, const SoftRun& run) {
            return x < static_cast<int>(run.end);
        });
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
    // Counted first, so that each list takes its memory once.
    std::size_t count = 0;
    for (std::size_t i = 0, n = static_cast<std::size_t>(tw) * static_cast<std::size_t>(th); i < n;
         ++i) {
        const std::uint32_t a = texels[i] >> 24;
        if (a == 0) continue;
        const bool rowStart = i % static_cast<std::size_t>(tw) == 0;
        const std::uint32_t before = rowStart ? 0u : texels[i - 1] >> 24;
        if (before == 0 || (before == 255) != (a == 255)) ++count;
    }
    out.rowStart.reserve(static_cast<std::size_t>(th) + 1);
    out.runs.reserve(count);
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
    const RowKernel kernel = rowKernelFor(l, tint, blend);
    const RowArgs args{texels, tw, th, 1 << 16, 0, &tint, &l, blend, alpha};
    const bool byRuns = runs != nullptr && !generalOnly() &&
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
            if (generalOnly()) {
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
