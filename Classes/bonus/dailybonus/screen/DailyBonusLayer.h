// DailyBonusLayer: the daily-bonus popup of the start screen.
//
// On creation it runs the day step over the stored record (see
// DailyBonusLadder.h), builds "DailyBonusLayer.json" centred on the visible
// area (title, seven items with their day and reward, the collect and the
// advertisement buttons with their captions, the tip) and opens with sound 13
// and a 0.2 s back-out scale from 0.2. Items show their "tag" for every day
// before today, and for today once collected; both buttons are dimmed once
// collected; without an advertisement ready the advertisement button hides
// and collect moves to the centre.
//
// Collect pays the day's reward; the advertisement button asks for a
// rewarded advertisement and, 1 s after an answer "1", pays int(reward x 1.2)
// (any other answer shows "message_layer_tips_4" and pays nothing). A
// payment saves the player record, marks the day collected, sets the start
// screen's celebration (coins), posts "change_user_info" and shows its
// message. Observes "update_daily_bonus_info" (day step again) and
// "ad_is_ready" (buttons, 0.5 s later) while shown. Modal: it swallows every
// touch under it.
#pragma once

#include <string>

#include "engine/core/Layer.h"

namespace engine {
class Node;
namespace ui {
class Button;
class TouchGroup;
class Widget;
}  // namespace ui
}  // namespace engine

class DailyBonusLayer : public engine::Layer {
public:
    static constexpr int kTag = 1010;
    static constexpr int kTouchPriority = -1300;

    static DailyBonusLayer* create();
    // Adds a new popup to a scene (at most one; z-order 1000).
    static DailyBonusLayer* openOn(engine::Node* scene);

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // What the buttons do (a touch ending on them calls these).
    void onCollect();
    void onWatchAd();
    void onClose();
    // The advertisement's answer (handled 1 s later).
    void onPlayAdCallback(const std::string& answer);

    int getDay() const { return m_iDay; }
    bool isClaimed() const { return m_bClaimed; }
    engine::ui::Widget* findWidget(const std::string& name) const;
    // Coins paid by this popup (the autoplay counts collections).
    static int collectedThisRun();

private:
    void runDayStep();
    void buildView();
    void refreshItems();
    void refreshButtons();
    void pay(int coins, const char* messageKey);

    engine::ui::TouchGroup* m_pGroup = nullptr;
    engine::Node* m_pCentre = nullptr;
    engine::ui::Button* m_pCollect = nullptr;
    engine::ui::Button* m_pWatchAd = nullptr;
    engine::Node* m_pCollectCaption = nullptr;
    engine::Node* m_pWatchAdCaption = nullptr;
    float m_fCollectX = 0, m_fCollectY = 0;  // the collect button's own place
    float m_fCentreX = 0;                    // its place without an advertisement
    int m_iDay = 0;
    bool m_bClaimed = false;
};
