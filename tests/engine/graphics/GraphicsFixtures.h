// Fixtures for the picture tests: small PNG/JPEG files written with SDL_image
// into a TempDir that is put at the front of the search paths.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Renderer.h"
#include "engine/graphics/AnimationCache.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/graphics/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MainThreadQueue.h"
#include "support/TempDir.h"

namespace fishtest {

// Writes a w x h picture whose pixel (x, y) is colour(x, y) as 0xRRGGBBAA.
template <typename ColourFn>
inline bool writePicture(const std::string& path, int w, int h, ColourFn colour,
                         bool jpeg = false) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) return false;
    auto* px = static_cast<std::uint8_t*>(s->pixels);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint32_t c = colour(x, y);
            std::uint8_t* p = px + y * s->pitch + x * 4;
            p[0] = static_cast<std::uint8_t>(c >> 24);
            p[1] = static_cast<std::uint8_t>(c >> 16);
            p[2] = static_cast<std::uint8_t>(c >> 8);
            p[3] = static_cast<std::uint8_t>(c);
        }
    }
    int rc = jpeg ? IMG_SaveJPG(s, path.c_str(), 95) : IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return rc == 0;
}

inline bool writeSolidPicture(const std::string& path, int w, int h, std::uint32_t rgba,
                              bool jpeg = false) {
    return writePicture(
        path, w, h, [rgba](int, int) { return rgba; }, jpeg);
}

inline std::vector<unsigned char> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in),
                                      std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// A TempDir that is the only search path while it lives.
class ResourceDir : public TempDir {
public:
    ResourceDir() : m_saved(engine::FileUtils::getInstance().getSearchPaths()) {
        engine::FileUtils::getInstance().setSearchPaths({path()});
    }
    ~ResourceDir() { engine::FileUtils::getInstance().setSearchPaths(m_saved); }

private:
    std::vector<std::string> m_saved;
};

// Empties the picture caches before and after a test, so tests share nothing.
class PictureCaches {
public:
    PictureCaches() { reset(); }
    ~PictureCaches() { reset(); }
    static void reset() {
        engine::TextureCache::getInstance().waitForLoaderIdle();
        engine::MainThreadQueue::getInstance().drain();
        engine::AnimationCache::getInstance().removeAllAnimations();
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::TextureCache::getInstance().setDefaultPixelFormat(engine::PixelFormat::RGBA8888);
        // What the tests made and did not keep goes, as at the end of a frame.
        engine::AutoreleasePool::getInstance().drain();
    }
};

// A resource directory with empty caches.
class PictureTest {
public:
    ResourceDir dir;
    PictureCaches caches;
};

// Records what nodes hand to the renderer.
class RecordingRenderer : public engine::Renderer {
public:
    struct Call {
        const engine::RenderTexture* texture;
        std::vector<engine::Vertex> vertices;
        std::vector<std::uint16_t> indices;
        engine::BlendMode blend;
    };
    void beginFrame(const engine::Color4B&) override {}
    void endFrame() override {}
    void drawTriangles(const engine::RenderTexture* texture, const engine::Vertex* vertices,
                       std::size_t vertexCount, const std::uint16_t* indices,
                       std::size_t indexCount, engine::BlendMode blend) override {
        calls.push_back(Call{texture, std::vector<engine::Vertex>(vertices, vertices + vertexCount),
                             std::vector<std::uint16_t>(indices, indices + indexCount), blend});
    }
    void pushClipRect(const engine::Rect&) override {}
    void popClipRect() override {}
    std::vector<Call> calls;
};

// The texel a quad corner's texture coordinate points at, taken a little
// inside the quad so that edge coordinates land on the edge texel.
inline std::uint32_t texelAtCorner(const engine::Image& img, const engine::TexturedQuad& q,
                                   const engine::Vertex& corner) {
    const float cu = (q.bl.u + q.br.u + q.tl.u + q.tr.u) / 4.f;
    const float cv = (q.bl.v + q.br.v + q.tl.v + q.tr.v) / 4.f;
    const float u = corner.u + (cu - corner.u) * 0.05f;
    const float v = corner.v + (cv - corner.v) * 0.05f;
    return img.pixel(static_cast<int>(u * img.width()), static_cast<int>(v * img.height()));
}

}  // namespace fishtest
