// The relief gift on a running level: a ready gift claims its step when the
// player taps it, through the level's own request road.
#include "Classes/common/DateUtil.h"
#include "Classes/server/accounts/LowAwardManager.h"
#include "Classes/view/level/UILayer.h"
#include "Classes/view/score/LowAwardLayer.h"
#include "Classes/view/score/ScorePanel.h"
#include "LevelFixture.h"
#include "engine/core/Director.h"

namespace viewtest {
namespace {

class ReliefButtonTest : public LevelTest {
protected:
    LowAwardLayer* Relief() const {
        return m_level->getUILayer()->getScorePanel()->getLowAwardLayer();
    }
    // A finger down and up at a design point.
    static void Tap(engine::Vec2 at) {
        engine::Director& d = engine::Director::getInstance();
        const engine::Vec2 px = d.getView().convertDesignToFrame(at);
        d.handleTouchBegan(7, px.x, px.y);
        d.handleTouchEnded(7, px.x, px.y);
    }
};

TEST_F(ReliefButtonTest, AReadyGiftTappedOnTheLevelClaimsItsStep) {
    LowAwardManager* manager = LowAwardManager::getInstance();
    manager->setCurLevel(0);
    manager->setCurTimeSecond(DateUtil::GetSystemSecond() - 3600);  // the wait is long over
    LowAwardLayer* relief = Relief();
    ASSERT_NE(relief, nullptr);
    relief->initBtnStatus();
    ASSERT_EQ(relief->getState(), LowAwardLayer::kReady);

    m_requests.clear();
    Tap(relief->getButtonPoint());
    const auto claims = Of(SUB_C_RECEIVE_LOW);
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].bytes.at(0), 0);  // step 0
    EXPECT_EQ(claims[0].bytes.at(1), 1);  // multiplier 1
    // The server paid: the gift counts down to the next step.
    EXPECT_EQ(relief->getState(), LowAwardLayer::kCounting);
    EXPECT_EQ(relief->getStep(), 1);
}

// A player out of coins who taps: the shop when it exists, else a message.
class OutOfCoinsTest : public LevelTest, public ::testing::WithParamInterface<bool> {
protected:
    LevelServices Services() override {
        LevelServices s;
        s.openPopup = [this](int id, engine::Scene*) { m_opened.push_back(id); };
        s.hasPopup = [](int id) { return GetParam() && id == 11; };
        s.showMessage = [this](const char* key) { m_messages.push_back(key); };
        return s;
    }
    std::vector<int> m_opened;
    std::vector<std::string> m_messages;
};

TEST_P(OutOfCoinsTest, ATapWithNoCoinsIsAnsweredOnScreen) {
    const bool shopBuilt = GetParam();
    SetRecord(0, 1, 10);
    m_level->fire(FishPoint{568.f, 50.f}, 0.f);
    EXPECT_TRUE(Of(SUB_C_SHOT).empty());
    if (shopBuilt) {
        EXPECT_EQ(m_opened, std::vector<int>{11});
        EXPECT_TRUE(m_messages.empty());
    } else {
        EXPECT_TRUE(m_opened.empty());
        EXPECT_EQ(m_messages, std::vector<std::string>{"tip_not_no_gold"});
    }
}

INSTANTIATE_TEST_SUITE_P(ShopOrNot, OutOfCoinsTest, ::testing::Bool());

}  // namespace
}  // namespace viewtest
