/*
 * Visits the level's menu by sending taps, a little at each call of step(). A visit passes through
 * four stages: Idle taps the menu button, Unfolding waits and taps a column button, Looking leaves
 * the result up and then closes it, and Folding folds the column and sets the time of the next
 * visit. What is open is read from the scene and the controller each time instead of being
 * remembered. m_since marks the start of the current wait, so the caller's clock must not run
 * backwards.
 */
#include "Classes/view/menu/MenuAutoplay.h"

#include "Classes/shell/popup/PopupIds.h"
#include "Classes/shell/popup/PopupLayer.h"
#include "Classes/view/menu/FishMulityPopup.h"
#include "Classes/view/menu/IOSReviewPopup.h"
#include "Classes/view/menu/MenuController.h"
#include "Classes/view/menu/OptionLayer.h"
#include "Classes/view/menu/SharePopupLayer.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"

namespace {
// The centre of a node in design (world) coordinates.
engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2{size.width / 2.f, size.height / 2.f});
}

// The first item of a button menu (or the node itself).
const engine::Node* buttonOf(const engine::Node* node) {
    if (node == nullptr) return nullptr;
    // A column button is a Menu wrapped around its item (see MenuController::getMenu), so the tap
    // aims at the item inside. An empty Menu is returned as it is.
    if (dynamic_cast<const engine::Menu*>(node) != nullptr && !node->getChildren().empty())
        return node->getChildren().front();
    return node;
}
}  // namespace

bool MenuAutoplay::somethingOpen(engine::Scene* scene) {
    if (scene == nullptr) return true;
    if (scene->getChildByTag(OptionLayer::kPopupNumber) != nullptr) return true;
    if (scene->getChildByTag(PopupTags::kBlocking) != nullptr) return true;
    if (scene->getChildByTag(PopupTags::kMessage) != nullptr) return true;
    // Finds popups whose tag is none of those tested above; just the scene's direct children are
    // looked at.
    for (engine::Node* child : scene->getChildren())
        if (dynamic_cast<PopupLayer*>(child) != nullptr) return true;
    return false;
}

bool MenuAutoplay::tapNode(engine::Node* node, Tap tap, void* context) {
    const engine::Node* button = buttonOf(node);
    // The result says whether a tap was sent, not whether anything reacted to it.
    if (button == nullptr || tap == nullptr) return false;
    const engine::Vec2 at = centreOf(button);
    tap(context, at.x, at.y);
    return true;
}

bool MenuAutoplay::closeWhatIsOpen(engine::Scene* scene, Tap tap, void* context) {
    // At most one thing is closed per call; the settings come first, then the rating popup, then
    // the other two.
    if (scene == nullptr) return false;
    if (auto* option = dynamic_cast<OptionLayer*>(scene->getChildByTag(OptionLayer::kPopupNumber)))
        return tapNode(option->getCloseButton(), tap, context);
    // The rating popup is answered: the bot rates.
    if (auto* review = dynamic_cast<IOSReviewPopup*>(
            PopupLayer::findPopup(IOSReviewPopup::kPopupNumber, scene))) {
        // A rating counts if it happens before tap returns: 2 before and 3 after adds 1, while a
        // popup that was already rated adds 0.
        const int before = IOSReviewPopup::ratingsThisRun();
        if (!tapNode(review->getRateButton(), tap, context)) return false;
        m_iReviews += IOSReviewPopup::ratingsThisRun() - before;
        return true;
    }
    for (int number : {FishMulityPopup::kPopupNumber, SharePopupLayer::kPopupNumber})
        if (PopupLayer* popup = PopupLayer::findPopup(number, scene))
            return tapNode(popup->getChildByTag(PopupTags::kBackButton), tap, context);
    return false;
}

bool MenuAutoplay::step(engine::Node* uiLayer, const MenuController* menu, double time, Tap tap,
                        void* context) {
    if (uiLayer == nullptr || menu == nullptr) return false;
    engine::Scene* scene = uiLayer->getScene();
    switch (m_stage) {
        case Stage::Idle:
            // m_next stays as it is while something blocks, so a visit that is due starts at the
            // first free frame.
            if (time < m_next || menu->isBusy() || menu->isOpen() || somethingOpen(scene))
                return false;
            if (!tapNode(uiLayer->getChildByTag(kTagMenuButton), tap, context)) return false;
            ++m_iMenuOpens;
            m_stage = Stage::Unfolding;
            m_since = time;
            return true;
        case Stage::Unfolding: {
            if (time - m_since < kUnfoldWait || menu->isBusy()) return true;
            m_stage = Stage::Looking;
            m_since = time;
            // m_iTurn has not moved yet, so the same button is tried on the next visit.
            if (!menu->isOpen()) return true;  // folded meanwhile: nothing to pick
            // The settings stand in the list twice because turn 3 opens them again to reach "rate
            // us". counts runs parallel to kTags, so both turns add to one counter.
            static const int kTags[4] = {MenuController::kTagFishTable, MenuController::kTagSetup,
                                         MenuController::kTagShare, MenuController::kTagSetup};
            int* counts[4] = {&m_iFishTableOpens, &m_iSettingsOpens, &m_iShareOpens,
                              &m_iSettingsOpens};
            // The counter grows when a tap went out, but the turn moves on either way, so a
            // missing button cannot hold up the rotation.
            if (tapNode(uiLayer->getChildByTag(kTags[m_iTurn]), tap, context)) ++*counts[m_iTurn];
            m_bRateDue = m_iTurn == 3;
            m_iTurn = (m_iTurn + 1) % 4;
            return true;
        }
        case Stage::Looking:
            // Half-way through the look at the settings: "rate us".
            if (m_bRateDue && time - m_since >= kLookWait / 2.0) {
                // Cleared before the tap, so it is tried once even if the settings are gone.
                // m_since keeps running: with a look of 2.5 s this happens at 1.25 s, and the
                // rating popup has the other 1.25 s before it is answered.
                m_bRateDue = false;
                if (auto* option = dynamic_cast<OptionLayer*>(
                        scene != nullptr ? scene->getChildByTag(OptionLayer::kPopupNumber)
                                         : nullptr))
                    tapNode(option->getReviewButton(), tap, context);
                return true;
            }
            if (time - m_since < kLookWait) return true;
            closeWhatIsOpen(scene, tap, context);
            m_stage = Stage::Folding;
            m_since = time;
            return true;
        case Stage::Folding:
            if (time - m_since < 0.5 || menu->isBusy()) return true;
            // The wait starts again after each tap, so a column that stays open is tapped again
            // after half a second at the earliest.
            if (menu->isOpen()) {
                tapNode(uiLayer->getChildByTag(kTagMenuButton), tap, context);
                m_since = time;
                return true;
            }
            m_stage = Stage::Idle;
            // Counted from the end of the visit: one that ends at 20 s with an interval of 30 s
            // makes the next due at 50 s.
            m_next = time + m_interval;
            return false;
    }
    return false;
}
