// The fish layer: pool reuse and trimming, the sweep's timing by status,
// batch nodes per type, removal requests, tides and the freeze.
#include "FishViewFixture.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/platform/Log.h"

namespace fishviewtest {
namespace {

// Registers fish types and paths, shows fish through the layer, moves time on with Step and reads
// back pool counts, statuses and parents. Removal takes two stages: a request such as freeFish(id,
// member), freeAllFish or tideFreeFish marks fish, and freeFish() without arguments is the sweep
// that takes them off the layer. Pool counts are therefore read after a sweep, not after the
// request. Types and paths have to be registered before a fish that uses them is created. One Step
// frame is 0.025 s and moves a fish by one path point.
class FishLayerTest : public FishViewTest {
protected:
    // The server record lives on this stack frame and goes in by address. ServerFish takes the
    // member before the type, unlike this helper, so keep the order in mind when adding arguments.
    FishSprite* Show(int fishId, int type, int path, bool lineup = false, int member = 0) {
        FishBase f = ServerFish(fishId, member, type, path);
        return m_layer->createFish(&f, lineup);
    }
};

TEST_F(FishLayerTest, PoolKeepsIdleSpritesBetweenMinAndMax) {
    // With six idle sprites and limits 2 and 5, four are dropped and 2 remain. With limits 6 and
    // 5, the same six lose a single sprite and 5 remain.
    struct Case {
        int minFree, maxFree, fish;
        std::size_t idleAfter;
    };
    // A sixth idle sprite over MAX 5 trims back to MIN 2; five stay; with
    // MIN above MAX exactly one goes.
    const Case cases[] = {{2, 5, 6, 2}, {2, 5, 5, 5}, {6, 5, 6, 5}};
    // A fresh type per case gives it an empty pool of its own. The ids follow the type (1000 to
    // 1005, 2000 to 2004, 3000 to 3005), so cases cannot collide either.
    int type = 1;
    for (const Case& c : cases) {
        AddType({type, "fish_01", false, c.minFree, c.maxFree});
        AddPath(100 + type, 100);
        for (int i = 0; i < c.fish; ++i)
            ASSERT_NE(Show(1000 * type + i, type, 100 + type), nullptr);
        m_layer->freeAllFish();
        m_layer->freeFish();
        EXPECT_EQ(m_layer->getFreeCount(type), c.idleAfter)
            << "min " << c.minFree << " max " << c.maxFree << " fish " << c.fish;
        ++type;
    }
    EXPECT_TRUE(m_layer->getActiveFish().empty());
    // 6 + 5 + 6 = 17: sprites trimmed out of the pool are reported like those kept in it.
    EXPECT_EQ(m_level.freed.size(), 17u) << "every freed fish is reported";
}

TEST_F(FishLayerTest, IdleSpritesAreReusedWithTheirShadow) {
    AddType({4, "fish_04"});
    AddPath(9, 100);
    FishSprite* first = Show(300, 4, 9);
    ASSERT_NE(first, nullptr);
    FishSprite* shadow = first->getShadow();
    m_layer->freeFish(300, 0);
    m_layer->freeFish();
    ASSERT_EQ(m_layer->getFreeCount(4), 1u);
    // Idle sprites are detached from the scene but stay alive in the pool, which is why the
    // pointer can still be used here.
    EXPECT_EQ(first->getParent(), nullptr);
    FishSprite* again = Show(301, 4, 9);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->getShadow(), shadow);
    EXPECT_EQ(again->m_iFishID, 301);
    EXPECT_NE(again->getParent(), nullptr);
    EXPECT_EQ(shadow->getParent(), again->getParent());

