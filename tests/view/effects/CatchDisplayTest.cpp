// The level screen shows a catch: the coin total is the server's, whether or
// not every listed fish was on screen, and the coins that land keep it so.
#include "Classes/view/effects/GoldIconLayer.h"
#include "Classes/view/effects/GoldSuperposition.h"
#include "Classes/view/level/BulletLayer.h"
#include "Classes/view/level/NetLayer.h"
#include "Classes/view/level/UILayer.h"
#include "Classes/view/score/ScorePanel.h"
#include "engine/graphics/LabelAtlas.h"
#include "view/LevelFixture.h"

namespace viewtest {
namespace {

class CatchDisplayTest : public LevelTest {
protected:
    // A net of shot `id` and a catch result listing `keys` that pays `win`;
    // the server's record and score event come first, as the server sends them.
    void Catch(uint16_t id, const std::vector<CMD_FishKey>& keys, long long win) {
        CMD_C_Shot shot{};
        shot.wBulletID = id;
        shot.wShotMulity = 1;
        shot.fPosX = 568.f;
        shot.fPosY = 50.f;
        m_level->onDataEvent(SUB_S_SHOT, &shot, sizeof shot);
        BulletSprite* bullet = m_level->getBulletLayer()->findBullet(id);
        ASSERT_NE(bullet, nullptr);
        m_level->getNetLayer()->bulletHit(bullet);
        m_server += win;
        ChangeScore score{m_server, 0, 0};
        m_level->onScoreEvent(&score);
        std::vector<unsigned char> bytes(CMD_S_FishDead::kHeaderSize + keys.size() * 8);
        CMD_S_FishDead dead{};
        dead.wBulletID = id;
        dead.lWinScore = static_cast<int32_t>(win);
        dead.wDeadCount = static_cast<uint16_t>(keys.size());
        std::memcpy(bytes.data(), &dead, CMD_S_FishDead::kHeaderSize);
        std::memcpy(bytes.data() + CMD_S_FishDead::kHeaderSize, keys.data(), keys.size() * 8);
        m_level->onDataEvent(SUB_S_FISH_DEAD, bytes.data(),
                             static_cast<unsigned short>(bytes.size()));
    }
    std::string CoinText() const {
        return m_level->getUILayer()->getScorePanel()->getCoinLabel()->getString();
    }
    static void Step(float seconds) {
        for (; seconds > 0.f; seconds -= 1.f / 60.f)
            engine::Director::getInstance().stepFrame(1.f / 60.f);
    }
    long long m_server = 1000;
};

TEST_F(CatchDisplayTest, CoinTotalIsTheServersWhenAListedFishIsMissing) {
    SetRecord(1000, 1, 1000);
    AddFish(300, 0, engine::Vec2{500.f, 300.f}, 20, 2);
    // Fish 301 pays 5 but has already left the screen.
    Catch(9, {CMD_FishKey{300, 0}, CMD_FishKey{301, 0}}, 7);
    EXPECT_EQ(CoinText(), "1007");
    Step(3.f);  // the coins of fish 300 land: still the server's total
    EXPECT_EQ(CoinText(), "1007");
    EXPECT_EQ(m_level->getGoldLayer()->getFlyingCount(), 0u);
}

TEST_F(CatchDisplayTest, CoinTotalRisesWhenTheCoinsLand) {
    SetRecord(1000, 1, 1000);
    AddFish(300, 0, engine::Vec2{500.f, 300.f}, 20, 23);
    Catch(9, {CMD_FishKey{300, 0}}, 23);
    EXPECT_EQ(m_level->getGoldLayer()->getFlyingCount(), 5u);  // 10, 10, 1, 1, 1
    EXPECT_EQ(CoinText(), "1000");  // the server paid; the total rises as they land
    Step(3.f);
    EXPECT_EQ(CoinText(), "1023");
    // The catch left a coin stack with its total.
    ASSERT_FALSE(GoldSuperposition::live().empty());
    EXPECT_EQ(GoldSuperposition::live().back()->getTotal(), 23);
}

}  // namespace
}  // namespace viewtest
