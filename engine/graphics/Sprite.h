// Sprite: a node that shows one picture, a sprite frame or a texture rectangle.
//
// Pictures are named as sprite frames or as files. createWithPicture(name)
// looks the sprite-frame cache up first and loads a file of that name
// otherwise (frame names and file names never clash by convention).
//
// A missing picture never yields a null sprite from create*: the miss is
// logged and the sprite shows the texture cache's white 2 x 2 default texture
// (hasPicture() is false). The init* forms report the miss by returning false
// and leave the sprite as it was. An empty sprite (create()) has the default
// texture and a zero rectangle: it shows nothing until given a frame.
//
// The content size is the frame's untrimmed size; the trimmed picture sits
// inside it at the frame's offset. Flips mirror the picture (and its offset)
// inside the content box, not the node's children.
#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/SpriteFrame.h"
#include "engine/graphics/Texture2D.h"

namespace engine {

class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    // Frame cache first, then a file of that name.
    static Sprite* createWithPicture(const std::string& name);

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithSpriteFrameName(const std::string& frameName);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    bool initWithPicture(const std::string& name);

    // --- picture ------------------------------------------------------------
    // Shows another frame (animations call this); null is refused.
    virtual void setSpriteFrame(SpriteFrame* frame);
    // By name from the frame cache; false (logged) when it is not there.
    bool setSpriteFrame(const std::string& frameName);
    // The frame last shown (nullptr when the sprite was made from a texture).
    SpriteFrame* getSpriteFrame() const { return m_frame.get(); }
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    Texture2D* getTexture() const { return m_texture.get(); }
    // Changes the texture and keeps the rectangle (null means the default texture).
    virtual void setTexture(Texture2D* texture);
    // Shows a rectangle of the texture (texels, top-left origin), untrimmed.
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return m_rect; }
    bool isTextureRectRotated() const { return m_rectRotated; }
    // Where the trimmed picture's bottom-left corner sits in the content box.
    Vec2 getOffsetPosition() const;
    // False when the sprite shows no picture (no texture or the default one).
    bool hasPicture() const;

    // --- look -------------------------------------------------------------
    virtual void setFlippedX(bool flipped);
    virtual void setFlippedY(bool flipped);
    bool isFlippedX() const { return m_flippedX; }
    bool isFlippedY() const { return m_flippedY; }
    void setFlipX(bool flipped) { setFlippedX(flipped); }
    void setFlipY(bool flipped) { setFlippedY(flipped); }
    bool isFlipX() const { return m_flippedX; }
    bool isFlipY() const { return m_flippedY; }

    void setBlendMode(BlendMode mode) { m_blend = mode; }
    BlendMode getBlendMode() const { return m_blend; }

    bool hasColorAndOpacity() const override { return true; }

    // --- drawing ----------------------------------------------------------
    // The quad in node space (corners, texture coordinates, own colour).
    bool getTexturedQuad(TexturedQuad& out) const override;
    void draw(Renderer& renderer, const DrawContext& ctx) override;

protected:
    Sprite() = default;
    // Shows the default texture after a logged miss (create* forms).
    void showMissingPicture();

private:
    // new + init + autorelease, deleting on a failed init.
    template <class Init>
    static Sprite* make(Init&& init);

    RefPtr<Texture2D> m_texture;
    RefPtr<SpriteFrame> m_frame;
    Rect m_rect;
    bool m_rectRotated = false;
    Vec2 m_frameOffset;
    bool m_flippedX = false;
    bool m_flippedY = false;
    BlendMode m_blend = BlendMode::Alpha;
};

}  // namespace engine
