// Filtered drawing of sprite quads into a 32-bit surface (smooth mode).
//
// The same parallelogram and the same pixels as drawSoftQuad, each sampled
// from the four texels around its centre instead of the nearest one. The
// taps are weighted with their alpha (premultiplied), so that a sprite's
// edge fades to the background rather than through the black of its clear
// texels, and the result is blended source-over as drawSoftQuad blends:
//
//   taps    the pixel centre's texel position (u, v) moved back by half a
//           texel, in 16.16 fixed point: x0 = floor, fx = the next 8 bits of
//           the fraction (0..255), likewise y0 and fy; the taps (x0, y0),
//           (x0 + 1, y0), (x0, y0 + 1), (x0 + 1, y0 + 1), each clamped into
//           the quad's own texel rectangle (the frame of its sprite sheet,
//           so no neighbouring frame bleeds in).
//   premul  every tap's colour bytes c become mul255(c, a), a kept.
//   filter  per byte: top = (p00 (256 - fx) + p10 fx + 128) >> 8, bottom
//           likewise, then (top (256 - fy) + bottom fy + 128) >> 8.
//   tint    alpha A = mul255(a, tint a); colour C = mul255(c, mul255(tint c,
//           tint a)) (white: unchanged).
//   blend   alpha: C + mul255(d, 255 - A) per byte, the surface's alpha
//           A + mul255(da, 255 - A); additive: min(255, d + C), alpha kept.
//
// A tap that lies on a texel centre has weight 256, so a quad whose pixels
// fall on texel centres draws what nearest sampling draws (such quads, and
// pictures of one colour, and other blend modes, are handed to
// drawSoftQuad's nearest path). Four pixels per step with SSE2.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "engine/core/Renderer.h"
#include "engine/sdl/SoftQuad.h"

namespace engine::sdl {

// drawSoftQuad with linear sampling; same arguments and result.
bool drawSoftQuadLinear(SDL_Surface* surface, const SDL_Rect& clip, const std::uint32_t* texels,
                        int tw, int th, const SoftPoint& bl, const SoftPoint& br,
                        const SoftPoint& tl, const Color4B& color, BlendMode blend,
                        const std::uint8_t* alpha = nullptr);

// Draws every later filtered quad one pixel at a time, without SSE2 (the
// tests compare the two; off by default).
void setSoftQuadLinearScalarOnly(bool on);

}  // namespace engine::sdl
