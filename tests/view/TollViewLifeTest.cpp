// The level screen's life: where its layers live, what leaving and closing
// the application empty and stop, the wave sound's timer, the "reload_scene"
// notice and the back key's order of checks.
#include <string>

#include "Classes/common/CommonSettings.h"
#include "Classes/common/SoundUtil.h"
#include "Classes/screenbase/GameScene.h"
#include "Classes/shell/app/AppDelegate.h"
#include "Classes/view/level/BulletLayer.h"
#include "Classes/view/level/GoldIconLayer.h"
#include "Classes/view/level/GunLayer.h"
#include "Classes/view/level/NetLayer.h"
#include "Classes/view/level/SceneryLayers.h"
#include "Classes/view/level/UILayer.h"
#include "LevelFixture.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/core/Layer.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/AnimationCache.h"
#include "engine/graphics/TextureCache.h"

namespace viewtest {
namespace {

// The level runs from the LevelTest fixture, but its way out is swapped for a counter. A request
// to leave raises m_leaves and the scene stays, so a test can go on stepping frames and see
// whether a second request follows.
class TollViewLifeTest : public LevelTest {
protected:
    LevelServices Services() override {
        LevelServices services;
        services.leaveLevel = [this] { ++m_leaves; };
        return services;
    }
    // The frame count is seconds / dt rounded to the nearest whole number: 0.4 s at 1/60 s gives
    // 24 steps. Without the added 0.5 a quotient just under 24 would be cut to 23.
    static void Run(double seconds, float dt = 1.f / 60.f) {
        for (int i = 0; i < static_cast<int>(seconds / dt + 0.5); ++i)
            engine::Director::getInstance().stepFrame(dt);
    }
    // One picture, one frame and one animation in the caches, as a level's
    // loading leaves them.
    static void FillCaches() {
        engine::Image image;
        // 4 x 4 pixels of 4 bytes each, 64 bytes in all, every one 255.
        image.initWithRgba(4, 4, std::vector<std::uint8_t>(4 * 4 * 4, 255));
        // CachesEmpty and the closing test look the texture up under this same key, so the names
        // here and there must change together.
        engine::Texture2D* texture =
            engine::TextureCache::getInstance().addImage(std::move(image), "level_sheet.png");
        engine::SpriteFrameCache::getInstance().addSpriteFrame(
            engine::SpriteFrame::create(texture, engine::Rect{0, 0, 4, 4}), "level_frame.png");
        engine::AnimationCache::getInstance().addAnimation(engine::Animation::create(),
                                                           "level_anim");
    }
    // True only when all three caches have let go. The frame cache is judged by its total count,
    // so a frame under any other name also makes this false.
    static bool CachesEmpty() {
        return engine::TextureCache::getInstance().getTextureForKey("level_sheet.png") == nullptr &&
               engine::SpriteFrameCache::getInstance().getFrameCount() == 0 &&
               engine::AnimationCache::getInstance().getAnimation("level_anim") == nullptr;
    }

