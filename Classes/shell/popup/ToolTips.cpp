/*
 * Builds a tip out of three children, the pointer line, the frame and the label, all placed from
 * one screen point. Both ways of showing a text end in build(), which drops the old children
 * first, so one object can show several texts in turn. With autoHide, delay() waits and then calls
 * fadeOut(), which fades the children and takes the layer off its owner. A new tip is empty until
 * one of the showing methods is called.
 */
#include "Classes/shell/popup/ToolTips.h"

#include <cmath>
#include <cstdio>

#include "Classes/common/TextConf.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/graphics/LabelTTF.h"
#include "engine/graphics/Sprite.h"

namespace {
constexpr float kCenterX = 568.f, kCenterY = 320.f;
constexpr const char* kFont = "BAUHAUSB.ttf";

// A key without a text gives an empty string, because a std::string must not be made from a null
// pointer.
std::string text(const char* key) {
    const char* t = TextConf::GetText(key);
    return t != nullptr ? t : "";
}
}  // namespace

ToolTips* ToolTips::create(engine::Node* layer) {
    auto* tips = new ToolTips(layer);
    if (!tips->init()) {
        // init() may already have added the tip to its owner, so it is taken off there before the
        // creation reference is released.
        tips->removeFromParent();
        tips->release();
        return nullptr;
    }  // init() put the tip on its owner
    tips->autorelease();
    return tips;
}

int ToolTips::checkArea(const engine::Vec2& p) {
    const bool right = p.x > kCenterX;
    const bool above = p.y > kCenterY;
    if (right) return above ? 0 : 1;
    return above ? 3 : 2;
}

void ToolTips::tip(const engine::Vec2& point, const std::string& value, bool autoHide, bool) {
    build(point, value, 20.f);
    if (autoHide) delay();
}

void ToolTips::createAutoCannonTip(const engine::Vec2& point, int multiple) {
    char line2[256];
    // The stored text itself is the format here, so it must take exactly one int; a result over
    // 255 characters is cut.
    std::snprintf(line2, sizeof line2, text("tip_nga_cannon_2").c_str(), multiple);
    build(point, text("tip_nga_cannon_1") + " " + line2 + " " + text("tip_nga_cannon_3"), 22.f);
}

void ToolTips::build(const engine::Vec2& point, const std::string& value, float fontSize) {
    removeAllChildren();
    m_strText = value;
    const int q0 = checkArea(point);
    // The shift goes away from the centre, so the anchor stays in the point's quarter: (570, 300)
    // is in quarter 1 and gives (580, 290).
    m_anchor = point + engine::Vec2{(q0 == 0 || q0 == 1) ? 10.f : -10.f,
                                    (q0 == 0 || q0 == 3) ? 10.f : -10.f};
    const int q = checkArea(m_anchor);
    const bool rightSide = q == 0 || q == 1;  // the tip opens towards the left
    const bool lowSide = q == 1 || q == 2;    // the tip opens upwards

    m_pLine = engine::Sprite::createWithPicture("tip_line.png");
    const float w = m_pLine->getContentSize().width;
    const float h = m_pLine->getContentSize().height;
    m_pLine->setPosition(
        m_anchor + engine::Vec2{rightSide ? -w / 2.f : w / 2.f, lowSide ? h / 2.f : -h / 2.f});
    m_pLine->setFlippedY(lowSide);
    m_pLine->setFlippedX(!rightSide);
    addChild(m_pLine, 1);
    // With a line picture of 100 by 60 and the anchor (580, 290), the end is (580 - 96, 290 + 74)
    // = (484, 364).
    m_lineEnd =
        m_anchor + engine::Vec2{rightSide ? -(w - 4.f) : (w - 4.f), lowSide ? h + 14.f : 14.f - h};

    m_pFrame = engine::Sprite::createWithPicture("tip_frame.png");
    const float fw = m_pFrame->getContentSize().width;
    const float fh = m_pFrame->getContentSize().height;
    // The frame hangs below the line's end; a tip that low on the screen would
    // lose its frame off the bottom edge, so there it stands on the end instead.
    const bool hangs = m_lineEnd.y - fh >= GameViewLayer::bottom();
    m_pFrame->setPosition(
        m_lineEnd + engine::Vec2{rightSide ? -fw / 2.f : fw / 2.f, hangs ? -fh / 2.f : fh / 2.f});
    addChild(m_pFrame, 2);

    const float boxW = fw - 36.f;
    m_pLabel = engine::LabelTTF::create(value, kFont, fontSize);
    const float unwrapped = m_pLabel->getUnwrappedWidth();
    // Each full box width of text adds 22 units: 450 units of text in a box 200 wide give 2 * 22 +
    // 42 = 86. A frame no wider than 36 would make the divisor zero or negative, so it counts as
    // no extra line.
    const float boxH = 22.f * std::floor(boxW > 0.f ? unwrapped / boxW : 0.f) + 42.f;
    m_pLabel->setDimensions(engine::Size{boxW, boxH});
    m_pLabel->setHorizontalAlignment(unwrapped < boxW ? engine::TextHAlignment::Center
                                                      : engine::TextHAlignment::Left);
    m_pLabel->setVerticalAlignment(engine::TextVAlignment::Center);
    m_pLabel->setColor(engine::Color3B::WHITE);
    m_pLabel->setPosition(m_pFrame->getPosition() + engine::Vec2{0.f, -2.f});
    addChild(m_pLabel, 10);
}

void ToolTips::delay() {
    // A countdown left from an earlier text would otherwise remove the tip before the new 3
    // seconds are over.
    stopAllActions();
    if (getParent() != nullptr) getParent()->reorderChild(this, 100);
    runAction(engine::Sequence::create(engine::DelayTime::create(3.f),
                                       engine::CallFunc::create([this] { fadeOut(0.5f); })));
}

void ToolTips::fadeOut(float t) {
    for (engine::Node* child : getChildren()) {
        if (child->hasColorAndOpacity()) child->runAction(engine::FadeOut::create(t));
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(t), engine::RemoveSelf::create()));
}
