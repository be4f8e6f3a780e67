/*
 * Shows the cannons still to unlock as a strip of cards, asks for the first one and moves on when
 * the unlock is confirmed. A touch on the first card goes through callbackBt() to
 * pressFirstCard(), which only sends the request. The confirmation enters at lockCannon() and runs
 * through lockAnimation() and animationFinish() to removeLockCannon(), which rebuilds the strip or
 * closes the popup. m_list holds the real state, while m_vcCards is the copy on the screen and may
 * lag behind it during the animation. m_bEnabled blocks presses, and m_bAnimating keeps the strip
 * from being scrolled or rebuilt meanwhile.
 */
#include "Classes/view/progress/LockCannonPopup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "Classes/common/SoundUtil.h"
#include "Classes/core/FishInterfaces.h"
#include "Classes/server/accounts/FishHelper.h"
#include "Classes/shell/popup/AlertMessageLayer.h"
#include "Classes/view/progress/ProgressText.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/ClippingNode.h"
#include "engine/core/Scene.h"
#include "engine/core/Touch.h"
#include "engine/graphics/Animate.h"
#include "engine/graphics/LabelAtlas.h"
#include "engine/graphics/LabelTTF.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/platform/Log.h"

namespace {
const char* const kFont = "BAUHAUSB.ttf";
constexpr float kViewWidth = 777.f;
constexpr float kViewLeft = 568.f - kViewWidth / 2.f;
constexpr float kViewBottom = 320.f - LockCannonPopup::kCellHeight / 2.f;
constexpr float kMoveSlop = 10.f;
// Added to a card's multiple to form its press tag, so card tags start at 100.
constexpr int kPressTagBase = 100;

// Picture and number side by side, centred on at.
void alignRow(engine::Node* parent, std::initializer_list<engine::Node*> parts,
              const engine::Vec2& at, int z) {
    // Scaled widths are summed first, then each part is placed by its centre. Parts 60 and 40 wide
    // around 568 start at 518 and get their centres at 548 and 598.
    float total = 0.f;
    for (engine::Node* n : parts) total += n->getContentSize().width * n->getScaleX();
    float x = at.x - total / 2.f;
    for (engine::Node* n : parts) {
        const float w = n->getContentSize().width * n->getScaleX();
        n->setAnchorPoint(engine::Vec2{0.5f, 0.5f});
        n->setPosition(x + w / 2.f, at.y);
        parent->addChild(n, z);
        x += w;
    }
}

void fadeTree(engine::Node* node, float t) {
    // Each descendant gets a fade of its own; the node passed in gets none, so the caller can run
    // other actions on it.
    for (engine::Node* child : node->getChildren()) {
        child->runAction(engine::FadeOut::create(t));
        fadeTree(child, t);
    }
}
}  // namespace

LockCannonPopup::LockCannonPopup() {
    m_ePopupID = POPUP_LOCK_CANNON;
}

bool LockCannonPopup::init() {
    if (!PopupLayer::init()) return false;
    setPopSize(engine::Size{807.f, 402.f});
    return true;
}

void LockCannonPopup::registerPopup() {
    // Makes repeated calls harmless, which open() relies on.
    if (PopupLayer::hasPopup(POPUP_LOCK_CANNON)) return;
    PopupLayer::registerPopup(POPUP_LOCK_CANNON, [](engine::Scene* scene) -> PopupLayer* {
        LockCannonPopup* popup = engine::createWithInit<LockCannonPopup>();
        if (popup == nullptr) return nullptr;
        // The highest cannon is read when a popup is built, not when the builder is registered. It
        // goes straight to the list, as there is no strip to draw yet.
        popup->m_list.setLockCannon(GameViewLayer::getMaxCannon());
        popup->setSocketSink(SocketSink::g_pSocketSink);
        popup->setTag(kSceneTag);
        if (scene) scene->addChild(popup);
        return popup;
    });
}

LockCannonPopup* LockCannonPopup::find(engine::Scene* scene) {
    return scene ? dynamic_cast<LockCannonPopup*>(PopupLayer::findPopup(POPUP_LOCK_CANNON, scene))
                 : nullptr;
}

