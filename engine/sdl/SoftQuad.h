// Direct drawing of sprite quads into a 32-bit surface.
//
// The software renderer rasterises textured triangles through a general
// per-pixel path; a sprite quad under an affine transform is a
// parallelogram, which drawSoftQuad draws with incremental texture
// coordinates and nearest sampling, one blend per pixel — an order of
// magnitude cheaper (and than SDL's scaled copies, which make a surface
// each). Upright sprites drawn at their own size are plain rectangle
// copies, which drawSoftCopy blends without SDL's per-copy set-up. Both
// read texels converted once to the surface's layout. A small picture of one
// colour (a coloured rectangle) is read once, and where it covers what is
// below, its rows are filled.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/core/Renderer.h"

namespace engine::sdl {

struct SoftPoint {
    float x, y;  // pixel position (y down)
    float u, v;  // texture coordinate (0..1, v down)
};

// True when the functions below can draw into this surface.
bool softDrawSupports(const SDL_Surface* surface);
// Converts RGBA texels (w × h) to the surface's colour layout with alpha in
// the top byte, the form both drawing functions read.
void convertTexels(const SDL_Surface* surface, const std::uint8_t* rgba, int w, int h,
                   std::vector<std::uint32_t>& out);
// The alpha of every converted texel (shadows read only these), and three
// spare zero bytes after the last.
void texelAlphas(const std::vector<std::uint32_t>& texels, std::vector<std::uint8_t>& out);

// Draws the parallelogram spanned by bl → br and bl → tl (the fourth corner
// is implied) with converted texels (tw × th), nearest sampled and
// modulated by `color`, into `surface` inside `clip`; `alpha` (from
// texelAlphas, or nullptr) only makes black-tinted shadows cheaper. Returns
// false (drawing nothing) when the surface format is not supported. Linear
// sampling draws through drawSoftQuadLinear (SoftQuadLinear.h).
bool drawSoftQuad(SDL_Surface* surface, const SDL_Rect& clip, const std::uint32_t* texels, int tw,
                  int th, const SoftPoint& bl, const SoftPoint& br, const SoftPoint& tl,
                  const Color4B& color, BlendMode blend, const std::uint8_t* alpha = nullptr,
                  Sampling sampling = Sampling::Nearest);

// Draws every later quad through the general one-channel-at-a-time path
// instead of the packed kernels (the tests compare the two; off by default).
void setSoftQuadGeneralOnly(bool on);
// Lets the packed kernels draw eight pixels at a time where the CPU can (on
// by default; the tests compare both widths).
void setSoftQuadWideRows(bool on);

// The texels of a picture as runs along each row: runs of opaque texels,
// stored as they are, and runs of partly clear ones, blended; clear texels
// lie between the runs. Row y's runs, left to right, are
// runs[rowStart[y]] .. runs[rowStart[y + 1] - 1]. Pictures wider than 65535
// texels have none (rowStart empty).
struct SoftRun {
    std::uint16_t begin, end;  // columns [begin, end)
    bool opaque;
};
struct SoftRuns {
    std::vector<std::uint32_t> rowStart;
    std::vector<SoftRun> runs;
};
// The runs of converted texels (tw × th), reusing `out`'s storage.
void texelRuns(const std::vector<std::uint32_t>& texels, int tw, int th, SoftRuns& out);

// Copies the `src` rectangle of converted texels (tw × th) 1:1 with its
// top-left corner at pixel (dx, dy), modulated by `color`, inside `clip`;
// `runs` (from texelRuns, or nullptr) only makes untinted copies cheaper:
// their clear texels are not visited.
void drawSoftCopy(SDL_Surface* surface, const SDL_Rect& clip, const std::uint32_t* texels, int tw,
                  int th, const SDL_Rect& src, int dx, int dy, const Color4B& color,
                  BlendMode blend, const std::uint8_t* alpha = nullptr,
                  const SoftRuns* runs = nullptr);

}  // namespace engine::sdl
