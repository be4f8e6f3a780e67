#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/platform/Log.h"

namespace engine::sdl {
namespace {

// Textures not drawn for this many frames are freed.
constexpr std::uint64_t kEvictAfterFrames = 600;
// SDL_RenderGeometry takes int indices; keep merged batches reasonable.
constexpr std::size_t kMaxBatchVertices = 65536;

// Alpha leaves the switch and shares the final return, so a value outside the enum also gets
// ordinary blending.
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

// RGBA bytes to 32-bit 0xAARRGGBB texels (SDL_PIXELFORMAT_ARGB8888).
void rgbaToArgb(const std::uint8_t* rgba, std::size_t texels, std::uint8_t* out) {
    for (std::size_t i = 0; i < texels; ++i, rgba += 4, out += 4) {
        const std::uint32_t v = std::uint32_t{rgba[3]} << 24 | std::uint32_t{rgba[0]} << 16 |
                                std::uint32_t{rgba[1]} << 8 | rgba[2];
        std::memcpy(out, &v, sizeof v);
    }
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, int outputW, int outputH, ScalePolicy policy)
    : m_renderer(renderer), m_outW(outputW), m_outH(outputH), m_policy(policy) {
    m_map = ViewMapping::make(outputW, outputH, policy, m_designW, m_designH);
    // Upload textures in the renderer's preferred format: the software
    // renderer blits same-format surfaces on its fast paths.
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.num_texture_formats > 0) {
        m_textureFormat = info.texture_formats[0];
        for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
            if (info.texture_formats[i] == SDL_PIXELFORMAT_ARGB8888) {
                m_textureFormat = SDL_PIXELFORMAT_ARGB8888;
            }
        }
    }
    m_spareTextures.reserve(kSpareTextures);
    m_vertices.reserve(4096);
    m_indices.reserve(6144);
}

// The mapping depends on output size, policy and design size, so each of the three setters
// rebuilds it. Vertices already in the batch keep the pixel positions they were given under the
// old mapping.
void SdlRenderer::setOutputSize(int outputW, int outputH) {
    m_outW = outputW;
    m_outH = outputH;
    m_map = ViewMapping::make(outputW, outputH, m_policy, m_designW, m_designH);
}

void SdlRenderer::setPolicy(ScalePolicy policy) {
    m_policy = policy;
    m_map = ViewMapping::make(m_outW, m_outH, policy, m_designW, m_designH);
}

void SdlRenderer::setDesignSize(float width, float height) {
    m_designW = width;
    m_designH = height;
    m_map = ViewMapping::make(m_outW, m_outH, m_policy, m_designW, m_designH);
}

// A surface the direct drawing code does not support is stored as null, which makes
// drawTriangles() send everything through SDL.
void SdlRenderer::setSoftwareSurface(SDL_Surface* surface) {
    m_softSurface = softDrawSupports(surface) ? surface : nullptr;
}

