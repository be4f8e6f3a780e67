// UILayer: the level's panels over the playfield.
//
// Shows the coin and pearl totals (always the server's values, taken from the
// view's record), the cannon multiple with the minus / plus buttons beside
// it, floating win numbers and short tips, and changes the cannon multiple
// (through FishCallback::changeCannon, request 104). The skill buttons,
// experience bar, relief and task panels of the level hang from the
// operations named here; those not drawn yet keep their state only.
#pragma once

#include <cstdint>
#include <memory>

#include "Classes/core/FishInterfaces.h"
#include "Classes/screenbase/GameViewLayer.h"

class GunLayer;
class CannonController;
class ScorePanel;
class WinEffects;
namespace FishSpace {
class FishBase;
}
namespace engine {
class LabelAtlas;
}

class UILayer : public GameViewLayer {
public:
    static constexpr int kTagCoinLabel = 6;
    static constexpr int kTagMulity = 7;
    static constexpr int kTagShop = 11;
    static constexpr int kTagLight = 12;
    static constexpr int kTagTip = 300;
    static constexpr int kTagDown = 1;
    static constexpr int kTagUp = 0;
    static constexpr int kTagMaxMulity = 19;
    static constexpr int kTagMinMulity = 20;
    static constexpr int kTagLockOverlay = 21;

    static UILayer* create(engine::Node* parent, int z);
    using GameViewLayer::init;
    bool init() override;
    ~UILayer() override;

    void initInterface(FishCallback* fishCallback, SocketSink* socketSink, GunLayer* gun);

    // --- coins, pearls, experience (the score panel and the win effects) ------
    ScorePanel* getScorePanel() const { return m_pScore.get(); }
    WinEffects* getWinEffects() const { return m_pEffects.get(); }
    // Plays the score sound for value and shows the server's coins.
    void addScore(long long value, bool kind = true);
    void drawPearl(long long delta);
    void updateExpression(int value);
    // A win number rising from a fish.
    void addScoreNum(const engine::Vec2& at, int fishMulity, bool bDouble, long long payout);
    // The coin stack of a catch (height from the multiple count, the total on it).
    void addGoldSuperposition(long long count, long long total);
    // A tip box with the text of textKey (tag 300, replacing another text).
    void addTip(const engine::Vec2& at, const char* textKey);

    // --- cannon ---------------------------------------------------------------
    // Next (up) or previous multiple; `requested` wins when non-zero.
    void changeCannon(bool up, uint16_t requested);
    // Lowest (false) or highest unlocked (true) multiple.
    void changeMulity(bool highest);
    // The multiple label (tag 7) at (568, offBottom(30)).
    void updateCannon();
    void unLockCannon(uint16_t cannon);
    GunLayer* getGunLayer() const { return m_pGunLayer; }

    // --- hooks of the later panels (state only for now) ----------------------
    // Presses skill button `type` once (auto-fire 2 toggles off).
    void pressSkill(int type);
    void skillStart(int type, int value);
    void skillTimeup(int type);
    void taskNotice(const void* data, unsigned short size);
    void taskStatus(const void* data, unsigned short size);
    void lowReceiveInitData(const void* data, unsigned short size);
    void lowReceiveResult(const void* data, unsigned short size);
    void operateLawSend(const void* data, unsigned short size);
    void setReadyCompare(bool ready) { m_bReadyCompare = ready; }
    void gotoScene(int scene);
    void freeFishCallback(FishSpace::FishBase* fish);
    // The locked fish of the lock-on skill, or null.
    FishSpace::FishBase* getLockFish() const { return m_pLockFish; }
    void setLockFish(FishSpace::FishBase* fish) { m_pLockFish = fish; }
    // The tide warning: "toll_component_tide" on the notice plate for 3 s.
    void tideNotice();
    // The next-unlock hint: refreshed with the current pearls and coins.
    void refreshNextUnlock() {}

    // The locked overlay's rule: a touch end 3 s after the last one while the
    // overlay shows picks the highest unlocked multiple.
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void callbackBt(int tag) override;
    using GameViewLayer::callbackBt;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

private:
    void drawBottom();
    engine::LabelAtlas* makeNumber(long long value, const char* picture);

    std::unique_ptr<ScorePanel> m_pScore;
    std::unique_ptr<WinEffects> m_pEffects;

    FishCallback* m_pFishCallback = nullptr;
    SocketSink* m_pSocketSink = nullptr;
    GunLayer* m_pGunLayer = nullptr;
    FishSpace::FishBase* m_pLockFish = nullptr;
    bool m_bReadyCompare = false;
    long m_lLastTouchSecond = 0;  // whole seconds of the clock at the last touch end
    CannonController* m_pCannonController = nullptr;
};
