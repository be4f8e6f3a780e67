// GunLayer: the player's cannon at the bottom centre.
//
// A tap above the cannon turns it towards the tap and fires; a tap on the
// cannon posts "change_cannon" (the UI switches to the next multiple). The
// rate of fire is bounded by a free-running 0.1-s readiness timer. Each shot
// recoils the cannon, flashes one muzzle flash per barrel and goes to the
// level screen through FishCallback::fire, which sends the shot request; the
// bullet appears only when the server accepts it. Recoil and flashes are
// stepped by hand on pooled sprites: firing allocates nothing.
#pragma once

#include <cstdint>

#include "Classes/core/FishInterfaces.h"
#include "Classes/screenbase/GameViewLayer.h"

class UILayer;
namespace engine {
class Sprite;
}

class GunLayer : public GameViewLayer {
public:
    static constexpr int kTagCannon = 0;
    static constexpr int kTagFlash = 1;
    static constexpr int kTagFix = 2;
    static constexpr float kReadyInterval = 0.1f;
    static constexpr float kAutoInterval = 0.25f;
    static constexpr float kRecoilSeconds = 0.09f;
    static constexpr float kRecoilDistance = 15.f;
    static constexpr float kFlashSeconds = 0.09f;
    static constexpr float kRepeatDelay = 0.07f;  // skill 3: two more shots
    static constexpr float kFireAboveBottom = 60.f;
    static constexpr int kMaxBarrels = 4;
    // A touch held this long on the sea keeps firing at the auto-fire rate.
    static constexpr float kHoldSeconds = kAutoInterval;

    static GunLayer* create(engine::Node* parent, int z, FishCallback* callback);
    using GameViewLayer::init;
    bool init() override;

    virtual void setFishCallback(FishCallback* callback) { m_pFishCallback = callback; }
    void setUILayer(UILayer* ui) { m_pUILayer = ui; }
    // Aims at a touch point (design units) and fires.
    virtual void fire(const engine::Vec2& touch);
    // Fires at a given angle (auto-fire and the aimed form).
    virtual void fire(float angle);
    // Recoil: 15 units back along the shot in 0.09 s, then resetPoint().
    virtual void back();
    // Back on the base point; the muzzle flashes go.
    virtual void resetPoint();
    virtual double angel() const { return m_dAngle; }
    // Shows the cannon of a multiple and stores the multiple in the record.
    virtual void changeCannon(uint16_t mulity, bool locked);
    // True when the current multiple and m lie on different sides of 500.
    virtual bool ChangeIcon(uint16_t m);
    // The cannon picture for (multiple, double form, locked form).
    void addGun(uint16_t mulity, bool bDouble, bool locked);
    // May the cannon fire now (level-up, charging, readiness, lightning, slot ring)?
    bool checkFire() const;
    void startauto();
    void stopauto();
    bool isAutoFiring() const;
    // The freeze overlay of the gun layer (tag 2, 50 rings; removeFix fades it 2 s later).
    void addFix();
    void removeFix();
    // The freeze bomb's bump of the cannon.
    void fixBombDown();
    // True while a touch on the sea is held down (it fires on its own).
    bool isHolding() const { return m_iHoldId >= 0; }
    void setCharging(bool on) { m_bCharging = on; }
    bool isReady() const { return m_bReady; }

    const engine::Vec2& GetBasePoint() const { return m_ptBase; }
    engine::Sprite* getCannonSprite() const { return m_pCannon; }
    const char* getFrameName() const { return m_szFrame; }
    // The auto-fire waiting mark: an auto shot was sent and not yet accepted.
    static bool s_bAutoShotWaiting;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    void onEnter() override;
    void update(float dt) override;

private:
    void sendShot(float angle);
    void showFlashes(float angle);

    engine::Vec2 m_ptBase;
    double m_dAngle = 0.0;     // the stored (aimed) angle
    float m_fShotAngle = 0.f;  // angle of the last shot, for the recoil
    bool m_bReady = false;
    bool m_bCharging = false;
    char m_szFrame[32] = {0};
    FishCallback* m_pFishCallback = nullptr;
    UILayer* m_pUILayer = nullptr;
    engine::Sprite* m_pCannon = nullptr;  // child tag 0
    engine::Sprite* m_pFlash[kMaxBarrels] = {nullptr, nullptr, nullptr, nullptr};
    float m_fFlashLeft = 0.f;           // seconds of the flash fade left
    float m_fRecoilLeft = -1.f;         // seconds of the recoil left; < 0: none
    engine::Vec2 m_ptRecoil;            // recoil offset at its deepest
    float m_fRepeat[2] = {-1.f, -1.f};  // skill 3: time to the extra shots
    int m_iHoldId = -1;                 // the held touch, or -1
    engine::Vec2 m_ptHold;              // where it is now
    float m_fHeld = 0.f;                // seconds since the last held shot (or the press)
};
