/*
 * Checks how sprites choose, measure and draw their pictures, and how a batch node gathers sprites
 * into one draw call. The fixture writes a sheet of named frames to disk and loads it into the
 * shared sprite frame cache, so each test can ask for frames such as plain.png by name. Geometry
 * is judged either from the quad a sprite hands out or from the calls a recording renderer
 * collects during visit(). The frame and texture caches are singletons, so sprites, batches and
 * the tests all look at the same units.png texture.
 */
#include <gtest/gtest.h>

#include "GraphicsFixtures.h"
#include "SheetFixture.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteBatchNode.h"
#include "engine/platform/Log.h"

namespace {

using engine::RefPtr;
using engine::Size;
using engine::Sprite;
using engine::TexturedQuad;
using engine::Vec2;

class SpriteTest : public ::testing::Test, public fishtest::PictureTest {
protected:
    // The sheet has to be on disk before the cache reads units.plist. A failed ASSERT here also
    // keeps the test body from running without its frames.
    void SetUp() override {
        ASSERT_TRUE(fishtest::writeUnitsSheet(dir));
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("units.plist"));
    }
    // Usable only after SetUp() has loaded the sheet, because the texture is looked up by key and
    // dereferenced at once.
    const engine::Image& sheet() {
        return engine::TextureCache::getInstance().getTextureForKey("units.png")->getImage();
    }
};

TEST_F(SpriteTest, PictureNamesTryTheFrameCacheFirstThenAFile) {
    // A file that shares a frame's name loses to the frame.
    ASSERT_TRUE(fishtest::writeSolidPicture(dir.file("plain.png"), 3, 3, fishtest::kBlue));
    ASSERT_TRUE(
        fishtest::writeSolidPicture(dir.file("lobby_bg.jpg"), 40, 20, fishtest::kGrey, true));
    // The frame is 16 by 8 and the file of the same name 3 by 3, so the size alone tells which
    // source won.
    RefPtr<Sprite> frame = Sprite::createWithPicture("plain.png");
    EXPECT_EQ(frame->getContentSize(), Size(16, 8));
    EXPECT_NE(frame->getSpriteFrame(), nullptr);
    RefPtr<Sprite> file = Sprite::createWithPicture("lobby_bg.jpg");
    EXPECT_EQ(file->getContentSize(), Size(40, 20));
    EXPECT_TRUE(file->hasPicture());
    EXPECT_EQ(file->getSpriteFrame(), nullptr);
}

TEST_F(SpriteTest, MissingPicturesShowTheDefaultTextureAndInitReportsTheMiss) {
    engine::ScopedLogCapture log;
    // A miss still yields a sprite, so callers must ask hasPicture() instead of testing for null.
    RefPtr<Sprite> byFrame = Sprite::createWithSpriteFrameName("nope.png");
    ASSERT_NE(byFrame, nullptr);
    EXPECT_FALSE(byFrame->hasPicture());
    EXPECT_TRUE(byFrame->getTexture()->isDefaultTexture());
    EXPECT_TRUE(log.contains("nope.png: sprite frame not found"));
    RefPtr<Sprite> byFile = Sprite::create("nope.jpg");
    EXPECT_FALSE(byFile->hasPicture());

    RefPtr<Sprite> empty = Sprite::create();
    EXPECT_TRUE(empty->getTexture()->isDefaultTexture());
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
    TexturedQuad q;
    EXPECT_FALSE(empty->getTexturedQuad(q));  // shows nothing

    // Re-initialising with a frame gives the sprite its picture; a miss leaves it as it was.
    EXPECT_TRUE(empty->initWithSpriteFrameName("trim.png"));
    EXPECT_TRUE(empty->hasPicture());
    EXPECT_EQ(empty->getContentSize(), Size(20, 20));
    EXPECT_FALSE(empty->initWithSpriteFrameName("nope.png"));
    EXPECT_EQ(empty->getContentSize(), Size(20, 20));
}

