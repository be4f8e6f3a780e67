// The path action: segment arithmetic, short-way headings, re-timing, and a
// fish sprite swimming frame for frame beside the server's path cursor.
#include <array>
#include <cmath>

#include "FishViewFixture.h"

namespace fishviewtest {
namespace {

using FishSpace::CardinalRotation;

// An action over the given (x, y, heading) points, started on `target`.
engine::RefPtr<CardinalRotation> MakeAction(engine::Node* target,
                                            const std::vector<std::array<float, 3>>& points,
                                            bool& ok) {
    CardinalRotation* a = CardinalRotation::create();
    for (const auto& p : points) a->addPoint(p[0], p[1], p[2]);
    ok = a->init(0.025f);
    engine::RefPtr<CardinalRotation> held(a);
    if (!ok) a->release();  // not pooled: drop the creator's reference
    if (ok) a->startWithTarget(target);
    return held;
}

// Actions and nodes made here go to the release pool; it is drained after
// each test as the director would at the end of a frame.
class CardinalRotationTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::getInstance().drain(); }
};

TEST_F(CardinalRotationTest, NeedsTwoPointsAndLastsOnePointTimeEach) {
    engine::RefPtr<engine::Node> n(engine::Node::create());
    bool ok = true;
    auto one = MakeAction(n.get(), {{0, 0, 90}}, ok);
    EXPECT_FALSE(ok);
    auto four = MakeAction(n.get(), {{0, 0, 90}, {3, 0, 90}, {6, 0, 90}, {9, 0, 90}}, ok);
    ASSERT_TRUE(ok);
    EXPECT_FLOAT_EQ(four->getDuration(), 0.1f);
    EXPECT_FLOAT_EQ(four->getDeltaT(), 1.0f / 3.0f);
}

TEST_F(CardinalRotationTest, InterpolatesPositionAndTurnsTheShortWay) {
    struct Case {
        float a0, a1, t;
        unsigned segment;
        float x, heading;
    };
    // Three points 0, 10, 20 on x; headings a0, a1, a1.
    const Case cases[] = {
        {90, 90, 0.75f, 1, 15.0f, 90.0f},   // segment 1, u = 0.5
        {350, 10, 0.25f, 0, 5.0f, 360.0f},  // through 0: delta +20
        {10, 350, 0.25f, 0, 5.0f, 0.0f},    // delta -20
        {90, 90, 1.0f, 2, 20.0f, 90.0f},    // t = 1: the last point
    };
    for (const Case& c : cases) {
        engine::RefPtr<engine::Node> n(engine::Node::create());
        bool ok = false;
        auto a = MakeAction(n.get(), {{0, 0, c.a0}, {10, 0, c.a1}, {20, 0, c.a1}}, ok);
        ASSERT_TRUE(ok);
        a->update(c.t);
        EXPECT_EQ(a->getLastIndex(), static_cast<int>(c.segment)) << c.a0 << "->" << c.a1;
        EXPECT_NEAR(n->getPositionX(), c.x, 1e-4);
        EXPECT_NEAR(n->getRotation(), c.heading + 180.0f, 1e-3) << c.a0 << "->" << c.a1;
    }
}

TEST_F(CardinalRotationTest, SlowSpeedDropsPassedSegmentsAndRestarts) {
    engine::RefPtr<engine::Node> n(engine::Node::create());
    bool ok = false;
    std::vector<std::array<float, 3>> pts;
    for (int i = 0; i < 11; ++i) pts.push_back({static_cast<float>(i * 10), 0, 90});
    auto a = MakeAction(n.get(), pts, ok);
    ASSERT_TRUE(ok);
    a->step(0.1f);  // t = 0.1 / 0.275 -> segment 3
    ASSERT_EQ(a->getLastIndex(), 3);
    EXPECT_FLOAT_EQ(a->slowSpeed(0.005f), 8 * 0.005f);
    EXPECT_EQ(a->getPointCount(), 8u);
    EXPECT_EQ(a->getElapsed(), 0.0);
    EXPECT_FLOAT_EQ(a->getDeltaT(), 1.0f / 7.0f);
    // It goes on from where the fish stood, not from the path's start.
    a->update(0.0f);
    EXPECT_NEAR(n->getPositionX(), 30.0f, 1e-4);
}

TEST_F(CardinalRotationTest, SlowSpeedWithOnePointLeftReturnsZero) {
    engine::RefPtr<engine::Node> n(engine::Node::create());
    bool ok = false;
    auto a = MakeAction(n.get(), {{0, 0, 90}, {10, 0, 90}}, ok);
    ASSERT_TRUE(ok);
    a->update(1.0f);  // past the first (only) segment
    const float before = a->getDuration();
    EXPECT_EQ(a->slowSpeed(0.005f), 0.0f);
    EXPECT_EQ(a->getPointCount(), 1u);
    EXPECT_EQ(a->getDuration(), before);
}

