// The level screen's task moments through the notifications: every kind's
// appear, finish and time-up, and what a finish leaves on the playfield.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "Classes/shell/popup/PopupIds.h"
#include "Classes/shell/popup/PopupLayer.h"
#include "Classes/view/effects/WinEffects.h"
#include "Classes/view/level/BossNotice.h"
#include "Classes/view/level/ChainDrag.h"
#include "Classes/view/level/CircleClock.h"
#include "Classes/view/level/DoubleCannon.h"
#include "Classes/view/level/GunLayer.h"
#include "Classes/view/level/LightChain.h"
#include "Classes/view/level/SceneryLayers.h"
#include "Classes/view/level/UILayer.h"
#include "Classes/view/menu/SharePopupLayer.h"
#include "TaskFixture.h"
#include "engine/platform/Log.h"

namespace viewtest {
namespace {

// Tasks drawn as their own fish (the others mark ordinary fish or draw nothing).
bool ownSprites(int task) {
    return task != 1 && task != 4 && task != 7 && task != 8 && task != 17;
}
// Tasks carried by the ordinary fish kCarrier.
bool carried(int task) {
    return task == 1 || task == 4 || task == 7 || task == 17;
}

class TaskKindTest : public TaskLevelTest, public ::testing::WithParamInterface<int> {
protected:
    // Shows task t on the playfield the way the server announces it.
    void Show(int t) {
        if (carried(t)) AddFish(kCarrier, 0, engine::Vec2{500.f, 300.f});
        Send(SUB_S_TASK_APPEAR, Appear(t));
        if (t == 1) Strike(kCarrier, 1);
        if (t == 17) Strike(kCarrier, 117);
    }
};

TEST_P(TaskKindTest, AppearDrawsTheTaskAndAFinishLeavesNoGhostAfterOneSecond) {
    const int t = GetParam();
    Show(t);
    if (ownSprites(t)) {
        ASSERT_GT(Swimming(t), 0) << "task " << t << " was not drawn";
    }
    if (t == 1 || t == 4) {
        FishSpace::FishSprite* carrier = m_level->getFishLayer()->findFish(kCarrier, 0);
        ASSERT_NE(carrier, nullptr);
        EXPECT_NE(carrier->getTask(), nullptr) << "no marker on the carrier";
    }
    if (t == 7) {
        EXPECT_EQ(SpritesOf(7).size(), 1u) << "no chest";
    }
    EXPECT_EQ(GameViewLayer::m_bLight, t == 17);

    // The win of base 10 over the sprites' multiples: a consistent finish.
    CMD_S_TaskAppear finish = Appear(t);
    long sum = 0;
    for (FishSpace::FishSprite* s : SpritesOf(t)) sum += s->m_iLife;
    finish.wBulletMulity = 10;
    finish.lValue = static_cast<int32_t>(t == 7 ? 3 : 10 * (sum > 0 ? sum : 5));
    Send(SUB_S_TASK_FINISH, finish);
    EXPECT_EQ(m_level->getStats().taskFinishes, 1);
    EXPECT_EQ(Swimming(t), 0) << "task " << t << " still swims right after its finish";
    Run(1.f);
    EXPECT_EQ(Swimming(t), 0);
    if (carried(t)) {
        EXPECT_EQ(Swimming(kCarrier), 0) << "the carrier swims on";
    }
    EXPECT_FALSE(GameViewLayer::m_bLight);
}

TEST_P(TaskKindTest, TimeUpReleasesTheTaskFish) {
    const int t = GetParam();
    if (!ownSprites(t)) GTEST_SKIP() << "no fish of its own";
    Show(t);
    CMD_S_TaskAppear up = Appear(t);
    up.cbDouble = 1;  // for task 2: the fish left (0 would end the double state)
    Send(SUB_S_TASK_TIMEUP, up);
    Run(0.1f);
    EXPECT_TRUE(SpritesOf(t).empty()) << "task " << t << " kept a sprite after its time-up";
}

INSTANTIATE_TEST_SUITE_P(EveryKind, TaskKindTest, ::testing::Range(0, 26));

using TaskViewTest = TaskLevelTest;

TEST_F(TaskViewTest, DoubleCannonChargesThenRunsFifteenSecondsOnItsClock) {
    Send(SUB_S_TASK_APPEAR, Appear(2));
    ASSERT_EQ(Swimming(2), 1);
    CMD_S_TaskAppear finish = Appear(2);
    finish.wBulletMulity = 10;
    finish.lValue = 100;
    Send(SUB_S_TASK_FINISH, finish);
    // The fish flies into the cannon: no shot while it charges.
    Run(0.5f);
    EXPECT_FALSE(m_level->getGunLayer()->checkFire());
    EXPECT_EQ(GameViewLayer::m_cbDouble, 0);
    EXPECT_TRUE(Of(SUB_C_DOUBLE_START).empty());
    // Arrival at 1 s, the text for 1.7 s, the change animation: double form.
    Run(3.5f);
    EXPECT_EQ(GameViewLayer::m_cbDouble, 1);
    EXPECT_EQ(Of(SUB_C_DOUBLE_START).size(), 1u);
    EXPECT_EQ(m_level->getStats().doubleCannons, 1);
    EXPECT_NE(std::string(m_level->getGunLayer()->getFrameName()).find("gun_d_"),
              std::string::npos);
    CircleClock* clock = m_level->doubleCannon().getClock();
    ASSERT_NE(clock, nullptr);
    const int left = clock->segmentsLeft();
    EXPECT_GE(left, 11);  // one segment a second since the clock started
    EXPECT_LE(left, 15);
    Run(16.f);
    EXPECT_EQ(clock->segmentsLeft(), 0);
    // The server ends the state (time-up of task 2 with flag 0).
    CMD_S_TaskAppear end = Appear(2);
    end.cbDouble = 0;
    Send(SUB_S_TASK_TIMEUP, end);
    EXPECT_EQ(GameViewLayer::m_cbDouble, 0);
    EXPECT_EQ(m_level->doubleCannon().getClock(), nullptr);
    EXPECT_NE(std::string(m_level->getGunLayer()->getFrameName()).find("gun_c_"),
              std::string::npos);
    EXPECT_TRUE(m_level->getGunLayer()->checkFire() || !m_level->getGunLayer()->isReady());
}

TEST_F(TaskViewTest, ClockLosesOneSegmentASecond) {
    m_level->doubleCannon().drawCircle();
    CircleClock* clock = m_level->doubleCannon().getClock();
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->segmentsLeft(), 15);
    for (int second = 1; second <= 15; ++second) {
        Run(1.f);
        EXPECT_EQ(clock->segmentsLeft(), 15 - second) << "after " << second << " s";
    }
}

TEST_F(TaskViewTest, AnotherFinishThatStartsTheDoubleStateChargesTheCannon) {
    Send(SUB_S_TASK_APPEAR, Appear(3));
    CMD_S_TaskAppear finish = Appear(3);
    finish.wBulletMulity = 10;
    finish.lValue = 60;
    finish.cbDoubleStart = 1;
    finish.wDoubleTime = 15;
    Send(SUB_S_TASK_FINISH, finish);
    Run(3.f);
    EXPECT_EQ(GameViewLayer::m_cbDouble, 1);
    EXPECT_EQ(Of(SUB_C_DOUBLE_START).size(), 1u);
}

TEST_F(TaskViewTest, ChainDragSendsItsRequestOnceWhenThePullEnds) {
    FishSpace::FishSprite* first = AddFish(kCarrier, 0, engine::Vec2{500.f, 300.f});
    FishSpace::FishSprite* second = AddFish(kCarrier + 1, 0, engine::Vec2{800.f, 420.f});
    Send(SUB_S_TASK_APPEAR, Appear(17));
    EXPECT_TRUE(GameViewLayer::m_bLight);
    EXPECT_NE(m_level->getUILayer()->getChildByTag(ChainDrag::kTagFrame), nullptr);

    Strike(kCarrier);
    EXPECT_TRUE(Of(SUB_C_DRAG_FINISH).empty()) << "113 before the drag";
    Run(1.f);  // the pull starts 1 s after the strike
    EXPECT_TRUE(Of(SUB_C_DRAG_FINISH).empty());
    // The first fish goes 230 units straight up from (568, bottom + 60).
    const engine::Vec2 target{568.f, GameViewLayer::offBottom(60.f) + 230.f};
    const engine::Vec2 d = target - engine::Vec2{500.f, 300.f};
    Run(std::sqrt(d.x * d.x + d.y * d.y) / LightChain::kSpeed + 0.1f);
    auto drags = Of(SUB_C_DRAG_FINISH);
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_EQ(drags[0].bytes, (std::vector<unsigned char>{1}));
    EXPECT_NEAR(first->getPositionX(), target.x, 0.5f);
    EXPECT_NEAR(first->getPositionY(), target.y, 0.5f);

    // The second is pulled until it touches the first.
    Strike(kCarrier + 1);
    Run(4.f);
    ASSERT_EQ(Of(SUB_C_DRAG_FINISH).size(), 2u);
    const engine::Vec2 gap = second->getPosition() - first->getPosition();
    EXPECT_NEAR(std::sqrt(gap.x * gap.x + gap.y * gap.y),
                chainFishRadius(*first) + chainFishRadius(*second), 0.5f);
    EXPECT_EQ(m_level->getStats().chainDrags, 2);

    CMD_S_TaskAppear finish = Appear(17);
    finish.wBulletMulity = 10;
    finish.lValue = 40;
    Send(SUB_S_TASK_FINISH, finish);
    EXPECT_FALSE(GameViewLayer::m_bLight);
    EXPECT_FALSE(first->checkValid());
    EXPECT_FALSE(second->checkValid());
    Run(1.5f);
    EXPECT_EQ(Of(SUB_C_DRAG_FINISH).size(), 2u);
    EXPECT_EQ(m_level->getUILayer()->getChildByTag(ChainDrag::kTagFrame), nullptr);
}

TEST_F(TaskViewTest, AStruckFishThatIsMissingOrFreedEarlyIsReportedOnce) {
    Send(SUB_S_TASK_APPEAR, Appear(17));
    Strike(999);  // not on the screen
    auto drags = Of(SUB_C_DRAG_FINISH);
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_EQ(drags[0].bytes, (std::vector<unsigned char>{0}));

    FishSpace::FishSprite* fish = AddFish(kCarrier, 0, engine::Vec2{500.f, 300.f});
    Strike(kCarrier);
    Run(0.5f);
    m_level->freeFishCallback(fish);  // freed while it waits for its pull
    drags = Of(SUB_C_DRAG_FINISH);
    ASSERT_EQ(drags.size(), 2u);
    EXPECT_EQ(drags[1].bytes, (std::vector<unsigned char>{1}));
    Run(3.f);
    EXPECT_EQ(Of(SUB_C_DRAG_FINISH).size(), 2u);
}

TEST_F(TaskViewTest, ShakeRestoresTheBackgroundPosition) {
    BGLayer* bg = m_level->getBGLayer();
    bg->setNowBG(1);
    engine::Node* picture = bg->getBGSprite();
    ASSERT_NE(picture, nullptr);
    srand48(5);
    bg->ShakeScreen();
    bool moved = false;
    for (int i = 0; i < 60; ++i) {
        Run(1.f / 60.f);
        const engine::Vec2 p = picture->getPosition();
        if (std::fabs(p.x - 568.f) > 0.5f || std::fabs(p.y - 320.f) > 0.5f) moved = true;
    }
    EXPECT_TRUE(moved);
    Run(1.f);  // 4 rounds of 12 steps of 0.035 s and the way back: 1.715 s
    EXPECT_FLOAT_EQ(picture->getPositionX(), 568.f);
    EXPECT_FLOAT_EQ(picture->getPositionY(), 320.f);
    // A second shake while one runs starts from the centre again.
    bg->ShakeScreen();
    Run(0.1f);
    bg->ShakeScreen();
    Run(2.f);
    EXPECT_FLOAT_EQ(picture->getPositionX(), 568.f);
    EXPECT_FLOAT_EQ(picture->getPositionY(), 320.f);
}

TEST_F(TaskViewTest, BossNoticeShowsTheBannerForBossesOnly) {
    struct Case {
        unsigned char task;
        bool banner;
    };
    const Case cases[] = {{6, true}, {13, true}, {11, true}, {23, true}, {3, false}, {24, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.task));
        m_level->getUILayer()->removeChildByTag(BossNotice::kTag);
        const unsigned char rec[3] = {c.task, 1, 3};
        m_level->onDataEvent(SUB_S_TASK_NOTICE, rec, sizeof rec);
        EXPECT_EQ(m_level->getUILayer()->getChildByTag(BossNotice::kTag) != nullptr, c.banner);
    }
    Run(4.f);
    EXPECT_EQ(m_level->getUILayer()->getChildByTag(BossNotice::kTag), nullptr);
}