LockCannonPopup* LockCannonPopup::open(engine::Scene* scene, SocketSink* sink, UnlockSender sender,
                                       CloseCallback onClose, uint16_t highest) {
    if (scene == nullptr) return nullptr;
    // A popup already on the scene is reused and given the new sink, sender and callback, so a
    // second call does not stack another one. Null comes back without a scene or when the popup
    // cannot be built.
    LockCannonPopup* popup = find(scene);
    if (popup == nullptr) {
        registerPopup();
        popup = dynamic_cast<LockCannonPopup*>(PopupLayer::createByID(POPUP_LOCK_CANNON, scene));
    }
    if (popup == nullptr) return nullptr;
    popup->setSocketSink(sink);
    popup->setUnlockSender(std::move(sender));
    popup->setCloseCallback(std::move(onClose));
    popup->setLockCannon(highest);
    return popup;
}

void LockCannonPopup::onEnter() {
    PopupLayer::onEnter();
    // The frame sheets are loaded before buildStrip(), since the cards take their pictures by
    // name.
    createFrame(engine::Size{807.f, 402.f});
    addBackButton();
    addFrame("lock_chain_frame.plist", false);
    addFrame("unlock_cannon_frame.plist", false);
    // The level keeps the cannon sheet for itself: loaded, never unloaded here.
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("gun_frame.plist");
    addtitle("lock_cannon_title.png");
    setTouchEnabled(true);
    // The clip cuts the strip to the view, so cards scrolled or slid out of it are not drawn over
    // the frame. The mask above it lies on a higher layer than the cards.
    m_pClip =
        engine::ClippingNode::create(engine::Rect{kViewLeft, kViewBottom, kViewWidth, kCellHeight});
    addChild(m_pClip, 5);
    m_pStrip = engine::Node::create();
    m_pClip->addChild(m_pStrip);
    engine::Sprite* mask = engine::Sprite::createWithPicture("common_frame_mask.png");
    mask->setPosition(568.f, 320.f);
    addChild(mask, 10);
    buildStrip();
}

void LockCannonPopup::setLockCannon(uint16_t multiple) {
    // The same multiple again would only rebuild the cards and lose the scroll position. Before
    // onEnter() there is no strip, so the value is just recorded.
    if (multiple == m_list.getLockCannon() && m_pStrip != nullptr) return;
    m_list.setLockCannon(multiple);
    // During the animation only the list changes; removeLockCannon() draws the strip from it
    // afterwards.
    if (m_pStrip != nullptr && !m_bAnimating) buildStrip();
}

void LockCannonPopup::buildStrip() {
    if (m_pStrip == nullptr) return;
    m_pStrip->removeAllChildren();
    // Back to the start: this undoes both the player's scrolling and the slide of
    // animationFinish().
    m_pStrip->setPosition(0.f, 0.f);
    m_vcCards = m_list.cards();
    for (std::size_t i = 0; i < m_vcCards.size(); ++i) {
        // The multiple is the card's tag, by which getCard() finds it.
        m_pStrip->addChild(createCell(m_vcCards[i], static_cast<int>(i)), 0, m_vcCards[i].wCannon);
    }
}

