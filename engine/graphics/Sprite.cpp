/*
 * Keeps a picture as a texture plus a pixel region in it, and draws it as one quad. The create
 * functions run an init method through make, and those that take a picture fall back to the
 * default texture when it cannot be had, so callers still get a usable node. setTextureRect and
 * setSpriteFrame fill the same state: region, turned flag, trim offset and content size. draw
 * derives the quad from that state each time, so setters such as the flips need no refresh step.
 */
#include "engine/graphics/Sprite.h"

#include <new>
#include <utility>

#include "engine/graphics/QuadDrawing.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/graphics/TextureCache.h"
#include "engine/platform/Log.h"

namespace engine {

// Runs init on a new sprite and autoreleases it on success, so the caller must not delete it. If
// init returns false the sprite is deleted and nullptr returned; a failed allocation takes the
// same path, where delete does nothing.
template <class Init>
Sprite* Sprite::make(Init&& init) {
    Sprite* s = new (std::nothrow) Sprite();
    if (s != nullptr && std::forward<Init>(init)(s)) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

Sprite* Sprite::create() {
    return make([](Sprite* s) { return s->init(); });
}

// The callback returns true even when loading fails, because showMissingPicture has then given the
// sprite a valid state. Only a failed allocation yields nullptr here.
Sprite* Sprite::create(const std::string& file) {
    return make([&](Sprite* s) {
        if (!s->initWithFile(file)) s->showMissingPicture();
        return true;
    });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return make([&](Sprite* s) {
        if (!s->initWithSpriteFrameName(frameName)) s->showMissingPicture();
        return true;
    });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return make([&](Sprite* s) {
        if (!s->initWithSpriteFrame(frame)) s->showMissingPicture();
        return true;
    });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    Rect rect;
    // A null texture is passed on as it is; initWithTexture refuses it and the default picture is
    // shown.
    if (texture != nullptr) rect.size = texture->getContentSize();
    return createWithTexture(texture, rect, false);
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return make([&](Sprite* s) {
        if (!s->initWithTexture(texture, rect, rotated)) s->showMissingPicture();
        return true;
    });
}

Sprite* Sprite::createWithPicture(const std::string& name) {
    return make([&](Sprite* s) {
        if (!s->initWithPicture(name)) s->showMissingPicture();
        return true;
    });
}

bool Sprite::init() {
    m_texture = TextureCache::getInstance().getDefaultTexture();
    m_frame = nullptr;
    // With an empty region getTexturedQuad returns false, so a plain sprite draws nothing until it
    // is given a picture.
    setTextureRect(Rect::ZERO, false, Size::ZERO);
    return true;
}

// Unlike init, this shows the whole default texture at its own size, which makes the gap visible
// on screen.
void Sprite::showMissingPicture() {
    Texture2D* def = TextureCache::getInstance().getDefaultTexture();
    m_texture = def;
    m_frame = nullptr;
    setTextureRect(Rect(Vec2::ZERO, def->getContentSize()), false, def->getContentSize());
}

bool Sprite::initWithFile(const std::string& file) {
    Texture2D* tex = TextureCache::getInstance().addImage(file);
    if (tex == nullptr) return false;
    return initWithTexture(tex, Rect(Vec2::ZERO, tex->getContentSize()), false);
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    if (frame == nullptr) {
        log("%s: sprite frame not found", frameName.c_str());
        return false;
    }
    return initWithSpriteFrame(frame);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    // A frame without a texture is refused here, although setSpriteFrame would accept it and keep
    // the frame's region and size on the default texture.
    if (frame == nullptr || frame->getTexture() == nullptr) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (texture == nullptr) return false;
    m_texture = texture;
    m_frame = nullptr;
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithPicture(const std::string& name) {
    // A frame wins over a file of the same name. The cache is asked directly because
    // initWithSpriteFrameName would log an error for each name that is really a file.
    if (SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name)) {
        return initWithSpriteFrame(frame);
    }
    return initWithFile(name);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!FISH_CHECK(frame != nullptr)) return;
    m_frame = frame;
    m_texture = frame->getTexture() != nullptr ? frame->getTexture()
                                               : TextureCache::getInstance().getDefaultTexture();
    m_frameOffset = frame->getOffset();
    m_rect = frame->getRect();
    m_rectRotated = frame->isRotated();
    // The node takes the untrimmed size, so frames cut to different regions still line up around
    // the same anchor while animating.
    setContentSize(frame->getOriginalSize());
}

bool Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    if (frame == nullptr) {
        log("%s: sprite frame not found", frameName.c_str());
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

// Equal contents count as a match too, so a sprite set up from a texture and region, with no frame
// stored, can still be recognised.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    if (frame == nullptr) return false;
    if (frame == m_frame.get()) return true;
    return frame->getTexture() == m_texture.get() && frame->getRect() == m_rect &&
           frame->getOffset() == m_frameOffset && frame->isRotated() == m_rectRotated;
}

// Region, offset and content size stay as they were, so a texture with another layout needs
// setTextureRect as well.
void Sprite::setTexture(Texture2D* texture) {
    m_texture = texture != nullptr ? texture : TextureCache::getInstance().getDefaultTexture();
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    m_rect = rect;
    m_rectRotated = rotated;
    m_frameOffset = Vec2::ZERO;
    setContentSize(untrimmedSize);
}

// Gives the lower left corner of the trimmed picture inside the content box. The frame offset is
// measured between centres, so half the spare space is added: box 100 wide, region 60, offset 5
// gives 5 + 20 = 25. Flipped, it gives -5 + 20 = 15, which was the right-hand margin before.
Vec2 Sprite::getOffsetPosition() const {
    const Size& box = getContentSize();
    Vec2 offset(m_flippedX ? -m_frameOffset.x : m_frameOffset.x,
                m_flippedY ? -m_frameOffset.y : m_frameOffset.y);
    return Vec2(offset.x + (box.width - m_rect.size.width) * 0.5f,
                offset.y + (box.height - m_rect.size.height) * 0.5f);
}

bool Sprite::hasPicture() const {
    return m_texture && !m_texture->isDefaultTexture();
}

void Sprite::setFlippedX(bool flipped) {
    m_flippedX = flipped;
}

void Sprite::setFlippedY(bool flipped) {
    m_flippedY = flipped;
}

bool Sprite::getTexturedQuad(TexturedQuad& q) const {
    if (!m_texture || m_rect.size.width <= 0.f || m_rect.size.height <= 0.f) return false;
    const Vec2 o = getOffsetPosition();
    const float w = m_rect.size.width;
    const float h = m_rect.size.height;
    q.texture = m_texture.get();
    q.blend = m_blend;
    q.bl.pos = Vec2(o.x, o.y);
    q.br.pos = Vec2(o.x + w, o.y);
    q.tl.pos = Vec2(o.x, o.y + h);
    q.tr.pos = Vec2(o.x + w, o.y + h);
    // The sprite's own colour; drawQuadInContext later replaces it with the displayed colour and
    // opacity from the context.
    q.bl.color = q.br.color = q.tl.color = q.tr.color = Color4B(getColor(), getOpacity());

    // Texture coordinates: v = 0 is the top row of the picture.
    const float texW = static_cast<float>(m_texture->getPixelsWide());
    const float texH = static_cast<float>(m_texture->getPixelsHigh());
    // m_rect keeps the upright size, so a turned picture covers swapped sides in the texture: 60 ×
    // 40 at (10, 20) spans x 10 to 50 and y 20 to 80.
    const Rect texels = m_rectRotated ? Rect(m_rect.origin, Size(h, w)) : m_rect;
    float left = texels.getMinX() / texW;
    float right = texels.getMaxX() / texW;
    float top = texels.getMinY() / texH;
    float bottom = texels.getMaxY() / texH;
    // Flipping swaps texture coordinates and leaves the corners in place; getOffsetPosition has
    // already mirrored the trim margins.
    if (!m_rectRotated) {
        if (m_flippedX) std::swap(left, right);
        if (m_flippedY) std::swap(top, bottom);
        q.bl.u = left, q.bl.v = bottom;
        q.br.u = right, q.br.v = bottom;
        q.tl.u = left, q.tl.v = top;
        q.tr.u = right, q.tr.v = top;
    } else {
        // Stored turned 90 degrees clockwise: the picture's left edge runs
        // along the region's top edge, its bottom edge down the region's left.
        if (m_flippedX) std::swap(top, bottom);
        // In a turned region, going up the picture means going right in the texture, so a vertical
        // flip swaps left and right.
        if (m_flippedY) std::swap(left, right);
        q.bl.u = left, q.bl.v = top;
        q.br.u = left, q.br.v = bottom;
        q.tl.u = right, q.tl.v = top;
        q.tr.u = right, q.tr.v = bottom;
    }
    return true;
}

void Sprite::draw(Renderer& renderer, const DrawContext& ctx) {
    TexturedQuad q;
    if (getTexturedQuad(q)) drawQuadInContext(renderer, q, ctx);
}

}  // namespace engine
