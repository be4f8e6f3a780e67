// The road of a shot: the request goes out, the bullet flies only when the
// server has accepted it (102); the automatic cannon change.
#include "Classes/shell/popup/ToolTips.h"
#include "Classes/view/level/BulletLayer.h"
#include "Classes/view/level/BulletSprite.h"
#include "Classes/view/level/GunLayer.h"
#include "Classes/view/level/UILayer.h"
#include "LevelFixture.h"
#include "engine/graphics/LabelAtlas.h"

namespace viewtest {
namespace {

using TollViewShotTest = LevelTest;

TEST_F(TollViewShotTest, BulletAppearsOnlyAfterTheServerAcceptsTheShot) {
    // The view's record holds 1000 coins, so the view lets the shot go out. Only the server's own
    // count, emptied below, stands in its way.
    SetRecord(1000, 1, 1000);
    // The server's coins run out: it refuses, so no bullet flies.
    m_level->getServer()->GetUserScoreStatus()->lUserScore = 0;
    m_requests.clear();
    m_level->fire(FishPoint{568.f, 50.f}, 0.3f);
    ASSERT_EQ(Of(SUB_C_SHOT).size(), 1u);
    EXPECT_TRUE(m_level->getBulletLayer()->getActiveList().empty());

    // Notification 102 (the accepted shot) launches it.
    CMD_C_Shot echo = Read<CMD_C_Shot>(Of(SUB_C_SHOT)[0].bytes);
    // The request and the notification share one layout, so the bytes sent can be handed back
    // unchanged. The angle 0.3 and the multiple 1 checked below have made that round trip.
    m_level->onDataEvent(SUB_S_SHOT, &echo, sizeof echo);
    ASSERT_EQ(m_level->getBulletLayer()->getActiveList().size(), 1u);
    BulletSprite* bullet = m_level->getBulletLayer()->findBullet(echo.wBulletID);
    ASSERT_NE(bullet, nullptr);
    EXPECT_NEAR(bullet->m_fAngle, 0.3f, 1e-6f);
    EXPECT_EQ(bullet->m_iMulity, 1);
}

// Here the server has coins and accepts within the call to fire, so both bullets are in flight
// without a frame being stepped.
TEST_F(TollViewShotTest, AcceptedShotFliesAndIsCharged) {
    SetRecord(1000, 1, 1000);
    m_requests.clear();
    // Read before firing, because this is the number the first shot will take.
    const uint16_t first = GameViewLayer::m_wMaxShotID;
    m_level->fire(FishPoint{568.f, 50.f}, 0.f);
    m_level->fire(FishPoint{568.f, 50.f}, 0.f);
    const auto shots = Of(SUB_C_SHOT);
    ASSERT_EQ(shots.size(), 2u);
    const CMD_C_Shot a = Read<CMD_C_Shot>(shots[0].bytes);
    const CMD_C_Shot b = Read<CMD_C_Shot>(shots[1].bytes);
    EXPECT_EQ(shots[0].bytes.size(), 20u);
    EXPECT_EQ(a.wBulletID, first);
    // The cast keeps the sum in 16 bits: after 65535 the next number is 0.
    EXPECT_EQ(b.wBulletID, static_cast<uint16_t>(first + 1));
    EXPECT_EQ(a.wShotMulity, 1);
    EXPECT_EQ(m_level->getBulletLayer()->getActiveList().size(), 2u);
    EXPECT_EQ(m_level->getStats().shotsAccepted, 2);
    // Two shots at multiple 1 take 1000 down to 998.
    EXPECT_EQ(GameViewLayer::getScore(), 998);
    // The bullet starts 70 ahead of the cannon and flies up at 650 units/s.
    BulletSprite* bullet = m_level->getBulletLayer()->findBullet(a.wBulletID);
    ASSERT_NE(bullet, nullptr);
    // Fired from y 50, the bullet starts at 50 + 70 = 120. A step of 0.1 s adds 650 x 0.1 = 65,
    // which gives 185. Angle 0 is straight up, so the whole distance shows in y.
    EXPECT_NEAR(bullet->getPositionY(), 120.f, 1e-3f);
    bullet->step(0.1f);
    EXPECT_NEAR(bullet->getPositionY(), 185.f, 0.01f);
}

TEST_F(TollViewShotTest, TooFewCoinsSendNoShotButAskForACheaperCannon) {
    // 150 coins cannot pay for cannon 200 but do cover the 100 that is asked for instead.
    SetRecord(150, 200, 1000);
    m_requests.clear();
    m_level->fire(FishPoint{568.f, 50.f}, 0.f);
    EXPECT_TRUE(Of(SUB_C_SHOT).empty());
    const auto changes = Of(SUB_C_CHANGE_CANNON);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].bytes.size(), 6u);
    EXPECT_EQ(Read<CMD_C_ChangeCannon>(changes[0].bytes).wCannon, 100);
}

