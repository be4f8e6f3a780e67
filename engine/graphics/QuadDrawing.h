// Internal helpers of the picture nodes: turning node-space quads into
// renderer calls.
#pragma once

#include "engine/core/Renderer.h"

namespace engine {

// Moves the quad into world space, gives it the displayed colour and draws it.
inline void drawQuadInContext(Renderer& renderer, TexturedQuad q, const DrawContext& ctx) {
    const Color4B colour(ctx.displayedColor, ctx.displayedOpacity);
    Vertex* corners[4] = {&q.bl, &q.br, &q.tl, &q.tr};
    for (Vertex* v : corners) {
        v->pos = ctx.transform.apply(v->pos);
        v->color = colour;
    }
    renderer.drawQuad(q.texture, q.bl, q.br, q.tl, q.tr, q.blend);
}

}  // namespace engine
