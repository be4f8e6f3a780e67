/*
 * Builds the two convenience shapes on drawTriangles: a rectangle becomes a quad, and a quad two
 * indexed triangles.
 */
#include "engine/core/Renderer.h"

namespace engine {

void Renderer::drawQuad(const RenderTexture* texture, const Vertex& bl, const Vertex& br,
                        const Vertex& tl, const Vertex& tr, BlendMode blend) {
    const Vertex v[4] = {bl, br, tl, tr};
    // The triangles are bl-br-tl and tl-br-tr, sharing the br-tl diagonal.
    static const std::uint16_t kIndices[6] = {0, 1, 2, 2, 1, 3};
    drawTriangles(texture, v, 4, kIndices, 6, blend);
}

void Renderer::drawSolidRect(const Rect& rect, const Color4B& color, const DrawContext& ctx) {
    Vertex bl, br, tl, tr;
    bl.pos = ctx.transform.apply(Vec2{rect.getMinX(), rect.getMinY()});
    br.pos = ctx.transform.apply(Vec2{rect.getMaxX(), rect.getMinY()});
    tl.pos = ctx.transform.apply(Vec2{rect.getMinX(), rect.getMaxY()});
    tr.pos = ctx.transform.apply(Vec2{rect.getMaxX(), rect.getMaxY()});
    // Only the transform of ctx is used; the colour goes out as given, without the displayed
    // opacity.
    bl.color = br.color = tl.color = tr.color = color;
    drawQuad(nullptr, bl, br, tl, tr, BlendMode::Alpha);
}

}  // namespace engine
