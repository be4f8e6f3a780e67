// Direct drawing of one textured parallelogram into a 32-bit surface.
//
// The software renderer rasterises textured triangles through a general
// per-pixel path; a sprite quad under an affine transform is a
// parallelogram, which this draws with incremental texture coordinates and
// nearest sampling, one blend per pixel — an order of magnitude cheaper.
// Used for rotated and scaled sprites when drawing into a software surface.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "engine/core/Renderer.h"

namespace engine::sdl {

struct SoftPoint {
    float x, y;  // pixel position (y down)
    float u, v;  // texture coordinate (0..1, v down)
};

// Draws the parallelogram spanned by bl → br and bl → tl (the fourth corner
// is implied) with RGBA texels `rgba` (tw × th), modulated by `color`, into
// `surface` (a 32-bit RGB or ARGB surface) inside `clip`. Returns false
// (drawing nothing) when the surface format is not supported.
bool drawSoftQuad(SDL_Surface* surface, const SDL_Rect& clip, const std::uint8_t* rgba, int tw,
                  int th, const SoftPoint& bl, const SoftPoint& br, const SoftPoint& tl,
                  const Color4B& color, BlendMode blend);

// True when drawSoftQuad can draw into this surface.
bool softQuadSupports(const SDL_Surface* surface);

}  // namespace engine::sdl
