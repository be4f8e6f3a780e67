// Flying coins, coin stacks and win numbers: the split of a payout into
// coins, who carries the score, the landing, the pools, the stacks' cap and
// march.
#include "Classes/view/effects/GoldIconLayer.h"
#include "Classes/view/effects/GoldIconSprite.h"
#include "Classes/view/effects/GoldSimpleLayer.h"
#include "Classes/view/effects/GoldSuperposition.h"
#include "Classes/view/effects/WinEffects.h"
#include "EffectsFixture.h"
#include "engine/core/ProgressTimer.h"
#include "engine/graphics/LabelAtlas.h"
#include "engine/platform/Log.h"

namespace effectstest {
namespace {

// Returns just the coins that splitCoins wrote. The array isn't initialised, so entries from n on
// must not be read; n = 0 gives an empty vector.
std::vector<int> Split(long amount) {
    int coins[GoldIconLayer::kMaxCoins];
    const int n = GoldIconLayer::splitCoins(amount, coins);
    return std::vector<int>(coins, coins + n);
}

TEST(CoinSplit, GreedyTensFivesOnesAtMostFive) {
    EXPECT_EQ(Split(23), (std::vector<int>{10, 10, 1, 1, 1}));
    // One ten leaves 4, less than a five, so four ones follow and the limit of five coins is just
    // met.
    EXPECT_EQ(Split(14), (std::vector<int>{10, 1, 1, 1, 1}));
    EXPECT_EQ(Split(7), (std::vector<int>{5, 1, 1}));
    // 300 would take thirty tens. The cap leaves five, worth 50 by their faces, so the coin faces
    // can't be used to add up a payout.
    EXPECT_EQ(Split(300), (std::vector<int>{10, 10, 10, 10, 10}));
    EXPECT_EQ(Split(0), std::vector<int>{});
}

class CoinEffectsTest : public EffectsTest {
protected:
    // The base must run first, since it creates m_host. The coin point is set through static
    // functions, so it is reset before this test's own target is given.
    void SetUp() override {
        EffectsTest::SetUp();
        GoldIconLayer::resetGoldIconPoint();
        GoldIconLayer::initGoldIconPoint(engine::Vec2{568.f, 0.f});
        m_coins = GoldIconLayer::create(m_host, 7, &m_callback);
    }
    // A member, not a local, because the coin layer keeps its address; the base's TearDown resets
    // the director while this object still exists.
    FakeFishCallback m_callback;
    GoldIconLayer* m_coins = nullptr;
};

TEST_F(CoinEffectsTest, FirstCoinCarriesTheWholeWinAndLandsOnTheCoinPoint) {
    // A fish of multiple 23 killed with multiple 10: five coins, 230 on the first.
    m_coins->fly(engine::Vec2{300.f, 400.f}, 10, 23);
    // The split goes by the fish's multiple, 23, and not by the win of 230: 10, 10, 1, 1, 1.
    ASSERT_EQ(m_coins->getFlyingCount(), 5u);
    EXPECT_EQ(m_coins->getTotalScore(), 230);
    const auto& active = m_coins->getActiveList();
    auto* first = static_cast<GoldIconSprite*>(active[0]);
    EXPECT_EQ(first->getType(), 10);
    EXPECT_EQ(first->getScore(), 230);
    // With j = 0 and n = 5 this is 300 + 0 - 125 = 175, the left end of a row centred near the
    // fish.
    EXPECT_FLOAT_EQ(first->getPositionX(), 300.f - 125.f);  // 50 j - 25 n
    EXPECT_EQ(first->getOpacity(), 0);                      // fades in as it rises
    Step(0.29f);
    // The rise starts from the fish's height: 400 + 112 = 512.
    EXPECT_NEAR(first->getPositionY(), 512.f, 0.5f);  // risen 112
    EXPECT_EQ(first->getOpacity(), 255);
    EXPECT_TRUE(m_callback.landed.empty());
    Step(2.f);
    ASSERT_EQ(m_callback.landed.size(), 5u);  // trails land silently
    // The first coin already carries 230, so the other four landings must add nothing to the sum.
    EXPECT_EQ(m_callback.landedScore(), 230);
    EXPECT_EQ(m_coins->getFlyingCount(), 0u);
}

TEST_F(CoinEffectsTest, TrailsFollowOutsideSmoothModeAndPoolsAreReused) {
    m_coins->fly(engine::Vec2{300.f, 400.f}, 1, 14);  // 10, 1, 1, 1, 1
    Step(1.2f);  // every coin is on its way home: two trail copies each
    // Five coins and two trail copies for each make 5 + 5 * 2 = 15 sprites in flight.
    EXPECT_EQ(m_coins->getFlyingCount(), 15u);
    Step(2.f);
    const std::size_t pooled = m_coins->getFreeList().size();
    // Trail copies go back to the pool as well as the coins, so all 15 are free again.
    EXPECT_EQ(pooled, 15u);
    m_coins->fly(engine::Vec2{600.f, 300.f}, 1, 14);
    Step(3.f);
    EXPECT_EQ(m_coins->getFreeList().size(), pooled);  // nothing new was made
    // Both flights are in the record: 14 + 14 = 28. Reused sprites must not bring an old score
    // along.
    EXPECT_EQ(m_callback.landedScore(), 28);
}

TEST_F(CoinEffectsTest, SimpleFlightCarriesItsValue) {
    m_coins->flyScore(engine::Vec2{100.f, 100.f}, 5, 77);
    // There is no split on this path: 77 travels on a single coin, where fly would have made five.
    ASSERT_EQ(m_coins->getFlyingCount(), 1u);
    Step(2.f);
    ASSERT_FALSE(m_callback.landed.empty());
    EXPECT_EQ(m_callback.landed[0], std::make_pair(5, 77));
}

class StackTest : public EffectsTest {
protected:
    // The effects were built on m_host, so they are released while the scene still stands; the
    // base takes it down afterwards.
    void TearDown() override {
        m_effects.reset();
        EffectsTest::TearDown();
    }
    std::unique_ptr<WinEffects> m_effects;
};

TEST_F(StackTest, CountIsCappedAtSixtyTwoCoins) {
    m_effects = std::make_unique<WinEffects>(m_host, nullptr);
    m_effects->addGoldSuperposition(100, 20000);
    ASSERT_EQ(GoldSuperposition::live().size(), 1u);
    GoldSuperposition* stack = GoldSuperposition::live()[0].get();
    // The 100 coins asked for are cut to the cap of 62, and the fill is measured against that cap.
    EXPECT_EQ(stack->Count(), 62);
    EXPECT_FLOAT_EQ(stack->getFill(), 100.f);
    m_effects->addGoldSuperposition(31, 62);
    // 31 of 62 coins is half of a full stack.
    EXPECT_FLOAT_EQ(GoldSuperposition::live()[1]->getFill(), 50.f);
    // The capture has to exist before the call whose message it should catch.
    engine::ScopedLogCapture log;
    m_effects->addGoldSuperposition(0, 1);
    EXPECT_TRUE(log.contains("initInfo"));
}

TEST_F(StackTest, StacksLineUpLeftAndMarchToTheCentreOldestFirst) {
    m_effects = std::make_unique<WinEffects>(m_host, nullptr);
    m_effects->addGoldSuperposition(10, 100);
    m_effects->addGoldSuperposition(10, 100);
    // A reference to the shared list, not a copy, so the later checks see stacks leave and join.
    const auto& live = GoldSuperposition::live();
    ASSERT_EQ(live.size(), 2u);
    GoldSuperposition* first = live[0].get();
    GoldSuperposition* second = live[1].get();
    EXPECT_FLOAT_EQ(first->getPositionX(), 408.f);
    // Each new stack stands 30 to the left of the one before: 408 - 30 = 378.
    EXPECT_FLOAT_EQ(second->getPositionX(), 378.f);
    EXPECT_FLOAT_EQ(m_effects->getMarchIn(), 3.f);
    // 408 -> 438 -> 468 -> 498, then it fades (only there less than 100 left of 568).
    const float xs[] = {438.f, 468.f, 498.f};
    for (float x : xs) {
        m_effects->removeGold(0.f);
        // 15 updates of 0.02 s give 0.3 s, enough for one move of 30 to finish before the position
        // is read.
        for (int i = 0; i < 15; ++i) m_effects->update(0.02f);
        EXPECT_FLOAT_EQ(first->getPositionX(), x);
        EXPECT_FALSE(first->isFading());
    }
    // At 468 exactly 100 were left, which is not less than 100, so the stack moved once more. At
    // 498 only 70 are left, and this call starts the fade.
    m_effects->removeGold(0.f);
    EXPECT_TRUE(first->isFading());
    EXPECT_FALSE(second->isFading());
    // One stack stays: the next step comes after 3 / sqrt(2.5) s.
    EXPECT_NEAR(m_effects->getMarchIn(), 3.f / std::sqrt(2.5f), 1e-4f);
    // The fade ends within these 0.3 s, and the stack passes from the live list to the pool.
    for (int i = 0; i < 15; ++i) m_effects->update(0.02f);
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0].get(), second);
    EXPECT_EQ(GoldSuperposition::pooledCount(), 1u);
    // A new stack reuses the pooled one.
    m_effects->addGoldSuperposition(5, 50);
    EXPECT_EQ(GoldSuperposition::pooledCount(), 0u);
    // The same address shows that the object was reused; the pointer stayed valid because the pool
    // kept the stack.
    EXPECT_EQ(live.back().get(), first);
}

