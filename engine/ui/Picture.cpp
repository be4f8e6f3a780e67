/*
 * Turns a picture name into a sprite and fits that sprite into a box. The lookup goes from the
 * sprite frame cache to the texture cache and then to a file on the search paths. Position and
 * scale live on the held sprite, so place() has to run again after a load() has replaced it.
 */
#include "engine/ui/Picture.h"

#include "engine/graphics/Image.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/graphics/TextureCache.h"

namespace engine::ui {

SpriteFrame* findPicture(const std::string& name) {
    if (name.empty()) return nullptr;
    if (SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name)) {
        return frame;
    }
    TextureCache& textures = TextureCache::getInstance();
    Texture2D* texture = textures.getTextureForKey(name);
    if (texture == nullptr) {
        // Resolve first so that a missing file costs no log line of the cache.
        if (resolvePicture(name).path.empty()) return nullptr;
        texture = textures.addImage(name);
        if (texture == nullptr) return nullptr;
    }
    return SpriteFrame::create(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

bool PicturePart::load(const std::string& name) {
    m_name = name;
    // Dropped before the lookup, so a failed load shows nothing instead of the previous picture.
    m_sprite = nullptr;
    SpriteFrame* frame = findPicture(name);
    if (frame == nullptr) return false;
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    if (sprite == nullptr) return false;
    m_sprite = sprite;
    return true;
}

void PicturePart::clear() {
    m_name.clear();
    m_sprite = nullptr;
}

Size PicturePart::size() const {
    return m_sprite ? m_sprite->getContentSize() : Size::ZERO;
}

void PicturePart::place(const Size& box, bool stretch) {
    if (!m_sprite) return;
    m_sprite->setAnchorPoint(Vec2{0.5f, 0.5f});
    m_sprite->setPosition(Vec2{box.width * 0.5f, box.height * 0.5f});
    const Size own = m_sprite->getContentSize();
    // An empty picture takes the other branch, which avoids dividing by zero. A 50x20 picture in a
    // 200x100 box gets scales 4 and 5.
    if (stretch && own.width > 0.f && own.height > 0.f) {
        m_sprite->setScaleX(box.width / own.width);
        m_sprite->setScaleY(box.height / own.height);
    } else {
        m_sprite->setScale(1.f);
    }
}

}  // namespace engine::ui
