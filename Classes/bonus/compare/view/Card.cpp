/*
 * Builds a card out of sprites around the node's position. The back is made once in init and
 * stays; the face pictures share one tag, so setCard can drop the old face and build the next one
 * on top of the back.
 */
#include "Classes/bonus/compare/view/Card.h"

#include <cstdio>

#include "engine/graphics/Sprite.h"

namespace {
constexpr int kTagFace = 7;

engine::Sprite* picture(const char* fmt, int a, int b = 0) {
    char name[32];
    std::snprintf(name, sizeof name, fmt, a, b);
    return engine::Sprite::createWithPicture(name);
}
}  // namespace

Card* Card::create() {
    return engine::createWithInit<Card>();
}

bool Card::init() {
    if (!engine::Node::init()) return false;
    m_pBack = engine::Sprite::createWithPicture("gc_card_bg.png");
    // No content size: the card's pictures are centred on its position.
    addChild(m_pBack, 0);
    return true;
}

bool Card::validCard(uint8_t cbCard) {
    const int rank = cbCard & 0x0f;
    const int suit = cbCard >> 4;
    return rank >= 1 && rank <= 13 && suit >= 1 && suit <= 4;
}

// Loops because a face is four pictures under the same tag: the big rank, two corner indices and
// the suit mark.
void Card::clearFace() {
    while (engine::Node* n = getChildByTag(kTagFace)) n->removeFromParent();
}

void Card::setCard(uint8_t cbCard) {
    m_cbCard = cbCard;
    // Cleared before the validity test, so that an invalid byte leaves no old face behind.
    clearFace();
    if (!validCard(cbCard)) return;
    const int rank = cbCard & 0x0f;
    const int suit = cbCard >> 4;
    const float w = m_pBack->getContentSize().width;
    const float h = m_pBack->getContentSize().height;
    engine::Sprite* big = picture("gc_%d.png", rank);
    big->setPosition(0.f, -h * 0.08f);
    addChild(big, 1, kTagFace);
    for (int corner = 0; corner < 2; ++corner) {
        engine::Sprite* index = picture("gc_v_%d_%d.png", suit % 2, rank);
        // The second corner mirrors the first through the centre and is turned upside down.
        const float sx = corner == 0 ? -1.f : 1.f;
        index->setPosition(sx * (w * 0.5f - 18.f), sx * (h * 0.5f - 22.f));
        if (corner == 1) index->setRotation(180.f);
        addChild(index, 1, kTagFace);
    }
    engine::Sprite* mark = picture("gc_color_%d.png", suit);
    mark->setPosition(0.f, h * 0.25f);
    addChild(mark, 1, kTagFace);
}

// The back keeps its tint across setCard, while the face is rebuilt untinted, so a tint must
// follow setCard.
void Card::setTint(const engine::Color3B& colour) {
    m_pBack->setColor(colour);
    for (engine::Node* child : getChildren()) {
        if (auto* s = dynamic_cast<engine::Sprite*>(child)) s->setColor(colour);
    }
}
