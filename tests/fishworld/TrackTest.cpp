// Swim paths: loading, the cursor rules, the task-path draw and the path arithmetic.
#include <cmath>

#include "Classes/core/ServerRand.h"
#include "Classes/fishworld/TrackParsing.h"
#include "FishWorldTestSupport.h"

using namespace FishSpace;

namespace {

// TrackTest fills FishTrack's static path tables, either from files through LoadAllTrackData or
// directly with AddStraightTrack, and then moves a cursor over them. Reset picks the table and the
// starting index, and GetNextTrackPoint hands out points until it returns null. The TrackMathTest
// cases need no tables: they check plain functions that turn elapsed time into a segment, a
// heading and a new timing.
class TrackTest : public fishtest::FishWorldTest {};

TEST_F(TrackTest, LoadsListedPathsFirstInsertWinsAndReportsBadLines) {
    // A path's id is its file name without the folder, so track/dup/1.dat competes with
    // track/big/1.dat for id 1. It is listed second and its single point at 500 must not show up.
    WriteList("trackbig.dat",
              {"track/big/1.dat", "track/big/2.dat", "track/dup/1.dat", "track/big/3.dat"});
    // The last list line has no "\n" and is not taken.
    m_dir.write("tracksmall.dat", "track/small/1001.dat\ntrack/small/1002.dat");
    WriteList("tracktask.dat", {"track/task/2001.dat"});
    // The heading line gives the fish types. "not a point" is passed over, while the line with "x"
    // opens like a point and is reported. The last line has neither ")" nor a line end and is
    // still read, unlike the last line of a list file.
    m_dir.write("track/big/1.dat",
                "4,5\n(10,20,90,0)\nnot a point\n(11,x,90,0)\n(12,22,95.5,7)\n(13,23,100,0");
    m_dir.write("track/big/2.dat", "1\nno points here\n");
    m_dir.write("track/dup/1.dat", "9\n(500,500,0,0)\n");
    m_dir.write("track/big/3.dat", "1\n(1,1,nan,0)\n(2,2,0,0)" + std::string(300, ' ') + "\n");
    m_dir.write("track/small/1001.dat", StraightPath(5));
    m_dir.write("track/small/1002.dat", StraightPath(5));
    m_dir.write("track/task/2001.dat", StraightPath(7));

    engine::ScopedLogCapture log;
    FishTrack::LoadAllTrackData();

    const VectorTrackInfo* p1 = FishTrack::FindTrack(TRACK_TYPE_BIG, 1);
    ASSERT_NE(p1, nullptr);
    EXPECT_EQ(p1->m_vcFishType, (std::vector<int>{4, 5}));
    ASSERT_EQ(p1->m_vcTrackPoint.size(), 3u);  // the line without ")" still holds four numbers
    EXPECT_EQ(p1->m_vcTrackPoint[1].x, 12);
    EXPECT_DOUBLE_EQ(p1->m_vcTrackPoint[1].angle, 95.5);
    EXPECT_EQ(p1->m_vcTrackPoint[1].extra, 7);
    EXPECT_TRUE(log.contains("track/big/1.dat line 4: point line does not parse"));
    EXPECT_TRUE(log.contains("track/big/3.dat line 2: point line does not parse"));
    EXPECT_TRUE(log.contains("track/big/3.dat line 3: line longer than 255 characters cut"));
    ASSERT_NE(FishTrack::FindTrack(TRACK_TYPE_BIG, 3), nullptr);
    EXPECT_EQ(FishTrack::FindTrack(TRACK_TYPE_BIG, 3)->m_vcTrackPoint.size(), 1u);
    // A path without points is not added; a second file with id 1 keeps the first
    // path, but the id is listed again.
    EXPECT_EQ(FishTrack::FindTrack(TRACK_TYPE_BIG, 2), nullptr);
    EXPECT_TRUE(log.contains("track/big/2.dat: no point line"));
    EXPECT_EQ(FishTrack::m_vcTrackID, (std::vector<int>{1, 1, 3}));
    EXPECT_EQ(FishTrack::m_vcSmallTrackID, (std::vector<int>{1001}));
    EXPECT_EQ(FishTrack::m_vcMonsterTrackID, (std::vector<int>{2001}));

    // Loading again does nothing while the tables hold paths.
    m_dir.write("track/big/2.dat", StraightPath(3));
    FishTrack::LoadAllTrackData();
    EXPECT_EQ(FishTrack::FindTrack(TRACK_TYPE_BIG, 2), nullptr);
}

TEST_F(TrackTest, PointLineParser) {
    struct Case {
        const char* line;
        bool ok;
    } cases[] = {{"(1,2,3,4)", true},  {"(1,2,3.25,4)", true}, {"(-250,320,90,0)", true},
                 {"(1,2,3)", false},   {"(1,2,inf,0)", false}, {"1,2,3,4", false},
                 {"(a,2,3,4)", false}, {"(1, 2, 3, 4)", true}};
    // A line needs an opening bracket and four finite numbers. Three numbers, inf, a letter or a
    // missing bracket fail, while blanks after the commas are accepted.
    for (const Case& c : cases) {
        TrackPoint p;
        EXPECT_EQ(ParseTrackPointLine(c.line, p), c.ok) << c.line;
    }
}

// The flag chooses between the big and the small table, and the monster table is the fallback for
// both. Id 40 is in two tables to show that the flag decides, not the order of insertion.
TEST_F(TrackTest, CursorLookUpOrderAndFallBack) {
    AddStraightTrack(TRACK_TYPE_BIG, 10, 4);
    AddStraightTrack(TRACK_TYPE_SMALL, 20, 4);
    AddStraightTrack(TRACK_TYPE_MONSTER, 30, 4);
    AddStraightTrack(TRACK_TYPE_SMALL, 40, 4);
    AddStraightTrack(TRACK_TYPE_BIG, 40, 4);

    struct Case {
        int id;
        bool big;
        TrackType expected;
    } cases[] = {
        {10, true, TRACK_TYPE_BIG},      {10, false, TRACK_TYPE_NONE},  // small never falls to big
        {20, false, TRACK_TYPE_SMALL},   {20, true, TRACK_TYPE_NONE},   // big never falls to small
        {30, false, TRACK_TYPE_MONSTER}, {30, true, TRACK_TYPE_MONSTER}, {40, true, TRACK_TYPE_BIG},
        {40, false, TRACK_TYPE_SMALL},   {99, true, TRACK_TYPE_NONE},
    };
    for (const Case& c : cases) {
        FishTrack t;
        t.Reset(c.id, c.big, -1);
        EXPECT_EQ(t.GetType(), c.expected) << "id " << c.id << " big " << c.big;
        // A cursor that found no table gives no point even on its first call, so callers have to
        // expect null.
        EXPECT_EQ(t.GetNextTrackPoint(true) != nullptr, c.expected != TRACK_TYPE_NONE);
    }

    // The typed form takes its table when it holds the id, else falls back.
    FishTrack t;
    t.Reset(30, TRACK_TYPE_MONSTER, true, -1);
    EXPECT_EQ(t.GetType(), TRACK_TYPE_MONSTER);
    // Id 10 is not in the monster table, so the lookup goes on by the flag and finds it among the
    // big paths.
    t.Reset(10, TRACK_TYPE_MONSTER, true, -1);
    EXPECT_EQ(t.GetType(), TRACK_TYPE_BIG);
    t.Reset(10, TRACK_TYPE_NONE, true, -1);
    EXPECT_EQ(t.GetType(), TRACK_TYPE_BIG);
}

TEST_F(TrackTest, CursorFirstRule) {
    // The points have x 100, 101 and 102, so a point's x tells its index.
    AddStraightTrack(TRACK_TYPE_BIG, 1, 3, 100);
    FishTrack t;
    t.Reset(1, true, 0);
    const TrackPoint* a = t.GetNextTrackPoint(true);
    const TrackPoint* b = t.GetNextTrackPoint(true);
    ASSERT_NE(a, nullptr);
    // With the argument true the cursor reads the point it stands on and does not advance, so two
    // calls return the same address. The call with false below then moves it to 101.
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->x, 100);
    const TrackPoint* c = t.GetNextTrackPoint(false);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->x, 101);

    // A start of -1 means before the first point. Whichever argument the first call has, it lands
    // on index 0, so the first point is neither skipped nor lost.
    t.Reset(1, true, -1);
    ASSERT_NE(t.GetNextTrackPoint(true), nullptr);
    EXPECT_EQ(t.GetIndex(), 0);
    t.Reset(1, true, -1);
    ASSERT_NE(t.GetNextTrackPoint(false), nullptr);
    EXPECT_EQ(t.GetIndex(), 0);

    // Start at the last point: one point, then the end.
    t.Reset(1, true, 2);
    EXPECT_NE(t.GetNextTrackPoint(true), nullptr);
    EXPECT_EQ(t.GetNextTrackPoint(false), nullptr);
    // The end is lasting: another call returns null again and does not wrap to the start.
    EXPECT_EQ(t.GetNextTrackPoint(false), nullptr);
}

