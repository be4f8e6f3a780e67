// TipNextLock: the next-unlock hint at the left edge of the level (tag 311 on
// the UI layer).
//
// Keeps the player's next goal in view: the next cannon multiple, or at the
// ladder's end the next scene (ProgressRules), and, with far more coins than
// the multiple needs, a raise suggestion. A progress bar counts coins (cannon)
// or pearls (scene) towards the price; the panel slides in when the amount
// grows (and away 30 s later), away 5 s after it stops growing, and in once
// when the goal becomes affordable. Then its face lights up (three lines and
// a glowing touch frame) and a touch starts the unlock: the cannon unlock
// list, the scene unlock (request 111, the only place a scene is unlocked) or
// the raise. Actions: 16 slide in, 17 slide out, 32 slide away and leave.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Classes/screenbase/GameViewLayer.h"
#include "Classes/server/accounts/EveryTaskHelper.h"
#include "Classes/view/progress/ProgressRules.h"

class SocketSink;

class TipNextLock : public GameViewLayer {
public:
    static constexpr int kTag = 311;
    static constexpr int kTagFace = 1;
    static constexpr int kTagBar = 2;
    static constexpr int kTagText = 3;
    static constexpr int kTagPearlIcon = 4;
    static constexpr int kTagGoldIcon = 6;
    static constexpr int kTagRequired = 7;
    static constexpr int kActionSlideIn = 16;
    static constexpr int kActionSlideOut = 17;
    static constexpr int kActionLeave = 32;
    static constexpr float kSlide = 250.f;

    // What a touch on the lit face starts.
    struct Actions {
        std::function<void()> openUnlockList;       // cannon goal
        std::function<void(uint16_t)> raiseCannon;  // raise suggestion
        std::function<void(uint16_t)> unlockScene;  // scene goal (request 111)
    };

    // (offLeft(108), 310), set when a panel is made.
    static engine::Vec2 CENTER_POINT;

    // A panel on the UI layer (tag 311), its sheets loaded.
    static TipNextLock* create(engine::Node* ui, Actions actions);
    using GameViewLayer::init;
    bool init() override;

    // The goal after highest unlocked multiple L with pearls p and coins g;
    // false when there is none to propose (the panel then slides away or goes).
    bool findNext(uint16_t wLockCannon, long lPearl, long lScore);
    bool NextScene(long lPearl, long lScore);
    virtual void initInfo(long lNeedPearl, long lPearl, long lScore, long lNeedScore,
                          uint8_t cbType, uint16_t wTarget);
    virtual void updateProgress(long lPearl, long lScore);
    virtual double checkProgress() const;
    // A scene was unlocked (notification 119): a scene goal moves on.
    void lockScene(int scene, long lPearl, long lScore);
    static bool checkLevel(long lLevel, uint16_t wLockCannon) {
        return ProgressRules::checkLevel(lLevel, wLockCannon);
    }

    void callbackBt(int tag) override;
    using GameViewLayer::callbackBt;

    uint8_t getType() const { return m_cbType; }
    uint16_t getTarget() const { return m_wTarget; }
    bool isFull() const { return m_bFull; }
    bool isShow() const { return m_bShow; }
    long getNeedScore() const { return m_lNeedScore; }
    long getNeedPearl() const { return m_lNeedPearl; }
    // The panel rests on screen (no slide running, not slid away).
    bool isResting() const;

private:
    void reset();
    void refresh();
    void createBG();
    void showDetails(bool show);
    void createDesc();
    void removeAction();
    void slideIn();
    engine::Node* addFace(engine::Node* node, int z);

    int32_t m_lNeedPearl = 0;
    int32_t m_lNeedScore = 0;
    int32_t m_lPearl = 0;
    int32_t m_lScore = 0;
    uint8_t m_cbType = 0;
    bool m_bScoreMode = false;
    bool m_bFull = false;
    bool m_bShow = false;
    uint16_t m_wTarget = 0;
    uint16_t m_wRaise = 0;
    std::vector<LockSceneStatus> m_vcScene;
    Actions m_actions;
};
