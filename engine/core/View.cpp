/*
 * Keeps the frame and design sizes and converts points between them, with a separate scale for
 * each axis and y flipped.
 */
#include "engine/core/View.h"

namespace engine {

void View::setFrameSize(float width, float height) {
    m_frame = Size{width, height};
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    m_design = Size{width, height};
    m_policy = policy;
}

float View::getScaleX() const {
    return m_design.width > 0.f ? m_frame.width / m_design.width : 1.f;
}

float View::getScaleY() const {
    return m_design.height > 0.f ? m_frame.height / m_design.height : 1.f;
}

// With a 2272 × 1280 frame and the 1136 × 640 design both scales are 2, so pixel (200, 80) becomes
// (100, 600).
Vec2 View::convertFrameToDesign(const Vec2& pixel) const {
    return {pixel.x / getScaleX(), (m_frame.height - pixel.y) / getScaleY()};
}

Vec2 View::convertDesignToFrame(const Vec2& design) const {
    return {design.x * getScaleX(), m_frame.height - design.y * getScaleY()};
}

}  // namespace engine
