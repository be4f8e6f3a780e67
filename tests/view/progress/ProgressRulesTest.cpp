// The unlock list's cards and confirmations, and the next-unlock hint's
// choice of goal along the ladder and at its end.
#include "Classes/view/progress/ProgressRules.h"

#include <gtest/gtest.h>

#include <vector>

#include "Classes/fishworld/FishTollGate.h"
#include "Classes/server/accounts/EveryTaskHelper.h"
#include "Classes/server/accounts/GlobalUnits.h"

namespace {

// multiple, level needed, pearl price (0), coin price, fourth, fifth
std::vector<UnLockCannon> ladder() {
    // Levels and prices rise with the multiple, and every pearl price is 0, so a cannon goal
    // always costs coins. The tests rely on the gaps: 7 is on no row, and the last step asks for
    // level 12.
    return {{1, 1, 0, 0, 0, 0},        {2, 1, 0, 100, 0, 0},   {5, 2, 0, 250, 0, 0},
            {10, 3, 0, 500, 0, 0},     {20, 4, 0, 1000, 0, 0}, {50, 6, 0, 2500, 0, 0},
            {1000, 12, 0, 60000, 0, 0}};
}

// Fields not set here stay zero. `lock` marks a scene that was unlocked before and has since run
// out.
LockSceneStatus sceneEntry(int toll, bool lock) {
    LockSceneStatus e{};
    e.cbToll = static_cast<uint8_t>(toll);
    e.bLock = lock;
    return e;
}

// Loads a small ladder and scene table into the shared globals, which the list and the rules read
// by themselves instead of taking them as arguments. Each test then feeds in a player's position
// and compares the cards or the proposed goal. The task records are emptied before each test,
// because a leftover one could turn a run-out scene into a goal.
class ProgressRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each row starts with the scene number and its pearl price: scene 2 costs 50, scene 4
        // costs 200. Scene 3 is the only one with a 1 in the last column.
        g_GlobalUnits.setLockInfo(ladder(), {{1, 0, 1, 0},
                                             {2, 50, 10, 0},
                                             {3, 100, 20, 1},  // never carries a task
                                             {4, 200, 50, 0}});
        g_GlobalUnits.m_cbToll = 1;
        // Only scene 1 has been unlocked so far, which makes scene 2 the first candidate.
        EveryTaskHelper::m_vcLockScene = {sceneEntry(1, false)};
        for (EveryTaskStatus& t : EveryTaskHelper::m_TaskStatus) t = EveryTaskStatus{};
    }
    void TearDown() override {
        g_GlobalUnits.clearLockInfo();
        EveryTaskHelper::m_vcLockScene.clear();
    }
};

std::vector<uint16_t> multiples(const LockCannonList& list) {
    std::vector<uint16_t> out;
    for (const UnlockCard& c : list.cards()) out.push_back(c.wCannon);
    return out;
}

TEST_F(ProgressRulesTest, TheListShowsTheLadderAboveTheHighestUnlockedMultiple) {
    LockCannonList list;
    ASSERT_TRUE(list.setLockCannon(10));
    EXPECT_EQ(multiples(list), (std::vector<uint16_t>{20, 50, 1000}));
    // Only three cards are left, so none of them is hidden.
    for (const UnlockCard& c : list.cards()) EXPECT_TRUE(c.bShown);

    // Setting the same list again replaces its cards. From 1 there are six steps left, which is
    // enough to reach the hidden ones.
    ASSERT_TRUE(list.setLockCannon(1));
    const std::vector<UnlockCard> cards = list.cards();
    ASSERT_EQ(cards.size(), 6u);
    // Only the first card glows, as it is the one that can be bought now; its price comes from the
    // row of multiple 2.
    EXPECT_TRUE(cards[0].bGlow);
    EXPECT_EQ(cards[0].lScorePrice, 100);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        EXPECT_EQ(cards[i].bShown, i < 3) << i;  // "?" from the fourth card on
        if (i > 0) {
            EXPECT_FALSE(cards[i].bGlow);
        }
    }
}

