// GameViewLayer: the base of the level screen and its layers.
//
// Holds, in static members shared by every view object, the view's copy of
// the player record and the level's mode flags (level-up shown, double
// cannon, lightning chain, the three bonus games), and offers layout helpers
// on the 1136 x 640 design area, button helpers, fades and the recursive
// pause of a subtree. Registers for touches at priority -128 without
// swallowing. Record accessors do nothing (getters answer 0) while there is
// no record.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Classes/screenbase/UserGameInfo.h"
#include "engine/core/Layer.h"

namespace engine {
class MenuItem;
class Sprite;
}  // namespace engine

class GameViewLayer : public engine::Layer {
public:
    static constexpr int kTouchPriority = -128;
    static constexpr float kDesignWidth = 1136.f;
    static constexpr float kDesignHeight = 640.f;
    static constexpr int kNoPopup = 55;

    GameViewLayer();
    ~GameViewLayer() override;
    using engine::Layer::init;
    bool init() override;

    // --- shared state ----------------------------------------------------------
    static UserGameInfo* m_pUserGameInfo;  // null until the scene info arrives
    static uint16_t m_wMaxShotID;          // next shot number (wraps at 65536)
    static bool m_bLevelup;
    static uint8_t m_cbDouble;
    static bool m_bLight;
    static bool m_bMary;
    static bool m_bJinchan;
    static bool m_bCompare;
    // Clears the six mode flags.
    static void resetStatus();
    // Replaces the record by a new zero-filled one (the scene info).
    static UserGameInfo* createUserGameInfo();
    // Frees the record (the level screen's destructor).
    static void freeUserGameInfo();

    // --- record accessors ------------------------------------------------------
    static int64_t getScore();
    static void setScore(int64_t s);
    static int64_t getPearl();
    static void setPearl(int64_t p);
    static void increasePearl(int64_t n);
    static int64_t getExpression();
    static void setExpression(int64_t e);
    static uint16_t getCannon();
    // Stores c and advances the change counter modulo 6.
    static void setCannon(uint16_t c);
    static uint16_t getMaxCannon();
    static void setMaxCannon(uint16_t c);
    static uint8_t getChangeCount();
    static uint16_t getLevel();  // FishHelper::getLevel(experience)
    static int getPipeCount();   // FishHelper::getPipeCount(cannon)
    // True when c (or the current cannon when c is 0) is at least 500.
    static bool checkThirdCannon(uint16_t c);
    // Skills 1..5; another index is a failed check (false, nothing changes).
    static bool getSkillStatus(int i);
    static bool setSkillStatus(int i, bool on);

    // --- layout (design units) --------------------------------------------------
    static float top();
    static float bottom();
    static float left();
    static float right();
    static float offTop(float d) { return top() + d; }
    static float offBottom(float d) { return bottom() + d; }
    static float offLeft(float d) { return left() + d; }
    static float offRight(float d) { return right() + d; }
    static float offCenterX(float d) { return 568.f + d; }
    static float offCenterY(float d) { return 320.f + d; }
    static float width(const engine::Node* sprite, bool half);
    static float height(const engine::Node* sprite, bool half);

    // --- texts -------------------------------------------------------------------
    // The text of the current language; "" (never null) for a missing key.
    static const char* GetText(const char* key);

    // --- popups and messages ------------------------------------------------------
    // The number of the popup this layer is (55, none, for other layers).
    virtual int getPopupNumber() const { return kNoPopup; }
    // The first child of this layer's scene (the running scene when it has
    // none) that is the popup with number id, or null.
    virtual GameViewLayer* getPopup(int id);
    // A simple message: the text in a small frame that fades after 1.5 s.
    // Shown by the installed alert shower (the shell's alerts); without one
    // the text is only logged.
    static void alertMessage(const std::string& text);
    using AlertShower = std::function<void(const std::string& text)>;
    static AlertShower& alertShower();

    // --- buttons and fades --------------------------------------------------------
    // A picture button (tag, flag kept as the item's user data) in a menu child.
    virtual engine::MenuItem* CustomButton(const std::string& image, const engine::Vec2& position,
                                           int tag, int flag = 0);
    // The shared button background with an icon on top, both with the tag.
    virtual engine::MenuItem* CommonCustomButton(engine::Node* parent, const std::string& icon,
                                                 const engine::Vec2& position, int tag,
                                                 int flag = 0);
    // A button whose touch priority is one better than the layer's.
    virtual engine::MenuItem* CustomScaleButton(const std::string& image,
                                                const engine::Vec2& position, int tag);
    // Plays button sound 12, then callbackBt(tag).
    virtual void callbackBt(engine::Ref* sender);
    virtual void callbackBt(int tag);
    virtual void removeSelf();
    virtual void fadeOut(float t);
    virtual void fadeIn(float t);
    // Timers and actions of node and all its descendants.
    virtual void pauseSchedulerAndActions(engine::Node* node);
    virtual void resumeSchedulerAndActions(engine::Node* node);
    // Fades every coloured child of node (sub-layers through their own fades).
    virtual void fade(engine::Node* node, float t, bool out);

    bool onTouchBegan(engine::Touch* touch) override;
};