    int m_leaves = 0;
};

// A stand-in alert: closes by itself or is removed by the scene.
class FakeAlert : public engine::Layer, public SceneAlert {
public:
    static FakeAlert* create() { return engine::createWithInit<FakeAlert>(); }
    // Detaching is the whole effect, so the closing test recognises a closed alert by its null
    // parent.
    void closeAlert() override { removeFromParent(); }
};

TEST_F(TollViewLifeTest, TheLayersAreChildrenOfTheSceneAtTheirZOrders) {
    struct Case {
        const char* name;
        engine::Node* layer;
        int z;
    };
    engine::Node* background = nullptr;
    engine::Node* wave = nullptr;
    // Both layers are found by type among the scene's direct children. One that hangs elsewhere,
    // for instance under the level screen, stays null and fails the ASSERT_NE in the loop below.
    for (engine::Node* child : m_scene->getChildren()) {
        if (dynamic_cast<BGLayer*>(child)) background = child;
        if (dynamic_cast<WaveLayer*>(child)) wave = child;
    }
    const Case cases[] = {
        {"screen", m_level, 0},
        {"background", background, 0},
        {"fish", m_level->getFishLayer(), 1},
        {"bullets", m_level->getBulletLayer(), 2},
        {"nets", m_level->getNetLayer(), 3},
        {"waves", wave, 4},
        {"gun", m_level->getGunLayer(), 6},
        {"UI", m_level->getUILayer(), 6},
        {"coins", m_level->getGoldLayer(), 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.layer, nullptr);
        EXPECT_EQ(c.layer->getParent(), m_scene);
        EXPECT_EQ(c.layer->getLocalZOrder(), c.z);
    }
    // A tide warning lays the tide layer on the scene too, over the waves
    // and under the gun: z-order 5, tag 0.
    const CMD_S_Tide warn{1, 2};
    // The first value, 1, makes this the warning and the second names background 2. A first value
    // of 0 would bring the wave itself, as the tide test in TollViewTaskTest does.
    m_level->onDataEvent(SUB_S_TIDE, &warn, sizeof warn);
    engine::Node* tide = m_scene->getChildByTag(TollViewLayer::kTagTide);
    ASSERT_NE(dynamic_cast<TideLayer*>(tide), nullptr);
    EXPECT_EQ(tide->getLocalZOrder(), 5);
}

TEST_F(TollViewLifeTest, TheBonusPauseClosesPopupsAndDimmingButKeepsTheLevel) {
    auto* popup = engine::Layer::create();
    auto* dim = engine::LayerColor::create(engine::Color4B{0, 0, 0, 128});
    m_scene->addChild(popup, 1000, 5);
    m_scene->addChild(dim, 999);
    // Counted with the popup and the dimming already added. With 12 children here the pause must
    // leave 11: two go and the white flash is added.
    const std::size_t before = m_scene->getChildrenCount();
    m_level->setMaryView(true);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(dim->getParent(), nullptr);
    // Everything the level drew stays; the white flash comes.
    EXPECT_EQ(m_scene->getChildrenCount(), before - 2 + 1);
    EXPECT_NE(m_scene->getChildByTag(TollViewLayer::kTagWhiteFlash), nullptr);
    EXPECT_EQ(m_level->getFishLayer()->getParent(), m_scene);
    EXPECT_EQ(m_level->getUILayer()->getParent(), m_scene);
    m_level->setMaryView(false);
}

TEST_F(TollViewLifeTest, LeavingEmptiesTheFrameTextureAndAnimationCaches) {
    FillCaches();
    ASSERT_FALSE(CachesEmpty());
    // The change of scene is complete only after the director's next frame. That step has zero
    // length, so no timer gains time, and nothing is read from m_level afterwards because the
    // screen goes with its scene.
    engine::Director::getInstance().replaceScene(engine::Scene::create());
    engine::Director::getInstance().stepFrame(0.f);
    EXPECT_TRUE(CachesEmpty());
}

TEST_F(TollViewLifeTest, ClosingTheApplicationEndsTheGameOnce) {
    engine::ScopedRecordingAudio audio;
    FakeAlert* alert = FakeAlert::create();
    m_scene->addChild(alert, 1024);
    FillCaches();
    // The delegate is a temporary that was never told about this level, so the ending has to reach
    // the running screen through shared state.
    AppDelegate().applicationWillTerminate();
    EXPECT_TRUE(m_level->isEnded());
    EXPECT_EQ(alert->getParent(), nullptr);
    EXPECT_EQ(engine::TextureCache::getInstance().getTextureForKey("level_sheet.png"), nullptr);
    EXPECT_EQ(engine::SpriteFrameCache::getInstance().getFrameCount(), 0u);
    // Exact counts catch a call made twice as well as one that is missing.
    EXPECT_EQ(audio->count(engine::AudioOp::StopAllEffects), 1);
    EXPECT_EQ(audio->count(engine::AudioOp::StopMusic), 1);
    EXPECT_EQ(audio->count(engine::AudioOp::End), 1);

    // Ended, the screen takes no more notifications and ends nothing again.
    const long long coins = GameViewLayer::getScore();
    ChangeScore change{};
    // The new score must differ from the present one, or a notification that was wrongly accepted
    // would go unnoticed.
    change.lScore = coins + 500;
    m_level->onScoreEvent(&change);
    EXPECT_EQ(GameViewLayer::getScore(), coins);
    m_level->EndGame();
    EXPECT_EQ(audio->count(engine::AudioOp::End), 1);

    // The director ends with the next frame (the scene and the screen go).
    engine::Director::getInstance().stepFrame(0.f);
    EXPECT_TRUE(engine::Director::getInstance().isEnded());
}

TEST_F(TollViewLifeTest, TheWaveSoundComesEveryFiveToThirtyFourSeconds) {
    engine::ScopedRecordingAudio audio;
    // The switch is shared state. Turning it off in the destructor also covers an early return
    // from the ASSERT_GE below, so later tests do not inherit it.
    struct EffectsOn {  // sounds play only with the effects switch on
        EffectsOn() { builtinCommonSettings().m_bSetUp[1] = true; }
        ~EffectsOn() { builtinCommonSettings().m_bSetUp[1] = false; }
    } effectsOn;
    // Adds up the plays of sounds 15 to 20, so the result does not depend on which of the six was
    // played.
    auto waves = [&audio] {
        int n = 0;
        for (int k = 15; k <= 20; ++k) n += audio->countEffectPlays(SoundUtil::fileName(k));
        return n;
    };
    EXPECT_TRUE(m_level->isScheduled(TollViewLayer::kWaveTimer));
    Run(4.9, 0.1f);
    EXPECT_EQ(waves(), 0);  // never before 5 s
    // Now 35.1 s have passed, more than the longest wait of 34 s, so at least one wave is due.
    // Short waits can bring several, hence the check for "at least" and the count kept in heard.
    Run(30.2, 0.1f);
    ASSERT_GE(waves(), 1);
    // Each wave arms the next one: the timer is there again after firing.
    EXPECT_TRUE(m_level->isScheduled(TollViewLayer::kWaveTimer));
    const int heard = waves();
    // Called by hand, this plays at once and has to replace the pending timer instead of adding a
    // second one.
    m_level->playWave();
    EXPECT_EQ(waves(), heard + 1);
    EXPECT_TRUE(m_level->isScheduled(TollViewLayer::kWaveTimer));
    // The new timer cannot fire in under 5 s, so a wave heard in this stretch could only come from
    // the old one.
    Run(4.9, 0.1f);
    EXPECT_EQ(waves(), heard + 1);  // the early one was cancelled
}

TEST_F(TollViewLifeTest, ReloadSceneLeavesTheLevelHalfASecondLater) {
    engine::NotificationCenter::getInstance().postNotification("reload_scene");
    // 24 frames here and 12 more below put the checks at 0.4 s and 0.6 s, on either side of the
    // half second, so one frame of rounding does not matter.
    Run(0.4);
    EXPECT_EQ(m_leaves, 0);
    Run(0.2);
    EXPECT_EQ(m_leaves, 1);
    // The scene is still running because leaving is only counted, so a timer that repeated would
    // show up as a second leave.
    Run(1.0);
    EXPECT_EQ(m_leaves, 1);
}

TEST_F(TollViewLifeTest, TheBackKeyChecksOverlayThenMessageThenGoldenToad) {
    constexpr int kBusy = 52, kMessage = 53;
    struct Case {
        const char* what;
        bool busy, message, jinchan;
        bool questionAfter;  // a message tagged 53 is on the scene afterwards
        bool sameMessage;    // ... and it is the one that was there
    };
    // Each row sets up one state, presses the key once and looks for tag 53. The rows with two
    // conditions set fix the order: the overlay wins over the message, and the message over the
    // golden toad.
    const Case cases[] = {
        {"busy overlay: nothing, the message stays", true, true, false, true, true},
        {"a message: it closes", false, true, false, false, false},
        {"a message during the golden toad: it closes", false, true, true, false, false},
        {"golden toad: nothing", false, false, true, false, false},
        {"else the leave question", false, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Node* busy = nullptr;
        engine::Node* message = nullptr;
        if (c.busy) {
            busy = engine::Layer::create();
            m_scene->addChild(busy, 1024, kBusy);
        }
        if (c.message) {
            message = engine::Layer::create();
            m_scene->addChild(message, 1024, kMessage);
        }
        // The flag is static and outlives the screen, so it is set just for this key press and
        // cleared again below.
        GameViewLayer::m_bJinchan = c.jinchan;
        m_level->keyBackClicked();
        engine::Node* after = m_scene->getChildByTag(kMessage);
        EXPECT_EQ(after != nullptr, c.questionAfter);
        if (after) {
            // The leave question carries the same tag as an ordinary message, so only the pointer
            // tells them apart. In the last row message is null, and a new question therefore
            // counts as not the same.
            EXPECT_EQ(after == message, c.sameMessage);
            EXPECT_EQ(after->getLocalZOrder(), 1024);
        }
        // Even the row that brings up the question must not leave: the key only asks.
        EXPECT_EQ(m_leaves, 0);
        GameViewLayer::m_bJinchan = false;
        // The next row needs a scene without overlay or message. The loop below removes nodes
        // tagged 53 until none is found, whether the test or the level put them there.
        if (busy) busy->removeFromParent();
        while (engine::Node* left = m_scene->getChildByTag(kMessage)) left->removeFromParent();
    }
}

}  // namespace
}  // namespace viewtest
