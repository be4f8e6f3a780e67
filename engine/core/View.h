// View: the window (frame) and the design resolution mapped onto it.
//
// The game designs for 1136 × 640 with the stretch policy: the design area
// fills the whole frame in both directions (aspect not kept, no borders), so
// the visible rectangle is the whole design area (0, 0, 1136, 640).
#pragma once

#include "engine/core/Geometry.h"

namespace engine {

enum class ResolutionPolicy {
    ExactFit,  // stretch to the frame in both directions
};

class View {
public:
    // Window size in pixels (headless: the design size).
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return m_frame; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return m_design; }
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }

    // Visible part of the design area.
    Size getVisibleSize() const { return m_design; }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    Rect getVisibleRect() const { return {Vec2::ZERO, m_design}; }

    // Window pixels (origin top left, y down) -> design units (origin bottom
    // left, y up), and back.
    Vec2 convertFrameToDesign(const Vec2& pixel) const;
    Vec2 convertDesignToFrame(const Vec2& design) const;
    // Pixels per design unit on each axis.
    float getScaleX() const;
    float getScaleY() const;

private:
    Size m_frame{1136.f, 640.f};
    Size m_design{1136.f, 640.f};
    ResolutionPolicy m_policy = ResolutionPolicy::ExactFit;
};

}  // namespace engine