TEST_F(SpriteTest, RotatedFrameMapsThePictureCornersBack) {
    RefPtr<Sprite> s = Sprite::createWithSpriteFrameName("rot.png");
    EXPECT_EQ(s->getContentSize(), Size(6, 10));
    TexturedQuad q;
    ASSERT_TRUE(s->getTexturedQuad(q));
    EXPECT_EQ(q.bl.pos, Vec2(0, 0));
    EXPECT_EQ(q.tr.pos, Vec2(6, 10));
    // The positions stay upright while the texture coordinates follow the turned cell on the
    // sheet. Comparing the colour under each corner proves the mapping without spelling out u and
    // v.
    EXPECT_EQ(fishtest::texelAtCorner(sheet(), q, q.bl), fishtest::kGreen);
    EXPECT_EQ(fishtest::texelAtCorner(sheet(), q, q.tr), fishtest::kYellow);
    EXPECT_EQ(fishtest::texelAtCorner(sheet(), q, q.tl), fishtest::kBlue);

    // Mirrored horizontally the green corner moves to the bottom right.
    s->setFlippedX(true);
    // The quad is a snapshot filled by the call, so it is fetched again after each flip. A
    // horizontal flip swaps left and right: green goes from bl to br and yellow from tr to tl.
    ASSERT_TRUE(s->getTexturedQuad(q));
    EXPECT_EQ(fishtest::texelAtCorner(sheet(), q, q.br), fishtest::kGreen);
    EXPECT_EQ(fishtest::texelAtCorner(sheet(), q, q.tl), fishtest::kYellow);
    // ... and mirrored both ways to the top right.
    s->setFlippedY(true);
    ASSERT_TRUE(s->getTexturedQuad(q));
    EXPECT_EQ(fishtest::texelAtCorner(sheet(), q, q.tr), fishtest::kGreen);
}

TEST_F(SpriteTest, TrimmedFrameSitsAtItsOffsetInsideTheUntrimmedBox) {
    RefPtr<Sprite> s = Sprite::createWithSpriteFrameName("trim.png");
    EXPECT_EQ(s->getContentSize(), Size(20, 20));
    EXPECT_EQ(s->getOffsetPosition(), Vec2(7, 2));  // (20 - 10) / 2 + (2, -3)
    TexturedQuad q;
    ASSERT_TRUE(s->getTexturedQuad(q));
    // The quad covers only the trimmed 10 by 10 pixels, so the far corner is (7 + 10, 2 + 10),
    // while the content size stays the untrimmed 20 by 20.
    EXPECT_EQ(q.bl.pos, Vec2(7, 2));
    EXPECT_EQ(q.tr.pos, Vec2(17, 12));
    s->setFlippedX(true);  // the offset mirrors with the picture
    // Only x changes sign: (20 - 10) / 2 - 2 gives 3, and y stays at 5 - 3 = 2.
    EXPECT_EQ(s->getOffsetPosition(), Vec2(3, 2));
}

TEST_F(SpriteTest, DrawsOneQuadInWorldSpaceWithTheDisplayedColour) {
    RefPtr<engine::Node> parent = engine::Node::create();
    RefPtr<Sprite> s = Sprite::createWithSpriteFrameName("plain.png");
    parent->addChild(s.get());
    s->setPosition(100, 50);  // anchor at the centre: corners at +-(8, 4)
    s->setColor(engine::Color3B(255, 0, 0));
    s->setOpacity(128);
    fishtest::RecordingRenderer r;
    // Visiting the parent rather than the sprite makes the vertices pass through the node tree, so
    // they arrive in world space.
    parent->visit(r);
    ASSERT_EQ(r.calls.size(), 1u);
    const auto& v = r.calls[0].vertices;
    ASSERT_EQ(v.size(), 4u);
    // Vertices 0 and 3 are opposite corners: (100 - 8, 50 - 4) and (100 + 8, 50 + 4).
    EXPECT_EQ(v[0].pos, Vec2(92, 46));
    EXPECT_EQ(v[3].pos, Vec2(108, 54));
    // Opacity goes into alpha alone; red stays at 255 and is not scaled by 128.
    EXPECT_EQ(v[0].color, engine::Color4B(255, 0, 0, 128));
    EXPECT_EQ(r.calls[0].texture, s->getTexture());
}

