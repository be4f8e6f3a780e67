// The drawing interface the scene graph walks: renderer-agnostic.
//
// Director::drawScene(renderer) calls Node::visit on the running scene; each
// node's draw() hands triangles in world (design) coordinates to the renderer.
// The SDL back end implements Renderer; tests use a recording one. Textures
// reach the renderer as RenderTexture, an interface the picture side
// implements (pixel data plus a revision for upload caching).
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/AffineTransform.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {

// Pixels a renderer can upload: RGBA, 8 bits per channel, rows bottom-up or
// top-down as flipped() says.
class RenderTexture {
public:
    virtual ~RenderTexture() = default;
    virtual int pixelsWide() const = 0;
    virtual int pixelsHigh() const = 0;
    // width × height × 4 bytes, first row at the top of the picture; may be
    // null for a texture without pixels (the renderer then draws white).
    virtual const std::uint8_t* rgbaPixels() const = 0;
    // Changes whenever the pixels change, so a renderer can re-upload.
    virtual std::uint64_t revision() const { return 0; }
    // Premultiplied-alpha pixels (blend accordingly).
    virtual bool hasPremultipliedAlpha() const { return false; }
};

// Blending of a draw call.
enum class BlendMode : std::uint8_t {
    Alpha,     // src·a + dst·(1 − a)
    Additive,  // src·a + dst
    Opaque,    // src
};

// How a picture drawn turned or scaled is sampled: the nearest texel, or the
// four around the point weighted by distance (smoother edges; slower in
// software). Back ends that always filter, or never, may ignore it.
enum class Sampling : std::uint8_t {
    Nearest,
    Linear,
};

// One vertex: world position, colour (opacity in alpha), texture coordinate
// (0..1, v = 0 at the top of the picture).
struct Vertex {
    Vec2 pos;
    Color4B color;
    float u = 0.f, v = 0.f;
};

// A textured quadrilateral in a node's own space, corners bottom-left,
// bottom-right, top-left, top-right. Sprites expose theirs so that wrapping
// nodes (progress timers) can draw a part of them.
struct TexturedQuad {
    const RenderTexture* texture = nullptr;
    Vertex bl, br, tl, tr;
    BlendMode blend = BlendMode::Alpha;
};

// What a node's draw() knows: its full node-to-world transform and the
// colour and opacity it shows after cascading from its parents.
struct DrawContext {
    AffineTransform transform;
    Color3B displayedColor = Color3B::WHITE;
    std::uint8_t displayedOpacity = 255;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Frame bracket; the back end clears to `clear` and presents at the end.
    virtual void beginFrame(const Color4B& clear) = 0;
    virtual void endFrame() = 0;

    // Draws an indexed triangle list; texture null means plain colour.
    virtual void drawTriangles(const RenderTexture* texture, const Vertex* vertices,
                               std::size_t vertexCount, const std::uint16_t* indices,
                               std::size_t indexCount, BlendMode blend) = 0;

    // Restricts drawing to a world rectangle (intersected with the current
    // clip) until the matching pop.
    virtual void pushClipRect(const Rect& worldRect) = 0;
    virtual void popClipRect() = 0;

    // Draws what follows, up to the matching pop, as one layer shown at the
    // given opacity (scene cross-fades). Back ends without off-screen layers
    // may ignore it.
    virtual void pushLayerOpacity(std::uint8_t opacity) { (void)opacity; }
    virtual void popLayerOpacity() {}

    // The sampling of the draws that follow (Director::drawScene sets it to
    // the director's at every frame).
    void setSampling(Sampling sampling) { m_sampling = sampling; }
    Sampling sampling() const { return m_sampling; }

    // Convenience: one quad (corners bl, br, tl, tr already in world space).
    void drawQuad(const RenderTexture* texture, const Vertex& bl, const Vertex& br,
                  const Vertex& tl, const Vertex& tr, BlendMode blend);
    // Convenience: a plain-coloured rectangle of node space under `ctx`.
    void drawSolidRect(const Rect& rect, const Color4B& color, const DrawContext& ctx);

private:
    Sampling m_sampling = Sampling::Nearest;
};

// A renderer that draws nothing (headless runs, benchmarks).
class NullRenderer : public Renderer {
public:
    void beginFrame(const Color4B&) override {}
    void endFrame() override {}
    void drawTriangles(const RenderTexture*, const Vertex*, std::size_t, const std::uint16_t*,
                       std::size_t, BlendMode) override {
        ++m_drawCalls;
    }
    void pushClipRect(const Rect&) override {}
    void popClipRect() override {}
    std::size_t drawCalls() const { return m_drawCalls; }

private:
    std::size_t m_drawCalls = 0;
};

}  // namespace engine
