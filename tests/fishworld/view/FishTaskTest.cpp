// Task-fish pictures: markers, formations, bosses, the lightning strike, the
// chest and single task sprites, and how the sweep frees them.
#include <cmath>

#include "Classes/common/SoundUtil.h"
#include "FishViewFixture.h"

namespace fishviewtest {
namespace {

// Calls addFishTask with different task ids and checks which picture results, what it is attached
// to and how it leaves. Some ids decorate a fish that is already swimming and need its fish id;
// others create sprites of their own and get 0 there. A picture attached to a fish is reached
// through getTask but sits on the layer beside it, so the fish and its picture have to be removed
// together. Removal follows the usual order: a request or an ended status first, then the sweep
// with freeFish().
class FishTaskTest : public FishViewTest {
protected:
    // The base SetUp must run first, because the types and the path are added to what it prepares.
    // Types 52 and 57 belong to task ids 2 and 7 used below: the type is the id plus 50.
    void SetUp() override {
        FishViewTest::SetUp();
        AddType({2, "fish_02"});
        AddType({20, "fish_20", true});
        AddType({51, "task_51", false, 0, 0, 0, true, "task_fish.plist"});
        AddType({52, "task_52", false, 0, 0, 0, false, "task_fish.plist"});
        AddType({54, "task_54", false, 0, 0, 0, false, "task_fish.plist"});
        AddType({57, "task_57", false, 0, 0, 0, false, "task_fish.plist"});
        AddType({64, "task_64", false, 0, 0, 45, true, "task_fish.plist"});
        AddType({67, "task_67", false, 0, 0, 0, true, "task_fish.plist"});
        AddPath(9, 400);
    }
    FishSprite* Show(int fishId, int type = 2) {
        FishBase f = ServerFish(fishId, 0, type, 9);
        return m_layer->createFish(&f, false);
    }
    // Member types for addFishTask. The three leading entries of 2 give a formation of three fish,
    // and the zeros after them add no members.
    std::uint8_t m_types[20] = {2, 2, 2};
};

TEST_F(FishTaskTest, MarkedFishIsReleasedNotPooled) {
    FishSprite* carrier = Show(300);
    ASSERT_NE(carrier, nullptr);
    // For a marker the return value is the carrier itself, not the new picture, which is fetched
    // with getTask.
    EXPECT_EQ(m_layer->addFishTask(4, 9, 300, 0, m_types, 1), carrier);
    ASSERT_NE(carrier->getTask(), nullptr);
    EXPECT_EQ(carrier->getTask()->getParent(), m_layer.get());
    EXPECT_EQ(carrier->getLocalZOrder(), carrier->getFishZOrder() + 1000);
    EXPECT_TRUE(carrier->checkBomb());
    EXPECT_EQ(m_layer->addFishTask(1, 9, 999, 0, m_types, 1), nullptr) << "no such fish";
    m_layer->freeFish(300, 0);
    m_layer->freeFish();
    // The sprite has left the layer, as the report below shows, yet the pool did not get it. A
    // marked fish is thus not handed out again with its marker or raised order.
    EXPECT_EQ(m_layer->getFreeCount(2), 0u);
    ASSERT_EQ(m_level.freed.size(), 1u);
    EXPECT_EQ(m_level.freed[0], (std::pair<int, int>{300, 0}));
}

TEST_F(FishTaskTest, CompositeFormationKeepsItsShapeAndLeavesTogether) {
    // A formation returns null even when it succeeds, so its members are looked up by the task id.
    EXPECT_EQ(m_layer->addFishTask(14, 9, 0, 0, m_types, 1), nullptr);
    std::vector<FishSprite*> members;
    m_layer->findFish(14, members);
    ASSERT_EQ(members.size(), 3u);
    // Member 0 owns the container as its task, while the others merely link to it. The reference
    // held here keeps the container valid for the parent check after the layer has let it go.
    const engine::RefPtr<engine::Sprite> container(members[0]->getTask());
    ASSERT_TRUE(container);
    EXPECT_EQ(container->getParent(), m_layer.get());
    EXPECT_LT(container->getLocalZOrder(), members[0]->getLocalZOrder());
    Step(20);
    // Member i sits at the container's position + R(offset i), turned with it.
    const engine::Vec2 offsets[] = {{0, 0}, {0, 97}, {0, -97}};
    // Starts at 1 because member 0 has offset (0, 0) and carries the container instead of being
    // linked to it. The other two sit 97 to either side.
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(members[i]->getLinked(), container.get());
        const engine::Vec2 want =
            container->getPosition() + FishSpace::TurnOffset(offsets[i], container->getRotation());
        EXPECT_NEAR(members[i]->getPositionX(), want.x, 0.01) << i;
        EXPECT_NEAR(members[i]->getPositionY(), want.y, 0.01) << i;
    }
    // Freeing the last member frees all three within this or the next sweep.
    members[2]->immediatelyFree();
    m_layer->freeFish();
    m_layer->freeFish();
    std::vector<FishSprite*> left;
    m_layer->findFish(14, left);
    EXPECT_TRUE(left.empty());
    EXPECT_EQ(container->getParent(), nullptr);
    EXPECT_EQ(m_level.freed.size(), 3u);
}

TEST_F(FishTaskTest, BossMusicChangesBackUnlessComparing) {
    SoundUtil* sound = SoundUtil::sharedEngine();
    for (bool comparing : {false, true}) {
        m_level.compare = comparing;
        // The sound engine is shared and keeps its state between rounds, so both start from track
        // 3.
        sound->changeBackMusic(3);
        std::uint8_t boss[20] = {20};
        FishSprite* s = m_layer->addFishTask(6, 9, 0, 0, boss, 77);
        ASSERT_NE(s, nullptr);
        // The last argument of addFishTask, 77, becomes the boss's life, and the first entry of
        // the type array becomes its fish type.
        EXPECT_EQ(s->m_iLife, 77);
        EXPECT_EQ(s->m_iFishType, 20);
        m_layer->freeFish(6, 0);
        m_layer->freeFish();
        EXPECT_EQ(m_layer->findFish(6, 0), nullptr);
        if (comparing) {
            EXPECT_EQ(sound->currentBackMusic(), 3);
        } else {
            EXPECT_NE(sound->currentBackMusic(), 3);
        }
    }
}

TEST_F(FishTaskTest, LightningStrikeKeepsTheFishOutOfTheSweep) {
    FishSprite* s = Show(300);
    ASSERT_NE(s, nullptr);
    Step(5);
    EXPECT_EQ(m_layer->addFishTask(117, 9, 300, 0, m_types, 1), s);
    // The same status marks a fish that is fading out. The sweep leaves it alone, so the strike
    // can play to its end before the fish is removed.
    EXPECT_EQ(s->m_iStatus, FishSpace::FISH_STATUS_WAIT_FREE);
    ASSERT_NE(s->getTask(), nullptr);
    EXPECT_EQ(s->getTask()->getOpacity(), 200);
    EXPECT_NE(s->getActionByTag(FishSprite::kTagTrack), nullptr) << "swims on";
    m_layer->freeFish();
    EXPECT_EQ(m_layer->findFish(300, 0), s);
}

TEST_F(FishTaskTest, ChestRidesItsCarrierWithItsMultiple) {
    FishSprite* carrier = Show(300);
    // Moves the carrier away from the path's start; without this, a chest that wrongly began at
    // the first point would pass the position check below.
    Step(10);
    FishSprite* chest = m_layer->addFishTask(7, 9, 300, 0, m_types, 25);
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->m_iFishID, 7);
    EXPECT_EQ(chest->m_iFishType, 57);
    EXPECT_FLOAT_EQ(chest->getScale(), 0.7f);
    // The cast gives null if the attached picture is of another class, so the label is checked
    // before its value is read.
    auto* label = dynamic_cast<FishSpace::TopMulity*>(chest->getTask());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getValue(), 25);
    ASSERT_NE(label->getLabel(), nullptr);
    EXPECT_EQ(label->getLabel()->getString(), "25");
    EXPECT_EQ(label->getLabel()->getParent(), m_layer.get());
    Step(2);
    // It swims on the carrier's path from where the carrier is.
    EXPECT_NEAR(chest->getPositionX(), carrier->getPositionX(), 7.0f);
    EXPECT_NEAR(std::fmod(chest->getRotation(), 360.0f), 0.0f, 1e-3) << "an upright picture";
}

TEST_F(FishTaskTest, FrozenTaskSpritesStartPaused) {
    m_level.freeze = true;
    FishSprite* single = m_layer->addFishTask(2, 9, 0, 0, m_types, 1);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->getLocalZOrder(), 2000 - 10 * 52);
    // Unlike an ordinary fish shown during a freeze, which gets no path action, a task sprite has
    // one from the start and it is merely paused.
    engine::Action* track = single->getActionByTag(FishSprite::kTagTrack);
    ASSERT_NE(track, nullptr);
    EXPECT_TRUE(track->isPaused());
    const engine::Vec2 at = single->getPosition();
    Step(10);
    EXPECT_EQ(single->getPosition(), at);
    // A task sprite has no death animation: it leaves at the next sweep.
    single->SetFishDead();
    // SetFishDead goes straight to the end-of-path status here instead of FISH_STATUS_DEAD. The
    // next sweep then removes the sprite at once, without the 0.3-s fade of an ordinary fish.
    EXPECT_EQ(single->m_iStatus, FishSpace::FISH_STATUS_SWIM_OVER);
    m_layer->freeFish();
    EXPECT_EQ(m_layer->findFish(2, 0), nullptr);
}

}  // namespace
}  // namespace fishviewtest
