// UILayer: the level's panel layer over the playfield.
//
// Holds and drives (each frame) the score panel and the win effects, which
// draw into it; the level reaches those through LevelHud, not through this
// layer. Shows the cannon multiple with the minus / plus buttons beside it
// and short tips, and changes the cannon multiple (through
// FishCallback::changeCannon, request 104). The skill, task and relief
// panels of the level hang from the operations named here; those not drawn
// yet keep their state only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "Classes/core/FishInterfaces.h"
#include "Classes/screenbase/GameViewLayer.h"
#include "Classes/shell/popup/PopupIds.h"

class GunLayer;
class CannonController;
class LockFish;
class Skill;
class MenuController;
class ScorePanel;
class WinEffects;
namespace FishSpace {
class FishBase;
}
namespace engine {
class LabelAtlas;
}

class UILayer : public GameViewLayer, public ClickCallback {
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
    static constexpr int kTagUnlockButton = 310;
    static constexpr int kTagSkillBase = 100;  // skill k's button: 100 + k
    static constexpr int kTagFreeze = 201;     // the freeze overlay of the bomb
    static constexpr int kTagPearlIcon = 29;
    // The minus and plus buttons stand this far left and right of the multiple,
    // clear of the coin plate's icon.
    static constexpr float kStepButtonX = 80.f;

    static UILayer* create(engine::Node* parent, int z);
    using GameViewLayer::init;
    bool init() override;
    ~UILayer() override;

    void initInterface(FishCallback* fishCallback, SocketSink* socketSink, GunLayer* gun);

    // The score panel and the win effects drawn here (built in init).
    ScorePanel* getScorePanel() const { return m_pScore.get(); }
    WinEffects* getWinEffects() const { return m_pEffects.get(); }
    // How the panels open a popup by number (the level screen's route).
    void setPopupOpener(std::function<void(int)> open);
    // A tip box with the text of textKey (tag 300, replacing another text).
    void addTip(const engine::Vec2& at, const char* textKey);

    // --- cannon ---------------------------------------------------------------
    // Next (up) or previous multiple; `requested` wins when non-zero.
    void changeCannon(bool up, uint16_t requested);
    // Lowest (false) or highest unlocked (true) multiple.
    void changeMulity(bool highest);
    // The multiple label (tag 7) at (568, offBottom(30)).
    void updateCannon();
    // The unlock buttons (the locked overlay's, tag 21, and tag 310) open the
    // cannon unlock list through this (the level's progress part).
    void setLockCannonConfirm(std::function<void()> confirm) {
        m_fnLockCannonConfirm = std::move(confirm);
    }
    void LockCannonConfirm();
    GunLayer* getGunLayer() const { return m_pGunLayer; }

    // --- skills -------------------------------------------------------------------
    // The button of skill k (1..5), or null.
    Skill* getSkill(int k) const;
    // Presses skill k's button once, as a finger would (auto-fire 2 toggles).
    void pressSkill(int type);
    // The server started skill `type` (notification 117) at `price` pearls.
    void skillStart(int type, int price);
    // Skill `type` ended (notification 118): its cool-down starts.
    void skillTimeup(int type);
    // Lock-on: the fish under point when it may be locked (multiple above 9,
    // not the chest), which then replaces the lock; false when none.
    bool checkLockFish(const engine::Vec2& point);
    void lockFish(FishSpace::FishBase* fish);
    LockFish* getLockLayer() const { return m_pLock; }
    // The freeze bomb's bump and its landing (the overlay, tag 201).
    void fixBombDown(engine::Node* node);
    void fixBombCenter(engine::Node* node);

    void lowReceiveInitData(const void* data, unsigned short size);
    void setReadyCompare(bool ready) { m_bReadyCompare = ready; }
    bool isReadyCompare() const { return m_bReadyCompare; }
    void freeFishCallback(FishSpace::FishBase* fish);
    // The locked fish of the lock-on skill, or null.
    FishSpace::FishBase* getLockFish() const;
    // The tide warning: "toll_component_tide" on the notice plate for 3 s.
    void tideNotice();

    // --- the menu column (UILayerMenu.cpp) ----------------------------------------
    // The menu button (tag 13) was released: unfolds or folds the column.
    void showMenu();
    MenuController* getMenuController() const { return m_pMenu.get(); }
    // Share: a win effect on show is shown still, the screen is captured into
    // "share_screen.png" and the share popup (17) opens with this layer as its
    // click callback.
    void shareScreen(bool blasting);
    // Told when the share popup is closed with its back button while the
    // compare game is ready (the compare offer after a boss's big win).
    std::function<void()> onShareClosed;
    // A button of the column: back to the start screen, share, the fish
    // table, the settings.
    void onMenuButton(int tag);
    void clickcallback(int popup, int button) override;

    // The locked overlay's rule: a touch end 3 s after the last one while the
    // overlay shows picks the highest unlocked multiple.
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void callbackBt(int tag) override;
    using GameViewLayer::callbackBt;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

private:
    void drawBottom();
    void drawTop();
    Skill* makeSkill(uint8_t k, const engine::Vec2& at);
    engine::LabelAtlas* makeNumber(long long value, const char* picture);

    std::unique_ptr<ScorePanel> m_pScore;
    std::unique_ptr<WinEffects> m_pEffects;

    FishCallback* m_pFishCallback = nullptr;
    SocketSink* m_pSocketSink = nullptr;
    GunLayer* m_pGunLayer = nullptr;
    LockFish* m_pLock = nullptr;
    bool m_bReadyCompare = false;
    long m_lLastTouchSecond = 0;  // whole seconds of the clock at the last touch end
    CannonController* m_pCannonController = nullptr;
    std::function<void()> m_fnLockCannonConfirm;
    std::unique_ptr<MenuController> m_pMenu;
    std::function<void(int)> m_openPopup;  // the level's route to popups by number
};
