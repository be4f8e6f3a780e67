// LightControl: the ring of 39 lights ("gc_border_%d.png", 0 off, 1 yellow,
// 2 red, 3 blue) round the compare game's frame. Its pattern follows the
// game: the lights come on one by one when the popup opens, chase while it
// waits for a guess, flash all together after a loss, spread from the middle
// after a draw and cycle colours after a win. Stepped by the scheduler.
#pragma once

#include <vector>

#include "engine/core/Node.h"

namespace engine {
class Sprite;
}

class LightControl : public engine::Node {
public:
    static constexpr int kLights = 39;
    enum class Pattern { Opening, Chase, Lost, Draw, Won };

    // A ring round a frame of that size, centred on this node.
    static LightControl* create(float width, float height);
    bool init(float width, float height);
    void setPattern(Pattern p);
    Pattern getPattern() const { return m_pattern; }
    // Colour state of light i (0..3), for tests.
    int lightState(int i) const { return m_vcState[static_cast<std::size_t>(i)]; }
    void update(float dt) override;

private:
    void setLight(int i, int state);
    std::vector<engine::Sprite*> m_vcLights;
    std::vector<int> m_vcState;
    Pattern m_pattern = Pattern::Opening;
    float m_fTime = 0.f;
};
