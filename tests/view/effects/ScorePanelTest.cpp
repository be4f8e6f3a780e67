// The score panel on a bare UI layer: the money background's bands, the shop
// light's rings, the zero-score countdown and the relief result.
#include "Classes/core/ServerConfig.h"
#include "Classes/server/accounts/LowAwardManager.h"
#include "Classes/view/score/LightCircle.h"
#include "Classes/view/score/LowAwardLayer.h"
#include "Classes/view/score/ScorePanel.h"
#include "EffectsFixture.h"
#include "engine/graphics/LabelAtlas.h"
#include "engine/graphics/LabelTTF.h"
#include "engine/graphics/Sprite.h"

namespace effectstest {
namespace {

class ScorePanelTest : public EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        SysCfg* cfg = ServerConfig::sharedCfg();
        const int64_t bands[4] = {1000, 10000, 100000, 500000};
        std::copy(bands, bands + 4, cfg->Score_Color);
        m_record->lScore = 500;
        m_record->lStartScore = 500;
        LowAwardManager::getInstance()->setCurLevel(1);
        m_panel = std::make_unique<ScorePanel>(m_host);
        m_panel->setSocketSink(&m_sink);
        m_panel->build();
    }
    void TearDown() override {
        std::fill(ServerConfig::sharedCfg()->Score_Color,
                  ServerConfig::sharedCfg()->Score_Color + 4, 0);
        engine::Director::getInstance().reset();
        m_panel.reset();
        EffectsTest::TearDown();
    }
    // What the server's score event and a shot do to the display.
    void ServerCoins(long long coins) {
        m_record->lScore = coins;
        m_panel->addScore(0);
    }
    // Frames of the running scene with the UI layer's per-frame call to the panel.
    void Run(float seconds) {
        for (; seconds > 1e-6f; seconds -= 1.f / 60.f) {
            engine::Director::getInstance().stepFrame(1.f / 60.f);
            m_panel->update(1.f / 60.f);
        }
    }
    int CountTag(int tag) const {
        int n = 0;
        for (engine::Node* c : m_host->getChildren()) n += c->getTag() == tag ? 1 : 0;
        return n;
    }
    FakeSocketSink m_sink;
    std::unique_ptr<ScorePanel> m_panel;
};

TEST_F(ScorePanelTest, MoneyBackgroundIsRedrawnWhenTheBandChanges) {
    Run(0.1f);
    EXPECT_EQ(m_panel->getColorHelper().getBand(), 0);
    // Held, so that the new background cannot take the old one's address.
    const engine::RefPtr<engine::Node> before(m_host->getChildByTag(ScoreColorHelper::kTagMoneyBg));
    ServerCoins(20000);  // the hidden label rolls there, then band 2
    Run(0.5f);
    EXPECT_EQ(m_panel->getColorHelper().getBand(), 2);
    EXPECT_EQ(CountTag(ScoreColorHelper::kTagMoneyBg), 1);
    EXPECT_NE(m_host->getChildByTag(ScoreColorHelper::kTagMoneyBg), before.get());
    EXPECT_EQ(m_panel->getCoinLabel()->getString(), "20000");
}

TEST_F(ScorePanelTest, WrittenTitleIsDrawnOverTheLevelBadge) {
    // The title of a player without VIP is text whose lower edge meets the
    // level badge; the badge and its number are drawn below it, so marks
    // written under the line (Thai vowels) stay visible.
    auto* title = dynamic_cast<engine::LabelTTF*>(m_host->getChildByTag(ScorePanel::kTagTitle));
    ASSERT_NE(title, nullptr);
    engine::Node* number = m_host->getChildByTag(ScorePanel::kTagLevel);
    ASSERT_NE(number, nullptr);
    EXPECT_GT(title->getLocalZOrder(), number->getLocalZOrder());
    int near = 0;
    for (engine::Node* c : m_host->getChildren()) {
        if (c == title || !dynamic_cast<engine::Sprite*>(c)) continue;
        if (c->getPositionX() > title->getPositionX() + 100.f || c->getPositionY() < 500.f)
            continue;
        ++near;  // the badge and the bar behind it
        EXPECT_LT(c->getLocalZOrder(), title->getLocalZOrder()) << "tag " << c->getTag();
    }
    EXPECT_GT(near, 0);
}

