// Touch: one finger (or the mouse) in design coordinates, origin bottom left.
#pragma once

#include "engine/core/Geometry.h"

namespace engine {

class Touch {
public:
    Touch() = default;
    Touch(int id, const Vec2& location)
        : m_id(id), m_start(location), m_prev(location), m_loc(location) {}

    int getId() const { return m_id; }
    // Where the touch is now / was at the previous event / began.
    const Vec2& getLocation() const { return m_loc; }
    const Vec2& getPreviousLocation() const { return m_prev; }
    const Vec2& getStartLocation() const { return m_start; }
    Vec2 getDelta() const { return m_loc - m_prev; }

    // Moves the touch (the previous location becomes the current one).
    void moveTo(const Vec2& location) {
        m_prev = m_loc;
        m_loc = location;
    }

private:
    int m_id = 0;
    Vec2 m_start, m_prev, m_loc;
};

}  // namespace engine
