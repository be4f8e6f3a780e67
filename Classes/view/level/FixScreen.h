// FixScreen: the freeze overlay, rings of ice texts around a centre.
//
// Adds itself to the layer it is made for. Every 0.1 s it adds one ring of
// "fix_text.png" pictures (ring k holds 3k + 4, at radius 110k + 40), each
// fading in, shimmering and fading out, until the ring limit is reached;
// fadeOut() ends it early. The overlay draws from a generator of its own so
// that the look of a freeze never changes the game's draws.
#pragma once

#include <cstdint>
#include <random>

#include "Classes/shell/popup/SubLayer.h"

class FixScreen : public SubLayer {
public:
    static constexpr float kRingInterval = 0.1f;

    static FixScreen* create(engine::Node* layer, int z = 0, int tag = -1);
    FixScreen(engine::Node* owner, int z) : SubLayer(owner, z) {}

    void setCount(uint16_t rings) { m_wRingLimit = rings; }
    void SetPoint(const engine::Vec2& centre) { m_ptCentre = centre; }
    uint16_t ringsAdded() const { return m_wRingsAdded; }
    // Every child fades out over 0.5 s, then the overlay removes itself.
    void fadeOut();

    void onEnter() override;

private:
    void addFixText();
    int draw(int bound);

    uint16_t m_wRingLimit = 0;
    uint16_t m_wRingsAdded = 0;
    engine::Vec2 m_ptCentre;
    std::minstd_rand m_rand;
};