TEST_F(CardinalRotationTest, RoomGrownMidPathKeepsThePointsSoFar) {
    engine::RefPtr<engine::Node> n(engine::Node::create());
    CardinalRotation* a = CardinalRotation::create(2);
    engine::RefPtr<CardinalRotation> held(a);
    a->addPoint(0, 0, 90);
    a->addPoint(10, 0, 90);
    a->reserve(600);  // a new, bigger point list takes the two over
    for (int i = 2; i < 600; ++i) a->addPoint(static_cast<float>(10 * i), 0, 90);
    ASSERT_TRUE(a->init(0.025f));
    a->startWithTarget(n.get());
    EXPECT_EQ(a->getPointCount(), 600u);
    a->update(0.5f / 599.0f);  // half way through the first segment
    EXPECT_NEAR(n->getPositionX(), 5.0f, 1e-3);
    a->update(1.0f);
    EXPECT_NEAR(n->getPositionX(), 5990.0f, 1e-3);
}

// --- sprite against the server's cursor -----------------------------------------------

class PathSyncTest : public FishViewTest {};

// The server moves its record one point per 25 ms frame; the sprite starts on
// the point after the record's and interpolates. Frame for frame the sprite
// must stand between the server's point and the next one, heading as the
// path does, and report the end of its path in the frame the server lets
// the fish go, never before: until then the server may name it in a catch.
TEST_F(PathSyncTest, SpriteFollowsTheServerCursorFrameForFrame) {
    constexpr int kPoints = 80;
    AddType({1, "fish_01"});
    AddPath(5, kPoints);
    for (int late : {0, 7}) {
        SCOPED_TRACE(late);
        FishBase server = ServerFish(300 + late, 0, 1, 5, late);
        // The burst that announced the fish moves it `late` points at once.
        for (int i = 0; i < late; ++i) server.UpdateFish();
        FishSprite* s = m_layer->createFish(&server, false);
        ASSERT_NE(s, nullptr);

        int frame = 0;
        for (;;) {
            const bool gone = server.UpdateFish() != 0;
            Step(1);
            ++frame;
            if (gone) {
                EXPECT_EQ(s->m_iStatus, FishSpace::FISH_STATUS_SWIM_OVER) << "frame " << frame;
                break;
            }
            const int serverIndex = server.m_track.GetIndex();
            const float spriteIndex = (s->getPositionX() - 100.0f) / 3.0f;
            ASSERT_GE(spriteIndex, serverIndex - 1e-3f) << "frame " << frame;
            ASSERT_LE(spriteIndex, serverIndex + 1 + 1e-3f) << "frame " << frame;
            EXPECT_FLOAT_EQ(s->getRotation(), 270.0f);
            EXPECT_EQ(s->m_iStatus, FishSpace::FISH_STATUS_SWIM) << "frame " << frame;
        }
        EXPECT_EQ(frame, kPoints - late);
        m_layer->freeAllFish();
        m_layer->freeFish();
    }
}

// A display frame of 1/60 s runs whole server frames from an accumulator;
// the sprite is never behind the server's point and never two points ahead.
TEST_F(PathSyncTest, SixtyHertzDisplayStaysWithinAPoint) {
    AddType({1, "fish_01"});
    AddPath(5, 120);
    FishBase server = ServerFish(400, 0, 1, 5);
    FishSprite* s = m_layer->createFish(&server, false);
    ASSERT_NE(s, nullptr);
    double accumulator = 0.0;
    for (int f = 0; f < 170; ++f) {
        accumulator += 1.0 / 60.0;
        while (accumulator >= 0.025 - 1e-9) {
            accumulator -= 0.025;
            server.UpdateFish();
        }
        Step(1, 1.0f / 60.0f);
        const float spriteIndex = (s->getPositionX() - 100.0f) / 3.0f;
        const int serverIndex = server.m_track.GetIndex();
        ASSERT_GE(spriteIndex, serverIndex - 1e-3f) << "display frame " << f;
        ASSERT_LT(spriteIndex, serverIndex + 2.0f) << "display frame " << f;
    }
}

// The server's own fish world announces a group member that was created in
// the middle of a burst of server frames; the level screen forwards the
// announcements to the layer. After the burst and after every later frame
// the sprite stands between the record's point and the next one.
class ForwardingLevel : public RecordingLevel {
public:
    FishLayer* layer = nullptr;
    void createFish(FishBase* f, bool lineup) override { layer->createFish(f, lineup); }
    void freeFish(FishBase* f) override { layer->freeFish(f); }
};

