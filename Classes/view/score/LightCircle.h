// LightCircle: the highlight of the shop button (tag 12 on the UI layer).
//
// A turning light ("common_light_bg.png", 140 degrees a second) behind the
// button; when the player is nearly out of coins the rings are added: a
// pulsing "ui_light1.png" and a "ui_light2.png" that grows to 2.5 while it
// fades, again and again (both tag 1).
#pragma once

#include "engine/core/Node.h"

class LightCircle : public engine::Node {
public:
    static constexpr int kTagRing = 1;

    static LightCircle* create();
    // The turning background, and the rings when withRings.
    void show(bool withRings);
    // Adds the rings (only when they are not shown).
    void addCircle();
    void removeCircle();
    bool isShowingRings() const { return m_bShow; }

    LightCircle() = default;

private:
    bool m_bShow = false;
};