TEST_F(ProgressRulesTest, EachConfirmationMovesTheNextCardUpAndOnlyTheNextStepCounts) {
    LockCannonList list;
    list.setLockCannon(5);
    struct Step {
        uint16_t confirmed;
        bool accepted;
        std::vector<uint16_t> cards;
    };
    // One sequence on one list: each row starts from where the row before left it, so their order
    // matters. From 5 the next step is 10, and 20 is accepted only after 10 has been.
    const Step steps[] = {
        {20, false, {10, 20, 50, 1000}},  // two steps ahead: refused, nothing moves
        {5, false, {10, 20, 50, 1000}},   // already held
        {10, true, {20, 50, 1000}},
        {20, true, {50, 1000}},
        {50, true, {1000}},
        {1000, true, {}},  // the last card: the list is done
        {1000, false, {}},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(list.confirm(s.confirmed), s.accepted) << s.confirmed;
        EXPECT_EQ(multiples(list), s.cards) << s.confirmed;
    }
    // A finished list has no next step, so callers must check for null.
    EXPECT_EQ(list.nextStep(), nullptr);
}

// 7 lies between 5 and 10 but is not rounded to either: a multiple without a row fails and leaves
// no cards.
TEST_F(ProgressRulesTest, AMultipleOffTheLadderGivesAnEmptyList) {
    LockCannonList list;
    EXPECT_FALSE(list.setLockCannon(0));
    EXPECT_EQ(list.cardCount(), 0);
    EXPECT_FALSE(list.setLockCannon(7));
    EXPECT_EQ(list.nextStep(), nullptr);
}

TEST_F(ProgressRulesTest, TheHintProposesTheNextCannonWhileTheLevelAllowsIt) {
    struct Case {
        uint16_t lockCannon;
        uint16_t level;
        ProgressRules::Next result;
        uint8_t type;
        uint16_t target;
        int32_t score;
        int32_t pearl;
    };
    // The level is compared with the row above the held multiple: holding 50, level 11 is one
    // short for 1000 and level 12 is enough. A level too low leaves the goal empty and does not
    // fall back to a scene.
    const Case cases[] = {
        {1, 1, ProgressRules::Next::Goal, UnlockGoal::Cannon, 2, 100, 0},
        {2, 1, ProgressRules::Next::LevelTooLow, UnlockGoal::None, 0, 0, 0},  // 5 needs level 2
        {2, 2, ProgressRules::Next::Goal, UnlockGoal::Cannon, 5, 250, 0},
        {20, 6, ProgressRules::Next::Goal, UnlockGoal::Cannon, 50, 2500, 0},
        {50, 11, ProgressRules::Next::LevelTooLow, UnlockGoal::None, 0, 0, 0},
        {50, 12, ProgressRules::Next::Goal, UnlockGoal::Cannon, 1000, 60000, 0},
        // The ladder's end: the lowest scene never unlocked that may carry a
        // task (3 never does), priced in pearls.
        {1000, 12, ProgressRules::Next::Goal, UnlockGoal::Scene, 2, 0, 50},
    };
    for (const Case& c : cases) {
        // A new goal for each case, so values from the case before cannot pass for a result.
        UnlockGoal goal;
        EXPECT_EQ(
            ProgressRules::findNext(c.lockCannon, c.level, EveryTaskHelper::m_vcLockScene, goal),
            c.result)
            << c.lockCannon;
        EXPECT_EQ(goal.cbType, c.type) << c.lockCannon;
        EXPECT_EQ(goal.wTarget, c.target) << c.lockCannon;
        EXPECT_EQ(goal.lNeedScore, c.score) << c.lockCannon;
        EXPECT_EQ(goal.lNeedPearl, c.pearl) << c.lockCannon;
    }
}

