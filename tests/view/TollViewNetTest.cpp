// Nets and hit tests: a bullet over a fish opens nets, a net group reports
// its fish once, catch results, the scope-bomb blast and lock-on; the pass
// through the hit grid sends what a walk over every fish sends.
#include <random>

#include "Classes/view/level/BulletLayer.h"
#include "Classes/view/level/BulletSprite.h"
#include "Classes/view/level/NetLayer.h"
#include "Classes/view/level/NetSprite.h"
#include "Classes/view/level/UILayer.h"
#include "LevelFixture.h"

namespace viewtest {
namespace {

// Drives shots, nets and catch results through the level's own entry points instead of waiting for
// frames to pass. BulletAt sends a shot message and moves the resulting bullet to the wanted spot.
// From there a test opens a net group and probes it, or lets collision() do both, and reads the
// impact requests back from the fixture's record. DeliverCatch covers the way back: its message
// names a shot, and fish are caught only if a net group of that shot is still open.
class TollViewNetTest : public LevelTest {
protected:
    // A flying bullet of shot `id` (multiple 1: two barrels) placed at p.
    BulletSprite* BulletAt(uint16_t id, engine::Vec2 p) {
        CMD_C_Shot shot{};
        shot.wBulletID = id;
        shot.wShotMulity = 1;
        shot.fPosX = 568.f;
        shot.fPosY = 50.f;
        // The shot enters as a server message, so the bullet is built and registered by the level
        // itself before it is looked up.
        m_level->onDataEvent(SUB_S_SHOT, &shot, sizeof shot);
        BulletSprite* bullet = m_level->getBulletLayer()->findBullet(id);
        bullet->setPosition(p);
        bullet->setRotation(0.f);
        return bullet;
    }
    // Caught: dead, or (without its animation in the tests) already given up.
    static void ExpectDying(const FishSpace::FishSprite* fish) {
        EXPECT_TRUE(fish->m_iStatus == FishSpace::FISH_STATUS_DEAD ||
                    fish->m_iStatus == FishSpace::FISH_STATUS_ERROR)
            << fish->m_iStatus;
    }
    // A catch result for shot `bullet` announcing `announced` fish and
    // carrying one fish record (300, 0): exactly the bytes of one record.
    void DeliverCatch(uint16_t bullet, long win, uint16_t announced) {
        unsigned char bytes[CMD_S_FishDead::kHeaderSize + 8] = {0};
        CMD_S_FishDead dead{};
        dead.wBulletID = bullet;
        dead.lWinScore = win;
        dead.wDeadCount = announced;
        dead.fish[0] = CMD_FishKey{300, 0};
        // Copies the header and fish[0] only, however much room the struct has for more records.
        std::memcpy(bytes, &dead, sizeof bytes);
        m_level->onDataEvent(SUB_S_FISH_DEAD, bytes, sizeof bytes);
    }
    std::vector<std::pair<int, int>> Listed(const Request& r) {
        // Works on a fixed-size copy, so wFishCount must not exceed the room in the struct's fish
        // array.
        const CMD_C_Impact impact = Read<CMD_C_Impact>(r.bytes);
        std::vector<std::pair<int, int>> out;
        for (int i = 0; i < impact.wFishCount; ++i)
            out.emplace_back(impact.fish[i].iFishID, impact.fish[i].iMemberIndex);
        return out;
    }
};

TEST_F(TollViewNetTest, BulletOverAFishOpensOneNetPerBarrel) {
    SetRecord(1000, 1, 1000);
    AddFish(300, 0, engine::Vec2{500.f, 300.f});
    // 5 units from the fish's centre, well inside its radius of 20.
    BulletAt(9, engine::Vec2{505.f, 300.f});
    m_level->collision();
    EXPECT_TRUE(m_level->getBulletLayer()->getActiveList().empty());
    ASSERT_EQ(m_level->getNetLayer()->getGroups().size(), 1u);
    const NetGroup* group = m_level->getNetLayer()->getGroups()[0];
    EXPECT_EQ(group->m_iMainID, 9);
    ASSERT_EQ(group->m_vcNet.size(), 2u);
    // Two nets stand 44 to either side of the bullet's x of 505, at 461 and 549.
    EXPECT_NEAR(group->m_vcNet[0]->getPositionX(), 505.f - 44.f, 1e-3f);
    EXPECT_NEAR(group->m_vcNet[1]->getPositionX(), 505.f + 44.f, 1e-3f);
}

TEST_F(TollViewNetTest, NetGroupReportsEachFishOnceInOneImpact) {
    SetRecord(1000, 1, 1000);
    AddFish(300, 0, engine::Vec2{500.f, 300.f});
    AddFish(301, 2, engine::Vec2{500.f, 330.f});
    BulletSprite* bullet = BulletAt(9, engine::Vec2{500.f, 300.f});
    NetGroup* group = m_level->getNetLayer()->bulletHit(bullet);
    ASSERT_NE(group, nullptr);
    m_level->getNetLayer()->update(0.15f);  // fully open: probe radius 50
    m_requests.clear();
    m_level->shots().checkNet(group);
    const auto impacts = Of(SUB_C_IMPACT);
    ASSERT_EQ(impacts.size(), 1u);
    // Both nets touch both fish; each is listed once.
    EXPECT_EQ(Listed(impacts[0]), (std::vector<std::pair<int, int>>{{300, 0}, {301, 2}}));
    EXPECT_EQ(impacts[0].bytes.size(), CMD_C_Impact::sizeFor(2));
    EXPECT_EQ(Read<CMD_C_Impact>(impacts[0].bytes).wBulletID, 9);
    EXPECT_EQ(Read<CMD_C_Impact>(impacts[0].bytes).cbScopeBomb, 0);
    EXPECT_TRUE(group->m_bChecked);
    // A checked group is not reported again.
    m_level->shots().checkNet(group);
    EXPECT_EQ(Of(SUB_C_IMPACT).size(), 1u);
}

TEST_F(TollViewNetTest, EmptyNetWaitsForAFishToSwimIn) {
    SetRecord(1000, 1, 1000);
    BulletSprite* bullet = BulletAt(9, engine::Vec2{500.f, 300.f});
    NetGroup* group = m_level->getNetLayer()->bulletHit(bullet);
    m_level->getNetLayer()->update(0.15f);
    m_requests.clear();
    m_level->shots().checkNet(group);
    EXPECT_TRUE(Of(SUB_C_IMPACT).empty());
    AddFish(300, 0, engine::Vec2{500.f, 310.f});
    m_level->shots().checkNet(group);
    EXPECT_EQ(Of(SUB_C_IMPACT).size(), 1u);
}

TEST_F(TollViewNetTest, CatchResultKillsTheListedFishOfALiveNet) {
    SetRecord(1000, 1, 1000);
    FishSpace::FishSprite* fish = AddFish(300, 0, engine::Vec2{500.f, 300.f});
    BulletSprite* bullet = BulletAt(9, engine::Vec2{500.f, 300.f});
    m_level->getNetLayer()->bulletHit(bullet);
    // Shot 9 is the id of the group just opened, and that match lets the record (300, 0) take
    // effect.
    DeliverCatch(9, 2, 1);
    ExpectDying(fish);
    EXPECT_EQ(m_level->getStats().kills, 1);
}

TEST_F(TollViewNetTest, CatchResultForAVanishedNetIsDropped) {
    SetRecord(1000, 1, 1000);
    FishSpace::FishSprite* fish = AddFish(300, 0, engine::Vec2{500.f, 300.f});
    // No group of shot 4242 is open, so the fish swims on although the record names it.
    DeliverCatch(4242, 2, 1);
    EXPECT_EQ(fish->m_iStatus, FishSpace::FISH_STATUS_SWIM);
    EXPECT_EQ(m_level->getStats().kills, 0);
}

TEST_F(TollViewNetTest, CatchResultNeverReadsPastTheBytesReceived) {
    SetRecord(1000, 1, 1000);
    FishSpace::FishSprite* fish = AddFish(300, 0, engine::Vec2{500.f, 300.f});
    BulletSprite* bullet = BulletAt(9, engine::Vec2{500.f, 300.f});
    m_level->getNetLayer()->bulletHit(bullet);
    DeliverCatch(9, 0, 3);  // three fish announced, one sent
    ExpectDying(fish);
    // Only the record that arrived counts; the two announced but not sent add no kills.
    EXPECT_EQ(m_level->getStats().kills, 1);
}

TEST_F(TollViewNetTest, BombFishBringsItsBlastReport) {
    SetRecord(1000, 1, 1000);
    FishSpace::FishSprite* bomb = AddFish(0, 0, engine::Vec2{500.f, 300.f});
    FishSpace::FishSprite* near = AddFish(300, 0, engine::Vec2{520.f, 300.f});
    AddFish(301, 0, engine::Vec2{600.f, 300.f});  // within 150 of the bomb
    AddFish(200, 0, engine::Vec2{510.f, 310.f});  // a task fish: not in the blast
    AddFish(302, 0, engine::Vec2{900.f, 300.f});  // far away
    m_requests.clear();
    m_level->shots().sendGameMsgImpact({bomb, near, near}, 9, 0);
    const auto impacts = Of(SUB_C_IMPACT);
    ASSERT_EQ(impacts.size(), 2u);
    EXPECT_EQ(Read<CMD_C_Impact>(impacts[0].bytes).cbScopeBomb, 0);
    EXPECT_EQ(Listed(impacts[0]), (std::vector<std::pair<int, int>>{{0, 0}, {300, 0}}));
    EXPECT_EQ(Read<CMD_C_Impact>(impacts[1].bytes).cbScopeBomb, 1);
    EXPECT_EQ(Listed(impacts[1]), (std::vector<std::pair<int, int>>{{0, 0}, {300, 0}, {301, 0}}));
}

TEST_F(TollViewNetTest, LockedFishLetsBulletsPassThroughOthers) {
    SetRecord(1000, 1, 1000);
    AddFish(300, 0, engine::Vec2{500.f, 300.f});
    FishSpace::FishSprite* locked = AddFish(301, 0, engine::Vec2{800.f, 300.f});
    m_level->getUILayer()->lockFish(locked);
    BulletSprite* bullet = BulletAt(9, engine::Vec2{500.f, 300.f});
    EXPECT_FALSE(m_level->shots().checkBullet(bullet));
    bullet->setPosition(800.f, 300.f);
    EXPECT_TRUE(m_level->shots().checkBullet(bullet));
    m_level->getUILayer()->lockFish(nullptr);
}

TEST_F(TollViewNetTest, ProbeTouchesAtExactlyTheSumOfRadii) {
    FishSpace::FishSprite* fish = AddFish(300, 0, engine::Vec2{500.f, 300.f}, 20);
    EXPECT_TRUE(ShotFlow::fishDisTest(fish, engine::Vec2{530.f, 340.f}, 30));  // 50 = 20 + 30
    EXPECT_FALSE(ShotFlow::fishDisTest(fish, engine::Vec2{530.f, 340.f}, 29));
}

// A crowded random scene (fish of every size, some turned, dying or
// shadows, a bomb fish among them) under many bullets, then under their open
// nets: every request of the passes, bytes and order, with the grid and
// without it. Which fish a net lists first decides the bomb's report and the
// order of the impact's entries, so both must match exactly.
TEST_F(TollViewNetTest, GridPassSendsWhatAWalkOverEveryFishSends) {
    auto run = [this](unsigned seed, bool grid) {
        SetRecord(1000000, 1, 1000);
        m_level->shots().setHitGrid(grid);
        std::mt19937 rng(seed);
        auto uniform = [&](float lo, float hi) {
            return std::uniform_real_distribution<float>(lo, hi)(rng);
        };
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        for (int i = 0; i < 160; ++i) {
            // Ids above 254 are spawned fish; a few task ids and one bomb (0).
            const int id = i == 7 ? 0 : (i % 23 == 0 ? 100 + i : 300 + i);
            FishSpace::FishSprite* fish =
                AddFish(id, i % 3, engine::Vec2{uniform(-40.f, 1176.f), uniform(-40.f, 680.f)},
                        pick(4, 70));
            if (pick(0, 2) == 0)
                fish->m_vcPoint.push_back({pick(-60, 60), pick(-60, 60), pick(0, 40)});
            fish->setRotation(uniform(0.f, 360.f));
            if (i % 17 == 0) fish->m_iStatus = FishSpace::FISH_STATUS_DEAD;
            if (i % 29 == 0) fish->setShadow(true);
        }
        for (int b = 0; b < 60; ++b)
            BulletAt(static_cast<uint16_t>(20 + b),
                     engine::Vec2{uniform(0.f, 1136.f), uniform(0.f, 640.f)});
        m_requests.clear();
        m_level->collision();  // bullets open nets, the nets list their fish
        m_level->getNetLayer()->update(0.15f);
        m_level->collision();  // the nets fully open: groups still empty try again
        return m_requests;
    };
    for (unsigned seed : {11u, 12u, 13u}) {
        SCOPED_TRACE(seed);
        const std::vector<Request> withGrid = run(seed, true);
        TearDown();
        SetUp();
        const std::vector<Request> walking = run(seed, false);
        TearDown();
        SetUp();
        ASSERT_EQ(withGrid.size(), walking.size());
        int impacts = 0;
        for (std::size_t i = 0; i < withGrid.size(); ++i) {
            EXPECT_EQ(withGrid[i].sub, walking[i].sub) << i;
            EXPECT_EQ(withGrid[i].bytes, walking[i].bytes) << i;
            impacts += withGrid[i].sub == SUB_C_IMPACT ? 1 : 0;
        }
        EXPECT_GT(impacts, 5);  // the scene does hit fish
    }
}

}  // namespace
}  // namespace viewtest
