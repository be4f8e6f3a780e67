/*
 * Checks how a scene-graph node behaves for its users: child order, lookup and removal, life-cycle
 * events, coordinate conversion, colour cascading, drawing and attached user data. Most tests
 * build a small tree by hand and ask the nodes directly. The life-cycle and pausing tests first
 * put the tree under a running scene, because enter events, actions and timers depend on that.
 * Drawing tests pass a recording renderer to visit() and read the recorded calls, so no real
 * graphics output is involved.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/platform/Log.h"

namespace {

using namespace engine;
using coretest::LoggingNode;

class NodeTest : public coretest::CoreTest {};

// Sorts before reading, so the result does not depend on whether an earlier insertion or z change
// has already been applied to the child list.
std::vector<int> tagsInDrawOrder(Node* parent) {
    parent->sortAllChildren();
    std::vector<int> tags;
    for (Node* c : parent->getChildren()) tags.push_back(c->getTag());
    return tags;
}

TEST_F(NodeTest, ChildrenSortByZOrderStableForEqualZAndReorderGoesLast) {
    Node* parent = Node::create();
    parent->addChild(Node::create(), 5, 1);
    parent->addChild(Node::create(), 0, 2);
    parent->addChild(Node::create(), 5, 3);
    parent->addChild(Node::create(), -1, 4);
    parent->addChild(Node::create(), 0, 5);
    // Tag 4 leads with z -1, then 2 and 5 share z 0 and 1 and 3 share z 5, each pair in the order
    // of insertion.
    EXPECT_EQ(tagsInDrawOrder(parent), (std::vector<int>{4, 2, 5, 1, 3}));

    // Moving to an equal z puts the child after the others of that z.
    parent->getChildByTag(2)->setLocalZOrder(0);
    // Tag 2 already had z 0, so setting the same value again still counts as a move and places it
    // behind tag 5.
    EXPECT_EQ(tagsInDrawOrder(parent), (std::vector<int>{4, 5, 2, 1, 3}));
    parent->reorderChild(parent->getChildByTag(1), 5);
    EXPECT_EQ(tagsInDrawOrder(parent), (std::vector<int>{4, 5, 2, 3, 1}));
    EXPECT_EQ(parent->getChildByTag(3)->getLocalZOrder(), 5);
}

TEST_F(NodeTest, TagsNamesParentAndRemovalByTag) {
    Node* parent = Node::create();
    Node* a = Node::create();
    a->setName("a");
    parent->addChild(a, 0, 7);
    parent->addChild(Node::create(), 0, 7);
    // Both children carry tag 7; the lookup gives the one added first.
    EXPECT_EQ(parent->getChildByTag(7), a);
    EXPECT_EQ(parent->getChildByName("a"), a);
    EXPECT_EQ(a->getParent(), parent);
    // Removing by tag until none is left (the screens' removeAllChildByTag).
    while (parent->getChildByTag(7)) parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTest, AddingAChildThatHasAParentIsRefused) {
    // The capture has to exist before the refused addChild() call, or the message would be missed.
    engine::ScopedLogCapture log;
    Node* p1 = Node::create();
    Node* p2 = Node::create();
    Node* c = Node::create();
    p1->addChild(c);
    p2->addChild(c);
    // The second addChild() changes neither side: the child stays with p1 and p2 stays empty.
    EXPECT_EQ(c->getParent(), p1);
    EXPECT_EQ(p2->getChildrenCount(), 0u);
    EXPECT_TRUE(log.contains("function:addChild"));
}

TEST_F(NodeTest, LifeCycleFollowsTheRunningSceneAndRemovalCleansUp) {
    std::vector<std::string> log;
    Scene* scene = Scene::create();
    auto* parent = LoggingNode::create("p", &log);
    auto* child = LoggingNode::create("c", &log);
    parent->addChild(child);
    scene->addChild(parent);
    runScene(scene);
    // Entering takes two passes over the tree, parent before child in each: every node has entered
    // before the first one gets its finish event.
    EXPECT_EQ(log, (std::vector<std::string>{"p:enter", "c:enter", "p:finish", "c:finish"}));
    EXPECT_TRUE(child->isRunning());

    // A child added to a running parent enters at once.
    log.clear();
    auto* late = LoggingNode::create("late", &log);
    parent->addChild(late);
    EXPECT_EQ(log, (std::vector<std::string>{"late:enter", "late:finish"}));

    log.clear();
    parent->removeFromParent();
    // Removal makes three whole passes, exitStart, exit and cleanup, each running parent first and
    // then the children in the order they were added. No node is cleaned up while another in the
    // subtree has yet to exit.
    EXPECT_EQ(log, (std::vector<std::string>{"p:exitStart", "c:exitStart", "late:exitStart",
                                             "p:exit", "c:exit", "late:exit", "p:cleanup",
                                             "c:cleanup", "late:cleanup"}));
}

TEST_F(NodeTest, RemovalWithCleanupStopsActionsAndCallbacksWithoutCleanupOnlyPauses) {
    Scene* scene = Scene::create();
    runScene(scene);
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    int ticksA = 0, ticksB = 0;
    for (Node* n : {a, b}) {
        // 100 units in 10 s is 10 units per second, so one 0.1 s step moves a node by 1. The
        // position therefore shows how many steps the action has received.
        n->runAction(MoveBy::create(10.f, Vec2{100.f, 0.f}));
        // The loop variable n is captured by value because it is gone when the timer fires; the
        // counters are captured by reference so that the test can read them.
        n->schedule([n, a, &ticksA, &ticksB](float) { ++(n == a ? ticksA : ticksB); }, "tick");
    }
    step(1, 0.1f);
    EXPECT_EQ(ticksA, 1);

    // The frame above has drained the pool, so without these references removal from the scene
    // could free the nodes before the checks below.
    RefPtr<Node> keepA(a), keepB(b);
    a->removeFromParentAndCleanup(true);
    b->removeFromParentAndCleanup(false);
    EXPECT_EQ(a->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(a->isScheduled("tick"));
    EXPECT_EQ(b->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(b->isScheduled("tick"));

    step(5, 0.1f);  // b is off the scene: paused, no progress
    EXPECT_EQ(ticksB, 1);
    // Five more steps would have brought b to 6 if its action had kept running off the scene.
    EXPECT_FLOAT_EQ(b->getPositionX(), 1.f);
    scene->addChild(b);  // re-entering resumes
    step(1, 0.1f);
    EXPECT_EQ(ticksB, 2);
    // The move goes on from 1 to 2: time spent off the scene is not made up for.
    EXPECT_FLOAT_EQ(b->getPositionX(), 2.f);
    EXPECT_EQ(ticksA, 1);
}

TEST_F(NodeTest, CoordinateConversionFollowsAnchorScaleAndClockwiseRotation) {
    Node* parent = Node::create();
    parent->setContentSize(Size{100.f, 50.f});
    parent->setAnchorPoint(Vec2{0.f, 0.f});
    parent->setPosition(Vec2{200.f, 100.f});
    parent->setScale(2.f);

    Node* child = Node::create();
    child->setContentSize(Size{20.f, 10.f});
    child->setPosition(Vec2{10.f, 10.f});  // anchor (0.5, 0.5)
    child->setRotation(90.f);              // clockwise
    parent->addChild(child);

    // The child's anchor sits at parent (10, 10) -> world (220, 120).
    EXPECT_TRUE(child->convertToWorldSpaceAR(Vec2::ZERO).fuzzyEquals(Vec2{220.f, 120.f}, 1e-3f));
    // Its local +x points down after a clockwise quarter turn, scaled by 2.
    const Vec2 right = child->convertToWorldSpaceAR(Vec2{5.f, 0.f});
    // The offset (5, 0) turns into (0, -5) and doubles to (0, -10), so y falls from 120 to 110.
    EXPECT_TRUE(right.fuzzyEquals(Vec2{220.f, 110.f}, 1e-3f));
    // Round trip.
    const Vec2 w{231.f, 97.f};
    EXPECT_TRUE(child->convertToWorldSpace(child->convertToNodeSpace(w)).fuzzyEquals(w, 1e-3f));
    // Bounding box in the parent: 10 × 20 around (10, 10).
    const Rect box = child->getBoundingBox();
    // The 20 × 10 child lies on its side, so it reaches 5 to either side of x = 10 and 10 above
    // and below y = 10. The parent's own scale is not part of this box.
    EXPECT_NEAR(box.getMinX(), 5.f, 1e-4f);
    EXPECT_NEAR(box.getMaxY(), 20.f, 1e-4f);
    EXPECT_NEAR(box.size.width, 10.f, 1e-4f);
}

TEST_F(NodeTest, LayersIgnoreTheAnchorForPosition) {
    Layer* layer = Layer::create();
    layer->setPosition(Vec2{10.f, 20.f});
    EXPECT_EQ(layer->getContentSize(), (Size{1136.f, 640.f}));
    // The position is that of the layer's lower-left corner. If a centred anchor counted, the
    // origin would land at (10 - 568, 20 - 320) = (-558, -300).
    EXPECT_TRUE(layer->convertToWorldSpace(Vec2::ZERO).fuzzyEquals(Vec2{10.f, 20.f}, 1e-4f));
}

TEST_F(NodeTest, RotationAxesAreSeparateAndTheGetterReturnsTheXAngle) {
    Node* n = Node::create();
    n->setRotation(30.f);
    EXPECT_FLOAT_EQ(n->getRotationX(), 30.f);
    EXPECT_FLOAT_EQ(n->getRotationY(), 30.f);
    n->setRotationX(45.f);
    n->setRotationY(45.f);
    EXPECT_FLOAT_EQ(n->getRotation(), 45.f);
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyFromNodesThatCascade) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    parent->setColor(Color3B{255, 0, 0});
    child->setOpacity(200);
    // The parent is already at 128, but without cascading the child shows its own 200.
    EXPECT_EQ(child->getDisplayedOpacity(), 200);
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    // Switching the cascade on must also update children that are already attached. Integer
    // division gives 25600 / 255 = 100.
    EXPECT_EQ(child->getDisplayedOpacity(), 200 * 128 / 255);
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{255, 0, 0}));
}

TEST_F(NodeTest, VisitDrawsNegativeZBeforeTheParentAndSkipsHiddenSubtrees) {
    coretest::RecordingRenderer r;
    // The red values 1 to 4 serve as labels that tell in the recorded vertices which layer made a
    // call.
    LayerColor* root = LayerColor::create(Color4B{1, 0, 0, 255}, 10.f, 10.f);
    LayerColor* below = LayerColor::create(Color4B{2, 0, 0, 255}, 10.f, 10.f);
    LayerColor* above = LayerColor::create(Color4B{3, 0, 0, 255}, 10.f, 10.f);
    LayerColor* hidden = LayerColor::create(Color4B{4, 0, 0, 255}, 10.f, 10.f);
    root->addChild(above, 1);
    root->addChild(below, -1);
    above->addChild(hidden);
    hidden->setVisible(false);
    above->setPosition(Vec2{100.f, 0.f});
    r.beginFrame(Color4B{});
    root->visit(r);
    // Three calls for four layers: the hidden one adds none, though its parent is visible.
    ASSERT_EQ(r.calls.size(), 3u);
    EXPECT_EQ(r.calls[0].vertices[0].color.r, 2);
    EXPECT_EQ(r.calls[1].vertices[0].color.r, 1);
    EXPECT_EQ(r.calls[2].vertices[0].color.r, 3);
    EXPECT_FLOAT_EQ(r.calls[2].vertices[0].pos.x, 100.f);  // world space
}

TEST_F(NodeTest, ClippingNodePushesItsRectangleInWorldSpace) {
    coretest::RecordingRenderer r;
    ClippingNode* clip = ClippingNode::create(Rect{0.f, 0.f, 136.f, 146.f});
    // With the anchor at zero, the node's position is also the origin of its clip rectangle, which
    // keeps the expected numbers simple.
    clip->setAnchorPoint(Vec2::ZERO);
    clip->setPosition(Vec2{50.f, 60.f});
    clip->addChild(LayerColor::create(Color4B{9, 9, 9, 255}, 500.f, 500.f));
    clip->visit(r);
    ASSERT_EQ(r.clips.size(), 1u);
    // The local origin (0, 0) moves by the node's position to (50, 60), while the size stays as
    // given.
    EXPECT_EQ(r.clips[0], (Rect{50.f, 60.f, 136.f, 146.f}));
    // The push must be matched by one pop, or the clip would also apply to whatever is drawn after
    // this node.
    EXPECT_EQ(r.pops, 1);
    EXPECT_EQ(r.calls.size(), 1u);
}

TEST_F(NodeTest, UserDataAndUserObject) {
    Node* n = Node::create();
    int score = 40;
    n->setUserData(&score);
    EXPECT_EQ(*static_cast<int*>(n->getUserData()), 40);
    // Keeps n alive through the drain below; if n died there, it would also drop its hold on obj.
    RefPtr<Node> holder(n);
    Node* obj = Node::create();
    n->setUserObject(obj);
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(obj->getReferenceCount(), 1u);  // held by the node only
    EXPECT_EQ(n->getUserObject(), obj);
}

}  // namespace
