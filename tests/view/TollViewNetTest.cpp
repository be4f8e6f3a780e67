// Nets and hit tests: a bullet over a fish opens nets, a net group reports
// its fish once, catch results, the scope-bomb blast and lock-on.
#include "Classes/view/level/BulletLayer.h"
#include "Classes/view/level/BulletSprite.h"
#include "Classes/view/level/NetLayer.h"
#include "Classes/view/level/NetSprite.h"
#include "Classes/view/level/UILayer.h"
#include "LevelFixture.h"

namespace viewtest {
namespace {

class TollViewNetTest : public LevelTest {
protected:
    // A flying bullet of shot `id` (multiple 1: two barrels) placed at p.
    BulletSprite* BulletAt(uint16_t id, engine::Vec2 p) {
        CMD_C_Shot shot{};
        shot.wBulletID = id;
        shot.wShotMulity = 1;
        shot.fPosX = 568.f;
        shot.fPosY = 50.f;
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
        std::memcpy(bytes, &dead, sizeof bytes);
        m_level->onDataEvent(SUB_S_FISH_DEAD, bytes, sizeof bytes);
    }
    std::vector<std::pair<int, int>> Listed(const Request& r) {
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
    BulletAt(9, engine::Vec2{505.f, 300.f});
    m_level->collision();
    EXPECT_TRUE(m_level->getBulletLayer()->getActiveList().empty());
    ASSERT_EQ(m_level->getNetLayer()->getGroups().size(), 1u);
    const NetGroup* group = m_level->getNetLayer()->getGroups()[0];
    EXPECT_EQ(group->m_iMainID, 9);
    ASSERT_EQ(group->m_vcNet.size(), 2u);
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
    DeliverCatch(9, 2, 1);
    ExpectDying(fish);
    EXPECT_EQ(m_level->getStats().kills, 1);
}

TEST_F(TollViewNetTest, CatchResultForAVanishedNetIsDropped) {
    SetRecord(1000, 1, 1000);
    FishSpace::FishSprite* fish = AddFish(300, 0, engine::Vec2{500.f, 300.f});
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

}  // namespace
}  // namespace viewtest