TEST_F(TaskViewTest, SlotRingFinishHandsOverToTheSlotRingGame) {
    Send(SUB_S_TASK_APPEAR, Appear(24));
    ASSERT_EQ(Swimming(24), 1);
    CMD_S_TaskAppear finish = Appear(24);
    finish.wBulletMulity = 10;
    finish.lValue = 10;  // the cell score
    Send(SUB_S_TASK_FINISH, finish);
    EXPECT_TRUE(GameViewLayer::m_bMary);
    EXPECT_EQ(Swimming(24), 0);
    EXPECT_EQ(m_level->getMaryView(), nullptr) << "the fish flies first";
    Run(2.f);  // spin 0.5 s, pulse 1 s, up 0.2 s
    ASSERT_NE(m_level->getMaryView(), nullptr);
    EXPECT_FALSE(m_level->getFishLayer()->isVisible());
}

// A level with the shell's services replaced by recorders.
class TaskServicesTest : public TaskLevelTest {
protected:
    void SetUp() override {
        TaskLevelTest::SetUp();
        LevelServices services;
        services.openPopup = [this](int id, engine::Scene*) { m_popups.push_back(id); };
        services.addGoldenToadButton = [this](engine::Node* ui) {
            ++m_toadButtons;
            EXPECT_EQ(ui, m_level->getUILayer());
        };
        m_level->removeFromParent();
        m_level = TollViewLayer::create(m_scene, std::move(services));
        m_level->setRequestTap([this](unsigned short sub, const void* data, unsigned short size) {
            const auto* p = static_cast<const unsigned char*>(data);
            m_requests.push_back({sub, std::vector<unsigned char>(p, p + size)});
        });
        m_level->setFrameStep([](int) {});
        engine::Director::getInstance().stepFrame(0.f);
        AddSwimAnimation();
    }
    std::vector<int> m_popups;
    int m_toadButtons = 0;
};