engine::Node* LockCannonPopup::createCell(const UnlockCard& card, int index) {
    engine::Node* cell = engine::Node::create();
    // Positions are in the strip's own space, so they hold while the strip moves. Card 0 has its
    // centre half a cell right of the view's left edge, card 1 one and a half cells.
    const engine::Vec2 c{kViewLeft + kCellWidth * (static_cast<float>(index) + 0.5f), 320.f};
    engine::Sprite* floor = engine::Sprite::createWithPicture("popup_floor_bg.png");
    floor->setPosition(c);
    cell->addChild(floor, 0);
    if (card.bGlow) {
        engine::Sprite* glow = engine::Sprite::createWithPicture("lock_bg_light.png");
        glow->setPosition(c);
        glow->runAction(engine::RepeatForever::create(engine::Blink::create(1.f, 2)));
        cell->addChild(glow, 99, kTagGlow);
    }
    engine::Sprite* chain = engine::Sprite::createWithPicture("chain_anim_01.png");
    chain->setPosition(c);
    cell->addChild(chain, 100, kTagChain);

    char number[16];
    std::snprintf(number, sizeof number, "%u", static_cast<unsigned>(card.wCannon));
    alignRow(cell,
             {engine::LabelAtlas::createWithCellCount(number, "numberlabel_lockcannon.png"),
              engine::Sprite::createWithPicture("cannon_text.png")},
             c + engine::Vec2{0.f, 5.f}, 3);

    char level[16];
    std::snprintf(level, sizeof level, "%d", card.cbNeedLevel);
    // A card that is not shown yet keeps its level and, below, its price behind question marks.
    // Its multiple and gun are visible all the same.
    const std::string levelText =
        ProgressText::withValue(GameViewLayer::GetText("gm_lock_level"), card.bShown ? level : "?");
    engine::LabelTTF* levelLabel = engine::LabelTTF::create(levelText, kFont, 26);
    levelLabel->setColor(engine::Color3B{55, 97, 181});
    levelLabel->setPosition(c + engine::Vec2{0.f, -60.f});
    cell->addChild(levelLabel, 3);

    addGun(cell, c, card.wCannon);

    engine::Sprite* plate = engine::Sprite::createWithPicture("need_pearl_bg.png");
    plate->setPosition(c + engine::Vec2{0.f, -100.f});
    cell->addChild(plate, 2);
    engine::Sprite* gold = engine::Sprite::createWithPicture("icon_gold.png");
    gold->setScale(0.6f);
    engine::Node* price = nullptr;
    if (card.bShown) {
        char coins[24];
        std::snprintf(coins, sizeof coins, "%ld", static_cast<long>(card.lScorePrice));
        price = engine::LabelAtlas::createWithCellCount(coins, "numberlabel_pearlscore.png");
    } else {
        price = engine::Sprite::createWithPicture("question_mark3.png");
    }
    alignRow(cell, {gold, price}, c + engine::Vec2{-8.f, -100.f}, 3);
    return cell;
}

void LockCannonPopup::addGun(engine::Node* cell, const engine::Vec2& centre, uint16_t multiple) {
    engine::Sprite* under = engine::Sprite::createWithPicture("gun_under.png");
    under->setScale(0.6f);
    under->setPosition(centre + engine::Vec2{0.f, 55.f});
    cell->addChild(under, 1);
    char name[32];
    FishHelper::getCannonName(
        name, sizeof name, static_cast<uint8_t>(FishHelper::getPipeCount(multiple)), false, false);
    engine::Sprite* gun = engine::Sprite::createWithPicture(name);
    gun->setScale(0.7f);
    gun->setPosition(centre + engine::Vec2{0.f, 85.f});
    cell->addChild(gun, 2, kTagGun);
}

engine::Vec2 LockCannonPopup::cardCentre(int i) const {
    // The strip's shift is added, so this is where the card is seen now, not its place within the
    // strip.
    const float x = m_pStrip ? m_pStrip->getPositionX() : 0.f;
    return engine::Vec2{kViewLeft + kCellWidth * (static_cast<float>(i) + 0.5f) + x, 320.f};
}

engine::Node* LockCannonPopup::getCard(int i) const {
    // Indexes follow m_vcCards, the cards on the screen, not the list, which may already be one
    // step ahead.
    if (m_pStrip == nullptr || i < 0 || i >= static_cast<int>(m_vcCards.size())) return nullptr;
    return m_pStrip->getChildByTag(m_vcCards[static_cast<std::size_t>(i)].wCannon);
}

int LockCannonPopup::cardAt(const engine::Vec2& p) const {
    // The left and bottom edges belong to the view, the right and top ones do not. Touches outside
    // give -1 even where a clipped card would lie.
    if (p.x < kViewLeft || p.x >= kViewLeft + kViewWidth || p.y < kViewBottom ||
        p.y >= kViewBottom + kCellHeight)
        return -1;
    // Taking the shift off turns a screen position into one on the strip: with the strip one cell
    // to the left, a touch at the view's left edge gives card 1. Places past the last card give
    // -1.
    const float x = p.x - kViewLeft - (m_pStrip ? m_pStrip->getPositionX() : 0.f);
    const int i = static_cast<int>(std::floor(x / kCellWidth));
    return i >= 0 && i < static_cast<int>(m_vcCards.size()) ? i : -1;
}

