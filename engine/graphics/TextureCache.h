// The texture cache: every picture the scene graph shows, decoded once and
// shared, keyed by the picture's name as asked for ("fish_07.png").
//
// Synchronous loads decode on the calling (main) thread. Asynchronous loads
// decode on one loader thread; the completion callback always runs on the
// main thread, from MainThreadQueue::drain() (the director drains it once per
// frame), never inside addImageAsync itself. Each load records the default
// texel format in effect when it was asked for. Picture files are looked up
// on the main thread when the load is asked for (enciphered ".vrxk" form
// first); the loader thread only reads and decodes.
//
// A missing or undecodable picture is logged and gives nullptr (the async
// callback gets nullptr too). getDefaultTexture() is the white 2 x 2 stand-in
// a sprite shows when it has no picture; it is never in the name table.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/RefPtr.h"
#include "engine/graphics/Texture2D.h"

namespace engine {

class TextureCache {
public:
    using LoadCallback = std::function<void(Texture2D*)>;

    static TextureCache& getInstance();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Loads (or finds) a picture now. nullptr when missing (logged).
    Texture2D* addImage(const std::string& name);
    // Adds a decoded image under a key (an already cached key keeps its texture).
    Texture2D* addImage(Image image, const std::string& key);
    // Starts a load on the loader thread; callback(texture or nullptr) runs on
    // the main thread at a later drain. An already cached name completes at
    // the next drain without decoding.
    void addImageAsync(const std::string& name, LoadCallback callback);

    // The cached texture of that name, or nullptr.
    Texture2D* getTextureForKey(const std::string& name) const;
    std::size_t getTextureCount() const { return m_textures.size(); }

    // Drops the cache's reference; users holding the texture keep it alive.
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& name);
    void removeAllTextures();

    // The texel format recorded on the textures loaded from now on.
    void setDefaultPixelFormat(PixelFormat format) { m_defaultFormat = format; }
    PixelFormat getDefaultPixelFormat() const { return m_defaultFormat; }

    // The white 2 x 2 stand-in for missing pictures.
    Texture2D* getDefaultTexture();

    // Asynchronous loads asked for and not yet delivered.
    int getPendingAsyncCount() const { return m_pendingAsync; }
    // Blocks until the loader thread has decoded everything queued so far
    // (their completions then wait in the main-thread queue). For tests and
    // shutdown; never call it from a frame.
    void waitForLoaderIdle();
    // When on, an asynchronous load is decoded before addImageAsync returns
    // (its callback still waits for the next drain), so every load completes
    // at a frame fixed by the game, not by the loader thread's speed: a
    // seeded headless run then repeats frame for frame.
    void setLoadsInStep(bool on) { m_loadsInStep = on; }

private:
    TextureCache();
    struct Job;
    void startLoaderIfNeeded();
    void loaderMain();
    void complete(const std::string& name, PixelFormat format, std::shared_ptr<Image> image,
                  const LoadCallback& callback);

    std::map<std::string, RefPtr<Texture2D>> m_textures;
    RefPtr<Texture2D> m_default;
    PixelFormat m_defaultFormat = PixelFormat::RGBA8888;
    int m_pendingAsync = 0;
    bool m_loadsInStep = false;

    // Loader thread state (guarded by m_mutex).
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::unique_ptr<Job>> m_jobs;
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_loader;
};

}  // namespace engine