TEST_F(StackTest, WinNumbersArePooledAndFadeAway) {
    m_effects = std::make_unique<WinEffects>(m_host, nullptr);
    m_effects->addScoreNum(engine::Vec2{200.f, 200.f}, 23, false, 230);
    m_effects->addScoreNum(engine::Vec2{300.f, 200.f}, 2, true, 4);
    EXPECT_EQ(m_effects->liveNumbers(), 2u);
    // 50 updates of 0.02 s make one second, by which both numbers have gone.
    for (int i = 0; i < 50; ++i) m_effects->update(0.02f);
    EXPECT_EQ(m_effects->liveNumbers(), 0u);
    m_effects->addScoreNum(engine::Vec2{200.f, 200.f}, 30, false, 300);
    EXPECT_EQ(m_effects->pooledNumbers(), 2u);
    engine::ScopedLogCapture log;
    m_effects->addScoreNum(engine::Vec2{0.f, 0.f}, 1, false, 0);
    EXPECT_TRUE(log.contains("addScoreNum"));
}

TEST_F(StackTest, BigWinShowsTheExplosionWithoutANumber) {
    m_effects = std::make_unique<WinEffects>(m_host, nullptr);
    // 50000 with multiple 100: ratio 500 is big.
    m_effects->addRoundEffect(255, 50000, 100, false);
    EXPECT_NE(m_host->getChildByTag(WinEffects::kTagBlast), nullptr);
    EXPECT_EQ(m_host->getChildByTag(WinEffects::kTagWin), nullptr);
    // The two steps bracket the blast's life: still there at 4.3 s, gone by 4.8 s.
    Step(4.3f);
    EXPECT_NE(m_host->getChildByTag(WinEffects::kTagBlast), nullptr);
    Step(0.5f);
    EXPECT_EQ(m_host->getChildByTag(WinEffects::kTagBlast), nullptr);
}

