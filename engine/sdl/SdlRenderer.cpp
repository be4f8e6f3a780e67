#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"

namespace engine::sdl {
namespace {

// Textures not drawn for this many frames are freed.
constexpr std::uint64_t kEvictAfterFrames = 600;
// SDL_RenderGeometry takes int indices; keep merged batches reasonable.
constexpr std::size_t kMaxBatchVertices = 65536;

SDL_BlendMode toSdl(BlendMode b) {
    switch (b) {
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Opaque:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Alpha:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, int outputW, int outputH, ScalePolicy policy)
    : m_renderer(renderer), m_outW(outputW), m_outH(outputH), m_policy(policy) {
    m_map = ViewMapping::make(outputW, outputH, policy);
    m_vertices.reserve(4096);
    m_indices.reserve(6144);
}

void SdlRenderer::setOutputSize(int outputW, int outputH) {
    m_outW = outputW;
    m_outH = outputH;
    m_map = ViewMapping::make(outputW, outputH, m_policy);
}

void SdlRenderer::setPolicy(ScalePolicy policy) {
    m_policy = policy;
    m_map = ViewMapping::make(m_outW, m_outH, policy);
}

void SdlRenderer::beginFrame(const Color4B& clear) {
    ++m_frame;
    m_stats = Stats{};
    m_clipStack.clear();
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    if (m_policy == ScalePolicy::Letterbox) {
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        SDL_Rect area{static_cast<int>(std::lround(m_map.offsetX)),
                      static_cast<int>(std::lround(m_map.offsetY)),
                      static_cast<int>(std::lround(m_map.designWidth * m_map.scaleX)),
                      static_cast<int>(std::lround(m_map.designHeight * m_map.scaleY))};
        SDL_SetRenderDrawColor(m_renderer, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderFillRect(m_renderer, &area);
    } else {
        SDL_SetRenderDrawColor(m_renderer, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderClear(m_renderer);
    }
}

void SdlRenderer::endFrame() {
    flush();
    m_last = m_stats;
    // Free textures that have not been drawn for a while.
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (m_frame - it->second.lastUsedFrame > kEvictAfterFrames) {
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* SdlRenderer::textureFor(const RenderTexture* texture) {
    if (texture == nullptr) return nullptr;
    const std::uint8_t* pixels = texture->rgbaPixels();
    int w = texture->pixelsWide();
    int h = texture->pixelsHigh();
    if (pixels == nullptr || w <= 0 || h <= 0) return nullptr;
    Uploaded& up = m_textures[texture];
    if (!up.texture || up.revision != texture->revision() || up.pixels != pixels || up.w != w ||
        up.h != h) {
        if (!up.texture || up.w != w || up.h != h) {
            up.texture.reset(SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32,
                                               SDL_TEXTUREACCESS_STATIC, w, h));
            if (!up.texture) {
                logLine(LogLevel::Error, "texture upload failed (%dx%d): %s", w, h, SDL_GetError());
                m_textures.erase(texture);
                return nullptr;
            }
            SDL_SetTextureScaleMode(up.texture.get(), SDL_ScaleModeLinear);
        }
        SDL_UpdateTexture(up.texture.get(), nullptr, pixels, w * 4);
        up.revision = texture->revision();
        up.pixels = pixels;
        up.w = w;
        up.h = h;
        ++m_stats.uploads;
    }
    up.lastUsedFrame = m_frame;
    return up.texture.get();
}

void SdlRenderer::drawTriangles(const RenderTexture* texture, const Vertex* vertices,
                                std::size_t vertexCount, const std::uint16_t* indices,
                                std::size_t indexCount, BlendMode blend) {
    if (vertexCount == 0 || indexCount == 0) return;
    SDL_Texture* tex = textureFor(texture);
    if (tex != m_pendingTexture || blend != m_pendingBlend ||
        m_vertices.size() + vertexCount > kMaxBatchVertices) {
        flush();
        m_pendingTexture = tex;
        m_pendingBlend = blend;
    }
    const int base = static_cast<int>(m_vertices.size());
    for (std::size_t i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        SDL_Vertex out;
        out.position.x = m_map.toPixelX(v.pos.x);
        out.position.y = m_map.toPixelY(v.pos.y);
        out.color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
        out.tex_coord.x = v.u;
        out.tex_coord.y = v.v;
        m_vertices.push_back(out);
    }
    for (std::size_t i = 0; i < indexCount; ++i) {
        m_indices.push_back(base + static_cast<int>(indices[i]));
    }
}

void SdlRenderer::flush() {
    if (m_indices.empty()) return;
    SDL_BlendMode mode = toSdl(m_pendingBlend);
    if (m_pendingTexture != nullptr) {
        SDL_SetTextureBlendMode(m_pendingTexture, mode);
    } else {
        SDL_SetRenderDrawBlendMode(m_renderer, mode);
    }
    if (SDL_RenderGeometry(m_renderer, m_pendingTexture, m_vertices.data(),
                           static_cast<int>(m_vertices.size()), m_indices.data(),
                           static_cast<int>(m_indices.size())) != 0) {
        logLine(LogLevel::Warn, "SDL_RenderGeometry failed: %s", SDL_GetError());
    }
    ++m_stats.geometryCalls;
    m_stats.triangles += m_indices.size() / 3;
    m_vertices.clear();
    m_indices.clear();
}

void SdlRenderer::applyClip() {
    if (m_clipStack.empty()) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
    } else {
        SDL_RenderSetClipRect(m_renderer, &m_clipStack.back());
    }
}

void SdlRenderer::pushClipRect(const Rect& worldRect) {
    flush();
    float x0 = m_map.toPixelX(worldRect.getMinX());
    float x1 = m_map.toPixelX(worldRect.getMaxX());
    float y0 = m_map.toPixelY(worldRect.getMaxY());
    float y1 = m_map.toPixelY(worldRect.getMinY());
    SDL_Rect r{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
               static_cast<int>(std::ceil(x1 - std::floor(x0))),
               static_cast<int>(std::ceil(y1 - std::floor(y0)))};
    if (!m_clipStack.empty()) {
        SDL_Rect both;
        // An empty intersection clips everything: a 1-pixel rectangle off the
        // output, since SDL reads an empty rectangle as "no clipping".
        if (!SDL_IntersectRect(&r, &m_clipStack.back(), &both)) both = SDL_Rect{-2, -2, 1, 1};
        r = both;
    }
    m_clipStack.push_back(r);
    applyClip();
}

void SdlRenderer::popClipRect() {
    flush();
    if (!m_clipStack.empty()) m_clipStack.pop_back();
    applyClip();
}

void SdlRenderer::dropTextures() {
    flush();
    m_pendingTexture = nullptr;
    m_textures.clear();
}

}  // namespace engine::sdl
