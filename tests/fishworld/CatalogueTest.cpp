// Fish catalogue parsing and the fish record's life cycle.
#include <cstring>

#include "Classes/core/ServerRand.h"
#include "FishWorldTestSupport.h"

using namespace FishSpace;

namespace {

// Checks the fish catalogue from single field texts up to a live fish record. The file-based tests
// write a toll<N>_fish.conf into the fixture's folder, load it with FishConfInfo::InitConfInfo and
// read the result back through GetFishInfo and the counters. FishConfInfo keeps its tables in
// static members, so each of these tests relies on the base fixture to empty them before and after
// it. The field-parser and status tests need no file or table and therefore use plain TEST.
class CatalogueTest : public fishtest::FishWorldTest {};

TEST(CatalogueFieldTest, PointInfo) {
    struct Case {
        const char* text;
        std::vector<CollisionPoint> expected;
    } cases[] = {
        {"1,2,3", {{1, 2, 3}}},
        {"0,0", {}},
        {"1,2", {}},  // 4 characters or fewer: nothing
        {"1,2,3|4,5", {{1, 2, 3}}},
        {"1,2,3,9|4,5,6", {{1, 2, 3}, {4, 5, 6}}},
        {"0,38,29|0,0,29|0,-38,29", {{0, 38, 29}, {0, 0, 29}, {0, -38, 29}}},
        {"0000000000000012345,2,3", {{1, 2, 3}}},  // tokens cut to 15 characters
        {"", {}},
    };
    for (const Case& c : cases) {
        // A fresh list for each case, so points from an earlier text cannot hide a wrong result. A
        // group with fewer than three numbers is dropped without losing its neighbours, and a
        // fourth number is ignored.
        std::vector<CollisionPoint> out;
        ParsePointInfo(c.text, out);
        EXPECT_EQ(out, c.expected) << c.text;
    }
}

TEST(CatalogueFieldTest, LifeAndFramePrefix) {
    // Both start at -1, a value no text here yields, so the checks prove that a single number is
    // written to both ends.
    int lo = -1, hi = -1;
    ParseLifeValue("20", lo, hi);
    EXPECT_EQ(lo, 20);
    EXPECT_EQ(hi, 20);
    ParseLifeValue("20,40", lo, hi);
    EXPECT_EQ(lo, 20);
    EXPECT_EQ(hi, 40);

    char prefix[32];
    // Starting from -1 shows that a text without a comma sets the speed to 0 and does not leave it
    // untouched.
    int spin = -1;
    ParseFramePrefix("fish_07", prefix, spin);
    EXPECT_STREQ(prefix, "fish_07");
    EXPECT_EQ(spin, 0);
    ParseFramePrefix("task_66,90", prefix, spin);
    EXPECT_STREQ(prefix, "task_66");
    EXPECT_EQ(spin, 90);
    ParseFramePrefix("a_prefix_that_is_far_longer_than_31_characters", prefix, spin);
    // The 32-byte buffer holds 31 characters and the terminator.
    EXPECT_EQ(std::strlen(prefix), 31u);
}

TEST_F(CatalogueTest, LoadsSectionsZeroToNinetyNine) {
    // Each section covers one rule: 7 has a multiple but no sheet, 17 is the one big fish and has
    // a reversed range, 18 has a 41-character sheet name, and 100 lies just past the last section
    // read.
    m_dir.write("toll1_fish.conf",
                "[1]\nPLIST_NAME=fish_01.plist\nLIFE_GOLD_VALUE=20\nPOINT_INFO=1,2,3\n"
                "FRAME_PREFIX=fish_01\nANIM_NAME=fish_01_anim\nMIN_FREE=10\nMAX_FREE=30\n"
                "[2]\nPLIST_NAME=fish_02.plist\nLIFE_GOLD_VALUE=20,40\nPOINT_INFO=0,0\n"
                "[5]\nPLIST_NAME=task_66.plist\nFRAME_PREFIX=task_66,90\nROTATION=15\nBIT32=1\n"
                "[7]\nLIFE_GOLD_VALUE=3\n"
                "[17]\nPLIST_NAME=fish_17.plist\nIF_BIG_FISH=1\nLIFE_GOLD_VALUE=40,20\n"
                "[18]\nPLIST_NAME=a_sheet_name_that_is_longer_than_31.plist\n"
                "[100]\nPLIST_NAME=never.plist\n");
    // Must exist before the load, because the messages checked at the end are logged while the
    // file is parsed.
    engine::ScopedLogCapture log;
    FishConfInfo::InitConfInfo(1);
    EXPECT_TRUE(FishConfInfo::m_bInit);
    // Section 18 still counts: an overlong name is cut, but the fish is kept.
    EXPECT_EQ(FishConfInfo::m_iSmallFishNum, 4);  // 1, 2, 5, 18
    EXPECT_EQ(FishConfInfo::m_iBigFishNum, 1);
    EXPECT_EQ(FishConfInfo::GetFishInfo(7), nullptr);    // no PLIST_NAME: not a fish
    EXPECT_EQ(FishConfInfo::GetFishInfo(100), nullptr);  // never read
    EXPECT_EQ(FishConfInfo::GetFishInfo(-3), nullptr);

    const SingleFishInfo* f1 = FishConfInfo::GetFishInfo(1);
    ASSERT_NE(f1, nullptr);
    EXPECT_EQ(f1->m_vcPoint, (std::vector<CollisionPoint>{{1, 2, 3}}));
    EXPECT_EQ(f1->m_iLifeMin, 20);
    EXPECT_EQ(f1->m_iLifeMax, 20);
    EXPECT_STREQ(f1->m_szAnimName, "fish_01_anim");
    EXPECT_EQ(f1->m_iRotateSpeed, 0);
    EXPECT_EQ(f1->m_iMaxFree, 30);
    EXPECT_TRUE(FishConfInfo::GetFishInfo(2)->m_vcPoint.empty());
    const SingleFishInfo* f5 = FishConfInfo::GetFishInfo(5);
    // FRAME_PREFIX=task_66,90 fills two fields: the text before the comma is the prefix, the
    // number after it the rotate speed. ROTATION=15 is stored separately.
    EXPECT_EQ(f5->m_iRotateSpeed, 90);
    EXPECT_STREQ(f5->m_szFramePrefix, "task_66");
    EXPECT_EQ(f5->m_iRotation, 15);
    EXPECT_EQ(f5->m_iBit32, 1);
    EXPECT_TRUE(FishConfInfo::checkBigFish(17));
    EXPECT_FALSE(FishConfInfo::checkBigFish(1));

    // A reversed range is reported and collapses to its lowest value.
    EXPECT_TRUE(log.contains("toll1_fish.conf [17] LIFE_GOLD_VALUE: highest 20 below lowest 40"));
    EXPECT_EQ(FishConfInfo::GetFishInfo(17)->m_iLifeMax, 40);
    EXPECT_TRUE(log.contains("toll1_fish.conf [18] PLIST_NAME: longer than 31 characters"));
    EXPECT_EQ(std::strlen(FishConfInfo::GetFishInfo(18)->m_szPlistName), 31u);
}

TEST_F(CatalogueTest, OutOfRangeValuesAndALevelWithoutFishAreErrorLines) {
    m_dir.write("toll1_fish.conf",
                "[1]\nPLIST_NAME=fish_01.plist\nLIFE_GOLD_VALUE=2147483647\n"
                "[2]\nPLIST_NAME=fish_02.plist\nLIFE_GOLD_VALUE=5,99999999999999\n"
                "[3]\nPLIST_NAME=fish_03.plist\nMIN_FREE=8\nMAX_FREE=2\n"
                "[4]\nPLIST_NAME=fish_04.plist\nMAX_FREE=100000\n");
    engine::ScopedLogCapture log;
    FishConfInfo::InitConfInfo(1);
    ASSERT_NE(FishConfInfo::GetFishInfo(1), nullptr);
    // A refused multiple becomes 1 and the fish stays in the catalogue.
    EXPECT_EQ(FishConfInfo::GetFishInfo(1)->m_iLifeMax, 1);
    // One bad end spoils the whole range: the valid 5 is not kept, and both ends become 1.
    EXPECT_EQ(FishConfInfo::GetFishInfo(2)->m_iLifeMin, 1);
    EXPECT_EQ(FishConfInfo::GetFishInfo(2)->m_iLifeMax, 1);
    // With MIN_FREE=8 and MAX_FREE=2 the maximum is raised to the minimum, whereas the
    // out-of-range MAX_FREE of type 4 falls back to 0.
    EXPECT_EQ(FishConfInfo::GetFishInfo(3)->m_iMaxFree, 8);
    EXPECT_EQ(FishConfInfo::GetFishInfo(4)->m_iMaxFree, 0);
    EXPECT_TRUE(log.contains("toll1_fish.conf [1] LIFE_GOLD_VALUE=2147483647: not from 0 to"));
    EXPECT_TRUE(log.contains("toll1_fish.conf [2] LIFE_GOLD_VALUE=5,99999999999999"));
    EXPECT_TRUE(log.contains("toll1_fish.conf [3] MIN_FREE=8 above MAX_FREE=2"));
    EXPECT_TRUE(log.contains("toll1_fish.conf [4] MAX_FREE=100000: not a whole number"));

    FishConfInfo::reset();
    m_dir.write("toll2_fish.conf", "[1]\nLIFE_GOLD_VALUE=3\n");
    // The log capture from the first load is still open, so it also collects this load's message.
    FishConfInfo::InitConfInfo(2);
    EXPECT_TRUE(
        log.contains("toll2_fish.conf defines no fish (no section with a PLIST_NAME): "
                     "level 2 has no fish"));
}

TEST_F(CatalogueTest, MultipleIsDrawnOverTheInclusiveRange) {
    m_dir.write("toll1_fish.conf",
                "[1]\nPLIST_NAME=a.plist\nLIFE_GOLD_VALUE=20\n"
                "[2]\nPLIST_NAME=b.plist\nLIFE_GOLD_VALUE=20,40\n");
    FishConfInfo::InitConfInfo(1);
    // A single value is a range of size 1, so any draw mod 1 is 0 and the result stays 20.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(FishConfInfo::GetLifeByType(1), 20);
    bool seen20 = false, seen40 = false;
    for (int i = 0; i < 2000; ++i) {
        const int life = FishConfInfo::GetLifeByType(2);
        ASSERT_GE(life, 20);
        ASSERT_LE(life, 40);
        seen20 |= life == 20;
        seen40 |= life == 40;
    }
    // Both ends must turn up in 2000 draws over 21 values, which an exclusive upper bound would
    // fail.
    EXPECT_TRUE(seen20 && seen40);
    // The draw is lowest + ServerLrand48 mod (range size).
    ServerSrand48(5);
    const long r = ServerLrand48();
    // Seeding again with 5 makes GetLifeByType see the same first draw as r. The range size is 40
    // - 20 + 1 = 21, so a remainder of 0 gives 20 and a remainder of 20 gives 40.
    ServerSrand48(5);
    EXPECT_EQ(FishConfInfo::GetLifeByType(2), 20 + static_cast<int>(r % 21));
    EXPECT_EQ(FishConfInfo::GetLifeByType(3), 0);  // unknown type
}

TEST_F(CatalogueTest, RunningLevelGuardAndReload) {
    WriteSimpleCatalogue(5, 3);
    WriteSimpleCatalogue(3, 1);
    // The guard compares against this running level, so it has to be set before the attempt to
    // load level 3.
    SetRunningToll(5);
    FishConfInfo::InitConfInfo(5);
    ASSERT_EQ(FishConfInfo::m_iSmallFishNum, 3);
    {
        engine::ScopedLogCapture log;
        FishConfInfo::InitConfInfo(3);
        // The logged text is the guard's own condition: a level is running and it differs from the
        // one asked for.
        EXPECT_TRUE(log.contains("g_GlobalUnits.m_cbToll && (g_GlobalUnits.m_cbToll != toll)"));
    }
    EXPECT_EQ(FishConfInfo::m_iToll, 5);
    EXPECT_EQ(FishConfInfo::m_iSmallFishNum, 3);

    // The same level again does nothing, even when its file changed.
    WriteSimpleCatalogue(5, 4);
    FishConfInfo::InitConfInfo(5);
    EXPECT_EQ(FishConfInfo::m_iSmallFishNum, 3);

    // Outside a level another catalogue may be loaded; reset() forgets it.
    SetRunningToll(0);
    // With the running level at 0 the guard's first half is false, so level 3 replaces level 5
    // without a reset() in between.
    FishConfInfo::InitConfInfo(3);
    EXPECT_EQ(FishConfInfo::m_iSmallFishNum, 1);
    FishConfInfo::reset();
    EXPECT_FALSE(FishConfInfo::m_bInit);
    EXPECT_EQ(FishConfInfo::GetFishInfo(1), nullptr);
    // reset() leaves the level number in place, so m_iToll alone does not tell whether a catalogue
    // is loaded; m_bInit does.
    EXPECT_EQ(FishConfInfo::m_iToll, 3);

    // A missing file leaves the catalogue empty.
    FishConfInfo::InitConfInfo(9);
    // The load still counts as done, so m_bInit does not prove that there are any fish.
    EXPECT_TRUE(FishConfInfo::m_bInit);
    EXPECT_EQ(FishConfInfo::m_iSmallFishNum + FishConfInfo::m_iBigFishNum, 0);
}

// Only SWIM is valid. freeStatus and checkImmFree differ in one state, SWIM_OVER, which is to be
// freed but not immediately. DEAD and WAIT_FREE satisfy none of the three.
TEST(FishBaseTest, StatusPredicates) {
    struct Case {
        int status;
        bool valid, freeStatus, immFree;
    } cases[] = {
        {FISH_STATUS_FREE, false, false, false},     {FISH_STATUS_SWIM, true, false, false},
        {FISH_STATUS_DEAD, false, false, false},     {FISH_STATUS_WAIT_FREE, false, false, false},
        {FISH_STATUS_ERROR, false, true, true},      {FISH_STATUS_DEAD_OVER, false, true, true},
        {FISH_STATUS_SWIM_OVER, false, true, false}, {FISH_STATUS_IMM_FREE, false, true, true},
    };
    FishBase fish;
    for (const Case& c : cases) {
        fish.m_iStatus = c.status;
        EXPECT_EQ(fish.checkValid(), c.valid) << c.status;
        EXPECT_EQ(fish.freeStatus(), c.freeStatus) << c.status;
        EXPECT_EQ(fish.checkImmFree(), c.immFree) << c.status;
    }
}

TEST_F(CatalogueTest, SetUpStepAndRefusal) {
    WriteSimpleCatalogue(1, 2, "7");
    FishConfInfo::InitConfInfo(1);
    // Three points at x = 100, 101 and 102, all with y = 320 + 1 = 321.
    AddStraightTrack(TRACK_TYPE_BIG, 1, 3, 100);

    FishBase fish;
    fish.m_iLife = 99;
    fish.Reset(2);
    EXPECT_EQ(fish.m_iLife, 99);  // Reset keeps the multiple
    // The offset (5, -5) moves the first point (100, 321) to (105, 316). The 3 is the late-frame
    // count and the final 0 the start index on the path.
    ASSERT_TRUE(fish.SetFishInfo(300, 0, 2, 1, true, 5, -5, 3, 0));
    EXPECT_EQ(fish.m_iStatus, FISH_STATUS_SWIM);
    // The catalogue's multiple replaces the 99 that Reset left alone.
    EXPECT_EQ(fish.m_iLife, 7);
    EXPECT_EQ(fish.m_vcPoint.size(), 2u);
    EXPECT_EQ(fish.m_iLateFrames, 3);
    int x = 0, y = 0;
    ASSERT_TRUE(fish.GetPosition(x, y));
    EXPECT_EQ(x, 105);
    EXPECT_EQ(y, 316);
    EXPECT_EQ(fish.UpdateFish(), 0);
    EXPECT_EQ(fish.UpdateFish(), 0);
    // Two updates move the index from 0 to 2, the last of three points. The third returns 1 and
    // leaves the index there, so the position stays within the path.
    EXPECT_EQ(fish.m_iSwimFrames, 2);
    EXPECT_EQ(fish.UpdateFish(), 1);  // stood on the last point
    EXPECT_EQ(fish.m_iSwimFrames, 2);
    fish.SetFishDead();
    EXPECT_EQ(fish.m_iStatus, FISH_STATUS_DEAD);

    FishBase refused;
    EXPECT_FALSE(refused.SetFishInfo(301, 0, 9, 1, true, 0, 0, 0, 0));  // unknown type
    EXPECT_EQ(refused.m_pFishInfo, nullptr);
    EXPECT_FALSE(refused.SetFishInfo(301, 0, 1, 77, true, 0, 0, 0, 0));  // unknown path
    // Three points have the indices 0 to 2, so a start index of 3 is refused.
    EXPECT_FALSE(refused.SetFishInfo(301, 0, 1, 1, true, 0, 0, 0, 3));   // start past the end
    // The same record takes a valid set-up after three refusals. Path 0 gives it nothing to swim
    // along, so its first update already reports the end.
    EXPECT_TRUE(refused.SetFishInfo(301, 0, 1, 0, true, 0, 0, 0, 0));    // no path is allowed
    EXPECT_EQ(refused.UpdateFish(), 1);
}

}  // namespace