void SdlRenderer::beginFrame(const Color4B& clear) {
    ++m_frame;
    m_sdlQueueFlushed = false;
    m_stats = Stats{};
    m_clipStack.clear();
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    m_clipToDesign = m_policy == ScalePolicy::Letterbox;
    if (m_clipToDesign) {
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        m_designClip = SDL_Rect{static_cast<int>(std::lround(m_map.offsetX)),
                                static_cast<int>(std::lround(m_map.offsetY)),
                                static_cast<int>(std::lround(m_map.designWidth * m_map.scaleX)),
                                static_cast<int>(std::lround(m_map.designHeight * m_map.scaleY))};
        SDL_SetRenderDrawColor(m_renderer, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderFillRect(m_renderer, &m_designClip);
        applyClip();
    } else {
        SDL_SetRenderDrawColor(m_renderer, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderClear(m_renderer);
    }
}

// Layers left open are composited here, since the render target would otherwise still be a layer
// texture. The statistics are copied after the flush so that they include the last batch.
void SdlRenderer::endFrame() {
    while (!m_layers.empty()) popLayerOpacity();
    flush();
    m_last = m_stats;
    // Free textures that have not been drawn for a while.
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // A texture last drawn in frame 100 is freed at the end of frame 701, the first with a
        // difference above 600. Drawing it again later simply uploads it anew.
        if (m_frame - it->second.lastUsedFrame > kEvictAfterFrames) {
            // The cached pointers are cleared with the entry, or they would refer to freed memory.
            if (it->second.texture.get() == m_modTexture) m_modTexture = nullptr;
            if (&it->second == m_lastUploaded) m_lastUploaded = nullptr;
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
            // A label whose text changes size hands its texture back and
            // takes one of the new size, when one is spare.
            if (up.texture) parkTexture(std::move(up.texture), up.w, up.h);
            up.texture = takeSpareTexture(w, h);
            if (!up.texture) {
                up.texture.reset(
                    SDL_CreateTexture(m_renderer, m_textureFormat, SDL_TEXTUREACCESS_STATIC, w, h));
                ++m_stats.created;
            }
            if (!up.texture) {
                logLine(LogLevel::Error, "texture upload failed (%dx%d): %s", w, h, SDL_GetError());
                m_textures.erase(texture);
                return nullptr;
            }
            SDL_SetTextureScaleMode(up.texture.get(), SDL_ScaleModeLinear);
        }
        if (m_textureFormat == SDL_PIXELFORMAT_RGBA32) {
            SDL_UpdateTexture(up.texture.get(), nullptr, pixels, w * 4);
        } else {
            m_convert.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
            if (m_textureFormat == SDL_PIXELFORMAT_ARGB8888) {
                // By hand: SDL_ConvertPixels takes memory from the heap on
                // every call, and labels upload again when their text changes.
                rgbaToArgb(pixels, static_cast<std::size_t>(w) * static_cast<std::size_t>(h),
                           m_convert.data());
            } else {
                SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, pixels, w * 4, m_textureFormat,
                                  m_convert.data(), w * 4);
            }
            SDL_UpdateTexture(up.texture.get(), nullptr, m_convert.data(), w * 4);
        }
        up.revision = texture->revision();
        up.pixels = pixels;
        up.w = w;
        up.h = h;
        up.softTexels.clear();
        ++m_stats.uploads;
    }
    up.lastUsedFrame = m_frame;
    m_lastUploaded = &up;
    return up.texture.get();
}

void SdlRenderer::parkTexture(TexturePtr texture, int w, int h) {
    if (m_spareTextures.size() == kSpareTextures) {
        // The one parked longest ago goes.
        if (m_spareTextures.front().texture.get() == m_modTexture) m_modTexture = nullptr;
        m_spareTextures.erase(m_spareTextures.begin());
    }
    m_spareTextures.push_back(Spare{std::move(texture), w, h});
}

TexturePtr SdlRenderer::takeSpareTexture(int w, int h) {
    for (auto it = m_spareTextures.rbegin(); it != m_spareTextures.rend(); ++it) {
        if (it->w != w || it->h != h) continue;
        TexturePtr texture = std::move(it->texture);
        m_spareTextures.erase(std::next(it).base());
        return texture;
    }
    return nullptr;
}

// The tolerance grows with the values: 0.001 around zero, about 0.003 around 1 and about 2 around
// 1000.
static bool nearly(float a, float b) {
    return std::fabs(a - b) <= 1e-3f * (1.f + std::fabs(a) + std::fabs(b));
}

