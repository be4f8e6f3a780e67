/*
 * Builds and clears the lock overlay on the UI layer. changeCannon() compares the wanted multiple
 * with the highest unlocked one, squares m_bShowLock with the nodes really on the layer, then
 * passes the request to showMoreMulity(), which drops a request equal to the last. The parts of
 * the overlay share one tag, so clearing needs no list of them.
 */
#include "Classes/view/level/CannonController.h"

#include "Classes/screenbase/TextFit.h"
#include "Classes/view/level/UILayer.h"
#include "Classes/view/score/ScorePanel.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInterval.h"
#include "engine/graphics/LabelTTF.h"
#include "engine/graphics/Sprite.h"

void CannonController::changeCannon(bool /*up*/, bool hide, uint16_t mulity) {
    const bool locked = GameViewLayer::getMaxCannon() < mulity;
    // With the flag lowered, a show request gets past the equality test in showMoreMulity() and
    // clears the old overlay.
    if (!locked && m_pUILayer->getChildByTag(UILayer::kTagLockOverlay)) {
        m_pUILayer->removeChildByTag(UILayer::kTagTip);
        m_bShowLock = false;
    }
    // An overlay removed elsewhere leaves the flag set; lowering it lets the overlay be built
    // again.
    if (locked && !m_pUILayer->getChildByTag(UILayer::kTagLockOverlay)) m_bShowLock = false;
    showMoreMulity(!hide, locked && !hide);
}

void CannonController::showMoreMulity(bool show, bool locked) {
    if (show == m_bShowLock) return;
    m_bShowLock = show;
    if (!show || !locked) {
        // Background, text, button and arrow carry the same tag, so removal repeats until a lookup
        // finds none.
        while (m_pUILayer->getChildByTag(UILayer::kTagLockOverlay))
            m_pUILayer->removeChildByTag(UILayer::kTagLockOverlay);
        return;
    }
    // The first-play notice would cover the overlay's question: it goes.
    m_pUILayer->removeChildByTag(ScorePanel::kTagFirstNotice);
    const engine::Vec2 centre{568.f, 310.f};
    engine::Sprite* bg = engine::Sprite::createWithPicture("lock_bg.png");
    bg->setPosition(centre);
    m_pUILayer->addChild(bg, 0, UILayer::kTagLockOverlay);
    engine::LabelTTF* text =
        engine::LabelTTF::create(GameViewLayer::GetText("this_unlock"), "BAUHAUSB.ttf", 24);
    text->setPosition(centre + engine::Vec2{0.f, 30.f});
    fitLabel(text, engine::Size{bg->getContentSize().width - 40.f, 60.f});
    m_pUILayer->addChild(text, 0, UILayer::kTagLockOverlay);
    // The unlock button opens the cannon unlock list (the menu carries tag 21
    // too, so the overlay's removal takes it along).
    m_pUILayer->CustomButton("bt_imm_lock.png", centre + engine::Vec2{0.f, -32.f},
                             UILayer::kTagLockOverlay);
    engine::Sprite* arrow = engine::Sprite::createWithPicture("lock_arrow.png");
    arrow->setPosition(centre + engine::Vec2{0.f, -140.f});
    // Up 20 and down 20 cancel out, so the endless loop does not drift.
    arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::EaseOut::create(engine::MoveBy::create(0.24f, engine::Vec2{0.f, 20.f}), 2.5f),
         engine::MoveBy::create(0.12f, engine::Vec2{0.f, -20.f})})));
    m_pUILayer->addChild(arrow, 0, UILayer::kTagLockOverlay);
}
