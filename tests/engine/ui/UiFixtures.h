// Fixtures for the UI tests: a resource folder with small pictures (written
// with SDL_image) that is the only search path, empty picture caches, and a
// running scene on a freshly reset director, with touch helpers.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/graphics/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MainThreadQueue.h"
#include "support/TempDir.h"

namespace uitest {

// Writes a w x h picture of one colour (0xRRGGBBAA) as PNG.
inline bool writePng(const std::string& path, int w, int h, std::uint32_t rgba) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) return false;
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w; ++x) {
            row[x * 4 + 0] = static_cast<std::uint8_t>(rgba >> 24);
            row[x * 4 + 1] = static_cast<std::uint8_t>(rgba >> 16);
            row[x * 4 + 2] = static_cast<std::uint8_t>(rgba >> 8);
            row[x * 4 + 3] = static_cast<std::uint8_t>(rgba);
        }
    }
    const int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return rc == 0;
}

// A temporary folder that is the only search path and the writable
// directory while it lives; the picture caches start and end empty.
class Resources : public fishtest::TempDir {
public:
    Resources()
        : m_savedPaths(engine::FileUtils::getInstance().getSearchPaths()),
          m_savedWritable(engine::FileUtils::getInstance().getWritablePath()) {
        engine::FileUtils::getInstance().setSearchPaths({path()});
        engine::FileUtils::getInstance().setWritablePath(path() + "/writable");
        resetCaches();
    }
    ~Resources() {
        resetCaches();
        engine::FileUtils::getInstance().setSearchPaths(m_savedPaths);
        engine::FileUtils::getInstance().setWritablePath(m_savedWritable);
    }
    static void resetCaches() {
        engine::TextureCache::getInstance().waitForLoaderIdle();
        engine::MainThreadQueue::getInstance().drain();
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::TextureCache::getInstance().removeAllTextures();
    }
    // A solid picture file in the folder.
    void picture(const std::string& name, int w, int h, std::uint32_t rgba) const {
        writePng(file(name), w, h, rgba);
    }

private:
    std::vector<std::string> m_savedPaths;
    std::string m_savedWritable;
};

// A reset director running an empty scene.
class RunningScene {
public:
    RunningScene() {
        engine::Director& d = engine::Director::getInstance();
        d.reset();
        scene = engine::Scene::create();
        d.runWithScene(scene);
        d.stepFrame(0.f);
    }
    ~RunningScene() { engine::Director::getInstance().reset(); }

    void frame(float dt = 1.f / 60.f) { engine::Director::getInstance().stepFrame(dt); }
    void frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) frame(dt);
    }
    engine::TouchDispatcher& touches() {
        return engine::Director::getInstance().getTouchDispatcher();
    }
    void tap(float x, float y, int id = 0) {
        touches().touchBegan(id, {x, y});
        touches().touchEnded(id, {x, y});
    }
    // A drag in `steps` moves, one frame apart, then the release.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps, int id = 0) {
        touches().touchBegan(id, from);
        for (int i = 1; i <= steps; ++i) {
            touches().touchMoved(id, from + (to - from) * (static_cast<float>(i) / steps));
            frame();
        }
        touches().touchEnded(id, to);
    }

    engine::Scene* scene = nullptr;
};

}  // namespace uitest
