// Eight pixels per step for the untinted quad rows, on CPUs with AVX2
// (checked at run time; elsewhere the four-pixel rows do all the work).
// Internal to the software quad drawing (SoftQuad.cpp).
#pragma once

#include <cstdint>

namespace engine::sdl::wide {

// True when this CPU runs the rows below.
bool available();

// What a row draws: untinted texels, a shadow (black at the tint's alpha)
// or a fade (white at the tint's alpha).
enum class RowKind { Plain, Shadow, Faded };

// One row of nearest-sampled texels (the surface's layout, alpha in the top
// byte) blended into d as the four-pixel rows blend them, eight pixels at a
// time: texel coordinates u, v and their steps du, dv in 16.16, clamped to
// the tw × th picture unless `inside`; `tintAlpha` the shadow's or fade's
// alpha. Shadows read `alpha` (the texels' alphas, followed by at least 3
// spare bytes) when given. Returns how many pixels it drew (all n, the last
// few under a mask; 0 where the CPU lacks AVX2). Only on CPUs where
// available() holds.
struct Row {
    const std::uint32_t* texels;
    const std::uint8_t* alpha;
    int tw, th;
    std::int32_t du, dv;
    std::uint32_t tintAlpha;
    bool hasAlpha;
};
int drawRow(RowKind kind, std::uint32_t* d, int n, std::int32_t u, std::int32_t v, bool inside,
            const Row& row);

}  // namespace engine::sdl::wide
