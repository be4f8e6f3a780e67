// The level-up popup: the reward of the level reached, paid exactly once,
// also when the popup is closed early, and the cannon freed again.
#include "Classes/core/ServerConfig.h"
#include "Classes/server/accounts/FishHelper.h"
#include "Classes/view/score/LevelUpPopup.h"
#include "Classes/view/score/ScorePanel.h"
#include "EffectsFixture.h"
#include "engine/core/Scene.h"
#include "engine/graphics/LabelTTF.h"
#include "view/LevelFixture.h"

namespace effectstest {
namespace {

class LevelUpTest : public EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        LoadConfig("LevelUpGold1=0,200,300,500\nLevelUpPearl1=0,2,3,5\n");
        ASSERT_EQ(ServerConfig::sharedCfg()->LevelUpGold1[2], 300);
        LevelUpPopup::creditHook() = [this](long long& coins, long long& pearls) {
            m_paid.emplace_back(coins, pearls);
        };
        m_record->lExpression = 0;
        m_panel = std::make_unique<ScorePanel>(m_host);
        m_panel->build();
    }
    void TearDown() override {
        LevelUpPopup::creditHook() = nullptr;
        engine::Director::getInstance().reset();
        m_panel.reset();
        EffectsTest::TearDown();
    }
    // The level tests' configuration with extra keys in its first section.
    void LoadConfig(const char* extra) {
        std::string text = viewtest::kConfig;
        text.insert(text.find('\n') + 1, extra);
        m_dir.write("fish_config.ini", text);
        m_dir.write("fish_config_temp.ini", text);
        ServerConfig::share()->loadcfg(true);
    }
    // Experience into level L; the bar notices at the next accepted shot.
    LevelUpPopup* ReachLevel(int level) {
        m_record->lExpression = FishHelper::getLevelExp(level - 1) + 1;
        EXPECT_EQ(GameViewLayer::getLevel(), level);
        m_panel->updateExpression(0);
        return dynamic_cast<LevelUpPopup*>(PopupLayer::findPopup(POPUP_LEVELUP, m_scene));
    }

    std::unique_ptr<ScorePanel> m_panel;
    std::vector<std::pair<long long, long long>> m_paid;
};

TEST_F(LevelUpTest, ReachingLevelThreePaysItsRewardOnceAfterThePresentation) {
    EXPECT_EQ(m_panel->getShownLevel(), 1);
    LevelUpPopup* popup = ReachLevel(3);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(GameViewLayer::m_bLevelup);  // the cannon holds its fire
    m_panel->updateExpression(0);            // more shots open nothing more
    Step(0.2f);
    EXPECT_TRUE(popup->isPresenting());
    EXPECT_FALSE(GameViewLayer::m_bLevelup);
    EXPECT_EQ(m_panel->getShownLevel(), 3);
    EXPECT_TRUE(m_paid.empty());  // paid 1.5 s after the title has landed
    Step(LevelUpPopup::kTitleSeconds + LevelUpPopup::kPayDelay + 0.05f);
    ASSERT_EQ(m_paid.size(), 1u);
    EXPECT_EQ(m_paid[0], std::make_pair(300LL, 3LL));
    Step(1.f);
    EXPECT_EQ(PopupLayer::findPopup(POPUP_LEVELUP, m_scene), nullptr);
    EXPECT_EQ(m_paid.size(), 1u);
}

TEST_F(LevelUpTest, TheLinesAreReadableFromTheFirstFrameTheyAreShown) {
    LevelUpPopup* popup = ReachLevel(3);
    ASSERT_NE(popup, nullptr);
    Step(1.f / 60.f);  // opening: the presentation has not started yet
    ASSERT_FALSE(popup->isPresenting());
    for (int tag : {LevelUpPopup::kTagTitle, LevelUpPopup::kTagReward}) {
        engine::Node* line = popup->getChildByTag(tag);
        ASSERT_NE(line, nullptr) << tag;
        EXPECT_TRUE(line->isVisible());
        EXPECT_EQ(line->getOpacity(), 255) << tag;
        EXPECT_GT(line->getScale(), 0.f) << tag;
    }
    auto* reward = dynamic_cast<engine::LabelTTF*>(popup->getChildByTag(LevelUpPopup::kTagReward));
    ASSERT_NE(reward, nullptr);
    EXPECT_NE(reward->getString().find("300"), std::string::npos);
    // The presentation keeps the title on screen while it bounces.
    Step(0.3f);
    ASSERT_TRUE(popup->isPresenting());
    EXPECT_GT(popup->getChildByTag(LevelUpPopup::kTagTitle)->getScale(), 0.f);
}

TEST_F(LevelUpTest, ClosedBeforeItPaidPaysOnceAndFreesTheCannon) {
    for (float openFor : {0.f, 0.5f}) {  // before and during the presentation
        m_paid.clear();
        m_record->lExpression = 0;
        m_panel->drawLevel();
        LevelUpPopup* popup = ReachLevel(4);
        ASSERT_NE(popup, nullptr);
        Step(openFor);
        popup->removeFromParent();  // the level closes every popup (a bonus game)
        ASSERT_EQ(m_paid.size(), 1u) << openFor;
        EXPECT_EQ(m_paid[0], std::make_pair(500LL, 5LL));
        EXPECT_FALSE(GameViewLayer::m_bLevelup);
        EXPECT_EQ(m_panel->getShownLevel(), 4);
        Step(3.f);
        EXPECT_EQ(m_paid.size(), 1u) << openFor;
        EXPECT_EQ(PopupLayer::findPopup(POPUP_LEVELUP, m_scene), nullptr);
    }
}

TEST_F(LevelUpTest, WithoutConfiguredRewardsThePopupPlaysAndPaysNothing) {
    LoadConfig("");
    LevelUpPopup* popup = ReachLevel(2);
    ASSERT_NE(popup, nullptr);
    Step(3.f);
    EXPECT_TRUE(m_paid.empty());
    EXPECT_EQ(PopupLayer::findPopup(POPUP_LEVELUP, m_scene), nullptr);
    EXPECT_FALSE(GameViewLayer::m_bLevelup);
}

TEST(LevelUpText, TheRewardFillsTheTextsPlaceholderWithoutFormatting) {
    EXPECT_EQ(LevelUpPopup::withNumber("Reward: %d coins", "300"), "Reward: 300 coins");
    EXPECT_EQ(LevelUpPopup::withNumber("Reward:", "300"), "Reward: 300");
    EXPECT_EQ(LevelUpPopup::withNumber("%s %n %d", "7"), "%s %n 7");  // nothing else is read
    EXPECT_EQ(LevelUpPopup::withNumber("", "7"), "7");
}

TEST(LevelUpTitle, LevelsAboveTheTableShowTheLastTitle) {
    EXPECT_EQ(LevelUpPopup::titleLevel(50), 45);
    EXPECT_EQ(LevelUpPopup::titleLevel(0), 1);
    long long coins = 1, pearls = 1;
    LevelUpPopup::rewardOf(46, coins, pearls);
    EXPECT_EQ(coins, 0);
    EXPECT_EQ(pearls, 0);
}

}  // namespace
}  // namespace effectstest
