// Skills from the level screen: buying (and every refusal), the button's
// running and cool-down states, lock-on choosing and following the nearest
// fish, the freeze, and auto-fire stopping on a change of cannon.
#include "Classes/fishworld/view/FishLayer.h"
#include "Classes/view/level/GunLayer.h"
#include "Classes/view/level/LockFish.h"
#include "Classes/view/level/Skill.h"
#include "Classes/view/level/UILayer.h"
#include "LevelFixture.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"

namespace viewtest {
namespace {

// Fixture for the skill tests: a running level whose player holds 1000 coins and 100 pearls, with
// the same skill table written to the server configuration and to the buttons. Purchases here pass
// through the level's request road, and Run then advances screen and server together.
class SkillsTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        SetRecord(1000, 1, 1000);
        // The pearls as the score panel learns them: rolled in, then stored.
        m_level->getServer()->GetUserScoreStatus()->lUserPearl = 100;
        // drawPearl takes a change, not a total, so it is handed the gap between the wanted 100
        // and what the view holds. The roll-in needs frames to finish, hence the 2.1 seconds
        // before the total is asserted.
        m_level->hud().drawPearl(100 - GameViewLayer::getPearl());
        Run(2.1);
        ASSERT_EQ(GameViewLayer::getPearl(), 100);
        // Durations, prices and cool-downs of skills 1..5, on both sides.
        const SkillInfo skills[5] = {
            {10, 5, 30}, {0, 0, 0}, {10, 5, 30}, {10, 5, 60}, {10, 20, 120}};
        for (int k = 1; k <= 5; ++k) {
            const SkillInfo& info = skills[k - 1];
            // Skill numbers start at 1 and the configuration array at 0. Both sides need the same
            // numbers, since the server times a skill's end while the button shows its price and
            // cool-down.
            ServerConfig::sharedCfg()->Skill[k - 1] = info;
            // initSkill wants the price before the duration, the reverse of the table above: skill
            // 5, listed as 10, 20, 120, goes in as price 20, duration 10, cool-down 120.
            if (Skill* button = ui()->getSkill(k))
                button->initSkill(m_level, static_cast<uint8_t>(k), info.Pearl, info.Time,
                                  info.CdTime);
        }
    }
    void TearDown() override {
        // The view's status is static and outlasts the level, so flags set by one test would
        // otherwise reach the next.
        GameViewLayer::resetStatus();
        LevelTest::TearDown();
    }
    // Writes the view's record and the server's score status together, so neither side can refuse
    // or accept a purchase on an old balance. No roll-in is involved, so no frames have to run.
    void SetPearls(long long pearls) {
        GameViewLayer::m_pUserGameInfo->lPearl = pearls;
        m_level->getServer()->GetUserScoreStatus()->lUserPearl = pearls;
    }
    UILayer* ui() { return m_level->getUILayer(); }
    // Frames of 1/60 s on the director (layers, schedulers, the server).
    static void Run(double seconds) {
        // Adding a half rounds to the nearest frame, so a product that lands just under a whole
        // number does not lose one: 2.1 seconds gives 126 frames.
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i)
            engine::Director::getInstance().stepFrame(1.f / 60.f);
    }
    // A finger on the screen at a design point.
    static void Tap(engine::Vec2 p) {
        engine::Director& d = engine::Director::getInstance();
        // The touch handlers take frame pixels, while buttons and fish are placed in design
        // coordinates.
        const engine::Vec2 px = d.getView().convertDesignToFrame(p);
        d.handleTouchBegan(1, px.x, px.y);
        d.handleTouchEnded(1, px.x, px.y);
    }
    size_t Requests(unsigned short sub) const { return Of(sub).size(); }
};

TEST_F(SkillsTest, TheTopAndBottomBarsHoldTheFiveButtonsWithTheirPrices) {
    for (int k = 1; k <= 5; ++k) {
        Skill* skill = ui()->getSkill(k);
        ASSERT_NE(skill, nullptr) << k;
        EXPECT_EQ(skill->price(), k == 2 ? 0 : (k == 5 ? 20 : 5)) << k;
        EXPECT_TRUE(skill->isPressable()) << k;
    }
    EXPECT_FLOAT_EQ(ui()->getSkill(1)->getBasePoint().x, GameViewLayer::offLeft(528.f));
    EXPECT_FLOAT_EQ(ui()->getSkill(4)->getBasePoint().x, GameViewLayer::offLeft(735.f));
}