TEST_F(ScorePanelTest, ShopLightRingsWhileCoinsAreLow) {
    auto* light = dynamic_cast<LightCircle*>(m_host->getChildByTag(ScorePanel::kTagLight));
    ASSERT_NE(light, nullptr);
    Run(0.05f);
    EXPECT_FALSE(light->isShowingRings());  // 500 coins
    ServerCoins(50);
    Run(0.05f);
    EXPECT_TRUE(light->isShowingRings());
    ServerCoins(51);
    Run(0.05f);
    EXPECT_FALSE(light->isShowingRings());
}

TEST_F(ScorePanelTest, ZeroScoreCountdownCountsDownAndThePaymentShows) {
    CMD_S_LowSend start{0, 0, 5, 0};
    m_panel->operateLawSend(&start, sizeof start);
    engine::Node* widget = m_host->getChildByTag(ScorePanel::kTagLowSend);
    ASSERT_NE(widget, nullptr);
    auto* seconds = dynamic_cast<engine::LabelTTF*>(widget->getChildren().front());
    ASSERT_NE(seconds, nullptr);
    EXPECT_EQ(seconds->getString(), "5");
    Run(2.05f);
    EXPECT_EQ(seconds->getString(), "3");
    Run(3.5f);  // stops at 1, fades and goes
    EXPECT_EQ(m_host->getChildByTag(ScorePanel::kTagLowSend), nullptr);

    m_record->lScore = 300;  // the server paid LowSend coins
    CMD_S_LowSend paid{1, 0, 5, 300};
    m_panel->operateLawSend(&paid, sizeof paid);
    EXPECT_EQ(m_panel->getCoinLabel()->getString(), "300");
    // A short record reads as zeros past its bytes: a countdown of 0 seconds.
    m_panel->operateLawSend(&start, 1);
    EXPECT_NE(m_host->getChildByTag(ScorePanel::kTagLowSend), nullptr);
    CMD_S_LowSend cancel{2, 0, 0, 0};
    m_panel->operateLawSend(&cancel, sizeof cancel);
    EXPECT_EQ(m_host->getChildByTag(ScorePanel::kTagLowSend), nullptr);
}

TEST_F(ScorePanelTest, ReliefResultReachesTheButtonAndRefreshesTheDisplay) {
    LowAwardLayer* relief = m_panel->getLowAwardLayer();
    ASSERT_NE(relief, nullptr);
    const int step = relief->getStep();
    CMD_S_LowReceive result{100, 0};
    m_panel->lowReceiveResult(&result, sizeof result);
    ASSERT_EQ(m_sink.refreshes.size(), 1u);
    EXPECT_EQ(m_sink.refreshes[0].first, 100);
    EXPECT_EQ(relief->getStep(), step + 1);
    EXPECT_EQ(LowAwardManager::getInstance()->getCurLevel(), step + 1);
}

TEST_F(ScorePanelTest, ReliefButtonBuiltBeforeTheLinkStillClaimsThroughIt) {
    // A panel drawn first and linked later (the UI layer's order on a level
    // that enters before its set-up ends).
    ScorePanel late(m_host);
    late.build();
    FakeSocketSink sink;
    late.setSocketSink(&sink);
    LowAwardLayer* relief = late.getLowAwardLayer();
    ASSERT_NE(relief, nullptr);
    LowAwardManager::getInstance()->setCurTimeSecond(0);  // long ready
    relief->initBtnStatus();
    ASSERT_EQ(relief->getState(), LowAwardLayer::kReady);
    relief->onBtnCallback();
    ASSERT_EQ(sink.claims.size(), 1u);
    EXPECT_EQ(sink.claims[0], (std::pair<int, int>{1, 1}));
}

}  // namespace
}  // namespace effectstest