TEST_F(SpriteTest, AnimationFrameChangesKeepTheNodeAndUpdateTheBox) {
    RefPtr<Sprite> s = Sprite::createWithSpriteFrameName("plain.png");
    s->setPosition(10, 10);
    engine::SpriteFrame* trim =
        engine::SpriteFrameCache::getInstance().getSpriteFrameByName("trim.png");
    // The new frame changes the content size from 16 by 8 to 20 by 20, but the position set before
    // must survive.
    s->setSpriteFrame(trim);
    EXPECT_TRUE(s->isFrameDisplayed(trim));
    EXPECT_EQ(s->getContentSize(), Size(20, 20));
    EXPECT_EQ(s->getPosition(), Vec2(10, 10));
    EXPECT_TRUE(s->setSpriteFrame("walk_01.png"));
    EXPECT_FALSE(s->isFrameDisplayed(trim));
    engine::ScopedLogCapture log;
    // An unknown name returns false and leaves walk_01.png on show, so a gap in an animation does
    // not blank the sprite.
    EXPECT_FALSE(s->setSpriteFrame("missing.png"));
    EXPECT_TRUE(s->isFrameDisplayed(
        engine::SpriteFrameCache::getInstance().getSpriteFrameByName("walk_01.png")));
}

TEST_F(SpriteTest, BatchNodeTakesOnlySpritesOfItsTextureAndDrawsThemInOneCall) {
    engine::Texture2D* tex = engine::TextureCache::getInstance().getTextureForKey("units.png");
    RefPtr<engine::SpriteBatchNode> batch = engine::SpriteBatchNode::createWithTexture(tex, 29);
    EXPECT_EQ(batch->getCapacity(), 29u);
    for (const char* name : {"plain.png", "rot.png", "trim.png"}) {
        batch->addChild(Sprite::createWithSpriteFrameName(name), 1);
    }
    {
        ASSERT_TRUE(fishtest::writeSolidPicture(dir.file("alien.png"), 2, 2, fishtest::kRed));
        engine::ScopedLogCapture log;
        // Both additions are refused, each with one log line: this sprite uses another texture,
        // and the next child is no sprite at all. One draw call can use only one texture.
        batch->addChild(Sprite::create("alien.png"));
        batch->addChild(engine::Node::create());
        EXPECT_EQ(log.countContaining("function:addChild"), 2);
    }
    EXPECT_EQ(batch->getChildrenCount(), 3u);
    fishtest::RecordingRenderer r;
    batch->visit(r);
    ASSERT_EQ(r.calls.size(), 1u);
    // Three sprites give 3 * 4 = 12 vertices and 3 * 6 = 18 indices. Index 6 is the first of the
    // second quad, whose vertices start at 4.
    EXPECT_EQ(r.calls[0].vertices.size(), 12u);
    EXPECT_EQ(r.calls[0].indices.size(), 18u);
    EXPECT_EQ(r.calls[0].indices[6], 4u);  // the second quad's indices are rebased
}

TEST_F(SpriteTest, BatchCapacityGrowsPastItsChildrenAndCanBeSet) {
    engine::Texture2D* tex = engine::TextureCache::getInstance().getTextureForKey("units.png");
    RefPtr<engine::SpriteBatchNode> batch = engine::SpriteBatchNode::createWithTexture(tex, 2);
    // The third child finds a capacity of 2 already used up, which triggers the growth.
    for (int i = 0; i < 3; ++i) batch->addChild(Sprite::createWithSpriteFrameName("plain.png"));
    EXPECT_EQ(batch->getCapacity(), 4u);  // (2 + 1) * 4 / 3
    batch->setCapacity(100);
    EXPECT_EQ(batch->getCapacity(), 100u);
    // Lowering is allowed as long as the three children still fit.
    batch->setCapacity(10);
    EXPECT_EQ(batch->getCapacity(), 10u);
    engine::ScopedLogCapture log;
    batch->setCapacity(1);  // below the children: keeps room for them
    EXPECT_EQ(batch->getCapacity(), 3u);
    EXPECT_EQ(log.countContaining("function:setCapacity"), 1);
    // Without a capacity argument the batch starts with room for 29.
    EXPECT_EQ(engine::SpriteBatchNode::create("units.png")->getCapacity(), 29u);
}

}  // namespace
