/*
 * Draws the background of popups, centred on a fixed point, in one of two ways. createFrame()
 * stretches a single picture to the wanted size, while createTop(), createBottom() and
 * createMiddle() assemble the frame from pieces. Both rely on the size and edge positions that
 * setPopSize() stores, so it must run before the piece functions; createFrame() calls it itself.
 */
#include "Classes/shell/popup/PopupFrame.h"

#include "engine/graphics/Sprite.h"

PopupFrame::PopupFrame() = default;

// The scales are relative to the nominal size of the chosen picture. A 245.5 x 122 popup on the
// small 491 x 244 picture gets 0.5 both ways, with its edges 61 above and below the centre.
void PopupFrame::setPopSize(const engine::Size& size) {
    m_size = size;
    m_bBig = size.width >= kBigFrom;
    const float nominalW = m_bBig ? kBigWidth : kSmallWidth;
    const float nominalH = m_bBig ? kBigHeight : kSmallHeight;
    m_fScaleX = size.width / nominalW;
    m_fScaleY = size.height / nominalH;
    m_fTopY = kCenterY + size.height / 2.f;
    m_fBottomY = kCenterY - size.height / 2.f;
}

void PopupFrame::createFrame(const engine::Size& size) {
    setPopSize(size);
    // Calling again swaps the background instead of stacking a second one; other children stay.
    if (m_pFrame != nullptr) m_pFrame->removeFromParent();
    m_pFrame =
        engine::Sprite::createWithPicture(m_bBig ? "popup_big_bg.png" : "popup_small_bg.png");
    m_pFrame->setPosition(kCenterX, kCenterY);
    m_pFrame->setScaleX(m_fScaleX);
    m_pFrame->setScaleY(m_fScaleY);
    addChild(m_pFrame, 0);
}

void PopupFrame::addTitleBg() {
    engine::Sprite* line = engine::Sprite::createWithPicture("popup_split_line.png");
    line->setScaleX(0.5f);
    // Sits 50 above the top edge: 122 + 50 = 172 over the centre for a height of 244.
    line->setPosition(kCenterX, kCenterY + m_size.height / 2.f + 50.f);
    addChild(line, 1);
}

// The corner-and-edge style: the four corners keep their size; the top and
// bottom edges stretch between them, the middle fills the rest, and the two
// lights sit on the left edge and under the top edge.
void PopupFrame::createTop() {
    batchCreate("popup_top_corner.png", "popup_top_middle.png", "top");
}

void PopupFrame::createBottom() {
    batchCreate("popup_bottom_corner.png", "popup_bottom_middle.png", "bottom");
}

void PopupFrame::createMiddle() {
    engine::Sprite* middle = engine::Sprite::createWithPicture("popup_middle.png");
    const engine::Size piece = middle->getContentSize();
    // Guards the divisions against a picture without a size.
    if (piece.width > 0 && piece.height > 0) {
        middle->setScaleX(m_size.width / piece.width);
        middle->setScaleY(m_size.height / piece.height);
    }
    middle->setPosition(kCenterX, kCenterY);
    addChild(middle, 0);
    engine::Sprite* left = engine::Sprite::createWithPicture("popup_left_light.png");
    left->setPosition(kCenterX - m_size.width / 2.f, kCenterY);
    addChild(left, 1);
    engine::Sprite* light = engine::Sprite::createWithPicture("popup_middle_light.png");
    light->setPosition(kCenterX, m_fTopY - light->getContentSize().height / 2.f);
    addChild(light, 1);
}

// Any side other than "top" is built as the bottom.
void PopupFrame::batchCreate(const std::string& corner, const std::string& middle,
                             const std::string& side) {
    const bool top = side == "top";
    const float y = top ? m_fTopY : m_fBottomY;
    for (int k = 0; k < 2; ++k) {
        engine::Sprite* c = engine::Sprite::createWithPicture(corner);
        const engine::Size cs = c->getContentSize();
        const float sx = k == 0 ? -1.f : 1.f;
        // The corner picture is used as it is for the top right, and mirrored for the left and the
        // bottom.
        c->setFlippedX(k == 0);
        c->setFlippedY(!top);
        // Keeps the corner's outer side flush with the frame: width 491 and a corner of 40 give an
        // offset of 225.5, plus half the corner makes 245.5, half the width.
        c->setPosition(kCenterX + sx * (m_size.width - cs.width) / 2.f,
                       y + (top ? -cs.height / 2.f : cs.height / 2.f));
        addChild(c, 1);
    }
    engine::Sprite* edge = engine::Sprite::createWithPicture(middle);
    const engine::Size es = edge->getContentSize();
    // Only measured, never added as a child.
    engine::Sprite* probe = engine::Sprite::createWithPicture(corner);
    const float cornerW = probe->getContentSize().width;
    // Fills the gap between the corners: 491 - 2 * 40 = 411, so a piece 100 wide is scaled by
    // 4.11. The frame must be wider than two corners.
    if (es.width > 0) edge->setScaleX((m_size.width - 2.f * cornerW) / es.width);
    edge->setPosition(kCenterX, y + (top ? -es.height / 2.f : es.height / 2.f));
    addChild(edge, 1);
}

// Computed from the stored size, so a scale on the popup itself, as during an opening, is not
// reflected.
engine::Rect PopupFrame::frameRect() const {
    return {kCenterX - m_size.width / 2.f, kCenterY - m_size.height / 2.f, m_size.width,
            m_size.height};
}