TEST_F(TollViewShotTest, SuperOrDoubleCannonOnlyShowsTheTip) {
    // The same shortage as in the test before, where a cheaper cannon was requested. Only the
    // state set below makes the difference.
    SetRecord(150, 200, 1000);
    GameViewLayer::setSkillStatus(5, true);
    m_requests.clear();
    m_level->autoChangeCannon();
    EXPECT_TRUE(Of(SUB_C_CHANGE_CANNON).empty());
    EXPECT_NE(m_level->getUILayer()->getChildByTag(UILayer::kTagTip), nullptr);

    // Skill 5 goes off before m_cbDouble comes on, so each state has to hold back the request by
    // itself.
    GameViewLayer::setSkillStatus(5, false);
    GameViewLayer::m_cbDouble = 1;
    // Without this the tip from the first half would satisfy the last check.
    m_level->getUILayer()->removeChildByTag(UILayer::kTagTip);
    m_level->autoChangeCannon();
    EXPECT_TRUE(Of(SUB_C_CHANGE_CANNON).empty());
    EXPECT_NE(m_level->getUILayer()->getChildByTag(UILayer::kTagTip), nullptr);
    // Static state, so it must be put back for the tests that follow.
    GameViewLayer::m_cbDouble = 0;
}

TEST_F(TollViewShotTest, ChangeCannonNotificationShowsTheCannonAndStoresIt) {
    SetRecord(1000, 1, 1000);
    const uint8_t before = GameViewLayer::getChangeCount();
    CMD_S_ChangeCannon change{};
    change.wCannon = 500;
    m_level->onDataEvent(SUB_S_CHANGE_CANNON, &change, sizeof change);
    EXPECT_EQ(GameViewLayer::getCannon(), 500);
    // The counter runs from 0 to 5 and starts over: a change at 5 brings it to 0.
    EXPECT_EQ(GameViewLayer::getChangeCount(), (before + 1) % 6);
    EXPECT_STREQ(m_level->getGunLayer()->getFrameName(), "gun_c_3.png");
    // The multiple under the cannon reads the new cannon, on the same label.
    auto* shown = dynamic_cast<engine::LabelAtlas*>(
        m_level->getUILayer()->getChildByTag(UILayer::kTagMulity));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getString(), "500");
    change.wCannon = 20;
    m_level->onDataEvent(SUB_S_CHANGE_CANNON, &change, sizeof change);
    // The label must be the very same object, updated in place. Going from "500" to "20" also
    // shows that a shorter text leaves no old digit behind.
    EXPECT_EQ(m_level->getUILayer()->getChildByTag(UILayer::kTagMulity), shown);
    EXPECT_EQ(shown->getString(), "20");
}

}  // namespace
}  // namespace viewtest

namespace viewtest {
namespace {

// Stepping down to the level's lowest multiple points the tip at the cannon.
TEST_F(TollViewShotTest, TheLowestCannonTipPointsAtTheCannon) {
    SetRecord(1000, 10, 1000);
    // The false asks for a step down from cannon 10.
    m_level->getUILayer()->changeCannon(false, 0);
    auto* tip = dynamic_cast<ToolTips*>(m_level->getUILayer()->getChildByTag(UILayer::kTagTip));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getText(), GameViewLayer::GetText("tip_is_low_gun"));
    const engine::Vec2 cannon = m_level->getGunLayer()->getCannonSprite()->getPosition();
    // Up to 10.5 units off on each axis is accepted, so the test fixes what the tip points at and
    // not its exact spot.
    EXPECT_NEAR(tip->getAnchor().x, cannon.x, 10.5f);
    EXPECT_NEAR(tip->getAnchor().y, cannon.y, 10.5f);
}

}  // namespace
}  // namespace viewtest