TEST_F(TrackTest, CursorNeverIndexesOutsideThePath) {
    AddStraightTrack(TRACK_TYPE_BIG, 1, 3);
    // For three points, 3 is the first index past the end, and -2 is the first one below the
    // permitted start of -1.
    for (int index : {3, 4, 1000, -2, -1000}) {
        FishTrack t;
        t.Reset(1, true, index);
        EXPECT_EQ(t.GetNextTrackPoint(true), nullptr) << index;
        // The failed call must leave no current point behind, or a caller could still read outside
        // the path.
        EXPECT_EQ(t.GetCurrentPoint(), nullptr) << index;
    }
}

TEST_F(TrackTest, RandomTaskPathSkipsExcludedIds) {
    // An empty table gives -1 even when nothing is excluded, the same answer as when all ids are
    // excluded.
    EXPECT_EQ(FishTrack::GetRandMonsterTrackID({}), -1);
    for (int id : {2001, 2002, 2003}) AddStraightTrack(TRACK_TYPE_MONSTER, id, 2);
    EXPECT_EQ(FishTrack::GetRandMonsterTrackID({2001, 2002, 2003}), -1);
    // Only 2002 is left, so the result must be the same whatever number is drawn.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(FishTrack::GetRandMonsterTrackID({2001, 2003}), 2002);

    // The draw is ServerLrand48 modulo the number of allowed ids, in list order.
    ServerSrand48(7);
    const long r = ServerLrand48();
    ServerSrand48(7);
    // Without 2002 the choices are 2001 and 2003 in that order, so an even number takes the first.
    EXPECT_EQ(FishTrack::GetRandMonsterTrackID({2002}), r % 2 == 0 ? 2001 : 2003);
}

