/*
 * Checks the shared texture cache: one texture per key, removal that respects other owners, and
 * loading both at once and in the background. A background load is decoded by the loader, but its
 * texture enters the cache and its callback runs only when the main-thread queue is drained. Tests
 * therefore wait for the loader first and drain afterwards. The default pixel format is state of
 * the cache, read when a load is requested.
 */
#include <gtest/gtest.h>

#include "GraphicsFixtures.h"
#include "engine/core/Ref.h"
#include "engine/graphics/TextureCache.h"
#include "engine/platform/Log.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/VrxkCipher.h"

namespace {

using engine::PixelFormat;
using engine::Texture2D;
using engine::TextureCache;

// Both members refer to singletons. The texture counts checked below rely on each test starting
// with an empty cache.
class TextureCacheTest : public ::testing::Test, public fishtest::PictureTest {
protected:
    TextureCache& cache = TextureCache::getInstance();
    engine::MainThreadQueue& queue = engine::MainThreadQueue::getInstance();

    // Lets the loader finish and runs the completions, as a frame would.
    void finishLoads() {
        // The wait must come first: a drain made while the loader is still decoding would miss
        // completions that are posted later.
        cache.waitForLoaderIdle();
        queue.drain();
    }
};

TEST_F(TextureCacheTest, SynchronousLoadIsSharedAndRecordsTheDefaultFormat) {
    ASSERT_TRUE(fishtest::writeSolidPicture(dir.file("a.png"), 4, 2, 0x11223344));
    ASSERT_TRUE(fishtest::writeSolidPicture(dir.file("b.png"), 3, 3, 0xFFFFFFFF));
    Texture2D* a = cache.addImage("a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getPixelsWide(), 4);
    EXPECT_EQ(a->getPixelFormat(), PixelFormat::RGBA8888);
    EXPECT_EQ(a->getKey(), "a.png");
    // The same pointer comes back, so the second request is served from the cache and not loaded
    // again.
    EXPECT_EQ(cache.addImage("a.png"), a);
    EXPECT_EQ(cache.getTextureForKey("a.png"), a);

    cache.setDefaultPixelFormat(PixelFormat::RGBA4444);
    Texture2D* b = cache.addImage("b.png");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getPixelFormat(), PixelFormat::RGBA4444);
    // A cached texture keeps the format it was loaded with.
    EXPECT_EQ(cache.addImage("a.png")->getPixelFormat(), PixelFormat::RGBA8888);
    EXPECT_EQ(cache.getTextureCount(), 2u);
}

TEST_F(TextureCacheTest, RemoveOneOrAllKeepsTexturesAliveForTheirUsers) {
    ASSERT_TRUE(fishtest::writeSolidPicture(dir.file("a.png"), 2, 2, 0xFF0000FF));
    ASSERT_TRUE(fishtest::writeSolidPicture(dir.file("b.png"), 2, 2, 0x00FF00FF));
    // The RefPtr is a second owner, which keeps the texture alive once the cache lets go of it.
    engine::RefPtr<Texture2D> held = cache.addImage("a.png");
    cache.addImage("b.png");
    cache.removeTextureForKey("a.png");
    EXPECT_EQ(cache.getTextureForKey("a.png"), nullptr);
    EXPECT_NE(cache.getTextureForKey("b.png"), nullptr);
    EXPECT_EQ(held->getPixelsWide(), 2);             // still usable
    // The comparison is sound because held keeps the old object alive, so the new texture cannot
    // be given the same address.
    EXPECT_NE(cache.addImage("a.png"), held.get());  // a new load

    cache.removeTexture(cache.getTextureForKey("b.png"));
    EXPECT_EQ(cache.getTextureForKey("b.png"), nullptr);
    cache.removeAllTextures();
    EXPECT_EQ(cache.getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, MissingPictureIsNullAndTheDefaultTextureIsWhiteTwoByTwo) {
    engine::ScopedLogCapture log;
    EXPECT_EQ(cache.addImage("nothing.png"), nullptr);
    EXPECT_TRUE(log.contains("nothing.png: picture not found"));
    Texture2D* def = cache.getDefaultTexture();
    ASSERT_NE(def, nullptr);
    EXPECT_TRUE(def->isDefaultTexture());
    EXPECT_EQ(def->getPixelsWide(), 2);
    EXPECT_EQ(def->getPixelsHigh(), 2);
    // The index walks (0, 0), (1, 0), (0, 1) and (1, 1), which is every pixel of the texture.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(def->getImage().pixel(i % 2, i / 2), 0xFFFFFFFFu);
    cache.removeAllTextures();
    EXPECT_EQ(cache.getDefaultTexture(), def);  // never dropped
}

TEST_F(TextureCacheTest, AsyncLoadCompletesOnTheMainThreadDrainWithTheFormatAskedFor) {
    ASSERT_TRUE(fishtest::writeSolidPicture(dir.file("sheet.png"), 8, 4, 0x336699FF));
    // The callbacks write here through a reference, so the queue has to be drained before this
    // vector goes out of scope.
    std::vector<Texture2D*> done;
    // The loading screen's pattern: set the format, ask, set it back on completion.
    cache.setDefaultPixelFormat(PixelFormat::RGBA4444);
    cache.addImageAsync("sheet.png", [&](Texture2D* t) { done.push_back(t); });
    // The request already carries RGBA4444, so changing the default now must not affect it, even
    // though the texture is created later.
    cache.setDefaultPixelFormat(PixelFormat::RGBA8888);
    EXPECT_EQ(cache.getPendingAsyncCount(), 1);
    cache.waitForLoaderIdle();
    EXPECT_TRUE(done.empty());  // decoded, but nothing happens off the main thread
    // The cache is filled during the drain too, so until then a lookup finds nothing although the
    // decoding is over.
    EXPECT_EQ(cache.getTextureForKey("sheet.png"), nullptr);
    queue.drain();
    ASSERT_EQ(done.size(), 1u);
    ASSERT_NE(done[0], nullptr);
    EXPECT_EQ(done[0]->getPixelsWide(), 8);
    EXPECT_EQ(done[0]->getPixelFormat(), PixelFormat::RGBA4444);
    EXPECT_EQ(cache.getTextureForKey("sheet.png"), done[0]);
    EXPECT_EQ(cache.getPendingAsyncCount(), 0);
}

TEST_F(TextureCacheTest, AsyncOfACachedOrMissingPictureStillCompletesAtADrain) {
    ASSERT_TRUE(fishtest::writeSolidPicture(dir.file("a.png"), 2, 2, 0xFFFFFFFF));
    Texture2D* a = cache.addImage("a.png");
    std::vector<Texture2D*> done;
    cache.addImageAsync("a.png", [&](Texture2D* t) { done.push_back(t); });
    EXPECT_TRUE(done.empty());  // never inside the call itself
    {
        // The capture stays open across finishLoads(), so it covers the loading as well as the
        // request.
        engine::ScopedLogCapture log;
        cache.addImageAsync("gone.png", [&](Texture2D* t) { done.push_back(t); });
        finishLoads();
        EXPECT_TRUE(log.contains("gone.png: picture not found"));
    }
    ASSERT_EQ(done.size(), 2u);
    EXPECT_EQ(done[0], a);
    // A failed load still runs its callback, with null, so a caller counting completions is not
    // left waiting.
    EXPECT_EQ(done[1], nullptr);
}

TEST_F(TextureCacheTest, AsyncLoadsDeliverInOrderAndDecipherVrxk) {
    ASSERT_TRUE(fishtest::writeSolidPicture(dir.file("plain.png"), 5, 5, 0xFF0000FF));
    ASSERT_TRUE(fishtest::writeSolidPicture(dir.file("tmp.png"), 7, 3, 0x0000FFFF));
    auto bytes = fishtest::readBytes(dir.file("tmp.png"));
    // The cipher is applied to a finished PNG and the result stored with the extra .vrxk suffix.
    // The request below names only secret.png, so the cache has to find that file and decipher it.
    engine::vrxkApply(bytes.data(), bytes.size());
    fishtest::writeBytes(dir.file("secret.png.vrxk"), bytes);
    std::vector<std::string> order;
    for (const char* name : {"plain.png", "secret.png", "plain.png"}) {
        // The callback runs after the loop has moved on, so name is captured by value; it points
        // to a string literal, which outlives the callback.
        cache.addImageAsync(name, [&order, name](Texture2D* t) {
            order.push_back(std::string(name) + ":" +
                            (t ? std::to_string(t->getPixelsWide()) : "-"));
        });
    }
    finishLoads();
    // The widths 5 and 7 identify the pictures. The repeated plain.png gets its own completion but
    // shares the texture, hence three entries and two textures.
    EXPECT_EQ(order, (std::vector<std::string>{"plain.png:5", "secret.png:7", "plain.png:5"}));
    EXPECT_EQ(cache.getTextureCount(), 2u);
}

TEST_F(TextureCacheTest, RevisionsAreUniqueAndChangeWithThePixels) {
    ASSERT_TRUE(fishtest::writeSolidPicture(dir.file("a.png"), 2, 2, 0xFFFFFFFF));
    ASSERT_TRUE(fishtest::writeSolidPicture(dir.file("b.png"), 2, 2, 0xFFFFFFFF));
    Texture2D* a = cache.addImage("a.png");
    Texture2D* b = cache.addImage("b.png");
    EXPECT_NE(a->revision(), b->revision());
    const auto before = a->revision();
    // Both pictures are white and 2 by 2, so the revision changes on setting an image even when
    // the pixels are equal.
    a->setImage(b->getImage());
    EXPECT_NE(a->revision(), before);
    EXPECT_NE(a->rgbaPixels(), nullptr);
}

}  // namespace
