// Shots, impacts and the kill rule, driven through the request entry.
#include "Classes/core/ServerRand.h"
#include "ServerFixture.h"

#include "Classes/server/accounts/FishContral.h"

using namespace FishSpace;

namespace fishtest {
namespace {

// The kill tests share one order: player record, fish, accepted shot, seed, impact. The seed is
// set after the shot so that the fish take its first draws, and the view is cleared before the net
// so that the shot's own notification and score stay out of the counts.
class ShotTest : public ServerTest {};

// leftInRecord tells the refusals apart. Asking 10 with cannon 20 is refused and the caller's
// record is rewritten to 20, while the other refusals leave the asked multiple as it was, even
// where it also differs from the current cannon.
struct ShotCase {
    const char* name;
    long long coins;
    uint16_t lockCannon;
    uint16_t cannon;
    uint16_t sceneLowCannon;  // the level's lowest multiple via the scene table
    uint16_t requested;
    bool accepted;
    uint16_t leftInRecord;  // wShotMulity of the caller's record afterwards
};

// The second row asks 20 with 50 coins and cannon 100. The coins would pay for 20, so the refusal
// shows that they are measured against the current cannon. The record still reads 20, so this
// check comes before the one that rewrites the multiple.
TEST_F(ShotTest, RefusalsAndAcceptance) {
    const ShotCase cases[] = {
        {"below the scene's lowest multiple", 5000, 100, 10, 20, 10, false, 10},
        {"coins below the cannon (lower multiple asked)", 50, 100, 100, 1, 20, false, 20},
        {"above the unlocked multiple", 5000, 20, 20, 1, 100, false, 100},
        {"above the top multiple", 5000, 1000, 1000, 1, 1001, false, 1001},
        {"super multiple without the skill", 50000, 1000, 1000, 1, 10000, false, 10000},
        {"differs from the current cannon", 5000, 100, 20, 1, 10, false, 20},
        {"the current cannon", 5000, 100, 20, 1, 20, true, 20},
    };
    uint16_t bullet = 1;
    for (const ShotCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Scene 3 needs multiple 100, scene 2 needs 20: pick the level by its low cannon.
        g_GlobalUnits.m_cbToll = c.sceneLowCannon == 20 ? 2 : 1;
        m_server->ShowStartNextTollGateID(kToll, 0, 0, 0, 1, true);
        g_GlobalUnits.m_cbToll = kToll;
        SetRecord(c.coins, c.lockCannon, c.cannon);
        m_view.clear();
        CMD_C_Shot shot = Shot(bullet++, c.requested);
        // Request works on the caller's own record and may rewrite its multiple, so the bytes
        // expected in the echo come from a copy.
        const CMD_C_Shot sent = shot;
        const int result = Request(SUB_C_SHOT, shot);
        EXPECT_EQ(result, c.accepted ? 1 : 0);
        EXPECT_EQ(shot.wShotMulity, c.leftInRecord);
        const UserScoreStatus& s = *m_server->GetUserScoreStatus();
        if (c.accepted) {
            ASSERT_EQ(m_view.events.size(), 1u);
            EXPECT_EQ(m_view.events[0].sub, SUB_S_SHOT);
            EXPECT_EQ(m_view.events[0].bytes, Bytes(sent));  // echoed unchanged, 20 bytes
            EXPECT_EQ(s.lUserScore, c.coins - c.cannon);
            ASSERT_EQ(m_view.scores.size(), 1u);
            EXPECT_EQ(m_view.scores[0].lScore, c.coins - c.cannon);
        } else {
            EXPECT_TRUE(m_view.events.empty());
            EXPECT_TRUE(m_view.scores.empty());
            EXPECT_EQ(s.lUserScore, c.coins);
        }
    }
}

TEST_F(ShotTest, ShotChargesCoinsExperienceAndPools) {
    SetRecord(1000, 100, 20);
    const int64_t exp0 = m_server->getRealExpression();
    const int64_t play0 = m_server->GetFishContral()->GetAccumulate()->lPlay;
    CMD_C_Shot shot = Shot(7, 20);
    ASSERT_EQ(Request(SUB_C_SHOT, shot), 1);
    EXPECT_EQ(m_server->getRealScore(), 980);
    EXPECT_EQ(m_server->getRealExpression(), exp0 + 20);
    EXPECT_EQ(m_server->GetFishContral()->GetAccumulate()->lPlay, play0 + 20);
    ASSERT_NE(m_server->GetShotInfo(0, 7), nullptr);
    EXPECT_EQ(m_server->GetShotInfo(0, 7)->wShotMulity, 20);
}

TEST_F(ShotTest, DuplicateBulletNumberRefusedUntilItsNetOpens) {
    SetRecord(1000, 100, 10);
    CMD_C_Shot first = Shot(5, 10);
    CMD_C_Shot again = Shot(5, 10);
    ASSERT_EQ(Request(SUB_C_SHOT, first), 1);
    // The refusal comes before any coins move, so the balance stays at 1000 - 10.
    EXPECT_EQ(Request(SUB_C_SHOT, again), 0);
    EXPECT_EQ(m_server->getRealScore(), 990);  // charged once
    // The net retires the shot; the number may be used again.
    ASSERT_EQ(SendImpact(Impact(5, {})), 1);
    CMD_C_Shot reused = Shot(5, 10);
    EXPECT_EQ(Request(SUB_C_SHOT, reused), 1);
}

// Type 1 fish have life 2, so each pays 2 x 10 = 20 at this cannon. One record carries all three:
// 16 header bytes and 3 x 8 fish bytes make 40.
TEST_F(ShotTest, NetOfThreeThatAllDiePaysSixtyInFortyBytes) {
    SetRecord(1000, 100, 10);
    for (int id = 256; id <= 258; ++id) ASSERT_NE(Spawn(id, 1), nullptr);
    CMD_C_Shot shot = Shot(9, 10);
    ASSERT_EQ(Request(SUB_C_SHOT, shot), 1);
    const int threshold = m_server->GetKillThreshold(0, 3, 2, 10, 0);
    ASSERT_EQ(threshold, 1582);  // (10000 / 3) / 2 = 1666, x 0.95
    // Each fish takes one draw, so the seed has to put the first three below 1582; one higher draw
    // would spare its fish and shorten the record.
    ServerSrand48(SeedWhere(
        [&](const std::vector<int>& r) {
            return r[0] < threshold && r[1] < threshold && r[2] < threshold;
        },
        3));
    m_view.clear();
    ASSERT_EQ(SendImpact(Impact(9, {{256, 0}, {257, 0}, {258, 0}})), 1);

    ASSERT_EQ(m_view.of(SUB_S_FISH_DEAD).size(), 1u);
    const std::vector<unsigned char> bytes = m_view.of(SUB_S_FISH_DEAD)[0].bytes;
    ASSERT_EQ(bytes.size(), 40u);
    // The whole record is compared, so bytes that carry no value must be zero too. The bullet
    // number sits at 0, the win at 8, the count at 12 and the fish ids at 16, 24 and 32.
    std::vector<unsigned char> expected(40, 0);
    const int32_t header[] = {9, 0, 60};
    std::memcpy(&expected[0], &header[0], 4);
    std::memcpy(&expected[8], &header[2], 4);
    expected[12] = 3;
    for (int k = 0; k < 3; ++k) {
        const int32_t id = 256 + k;
        std::memcpy(&expected[16 + 8 * k], &id, 4);
    }
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(m_server->getRealScore(), 1000 - 10 + 60);
    EXPECT_EQ(m_server->GetFishContral()->GetAccumulate()->lWin, 60);
    for (FishBase* f : m_server->getVCFish()) EXPECT_EQ(f->m_iStatus, FISH_STATUS_DEAD);
    // Dead fish leave the list on the next frame and the view is told.
    m_server->Update(0);
    EXPECT_TRUE(m_server->getVCFish().empty());
    EXPECT_EQ(m_view.freed.size(), 3u);
}

// No Update runs between the two nets, so fish 256 is still in the list, already dead, when the
// second one names it. That shot is charged all the same: 1000 - 10 + 20 - 10 leaves 1000.
TEST_F(ShotTest, AFishIsPaidOnceWhetherNamedTwiceOrNettedAgainBeforeItLeaves) {
    SetRecord(1000, 100, 10);
    ASSERT_NE(Spawn(256, 1), nullptr);
    CMD_C_Shot first = Shot(5, 10);
    ASSERT_EQ(Request(SUB_C_SHOT, first), 1);
    const int threshold = m_server->GetKillThreshold(0, 1, 2, 10, 0);
    ServerSrand48(SeedWhere([&](const std::vector<int>& r) { return r[0] < threshold; }, 1));
    m_view.clear();
    ASSERT_EQ(SendImpact(Impact(5, {{256, 0}, {256, 0}})), 1);
    ASSERT_EQ(m_view.of(SUB_S_FISH_DEAD).size(), 1u);
    EXPECT_EQ(m_view.of(SUB_S_FISH_DEAD)[0].bytes.size(), 24u);  // one dead fish listed
    EXPECT_EQ(m_server->getRealScore(), 1000 - 10 + 20);

    // A second net in the same frame, before the dead fish leaves the list.
    CMD_C_Shot second = Shot(6, 10);
    ASSERT_EQ(Request(SUB_C_SHOT, second), 1);
    m_view.clear();
    ServerSrand48(1);
    ASSERT_EQ(SendImpact(Impact(6, {{256, 0}})), 1);
    EXPECT_TRUE(m_view.of(SUB_S_FISH_DEAD).empty());
    EXPECT_EQ(m_server->getRealScore(), 1000 - 20 + 20);
}

// Two hits at life 2 give 10000 / 2 / 2 = 2500, x 0.95 = 2375, and a draw equal to that already
// spares the fish. The impact still returns 1 and retires its shot.
TEST_F(ShotTest, NetWhoseFishAllLiveSendsAndPaysNothing) {
    SetRecord(1000, 100, 10);
    ASSERT_NE(Spawn(256, 1), nullptr);
    ASSERT_NE(Spawn(257, 1), nullptr);
    CMD_C_Shot shot = Shot(3, 10);
    ASSERT_EQ(Request(SUB_C_SHOT, shot), 1);
    const int threshold = m_server->GetKillThreshold(0, 2, 2, 10, 0);
    ServerSrand48(SeedWhere(
        [&](const std::vector<int>& r) { return r[0] >= threshold && r[1] >= threshold; }, 2));
    m_view.clear();
    EXPECT_EQ(SendImpact(Impact(3, {{256, 0}, {257, 0}})), 1);
    EXPECT_TRUE(m_view.events.empty());
    EXPECT_TRUE(m_view.scores.empty());
    EXPECT_EQ(m_server->getRealScore(), 990);  // the shot stays spent
    EXPECT_EQ(m_server->GetShotInfo(0, 3), nullptr);
}

TEST_F(ShotTest, ImpactForUnknownBulletOrGoneFish) {
    SetRecord(1000, 100, 10);
    engine::ScopedLogCapture log;
    EXPECT_EQ(SendImpact(Impact(77, {{256, 0}})), 0);
    EXPECT_TRUE(log.contains("pShot == NULL"));
    CMD_C_Shot shot = Shot(1, 10);
    ASSERT_EQ(Request(SUB_C_SHOT, shot), 1);
    m_view.clear();
    // Fish 999 is not swimming: nothing is judged, nothing is drawn.
    ServerSrand48(99);
    // This is the first value after seed 99. With the seed set again, an impact that took even one
    // draw would leave the second value to be read below.
    const long before = ServerLrand48();
    ServerSrand48(99);
    EXPECT_EQ(SendImpact(Impact(1, {{999, 0}})), 1);
    EXPECT_EQ(ServerLrand48(), before);
    EXPECT_TRUE(m_view.events.empty());
}

TEST_F(ShotTest, ImpactRecordShorterThanItsFishListIsRefused) {
    SetRecord(1000, 100, 10);
    CMD_C_Shot shot = Shot(1, 10);
    ASSERT_EQ(Request(SUB_C_SHOT, shot), 1);
    std::vector<unsigned char> bytes = Impact(1, {{256, 0}, {257, 0}});
    // Cutting 8 bytes drops one fish entry while the count still says two. The size check has to
    // come before the shot is retired, or the bullet would be lost to a bad record.
    EXPECT_EQ(Request(SUB_C_IMPACT, bytes.data(), static_cast<unsigned short>(bytes.size() - 8)),
              0);
    EXPECT_NE(m_server->GetShotInfo(0, 1), nullptr);  // still in flight
}

struct ThresholdCase {
    uint16_t hits, life;
    int expected;
};

// The threshold is 10000 / hits / life x 0.95, rounded down. One hit at life 300 gives 33, then
// 31.35, so 31. With 20000 hits the first division already gives 0, and no draw is below that.
TEST_F(ShotTest, KillThresholdsWithFivePercentPump) {
    const ThresholdCase cases[] = {
        {1, 2, 4750}, {1, 300, 31}, {3, 2, 1582}, {2, 5, 950}, {1, 1, 9500}, {20000, 1, 0},
    };
    for (const ThresholdCase& c : cases) {
        EXPECT_EQ(m_server->GetKillThreshold(0, c.hits, c.life, 10, 0), c.expected)
            << "hits " << c.hits << " life " << c.life;
    }
}

// The pairs are the one-hit thresholds for life 2 and life 300. For life 2 a draw of 4749 kills
// and 4750 spares, which pins the comparison as strictly less than.
TEST_F(ShotTest, CheckDeadDrawsAgainstTheThreshold) {
    // The draw just below the threshold kills, the draw at it does not.
    for (const auto& c : {std::pair<int, int>{2, 4750}, {300, 31}}) {
        const int life = c.first;
        const int threshold = c.second;
        const long killing =
            SeedWhere([&](const std::vector<int>& r) { return r[0] == threshold - 1; }, 1);
        const long sparing =
            SeedWhere([&](const std::vector<int>& r) { return r[0] == threshold; }, 1);
        ServerSrand48(killing);
        EXPECT_TRUE(m_server->CheckDead(0, 1, static_cast<unsigned short>(life), 1, 0)) << life;
        ServerSrand48(sparing);
        EXPECT_FALSE(m_server->CheckDead(0, 1, static_cast<unsigned short>(life), 1, 0)) << life;
    }
}

TEST_F(ShotTest, DoubleShotThresholdHalvedWhileTheDoublePoolIsEmpty) {
    EXPECT_EQ(m_server->GetKillThreshold(0, 1, 2, 10, 1), 4750 / 2);
    // A draw of 3000 lies between the halved threshold 2375 and the full 4750, so the same seed
    // spares the fish from a double shot and kills it with an ordinary one.
    const long seed = SeedWhere([](const std::vector<int>& r) { return r[0] == 3000; }, 1);
    ServerSrand48(seed);
    EXPECT_FALSE(m_server->CheckDead(0, 1, 2, 10, 1));
    ServerSrand48(seed);
    EXPECT_TRUE(m_server->CheckDead(0, 1, 2, 10, 0));
    // Once the double pool can pay half the win the threshold is whole again.
    m_server->GetFishContral()->addHouse(100.0f, FishContral::kHouseDouble);
    // The win is life 2 x multiple 10 = 20, and the 100 just added covers its half of 10.
    EXPECT_EQ(m_server->GetKillThreshold(0, 1, 2, 10, 1), 4750);
}

TEST_F(ShotTest, SuperCannonShotsNeedMultipleTenThousand) {
    SetRecord(500000, 1000, 1000, 100);
    uint8_t skill = 5;
    ASSERT_EQ(Request(SUB_C_SKILL, &skill, 1), 1);
    ASSERT_EQ(m_server->getRealCannon(), kSuperCannonMulity);
    // Skill 5 has made 10000 the current cannon, so the player's former 1000 is now a mismatch. It
    // costs nothing when refused, which is why the final balance is short by one super shot only.
    CMD_C_Shot low = Shot(1, 1000);
    EXPECT_EQ(Request(SUB_C_SHOT, low), 0);
    CMD_C_Shot super = Shot(2, 10000);
    EXPECT_EQ(Request(SUB_C_SHOT, super), 1);
    EXPECT_EQ(m_server->getRealScore(), 500000 - 10000);
}

}  // namespace
}  // namespace fishtest
