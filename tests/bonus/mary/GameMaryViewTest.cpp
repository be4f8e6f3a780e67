// The slot-ring screen played on a hand-stepped director: a known list of
// rounds runs to the end banner and back to the level.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "Classes/bonus/mary/view/BorderCell.h"
#include "Classes/bonus/mary/view/CenterCell.h"
#include "Classes/bonus/mary/view/GameMaryView.h"
#include "Classes/bonus/mary/view/MaryLight.h"
#include "Classes/common/CommonSettings.h"
#include "Classes/core/FishInterfaces.h"
#include "Classes/core/ServerConfig.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/platform/Log.h"
#include "support/QuietSocketSink.h"

namespace {

// The level as the screen sees it: request 124 answers with `prizes`.
class LevelStub : public fishtest::QuietSocketSink {
public:
    std::vector<MaryPrize> prizes;
    GameMaryView* view = nullptr;
    int comeMary = 0;
    int maryEnd = 0;
    // -1 means no score was reported, which keeps it apart from a reported total of 0.
    long updatedScore = -1;

    void SendComeMary() override {
        ++comeMary;
        // The prizes are handed over inside the request itself, so view must be set before the
        // screen asks.
        for (const MaryPrize& p : prizes) view->AddMaryPrize(p);
    }
    void SendMaryEnd() override { ++maryEnd; }
    void UpdateScore(bool bScore, bool, long lScore, long) override {
        if (bScore) updatedScore = lScore;
    }
};

MaryPrize Prize(uint16_t cell, uint8_t a, uint8_t b, uint8_t c, uint8_t d, int32_t win) {
    MaryPrize p{};
    p.wCellIndex = cell;
    p.cbFishType[0] = a;
    p.cbFishType[1] = b;
    p.cbFishType[2] = c;
    p.cbFishType[3] = d;
    p.lWinScore = win;
    return p;
}

// Fixture that puts a known ring into the shared configuration and plays the screen frame by
// frame. The director, the settings and the configuration are global, so TearDown puts them back
// for the tests that follow.
class GameMaryViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance().reset();
        builtinCommonSettings().m_bSetUp[0] = true;  // music
        builtinCommonSettings().m_bSetUp[1] = true;  // effects
        SysCfg& cfg = *ServerConfig::sharedCfg();
        m_saved = cfg;
        const uint8_t ring[20] = {18, 3, 6, 15, 9,  3, 12, 6, 74, 3,
                                  18, 9, 6, 3,  12, 9, 15, 6, 74, 3};
        std::memcpy(cfg.FishPosition, ring, sizeof ring);
        const uint8_t types[8] = {3, 6, 9, 12, 15, 18, 74, 0};
        std::memcpy(cfg.FishType, types, sizeof types);
        // The first seven values are the multipliers of the seven types above, in the same order:
        // 3 pays 2, 15 pays 30, and 74, the exit, pays 0. The other seven are the weights, which
        // add up to 10000.
        const uint16_t mulity[14] = {2,    5,    10,   20,   30,  50,  0,
                                     2600, 2200, 1800, 1300, 900, 500, 700};
        std::memcpy(cfg.FishMulity, mulity, sizeof mulity);
        m_scene = engine::Scene::create();
        m_view = GameMaryView::create(&m_level);
        m_level.view = m_view;
        m_scene->addChild(m_view, 6);
        engine::Director::getInstance().runWithScene(m_scene);
        // A step of no length lets the director take up the scene without moving the clock.
        engine::Director::getInstance().stepFrame(0.f);
    }
    void TearDown() override {
        engine::Director::getInstance().reset();
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        *ServerConfig::sharedCfg() = m_saved;
        builtinCommonSettings().m_bSetUp[0] = false;
        builtinCommonSettings().m_bSetUp[1] = false;
    }

    // Steps 60 frames a second until done() or `seconds` pass; the time taken.
    float StepUntil(const std::function<bool()>& done, float seconds) {
        float t = 0.f;
        // Running out of time is not a failure here; the caller has to check the state or the
        // returned time afterwards.
        while (t < seconds && !done()) {
            engine::Director::getInstance().stepFrame(1.f / 60.f);
            t += 1.f / 60.f;
        }
        return t;
    }
    // Asks the stub and not the view, which may already have been released by then.
    bool ViewGone() const { return m_level.maryEnd > 0; }

    engine::ScopedRecordingAudio m_audio;  // before the screen enters
    SysCfg m_saved{};
    engine::Scene* m_scene = nullptr;
    GameMaryView* m_view = nullptr;
    LevelStub m_level;
};

