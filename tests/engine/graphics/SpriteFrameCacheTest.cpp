/*
 * Loads sprite sheets into the shared frame cache and checks the frames found by name, the
 * textures they use and what remains after removal. A test first writes a picture and a
 * description to the temporary directory, adds the sheet by its description's name, then looks up
 * frames. The picture comes from the texture cache unless the caller passes a texture. Removal is
 * tried by sheet, by frame name, by texture and for the whole cache, and the record of loaded
 * sheets has to follow.
 */
#include <gtest/gtest.h>

#include "GraphicsFixtures.h"
#include "SheetFixture.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/graphics/TextureCache.h"
#include "engine/platform/Log.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::SpriteFrameCache;
using engine::Vec2;

class SpriteFrameCacheTest : public ::testing::Test, public fishtest::PictureTest {
protected:
    // This refers to the one cache instance, not to a copy for each test. The exact frame count in
    // the first test holds only if the cache is empty when that test starts.
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
};

TEST_F(SpriteFrameCacheTest, Format2SheetReadsRectsRotationOffsetsAndSourceSizes) {
    ASSERT_TRUE(fishtest::writeUnitsSheet(dir));
    ASSERT_TRUE(frames.addSpriteFramesWithFile("units.plist"));
    EXPECT_TRUE(frames.isSpriteFramesWithFileLoaded("units.plist"));
    // Three single frames plus the four walk frames.
    EXPECT_EQ(frames.getFrameCount(), 7u);

    // rect has the size of the upright picture, texels the area covered on the sheet. They differ
    // only for a rotated frame: rot.png is 6 x 10 as a picture but occupies 10 x 6 texels at
    // (20,0).
    struct Case {
        const char* name;
        Rect rect;
        bool rotated;
        Vec2 offset;
        Size original;
        Rect texels;
    } cases[] = {
        {"plain.png", Rect(0, 0, 16, 8), false, Vec2(0, 0), Size(16, 8), Rect(0, 0, 16, 8)},
        {"rot.png", Rect(20, 0, 6, 10), true, Vec2(0, 0), Size(6, 10), Rect(20, 0, 10, 6)},
        {"trim.png", Rect(40, 0, 10, 10), false, Vec2(2, -3), Size(20, 20), Rect(40, 0, 10, 10)},
        // No offset or source size: untrimmed.
        {"walk_02.png", Rect(8, 16, 8, 8), false, Vec2(0, 0), Size(8, 8), Rect(8, 16, 8, 8)},
    };
    for (const auto& c : cases) {
        engine::SpriteFrame* f = frames.getSpriteFrameByName(c.name);
        ASSERT_NE(f, nullptr) << c.name;
        EXPECT_EQ(f->getRect(), c.rect) << c.name;
        EXPECT_EQ(f->isRotated(), c.rotated) << c.name;
        EXPECT_EQ(f->getOffset(), c.offset) << c.name;
        EXPECT_EQ(f->getOriginalSize(), c.original) << c.name;
        EXPECT_EQ(f->getTexelRect(), c.texels) << c.name;
        // Comparing pointers shows that frames use the texture held by the texture cache under the
        // sheet's picture name.
        EXPECT_EQ(f->getTexture(),
                  engine::TextureCache::getInstance().getTextureForKey("units.png"));
    }
}

