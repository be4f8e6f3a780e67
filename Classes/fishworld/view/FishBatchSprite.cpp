/*
 * Makes batch nodes from a sheet picture and puts fish sprites into them together with their
 * shadows. A sprite from create() holds its node but has no parent yet; swimming() runs the base
 * start first and joins the node only when that succeeds. play() supplies a first frame before the
 * base plays.
 */
#include "Classes/fishworld/view/FishBatchSprite.h"

#include <new>
#include <string>

#include "Classes/fishworld/FishConfInfo.h"
#include "engine/graphics/TextureCache.h"

namespace FishSpace {

FishBatchNode* FishBatchNode::create(const std::string& file, std::size_t capacity) {
    engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(file);
    if (texture == nullptr) return nullptr;
    FishBatchNode* node = new (std::nothrow) FishBatchNode();
    if (node != nullptr && node->initWithTexture(texture, capacity)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

void FishBatchNode::removeCapacity() {
    const std::size_t children = getChildrenCount();
    // Nine children give room for 18 and five or fewer give 10, so the new room exceeds the
    // children held and stays below the size at which another call would shrink it.
    if (getCapacity() < 21 || children > 9) return;
    setCapacity(2 * children > 8 ? 2 * children : 10);
}

FishBatchSprite* FishBatchSprite::create(FishBatchNode* node) {
    FishBatchSprite* s = engine::createWithInit<FishBatchSprite>();
    if (s != nullptr) s->m_pBatchNode = node;
    return s;
}

bool FishBatchSprite::swimming() {
    const bool started = FishSprite::swimming();
    if (started) addToBatch();
    return started;
}

bool FishBatchSprite::play(std::uint8_t status) {
    if (!hasPicture() && m_pFishInfo != nullptr) {
        setSpriteFrame(std::string(m_pFishInfo->m_szFramePrefix) + "_01.png");
    }
    return FishSprite::play(status);
}

void FishBatchSprite::addToBatch() {
    if (!m_pBatchNode) return;
    if (getParent() == nullptr) m_pBatchNode->addChild(this, getFishZOrder());
    if (m_pShadow && m_pShadow->getParent() == nullptr) {
        m_pShadow->setColor(engine::Color3B::BLACK);
        m_pShadow->setOpacity(0);
        m_pBatchNode->addChild(m_pShadow.get(), getFishZOrder() - 1);
    }
}

}  // namespace FishSpace