TEST(MaryLightTest, TheLightSpeedsUpRunsAndSlowsDownOntoItsCell) {
    struct Case {
        // Steps taken, steps left, and the ticks the next step lasts. The start goes from 8 ticks
        // down to 1, and the brake sets in with 9 steps left and reaches 12 ticks on the last one.
        uint16_t steps, left, ticks;
    };
    const Case cases[] = {
        {0, 56, 8}, {1, 55, 6}, {9, 47, 2}, {10, 46, 1}, {30, 10, 1},
        {40, 9, 2}, {44, 5, 4}, {47, 2, 8}, {48, 1, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        EXPECT_EQ(marylight::TicksPerStep(c.steps, c.left), c.ticks);
    }
    // From cell 7 onto 63: 56 steps, resting on cell 3.
    EXPECT_EQ(marylight::StepsToTarget(7, 63), 56);
    EXPECT_EQ(63 % 20, 3);
    // Every round travels two to four laps.
    EXPECT_EQ(marylight::StepsToTarget(19, 60), 41);
    EXPECT_EQ(marylight::StepsToTarget(0, 79), 79);
}

TEST_F(GameMaryViewTest, AKnownListPlaysToTheEndBannerAndBackToTheLevel) {
    engine::ScopedRecordingAudio& audio = m_audio;
    // A win is multiplier x cell score x matching reels. Round 1 gives 30 x 20 x 2 = 1200 and
    // round 3 gives 30 x 20 x 1 = 600, so the banner must show 1800.
    m_level.prizes = {
        Prize(63, 15, 15, 3, 6, 1200),  // cell 3 shows 15 (x30): two reels at cell score 20
        Prize(67, 3, 9, 12, 18, 0),     // cell 7 shows 6: no reel
        Prize(63, 15, 3, 3, 3, 600),    // from cell 7 onto 63: 56 steps
        Prize(68, 3, 6, 9, 12, 0),      // cell 8: the exit
    };
    m_view->initCell(20);
    m_view->delayFadeIn();
    // The list is requested only after the fade-in delay, not by the call itself.
    EXPECT_EQ(m_level.comeMary, 0);
    StepUntil([&] { return m_level.comeMary > 0; }, 1.f);
    EXPECT_EQ(m_level.comeMary, 1);
    EXPECT_EQ(m_view->prizesLeft(), 4u);

    // The opening show, then the first round.
    const float opening = StepUntil([&] { return m_view->roundsPlayed() == 1; }, 5.f);
    EXPECT_GT(opening, 1.5f);
    EXPECT_EQ(m_view->getTargetPos(), 63);
    // A round counts as played when it starts, so the total is still 0 although roundsPlayed() is
    // 1.
    EXPECT_EQ(m_view->getTotal(), 0);
    StepUntil([&] { return !m_view->isSpinning(); }, 10.f);
    EXPECT_EQ(m_view->getLightPos(), 63);
    // The light's position keeps its laps, while the border has 20 cells: 63 % 20 = 3.
    EXPECT_EQ(m_view->getBorderCell(3)->getStatus(), BorderCell::kLit);
    // The reels stop one after another after the light.
    StepUntil([&] { return m_view->getTotal() > 0; }, 10.f);
    EXPECT_EQ(m_view->getTotal(), 1200);
    EXPECT_EQ(m_view->getCenterCell(0)->getShownType(), 15);
    // The third reel shows 3, which does not match the 15 under the light.
    EXPECT_EQ(m_view->getCenterCell(2)->getStatus(), CenterCell::kDimmed);

    StepUntil([&] { return m_view->roundsPlayed() == 3; }, 30.f);
    EXPECT_EQ(m_view->getTotal(), 1200);  // the second round paid nothing
    // Round 2 ended on 67, and the next start is brought back to one lap: 67 % 20 = 7.
    EXPECT_EQ(m_view->getStartPos(), 7);
    EXPECT_EQ(m_view->getTargetPos(), 63);
    StepUntil([&] { return !m_view->isSpinning(); }, 10.f);
    EXPECT_EQ(m_view->getLightPos() - m_view->getStartPos(), 56);
    EXPECT_EQ(m_view->getLightPos() % 20, 3);

    // The exit round: the banner shows the screen's own total.
    const float toBanner = StepUntil([&] { return m_view->isShowingEnd(); }, 40.f);
    EXPECT_LT(toBanner, 40.f);
    EXPECT_EQ(m_view->roundsPlayed(), 4);
    EXPECT_EQ(m_view->getTotal(), 1800);
    EXPECT_TRUE(m_view->isEnding());
    // The banner is up, but the level gets control back only when it has finished.
    EXPECT_EQ(m_level.maryEnd, 0);

    // The view leaves its parent on the way back. This reference keeps it alive so it can still be
    // asked afterwards.
    engine::RefPtr<GameMaryView> keep(m_view);
    StepUntil([&] { return ViewGone(); }, 10.f);
    EXPECT_EQ(m_level.maryEnd, 1);
    EXPECT_EQ(m_level.updatedScore, 1800);
    EXPECT_EQ(keep->getParent(), nullptr);

    EXPECT_GE(audio->countEffectPlays("music/71.ogg"), 1);
    EXPECT_GE(audio->countEffectPlays("music/41.ogg"), 2);  // rounds 1 and 3 won
    EXPECT_GE(audio->countEffectPlays("music/45.ogg"), 1);
    EXPECT_EQ(audio->countEffectPlays("music/50.ogg"), 2);
    EXPECT_EQ(audio->countEffectPlays("music/46.ogg"), 1);
    EXPECT_GT(audio->countEffectPlays("music/51.ogg"), 10);
    const std::vector<std::string> music = audio->musicPlayed();
    ASSERT_FALSE(music.empty());
    EXPECT_EQ(music.front(), "music/47.ogg");
}

// No prize here rests on an exit cell, so the end has to come from the list running out after its
// only round.
TEST_F(GameMaryViewTest, AListWithoutExitStillEndsAndHandsBack) {
    m_level.prizes = {Prize(65, 3, 3, 6, 9, 80)};  // cell 5 shows 3 (x2), two reels
    m_view->initCell(20);
    m_view->delayFadeIn();
    StepUntil([&] { return m_view->isShowingEnd(); }, 30.f);
    EXPECT_TRUE(m_view->isShowingEnd());
    EXPECT_EQ(m_view->getTotal(), 80);
    engine::RefPtr<GameMaryView> keep(m_view);
    StepUntil([&] { return ViewGone(); }, 10.f);
    EXPECT_EQ(m_level.maryEnd, 1);
    EXPECT_EQ(m_level.updatedScore, 80);
}

// The stub answers the request with an empty list. The screen must still hand back, and the score
// of 0 instead of -1 shows that it reported a total.
TEST_F(GameMaryViewTest, NoRoundsAtAllGoesStraightToTheEnd) {
    m_view->initCell(5);
    m_view->delayFadeIn();
    engine::RefPtr<GameMaryView> keep(m_view);
    StepUntil([&] { return ViewGone(); }, 20.f);
    EXPECT_EQ(m_level.maryEnd, 1);
    EXPECT_EQ(m_level.updatedScore, 0);
    EXPECT_EQ(keep->roundsPlayed(), 0);
}

}  // namespace