    // Smooth mode: a reused sprite loses its shadow, a new one gets none.
    m_layer->freeFish(301, 0);
    m_layer->freeFish();
    // The switch is set while the sprite is idle, so the next createFish has to deal with the
    // shadow left from its earlier use.
    builtinCommonSettings().m_bSetUp[2] = true;
    FishSprite* smooth = Show(302, 4, 9);
    EXPECT_EQ(smooth, first);
    EXPECT_EQ(smooth->getShadow(), nullptr);
    // Fish 302 still holds the pooled sprite, so this one has to be built new.
    FishSprite* fresh = Show(303, 4, 9);
    EXPECT_EQ(fresh->getShadow(), nullptr);
}

TEST_F(FishLayerTest, SweepTimingBySwimOverAndDeath) {
    AddType({2, "fish_02"});
    // 7 points to swim and a frame on the last one, as the server's record
    // waits there before it leaves: 0.2 s.
    AddPath(9, 8);
    FishSprite* s = Show(300, 2, 9);
    ASSERT_NE(s, nullptr);
    int frames = 0;
    while (s->m_iStatus == FishSpace::FISH_STATUS_SWIM && frames < 20) {
        Step(1);
        ++frames;
    }
    EXPECT_EQ(frames, 8);
    EXPECT_EQ(s->m_iStatus, FishSpace::FISH_STATUS_SWIM_OVER);
    m_layer->freeFish();  // starts the 0.3-s fade
    EXPECT_EQ(s->m_iStatus, FishSpace::FISH_STATUS_WAIT_FREE);
    Step(11);
    m_layer->freeFish();
    EXPECT_EQ(m_layer->getFreeCount(2), 0u) << "still fading";
    Step(2);
    EXPECT_EQ(s->m_iStatus, FishSpace::FISH_STATUS_IMM_FREE);
    EXPECT_EQ(m_layer->getFreeCount(2), 0u) << "freed by the next sweep, not the fade";
    m_layer->freeFish();
    EXPECT_EQ(m_layer->getFreeCount(2), 1u);

    // A caught fish goes back at the first sweep after its death sequence.
    AddPath(10, 400);
    FishSprite* caught = Show(301, 2, 10);
    caught->SetFishDead();
    m_layer->freeFish(caught);  // the server letting it go does not cut the death short
    for (int i = 0; i < 90; ++i) {
        Step(1);
        if (caught->m_iStatus != FishSpace::FISH_STATUS_DEAD) break;
        m_layer->freeFish();
        EXPECT_EQ(m_layer->getFreeCount(2), 0u);
    }
    EXPECT_EQ(caught->m_iStatus, FishSpace::FISH_STATUS_DEAD_OVER);
    m_layer->freeFish();
    EXPECT_EQ(m_layer->getFreeCount(2), 1u);
}

TEST_F(FishLayerTest, BatchNodesPerTypeAndTheirCapacity) {
    AddType({3, "fish_03", true});
    AddType({16, "fish_16", true});
    AddType({5, "fish_05"});
    AddPath(9, 100);
    FishSprite* big3 = Show(300, 3, 9, true);
    FishSprite* big16 = Show(301, 16, 9, true);
    FishSprite* small = Show(302, 5, 9);
    ASSERT_NE(big3, nullptr);
    ASSERT_NE(big16, nullptr);
    ASSERT_NE(small, nullptr);
    // Batch nodes are looked up by 100 + type: type 3 is under 103, type 16 under 116.
    ASSERT_NE(m_layer->getFishBatch(103), nullptr);
    EXPECT_EQ(m_layer->getFishBatch(103)->getCapacity(), 68u);
    EXPECT_EQ(m_layer->getFishBatch(116)->getCapacity(), 20u);
    EXPECT_EQ(m_layer->getFishBatch(105)->getCapacity(), 100u);
    EXPECT_EQ(m_layer->getFishBatch(105)->getLocalZOrder(), 950);
    EXPECT_EQ(small->getParent(), m_layer->getFishBatch(105));
    EXPECT_EQ(small->getShadow()->getParent(), m_layer->getFishBatch(105));
    // Outside a line-up a big fish is a plain sprite on the layer.
    FishSprite* loose = Show(303, 16, 9, false);
    EXPECT_EQ(loose->getParent(), m_layer.get());
    // Raising a batched fish raises its type's whole node.
    m_layer->changeZorder(small, true, true);
    // 950 + 1000 = 1950. The order belongs to the node, so other fish of the type in the same node
    // come forward too.
    EXPECT_EQ(m_layer->getFishBatch(105)->getLocalZOrder(), 1950);
}

TEST_F(FishLayerTest, BatchNodeShrinksWhenNearlyEmpty) {
    struct Case {
        std::size_t capacity, children, after;
    };
    // The results fit twice the child count with a floor of 10: 3 children give 10, 7 give 14. Ten
    // children in 100, or 3 in 20, fill enough of the node for it to keep its size.
    const Case cases[] = {{100, 3, 10}, {100, 7, 14}, {100, 10, 100}, {20, 3, 20}};
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("fish_01.plist");
    for (const Case& c : cases) {
        engine::RefPtr<FishSpace::FishBatchNode> node(
            FishSpace::FishBatchNode::create("fish_01.png", c.capacity));
        ASSERT_TRUE(node);
        for (std::size_t i = 0; i < c.children; ++i)
            node->addChild(engine::Sprite::createWithSpriteFrameName("fish_01_01.png"));
        node->removeCapacity();
        EXPECT_EQ(node->getCapacity(), c.after) << c.capacity << " with " << c.children;
    }
}

TEST_F(FishLayerTest, RemovalRequests) {
    AddType({2, "fish_02"});
    // The paths start at x 100 and x 650 and advance 3 per point, so after one step the fish lie
    // on either side of the tide line at x 600.
    AddPath(9, 400, 100, 3);
    AddPath(10, 400, 650, 3);
    FishSprite* left = Show(300, 2, 9);
    FishSprite* right = Show(301, 2, 10);
    Step(1);
    m_layer->tideFreeFish(engine::Vec2{600.0f, 0.0f});
    EXPECT_EQ(left->m_iStatus, FishSpace::FISH_STATUS_SWIM);
    EXPECT_EQ(right->m_iStatus, FishSpace::FISH_STATUS_IMM_FREE);
    m_layer->freeFish();
    EXPECT_EQ(m_layer->findFish(301, 0), nullptr);
    EXPECT_EQ(m_layer->findFish(300, 0), left);

    // The tide hurries the rest of every path to 0.005 s per point.
    ASSERT_NE(left->getTrackAction(), nullptr);
    m_layer->tideFreeAllFish();
    // 400 points at 0.005 s are 2 s, against about 10 s at the normal pace. The small margin
    // absorbs float rounding.
    EXPECT_LT(left->getTrackAction()->getDuration(), 400 * 0.005f + 1e-4f);
    Step(80);  // 2 s: the hurried path has ended
    EXPECT_EQ(left->m_iStatus, FishSpace::FISH_STATUS_SWIM_OVER);
}

TEST_F(FishLayerTest, FreezeShowsNewFishWithoutMoving) {
    AddType({2, "fish_02"});
    AddPath(9, 400);
    // The flag must be set before the fish is made, since creation decides whether the path action
    // is started.
    m_level.freeze = true;
    FishSprite* s = Show(300, 2, 9);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getActionByTag(FishSprite::kTagTrack), nullptr);
    EXPECT_NE(s->getActionByTag(FishSprite::kTagSwim), nullptr);
}

TEST_F(FishLayerTest, UnknownTypeIsLoggedAndNotShown) {
    // The path does exist, so the unregistered type 42 is the sole reason for createFish to fail.
    AddPath(9, 400);
    FishBase f;
    f.m_iFishID = 300;
    f.m_iFishType = 42;
    f.m_iTrackID = 9;
    // The capture has to be in place before createFish runs. The text is compared literally,
    // spelling and spacing included.
    engine::ScopedLogCapture log;
    EXPECT_EQ(m_layer->createFish(&f, false), nullptr);
    EXPECT_TRUE(log.contains("create [300 ,0] failt"));
    EXPECT_TRUE(m_layer->getActiveFish().empty());
}

}  // namespace
}  // namespace fishviewtest