void LockCannonPopup::callbackBt(int tag) {
    if (!m_bEnabled) return;  // resting after a press: no button counts, the back button neither
    PopupLayer::callbackBt(tag);
    // Only the first card's tag counts, and the empty test guards front() after the last card is
    // gone.
    if (!m_vcCards.empty() && tag == m_vcCards.front().wCannon + kPressTagBase) pressFirstCard();
}

void LockCannonPopup::pressFirstCard() {
    // Null means that nothing is left to unlock. The list is not changed here, so a request that
    // is never confirmed leaves the cards as they are.
    const UnLockCannon* next = m_list.nextStep();
    if (next == nullptr || m_bAnimating) return;
    bool sent = false;
    // A sender, when set, takes the place of the sink, and its false means that nothing went out;
    // the buttons then stay enabled.
    if (m_fnSend) {
        sent = m_fnSend(next->wCannon, next->lScorePrice, next->cbNeedLevel);
    } else if (m_pSocketSink != nullptr) {
        m_pSocketSink->SendLockCannon(next->wCannon, next->lScorePrice, next->cbNeedLevel, true);
        sent = true;
    }
    if (!sent) return;
    // Blocks a second request for the same cannon. The timer lifts the block even when no answer
    // comes.
    m_bEnabled = false;
    scheduleOnce([this](float) { delaySetEnable(); }, kRestSeconds, "lock_cannon_rest");
}

void LockCannonPopup::delaySetEnable() {
    // A chain still breaking keeps the list at rest until the next card is up.
    if (!m_bAnimating) m_bEnabled = true;
}

bool LockCannonPopup::lockCannon(uint16_t multiple) {
    const UnLockCannon* next = m_list.nextStep();
    // Only the next step in order is accepted; another multiple is logged and changes nothing,
    // neither the list nor the score.
    if (next == nullptr || next->wCannon != multiple || m_vcCards.empty()) {
        engine::log("%s function:%s line:%d", __FILE__, "lockCannon", __LINE__);
        return false;
    }
    // Read before confirm(), after which the next step is a different one.
    const long price = next->lScorePrice;
    // The list moves on but m_vcCards does not, so getCard(0) still finds the card just unlocked
    // for the animation.
    m_list.confirm(multiple);
    m_bAnimating = true;
    m_bEnabled = false;
    lockAnimation();
    if (m_pSocketSink != nullptr) m_pSocketSink->UpdateScore(true, true, -price, 0);
    return true;
}

void LockCannonPopup::lockAnimation() {
    engine::Node* card = getCard(0);
    // Without a card there is nothing to break, but the sequence must still run to its end, or the
    // list would stay blocked.
    if (card == nullptr) {
        animationFinish();
        return;
    }
    // cardCentre() includes the strip's shift, while the new sprite is placed in strip space, so
    // the shift is taken off again.
    engine::Vec2 at = cardCentre(0) - engine::Vec2{m_pStrip->getPositionX(), 0.f};
    if (engine::Node* chain = card->getChildByTag(kTagChain)) {
        at = chain->getPosition();
        card->removeChildByTag(kTagChain);
    }
    card->removeChildByTag(kTagGlow);
    SoundUtil::sharedEngine()->playEffect(kSoundChain);
    engine::Sprite* breaking = engine::Sprite::createWithPicture("chain_anim_01.png");
    breaking->setPosition(at);
    card->addChild(breaking, 100, kTagChain);
    engine::Animation* anim = ProgressText::findAnimation("chain_anim");
    engine::FiniteTimeAction* breakFive =
        anim ? engine::Repeat::create(engine::Animate::create(anim), 5) : nullptr;
    // An animation of 0.2 s played five times gives 1 s: the chain has faded at 1.3 s and
    // animationFinish() runs at 1.6 s. With no animation the time is 0 and the list goes on after
    // 0.6 s.
    const float breakSeconds = breakFive ? breakFive->getDuration() : 0.f;
    breaking->runAction(engine::Sequence::create(
        {breakFive, engine::FadeOut::create(0.3f), engine::RemoveSelf::create()}));
    // The list's own clock: the chain sprite goes away before the list goes on.
    runAction(engine::Sequence::create({engine::DelayTime::create(breakSeconds + 0.6f),
                                        engine::CallFunc::create([this] { animationFinish(); })}));
}

