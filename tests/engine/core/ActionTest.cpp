/*
 * Runs actions on nodes of a live scene and checks where they leave the node, when they end and
 * which setters they use. The fixture enters a scene holding one node; the tests attach actions to
 * it, advance time with fixed frame steps through the director, and read the node back. Expected
 * values follow from steps times dt, mostly 0.04 s, so a changed duration or step count changes
 * the numbers in the assertions.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CoreTestSupport.h"

namespace {

using namespace engine;

class ActionTest : public coretest::CoreTest {
protected:
    // The base SetUp has to come first, since it resets the director that runScene then uses. The
    // scene has already entered when the node is added, so actions run on the node advance from
    // the next step.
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

// A node that records every call of the virtual setters actions use.
class SetterSpy : public Node {
public:
    // The spy logs a setter's name and then forwards to Node, so actions still take effect.
    // setRotation is the exception: it logs but does not forward, so a plain heading never reaches
    // the node.
    static SetterSpy* create() { return createWithInit<SetterSpy>(); }
    void setPosition(const Vec2& p) override {
        calls.push_back("position");
        Node::setPosition(p);
    }
    void setScale(float s) override {
        calls.push_back("scale");
        Node::setScale(s);
    }
    void setScaleX(float s) override {
        calls.push_back("scaleX");
        Node::setScaleX(s);
    }
    void setScaleY(float s) override {
        calls.push_back("scaleY");
        Node::setScaleY(s);
    }
    void setOpacity(std::uint8_t o) override {
        calls.push_back("opacity");
        Node::setOpacity(o);
    }
    void setColor(const Color3B& c) override {
        calls.push_back("color");
        Node::setColor(c);
    }
    // A spinning fish ignores its plain rotation setter; spins still turn it.
    void setRotation(float) override { calls.push_back("rotation-ignored"); }
    void setRotationX(float r) override {
        calls.push_back("rotationX");
        Node::setRotationX(r);
    }
    void setRotationY(float r) override {
        calls.push_back("rotationY");
        Node::setRotationY(r);
    }
    std::vector<std::string> calls;
    // Tells only whether the setter was called at least once, not how often or in which order.
    bool saw(const std::string& c) const {
        return std::find(calls.begin(), calls.end(), c) != calls.end();
    }
};

TEST_F(ActionTest, MoveToInterpolatesAndFinishesOnTheLastFortyMillisecondStep) {
    node->setPosition(Vec2{0.f, 0.f});
    Action* move = node->runAction(MoveTo::create(1.f, Vec2{100.f, 50.f}));
    // The node lets go of an action when it finishes; this reference keeps it alive so that
    // getTarget() can be read at the end.
    RefPtr<Action> keep(move);
    step(1, 0.04f);  // the first step already advances by its dt
    EXPECT_NEAR(node->getPositionX(), 4.f, 1e-3f);
    // 24 steps make 0.96 s, so the action must still be running just before its last step.
    step(23, 0.04f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    step(1, 0.04f);  // 25 × 40 ms = 1 s
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getPosition(), (Vec2{100.f, 50.f}));
    EXPECT_EQ(move->getTarget(), nullptr);
}

TEST_F(ActionTest, EveryActionGoesThroughTheVirtualSetters) {
    struct Case {
        std::function<Action*()> make;
        std::string setter;
    };
    const std::vector<Case> cases = {
        {[] {
             return MoveBy::create(0.1f, Vec2{1.f, 1.f});
         },
         "position"},
        {[] {
             return JumpBy::create(0.1f, Vec2{1.f, 1.f}, 5.f, 1);
         },
         "position"},
        {[] { return ScaleTo::create(0.1f, 2.f); }, "scale"},
        {[] { return ScaleBy::create(0.1f, 0.f); }, "scale"},
        {[] { return ScaleTo::create(0.1f, 0.93f, 1.07f); }, "scaleX"},
        {[] { return FadeTo::create(0.1f, 100); }, "opacity"},
        {[] { return TintTo::create(0.1f, 255, 200, 128); }, "color"},
        {[] { return TintBy::create(0.1f, 0, 255, 255); }, "color"},
        {[] { return RotateBy::create(0.1f, 90.f); }, "rotationX"},
        {[] { return RotateTo::create(0.1f, 90.f); }, "rotationY"},
    };
    // Each case gets a fresh spy, so its log holds only the calls of one action. Three steps of
    // 0.05 s outlast the 0.1 s duration, which means the final update is covered as well.
    for (const Case& c : cases) {
        SetterSpy* spy = SetterSpy::create();
        scene->addChild(spy);
        spy->runAction(c.make());
        step(3, 0.05f);
        EXPECT_TRUE(spy->saw(c.setter)) << c.setter;
        EXPECT_FALSE(spy->saw("rotation-ignored"));
        spy->removeFromParent();
    }
}

TEST_F(ActionTest, RotateByTurnsThroughTheSpinSettersAndTheGetterShowsTheSpin) {
    // A type without animation and with spin 90 turns 90° per second
    // whatever the path's headings; its hit circles read getRotation().
    SetterSpy* fish = SetterSpy::create();
    scene->addChild(fish);
    fish->runAction(RepeatForever::create(RotateBy::create(1.f, 90.f)));
    fish->setRotation(180.f);  // path heading: ignored by this fish
    // 25 steps are 1 s, one round of 90°. The next 50 steps add two more rounds, giving 270°, so
    // each round starts from the angle the last one reached.
    step(25, 0.04f);
    EXPECT_NEAR(fish->getRotation(), 90.f, 1e-3f);
    step(50, 0.04f);
    EXPECT_NEAR(fish->getRotation(), 270.f, 1e-2f);  // cumulative across rounds
}

TEST_F(ActionTest, SequenceRunsMembersAndCallbacksInOrderOnTime) {
    std::vector<std::string> log;
    int frame = 0;
    node->runAction(
        Sequence::create({MoveBy::create(0.2f, Vec2{10.f, 0.f}),
                          CallFunc::create([&] { log.push_back("a@" + std::to_string(frame)); }),
                          CallFuncN::create([&](Node* n) {
                              log.push_back("b@" + std::to_string(frame) + (n == node ? "" : "?"));
                          }),
                          DelayTime::create(0.12f),
                          CallFunc::create([&] { log.push_back("c@" + std::to_string(frame)); })}));
    // The callbacks capture frame by reference, so the loop variable must be the outer one and
    // must be set before the step. The move ends on frame 5 (5 × 0.04 = 0.2 s) and both callbacks
    // run in that same frame; the delay takes three more frames (0.12 s), which puts the last
    // callback on frame 8.
    for (frame = 1; frame <= 10; ++frame) director().stepFrame(0.04f);
    EXPECT_EQ(log, (std::vector<std::string>{"a@5", "b@5", "c@8"}));
    EXPECT_FLOAT_EQ(node->getPositionX(), 10.f);
}

TEST_F(ActionTest, SpawnRepeatAndNesting) {
    // Both members last 0.4 s: the move directly, the repeat as two rounds of 0.1 + 0.1 s. At 0.2
    // s the move is halfway, at 20, and the first fade round has just returned to full opacity.
    node->runAction(Spawn::create(
        {MoveBy::create(0.4f, Vec2{40.f, 0.f}),
         Repeat::create(Sequence::create({FadeTo::create(0.1f, 0), FadeTo::create(0.1f, 255)}),
                        2)}));
    step(5, 0.04f);  // 0.2 s
    EXPECT_NEAR(node->getPositionX(), 20.f, 1e-3f);
    EXPECT_EQ(node->getOpacity(), 255);  // end of the first round
    step(5, 0.04f);
    EXPECT_NEAR(node->getPositionX(), 40.f, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // Instant members of a repeat all run when it is due.
    int calls = 0;
    // A CallFunc takes no time, so all three repeats fall due in the first step, however small its
    // dt.
    node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 3));
    step(1, 0.01f);
    EXPECT_EQ(calls, 3);
}

TEST_F(ActionTest, RepeatForeverCarriesTheOverrunIntoTheNextRound) {
    node->runAction(RepeatForever::create(MoveBy::create(0.1f, Vec2{10.f, 0.f})));
    // 0.15 s covers one full round (10) and half of the next (5). Dropping the extra 0.05 s at the
    // round boundary would leave the node at 10.
    step(1, 0.15f);
    EXPECT_NEAR(node->getPositionX(), 15.f, 1e-3f);
    step(1, 0.05f);
    EXPECT_NEAR(node->getPositionX(), 20.f, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, ActionPauseSwitchFreezesOnlyThatActionAndGainsNoTime) {
    // The freeze skill sets the path action's own pause switch: the path
    // stops, the other actions go on, and it resumes from where it stopped.
    Action* path = node->runAction(MoveBy::create(1.f, Vec2{100.f, 0.f}));
    path->setTag(48);
    Action* swim = node->runAction(RepeatForever::create(RotateBy::create(1.f, 360.f)));
    swim->setTag(32);
    step(5, 0.04f);
    EXPECT_NEAR(node->getPositionX(), 20.f, 1e-3f);
    node->getActionByTag(48)->setPaused(true);
    // 2 s pass while the path is paused. The spin has then run for 2.2 s in all, which is 792°,
    // read back without wrapping at 360.
    step(50, 0.04f);
    EXPECT_NEAR(node->getPositionX(), 20.f, 1e-3f);
    EXPECT_NEAR(node->getRotation(), 360.f * 2.2f, 1e-2f);
    node->getActionByTag(48)->setPaused(false);
    // Another 0.2 s adds 20 to the 20 reached before the pause. Had the paused 2 s been made up,
    // the move would already have ended at 100.
    step(5, 0.04f);
    EXPECT_NEAR(node->getPositionX(), 40.f, 1e-3f);
}

TEST_F(ActionTest, TargetPauseFreezesAllActionsRecursively) {
    Node* child = Node::create();
    node->addChild(child);
    node->runAction(MoveBy::create(1.f, Vec2{100.f, 0.f}));
    child->runAction(MoveBy::create(1.f, Vec2{100.f, 0.f}));
    step(5, 0.04f);
    // Called on the parent only; the child must stop and later resume with it, although it has an
    // action of its own.
    node->pauseRecursively();
    step(10, 0.04f);
    EXPECT_NEAR(node->getPositionX(), 20.f, 1e-3f);
    EXPECT_NEAR(child->getPositionX(), 20.f, 1e-3f);
    node->resumeRecursively();
    step(5, 0.04f);
    EXPECT_NEAR(child->getPositionX(), 40.f, 1e-3f);
}

TEST_F(ActionTest, TagsStopAndLookUp) {
    node->runAction(DelayTime::create(1.f))->setTag(16);
    node->runAction(DelayTime::create(1.f))->setTag(16);
    node->runAction(DelayTime::create(1.f))->setTag(17);
    EXPECT_NE(node->getActionByTag(17), nullptr);
    // Two actions share tag 16. This call removes just one of them, and stopAllActionsByTag then
    // removes the one left.
    node->stopActionByTag(16);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->stopAllActionsByTag(16);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(node->getActionByTag(16), nullptr);
    step(25, 0.04f);
    EXPECT_EQ(node->getActionByTag(17), nullptr);  // finished and gone
}

TEST_F(ActionTest, RemovingANodeStopsItsPendingCallbacks) {
    // A reward paid by a sequence's end callback must not be paid once the
    // popup is closed (removed with cleanup) before it fires.
    int paid = 0;
    Node* popup = Node::create();
    scene->addChild(popup);
    popup->runAction(
        Sequence::create({DelayTime::create(1.5f), CallFunc::create([&] { ++paid; })}));
    // The popup goes after 0.4 s of its 1.5 s delay. The 2 s stepped afterwards run well past the
    // moment when the callback would have been due.
    step(10, 0.04f);
    popup->removeFromParent();
    step(50, 0.04f);
    EXPECT_EQ(paid, 0);
}

TEST_F(ActionTest, RemoveSelfInsideASequenceEndsIt) {
    int after = 0;
    Node* coin = Node::create();
    // RemoveSelf takes the coin out of the scene during the steps. Without this reference the node
    // could be destroyed before getParent() is read.
    RefPtr<Node> keep(coin);
    scene->addChild(coin);
    coin->runAction(Sequence::create(
        {FadeOut::create(0.08f), RemoveSelf::create(), CallFunc::create([&] { ++after; })}));
    step(3, 0.04f);
    EXPECT_EQ(coin->getParent(), nullptr);
    EXPECT_EQ(after, 0);  // cleanup stopped the sequence
    // The child that remains is the fixture's own node.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(ActionTest, BlinkEndsWithTheVisibilityItStartedWith) {
    node->setVisible(true);
    node->runAction(Blink::create(1.5f, 6));
    // An action that did nothing would also end visible, so the hidden frames are counted as proof
    // that it blinked. 40 frames make 1.6 s, just past the 1.5 s duration.
    int hiddenFrames = 0;
    for (int i = 0; i < 40; ++i) {
        director().stepFrame(0.04f);
        if (!node->isVisible()) ++hiddenFrames;
    }
    EXPECT_GT(hiddenFrames, 0);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTest, TintByClampsAndFadeAndJumpEndExactly) {
    node->setColor(Color3B{255, 0, 0});
    node->runAction(TintBy::create(0.4f, 0, 255, 255));
    node->runAction(JumpBy::create(0.292f, Vec2{0.f, 22.f}, 37.f, 1));
    node->setOpacity(0);
    node->runAction(FadeIn::create(0.5f));
    // At 0.2 s all three actions are under way, the jump being 0.2 s into its 0.292 s. The ten
    // steps after that bring the total to 0.6 s, past the longest action, so the exact end values
    // can be compared.
    step(5, 0.04f);
    EXPECT_GT(node->getPositionY(), 22.f);  // mid-hop, above the landing
    step(10, 0.04f);
    EXPECT_EQ(node->getColor(), Color3B::WHITE);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_NEAR(node->getPositionY(), 22.f, 1e-4f);

    node->setColor(Color3B{200, 200, 200});
    // The sums are limited per channel: 200 + 100 gives 255, 200 - 300 gives 0, and 200 + 0 stays
    // 200.
    node->runAction(TintBy::create(0.1f, 100, -300, 0));
    step(3, 0.04f);
    EXPECT_EQ(node->getColor(), (Color3B{255, 0, 200}));
}

TEST_F(ActionTest, RotateToTakesTheShortWay) {
    node->setRotation(350.f);
    node->runAction(RotateTo::create(0.1f, 10.f));
    step(1, 0.05f);
    // Halfway along the 20° from 350 up to 370 lies 360. The long way round, 340° back to 10,
    // would show 180 here. The angle is not wrapped to 0.
    EXPECT_NEAR(node->getRotation(), 360.f, 1e-3f);
}

TEST_F(ActionTest, EasingsKeepTheirEndsAndBendTheMiddle) {
    struct Case {
        const char* name;
        std::function<ActionEase*(ActionInterval*)> make;
        float atHalfMin, atHalfMax;
    };
    // The bounds bracket each curve at t = 0.5: EaseIn with rate 3 gives 0.5³ = 0.125, EaseOut
    // gives the cube root of 0.5, about 0.794, and the sine pair gives about 0.293 and 0.707. The
    // back curves may leave the 0 to 1 range, so their bounds lie below 0 and above 1.
    const std::vector<Case> cases = {
        {"in3", [](ActionInterval* a) { return EaseIn::create(a, 3.f); }, 0.12f, 0.13f},
        {"out3", [](ActionInterval* a) { return EaseOut::create(a, 3.f); }, 0.79f, 0.80f},
        {"inout", [](ActionInterval* a) { return EaseInOut::create(a, 2.8f); }, 0.49f, 0.51f},
        {"expIn", [](ActionInterval* a) { return EaseExponentialIn::create(a); }, 0.f, 0.05f},
        {"expOut", [](ActionInterval* a) { return EaseExponentialOut::create(a); }, 0.95f, 1.f},
        {"sineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }, 0.29f, 0.30f},
        {"sineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }, 0.70f, 0.71f},
        {"backIn", [](ActionInterval* a) { return EaseBackIn::create(a); }, -0.1f, 0.f},
        {"backOut", [](ActionInterval* a) { return EaseBackOut::create(a); }, 1.f, 1.1f},
        {"bounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }, 0.7f, 0.8f},
        {"elasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a); }, 0.9f, 1.1f},
    };
    for (const Case& c : cases) {
        // ease() is called directly on an action that was never run, so the curve is tested apart
        // from any stepping. The inner MoveBy is there only because the factories need an action
        // to wrap.
        ActionEase* e = c.make(MoveBy::create(1.f, Vec2{1.f, 0.f}));
        EXPECT_NEAR(e->ease(0.f), 0.f, 1e-3f) << c.name;
        EXPECT_NEAR(e->ease(1.f), 1.f, 1e-3f) << c.name;
        const float half = e->ease(0.5f);
        EXPECT_GE(half, c.atHalfMin) << c.name;
        EXPECT_LE(half, c.atHalfMax) << c.name;
    }
    // The eased action lands where the plain one does.
    node->runAction(EaseBounceOut::create(MoveTo::create(0.2f, Vec2{30.f, 0.f})));
    step(5, 0.04f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30.f);
}

TEST_F(ActionTest, ReinitialisingTheDurationRestartsElapsedTime) {
    auto* delay = DelayTime::create(1.f);
    node->runAction(delay);
    step(20, 0.04f);
    EXPECT_NEAR(delay->getElapsed(), 0.8, 1e-6);
    // Done while the action is running: elapsed time falls from 0.8 s to 0 and the new length
    // counts from here. Four steps make 0.16 s, still short of 0.2 s; the fifth ends it.
    delay->initWithDuration(0.2f);
    EXPECT_EQ(delay->getElapsed(), 0.0);
    step(4, 0.04f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    step(1, 0.04f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ActionsOnANodeNotYetOnTheSceneWaitUntilItEnters) {
    Node* loose = Node::create();
    loose->runAction(MoveBy::create(0.2f, Vec2{10.f, 0.f}));
    step(3, 0.04f);
    EXPECT_FLOAT_EQ(loose->getPositionX(), 0.f);
    scene->addChild(loose);
    // The 0.12 s stepped before entry moved nothing; five steps from entry cover the full 0.2 s.
    step(5, 0.04f);
    EXPECT_FLOAT_EQ(loose->getPositionX(), 10.f);
}

TEST_F(ActionTest, ActionRunFromACallbackStartsOnTheNextFrame) {
    // A bullet moves, then its rebound callback starts the next move.
    std::vector<float> xs;
    std::function<void()> rebound;
    int bounces = 0;
    // Calls itself through the captured reference, so rebound must stay in scope while a sequence
    // can still fire. The first call is made directly and two more come from callbacks; the third
    // returns without starting a move, which ends the chain with bounces at 3.
    rebound = [&] {
        if (++bounces > 2) return;
        node->runAction(Sequence::create(
            {MoveBy::create(0.08f, Vec2{8.f, 0.f}), CallFunc::create([&] { rebound(); })}));
    };
    rebound();
    for (int i = 0; i < 6; ++i) {
        director().stepFrame(0.04f);
        xs.push_back(node->getPositionX());
    }
    EXPECT_EQ(bounces, 3);
    // Each move takes two frames of 4 units. Frame 2 shows 8 although its callback has already
    // started the next move, which first adds distance in frame 3. After 16 no move is left.
    const std::vector<float> expected = {4.f, 8.f, 12.f, 16.f, 16.f, 16.f};
    for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], expected[i], 1e-3f) << i;
}

}  // namespace
