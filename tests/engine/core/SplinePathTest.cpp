/*
 * Tests actions that move a node along a list of points, and the re-timing of such an action while
 * it runs. LinearPath relies on the base class for its points and segment fraction, and its
 * update() turns the progress t into a segment index and a position. slowSpeed() then uses the
 * index last stored by update() to drop the points already passed and restart the timing over the
 * rest. The duration counts points while the segment fraction counts the gaps between them, which
 * is why the two differ by one.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"

namespace {

using namespace engine;

// A path action built the way the fish path is: linear between points,
// using only the base's timing, point array, segment fraction and position
// update.
class LinearPath : public SplinePathTo {
public:
    static LinearPath* create(const std::vector<Vec2>& pts, float secondsPerPoint) {
        auto* a = new LinearPath();
        PointArray* arr = PointArray::create(500);
        for (const Vec2& p : pts) arr->addControlPoint(p);
        // The duration is per point, not per segment: 11 points at 0.025 s take 0.275 s, though
        // there are just 10 segments.
        a->initWithDuration(static_cast<float>(pts.size()) * secondsPerPoint, arr, 1.f);
        a->autorelease();
        return a;
    }
    void update(float t) override {
        const std::size_t n = m_points->count();
        long i;
        float u;
        // The end is handled apart so that it does not depend on rounding in the division. Index n
        // - 1 and the one after it both clamp to the last point, so the node lands exactly there.
        if (t >= 1.f) {
            i = static_cast<long>(n) - 1;
            u = 1.f;
        } else {
            // With a fraction of 0.5 and t = 0.75, i is 1 and u is (0.75 - 0.5) / 0.5 = 0.5.
            i = static_cast<long>(t / m_deltaT);
            u = (t - m_deltaT * static_cast<float>(i)) / m_deltaT;
        }
        lastIndex = i;
        const Vec2 p0 = m_points->getControlPointAtIndex(i);
        const Vec2 p1 = m_points->getControlPointAtIndex(i + 1);
        updatePosition(p0 + (p1 - p0) * u);
    }
    // Drops the passed segments and re-times the rest to s per point.
    float slowSpeed(float s) {
        // The start point of the current segment is kept and becomes the new first point.
        // lastIndex itself is not reset here, so an update() has to run before another call, or
        // the same number of points would be dropped again.
        if (lastIndex > 0) m_points->removeFromFront(static_cast<std::size_t>(lastIndex));
        const std::size_t remaining = m_points->count();
        // A single point leaves no segment to time, and the division below would be by zero. A
        // result of 0 tells the caller that the timing was not changed.
        if (remaining < 2) return 0.f;
        setDeltaT(1.f / static_cast<float>(remaining - 1));
        const float d = static_cast<float>(remaining) * s;
        // Also sets the elapsed time back to zero, so the shortened path runs from its new first
        // point.
        initWithDuration(d);
        return d;
    }
    // Segment index of the latest update(), read by slowSpeed() and by the tests.
    long lastIndex = 0;
};

class SplinePathTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        scene = Scene::create();
        runScene(scene);
        fish = Node::create();
        scene->addChild(fish);
    }
    Scene* scene = nullptr;
    Node* fish = nullptr;
};

TEST_F(SplinePathTest, PointArrayClampsTheIndex) {
    PointArray* a = PointArray::create(4);
    a->addControlPoint(Vec2{1.f, 1.f});
    a->addControlPoint(Vec2{2.f, 2.f});
    a->addControlPoint(Vec2{3.f, 3.f});
    EXPECT_EQ(a->getControlPointAtIndex(3), (Vec2{3.f, 3.f}));
    // Reading past either end gives the nearest point; LinearPath::update() depends on this when
    // it asks for index i + 1.
    EXPECT_EQ(a->getControlPointAtIndex(99), (Vec2{3.f, 3.f}));
    EXPECT_EQ(a->getControlPointAtIndex(-1), (Vec2{1.f, 1.f}));
    a->removeFromFront(2);
    EXPECT_EQ(a->count(), 1u);
    EXPECT_EQ(a->getControlPointAtIndex(0), (Vec2{3.f, 3.f}));
}

TEST_F(SplinePathTest, SegmentsShareTheDurationEvenly) {
    // 3 points at 25 ms per point: 75 ms, two segments of 37.5 ms each; the
    // segment fraction is set when the action starts.
    auto* path = LinearPath::create({{0.f, 0.f}, {10.f, 0.f}, {20.f, 100.f}}, 0.025f);
    fish->runAction(path);
    EXPECT_FLOAT_EQ(path->getDeltaT(), 0.5f);
    EXPECT_FLOAT_EQ(path->getDuration(), 0.075f);
    step(1, 0.05625f);  // t = 0.75: segment 1, u = 0.5
    EXPECT_EQ(path->lastIndex, 1);
    EXPECT_NEAR(fish->getPositionX(), 15.f, 1e-3f);
    EXPECT_NEAR(fish->getPositionY(), 50.f, 1e-3f);
    // Brings the total to 0.07625 s, just past the 0.075 s duration, so the action finishes and is
    // removed.
    step(1, 0.02f);
    EXPECT_EQ(fish->getPosition(), (Vec2{20.f, 100.f}));
    EXPECT_EQ(fish->getNumberOfRunningActions(), 0u);
}

TEST_F(SplinePathTest, ReTimingRestartsFromThePassedSegment) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 11; ++i) pts.push_back(Vec2{i * 10.f, 0.f});
    auto* path = LinearPath::create(pts, 0.025f);  // 0.275 s, 10 segments
    RefPtr<LinearPath> keep(path);
    fish->runAction(path);
    step(3, 0.025f);  // t = 0.2727: segment 2
    ASSERT_EQ(path->lastIndex, 2);
    // 11 - 2 = 9 points at 0.005 s make 0.045 s, spread over 8 segments.
    const float d = path->slowSpeed(0.005f);  // 9 points left
    EXPECT_FLOAT_EQ(d, 0.045f);
    EXPECT_EQ(path->getElapsed(), 0.0);
    EXPECT_FLOAT_EQ(path->getDeltaT(), 1.f / 8.f);
    step(1, 0.005f);
    // The new path starts at the third point, x = 20, and not at the fish's current 27.3. One step
    // of nine gives 20 + 80 / 9 = 28.9.
    EXPECT_NEAR(fish->getPositionX(), 20.f + 80.f * (0.005f / 0.045f), 1e-3f);
    step(8, 0.005f);
    EXPECT_EQ(fish->getPosition(), (Vec2{100.f, 0.f}));
    EXPECT_EQ(fish->getNumberOfRunningActions(), 0u);
}

TEST_F(SplinePathTest, ReTimingInsideASequenceDelaysItsEndCall) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 41; ++i) pts.push_back(Vec2{i * 1.f, 0.f});
    auto* path = LinearPath::create(pts, 0.025f);  // 1.025 s
    int overAt = -1;
    int frame = 0;
    auto* seq = Sequence::create({path, CallFunc::create([&] { overAt = frame; })});
    // The tag goes on the sequence, because that is the action the fish runs and the one fetched
    // by tag below.
    seq->setTag(48);
    fish->runAction(seq);
    for (frame = 1; frame <= 10; ++frame) director().stepFrame(0.04f);
    // The tide hurries the fish: path and sequence get the new duration.
    const float d = path->slowSpeed(0.005f);
    // Zero would mean too few points were left, and the sequence must not be given that as its
    // duration.
    ASSERT_GT(d, 0.f);
    // The sequence keeps its own duration, so re-timing just the path would leave the end call at
    // its old time.
    static_cast<ActionInterval*>(fish->getActionByTag(48))->initWithDuration(d);
    // frame is already 11 here. The limit of 40 lets the test fail instead of looping for ever if
    // the call never comes.
    for (; frame <= 40 && overAt < 0; ++frame) director().stepFrame(0.04f);
    // 41 − 15 = 26 points left (lastIndex 15 after 0.4 s): 0.13 s = 4 frames.
    EXPECT_EQ(overAt, 14);
    EXPECT_FLOAT_EQ(fish->getPositionX(), 40.f);
}

TEST_F(SplinePathTest, PausedPathDoesNotAdvance) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 41; ++i) pts.push_back(Vec2{i * 1.f, 0.f});
    auto* path = LinearPath::create(pts, 0.025f);
    fish->runAction(path)->setTag(48);
    step(10, 0.04f);
    const float x = fish->getPositionX();
    path->setPaused(true);
    // Four seconds, far longer than the whole 1.025 s path, so any progress during the pause would
    // show.
    step(100, 0.04f);
    EXPECT_FLOAT_EQ(fish->getPositionX(), x);
    EXPECT_NEAR(path->getElapsed(), 0.4, 1e-5);
    path->setPaused(false);
    step(1, 0.04f);
    EXPECT_GT(fish->getPositionX(), x);
}

TEST_F(SplinePathTest, PositionUpdateIsAbsoluteThroughTheVirtualSetter) {
    // A formation member ignores the point it is asked for and sits at its
    // container's position + offset. An absolute update keeps it there; a
    // delta scheme would make it drift.
    struct Linked : Node {
        Vec2 container{500.f, 300.f};
        Vec2 offset{-20.f, 10.f};
        Vec2 lastAsked;
        // Records the point the action asked for, then places the node at container plus offset
        // regardless of it.
        void setPosition(const Vec2& p) override {
            lastAsked = p;
            Node::setPosition(container + offset);
        }
    };
    auto* member = createWithInit<Linked>();
    scene->addChild(member);
    std::vector<Vec2> pts;
    for (int i = 0; i < 30; ++i) pts.push_back(Vec2{i * 7.f, i * 3.f});
    member->runAction(LinearPath::create(pts, 0.025f));
    for (int i = 0; i < 20; ++i) {
        director().stepFrame(0.0167f);
        // 500 - 20 = 480 and 300 + 10 = 310, unchanged on each frame although the requested point
        // moves on.
        EXPECT_EQ(member->getPosition(), (Vec2{480.f, 310.f}));
    }
    // Shows that the action did reach the overridden setter; without this the fixed position alone
    // could also mean that nothing was updated.
    EXPECT_GT(member->lastAsked.x, 0.f);
}

TEST_F(SplinePathTest, DefaultSplinePassesThroughTheControlPoints) {
    PointArray* arr = PointArray::create(4);
    arr->addControlPoint(Vec2{0.f, 0.f});
    arr->addControlPoint(Vec2{100.f, 50.f});
    arr->addControlPoint(Vec2{200.f, 0.f});
    auto* spline = SplinePathTo::create(1.f, arr, 0.f);
    fish->runAction(spline);
    step(1, 0.5f);
    // Three points make two segments, so half of the time falls exactly on the middle point.
    EXPECT_TRUE(fish->getPosition().fuzzyEquals(Vec2{100.f, 50.f}, 1e-3f));
    step(1, 0.25f);
    EXPECT_GT(fish->getPositionY(), 0.f);  // curves between the points
    step(1, 0.25f);
    EXPECT_TRUE(fish->getPosition().fuzzyEquals(Vec2{200.f, 0.f}, 1e-3f));
}

}  // namespace
