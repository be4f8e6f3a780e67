// JinchanOfferButton: the golden-toad offer on the level's score panel.
//
// add() shows "jc_icon.png" 260 points right of the centre and 180 above the
// bottom edge with its backgrounds and a "%.2d:%.2d" countdown from 30 s;
// every second the label is rewritten, with 3 s left the background blinks
// four times, and below 0 the button goes (remove). While it shows, add()
// does nothing (the offer is not restarted). A tap calls onTap once: the
// button stops taking taps, a toad icon grows to 2 while turning once on
// its way to the middle (0.5 s), pulses (1 s) and shoots up out of the
// screen (0.2 s, sound 26), then the button is removed and onFlown runs.
#pragma once

#include <functional>

#include "engine/core/Node.h"

namespace engine {
class LabelTTF;
class MenuItem;
class Sprite;
}  // namespace engine

class JinchanOfferButton : public engine::Node {
public:
    static constexpr int kTag = 316;  // on the UI layer
    static constexpr int kSeconds = 30;

    // The button on `parent` (the UI layer), or null when one shows already.
    static JinchanOfferButton* add(engine::Node* parent, float bottom);
    static JinchanOfferButton* find(engine::Node* parent);
    bool init() override;

    // The player tapped the button (the level pauses and makes the screen).
    std::function<void()> onTap;
    // The toad has left the screen (request 127 goes out).
    std::function<void()> onFlown;

    // Seconds left, and the label as shown.
    int secondsLeft() const { return m_iLeft; }
    const std::string& label() const { return m_sLabel; }
    bool isTapped() const { return m_bTapped; }
    // The button's centre in design coordinates (the autoplay bot taps it).
    engine::Vec2 tapPoint() const;
    void tap();
    void remove();

private:
    void tick(float dt);
    void setLabel();

    int m_iLeft = kSeconds;
    bool m_bTapped = false;
    std::string m_sLabel;
    engine::Sprite* m_pBack = nullptr;
    engine::LabelTTF* m_pLabel = nullptr;
    engine::MenuItem* m_pItem = nullptr;
};
