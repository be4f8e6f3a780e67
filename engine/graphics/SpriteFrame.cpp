/*
 * Builds sprite frames as plain records of a texture and a rectangle in it; the short create and
 * clone both go through the full create.
 */
#include "engine/graphics/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
    return create(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated,
                                 const Vec2& offset, const Size& originalSize) {
    return createWithInit<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize) {
    m_texture = texture;
    m_rect = rect;
    m_rotated = rotated;
    m_offset = offset;
    m_originalSize = originalSize;
    return true;
}

Rect SpriteFrame::getTexelRect() const {
    if (!m_rotated) return m_rect;
    // A 30 x 50 frame stored rotated at (10, 20) covers 50 x 30 texels, up to x 60 and y 50; the
    // origin does not move.
    return Rect(m_rect.origin, Size(m_rect.size.height, m_rect.size.width));
}

SpriteFrame* SpriteFrame::clone() const {
    return create(m_texture.get(), m_rect, m_rotated, m_offset, m_originalSize);
}

}  // namespace engine
