// Mapping between the 1136 × 640 design area (origin bottom left, y up) and
// output pixels (origin top left, y down).
//
// Stretch fills the whole output, aspect not kept (the game's policy);
// Letterbox keeps the aspect and centres the design area with bars.
#pragma once

#include "engine/core/Geometry.h"

namespace engine::sdl {

enum class ScalePolicy { Stretch, Letterbox };

struct ViewMapping {
    float designWidth = 1136.f;
    float designHeight = 640.f;
    float scaleX = 1.f, scaleY = 1.f;    // pixels per design unit
    float offsetX = 0.f, offsetY = 0.f;  // pixel position of the design area's top-left

    static ViewMapping make(int outputW, int outputH, ScalePolicy policy, float designW = 1136.f,
                            float designH = 640.f) {
        ViewMapping m;
        m.designWidth = designW;
        m.designHeight = designH;
        float sx = static_cast<float>(outputW) / designW;
        float sy = static_cast<float>(outputH) / designH;
        if (policy == ScalePolicy::Stretch) {
            m.scaleX = sx;
            m.scaleY = sy;
        } else {
            float s = sx < sy ? sx : sy;
            m.scaleX = m.scaleY = s;
            m.offsetX = (static_cast<float>(outputW) - designW * s) * 0.5f;
            m.offsetY = (static_cast<float>(outputH) - designH * s) * 0.5f;
        }
        return m;
    }

    // Design point → output pixel.
    float toPixelX(float x) const { return offsetX + x * scaleX; }
    float toPixelY(float y) const { return offsetY + (designHeight - y) * scaleY; }
    // Output pixel → design point (touches).
    Vec2 toDesign(float px, float py) const {
        return {(px - offsetX) / scaleX, designHeight - (py - offsetY) / scaleY};
    }
};

}  // namespace engine::sdl
