/*
 * Checks the lookup and naming rules of FishHelper together with the cannon and scene tables in
 * g_GlobalUnits that several of them read. Most rules are tested on both sides of a threshold, so
 * a changed comparison shows up at once. NextCannonTest installs its own short ladder, because its
 * expected values depend on exactly which multiples exist. The scene is chosen through
 * g_GlobalUnits.m_cbToll, and the tables and the stored settings are shared state that a test must
 * set before it calls the code under test.
 */
#include <gtest/gtest.h>

#include <string>

#include "AccountsFixture.h"
#include "Classes/common/CommonSettings.h"
#include "Classes/common/LocalDataUtil.h"
#include "Classes/server/accounts/FishHelper.h"
#include "Classes/server/accounts/GlobalUnits.h"

using namespace accounts_test;

namespace {

// Adds nothing to the base fixture; tests such as LadderLookups rely on the tables being filled
// before they start.
class FishHelperTest : public AccountsTest {};

TEST_F(FishHelperTest, LevelFromExperience) {
    struct Case {
        long long exp;
        int level;
    };
    // Each bound belongs to the lower level: 50 is still level 1 and 51 is level 2. From level 14
    // to level 44 the bound doubles 30 times, 55520000 x 2^30 = 59614146068480000, so the values
    // need 64 bits.
    const Case cases[] = {{0, 1},
                          {50, 1},
                          {51, 2},
                          {200, 2},
                          {201, 3},
                          {55520000, 14},
                          {55520001, 15},
                          {111040001, 16},
                          {59614146068480000LL, 44},
                          {59614146068480001LL, 45}};
    for (const Case& c : cases) EXPECT_EQ(FishHelper::getLevel(c.exp), c.level) << c.exp;
    EXPECT_EQ(FishHelper::getLevelExp(15), 111040000);
    EXPECT_EQ(FishHelper::getLevelExp(44), 59614146068480000LL);
}

TEST_F(FishHelperTest, PipesAndBosses) {
    EXPECT_EQ(FishHelper::getPipeCount(499), 2);
    EXPECT_EQ(FishHelper::getPipeCount(500), 3);
    EXPECT_EQ(FishHelper::getPipeCount(1000), 3);
    EXPECT_EQ(FishHelper::getPipeCount(10000), 4);
    // The loop also covers the kinds that are not bosses, so an extra entry in the list fails as
    // surely as a missing one.
    for (int t = 0; t < 30; ++t) {
        const bool boss = t == 6 || t == 11 || t == 12 || t == 13 || t == 19 || t == 23;
        EXPECT_EQ(FishHelper::checkBoss(static_cast<uint8_t>(t)), boss) << t;
    }
}

// The ladder 1, 2, 5, 10, 20 with scene low cannon 1.
class NextCannonTest : public AccountsTest {
protected:
    // The ladder is set after the base SetUp so that these five multiples are the ones in force
    // when a test runs.
    void SetUp() override {
        AccountsTest::SetUp();
        g_GlobalUnits.setLockInfo({{1, 1, 0, 0, 0, 0},
                                   {2, 1, 0, 100, 0, 0},
                                   {5, 1, 0, 250, 0, 0},
                                   {10, 1, 0, 500, 0, 0},
                                   {20, 1, 0, 1000, 0, 0}},
                                  sampleScenes());
    }
};

TEST_F(NextCannonTest, PlusAndMinusWrapAroundTheLadder) {
    struct Case {
        bool up;
        uint16_t from;
        unsigned long coins;
        uint16_t expect;
    };
    // With 500 coins the whole ladder is open, and a multiple that is not on it moves to its
    // neighbour: 7 goes up to 10 or down to 5. With 2000 coins the list shrinks to 10 and 20, so
    // going down from 5 finds nothing lower and wraps to 20.
    const Case cases[] = {
        {true, 20, 500, 1},   {false, 1, 500, 20},   {true, 7, 500, 10},   {false, 7, 500, 5},
        {true, 2, 500, 5},    {false, 5, 500, 2},    {true, 25, 500, 1},   {false, 0, 500, 20},
        {true, 20, 2000, 10}, {false, 10, 2000, 20}, {false, 5, 2000, 20}, {true, 5, 2000, 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FishHelper::nextCannon(c.up, c.from, c.coins, 20), c.expect)
            << (c.up ? "up" : "down") << " from " << c.from << " with " << c.coins;
    }
    // The floor of 10 applies only once the player has unlocked 10 or more.
    EXPECT_EQ(FishHelper::nextCannon(true, 20, 2000, 9), 1);
}

TEST_F(NextCannonTest, SceneLowCannonBoundsTheList) {
    g_GlobalUnits.m_cbToll = 3;  // scene 3 needs multiple 20
    EXPECT_EQ(FishHelper::getSceneLowCannon(), 20);
    // The scene's minimum and the player's unlock are both 20, which leaves one multiple in the
    // list, so either direction ends there.
    EXPECT_EQ(FishHelper::nextCannon(true, 20, 500, 20), 20);
    EXPECT_EQ(FishHelper::nextCannon(false, 5, 500, 20), 20);
    g_GlobalUnits.m_cbToll = 9;  // no such scene
    EXPECT_EQ(FishHelper::getSceneLowCannon(), 1);
}

TEST_F(NextCannonTest, NearScoreCannon) {
    // The coins are divided by 50 and rounded down to a multiple on the ladder, then limited by
    // the unlock given as the first argument.
    EXPECT_EQ(FishHelper::getNearScoreCannon(100, 2600), 20);  // 52 -> 20
    EXPECT_EQ(FishHelper::getNearScoreCannon(5, 2600), 5);     // capped by the unlock
    EXPECT_EQ(FishHelper::getNearScoreCannon(20, 0), 1);       // nothing below: 1
    g_GlobalUnits.m_cbToll = 2;                                // needs multiple 10
    // 100 / 50 = 2 would select cannon 2, but the scene's minimum raises it to 10.
    EXPECT_EQ(FishHelper::getNearScoreCannon(20, 100), 10);
}

TEST_F(FishHelperTest, LadderLookups) {
    ASSERT_NE(g_GlobalUnits.getLockCannon(20), nullptr);
    EXPECT_EQ(g_GlobalUnits.getLockCannon(20)->lScorePrice, 1000);
    // The exact lookups return null for a multiple that is not on the ladder, even when higher
    // ones exist, so callers have to test the result. findNearCannon() below rounds down instead:
    // 999 gives 500.
    EXPECT_EQ(g_GlobalUnits.getLockCannon(3), nullptr);
    ASSERT_NE(g_GlobalUnits.getNextLockCannon(20), nullptr);
    EXPECT_EQ(g_GlobalUnits.getNextLockCannon(20)->wCannon, 50);
    EXPECT_EQ(g_GlobalUnits.getNextLockCannon(1000), nullptr);
    EXPECT_EQ(g_GlobalUnits.getNextLockCannon(3), nullptr);
    EXPECT_EQ(g_GlobalUnits.findNearCannon(999), 500);
    EXPECT_EQ(g_GlobalUnits.findNearCannon(0), 1);
    EXPECT_EQ(g_GlobalUnits.getTollChest(7), nullptr);
}

TEST_F(FishHelperTest, LockIniIsReadIntoTheTables) {
    // loadLockInfo() keeps tables that are already filled, so they must be emptied first or the
    // file written below would not be read.
    g_GlobalUnits.clearLockInfo();
    m_dir.write("lock.ini",
                "[CANNON]\nlock0=1,1,9,0,0,0\nlock1=2,1,9,7,8,100\nlock2=5,2,0,0,0,250\n"
                "lock3=0,0,0,0,0,0\nlock4=10,3,0,0,0,500\n"
                "[SCENE]\ntoll1=0,1,0\ntoll2=50,10,1\ntoll4=9,9,9\n");
    engine::FileUtils::getInstance().setSearchPaths({m_dir.path()});
    ASSERT_TRUE(g_GlobalUnits.loadLockInfo());
    const auto& ladder = g_GlobalUnits.getLockCannonList();
    ASSERT_EQ(ladder.size(), 3u);  // stops at the multiple 0
    EXPECT_EQ(ladder[1].wCannon, 2);
    EXPECT_EQ(ladder[1].cbNeedLevel, 1);
    EXPECT_EQ(ladder[1].lPearlPrice, 0);  // never read from the file
    // The third number in the file, 9, is skipped, and the score price is the last one:
    // 2,1,9,7,8,100 gives lFourth 7, lFifth 8 and lScorePrice 100.
    EXPECT_EQ(ladder[1].lFourth, 7);
    EXPECT_EQ(ladder[1].lFifth, 8);
    EXPECT_EQ(ladder[1].lScorePrice, 100);
    const auto& scenes = g_GlobalUnits.getTollChestList();
    ASSERT_EQ(scenes.size(), 2u);  // stops at the absent toll3
    // The scene number comes from the key name toll2, not from the values after it.
    EXPECT_EQ(scenes[1].cbToll, 2);
    EXPECT_EQ(scenes[1].lPearlPrice, 50);
    EXPECT_EQ(scenes[1].lNeedCannon, 10);
    EXPECT_EQ(scenes[1].lThird, 1);
    // Read once: a second call keeps the tables.
    m_dir.write("lock.ini", "[CANNON]\nlock0=1,1,0,0,0,0\n");
    EXPECT_TRUE(g_GlobalUnits.loadLockInfo());
    EXPECT_EQ(g_GlobalUnits.getLockCannonList().size(), 3u);
    engine::FileUtils::getInstance().setSearchPaths({});
}

TEST_F(FishHelperTest, SettingsComeFromTheStore) {
    // A local object keeps the flags of g_GlobalUnits out of this test, while the store and
    // commonSettings() are still shared.
    CGlobalUnits units;
    units.loadSetUp();  // nothing stored: the defaults stay
    EXPECT_FALSE(units.bOpenMusic());
    const bool flags[3] = {true, false, true};
    LocalDataUtil::setSetUp(flags, 3);
    units.loadSetUp();
    EXPECT_TRUE(units.bOpenMusic());
    EXPECT_FALSE(units.bOpenEffect());
    EXPECT_TRUE(units.bOpenSmooth());
    EXPECT_TRUE(commonSettings().bOpenMusic());  // handed to the sound switches
    EXPECT_FALSE(commonSettings().bOpenEffect());
    LocalDataUtil::setSetUp(flags, 2);  // malformed for three flags: ignored
    // The flag is turned off by hand because the rejected data holds true in first place; it stays
    // false only if nothing was taken over.
    units.m_bSetUp[0] = false;
    units.loadSetUp();
    EXPECT_FALSE(units.bOpenMusic());
}

TEST_F(FishHelperTest, VipFromPaidMoney) {
    // Thresholds 0, 10, 50, 100, 200, 500, 1000, 2000, 5000, 10000.
    EXPECT_EQ(FishHelper::getVIP(0), 0);
    // The level is the index of the highest threshold reached: 9 falls short of 10 and stays at 0,
    // while 9999 reaches 5000 and gives 8.
    EXPECT_EQ(FishHelper::getVIP(9), 0);
    EXPECT_EQ(FishHelper::getVIP(10), 1);
    EXPECT_EQ(FishHelper::getVIP(36), 1);
    EXPECT_EQ(FishHelper::getVIP(9999), 8);
    EXPECT_EQ(FishHelper::getVIP(10000), 9);
    int level = 4;
    // Beyond the table the search reports failure and leaves level as it was, so a caller can keep
    // the level it already had.
    EXPECT_FALSE(FishHelper::findVIP(20000, level));
    EXPECT_EQ(level, 4);
}

TEST_F(FishHelperTest, GiftPackSwitch) {
    UserScoreStatus status{};
    // The pack is offered only while the configuration switch is on and the player's nGiftPack is
    // still 0; the checks below turn off one condition at a time.
    ServerConfig::sharedCfg()->open_gift_pack = true;
    EXPECT_TRUE(FishHelper::checkOpenGiftPack(status));
    status.nGiftPack = 1;
    EXPECT_FALSE(FishHelper::checkOpenGiftPack(status));
    status.nGiftPack = 0;
    ServerConfig::sharedCfg()->open_gift_pack = false;
    EXPECT_FALSE(FishHelper::checkOpenGiftPack(status));
}

TEST_F(FishHelperTest, PictureNames) {
    char out[64];
    FishHelper::getCannonName(out, sizeof(out), 3, true, true);
    EXPECT_STREQ(out, "gun_g_3.png");
    FishHelper::getCannonName(out, sizeof(out), 3, false, true);
    EXPECT_STREQ(out, "gun_d_3.png");
    FishHelper::getCannonName(out, sizeof(out), 7, false, false);
    EXPECT_STREQ(out, "gun_c_7.png");
    // The first number follows the cannon multiple and the second is 2 x index + 1, so index 4
    // gives 09 and index 5 gives 11.
    FishHelper::getBulletName(out, sizeof(out), 100, 0, false);
    EXPECT_STREQ(out, "bullet02_01.png");
    FishHelper::getBulletName(out, sizeof(out), 500, 4, false);
    EXPECT_STREQ(out, "bullet03_09.png");
    FishHelper::getBulletName(out, sizeof(out), 500, 5, false);
    EXPECT_STREQ(out, "bullet03_11.png");
    FishHelper::getBulletName(out, sizeof(out), 10000, 3, true);
    EXPECT_STREQ(out, "bullet14_01.png");
    FishHelper::getBulletAnimName(out, sizeof(out), 10, 2, false);
    EXPECT_STREQ(out, "bullet_anim023");
    FishHelper::getBulletAnimName(out, sizeof(out), 10, 2, true);
    EXPECT_STREQ(out, "bullet_anim121");
    // The flag outranks the multiple: 10000 gives net1 with it and net2 without it.
    FishHelper::getNetName(out, sizeof(out), true, 10000);
    EXPECT_STREQ(out, "net1.png");
    FishHelper::getNetName(out, sizeof(out), false, 10000);
    EXPECT_STREQ(out, "net2.png");
    FishHelper::getNetName(out, sizeof(out), false, 20);
    EXPECT_STREQ(out, "net0.png");
    FishHelper::getFishFrame("fish7", true, out, sizeof(out));
    EXPECT_STREQ(out, "fish7_01.png");
    FishHelper::getFishFrame("fish7", false, out, sizeof(out));
    EXPECT_STREQ(out, "fish7.png");
    FishHelper::ToPngName("lobby_bg.jpg", out, sizeof(out));
    EXPECT_STREQ(out, "lobby_bg.png");
    // A name without an extension gets .png appended, while an existing extension is replaced.
    FishHelper::ToPngName("noext", out, sizeof(out));
    EXPECT_STREQ(out, "noext.png");
}

TEST_F(FishHelperTest, ScrambledValuesRoundTrip) {
    // Zero, a value with all bits set and one wider than 32 bits would expose a lost sign or a cut
    // upper half.
    for (int64_t v : {int64_t{0}, int64_t{-1}, int64_t{123456789012345LL}}) {
        EXPECT_EQ(FishHelper::decypt(FishHelper::encypt(v)), v);
        uint8_t bytes[8];
        FishHelper::DataToByte(v, bytes);
        EXPECT_EQ(FishHelper::ByteToData(bytes), v);
    }
}

}  // namespace