TEST_F(TaskServicesTest, WinEffectHooksOpenTheOffers) {
    WinEffects& effects = m_level->hud().effects();
    // A win of more than twice the multiple offers the golden toad.
    effects.addRoundEffect(255, 30, 10, false);
    EXPECT_EQ(m_toadButtons, 1);
    // The share after a big win goes through the UI's share: the screen is captured.
    const std::string shot =
        engine::FileUtils::getInstance().getWritablePath() + SharePopupLayer::kScreenFile;
    std::remove(shot.c_str());
    effects.openShare();
    EXPECT_TRUE(engine::FileUtils::getInstance().isFileExist(shot));
    // The compare offer needs the server's ready notification (127).
    effects.popCompareConfirm();
    EXPECT_TRUE(m_popups.empty());
    m_level->onDataEvent(SUB_S_COMPARE_START, nullptr, 0);
    effects.popCompareConfirm();
    EXPECT_EQ(m_popups, (std::vector<int>{35}));
    // Its popup did not open here: the level does not wait for it.
    EXPECT_FALSE(GameViewLayer::m_bCompare);
    EXPECT_FALSE(m_level->getUILayer()->isReadyCompare());
    // Closing the share popup with its back button offers the compare game.
    m_level->onDataEvent(SUB_S_COMPARE_START, nullptr, 0);
    m_popups.clear();
    m_level->getUILayer()->clickcallback(POPUP_SHARE, PopupTags::kBackButton);
    EXPECT_EQ(m_popups, (std::vector<int>{35}));
}

