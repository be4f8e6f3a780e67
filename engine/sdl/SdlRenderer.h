// The scene graph's Renderer on an SDL_Renderer.
//
// Triangles arrive in design coordinates and are mapped to pixels with a
// ViewMapping. Consecutive draws with the same texture and blend are merged
// into one SDL_RenderGeometry call, so a batch of sprites costs one call and
// rotation and scale live in the vertices (no per-sprite rotated copies).
// Upright, unrotated textured quads are issued as plain copies instead
// (SDL queues them in its own batch; the software renderer blits them), which
// is far cheaper than rasterising two triangles each. On a software surface,
// upright quads at their picture's size and rotated quads are drawn straight
// into the surface (SoftQuad.h).
// Textures are uploaded on first use and re-uploaded when their revision,
// size or pixel buffer changes (a texture of the old size is kept for the
// next picture of that size); textures unused for a while are freed.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Renderer.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SoftQuad.h"
#include "engine/sdl/ViewMapping.h"

namespace engine::sdl {

class SdlRenderer : public Renderer {
public:
    // Draws through `renderer` (not owned) into an output of the given size.
    SdlRenderer(SDL_Renderer* renderer, int outputW, int outputH, ScalePolicy policy);

    void setOutputSize(int outputW, int outputH);
    void setPolicy(ScalePolicy policy);
    // The design area drawn into the output (default 1136 × 640).
    void setDesignSize(float width, float height);
    const ViewMapping& mapping() const { return m_map; }

    void beginFrame(const Color4B& clear) override;
    void endFrame() override;
    void drawTriangles(const RenderTexture* texture, const Vertex* vertices,
                       std::size_t vertexCount, const std::uint16_t* indices,
                       std::size_t indexCount, BlendMode blend) override;
    void pushClipRect(const Rect& worldRect) override;
    void popClipRect() override;
    // Draws what follows into an offscreen layer, composited with `opacity`
    // at the matching pop (scene cross-fades).
    void pushLayerOpacity(std::uint8_t opacity) override;
    void popLayerOpacity() override;

    // Pushes the merged triangles to SDL now (endFrame does it too).
    void flush();
    // Forgets every uploaded texture (call before the pictures are freed).
    void dropTextures();

    struct Stats {
        std::size_t geometryCalls = 0;  // SDL_RenderGeometry calls last frame
        std::size_t triangles = 0;
        std::size_t uploads = 0;     // texture uploads last frame
        std::size_t created = 0;     // of them, into a newly made SDL texture
        std::size_t copies = 0;      // upright quads issued as copies
        std::size_t softQuads = 0;   // quads drawn directly into the surface
        std::size_t softCopies = 0;  // upright 1:1 quads copied directly
    };
    // Turns the copy path for upright quads on or off (on by default).
    void setCopyUprightQuads(bool on) { m_copyUprightQuads = on; }
    // The surface the (software) renderer draws into, for direct drawing of
    // rotated and scaled sprite quads; nullptr (the default) disables it.
    void setSoftwareSurface(SDL_Surface* surface);
    void setSoftQuads(bool on) { m_softQuads = on; }
    const Stats& lastFrameStats() const { return m_last; }
    SDL_Renderer* sdlRenderer() const { return m_renderer; }

private:
    SDL_Texture* textureFor(const RenderTexture* texture);
    // Textures let go of when their picture changed size, kept by size for
    // the next picture of that size (the oldest goes beyond kSpareTextures).
    void parkTexture(TexturePtr texture, int w, int h);
    TexturePtr takeSpareTexture(int w, int h);
    void applyClip();
    void appendGeometry(SDL_Texture* tex, BlendMode blend, const Vertex* vertices,
                        std::size_t vertexCount, const std::uint16_t* indices,
                        std::size_t indexCount, std::size_t indexBias);
    void softQuad(const RenderTexture* texture, const Vertex* quad, BlendMode blend);
    bool softCopy(const RenderTexture* texture, const Vertex& bl, const Vertex& tr,
                  BlendMode blend);
    const std::uint32_t* softTexels(const RenderTexture* texture);
    void flushSdlQueue();
    SDL_Rect softClip() const;
    void copyQuad(SDL_Texture* tex, const RenderTexture* texture, const Vertex& bl,
                  const Vertex& tr, BlendMode blend);

    struct Uploaded {
        TexturePtr texture;
        std::uint64_t revision = 0;
        const std::uint8_t* pixels = nullptr;
        int w = 0, h = 0;
        std::uint64_t lastUsedFrame = 0;
        // The texels in the software surface's layout, made on the first
        // direct copy (empty until then and after every upload).
        std::vector<std::uint32_t> softTexels;
        std::vector<std::uint8_t> softAlphas;  // their alphas, for shadows
        SoftRuns softRuns;                     // their runs, for copies
        Uint32 softFormat = 0;
    };

    SDL_Renderer* m_renderer;
    int m_outW, m_outH;
    ScalePolicy m_policy;
    float m_designW = 1136.f, m_designH = 640.f;
    ViewMapping m_map;
    std::unordered_map<const RenderTexture*, Uploaded> m_textures;
    Uploaded* m_lastUploaded = nullptr;  // the entry textureFor returned last
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    SDL_Texture* m_pendingTexture = nullptr;
    BlendMode m_pendingBlend = BlendMode::Alpha;
    std::vector<SDL_Rect> m_clipStack;
    // With bars, nothing is drawn outside the design area: the clip every
    // frame starts from, and the bottom of every pushed clip.
    bool m_clipToDesign = false;
    SDL_Rect m_designClip{0, 0, 0, 0};
    struct Layer {
        TexturePtr texture;
        std::uint8_t opacity = 255;
    };
    std::vector<Layer> m_layers;            // layers being drawn, innermost last
    std::vector<TexturePtr> m_spareLayers;  // reused between frames
    struct Spare {
        TexturePtr texture;
        int w = 0, h = 0;
    };
    static constexpr std::size_t kSpareTextures = 32;
    std::vector<Spare> m_spareTextures;  // oldest first
    std::uint64_t m_frame = 0;
    bool m_copyUprightQuads = true;
    bool m_softQuads = true;
    bool m_sdlQueueFlushed = false;  // SDL's own command queue is empty
    SDL_Surface* m_softSurface = nullptr;
    Uint32 m_textureFormat = SDL_PIXELFORMAT_RGBA32;
    std::vector<std::uint8_t> m_convert;  // scratch for format conversion
    SDL_Texture* m_modTexture = nullptr;  // texture whose colour mod was set last
    Color4B m_modColor{255, 255, 255, 255};
    BlendMode m_modBlend = BlendMode::Alpha;
    Stats m_stats, m_last;
};

}  // namespace engine::sdl
