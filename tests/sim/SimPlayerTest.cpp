// The scripted player on the fixture server: it sees a hand-placed fish
// where the server's path cursor puts it, fires at it, and its net reports
// exactly that fish in an impact request; the coins paid are booked by class.
#include "server/game/ServerFixture.h"

#include "Classes/bonus/mary/MaryControl.h"
#include "Classes/server/accounts/FishContral.h"
#include "Classes/sim/SimPlayer.h"

namespace fishtest {
namespace {

using fishsim::SimPlayer;
using fishsim::SimResult;

class SimPlayerTest : public ServerTest {
protected:
    // A path that stands still at (x, y), heading 90 (rotation 270).
    void StillPath(int id, int x, int y) {
        FishSpace::VectorTrackInfo info;
        for (int i = 0; i < 4000; ++i) info.m_vcTrackPoint.push_back({x, y, 90.0, 0});
        FishSpace::FishTrack::AddTrack(FishSpace::TRACK_TYPE_BIG, id, info);
    }

    void Attach(SimPlayer& player) {
        m_server->Init(&player, &player);
        SetRecord(100000, 10, 10);
        player.SitDown();
    }

    // Server frames with the player until it sent `impacts` impact requests.
    void PlayUntilImpacts(SimPlayer& player, const SimResult& r, long long impacts, bool fire) {
        for (int i = 0; i < 400 && r.impacts < impacts; ++i) {
            m_server->Update(0);
            player.Step(fire);
        }
    }
};

TEST_F(SimPlayerTest, SeesTheFishAtItsPathPointWithTurnedCircles) {
    StillPath(20, 568, 400);
    FishSpace::FishBase* fish = Spawn(300, 1, 20);
    ASSERT_NE(fish, nullptr);
    SimResult r;
    SimPlayer player(*m_server, r, 1);
    Attach(player);
    m_server->Update(0);
    player.Step(false);
    ASSERT_EQ(player.targets().size(), 1u);
    const fishsim::SimTarget& t = player.targets()[0];
    EXPECT_EQ(t.fishId, 300);
    EXPECT_EQ(t.member, 0);
    EXPECT_FLOAT_EQ(t.pos.x, 568.0f);
    EXPECT_FLOAT_EQ(t.pos.y, 400.0f);
    // Circle (0, 5) of type 1 turned by rotation 270: theta = -90 degrees.
    ASSERT_EQ(t.screen.size(), 2u);
    EXPECT_EQ(t.screen[1].x, 573);
    EXPECT_EQ(t.screen[1].y, 400);
}

TEST_F(SimPlayerTest, FiresAtTheFishAndItsNetReportsIt) {
    StillPath(20, 568, 400);
    StillPath(21, 1000, 600);
    ASSERT_NE(Spawn(300, 1, 20), nullptr);
    SimResult r;
    SimPlayer player(*m_server, r, 1);
    Attach(player);
    m_view.clear();

    // Fire once, then only fly the bullet until its net reports.
    m_server->Update(0);
    player.Step(true);
    ASSERT_EQ(r.shots, 1);
    EXPECT_EQ(r.bet, 10);
    PlayUntilImpacts(player, r, 1, false);
    ASSERT_EQ(r.impacts, 1);
    EXPECT_EQ(r.classes[fishsim::kClassSmall].entries, 1);
    EXPECT_DOUBLE_EQ(r.classes[fishsim::kClassSmall].bet, 10.0);
    EXPECT_EQ(r.emptyNets, 0);

    // Whatever the draw, the books agree with the record.
    const bool died = r.won > 0;
    EXPECT_EQ(r.won, died ? 2 * 10 : 0);
    EXPECT_EQ(r.classes[fishsim::kClassSmall].won, r.won);
    EXPECT_EQ(r.classes[fishsim::kClassSmall].kills, died ? 1 : 0);
    EXPECT_EQ(r.wonUnattributed, 0);
    EXPECT_EQ(m_server->getRealScore(), 100000 - 10 + r.won);
}

TEST_F(SimPlayerTest, NetReportsEveryFishUnderItInTheSameFrame) {
    // Two fish on the same spot: the frame the net first touches one, it
    // touches the other too, and both are reported with half the shot each.
    StillPath(20, 568, 400);
    ASSERT_NE(Spawn(300, 1, 20), nullptr);
    ASSERT_NE(Spawn(301, 3, 20), nullptr);
    SimResult r;
    SimPlayer player(*m_server, r, 2);
    Attach(player);
    m_server->Update(0);
    player.Step(true);
    PlayUntilImpacts(player, r, 1, false);
    ASSERT_EQ(r.impacts, 1);
    EXPECT_EQ(r.classes[fishsim::kClassSmall].entries, 2);
    EXPECT_DOUBLE_EQ(r.classes[fishsim::kClassSmall].bet, 10.0);  // 5 + 5
}

TEST_F(SimPlayerTest, PlaysTheSlotRingGameItWinsAndBooksItsCoins) {
    SimResult r;
    SimPlayer player(*m_server, r, 3);
    Attach(player);
    m_server->GetFishContral()->addHouse(100000.f, FishContral::kHouseMary);
    ASSERT_TRUE(m_server->StartMary(10));
    CMD_S_TaskAppear finish{};
    finish.cbTaskID = FishSpace::TASK_MARY;
    finish.lValue = 10;
    player.onDataEvent(SUB_S_TASK_FINISH, &finish, sizeof finish);
    m_server->Update(0);
    player.Step(false);
    EXPECT_FALSE(m_server->GetMaryControl()->isActive());
    EXPECT_EQ(r.mary.games, 1);
    EXPECT_EQ(r.mary.exits, 1);
    EXPECT_GT(r.mary.rounds, 0);
    EXPECT_GE(r.mary.won, 30 * 10);
    EXPECT_EQ(r.won, r.mary.won);
    EXPECT_EQ(r.tasks[FishSpace::TASK_MARY].won, r.mary.won);
    EXPECT_EQ(r.wonUnattributed, 0);
    EXPECT_EQ(m_server->getRealScore(), 100000 + r.mary.won);
}

}  // namespace
}  // namespace fishtest