TEST_F(TaskServicesTest, GoldenToadFinishFliesItsIconToTheButton) {
    Send(SUB_S_TASK_APPEAR, Appear(25));
    ASSERT_EQ(Swimming(25), 1);
    CMD_S_TaskAppear finish = Appear(25);
    finish.wBulletMulity = 10;
    long sum = 0;
    for (FishSpace::FishSprite* s : SpritesOf(25)) sum += s->m_iLife;
    finish.lValue = static_cast<int32_t>(10 * sum);
    Send(SUB_S_TASK_FINISH, finish);
    const int fromWin = m_toadButtons;
    Run(3.f);
    EXPECT_EQ(m_toadButtons, fromWin + 1);
}

}  // namespace
}  // namespace viewtest

namespace viewtest {
namespace {

using SceneryTest = TaskLevelTest;

TEST_F(SceneryTest, WaveTilesCoverTheVisibleScreen) {
    struct Case {
        float right, top;
        int columns, rows;
    };
    const Case cases[] = {
        {1136.f, 640.f, 4, 4},       // the design view: 16 tiles
        {567.876f, 312.076f, 2, 2},  // exactly one tile: i < 2
        {1280.f, 720.f, 4, 4},       // a wider view
        {0.f, 0.f, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.right);
        EXPECT_EQ(WaveLayer::columns(c.right), c.columns);
        EXPECT_EQ(WaveLayer::rows(c.top), c.rows);
    }
    AddTestFrame("wave_frame_01.png", 256, 256);
    WaveLayer* waves = WaveLayer::create(m_level, 4);
    EXPECT_EQ(waves->tileCount(), 16u);
}

TEST_F(SceneryTest, TheTideSweepsWithTwoEmittersFreesFishAndIsReportedOnce) {
    FishSpace::FishSprite* behind = AddFish(kCarrier, 0, engine::Vec2{1000.f, 300.f});
    FishSpace::FishSprite* ahead = AddFish(kCarrier + 1, 0, engine::Vec2{100.f, 300.f});
    engine::RefPtr<FishSpace::FishSprite> keepBehind(behind), keepAhead(ahead);
    const unsigned char warn[2] = {1, 2};
    m_level->onDataEvent(SUB_S_TIDE, warn, sizeof warn);
    EXPECT_EQ(m_level->getBGLayer()->getPrepBG(), 2);
    const unsigned char come[2] = {0, 2};
    m_level->onDataEvent(SUB_S_TIDE, come, sizeof come);
    auto* tide = dynamic_cast<TideLayer*>(m_scene->getChildByTag(TollViewLayer::kTagTide));
    ASSERT_NE(tide, nullptr);
    EXPECT_EQ(tide->getChildrenCount(), 2u);
    Run(1.f);  // the wave has passed x 1000 but not x 100
    EXPECT_FALSE(behind->checkValid());
    EXPECT_TRUE(ahead->checkValid());
    EXPECT_TRUE(Of(SUB_C_TIDE_OVER).empty());
    Run(2.f);
    EXPECT_EQ(Of(SUB_C_TIDE_OVER).size(), 1u);
    EXPECT_EQ(m_scene->getChildByTag(TollViewLayer::kTagTide), nullptr);
    EXPECT_EQ(m_level->getBGLayer()->getNowBG(), 2);  // revealed 0.4 + 2 s after the tide came
    Run(1.f);
    EXPECT_EQ(Of(SUB_C_TIDE_OVER).size(), 1u);
}

}  // namespace
}  // namespace viewtest