// The quad the six indices at `idx` draw as two triangles over four
// consecutive vertices (sprites use 0 1 2, 2 1 3; bars and fans other
// orders), as corners bl, br, tl, tr in `out`. False unless it is a
// parallelogram with affine texture coordinates, which the quad paths draw
// exactly.
static bool quadCorners(const Vertex* vertices, std::size_t vertexCount, const std::uint16_t* idx,
                        std::size_t& base, Vertex (&out)[4]) {
    // Around the quad: one triangle's own corner, a shared one, the other
    // triangle's own corner, the other shared one.
    int ring[4] = {0, 1, 3, 2};
    const std::uint16_t b = idx[0];
    if (idx[1] == b + 1 && idx[2] == b + 2 && idx[3] == b + 2 && idx[4] == b + 1 &&
        idx[5] == b + 3) {
        // The sprites' order (0 1 2, 2 1 3).
        base = b;
        if (base + 3 >= vertexCount) return false;
    } else {
        base = *std::min_element(idx, idx + 6);
        if (base + 3 >= vertexCount) return false;
        // Which corners each triangle uses, as bits 0..3.
        unsigned first = 0, second = 0;
        for (int k = 0; k < 6; ++k) {
            const std::size_t j = idx[k] - base;
            if (j > 3) return false;
            (k < 3 ? first : second) |= 1u << j;
        }
        const unsigned shared = first & second;
        // Set bits of a 4-bit mask (a table: no popcount call on CPUs
        // without the instruction).
        auto bits = [](unsigned m) {
            constexpr int kBits[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
            return kBits[m & 15u];
        };
        if (bits(first) != 3 || bits(second) != 3 || bits(shared) != 2) return false;
        ring[0] = __builtin_ctz(first & ~shared);
        ring[1] = __builtin_ctz(shared);
        ring[2] = __builtin_ctz(second & ~shared);
        ring[3] = __builtin_ctz(shared & (shared - 1));
    }
    const Vertex* v = vertices + base;
    // Start at the lowest-left corner, so that upright quads come out as
    // bl, br, tl, tr.
    int start = 0;
    for (int k = 1; k < 4; ++k) {
        const Vertex& a = v[ring[k]];
        const Vertex& b = v[ring[start]];
        if (a.pos.x + a.pos.y < b.pos.x + b.pos.y) start = k;
    }
    const Vertex& c0 = v[ring[start]];
    const Vertex& n1 = v[ring[(start + 1) % 4]];
    const Vertex& n2 = v[ring[(start + 3) % 4]];
    const bool n1Right = n1.pos.x > n2.pos.x || (n1.pos.x == n2.pos.x && n1.pos.y < n2.pos.y);
    out[0] = c0;
    out[1] = n1Right ? n1 : n2;
    out[2] = n1Right ? n2 : n1;
    out[3] = v[ring[(start + 2) % 4]];
    // tr = br + tl - bl, in position and texture.
    return nearly(out[3].pos.x, out[1].pos.x + out[2].pos.x - out[0].pos.x) &&
           nearly(out[3].pos.y, out[1].pos.y + out[2].pos.y - out[0].pos.y) &&
           nearly(out[3].u, out[1].u + out[2].u - out[0].u) &&
           nearly(out[3].v, out[1].v + out[2].v - out[0].v);
}

static bool sameColor(const Color4B& a, const Color4B& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Copies and the span filler take a single colour for the whole quad, so differing corner colours
// have to go through geometry.
static bool uniformColor(const Vertex* q) {
    return sameColor(q[0].color, q[1].color) && sameColor(q[0].color, q[2].color) &&
           sameColor(q[0].color, q[3].color);
}

// An upright rectangle with an upright, unflipped texture rectangle and one
// colour: such a quad can be a plain copy.
static bool uprightQuad(const Vertex* q) {
    const Vertex& bl = q[0];
    const Vertex& br = q[1];
    const Vertex& tl = q[2];
    const Vertex& tr = q[3];
    // Design y grows upwards while v grows downwards in the picture, so an unflipped quad has the
    // larger v at its bottom.
    return bl.pos.y == br.pos.y && tl.pos.y == tr.pos.y && bl.pos.x == tl.pos.x &&
           br.pos.x == tr.pos.x && br.pos.x > bl.pos.x && tl.pos.y > bl.pos.y && bl.u == tl.u &&
           br.u == tr.u && bl.v == br.v && tl.v == tr.v && br.u > bl.u && bl.v > tl.v &&
           uniformColor(q);
}

void SdlRenderer::copyQuad(SDL_Texture* tex, const RenderTexture* texture, const Vertex& bl,
                           const Vertex& tr, BlendMode blend) {
    const float tw = static_cast<float>(texture->pixelsWide());
    const float th = static_cast<float>(texture->pixelsHigh());
    // Texture coordinates are never negative: rounding is a truncation of x + 0.5.
    auto texel = [](float x) { return static_cast<int>(x + 0.5f); };
    // On a 256-texel-wide texture, u from 0.25 to 0.5 gives x = 64 and a width of 64. The top edge
    // comes from tr, where v is smaller.
    SDL_Rect src{texel(bl.u * tw), texel(tr.v * th), 0, 0};
    src.w = texel(tr.u * tw) - src.x;
    src.h = texel(bl.v * th) - src.y;
    const float x0 = m_map.toPixelX(bl.pos.x), x1 = m_map.toPixelX(tr.pos.x);
    const float y0 = m_map.toPixelY(tr.pos.y), y1 = m_map.toPixelY(bl.pos.y);
    SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    // Tint, alpha and blend mode are remembered for one texture only, so a run of equal sprites
    // sets them once, while a change of texture sets them again.
    if (m_modTexture != tex || m_modColor.r != bl.color.r || m_modColor.g != bl.color.g ||
        m_modColor.b != bl.color.b || m_modColor.a != bl.color.a || m_modBlend != blend) {
        SDL_SetTextureColorMod(tex, bl.color.r, bl.color.g, bl.color.b);
        SDL_SetTextureAlphaMod(tex, bl.color.a);
        SDL_SetTextureBlendMode(tex, toSdl(blend));
        m_modTexture = tex;
        m_modColor = bl.color;
        m_modBlend = blend;
    }
    SDL_RenderCopyF(m_renderer, tex, &src, &dst);
    ++m_stats.copies;
    m_stats.triangles += 2;
}

void SdlRenderer::appendGeometry(SDL_Texture* tex, BlendMode blend, const Vertex* vertices,
                                 std::size_t vertexCount, const std::uint16_t* indices,
                                 std::size_t indexCount, std::size_t indexBias) {
    // One SDL call can use only one texture and one blend mode, so a change of either sends the
    // pending batch. A single call larger than the limit is still added whole, to an empty batch.
    if (tex != m_pendingTexture || blend != m_pendingBlend ||
        m_vertices.size() + vertexCount > kMaxBatchVertices) {
        flush();
        m_pendingTexture = tex;
        m_pendingBlend = blend;
    }
    // Shifts the caller's indices to where the vertices land. With 100 vertices pending and a quad
    // at 8 to 11, base is 92 and index 9 becomes 101.
    const int base = static_cast<int>(m_vertices.size()) - static_cast<int>(indexBias);
    for (std::size_t k = 0; k < vertexCount; ++k) {
        const Vertex& v = vertices[k];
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

// Everything SDL still holds must reach the surface before drawing into it
// directly, or the two would land out of order.
void SdlRenderer::flushSdlQueue() {
    flush();
    // Stays true across consecutive direct draws, so a run of them costs one SDL flush; queueing
    // anything with SDL resets it.
    if (!m_sdlQueueFlushed) {
        SDL_RenderFlush(m_renderer);
        m_sdlQueueFlushed = true;
    }
}

SDL_Rect SdlRenderer::softClip() const {
    if (!m_clipStack.empty()) return m_clipStack.back();
    return m_clipToDesign ? m_designClip : SDL_Rect{0, 0, m_softSurface->w, m_softSurface->h};
}

// An upright quad drawn at its picture's size is a rectangle copy: placed
// and sized as SDL's software renderer places copies (coordinates truncated),
// it is blended straight into the surface. Scaled ones stay SDL copies,
// which filter.
bool SdlRenderer::softCopy(const RenderTexture* texture, const Vertex& bl, const Vertex& tr,
                           BlendMode blend) {
    const int tw = texture->pixelsWide(), th = texture->pixelsHigh();
    auto texel = [](float x) { return static_cast<int>(x + 0.5f); };
    SDL_Rect src{texel(bl.u * static_cast<float>(tw)), texel(tr.v * static_cast<float>(th)), 0, 0};
    src.w = texel(tr.u * static_cast<float>(tw)) - src.x;
    src.h = texel(bl.v * static_cast<float>(th)) - src.y;
    const float x0 = m_map.toPixelX(bl.pos.x), x1 = m_map.toPixelX(tr.pos.x);
    const float y0 = m_map.toPixelY(tr.pos.y), y1 = m_map.toPixelY(bl.pos.y);
    if (static_cast<int>(x1 - x0) != src.w || static_cast<int>(y1 - y0) != src.h) return false;
    const std::uint32_t* texels = softTexels(texture);
    if (texels == nullptr) return false;
    flushSdlQueue();
    drawSoftCopy(m_softSurface, softClip(), texels, tw, th, src, static_cast<int>(x0),
                 static_cast<int>(y0), bl.color, blend, m_lastUploaded->softAlphas.data(),
                 &m_lastUploaded->softRuns);
    ++m_stats.softCopies;
    m_stats.triangles += 2;
    return true;
}

// The texture's texels in the software surface's layout, converted on the
// first direct draw after each upload.
const std::uint32_t* SdlRenderer::softTexels(const RenderTexture* texture) {
    Uploaded* up = m_lastUploaded;
    if (up == nullptr) return nullptr;
    if (up->softTexels.empty() || up->softFormat != m_softSurface->format->format) {
        convertTexels(m_softSurface, texture->rgbaPixels(), texture->pixelsWide(),
                      texture->pixelsHigh(), up->softTexels);
        texelAlphas(up->softTexels, up->softAlphas);
        texelRuns(up->softTexels, texture->pixelsWide(), texture->pixelsHigh(), up->softRuns);
        up->softFormat = m_softSurface->format->format;
    }
    return up->softTexels.data();
}

void SdlRenderer::softQuad(const RenderTexture* texture, const Vertex* q, BlendMode blend) {
    const std::uint32_t* texels = softTexels(texture);
    if (texels == nullptr) return;
    flushSdlQueue();
    auto point = [this](const Vertex& v) {
        return SoftPoint{m_map.toPixelX(v.pos.x), m_map.toPixelY(v.pos.y), v.u, v.v};
    };
    drawSoftQuad(m_softSurface, softClip(), texels, texture->pixelsWide(), texture->pixelsHigh(),
                 point(q[0]), point(q[1]), point(q[2]), q[0].color, blend,
                 m_lastUploaded->softAlphas.data(), sampling());
    ++m_stats.softQuads;
    m_stats.triangles += 2;
}

void SdlRenderer::drawTriangles(const RenderTexture* texture, const Vertex* vertices,
                                std::size_t vertexCount, const std::uint16_t* indices,
                                std::size_t indexCount, BlendMode blend) {
    if (vertexCount == 0 || indexCount == 0) return;
    SDL_Texture* tex = textureFor(texture);
    // An open layer rules out direct drawing: the pixels would land in the surface below instead
    // of in the layer's texture.
    const bool direct =
        tex != nullptr && m_softSurface != nullptr && m_layers.empty() && m_softQuads;
    std::size_t i = 0;
    // Sprite quads take the cheapest path that draws them exactly: on a
    // software surface every one-colour quad is drawn directly (upright ones
    // at their own size by a 1:1 blend, the rest by the span filler);
    // elsewhere upright ones become plain copies (queued in SDL's batch,
    // filtered when scaled), and the rest joins the merged geometry.
    if (tex != nullptr) {
        for (; i + 6 <= indexCount; i += 6) {
            std::size_t base = 0;
            Vertex q[4];
            // At the first six indices that are not such a quad, everything from there on goes to
            // the geometry path in one piece, which keeps the order.
            if (!quadCorners(vertices, vertexCount, indices + i, base, q)) break;
            if (m_copyUprightQuads && uprightQuad(q)) {
                if (direct && softCopy(texture, q[0], q[3], blend)) continue;
                if (direct) {
                    // Scaled: SDL's software renderer would make a scaled
                    // surface for every such copy.
                    softQuad(texture, q, blend);
                    continue;
                }
                // Geometry merged so far must reach SDL before this copy, or it would be drawn on
                // top of it.
                flush();
                copyQuad(tex, texture, q[0], q[3], blend);
                m_sdlQueueFlushed = false;
            } else if (direct && uniformColor(q)) {
                softQuad(texture, q, blend);
            } else {
                // Only the quad's four vertices are added, so base is passed along to bring its
                // indices back to 0 to 3.
                appendGeometry(tex, blend, vertices + base, 4, indices + i, 6, base);
                m_sdlQueueFlushed = false;
            }
        }
        if (i == indexCount) return;
    }
    // Reached without a texture or with indices left over; these may refer to any vertex, so the
    // whole array is added with no bias.
    appendGeometry(tex, blend, vertices, vertexCount, indices + i, indexCount - i, 0);
    m_sdlQueueFlushed = false;
}

void SdlRenderer::flush() {
    if (m_indices.empty()) return;
    SDL_BlendMode mode = toSdl(m_pendingBlend);
    if (m_pendingTexture != nullptr) {
        // Geometry carries its colour in the vertices: clear any copy tint.
        if (m_modTexture == m_pendingTexture) m_modTexture = nullptr;
        SDL_SetTextureColorMod(m_pendingTexture, 255, 255, 255);
        SDL_SetTextureAlphaMod(m_pendingTexture, 255);
        SDL_SetTextureBlendMode(m_pendingTexture, mode);
    } else {
        // Without a texture, SDL takes the blend mode for geometry from the renderer's draw state.
        SDL_SetRenderDrawBlendMode(m_renderer, mode);
    }
    if (SDL_RenderGeometry(m_renderer, m_pendingTexture, m_vertices.data(),
                           static_cast<int>(m_vertices.size()), m_indices.data(),
                           static_cast<int>(m_indices.size())) != 0) {
        // A failed batch is logged and then dropped like a drawn one, so it is not tried again.
        logLine(LogLevel::Warn, "SDL_RenderGeometry failed: %s", SDL_GetError());
    }
    ++m_stats.geometryCalls;
    m_sdlQueueFlushed = false;
    m_stats.triangles += m_indices.size() / 3;
    m_vertices.clear();
    m_indices.clear();
}

void SdlRenderer::applyClip() {
    if (m_clipStack.empty()) {
        SDL_RenderSetClipRect(m_renderer, m_clipToDesign ? &m_designClip : nullptr);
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
    const SDL_Rect* outer = !m_clipStack.empty() ? &m_clipStack.back()
                            : m_clipToDesign     ? &m_designClip
                                                 : nullptr;
    if (outer != nullptr) {
        SDL_Rect both;
        // An empty intersection clips everything: a 1-pixel rectangle off the
        // output, since SDL reads an empty rectangle as "no clipping".
        if (!SDL_IntersectRect(&r, outer, &both)) both = SDL_Rect{-2, -2, 1, 1};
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

// Redirects drawing into a transparent texture of the output's size, which popLayerOpacity() later
// blends back as one picture. Each push adds an entry, even when no texture can be used, so pushes
// and pops stay paired.
void SdlRenderer::pushLayerOpacity(std::uint8_t opacity) {
    flush();
    TexturePtr tex;
    while (!m_spareLayers.empty() && !tex) {
        tex = std::move(m_spareLayers.back());
        m_spareLayers.pop_back();
        int w = 0, h = 0;
        SDL_QueryTexture(tex.get(), nullptr, nullptr, &w, &h);
        // Spare layers from before a resize no longer fit the output and are freed here.
        if (w != m_outW || h != m_outH) tex.reset();
    }
    if (!tex) {
        tex.reset(SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    m_outW, m_outH));
    }
    if (!tex || SDL_SetRenderTarget(m_renderer, tex.get()) != 0) {
        // No offscreen layers on this renderer: draw straight through.
        m_layers.push_back(Layer{nullptr, opacity});
        return;
    }
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
    SDL_RenderClear(m_renderer);
    // Restores the active clip after the change of render target, so that drawing inside the layer
    // is still clipped.
    applyClip();
    m_layers.push_back(Layer{std::move(tex), opacity});
}

void SdlRenderer::popLayerOpacity() {
    flush();
    if (m_layers.empty()) return;
    Layer layer = std::move(m_layers.back());
    m_layers.pop_back();
    // This push had drawn straight through, so there is nothing to blend back and its opacity has
    // no effect.
    if (!layer.texture) return;
    SDL_Texture* below = nullptr;
    // Entries without a texture are skipped to find the target that was really in use; null means
    // the renderer's own output.
    for (auto it = m_layers.rbegin(); it != m_layers.rend(); ++it) {
        if (it->texture) {
            below = it->texture.get();
            break;
        }
    }
    SDL_SetRenderTarget(m_renderer, below);
    applyClip();
    SDL_SetTextureBlendMode(layer.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(layer.texture.get(), layer.opacity);
    // The layer's content was clipped while it was drawn, so the copy back covers the whole output
    // unclipped.
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_RenderCopy(m_renderer, layer.texture.get(), nullptr, nullptr);
    m_sdlQueueFlushed = false;
    applyClip();
    // Kept for the next push, which avoids creating an output-sized texture every frame.
    m_spareLayers.push_back(std::move(layer.texture));
}

void SdlRenderer::dropTextures() {
    flush();
    m_pendingTexture = nullptr;
    m_modTexture = nullptr;
    m_lastUploaded = nullptr;
    m_textures.clear();
    m_spareTextures.clear();
}

}  // namespace engine::sdl