TEST_F(SpriteFrameCacheTest, Format3SheetWithAliasesAndTheDefaultPictureName) {
    // No textureFileName: the picture is the description's name cut at its first ".".
    ASSERT_TRUE(fishtest::writeSolidPicture(dir.file("fish_07.png"), 32, 32, fishtest::kGrey));
    // Format 3 uses other key names for the same facts: textureRect, spriteOffset,
    // spriteSourceSize and textureRotated. The metadata names no picture, so loading depends on
    // the default name.
    dir.write("fish_07.sheet.plist", R"(<plist><dict>
<key>frames</key><dict>
  <key>fish_07_01.png</key><dict>
    <key>aliases</key><array><string>fish_07_alias.png</string></array>
    <key>spriteOffset</key><string>{1,1}</string>
    <key>spriteSize</key><string>{12,14}</string>
    <key>spriteSourceSize</key><string>{16,16}</string>
    <key>textureRect</key><string>{{2,3},{12,14}}</string>
    <key>textureRotated</key><true/>
  </dict>
</dict>
<key>metadata</key><dict><key>format</key><integer>3</integer></dict>
</dict></plist>)");
    EXPECT_EQ(SpriteFrameCache::defaultTextureName("fish_07.sheet.plist"), "fish_07.png");
    // The directory part is kept and everything from the first "." on is replaced, so "a.b.plist"
    // becomes "a.png" and not "a.b.png".
    EXPECT_EQ(SpriteFrameCache::defaultTextureName("imgs/a.b.plist"), "imgs/a.png");
    ASSERT_TRUE(frames.addSpriteFramesWithFile("fish_07.sheet.plist"));
    engine::SpriteFrame* f = frames.getSpriteFrameByName("fish_07_01.png");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->getRect(), Rect(2, 3, 12, 14));
    EXPECT_TRUE(f->isRotated());
    EXPECT_EQ(f->getOffset(), Vec2(1, 1));
    EXPECT_EQ(f->getOriginalSize(), Size(16, 16));
    // An alias is a second name for the same frame object, not a copy of it.
    EXPECT_EQ(frames.getSpriteFrameByName("fish_07_alias.png"), f);
}

TEST_F(SpriteFrameCacheTest, SheetOnAGivenTextureAndRemovalPerSheet) {
    ASSERT_TRUE(fishtest::writeUnitsSheet(dir));
    // Has the 64 x 32 size of the units picture, so the frames of the sheet lie inside it.
    ASSERT_TRUE(fishtest::writeSolidPicture(dir.file("other.png"), 64, 32, fishtest::kBlue));
    // The async path: the picture was loaded first, the sheet is put onto it.
    engine::Texture2D* other = engine::TextureCache::getInstance().addImage("other.png");
    ASSERT_TRUE(frames.addSpriteFramesWithFile("units.plist", other));
    EXPECT_EQ(frames.getSpriteFrameByName("plain.png")->getTexture(), other);
    // With a texture supplied, the picture named in the description must not be loaded at all.
    EXPECT_EQ(engine::TextureCache::getInstance().getTextureForKey("units.png"), nullptr);

    dir.write("extra.plist", R"(<plist><dict><key>frames</key><dict>
<key>extra.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>
</dict></dict></plist>)");
    ASSERT_TRUE(frames.addSpriteFramesWithFile("extra.plist", other));
    // Both sheets now share one texture, so frames have to be removed by the sheet they came from;
    // going by texture would take extra.png as well.
    frames.removeSpriteFramesFromFile("units.plist");
    EXPECT_EQ(frames.getSpriteFrameByName("plain.png"), nullptr);
    EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded("units.plist"));
    EXPECT_NE(frames.getSpriteFrameByName("extra.png"), nullptr);

    frames.removeSpriteFrameByName("extra.png");
    EXPECT_EQ(frames.getSpriteFrameByName("extra.png"), nullptr);

    // Loading again works because the removal also forgot the sheet. This time no texture is
    // passed, so units.png itself is loaded and can be used for the removal by texture.
    ASSERT_TRUE(frames.addSpriteFramesWithFile("units.plist"));
    frames.removeSpriteFramesFromTexture(
        engine::TextureCache::getInstance().getTextureForKey("units.png"));
    EXPECT_EQ(frames.getSpriteFrameByName("rot.png"), nullptr);
    EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded("units.plist"));

    ASSERT_TRUE(frames.addSpriteFramesWithFile("units.plist"));
    frames.removeSpriteFrames();
    EXPECT_EQ(frames.getFrameCount(), 0u);
    // Only the single frame of extra.plist was removed by name earlier, never the sheet. This
    // checks that clearing the cache also clears the record of loaded sheets.
    EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded("extra.plist"));
}