class BareManage : public FishSpace::FishesManage {
public:
    void CreateFish(bool, std::vector<FishSpace::ScriptFrame>*,
                    std::vector<FishSpace::FishInSwatch>*, int) override {}
};

TEST_F(PathSyncTest, ServerBurstAndLaterFramesKeepTheSpriteOnTheRecord) {
    AddType({1, "fish_01"});
    AddPath(5, 60);
    ForwardingLevel level;
    level.layer = m_layer.get();
    BareManage manage;
    manage.Init(&level, nullptr);
    constexpr int kBacklog = 3;
    FishBase* record = manage.AddTrackFish(1, true, 500, 1, 5, 0, 0, 0, kBacklog);
    ASSERT_NE(record, nullptr);
    FishSprite* s = m_layer->findFish(500, 1);
    ASSERT_NE(s, nullptr);
    for (int i = 0; i < kBacklog; ++i) manage.Update(kBacklog - 1 - i, false);
    // Each display frame of 25 ms: the actions step, then the level screen
    // runs one server frame and the sweep, then the frame is drawn.
    for (int frame = 1;; ++frame) {
        Step(1);
        manage.Update(0, false);
        if (manage.GetFishInfo(500, 1) == nullptr) break;
        int x = 0, y = 0;
        ASSERT_TRUE(record->GetPosition(x, y));
        const float ahead = (s->getPositionX() - static_cast<float>(x)) / 3.0f;
        ASSERT_GE(ahead, -1e-3f) << "frame " << frame;
        ASSERT_LE(ahead, 1.0f + 1e-3f) << "frame " << frame;
        m_layer->freeFish();
    }
    // The server let the fish go: its sprite leaves at the next sweep.
    m_layer->freeFish();
    EXPECT_EQ(m_layer->findFish(500, 1), nullptr);
    ASSERT_FALSE(m_level.freed.empty());
    manage.Init(nullptr, nullptr);
}

// The level's own loop at 60 Hz: the actions step, then the server frames
// that the accumulator holds, then the sweep. A fish that carries a marker
// (a shoal member) is released by the sweep as soon as its path ends, so the
// sprite must not end its path while the server still holds the record: the
// server names every shoal member in the shoal's catch. Paths of either
// parity, announced at each phase of the accumulator and in a burst.
TEST_F(PathSyncTest, MarkedFishStaysWhileTheServerHoldsItsRecord) {
    AddType({1, "fish_01"});
    struct Case {
        int points;
        int ticksBefore;  // display frames run before the announcing server frame
        int late;         // server frames still to run in the announcing burst
    };
    const Case cases[] = {{30, 0, 0}, {30, 1, 0}, {30, 2, 0}, {31, 0, 0},
                          {31, 1, 0}, {31, 2, 0}, {45, 1, 2}, {2, 0, 0}};
    std::uint8_t types[20] = {0};
    int fishId = 600;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points << " points, " << c.ticksBefore
                                        << " ticks before, late " << c.late);
        const int path = fishId;  // a path of its own for each case
        AddPath(path, c.points);
        ForwardingLevel level;
        level.layer = m_layer.get();
        BareManage manage;
        manage.Init(&level, nullptr);
        const int id = ++fishId;
        double accumulatorMs = 0.0;
        bool announced = false;
        int ticks = 0;
        for (; ticks < 200; ++ticks) {
            Step(1, 1.0f / 60.0f);
            accumulatorMs += 1000.0 / 60.0;
            while (accumulatorMs >= 25.0) {
                accumulatorMs -= 25.0;
                const int backlog = static_cast<int>(accumulatorMs / 25.0);
                manage.Update(backlog, false);
                if (!announced && ticks >= c.ticksBefore) {
                    announced = true;
                    ASSERT_NE(manage.AddTrackFish(1, true, id, 1, path, 0, 0, 0, c.late), nullptr);
                    ASSERT_NE(m_layer->addFishTask(1, 0, id, 1, types, 1), nullptr);
                    for (int i = 0; i < c.late; ++i) manage.Update(c.late - 1 - i, false);
                }
            }
            m_layer->freeFish();
            if (!announced) continue;
            if (manage.GetFishInfo(id, 1) == nullptr) break;
            EXPECT_NE(m_layer->findFish(id, 1), nullptr) << "display frame " << ticks;
        }
        EXPECT_LT(ticks, 200) << "the server never let the fish go";
        m_layer->freeFish();
        EXPECT_EQ(m_layer->findFish(id, 1), nullptr) << "the sprite outlived the record";
        manage.Init(nullptr, nullptr);
    }
}

}  // namespace
}  // namespace fishviewtest