// The path arithmetic shared with the view's path action.
TEST(TrackMathTest, SegmentAndLocalFraction) {
    using namespace TrackMath;
    // Three points make two segments, so each takes 0.5 of the path. At 0.75 one whole segment has
    // passed and 0.25 / 0.5 = 0.5 of the next.
    const float d = SegmentFraction(3);
    SegmentPos p = SegmentAt(0.75f, d, 3);
    EXPECT_EQ(p.index, 1u);
    EXPECT_FLOAT_EQ(p.u, 0.5f);
    // The end is reported as the last point, index 2, with u at 1. There is no segment after it,
    // so users of the result must not read point index + 1 here.
    p = SegmentAt(1.0f, d, 3);
    EXPECT_EQ(p.index, 2u);
    EXPECT_FLOAT_EQ(p.u, 1.0f);
    p = SegmentAt(0.0f, d, 3);
    EXPECT_EQ(p.index, 0u);
    EXPECT_FLOAT_EQ(p.u, 0.0f);
    // Just below 1 never runs past the last point.
    p = SegmentAt(0.99999994f, SegmentFraction(1000), 1000);
    EXPECT_LE(p.index, 999u);
    // The duration counts points, not segments: 3 * 0.025 = 0.075.
    EXPECT_FLOAT_EQ(PathDuration(3, 0.025f), 0.075f);
}

TEST(TrackMathTest, HeadingTurnsTheShortWay) {
    using namespace TrackMath;
    // A difference beyond half a turn goes the other way round: 350 to 10 is +20, not -340. A
    // difference of exactly 180 is left alone, so its sign follows the direction, as in 90 to 270
    // and 270 to 90.
    struct Case {
        float a0, a1, delta;
    } cases[] = {{350, 10, 20},   {10, 350, -20}, {0, 180, 180}, {90, 270, 180},
                 {270, 90, -180}, {100, 120, 20}, {0, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(ShortWayDelta(c.a0, c.a1), c.delta) << c.a0 << " -> " << c.a1;
    }
    const float angles[] = {350.0f, 10.0f, 30.0f};
    // Half of the +20 turn is added to 350. The result stays 360 and is not folded to 0, which
    // keeps the heading continuous through the turn.
    EXPECT_FLOAT_EQ(HeadingAt(angles, 3, SegmentPos{0, 0.5f}), 360.0f);
    EXPECT_FLOAT_EQ(HeadingAt(angles, 3, SegmentPos{2, 1.0f}), 30.0f);  // last heading clamps
}

TEST(TrackMathTest, RetimingDropsPassedPoints) {
    using namespace TrackMath;
    // One point is left and one point has no segment, so there is nothing to move along and ok is
    // false.
    Retime r = RetimeAfter(1, 2, 0.005f);  // a 2-point path past its first segment
    EXPECT_EQ(r.drop, 1u);
    EXPECT_EQ(r.remaining, 1u);
    EXPECT_FALSE(r.ok);
    // Dropping 3 of 10 leaves 7 points and 6 segments, which gives a fraction of 1/6 but a
    // duration of 7 point times.
    r = RetimeAfter(3, 10, 0.005f);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.remaining, 7u);
    EXPECT_FLOAT_EQ(r.fraction, 1.0f / 6.0f);
    EXPECT_FLOAT_EQ(r.duration, 7 * 0.005f);
    r = RetimeAfter(0, 10, 0.005f);
    EXPECT_EQ(r.drop, 0u);
    EXPECT_EQ(r.remaining, 10u);
    // The drop is capped at the number of points, so remaining stops at 0 instead of wrapping as
    // an unsigned 10 - 50 would.
    r = RetimeAfter(50, 10, 0.005f);  // never drops more than it has
    EXPECT_EQ(r.remaining, 0u);
    EXPECT_FALSE(r.ok);
}

}  // namespace