void LockCannonPopup::animationFinish() {
    engine::Node* card = getCard(0);
    if (card == nullptr || m_pStrip == nullptr) {
        removeLockCannon();
        return;
    }
    fadeTree(card, 0.5f);
    // The card's wait is as long as the fade and the strip's slide, so the rebuild comes when the
    // second card has moved into the first place.
    card->runAction(
        engine::Sequence::create({engine::DelayTime::create(0.5f),
                                  engine::CallFunc::create([this] { removeLockCannon(); })}));
    m_pStrip->runAction(engine::MoveBy::create(0.5f, engine::Vec2{-kCellWidth, 0.f}));
}

void LockCannonPopup::removeLockCannon() {
    m_bAnimating = false;
    // m_vcCards still counts the card just unlocked, so a size of 1 means it was the last one.
    if (m_vcCards.size() <= 1) {
        if (m_pClip != nullptr) {
            m_pClip->removeFromParent();
            m_pClip = nullptr;
            // The strip is a child of the clip and goes with it, so both pointers are cleared; the
            // other methods test them for null.
            m_pStrip = nullptr;
        }
        m_vcCards.clear();
        // Enabled again before closing, so the popup does not stay blocked while it goes away.
        m_bEnabled = true;
        actionMin(true);
        return;
    }
    // A slide not quite finished would otherwise go on moving the rebuilt strip away from its
    // start.
    if (m_pStrip != nullptr) m_pStrip->stopAllActions();
    buildStrip();
    m_bEnabled = true;
}

void LockCannonPopup::actionMin(bool remove) {
    PopupLayer::actionMin(remove);
    // The flag lets the close callback run once, even if the popup is asked to close again. It
    // gets the highest cannon the list has reached.
    if (!m_bClosing && m_fnClose) {
        m_bClosing = true;
        m_fnClose(m_list.getLockCannon());
    }
}

bool LockCannonPopup::onTouchBegan(engine::Touch* touch) {
    m_touchStart = touch->getLocation();
    // Holds the card's index, -1 for a touch on no card, or -2 once the finger has moved.
    // onTouchEnded() decides by it.
    m_iTouchedCard = cardAt(m_touchStart);
    m_fStripStart = m_pStrip ? m_pStrip->getPositionX() : 0.f;
    return true;
}

void LockCannonPopup::onTouchMoved(engine::Touch* touch) {
    const float dx = touch->getLocation().x - m_touchStart.x;
    // Movements of up to 10 still count as a tap. Beyond that the touch stays a drag, even if the
    // finger comes back.
    if (std::fabs(dx) <= kMoveSlop) return;
    m_iTouchedCard = -2;  // moved: no card, and not a touch outside either
    if (m_pStrip == nullptr || m_bAnimating) return;
    // Three cards fit the view. With five, two are hidden and the shift stays between minus two
    // cells and 0; with three or fewer the strip cannot move.
    const int hidden = static_cast<int>(m_vcCards.size()) - 3;
    const float lowest = hidden > 0 ? -kCellWidth * static_cast<float>(hidden) : 0.f;
    m_pStrip->setPositionX(std::clamp(m_fStripStart + dx, lowest, 0.f));
}

void LockCannonPopup::onTouchEnded(engine::Touch* touch) {
    // While the list rests or a chain breaks, a tap does nothing, and one outside does not reach
    // clickOutSide() either.
    if (!m_bEnabled) return;
    const engine::Vec2 at = touch->getLocation();
    if (m_iTouchedCard == -2) return;
    const int card = cardAt(at);
    // The finger must be lifted on the card it touched first.
    if (m_iTouchedCard >= 0 && card == m_iTouchedCard) {
        if (card == 0) {
            // Sent as a button press, so the card passes the same check in callbackBt() as the
            // real buttons. The other cards only tell the player that an earlier cannon comes
            // first.
            callbackBt(m_vcCards.front().wCannon + kPressTagBase);
        } else {
            AlertMessageLayer::createSimpleMsg(GameViewLayer::GetText("gm_unlock_lowly"), 0.f);
        }
        return;
    }
    clickOutSide(at);
}