TEST_F(StackTest, PlateForFiftyThousandRingBelow) {
    m_effects = std::make_unique<WinEffects>(m_host, nullptr);
    m_effects->addRoundEffect(255, 60000, 1000, false);  // ratio 60: the plate
    EXPECT_TRUE(m_effects->isPlateShowing());
    auto* number = dynamic_cast<engine::LabelAtlas*>(m_host->getChildByTag(WinEffects::kTagWin));
    (void)number;
    Step(2.7f);
    EXPECT_FALSE(m_effects->isPlateShowing());
    EXPECT_EQ(m_host->getChildByTag(WinEffects::kTagWin), nullptr);
    m_effects->addRoundEffect(255, 2000, 10, true);  // ratio 200: ring and number
    // Ring and number share one tag, and getChildByTag returns a single node, so the children are
    // counted by hand.
    int shown = 0;
    for (engine::Node* n : m_host->getChildren())
        if (n->getTag() == WinEffects::kTagWin) ++shown;
    EXPECT_EQ(shown, 2);
    EXPECT_FALSE(m_effects->isPlateShowing());
}

// Counts the calls instead of setting flags, so a message sent twice shows up as 2.
class CountingFlight : public GoldFlyCallback {
public:
    void goldFlyFirst() override { ++first; }
    void goldFlyAll() override { ++all; }
    int first = 0;
    int all = 0;
};

TEST_F(CoinEffectsTest, SmallFlightTellsTheFirstArrivalOnceAndTheLast) {
    CountingFlight told;
    GoldSimpleLayer* flight = GoldSimpleLayer::create(m_host);
    flight->initGold(3, engine::Vec2{200.f, 300.f}, engine::Vec2{600.f, 50.f});
    flight->initPearl(2, engine::Vec2{300.f, 300.f}, engine::Vec2{200.f, 50.f});
    // Set after both groups were added but before any time passes, so no arrival can be missed.
    flight->setCallback(&told);
    Step(0.7f);
    EXPECT_EQ(told.first, 0);
    Step(3.f);
    // Coins and pearls count as one flight: five pieces arrive, yet each message comes once.
    EXPECT_EQ(told.first, 1);
    EXPECT_EQ(told.all, 1);
    EXPECT_EQ(flight->flyingCount(), 0);
}

}  // namespace
}  // namespace effectstest