TEST_F(SpriteFrameCacheTest, ARemovedSheetDoesNotTakeAFrameAnotherSheetReplaced) {
    ASSERT_TRUE(fishtest::writeSolidPicture(dir.file("one.png"), 8, 8, fishtest::kRed));
    ASSERT_TRUE(fishtest::writeSolidPicture(dir.file("two.png"), 8, 8, fishtest::kBlue));
    const char* sheet = R"(<plist><dict><key>frames</key><dict>
<key>shared.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string></dict>
</dict></dict></plist>)";
    // The same text serves for both sheets. It names no picture, so each falls back to its own,
    // one.png or two.png, and the texture key tells which sheet a frame came from.
    dir.write("one.plist", sheet);
    dir.write("two.plist", sheet);
    ASSERT_TRUE(frames.addSpriteFramesWithFile("one.plist"));
    ASSERT_TRUE(frames.addSpriteFramesWithFile("two.plist"));
    // By now shared.png belongs to the second sheet. Removing the first by its list of names alone
    // would delete a frame that is still in use.
    frames.removeSpriteFramesFromFile("one.plist");
    ASSERT_NE(frames.getSpriteFrameByName("shared.png"), nullptr);
    EXPECT_EQ(frames.getSpriteFrameByName("shared.png")->getTexture()->getKey(), "two.png");
}

TEST_F(SpriteFrameCacheTest, BadEntriesAreLoggedWithFileAndLineAndSkipped) {
    ASSERT_TRUE(fishtest::writeSolidPicture(dir.file("bad.png"), 16, 16, fishtest::kRed));
    dir.write("bad.plist", R"(<plist><dict>
<key>frames</key><dict>
<key>good.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string></dict>
<key>nofr.png</key><dict>
<key>offset</key><string>{0,0}</string></dict>
<key>out.png</key><dict><key>frame</key><string>{{10,10},{8,8}}</string></dict>
</dict>
<key>metadata</key><dict><key>format</key><integer>2</integer></dict>
</dict></plist>)");
    engine::ScopedLogCapture log;
    // Bad entries do not fail the sheet: the call returns true and the good frame is available.
    EXPECT_TRUE(frames.addSpriteFramesWithFile("bad.plist"));
    EXPECT_NE(frames.getSpriteFrameByName("good.png"), nullptr);
    EXPECT_EQ(frames.getSpriteFrameByName("nofr.png"), nullptr);
    EXPECT_EQ(frames.getSpriteFrameByName("out.png"), nullptr);
    EXPECT_TRUE(log.contains("bad.plist:4: frame \"nofr.png\": bad or missing \"frame\""));
    EXPECT_TRUE(log.contains("bad.plist:6: frame \"out.png\" lies outside its picture"));
}

TEST_F(SpriteFrameCacheTest, UnreadableSheetsFail) {
    engine::ScopedLogCapture log;
    EXPECT_FALSE(frames.addSpriteFramesWithFile("none.plist"));
    EXPECT_TRUE(log.contains("none.plist:0: file not found"));
    dir.write("nopic.plist", "<plist><dict><key>frames</key><dict/></dict></plist>");
    // An empty frames dictionary is not what fails here; the missing default picture nopic.png is.
    EXPECT_FALSE(frames.addSpriteFramesWithFile("nopic.plist"));
    EXPECT_TRUE(log.contains("nopic.plist:0: sheet picture nopic.png cannot be loaded"));
    dir.write("noframes.plist", "<plist><dict><key>x</key><string/></dict></plist>");
    EXPECT_FALSE(frames.addSpriteFramesWithFile("noframes.plist"));
    // No noframes.png exists either, yet the message concerns the dictionary, so that check comes
    // before the picture is loaded.
    EXPECT_TRUE(log.contains("noframes.plist:1: no \"frames\" dictionary"));
    // A sheet that failed must not be recorded as loaded.
    EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded("nopic.plist"));
}

}  // namespace
