// The score display's counters: the rolling counter and its merging, the
// coin colour bands, the experience bar's chain of fills, the relief button.
#include <cmath>
#include <ctime>

#include "Classes/common/DateUtil.h"
#include "Classes/server/accounts/FishHelper.h"
#include "Classes/server/accounts/LowAwardManager.h"
#include "Classes/view/score/ExpressionBar.h"
#include "Classes/view/score/GameScoreHelper.h"
#include "Classes/view/score/LowAwardLayer.h"
#include "Classes/view/score/NumberUtil.h"
#include "Classes/view/score/ScoreColorHelper.h"
#include "EffectsFixture.h"
#include "engine/core/Menu.h"
#include "engine/core/ProgressTimer.h"
#include "engine/graphics/LabelAtlas.h"

namespace effectstest {
namespace {

// Drives the counters frame by frame against m_record. PearlScroll sets up one rolling pearl
// label, while the bar and relief tests build their own objects and use only the host.
class ScoreCountersTest : public EffectsTest {
protected:
    // A pearl label on the host bound to the record's pearls.
    GameScoreHelper* PearlScroll(long long pearls) {
        m_record->lPearl = pearls;
        engine::LabelAtlas* label =
            NumberUtil::createNumberLabel(pearls, "numberlabel_pearlscore.png");
        m_host->addChild(label);
        m_helper = GameScoreHelper::create();
        // The field is passed as a pointer to member, which names no particular record. The test
        // that replaces m_record in the middle of a scroll depends on that.
        m_helper->setLabel(label, &UserGameInfo::lPearl);
        m_label = label;
        return m_helper.get();
    }
    engine::RefPtr<GameScoreHelper> m_helper;
    // Holds no reference of its own, so it is good only while the label stays on m_host.
    engine::LabelAtlas* m_label = nullptr;
};

TEST_F(ScoreCountersTest, TwelveChangesDuringAScrollPlayOneThenElevenMerged) {
    GameScoreHelper* pearls = PearlScroll(100);
    // An idle counter starts a change at once, so the scroll already runs to 100 + 1 = 101 before
    // any frame is stepped.
    pearls->addScoreFrag(1, 0.02f);
    NumberScroll* scroll = pearls->getScroll();
    EXPECT_TRUE(scroll->CheckRun());
    EXPECT_EQ(scroll->getEndScore(), 101);
    // The scroll is busy, so these wait in the queue. The total counts them already: 101 + 11 =
    // 112.
    for (int i = 0; i < 11; ++i) pearls->addScoreFrag(1, 0.02f);
    EXPECT_EQ(pearls->pendingCount(), 11u);
    EXPECT_EQ(pearls->getTotalScore(), 112);
    Step(0.02f, 0.01f);  // the first change ends; the eleven start as one
    EXPECT_EQ(scroll->getStartScore(), 101);
    EXPECT_EQ(scroll->getEndScore(), 112);
    // Merged durations add up: 11 x 0.02 s = 0.22 s.
    EXPECT_NEAR(scroll->getDuration(), 0.22f, 1e-5f);
    // The merged scroll is running now, yet neither count includes it.
    EXPECT_EQ(pearls->pendingCount() + pearls->playingCount(), 0u);
    // Still 101 and not 112, because the merged scroll has not ended.
    EXPECT_EQ(m_record->lPearl, 101);  // each end is written into the record
}

TEST_F(ScoreCountersTest, PearlCounterReachesItsTargetAndStops) {
    GameScoreHelper* pearls = PearlScroll(40);
    pearls->addScoreFrag(25, 0.5f);
    // Queued behind the first change, so the label first climbs to 40 + 25 = 65 and then falls to
    // 60.
    pearls->addScoreFrag(-5, 0.1f);
    // Half of the 0.5 s climb, so the text must lie strictly between 40 and 65.
    Step(0.25f);
    const long long midway = std::stoll(m_label->getString());
    EXPECT_GT(midway, 40);
    EXPECT_LT(midway, 65);
    // Covers the remaining 0.25 s of the climb and the 0.1 s of the second change.
    Step(1.f);
    EXPECT_EQ(m_label->getString(), "60");
    EXPECT_EQ(m_record->lPearl, 60);
    EXPECT_FALSE(pearls->getScroll()->CheckRun());
    EXPECT_FALSE(pearls->isRunning());
}

TEST_F(ScoreCountersTest, LongChangesMergeIntoTwoSecondsAndNeverGoBelowZero) {
    GameScoreHelper* pearls = PearlScroll(10);
    pearls->addScoreFrag(1, 0.1f);  // plays alone
    pearls->addScoreFrag(-30, 1.5f);
    pearls->addScoreFrag(-1, 1.f);
    Step(0.1f, 0.05f);
    NumberScroll* scroll = pearls->getScroll();
    EXPECT_NEAR(scroll->getDuration(), 2.f, 1e-5f);  // 2.5 s of changes, capped
    EXPECT_EQ(scroll->getEndScore(), 0);             // 11 - 31 stops at 0
    Step(2.5f);
    EXPECT_EQ(m_label->getString(), "0");
}

TEST_F(ScoreCountersTest, ARecordReplacedMidScrollIsWrittenThroughTheNewOne) {
    GameScoreHelper* pearls = PearlScroll(5);
    pearls->addScoreFrag(5, 0.1f);
    // The scroll to 5 + 5 = 10 is under way. Its end value must land in the record that is current
    // when it ends, not in the one it started with.
    m_record = GameViewLayer::createUserGameInfo();  // a new scene info
    Step(0.2f);
    EXPECT_EQ(m_record->lPearl, 10);
}

TEST(ScoreColorBands, BandIsOnePastTheLargestThresholdReached) {
    // Ascending, and each threshold belongs to the band above it: 999 gives band 0, 1000 gives
    // band 1. Negative coins fall into band 0 too.
    const int64_t thresholds[4] = {1000, 10000, 100000, 500000};
    const struct {
        long long coins;
        int band;
    } cases[] = {{-5, 0},    {0, 0},      {999, 0},    {1000, 1},   {9999, 1},
                 {10000, 2}, {100000, 3}, {499999, 3}, {500000, 4}, {600000, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(ScoreColorHelper::bandOf(c.coins, thresholds), c.band) << c.coins;
}

TEST_F(ScoreCountersTest, ExperienceBarChainAroundAFullBar) {
    ExpressionBar bar;
    int ends = 0;
    bar.setOnEnd([&] { ++ends; });
    const engine::Vec2 at{208.f, 566.f};
    bar.setFill(m_host, at, 3000, false);  // first fill: from empty in 0.5 s
    ASSERT_NE(bar.getBar(), nullptr);
    EXPECT_EQ(bar.getBar()->getTag(), ExpressionBar::kTag);
    EXPECT_FLOAT_EQ(bar.getDuration(), 0.5f);
    // The bar is advanced by hand, not by the scene. A fill of 3000 shows as 30 %, so one unit is
    // a hundredth of a percent.
    bar.step(0.5f);
    EXPECT_FLOAT_EQ(bar.getBar()->getPercentage(), 30.f);
    EXPECT_EQ(bar.getStoredFill(), 3000);
    EXPECT_EQ(ends, 1);

    // 2500 lies below the stored 3000, so the call starts nothing.
    bar.setFill(m_host, at, 2500, false);  // never backwards within a level
    EXPECT_FALSE(bar.isRunning());

    // By rate alone the gain would take 400 x 0.0002 s = 0.08 s, which the minimum raises to 0.2
    // s.
    bar.setFill(m_host, at, 3400, false);  // a small gain: at least 0.2 s
    EXPECT_FLOAT_EQ(bar.getDuration(), 0.2f);
    // The fill to 3400 has not been stepped yet, so this call also shows that a new fill replaces
    // a running one.
    bar.setFill(m_host, at, ExpressionBar::kFull, true);  // level-up: to 100 % in 0.1 s
    EXPECT_FLOAT_EQ(bar.getDuration(), 0.1f);
    EXPECT_FLOAT_EQ(bar.getTo(), 100.f);
    bar.step(0.1f);
    EXPECT_FLOAT_EQ(bar.getBar()->getPercentage(), 100.f);
    EXPECT_EQ(bar.getStoredFill(), ExpressionBar::kFull);

    // At exactly 100 % the new level's fill runs in 0.5 s; the full bar is
    // then forgotten.
    bar.setFill(m_host, at, 500, false);
    EXPECT_FLOAT_EQ(bar.getDuration(), 0.5f);
    EXPECT_FLOAT_EQ(bar.getFrom(), 100.f);
    EXPECT_FLOAT_EQ(bar.getTo(), 5.f);
    bar.step(0.5f);
    EXPECT_FLOAT_EQ(bar.getBar()->getPercentage(), 5.f);
    // The stored fill is 0 although the bar shows 5 %, so from here the two differ.
    EXPECT_EQ(bar.getStoredFill(), 0);
    bar.setFill(m_host, at, 500, false);
    EXPECT_FALSE(bar.isRunning());
    bar.setFill(m_host, at, 2000, false);  // (2000 - 0) x 0.0002 s
    // The duration is reckoned from the stored 0, but the movement starts at the 5 % on show.
    EXPECT_NEAR(bar.getDuration(), 0.4f, 1e-5f);
    EXPECT_FLOAT_EQ(bar.getFrom(), 5.f);
}

TEST(ExperienceFill, FillFollowsTheLevelTableAndIsFullAboveIt) {
    const int level = 3;
    const long long low = FishHelper::getLevelExp(level - 1);
    const long long need = ExpressionBar::levelNeed(level);
    // With a need of 0 the same experience would have to read as both empty and full, so the
    // checks below would contradict each other.
    ASSERT_GT(need, 0);
    EXPECT_EQ(ExpressionBar::fillOf(low, level), 0);
    // need / 2 is an integer division, so a table change that makes this level's need odd can miss
    // 5000.
    EXPECT_EQ(ExpressionBar::fillOf(low + need / 2, level), 5000);
    EXPECT_EQ(ExpressionBar::fillOf(low + need, level), ExpressionBar::kFull);
    // Level 45 needs nothing more, so there is no span to divide by, and the fill reads as full
    // even at 0 experience.
    EXPECT_EQ(ExpressionBar::levelNeed(45), 0);
    EXPECT_EQ(ExpressionBar::fillOf(0, 45), ExpressionBar::kFull);
}

TEST_F(ScoreCountersTest, ReliefButtonCountsDownTwentyMinutesAfterClaimingStepTwo) {
    LowAwardManager* manager = LowAwardManager::getInstance();
    // The manager is a shared instance and is set before the layer is created, so that the layer
    // starts out from these values.
    manager->setCurLevel(2);
    // Eleven minutes have passed since the last claim, enough for step 2 to be ready.
    manager->setCurTimeSecond(DateUtil::GetSystemSecond() - 11 * 60);
    FakeSocketSink sink;
    LowAwardLayer* relief = LowAwardLayer::create();
    relief->setSocketSink(&sink);
    m_host->addChild(relief);
    ASSERT_EQ(relief->getState(), LowAwardLayer::kReady);
    relief->onBtnCallback();
    ASSERT_EQ(sink.claims.size(), 1u);
    EXPECT_EQ(sink.claims[0], std::make_pair(2, 1));
    // The fake sink only records the claim, so the answer is delivered by hand. It moves the step
    // from 2 to 3 and starts the new wait.
    relief->callbackServerLow(500, 0);  // the server's answer (notification 122)
    EXPECT_EQ(relief->getState(), LowAwardLayer::kCounting);
    EXPECT_EQ(relief->getTimeText(), "20:00");
    EXPECT_EQ(manager->getCurLevel(), 3);
    ASSERT_EQ(sink.refreshes.size(), 1u);
    EXPECT_EQ(sink.refreshes[0].first, 500);
    relief->onBtnCallback();  // counting: no claim
    EXPECT_EQ(sink.claims.size(), 1u);
    Step(1.01f);
    Step(1.f);
    // After 2.01 s of stepped time the text is expected one second down, not two. A change in how
    // the clock ticks shows up here.
    EXPECT_EQ(relief->getTimeText(), "19:59");
}

TEST_F(ScoreCountersTest, SixthClaimHidesTheButtonForGood) {
    LowAwardManager* manager = LowAwardManager::getInstance();
    manager->setCurLevel(5);
    // An hour has passed, so no waiting time is left that could explain why the button stays away.
    manager->setCurTimeSecond(DateUtil::GetSystemSecond() - 3600);
    LowAwardLayer* relief = LowAwardLayer::create();
    m_host->addChild(relief);
    relief->callbackServerLow(1000, 0);
    EXPECT_FALSE(relief->isButtonShown());
    Step(3.f);  // the stopped clock never turns it ready again
    EXPECT_EQ(relief->getState(), LowAwardLayer::kFinished);
    // The step stays at 5 instead of moving on to 6.
    EXPECT_EQ(manager->getCurLevel(), 5);
}

TEST_F(ScoreCountersTest, ReliefTimeLabelSitsOnTheButton) {
    LowAwardManager* manager = LowAwardManager::getInstance();
    manager->setCurLevel(2);
    // A claim made just now puts the layer into its countdown, the state in which the time label
    // matters.
    manager->setCurTimeSecond(DateUtil::GetSystemSecond());
    LowAwardLayer* relief = LowAwardLayer::create();
    m_host->addChild(relief);
    ASSERT_EQ(relief->getState(), LowAwardLayer::kCounting);
    const engine::Node* button = nullptr;
    // The button has no accessor here, so it is found by shape, as the only item of a menu. If
    // several menus match, the last one wins.
    for (const engine::Node* child : relief->getChildren())
        if (dynamic_cast<const engine::Menu*>(child) && child->getChildrenCount() == 1)
            button = child->getChildren()[0];
    ASSERT_NE(button, nullptr);
    // A position is relative to the parent, so the parent converts it. The label point is compared
    // as it is and must therefore be in world coordinates.
    const engine::Vec2 at = button->getParent()->convertToWorldSpace(button->getPosition());
    const engine::Vec2 label = relief->getTimeLabelPoint();
    EXPECT_FLOAT_EQ(label.x, at.x);
    EXPECT_FLOAT_EQ(label.y, at.y);
    // A fixed x as well, since button and label could otherwise drift away together and still
    // agree.
    EXPECT_FLOAT_EQ(at.x, 420.f);
}

TEST(ReliefTime, FormatsMinutesAndSeconds) {
    EXPECT_EQ(LowAwardLayer::formatTime(1200), "20:00");
    EXPECT_EQ(LowAwardLayer::formatTime(59), "00:59");
    // A countdown that has run past its end shows zero, not a negative time.
    EXPECT_EQ(LowAwardLayer::formatTime(-3), "00:00");
}

}  // namespace
}  // namespace effectstest