TEST_F(SkillsTest, BuyingIsRefusedWithoutARequestInEachOfItsCases) {
    // The values sit right at the limits: 4 pearls is one short of the price of 5, and 199999
    // against 200000 coins pins the super cannon's threshold from both sides.
    struct Case {
        const char* why;
        int skill;
        long long pearls, coins;
        bool mary, doubled, light;
        bool sent;
    } cases[] = {
        {"bought", 3, 100, 1000, false, false, false, true},
        {"slot-ring game open", 3, 100, 1000, true, false, false, false},
        {"too few pearls: the shop instead", 3, 4, 1000, false, false, false, false},
        {"super cannon with the double cannon", 5, 100, 500000, false, true, false, false},
        {"super cannon below 200000 coins", 5, 100, 199999, false, false, false, false},
        {"super cannon with enough coins", 5, 100, 200000, false, false, false, true},
        {"chain lightning: only the tip", 4, 100, 1000, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetRecord(c.coins, 1, 1000);
        SetPearls(c.pearls);
        GameViewLayer::m_bMary = c.mary;
        GameViewLayer::m_cbDouble = c.doubled ? 1 : 0;
        GameViewLayer::m_bLight = c.light;
        m_requests.clear();
        // Calls the level directly instead of tapping, so the refusal comes from SendSkill and not
        // from a button that is running or cooling down.
        m_level->SendSkill(static_cast<unsigned char>(c.skill), c.skill == 5 ? 20 : 5);
        ASSERT_EQ(Requests(SUB_C_SKILL), c.sent ? 1u : 0u);
        if (c.sent) {
            // The request is a single byte, the skill number; the price passed to SendSkill is not
            // part of it.
            EXPECT_EQ(Of(SUB_C_SKILL)[0].bytes,
                      std::vector<unsigned char>{static_cast<unsigned char>(c.skill)});
        }
        GameViewLayer::resetStatus();
        // An accepted purchase leaves its skill running. Without this, skill 3 from the first case
        // would still be on when the next cases try to buy it, and they could be refused for the
        // wrong reason.
        for (int k = 1; k <= 5; ++k)
            if (GameViewLayer::getSkillStatus(k)) GameViewLayer::setSkillStatus(k, false);
    }
}

TEST_F(SkillsTest, AStartedSkillChargesItsPriceThenCoolsDownLessTheVipLevel) {
    m_level->getServer()->GetUserScoreStatus()->nVipLevel = 3;
    Skill* skill = ui()->getSkill(3);
    Tap(skill->getBasePoint());
    ASSERT_EQ(Requests(SUB_C_SKILL), 1u);
    // No frame has run since the tap: the request, the server's answer and the charge all happen
    // inside the touch call.
    EXPECT_TRUE(GameViewLayer::getSkillStatus(3));
    EXPECT_EQ(GameViewLayer::getPearl(), 95);  // the price, not the duration (10)
    EXPECT_TRUE(skill->checked());
    EXPECT_FALSE(skill->isPressable());
    // Pressing while it runs does nothing.
    Tap(skill->getBasePoint());
    EXPECT_EQ(Requests(SUB_C_SKILL), 1u);

    // The server ends it after its 10 s; the cool-down shows 30 s - VIP 3 = 27.
    Run(10.05);
    EXPECT_FALSE(GameViewLayer::getSkillStatus(3));
    EXPECT_EQ(skill->countdown(), 27);
    // The cool-down runs on director time: 2 seconds take 27 to 25, and the 25.1 seconds after
    // that pass zero with a small margin.
    Run(2.0);
    EXPECT_EQ(skill->countdown(), 25);
    EXPECT_FALSE(skill->isPressable());
    Run(25.1);
    EXPECT_EQ(skill->countdown(), 0);
    EXPECT_TRUE(skill->isPressable());
    Tap(skill->getBasePoint());
    EXPECT_EQ(Requests(SUB_C_SKILL), 2u);
}

TEST_F(SkillsTest, ACoolDownNoLongerThanTheVipLevelEndsAtOnce) {
    m_level->getServer()->GetUserScoreStatus()->nVipLevel = 6;
    Skill* skill = ui()->getSkill(4);
    // Price 5, duration 10, cool-down 5. With VIP level 6 the remainder is 5 - 6 = -1, which has
    // to count as finished rather than show a negative number or keep the button locked.
    skill->initSkill(m_level, 4, 5, 10, 5);
    skill->startCdTime();
    EXPECT_EQ(skill->countdown(), 0);
    EXPECT_FALSE(skill->checked());
}

TEST_F(SkillsTest, LockOnTakesTheNearestValuableFishAndKeepsItOverCheapOnes) {
    FishSpace::FishSprite* far = AddFish(300, 0, engine::Vec2{500.f, 400.f}, 60, 20);
    FishSpace::FishSprite* near = AddFish(301, 0, engine::Vec2{530.f, 400.f}, 60, 20);
    FishSpace::FishSprite* cheap = AddFish(302, 0, engine::Vec2{800.f, 400.f}, 30, 9);
    FishSpace::FishSprite* chest = AddFish(7, 0, engine::Vec2{900.f, 200.f}, 30, 50);
    // The point is 10 units from the fish at 530 and 20 from the one at 500, so the closer wins
    // although the other was added first. At x 470 the distances are 60 and 30, and the choice
    // flips.
    EXPECT_EQ(m_level->findLockFish(FishPoint{520.f, 400.f}), near);
    EXPECT_EQ(m_level->findLockFish(FishPoint{470.f, 400.f}), far);
    EXPECT_EQ(m_level->findLockFish(FishPoint{100.f, 600.f}), nullptr);

    GameViewLayer::setSkillStatus(1, true);
    EXPECT_TRUE(ui()->checkLockFish(engine::Vec2{520.f, 400.f}));
    EXPECT_EQ(ui()->getLockFish(), near);
    EXPECT_FALSE(ui()->checkLockFish(engine::Vec2{800.f, 400.f}));  // multiple 9
    // The chest has a multiple of 50, well above the cheap fish's 9, so it is not its value that
    // rules it out. A refused tap returns false and leaves the current lock in place, while a tap
    // on another valuable fish moves it.
    EXPECT_FALSE(ui()->checkLockFish(engine::Vec2{900.f, 200.f}));  // the chest
    EXPECT_EQ(ui()->getLockFish(), near);
    EXPECT_TRUE(ui()->checkLockFish(engine::Vec2{470.f, 400.f}));
    EXPECT_EQ(ui()->getLockFish(), far);

    // The lock goes when its fish dies or swims off the screen.
    far->m_iStatus = FishSpace::FISH_STATUS_DEAD;
    EXPECT_TRUE(ui()->getLockLayer()->checkLockRelease());
    EXPECT_EQ(ui()->getLockFish(), nullptr);
    ui()->lockFish(near);
    // This fish is still alive; its position left of the screen is enough to release the lock.
    near->setPosition(-200.f, 400.f);
    EXPECT_TRUE(ui()->getLockLayer()->checkLockRelease());
    EXPECT_EQ(ui()->getLockFish(), nullptr);
    (void)cheap;
    (void)chest;
}

TEST_F(SkillsTest, ALockOnShotComesOnlyAfterMoreThan300Milliseconds) {
    FishSpace::FishSprite* fish = AddFish(300, 0, engine::Vec2{568.f, 500.f}, 40, 20);
    Run(0.2);  // the gun gets ready
    ui()->lockFish(fish);
    LockFish* lock = ui()->getLockLayer();
    // Stepping autoLock by hand advances the lock's clock without a director frame, so the layer's
    // own schedule adds no time and the sums stay exact.
    for (int i = 0; i < 7; ++i) lock->autoLock(0.04f);
    EXPECT_EQ(lock->shots(), 0);  // 280 ms
    lock->autoLock(0.04f);        // 320 ms: the first shot, 20 ms carried over
    EXPECT_EQ(lock->shots(), 1);
    for (int i = 0; i < 6; ++i) lock->autoLock(0.04f);
    EXPECT_EQ(lock->shots(), 1);  // 20 + 240 ms
    Run(1.0);                     // its own 0.04-s steps: about three more
    // The 260 ms carried over plus one second gives time for more, but two further shots satisfy
    // the check, which leaves room for frame rounding.
    EXPECT_GE(lock->shots(), 3);
}

TEST_F(SkillsTest, ALockedFishCrossingTheScreenIsNettedByTheLockOnShots) {
    m_level->SendSkill(1, 5);
    ASSERT_TRUE(GameViewLayer::getSkillStatus(1));
    // A valuable fish crossing from left to right, among cheaper fish in the way.
    FishSpace::FishSprite* fish = AddFish(301, 0, engine::Vec2{150.f, 480.f}, 40, 30);
    AddFish(302, 0, engine::Vec2{568.f, 300.f}, 40, 2);
    Tap(fish->getPosition());
    ASSERT_EQ(ui()->getLockFish(), fish);
    // Drops the purchase and anything the locking tap sent, so that the counts below cover the
    // pursuit alone.
    m_requests.clear();
    int netsOnIt = 0;
    // The fish is moved by hand before each frame, 1.2 units at a time. Over 420 frames that is
    // 504 units, from x 150 to 654, so it stays on screen and the lock is not lost by leaving it.
    // At one shot per 300 ms or so, 7 seconds allow about 23 shots.
    for (int frame = 0; frame < 60 * 7 && ui()->getLockFish() == fish; ++frame) {
        fish->setPosition(fish->getPosition() + engine::Vec2{1.2f, 0.f});
        engine::Director::getInstance().stepFrame(1.f / 60.f);
    }
    for (const Request& r : Of(SUB_C_IMPACT)) {
        const auto impact = Read<CMD_C_Impact>(r.bytes);
        for (int i = 0; i < impact.wFishCount; ++i)
            if (impact.fish[i].iFishID == 301)
                ++netsOnIt;
            else
                ADD_FAILURE() << "a net caught fish " << impact.fish[i].iFishID;
    }
    EXPECT_GE(Requests(SUB_C_SHOT), 20u);
    // Lower than the shot count because the last bullets may still be in flight when the loop
    // ends. A catch of any other fish, such as 302 in the line of fire, has already failed the
    // test above.
    EXPECT_GE(netsOnIt, 18);
    EXPECT_GE(m_level->getStats().lockShots, 20);
}

TEST_F(SkillsTest, FreezeHoldsEveryFishUntilItsEnd) {
    FishSpace::FishSprite* fish = AddFish(300, 0, engine::Vec2{500.f, 400.f}, 30, 5);
    auto* swim =
        engine::RepeatForever::create(engine::MoveBy::create(1.f, engine::Vec2{10.f, 0.f}));
    // The tag marks this as the fish's track action, the one the freeze is expected to pause and
    // later resume.
    swim->setTag(FishSpace::FishSprite::kTagTrack);
    fish->runAction(swim);
    m_level->SendSkill(4, 5);
    ASSERT_TRUE(GameViewLayer::getSkillStatus(4));
    EXPECT_TRUE(m_level->getServer()->GetSkillOpen(4));
    EXPECT_TRUE(swim->isPaused());
    const engine::Vec2 held = fish->getPosition();
    // Long enough to show a leak, since an unpaused swim would drift 13 units, yet well inside the
    // 10 second duration, so the server does not end the freeze by itself.
    Run(1.3);
    EXPECT_NE(ui()->getChildByTag(UILayer::kTagFreeze), nullptr);
    EXPECT_EQ(fish->getPosition(), held);
    const unsigned char end = 4;
    // Delivers the end message by hand, its one byte being the skill number, and the checks follow
    // without another frame: the swim must resume and the freeze picture go within the handler.
    m_level->onDataEvent(SUB_S_SKILL_TIMEUP, &end, 1);
    EXPECT_FALSE(swim->isPaused());
    EXPECT_EQ(ui()->getChildByTag(UILayer::kTagFreeze), nullptr);
}

TEST_F(SkillsTest, AutoFireStartsOnItsButtonAndStopsWhenTheCannonChanges) {
    Skill* autoFire = ui()->getSkill(2);
    Tap(autoFire->getBasePoint());
    EXPECT_EQ(Requests(SUB_C_SKILL), 0u);  // local: no request
    EXPECT_TRUE(GameViewLayer::getSkillStatus(2));
    EXPECT_TRUE(m_level->getGunLayer()->isAutoFiring());
    m_requests.clear();
    Run(1.1);
    EXPECT_GE(Requests(SUB_C_SHOT), 3u);

    // The notification has to reach three places that hold the auto-fire state, namely the skill
    // status, the gun and the button. If one were missed, the gun could go on firing under a
    // button that shows off, or the reverse.
    engine::NotificationCenter::getInstance().postNotification("change_cannon");
    EXPECT_FALSE(GameViewLayer::getSkillStatus(2));
    EXPECT_FALSE(m_level->getGunLayer()->isAutoFiring());
    EXPECT_FALSE(autoFire->isAutoOn());
}

}  // namespace
}  // namespace viewtest