namespace viewtest {
namespace {

using TaskCheckTest = TaskLevelTest;

// A finish whose win is not base x the sprites' multiples (x 2 doubled) is a
// failed check under "onTaskEvent"; the finish is shown all the same.
TEST_F(TaskCheckTest, AFinishWinThatDoesNotMatchItsSpritesIsLoggedAndShown) {
    struct Case {
        const char* what;
        int winPerSprite;  // coins per unit of the sprites' multiple
        bool doubled;
        bool logged;
    };
    const Case cases[] = {
        {"base x multiples", 10, false, false},
        {"doubled shot", 20, true, false},
        {"doubled win on a single shot", 20, false, true},
        {"one coin short", 9, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Send(SUB_S_TASK_APPEAR, Appear(3));
        long sum = 0;
        for (FishSpace::FishSprite* s : SpritesOf(3)) sum += s->m_iLife;
        ASSERT_GT(sum, 0);
        CMD_S_TaskAppear finish = Appear(3);
        finish.wBulletMulity = 10;
        finish.cbDouble = c.doubled ? 1 : 0;
        finish.lValue = static_cast<int32_t>(c.winPerSprite * sum);
        engine::ScopedLogCapture captured;
        Send(SUB_S_TASK_FINISH, finish);
        EXPECT_EQ(captured.contains("function:onTaskEvent"), c.logged);
        EXPECT_EQ(Swimming(3), 0);
        Run(2.5f);  // the formation has gone before the next case
    }
}

// The two-kind sweep (16) and the same-kind bomb (4) also pay for the
// ordinary fish of their kinds, which the view does not count among the
// finish's sprites: a win above the sprites' share is normal, one below it is
// still a failed check.
TEST_F(TaskCheckTest, AKindSweepsWinOnlyHasToCoverItsSprites) {
    struct Case {
        const char* what;
        int task;
        int extra;  // coins beyond base x the sprites' multiples
        bool logged;
    };
    const Case cases[] = {
        {"sweep: the sprites alone", 16, 0, false},
        {"sweep: ordinary fish of its kinds as well", 16, 70, false},
        {"sweep: short of the sprites", 16, -10, true},
        {"bomb: the carrier alone", 4, 0, false},
        {"bomb: other fish of its kind as well", 4, 50, false},
        {"bomb: short of the carrier", 4, -10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int counted = c.task == 4 ? kCarrier : c.task;
        if (c.task == 4) AddFish(kCarrier, 0, engine::Vec2{500.f, 300.f});
        Send(SUB_S_TASK_APPEAR, Appear(c.task));
        long sum = 0;
        for (FishSpace::FishSprite* s : SpritesOf(counted)) sum += s->m_iLife;
        ASSERT_GT(sum, 0);
        CMD_S_TaskAppear finish = Appear(c.task);
        finish.wBulletMulity = 10;
        finish.lValue = static_cast<int32_t>(10 * sum + c.extra);
        engine::ScopedLogCapture captured;
        Send(SUB_S_TASK_FINISH, finish);
        EXPECT_EQ(captured.contains("function:onTaskEvent"), c.logged);
        EXPECT_EQ(Swimming(counted), 0);
        Run(2.5f);
    }
}

// The golden-toad fish and the formations are paid multiples that the server
// draws afresh when they finish, not the multiples their sprites drew when
// they appeared. Their win passes when it is base (x 2 doubled) times a
// multiple their types can draw; the number shown is the one paid.
TEST_F(TaskCheckTest, AFreshlyDrawnMultipleOnlyHasToBeOneTheTypesCanDraw) {
    {
        std::ifstream in(m_dir.file("toll1_fish.conf"), std::ios::binary);
        std::string conf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        conf +=
            "[27]\nPLIST_NAME=f1.plist\nPOINT_INFO=0,0,10\nLIFE_GOLD_VALUE=60,120\n"
            "FRAME_PREFIX=f1\nANIM_NAME=f1_anim\n";
        m_dir.write("toll1_fish.conf", conf);
        FishSpace::FishConfInfo::reset();
        FishSpace::FishConfInfo::InitConfInfo(kToll);
    }
    struct Case {
        const char* what;
        int task;
        int multiple;  // the multiple the server paid, of the whole task
        bool doubled;
        bool logged;
    };
    const Case cases[] = {
        {"toad: lowest", 25, 60, false, false},
        {"toad: within", 25, 82, false, false},
        {"toad: highest", 25, 120, false, false},
        {"toad: doubled shot", 25, 97, true, false},
        {"toad: below its range", 25, 59, false, true},
        {"toad: above its range", 25, 121, false, true},
        {"three of a kind: within", 3, 3 * 75, false, false},
        {"three of a kind: above", 3, 3 * 120 + 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMD_S_TaskAppear appear = Appear(c.task);
        for (auto& t : appear.cbFishType) t = 0;
        appear.cbFishType[0] = 27;
        appear.lValue = 0;
        Send(SUB_S_TASK_APPEAR, appear);
        ASSERT_FALSE(SpritesOf(c.task).empty());
        CMD_S_TaskAppear finish = appear;
        finish.wBulletMulity = 10;
        finish.cbDouble = c.doubled ? 1 : 0;
        finish.lValue = c.multiple * 10 * (c.doubled ? 2 : 1);
        engine::ScopedLogCapture captured;
        Send(SUB_S_TASK_FINISH, finish);
        EXPECT_EQ(captured.contains("function:onTaskEvent"), c.logged);
        EXPECT_EQ(Swimming(c.task), 0);
        Run(2.5f);
    }
}

TEST_F(TaskCheckTest, TimeUpIsLoggedWithItsTask) {
    Send(SUB_S_TASK_APPEAR, Appear(0));
    engine::ScopedLogCapture captured;
    Send(SUB_S_TASK_TIMEUP, Appear(0));
    EXPECT_TRUE(captured.contains("time up task[0]"));
}

}  // namespace
}  // namespace viewtest
