/*
 * Checks when timers, per-frame updates and actions run as the director steps through frames of
 * chosen length. Each fixture has a running scene with one node, since a node's timers advance
 * while it is running. Most callbacks note the current frame number through a variable captured by
 * reference, so expected firings can be written as frame lists. Further tests change the timers
 * from inside callbacks, pause their target or let it die.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"

namespace {

using namespace engine;

class SchedulerTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        scene = Scene::create();
        runScene(scene);
        node = Node::create();
        scene->addChild(node);
    }
    Scene* scene = nullptr;
    Node* node = nullptr;
};

TEST_F(SchedulerTest, IntervalTimerOnFortyMillisecondFramesFiresEveryFrameWithTheFrameTime) {
    // The lock-on check: every 0.04 s, accumulating the step in ms; an
    // action every 300 ms: with exact 40 ms steps the first comes on the
    // eighth step (320 ms) and 20 ms are carried over.
    std::vector<float> dts;
    double elapsedMs = 0.0;
    std::vector<int> actsAt;
    int stepNo = 0;
    node->schedule(
        [&](float dt) {
            dts.push_back(dt);
            elapsedMs += dt * 1000.0;
            // The comparison is strict and the excess is kept: seven steps give 280 ms, the eighth
            // 320 ms, which leaves 20 ms for the next round.
            if (elapsedMs > 300.0) {
                elapsedMs -= 300.0;
                actsAt.push_back(stepNo);
            }
        },
        0.04f, "autoLock");
    // The loop counter is the variable the callback captures, so it must be the outer one and not
    // a new one declared here.
    for (stepNo = 1; stepNo <= 16; ++stepNo) director().stepFrame(0.04f);
    ASSERT_EQ(dts.size(), 16u);
    for (float dt : dts) EXPECT_NEAR(dt, 0.04f, 1e-6f);
    ASSERT_EQ(actsAt.size(), 2u);
    EXPECT_EQ(actsAt[0], 8);
    EXPECT_EQ(actsAt[1], 16);  // 20 + 8 × 40 = 340 > 300 on the 16th
    // What is left after the second action: 340 - 300.
    EXPECT_NEAR(elapsedMs, 40.0, 1e-3);
}

TEST_F(SchedulerTest, IntervalRuleRestartsFromZeroAndPassesTheTimeSinceLastFiring) {
    struct Case {
        float interval;
        float frame;
        int frames;
        std::vector<int> firesOn;  // frame numbers, 1-based
        float passed;              // dt handed to each firing
    };
    // In the first case two frames give 0.033 s and three give 0.05 s, so the timer fires on frame
    // 3 and passes 0.05. The extra 0.01 s is dropped; if it were carried over, the next firing
    // would come on frame 5 (0.01 + 0.033 > 0.04) instead of 6. In the third case one frame spans
    // three intervals and still gives one call, with the whole 0.3 s.
    const std::vector<Case> cases = {
        {0.04f, 1.f / 60.f, 9, {3, 6, 9}, 0.05f},  // every third frame at 60 fps
        {0.1f, 0.025f, 8, {4, 8}, 0.1f},           // readiness timer on 25 ms frames
        {0.1f, 0.3f, 3, {1, 2, 3}, 0.3f},          // at most one firing per frame
        {0.f, 0.02f, 3, {1, 2, 3}, 0.02f},         // interval 0: every frame
    };
    for (const Case& c : cases) {
        // Gives each case a new scene and node, so its timer starts with no time from the case
        // before.
        SetUp();
        std::vector<int> fired;
        std::vector<float> passed;
        int frame = 0;
        node->schedule(
            [&](float dt) {
                fired.push_back(frame);
                passed.push_back(dt);
            },
            c.interval, "t");
        for (frame = 1; frame <= c.frames; ++frame) director().stepFrame(c.frame);
        EXPECT_EQ(fired, c.firesOn) << "interval " << c.interval << " frame " << c.frame;
        for (float p : passed) EXPECT_NEAR(p, c.passed, 1e-5f);
    }
}

TEST_F(SchedulerTest, RepeatDelayAndOneShot) {
    std::vector<int> fired;
    int frame = 0;
    // A repeat count of 2 means two firings after the first, so three in total.
    node->schedule([&](float) { fired.push_back(frame); }, 0.1f, 2, 0.25f, "rep");
    int once = 0;
    node->scheduleOnce(
        [&](float dt) {
            ++once;
            EXPECT_NEAR(dt, 0.5f, 1e-5f);
        },
        0.5f, "once");
    // Runs for a full second, well past the last expected firing, to show that both timers stay
    // finished.
    for (frame = 1; frame <= 20; ++frame) director().stepFrame(0.05f);
    // First after the 0.25 s delay (frame 5), then every 0.1 s: 3 firings.
    EXPECT_EQ(fired, (std::vector<int>{5, 7, 9}));
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(node->isScheduled("rep"));
    EXPECT_FALSE(node->isScheduled("once"));
}

TEST_F(SchedulerTest, PausedTargetGainsNoTime) {
    int fired = 0;
    node->schedule([&](float) { ++fired; }, 0.1f, "t");
    step(1, 0.06f);
    node->pause();
    // 0.6 s pass here, six intervals' worth, and none of it may count.
    step(10, 0.06f);
    EXPECT_EQ(fired, 0);
    node->resume();
    step(1, 0.03f);
    EXPECT_EQ(fired, 0);  // 0.06 + 0.03 < 0.1
    step(1, 0.01f);
    // 0.06 + 0.03 + 0.01 reaches the interval: the time gathered before the pause was kept.
    EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, CallbackCanCancelAndRescheduleItself) {
    // Each global timer cancels itself when it runs and re-schedules: a
    // one-shot that arms the next one.
    std::vector<int> fired;
    int frame = 0;
    // The lambda refers to tick itself by reference in order to re-arm, so tick must live as long
    // as the timer can fire.
    std::function<void(float)> tick = [&](float) {
        fired.push_back(frame);
        // Cancels the key while its own callback is running, and the next line may use the same
        // key again at once. Both must work without disturbing the call in progress.
        node->unschedule("chain");
        if (fired.size() < 3) node->scheduleOnce(tick, 0.2f, "chain");
    };
    node->scheduleOnce(tick, 0.2f, "chain");
    for (frame = 1; frame <= 12; ++frame) director().stepFrame(0.1f);
    // Each link takes two 0.1 s frames. The remaining six frames show that the chain ends after
    // the third call.
    EXPECT_EQ(fired, (std::vector<int>{2, 4, 6}));
}

TEST_F(SchedulerTest, UnscheduledDuringAFrameDoesNotRunLaterInThatFrame) {
    Node* other = Node::create();
    scene->addChild(other);
    int otherFired = 0;
    // Scheduled before the victim, so it runs first in the very first frame; the victim is
    // cancelled before it has had a turn.
    node->schedule([&](float) { other->unscheduleAllCallbacks(); }, 0.f, "killer");
    other->schedule([&](float) { ++otherFired; }, 0.f, "victim");
    step(3, 0.016f);
    EXPECT_EQ(otherFired, 0);
}

TEST_F(SchedulerTest, MemberFunctionKeys) {
    struct Ticker : Node {
        int ticks = 0;
        void tick(float) { ++ticks; }
        void other(float) {}
    };
    auto* t = createWithInit<Ticker>();
    scene->addChild(t);
    // The member function pointer takes the place of a string key, so isScheduled() and
    // unschedule() must be given the same function.
    t->schedule(&Ticker::tick, 0.1f);
    EXPECT_TRUE(t->isScheduled(&Ticker::tick));
    EXPECT_FALSE(t->isScheduled(&Ticker::other));
    step(3, 0.1f);
    t->unschedule(&Ticker::tick);
    step(3, 0.1f);
    EXPECT_EQ(t->ticks, 3);
}

TEST_F(SchedulerTest, DirectorLevelTimersRunWithoutANode) {
    // The global 60-second timers live on the director's scheduler for the
    // whole run, whatever scene is shown.
    static int service;
    int fired = 0;
    director().getScheduler().schedule([&](float) { ++fired; }, &service, "daily", 60.f, false);
    step(3, 30.f);
    director().replaceScene(Scene::create());
    step(2, 30.f);
    // 90 s before the scene change give one firing at 60 s with 30 s left running. The next 30 s
    // complete the second interval, so the change of scene lost no time.
    EXPECT_EQ(fired, 2);
    // No node owns this timer, and its callback refers to a local variable, so it has to be
    // removed by hand before the test returns.
    director().getScheduler().unscheduleAllForTarget(&service);
}

TEST_F(SchedulerTest, ActionsStepBeforeUpdatesAndUpdatesByPriority) {
    std::vector<std::string> order;
    struct Upd : Node {
        std::vector<std::string>* order;
        std::string name;
        void update(float) override { order->push_back(name); }
    };
    // late is both added and scheduled first, so neither order could produce the expected result;
    // the lower priority number has to decide.
    auto* late = createWithInit<Upd>();
    late->order = &order;
    late->name = "late";
    auto* early = createWithInit<Upd>();
    early->order = &order;
    early->name = "early";
    scene->addChild(late);
    scene->addChild(early);
    late->scheduleUpdateWithPriority(5);
    early->scheduleUpdateWithPriority(-5);
    node->runAction(CallFunc::create([&] { order.push_back("action"); }));
    step(1, 0.016f);
    EXPECT_EQ(order, (std::vector<std::string>{"action", "early", "late"}));
}

TEST_F(SchedulerTest, FrameTimeIsNotClamped) {
    float seen = 0.f;
    struct Upd : Node {
        float* seen;
        void update(float dt) override { *seen = dt; }
    };
    auto* u = createWithInit<Upd>();
    u->seen = &seen;
    scene->addChild(u);
    u->scheduleUpdate();
    director().stepFrame(30.f);
    // A 30 s frame arrives in one piece, so update code has to cope with steps of such length.
    EXPECT_FLOAT_EQ(seen, 30.f);
}

TEST_F(SchedulerTest, ReschedulingAKeyReplacesTheTimerAndRestartsItsTime) {
    std::vector<std::string> fired;
    node->schedule([&](float) { fired.push_back("old"); }, 0.1f, "t");
    step(1, 0.08f);
    node->schedule([&](float) { fired.push_back("new"); }, 0.1f, "t");
    step(1, 0.08f);
    // 0.08 s before and 0.08 s after the replacement would exceed 0.1 s if the old time had been
    // kept.
    EXPECT_TRUE(fired.empty());
    step(1, 0.02f);
    EXPECT_EQ(fired, (std::vector<std::string>{"new"}));
    EXPECT_EQ(director().getScheduler().timerCount(), 1u);
}

TEST_F(SchedulerTest, ANodeThatDiesWithTimersLeavesNothingBehind) {
    int fired = 0;
    {
        Node* loose = Node::create();  // never added, dropped by the pool
        // Scheduling must not retain the node: the pool holds its one reference, and the timer has
        // to disappear together with it.
        loose->schedule([&](float) { ++fired; }, 0.f, "t");
    }
    step(3, 0.016f);  // the pool frees it in the first frame
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(director().getScheduler().timerCount(), 0u);
}

}  // namespace
