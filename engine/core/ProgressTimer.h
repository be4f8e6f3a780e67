// ProgressTimer: shows part of a picture (a sprite) by a percentage.
//   Radial: a sweep from 12 o'clock around the midpoint, clockwise (counter-
//           clockwise when reverse); 100 % shows everything.
//   Bar:    a rectangle growing from the midpoint; the change rate says how
//           much each axis follows the percentage ((1, 0): only x grows, the
//           picture keeps its full height). Midpoint (0, y) grows rightwards
//           from the left edge, (1, y) leftwards from the right edge; on y,
//           0 is the bottom edge.
// The percentage is kept within 0..100. The sprite is held (retained), not a
// child; the timer takes its content size, and colour and opacity set on the
// timer pass to the sprite.
#pragma once

#include <array>

#include "engine/core/Node.h"

namespace engine {

enum class ProgressTimerType { Radial, Bar };

class ProgressTimer : public Node {
public:
    static ProgressTimer* create(Node* sprite);
    using Node::init;
    bool init(Node* sprite);

    void setType(ProgressTimerType type) { m_type = type; }
    ProgressTimerType getType() const { return m_type; }
    void setPercentage(float percentage);
    float getPercentage() const { return m_percentage; }
    void setReverseDirection(bool reverse) { m_reverse = reverse; }
    bool isReverseDirection() const { return m_reverse; }
    // Fractions of the picture, each kept within 0..1.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return m_midpoint; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return m_barChangeRate; }
    void setSprite(Node* sprite);
    Node* getSprite() const { return m_sprite.get(); }

    void setColor(const Color3B& color) override;
    void setOpacity(std::uint8_t opacity) override;
    bool hasColorAndOpacity() const override { return true; }

    // The visible part as a polygon in picture fractions (0..1 each way):
    // bar: the 4 corners bl, br, tr, tl; radial: a fan around the midpoint.
    // Returns the number of points written (0 when nothing shows).
    int visibleOutline(std::array<Vec2, 8>& out) const;

    void draw(Renderer& renderer, const DrawContext& ctx) override;

private:
    ProgressTimerType m_type = ProgressTimerType::Radial;
    float m_percentage = 0.f;
    bool m_reverse = false;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_barChangeRate{1.f, 1.f};
    RefPtr<Node> m_sprite;
};

}  // namespace engine
