// Skill: one skill button of the level (skills 1..5).
//
// A small layer that adds itself to the UI layer it is made for. It shows the
// skill's picture with its price in pearls, and runs the button's three
// states: idle (pressable), running (disabled, a radial mask empties over the
// duration, lights turn) and cooling down (disabled, a bar mask empties and a
// number counts the seconds down), then wobbles back to idle. Pressing the
// button asks the level screen to buy the skill (SocketSink::SendSkill); the
// running state starts only when the server's start notification arrives
// (UILayer::skillStart). Auto-fire (skill 2) is free, local and toggles.
#pragma once

#include <cstdint>

#include "Classes/core/FishInterfaces.h"
#include "Classes/shell/popup/SubLayer.h"

namespace engine {
class LabelAtlas;
class MenuItem;
class Sprite;
}  // namespace engine

class Skill : public SubLayer {
public:
    static constexpr int kTagButton = 0;
    static constexpr int kTagMask = 1;
    static constexpr int kTagLightFirst = 4;  // 4..8: the lights of a running skill
    static constexpr int kTagLightLast = 8;
    static constexpr int kTagShine = 9;
    static constexpr int kTagCdNumber = 10;
    static constexpr int kTagAutoMask = 12;
    static constexpr int kTagPrice = 13;
    static constexpr uint8_t kNoSkill = 255;

    // A button layer on layer (added at once; no skill until initSkill).
    static Skill* create(engine::Node* layer);
    explicit Skill(engine::Node* owner) : SubLayer(owner, 5) {}

    void initSkill(SocketSink* sink, uint8_t skill, int price, int duration, int coolDown);
    void setBasePoint(const engine::Vec2& at) { m_ptBase = at; }
    const engine::Vec2& getBasePoint() const { return m_ptBase; }
    // Moves the button and redraws it.
    void updateBasePoint(const engine::Vec2& at);

    uint8_t skill() const { return m_cbSkill; }
    int price() const { return m_iPrice; }
    int duration() const { return m_iDuration; }
    int coolDown() const { return m_iCoolDown; }
    // Seconds of cool-down still shown.
    int countdown() const { return m_iCountdown; }
    // A running or cooling-down display is on (the button is disabled).
    bool checked() const { return m_bBusy; }
    // Skill 2: the auto-fire mask is shown.
    bool isAutoOn() const { return m_bAutoOn; }
    // The button can be pressed now.
    bool isPressable() const;

    // What a tap on the button does (the menu item calls it).
    void press();
    void startSkillTime();
    void startCdTime();
    void CdFinish();
    void blink(bool forever);
    void timeup();
    void activeSkill(bool on);
    void resetBT();
    void ActionFinish();
    engine::MenuItem* getBT() const { return m_pItem; }
    engine::Node* getBTNode() const;

    void onEnter() override;

private:
    void drawButton();
    void removeDecorations();
    void countStep();
    void showCountdown();

    uint8_t m_cbSkill = kNoSkill;
    int m_iDuration = 0;
    int m_iCoolDown = 0;
    int m_iPrice = 0;
    int m_iCountdown = 0;
    bool m_bBusy = false;
    engine::Vec2 m_ptBase;
    SocketSink* m_pSink = nullptr;
    float m_fElapsed = 0.f;
    bool m_bAutoOn = false;
    engine::MenuItem* m_pItem = nullptr;
    engine::Sprite* m_pPicture = nullptr;
};
