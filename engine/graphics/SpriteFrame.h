// A sprite frame: one picture inside a texture (a sheet cell or a whole file).
//
// rect is the trimmed picture's rectangle in texels, origin at the texture's
// top-left, with the size the picture has when drawn (unrotated). A rotated
// frame is stored turned 90 degrees clockwise on the sheet, so it covers
// rect.size.height x rect.size.width texels there. offset is how far the
// trimmed picture's centre sits from the untrimmed picture's centre (units,
// y up); originalSize is the untrimmed size, which is the sprite's content
// size (hit radii are taken from it).
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/Texture2D.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    // The whole rectangle, untrimmed and unrotated (autoreleased).
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated,
                               const Vec2& offset, const Size& originalSize);
    bool init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
              const Size& originalSize);

    Texture2D* getTexture() const { return m_texture.get(); }
    void setTexture(Texture2D* texture) { m_texture = texture; }
    const Rect& getRect() const { return m_rect; }
    bool isRotated() const { return m_rotated; }
    const Vec2& getOffset() const { return m_offset; }
    const Size& getOriginalSize() const { return m_originalSize; }
    // The texels the frame covers on its texture (width and height swapped when rotated).
    Rect getTexelRect() const;

    SpriteFrame* clone() const;

private:
    RefPtr<Texture2D> m_texture;
    Rect m_rect;
    bool m_rotated = false;
    Vec2 m_offset;
    Size m_originalSize;
};

}  // namespace engine
