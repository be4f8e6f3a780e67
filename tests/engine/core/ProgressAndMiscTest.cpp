/*
 * Covers the progress timer, the notification centre and the colour layer. The fixture runs an
 * empty scene, so actions started on its children advance with each step. Bar and radial timers
 * are checked through their outline, a list of points in unit coordinates that visit() later turns
 * into vertices. Notification tests register callbacks under the address of a local variable and
 * change the registrations while a post is under way.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"

namespace {

using namespace engine;

class ProgressAndMiscTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        scene = Scene::create();
        runScene(scene);
    }
    // A plain pointer that takes no reference; the scene stays usable across frames because it is
    // the running scene.
    Scene* scene = nullptr;
};

// A picture node standing in for a sprite: a 100 × 50 white quad.
class QuadNode : public Node {
public:
    static QuadNode* create() {
        auto* n = createWithInit<QuadNode>();
        // The size equals the quad's extent, and the progress timer takes its own content size
        // from this node.
        n->setContentSize(Size{100.f, 50.f});
        return n;
    }
    bool getTexturedQuad(TexturedQuad& q) const override {
        q.bl.pos = {0.f, 0.f};
        q.br.pos = {100.f, 0.f};
        q.tl.pos = {0.f, 50.f};
        q.tr.pos = {100.f, 50.f};
        // v is 1 along the bottom edge, so texture rows run downwards while y runs upwards.
        q.bl.v = q.br.v = 1.f;
        q.br.u = q.tr.u = 1.f;
        return true;
    }
};

TEST_F(ProgressAndMiscTest, ProgressActionsDriveThePercentage) {
    auto* timer = ProgressTimer::create(QuadNode::create());
    scene->addChild(timer);
    EXPECT_EQ(timer->getContentSize(), (Size{100.f, 50.f}));
    // Values above 100 are clamped.
    timer->setPercentage(150.f);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 100.f);
    // Cool-down: from 100 % down to 0 % over the duration.
    timer->runAction(ProgressFromTo::create(1.f, 100.f, 0.f));
    step(10, 0.04f);
    // 10 × 0.04 s is 0.4 of the one-second duration, so 40 of the 100 points are gone.
    EXPECT_NEAR(timer->getPercentage(), 60.f, 1e-3f);
    step(15, 0.04f);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 0.f);
    // ProgressTo starts from what the timer shows.
    timer->setPercentage(40.f);
    timer->runAction(ProgressTo::create(0.5f, 90.f));
    step(1, 0.25f);
    // Half the duration covers half of the way from 40 to 90: 40 + 25 = 65.
    EXPECT_NEAR(timer->getPercentage(), 65.f, 1e-3f);
}

TEST_F(ProgressAndMiscTest, BarOutlineGrowsFromTheMidpointAlongTheChangeRate) {
    auto* timer = ProgressTimer::create(QuadNode::create());
    timer->setType(ProgressTimerType::Bar);
    // Eight slots are enough for the outlines asked for here; a full radial sweep, the longest in
    // these tests, takes 7 points.
    std::array<Vec2, 8> out;
    // Experience bar: midpoint (0, 1), change rate (1, 0): grows rightwards.
    timer->setMidpoint(Vec2{0.f, 1.f});
    timer->setBarChangeRate(Vec2{1.f, 0.f});
    timer->setPercentage(25.f);
    ASSERT_EQ(timer->visibleOutline(out), 4);
    EXPECT_TRUE(out[0].fuzzyEquals(Vec2{0.f, 0.f}, 1e-6f));
    // Points 0 and 2 are opposite corners. The x extent is cut to 25 %, while y, with a change
    // rate of 0, keeps its full height.
    EXPECT_TRUE(out[2].fuzzyEquals(Vec2{0.25f, 1.f}, 1e-6f));
    // A mask shrinking towards its bottom edge: midpoint (x, 0), rate (0, 1).
    timer->setMidpoint(Vec2{0.5f, 0.f});
    timer->setBarChangeRate(Vec2{0.f, 1.f});
    timer->setPercentage(60.f);
    timer->visibleOutline(out);
    EXPECT_TRUE(out[0].fuzzyEquals(Vec2{0.f, 0.f}, 1e-6f));
    // Now y is the axis that changes: it spans 0 to 0.6 from the bottom midpoint, and x stays
    // full.
    EXPECT_TRUE(out[2].fuzzyEquals(Vec2{1.f, 0.6f}, 1e-6f));
    timer->setPercentage(0.f);
    // At 0 % there are no points at all rather than a flat outline.
    EXPECT_EQ(timer->visibleOutline(out), 0);
}

TEST_F(ProgressAndMiscTest, RadialOutlineSweepsClockwiseFromTwelveOClock) {
    // No type is set, so this relies on radial being the default.
    auto* timer = ProgressTimer::create(QuadNode::create());
    std::array<Vec2, 8> out;
    timer->setPercentage(25.f);
    const int n = timer->visibleOutline(out);
    // A quarter turn ends halfway down the right edge. The corner passed on the way needs its own
    // point, or the outline would cut straight across it.
    ASSERT_EQ(n, 4);  // centre, top, top-right corner, right edge
    EXPECT_TRUE(out[1].fuzzyEquals(Vec2{0.5f, 1.f}, 1e-5f));
    EXPECT_TRUE(out[2].fuzzyEquals(Vec2{1.f, 1.f}, 1e-5f));
    EXPECT_TRUE(out[3].fuzzyEquals(Vec2{1.f, 0.5f}, 1e-5f));
    timer->setReverseDirection(true);
    timer->visibleOutline(out);
    EXPECT_TRUE(out[3].fuzzyEquals(Vec2{0.f, 0.5f}, 1e-5f));  // counter-clockwise

    coretest::RecordingRenderer r;
    timer->setReverseDirection(false);
    timer->setPercentage(100.f);
    timer->visit(r);
    ASSERT_EQ(r.calls.size(), 1u);
    EXPECT_EQ(r.calls[0].vertices.size(), 7u);  // centre, top, 4 corners, top
}

TEST_F(ProgressAndMiscTest, NotificationsAreSynchronousInOrderAndRemovable) {
    NotificationCenter& nc = NotificationCenter::getInstance();
    std::vector<std::string> got;
    // Just the addresses matter, as observer identities; the values are not read.
    int a = 0, b = 0;
    nc.addObserver(&a, "change_user_info", [&](Ref*) { got.push_back("a"); });
    nc.addObserver(&b, "change_user_info", [&](Ref*) {
        got.push_back("b");
        nc.removeAllObservers(&a);  // removing while posting
    });
    nc.addObserver(&a, "pay_result", [&](Ref*) { got.push_back("a-pay"); });
    // The result is the number of observers called. a has already run when b removes it, so both
    // count.
    EXPECT_EQ(nc.postNotification("change_user_info"), 2);
    EXPECT_EQ(got, (std::vector<std::string>{"a", "b"}));
    // The removal inside b covered a's other notification name as well.
    EXPECT_FALSE(nc.hasObserver(&a, "pay_result"));
    got.clear();
    EXPECT_EQ(nc.postNotification("change_user_info"), 1);
    EXPECT_EQ(nc.removeAllObservers(&b), 1);
    EXPECT_EQ(nc.postNotification("change_user_info"), 0);
}

TEST_F(ProgressAndMiscTest, ObserverRemovedByAnEarlierOneIsNotCalled) {
    NotificationCenter& nc = NotificationCenter::getInstance();
    int a = 0, b = 0, bCalls = 0;
    // Registered first, so it runs first and removes b while the same post is still being
    // delivered. Delivery has to notice this before it reaches b.
    nc.addObserver(&a, "reload_scene", [&](Ref*) { nc.removeObserver(&b, "reload_scene"); });
    nc.addObserver(&b, "reload_scene", [&](Ref*) { ++bCalls; });
    nc.postNotification("reload_scene");
    EXPECT_EQ(bCalls, 0);
}

TEST_F(ProgressAndMiscTest, ColourLayerDrawsItsColourAndOpacity) {
    coretest::RecordingRenderer r;
    LayerColor* dim = LayerColor::create(Color4B{0, 0, 0, 0}, 1136.f, 640.f);
    scene->addChild(dim, 1000);
    dim->runAction(FadeTo::create(0.15f, 150));
    // 4 × 0.04 s = 0.16 s passes the 0.15 s fade, so the opacity rests exactly on 150.
    step(4, 0.04f);
    director().drawScene(r);
    // The scene node itself draws nothing; the single call comes from the layer.
    ASSERT_EQ(r.calls.size(), 1u);
    EXPECT_EQ(r.calls[0].vertices[0].color, (Color4B{0, 0, 0, 150}));
    EXPECT_TRUE(dim->hasColorAndOpacity());
    EXPECT_FALSE(Node::create()->hasColorAndOpacity());
}

}  // namespace
