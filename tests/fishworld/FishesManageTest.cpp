// The spawner: single fish, groups and their recycling, removal, shots, RandInt.
#include <climits>

#include "Classes/core/ServerRand.h"
#include "FishWorldTestSupport.h"

using namespace FishSpace;

namespace {

class FishesManageTest : public fishtest::FishWorldTest {
protected:
    void SetUp() override {
        FishWorldTest::SetUp();
        WriteSimpleCatalogue(1, 5);
        FishConfInfo::InitConfInfo(1);
        // Big paths 1..3 of 10 points, small path 12 of 5, big path 12 of 20.
        for (int id = 1; id <= 3; ++id) AddStraightTrack(TRACK_TYPE_BIG, id, 10);
        AddStraightTrack(TRACK_TYPE_SMALL, 12, 5);
        AddStraightTrack(TRACK_TYPE_BIG, 12, 20);
        m_manage.Init(&m_view, &m_view);
        m_manage.CreateTollGate();
    }
    void TearDown() override {
        m_manage.releaseAll();
        FishWorldTest::TearDown();
    }
    void AddScript(int id, const std::string& body) {
        FishScript::m_mapVcScriptFrame.erase(id);
        std::vector<ScriptFrame> entries;
        std::istringstream in(body);
        std::string line;
        while (std::getline(in, line)) {
            ScriptFrame f;
            int big = 0;
            if (std::sscanf(line.c_str(), "(%d,%d,%d,%d,%d,%d", &big, &f.m_iFishType, &f.m_iFrame,
                            &f.m_iTrackID, &f.m_iOffsetX, &f.m_iOffsetY) < 4) {
                continue;
            }
            f.m_bBigTrack = big != 0;
            entries.push_back(f);
        }
        FishScript::m_mapVcScriptFrame[id] = entries;
    }
    // Spawns one swatch step holding `entries`.
    void SwatchStep(std::vector<FishInSwatch> entries, int backlog = 0) {
        m_manage.CreateFish(false, nullptr, &entries, backlog);
    }
    static FishInSwatch Single(int type, int track) {
        FishInSwatch e;
        e.m_iFishType = type;
        e.m_iTrackID = track;
        return e;
    }
    static FishInSwatch Group(int script, int groupTrack) {
        FishInSwatch e;
        e.m_iFishType = GROUP_FISH_TYPE;
        e.m_iTrackID = script;
        e.m_iGroupTrackID = groupTrack;
        return e;
    }
    fishtest::RecordingView m_view;
    fishtest::TestManage m_manage;
};

TEST_F(FishesManageTest, SwatchSinglesTakeFreshIdsOnBigPaths) {
    SwatchStep({Single(1, 1), Single(2, 0), Single(3, 2), Single(4, 12), Single(9, 3)}, 7);
    // Path 0 spawns nothing and keeps its id; an unknown type uses one up.
    ASSERT_EQ(m_view.created.size(), 3u);
    EXPECT_EQ(m_view.created[0].fishId, 256);
    EXPECT_EQ(m_view.created[1].fishId, 257);
    EXPECT_EQ(m_view.created[2].fishId, 258);
    EXPECT_EQ(m_view.created[0].lateFrames, 7);
    EXPECT_FALSE(m_view.created[0].lineup);
    EXPECT_EQ(m_manage.offered, (std::vector<int>{256, 257, 258}));
    // Swatch singles always look among the big paths first (path 12 is big and small).
    EXPECT_EQ(m_manage.GetFishInfo(258, 0)->m_track.GetType(), TRACK_TYPE_BIG);
    EXPECT_EQ(m_manage.getTollGate()->GetFishMaxID(), 259);
    // A record refused for its type went back to the free pool.
    EXPECT_EQ(m_manage.getFreeFishCount(), 1u);
}

TEST_F(FishesManageTest, LineupFramesAreAnnouncedAsLineupFish) {
    std::vector<ScriptFrame> frames(2);
    frames[0].m_iFishType = 1;
    frames[0].m_iTrackID = 12;  // small path
    frames[1].m_iFishType = 2;
    frames[1].m_iTrackID = 1;
    frames[1].m_bBigTrack = true;
    frames[1].m_iOffsetX = 30;
    m_manage.CreateFish(true, &frames, nullptr, 4);
    ASSERT_EQ(m_view.created.size(), 2u);
    EXPECT_TRUE(m_view.created[0].lineup);
    EXPECT_EQ(m_manage.GetFishInfo(256, 0)->m_track.GetType(), TRACK_TYPE_SMALL);
    EXPECT_EQ(m_manage.GetFishInfo(257, 0)->m_iOffsetX, 30);
    EXPECT_EQ(m_view.created[1].lateFrames, 4);
    EXPECT_TRUE(m_manage.IsLineup());
    EXPECT_TRUE(m_manage.offered.empty());
    // A backlog above 1000 frames spawns nothing.
    m_manage.CreateFish(true, &frames, nullptr, 1001);
    EXPECT_EQ(m_view.created.size(), 2u);
}

TEST_F(FishesManageTest, GroupMembersShareOneIdAndTheOverridePath) {
    AddScript(7, "(1,1,1,1)\n(1,2,1,2)\n(1,3,2,3)\n");
    AddScript(8, "(1,1,1,1)\n(1,2,1,2)\n");
    SwatchStep({Group(7, 0)});
    ASSERT_EQ(m_view.groups.size(), 1u);
    ASSERT_NE(m_view.groups[0], nullptr);
    EXPECT_EQ(m_view.groups[0]->GetFrameNum(), 3);
    EXPECT_TRUE(m_view.created.empty());  // members come with the group's frames
    m_manage.Update(0, false);
    m_manage.Update(0, false);
    ASSERT_EQ(m_view.created.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(m_view.created[k].fishId, 256);
        EXPECT_EQ(m_view.created[k].member, k + 1);
        EXPECT_EQ(m_manage.GetFishInfo(256, k + 1)->m_iTrackID, k + 1);
    }
    EXPECT_TRUE(m_view.groups[0]->IsFinish());

    // With group path 12 every member swims path 12 (looked up with its own flag).
    SwatchStep({Group(8, 12)});
    m_manage.Update(0, false);
    FishBase* m1 = m_manage.GetFishInfo(257, 1);
    ASSERT_NE(m1, nullptr);
    EXPECT_EQ(m1->m_iTrackID, 12);
    EXPECT_EQ(m1->m_track.GetTrackInfo()->m_vcTrackPoint.size(), 20u);  // big path 12
    EXPECT_EQ(m_manage.GetFishInfo(257, 2)->m_iTrackID, 12);
    // An active group's id is never reused.
    EXPECT_EQ(m_manage.CreatFishGroup(8, 0, 257, 0, 0, 0), nullptr);
}

TEST_F(FishesManageTest, FinishedGroupIsRecycledWhenItsLastMemberLeaves) {
    AddScript(7, "(1,1,1,1)\n(1,2,3,12)\n");  // member 2 on the 20-point path
    SwatchStep({Group(7, 0)});
    FishGroup* group = m_view.groups[0];
    for (int i = 0; i < 3; ++i) m_manage.Update(0, false);
    ASSERT_TRUE(group->IsFinish());
    ASSERT_EQ(m_manage.getVCFishGroup().size(), 1u);
    // Member 1 (10 points) leaves first; member 2 still swims: the group stays.
    int frames = 3;
    while (m_manage.GetFishInfo(256, 1) != nullptr) {
        m_manage.Update(0, false);
        ++frames;
    }
    EXPECT_EQ(m_manage.getVCFishGroup().size(), 1u);
    while (m_manage.GetFishInfo(256, 2) != nullptr) m_manage.Update(0, false);
    EXPECT_TRUE(m_manage.getVCFishGroup().empty());
    EXPECT_EQ(m_manage.getFreeFishGroupCount(), 1u);
    EXPECT_EQ(m_view.freed.size(), 2u);
    // The next group reuses the record.
    SwatchStep({Group(7, 0)});
    EXPECT_EQ(m_view.groups.back(), group);
    EXPECT_EQ(group->GetCreateNum(), 0);
    EXPECT_FALSE(group->IsFinish());
}

TEST_F(FishesManageTest, GroupFailingHalfWayIsReleasedAtOnce) {
    AddScript(7, "(1,1,1,1)\n(1,9,2,1)\n(1,2,3,1)\n");  // type 9 is not catalogued
    SwatchStep({Group(7, 0)});
    m_manage.Update(0, false);
    m_manage.Update(0, false);
    EXPECT_TRUE(m_manage.getVCFishGroup().empty());
    EXPECT_EQ(m_manage.getFreeFishGroupCount(), 1u);
    EXPECT_NE(m_manage.GetFishInfo(256, 1), nullptr);  // the created member swims on
    m_manage.Update(0, false);
    EXPECT_EQ(m_manage.GetFishInfo(256, 3), nullptr);
}

TEST_F(FishesManageTest, FullScriptGroupFinishesToo) {
    std::string body;
    for (int i = 0; i < MAX_SCRIPT_ENTRIES; ++i) body += "(1,1,1,1)\n";
    AddScript(9, body);
    SwatchStep({Group(9, 0)});
    m_manage.Update(0, false);
    EXPECT_EQ(m_view.created.size(), 32u);
    EXPECT_TRUE(m_view.groups[0]->IsFinish());
    for (int i = 0; i < 12; ++i) m_manage.Update(0, false);
    EXPECT_TRUE(m_manage.getVCFishGroup().empty());
}

TEST_F(FishesManageTest, UpdateRemovesFinishedAndDeadFishAndRecyclesRecords) {
    FishBase* a = m_manage.CreateSingleTrackFish(1, true, 300, 1, 0, 0, 0, 0);
    FishBase* b = m_manage.CreateSingleTrackFish(2, true, 301, 1, 0, 0, 5, 0);
    FishBase* c = m_manage.CreateSingleTrackFish(3, true, 302, 2, 0, 0, 0, 0);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(m_manage.CreateSingleTrackFish(1, true, 300, 2, 0, 0, 0, 0), nullptr);  // id in use
    EXPECT_EQ(m_manage.AddTrackFish(1, true, 303, 0, 1, 0, 0, 0, 1001), nullptr);
    EXPECT_TRUE(m_view.created.empty());  // single fish are announced by the creation step

    c->SetFishDead();
    m_manage.Update(0, false);
    ASSERT_EQ(m_view.freed.size(), 1u);
    EXPECT_EQ(m_view.freed[0].first, 302);
    EXPECT_EQ(c->m_iStatus, FISH_STATUS_FREE);
    // b started at index 5 of 10 points: it leaves on the frame after its last point.
    for (int i = 0; i < 4; ++i) m_manage.Update(0, false);
    EXPECT_EQ(m_manage.GetFishInfo(301, 0), nullptr);
    EXPECT_NE(m_manage.GetFishInfo(300, 0), nullptr);
    for (int i = 0; i < 5; ++i) m_manage.Update(0, false);
    EXPECT_TRUE(m_manage.getVCFish().empty());
    // Records come back from the front of the free pool, in the order they left.
    EXPECT_EQ(m_manage.GetFreeFish(1), c);
    EXPECT_EQ(m_manage.GetFreeFish(1), b);
    EXPECT_EQ(m_manage.GetFreeFish(4)->m_pFishInfo, FishConfInfo::GetFishInfo(4));
}

TEST_F(FishesManageTest, ClearAllElementTellsTheViewAboutEveryFish) {
    AddScript(7, "(1,1,1,1)\n(1,2,5,1)\n");
    SwatchStep({Single(1, 1), Group(7, 0), Single(2, 2)});
    m_manage.Update(0, false);
    ASSERT_EQ(m_manage.getVCFish().size(), 3u);
    m_manage.ClearAllElement(false);
    EXPECT_TRUE(m_manage.getVCFish().empty());
    EXPECT_EQ(m_view.freed.size(), 3u);
    EXPECT_TRUE(m_manage.getVCFishGroup().empty());
    EXPECT_EQ(m_manage.getFreeFishGroupCount(), 1u);
    // EraseFishFromVC of a fish that is not live does nothing.
    FishBase stranger;
    stranger.m_iFishID = 999;
    m_manage.EraseFishFromVC(&stranger);
    EXPECT_EQ(m_view.freed.size(), 3u);
}

TEST_F(FishesManageTest, ShotsInFlight) {
    ShotDef* s1 = m_manage.AddShot(0, 1, 10, 0);
    ASSERT_NE(s1, nullptr);
    EXPECT_EQ(m_manage.AddShot(0, 1, 20, 0), nullptr);
    ASSERT_NE(m_manage.AddShot(0, 2, 20, 1), nullptr);
    ASSERT_NE(m_manage.AddShot(1, 2, 30, 0), nullptr);
    EXPECT_EQ(m_manage.GetShotInfo(0, 2)->cbDouble, 1);
    m_manage.RemoveShot(0, 1, false);
    EXPECT_EQ(m_manage.GetShotInfo(0, 1), nullptr);
    EXPECT_NE(m_manage.GetShotInfo(0, 2), nullptr);
    m_manage.RemoveShot(1, 77, true);  // every shot of chair 1, whatever the bullet
    EXPECT_EQ(m_manage.GetShotInfo(1, 2), nullptr);
    EXPECT_EQ(m_manage.getVCShot().size(), 1u);
    ShotDef* reused = m_manage.AddShot(0, 9, 40, 0);
    EXPECT_TRUE(reused == s1 || m_manage.getVCShot().size() == 2u);
    EXPECT_EQ(reused->wShotMulity, 40);
}

TEST_F(FishesManageTest, TideNotificationAndInterfaces) {
    m_manage.SendTollGateInfoToClient(true, 300);
    ASSERT_EQ(m_view.events.size(), 1u);
    EXPECT_EQ(m_view.events[0].sub, SUB_S_TIDE);
    EXPECT_EQ(m_view.events[0].bytes, (std::vector<unsigned char>{1, 44}));

    fishtest::RecordingView other;
    m_manage.destoryInterface(&other, &other);  // not attached: nothing changes
    EXPECT_EQ(m_manage.GetFishCallback(), &m_view);
    m_manage.destoryInterface(&m_view, nullptr);
    EXPECT_EQ(m_manage.GetFishCallback(), nullptr);
    EXPECT_EQ(m_manage.GetDataSink(), &m_view);
    m_manage.destoryInterface(nullptr, &m_view);
    m_manage.sendData(SUB_S_TIDE);  // dropped without a sink
    EXPECT_EQ(m_view.events.size(), 1u);

    m_manage.releaseAll();
    EXPECT_EQ(m_manage.getTollGate(), nullptr);
}

TEST(RandIntTest, DrawsAsDefined) {
    EXPECT_EQ(RandInt(5, 5), 5);
    EXPECT_EQ(RandInt(9, 3), 3);  // max - min <= 0 gives max
    for (long seed : {1L, 42L, 777L}) {
        ServerSrand48(seed);
        const long a = ServerLrand48();
        const long b = ServerLrand48();
        const long long r = (a % 65536) * 32768LL + (b % 65536);
        ServerSrand48(seed);
        EXPECT_EQ(RandInt(10, 20), static_cast<int>(10 + r % 11)) << seed;
    }
    ServerSrand48(9);
    for (int i = 0; i < 2000; ++i) {
        const int v = RandInt(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LE(v, 3);
        const int wide = RandInt(INT_MIN, INT_MAX);
        (void)wide;  // must not overflow (UBSan) and stays an int by construction
    }
}

}  // namespace
