// LeaveConfirmLayer: the two-button question of the back key in a level
// ("message_layer_tips_8") on an opaque plate: the first button leaves the
// level, the second only closes the question. Dims the screen and swallows
// every other touch.
//
// When the level has something to offer instead (LeaveOffer), the question
// stands on the big plate with a row per offer above the two buttons:
// - the relief timetable's gift: "exit_login_1_4" (coins, pearls) with a
//   claim button ("exit_login_claim", request 129 through the level), or
//   "exit_login_min" (minutes) when it is due soon;
// - the daily-task shortcut: "exit_task_text" (scene name, fish to go) with a
//   button ("exit_task_go") that closes the question and switches to that
//   level.
// After a claim the offer is asked again and the plate rebuilt (the next
// frame), so a claimed gift is never offered twice.
#pragma once

#include <functional>

#include "Classes/screenbase/GameViewLayer.h"
#include "Classes/view/level/LeaveOffer.h"

namespace engine {
class MenuItem;
class Scene;
class Sprite;
}  // namespace engine

class LeaveConfirmLayer : public GameViewLayer {
public:
    static constexpr int kTouchPriority = -1024;
    static constexpr int kZOrder = 1024;
    // The level puts it on its scene with the message tag.
    static constexpr int kMessageTag = 53;
    // On the plate ("popup_small_bg.png"): the question above the middle,
    // the buttons ("popup_bt_bg.png" scaled) in the lower half.
    static constexpr float kTextAbove = 45.f;
    static constexpr float kButtonY = 62.f;
    static constexpr float kButtonGap = 110.f;
    static constexpr float kButtonScale = 0.85f;
    // On the big plate ("popup_big_bg.png", 807 x 402): the question, the
    // gift row and the task row from the top, their buttons at the right (a
    // row alone stands half-way between the two).
    static constexpr float kBigQuestionY = 335.f;
    static constexpr float kGiftRowY = 250.f;
    static constexpr float kTaskRowY = 165.f;
    static constexpr float kRowTextX = 45.f;
    static constexpr float kRowButtonInset = 140.f;
    static constexpr float kRowButtonScale = 0.8f;

    // What the level lends the question beyond leaving; all optional.
    struct Extras {
        std::function<LeaveOffer()> offer;      // asked on open and after a claim
        std::function<void(int slot)> claim;    // the gift's claim button
        std::function<void(int scene)> goTask;  // the task shortcut's button
    };

    static LeaveConfirmLayer* create(engine::Scene* scene, int tag, std::function<void()> onLeave,
                                     Extras extras = {});
    using GameViewLayer::init;
    bool init() override;
    bool onTouchBegan(engine::Touch* touch) override { return touch != nullptr; }
    void onEnter() override;

    // The offer shown now, and the buttons (null when not shown).
    const LeaveOffer& getOffer() const { return m_offer; }
    engine::MenuItem* getLeaveButton() const { return m_pLeave; }
    engine::MenuItem* getStayButton() const { return m_pStay; }
    engine::MenuItem* getClaimButton() const { return m_pClaim; }
    engine::MenuItem* getTaskButton() const { return m_pTask; }
    engine::Sprite* getPlate() const { return m_pPlate; }

private:
    // (Re)builds the plate for the current offer.
    void build();
    void claim();
    void goTask();

    std::function<void()> m_onLeave;
    Extras m_extras;
    LeaveOffer m_offer;
    engine::Sprite* m_pPlate = nullptr;
    engine::MenuItem* m_pLeave = nullptr;
    engine::MenuItem* m_pStay = nullptr;
    engine::MenuItem* m_pClaim = nullptr;
    engine::MenuItem* m_pTask = nullptr;
};