TEST_F(ProgressRulesTest, AtTheLadderEndTheSceneGoalMovesOnAndThenFollowsTheTasks) {
    // These are the scenes unlocked at least once, passed in as an argument; the current lock
    // states are in m_vcLockScene.
    std::vector<LockSceneStatus> known = {sceneEntry(1, false), sceneEntry(2, false)};
    // 1 and 2 are known and 3 is ruled out, which leaves 4.
    EXPECT_EQ(ProgressRules::findNextScene(known), 4);
    // A scene the level table does not hold is never proposed.
    FishSpace::FishTollGate::m_mapTollGate[1] = FishSpace::TollGateInfo{};
    FishSpace::FishTollGate::m_mapTollGate[2] = FishSpace::TollGateInfo{};
    // The level table now holds only 1 and 2, so 4 drops out and 0 means no scene.
    EXPECT_EQ(ProgressRules::findNextScene(known), 0);
    // An empty table sets no limit: scene 4 is proposed again further down.
    FishSpace::FishTollGate::m_mapTollGate.clear();
    known.push_back(sceneEntry(4, false));
    // Every scene that may be proposed is known, and no task asks for one yet.
    EXPECT_EQ(ProgressRules::findNextScene(known), 0);
    // Every scene has been unlocked once: a run-out scene with a daily task.
    EveryTaskHelper::m_vcLockScene = {sceneEntry(1, false), sceneEntry(2, true),
                                      sceneEntry(4, true)};
    EveryTaskHelper::m_TaskStatus[1] = EveryTaskStatus{4, 7, 0, 5, 100, 0, "", "", 0};
    // Scenes 2 and 4 have both run out, but only 4 has a task, so the lower number does not win
    // here.
    EXPECT_EQ(ProgressRules::findNextScene(known), 4);
    UnlockGoal goal;
    // Level 1 is enough, because at the end of the ladder no cannon row is left to ask for a
    // level.
    EXPECT_EQ(ProgressRules::findNext(1000, 1, known, goal), ProgressRules::Next::Goal);
    EXPECT_EQ(goal.wTarget, 4);
    EXPECT_EQ(goal.lNeedPearl, 200);
    EveryTaskHelper::m_TaskStatus[1] = EveryTaskStatus{};
    // With the task gone the run-out scenes are no goal either, and nothing is proposed.
    EXPECT_EQ(ProgressRules::findNext(1000, 1, known, goal), ProgressRules::Next::Nothing);
}

// Coins / 50 is the highest multiple worth suggesting. It is rounded down to a ladder row, capped
// at the unlocked multiple, and returned only if it beats the current one; 0 means no suggestion.
// With 499 coins the result is 9, below the current 10. Either bonus flag suppresses the
// suggestion, even for the 1500 coins that otherwise give 20.
TEST_F(ProgressRulesTest, PlentyOfCoinsSuggestsARaiseUnlessABonusCannonRuns) {
    struct Case {
        long long coins;
        uint16_t cannon, lockCannon;
        bool dbl, light;
        uint16_t raise;
    };
    const Case cases[] = {
        {600, 10, 50, false, false, 0},      // 600 / 50 = 12 -> 10: no better multiple
        {1500, 10, 50, false, false, 20},    // 30 -> 20
        {499, 10, 50, false, false, 0},      // below 50 x the multiple
        {100000, 10, 20, false, false, 20},  // never above the unlocked multiple
        {1500, 10, 50, true, false, 0},     {1500, 10, 50, false, true, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProgressRules::raiseTo(c.coins, c.cannon, c.lockCannon, c.dbl, c.light), c.raise)
            << c.coins << " " << c.cannon;
    }
}

TEST_F(ProgressRulesTest, TheLevelCheckAndTheProgress) {
    // No row follows 1000, so even level 40 has nothing to unlock.
    EXPECT_FALSE(ProgressRules::checkLevel(40, 1000));
    EXPECT_FALSE(ProgressRules::checkLevel(11, 50));
    EXPECT_TRUE(ProgressRules::checkLevel(12, 50));
    UnlockGoal cannon;
    cannon.lNeedScore = 200;
    // A coin goal ignores the pearls: 50 coins of 200 is 0.25, whatever the 999 says.
    EXPECT_DOUBLE_EQ(ProgressRules::progress(cannon, 999, 50), 0.25);
    UnlockGoal scene;
    scene.lNeedPearl = 50;
    // A pearl goal ignores the coins, and the share is not capped: 100 pearls of 50 gives 2.0, so
    // a caller drawing a bar must expect values above 1.
    EXPECT_DOUBLE_EQ(ProgressRules::progress(scene, 100, 5), 2.0);
}

}  // namespace
