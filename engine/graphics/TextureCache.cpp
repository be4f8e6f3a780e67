/*
 * Keeps one texture per name and loads pictures either at once or on a loader thread. An
 * asynchronous request resolves its source on the calling thread, queues a job for the loader to
 * decode, and comes back through the main-thread queue, where the texture is made, cached and
 * passed to the callback. The mutex guards only the job list and the stop and busy flags; the
 * texture map has no lock, so it must be used from the main thread alone.
 */
#include "engine/graphics/TextureCache.h"

#include "engine/platform/Log.h"
#include "engine/platform/MainThreadQueue.h"

namespace engine {

struct TextureCache::Job {
    std::string name;
    PictureSource source;
    PixelFormat format;
    LoadCallback callback;
};

TextureCache& TextureCache::getInstance() {
    static TextureCache instance;
    return instance;
}

TextureCache::TextureCache() {
    // The queue must outlive this cache: the loader may post while the cache
    // shuts down at exit, and statics die in reverse order of construction.
    MainThreadQueue::getInstance();
}

TextureCache::~TextureCache() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the lock so the loader cannot miss it between testing its wait condition and
        // going to sleep. A decode already under way runs to its end before the join returns.
        m_stop = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    if (m_loader.joinable()) m_loader.join();
}

Texture2D* TextureCache::addImage(const std::string& name) {
    if (Texture2D* cached = getTextureForKey(name)) return cached;
    Image image;
    // A failed load leaves no entry, so the next call for this name tries the file again.
    if (!image.initWithFile(name)) return nullptr;
    Texture2D* tex = Texture2D::create(std::move(image), m_defaultFormat);
    if (tex == nullptr) return nullptr;
    tex->setKey(name);
    m_textures[name] = tex;
    return tex;
}

Texture2D* TextureCache::addImage(Image image, const std::string& key) {
    // An existing entry wins: the image passed in is then dropped, not swapped in.
    if (Texture2D* cached = getTextureForKey(key)) return cached;
    Texture2D* tex = Texture2D::create(std::move(image), m_defaultFormat);
    if (tex == nullptr) return nullptr;
    tex->setKey(key);
    m_textures[key] = tex;
    return tex;
}

void TextureCache::addImageAsync(const std::string& name, LoadCallback callback) {
    // Counted up once per request and down once in the posted completion, whether the load
    // succeeds or not.
    ++m_pendingAsync;
    if (getTextureForKey(name) != nullptr) {
        // Even a cached picture is reported through the queue, so the callback does not run inside
        // this call. The name is looked up again then, because the entry may have been removed
        // meanwhile.
        MainThreadQueue::getInstance().post([this, name, callback] {
            --m_pendingAsync;
            if (callback) callback(getTextureForKey(name));
        });
        return;
    }
    auto job = std::make_unique<Job>();
    job->name = name;
    job->source = resolvePicture(name);
    // The format is fixed at the time of the request; a later change of the default does not
    // affect this job.
    job->format = m_defaultFormat;
    job->callback = std::move(callback);
#if defined(__EMSCRIPTEN__)
    // The page runs without threads: decode here, complete at a later drain
    // as the loader thread would.
    auto image = std::make_shared<Image>();
    if (!image->initWithSource(job->source)) image.reset();
    MainThreadQueue::getInstance().post(
        [this, name = job->name, format = job->format, image, callback = std::move(job->callback)] {
            complete(name, format, image, callback);
        });
    return;
#endif
    startLoaderIfNeeded();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
    // Waits for the decoding only; the callback still comes when the queue is drained.
    if (m_loadsInStep) waitForLoaderIdle();
}

void TextureCache::startLoaderIfNeeded() {
    if (!m_loader.joinable()) m_loader = std::thread([this] { loaderMain(); });
}

// The loader thread: takes one job at a time, decodes it without touching
// any scene-graph object, and posts the result to the main thread, where
// the texture is made, cached and handed to the callback.
void TextureCache::loaderMain() {
    for (;;) {
        std::unique_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
            if (m_stop) return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
            // Set under the same lock that empties the list, so a waiter cannot find no jobs and
            // no busy loader while one is being decoded.
            m_busy = true;
        }
        auto image = std::make_shared<Image>();
        if (!image->initWithSource(job->source)) image.reset();
        MainThreadQueue::getInstance().post(
            [this, name = job->name, format = job->format, image,
             callback = std::move(job->callback)] { complete(name, format, image, callback); });
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Cleared only after the result is posted, so once waitForLoaderIdle returns, the
            // results of all finished jobs are in the queue.
            m_busy = false;
        }
        m_idle.notify_all();
    }
}

void TextureCache::complete(const std::string& name, PixelFormat format,
                            std::shared_ptr<Image> image, const LoadCallback& callback) {
    --m_pendingAsync;
    // Two requests for one name may both be decoded. The first to complete makes the texture; the
    // second finds it here, drops its own image and reports the same texture.
    Texture2D* tex = getTextureForKey(name);
    if (tex == nullptr && image) {
        tex = Texture2D::create(std::move(*image), format);
        if (tex != nullptr) {
            tex->setKey(name);
            m_textures[name] = tex;
        }
    }
    if (callback) callback(tex);
}

void TextureCache::waitForLoaderIdle() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [this] { return m_jobs.empty() && !m_busy; });
}

Texture2D* TextureCache::getTextureForKey(const std::string& name) const {
    auto it = m_textures.find(name);
    return it == m_textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (texture == nullptr) return;
    for (auto it = m_textures.begin(); it != m_textures.end(); ++it) {
        if (it->second.get() == texture) {
            // The key is cleared while the map entry still holds the texture, since erasing may
            // release the last reference.
            texture->setKey("");
            m_textures.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& name) {
    auto it = m_textures.find(name);
    if (it == m_textures.end()) return;
    it->second->setKey("");
    m_textures.erase(it);
}

void TextureCache::removeAllTextures() {
    for (auto& entry : m_textures) entry.second->setKey("");
    m_textures.clear();
}

Texture2D* TextureCache::getDefaultTexture() {
    // Made on first use and held outside the map, so removeAllTextures leaves it alone. The buffer
    // is 2 * 2 texels of 4 bytes, 16 in all.
    if (!m_default) {
        Image white;
        white.initWithRgba(2, 2, std::vector<std::uint8_t>(2 * 2 * 4, 0xFF));
        m_default = Texture2D::create(std::move(white), PixelFormat::RGBA8888);
        m_default->markAsDefaultTexture();
    }
    return m_default.get();
}

}  // namespace engine
