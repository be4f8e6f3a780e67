/*
 * Runs the betting wheel's screen: it takes chips on eight slots, sends the bets, spins a pointer
 * to the returned cell and shows the net with exit and go-on buttons. m_cbLock carries a round
 * through betting, sent, waiting, spin and menu, and taps and results that do not fit the current
 * state are dropped. Timed actions link the steps, each callback starting the next. The coin count
 * is a local copy, read again from the score whenever the betting panel is built, while m_lTotal
 * gathers the net of the whole visit until exitView reports it.
 */
#include "Classes/bonus/jinchan/view/GameJinchanView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include <cstring>

#include "Classes/bonus/jinchan/view/JinchanOfferButton.h"
#include "Classes/common/SoundUtil.h"
#include "Classes/core/CMD_Fish.h"
#include "Classes/core/FishInterfaces.h"
#include "Classes/core/ServerConfig.h"
#include "Classes/fishworld/FishConfInfo.h"
#include "Classes/shell/popup/PopupFrame.h"
#include "Classes/shell/popup/PopupIds.h"
#include "Classes/shell/popup/PopupSheets.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"
#include "engine/graphics/LabelAtlas.h"
#include "engine/graphics/LabelTTF.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/platform/Log.h"

namespace {
// A digit label "0".."9" from a digit picture.
engine::LabelAtlas* digits(const std::string& text, const std::string& picture) {
    return engine::LabelAtlas::createWithCellCount(text, picture);
}
engine::LabelAtlas* digits(long long value, const std::string& picture) {
    return digits(std::to_string(value), picture);
}

// The layout's centre; the points further down are offsets from it.
constexpr float kCx = 568.f;
constexpr float kCy = 320.f;
constexpr int kTagTip = 90;
constexpr int kTagDark = 91;
const char* const kFont = "BAUHAUSB.ttf";

// Coin pictures flying into a slot for a chip: 1, 3, 5, 7, 9.
int coinsForChip(int32_t chip) {
    // One more pair of coins for each further digit: chip 1000 is divided three times, giving 1 +
    // 6 = 7. The cap keeps larger chips at 9.
    int n = 1;
    for (int32_t v = chip; v >= 10; v /= 10) n += 2;
    return std::min(n, 9);
}

// Angle clockwise from straight up, 0..360, of a direction.
float clockAngle(const engine::Vec2& d) {
    // With x passed before y, atan2 measures from the up direction and grows clockwise, matching
    // node rotation. A direction straight left gives -90, which becomes 270.
    float a = std::atan2(d.x, d.y) * 180.f / 3.14159265f;
    if (a < 0.f) a += 360.f;
    return a;
}
}  // namespace

// One tally for the whole process: it outlives the single views, and showMenu adds each finished
// game to it.
GameJinchanView::Totals& GameJinchanView::totals() {
    static Totals t;
    return t;
}

// While a function is set here, message() hands it the text key and draws no tip.
std::function<void(const char*)>& GameJinchanView::messageHook() {
    static std::function<void(const char*)> hook;
    return hook;
}

namespace {
// A popup, the settings, a message or the busy overlay on the scene.
bool popupOver(engine::Scene* scene) {
    // Looks only at the scene's direct children and skips hidden ones, so a popup that is kept but
    // not shown does not count. Without a scene nothing covers the level.
    if (scene == nullptr) return false;
    for (engine::Node* child : scene->getChildren()) {
        if (!child->isVisible()) continue;
        const int tag = child->getTag();
        if (dynamic_cast<PopupFrame*>(child) != nullptr || tag == POPUP_OPTION ||
            tag == PopupTags::kBlocking || tag == PopupTags::kMessage)
            return true;
    }
    return false;
}
}  // namespace

// Decides the next automatic tap from the state on screen and writes its position to `at`, which
// is set only when the answer is Tap. Without a view it aims at the offer button; with one it
// follows m_cbLock.
GameJinchanView::BotMove GameJinchanView::botMove(engine::Scene* scene, engine::Node* uiLayer,
                                                  unsigned random, engine::Vec2& at) {
    GameJinchanView* view = find(scene);
    if (view == nullptr) {
        JinchanOfferButton* offer = JinchanOfferButton::find(uiLayer);
        if (offer == nullptr || offer->isTapped() || !offer->isVisible()) return BotMove::Idle;
        // A popup over the level swallows the tap meant for the button under
        // it: whoever opened the popup closes it first.
        if (popupOver(scene)) return BotMove::Idle;
        // Leaves the button alone for about its first two seconds on screen.
        if (offer->secondsLeft() > JinchanOfferButton::kSeconds - 2) return BotMove::Wait;
        at = uiLayer->convertToWorldSpace(offer->tapPoint());
        return BotMove::Tap;
    }
    if (!view->isVisible()) return BotMove::Wait;
    if (view->m_cbLock == kLockBetting && view->m_pSelect != nullptr) {
        // Counts the slots holding a bet, not the chips laid. A random slot may come up twice, so
        // betting goes on until two different slots are covered or the coins no longer pay for the
        // selected chip.
        int chips = 0;
        for (int32_t b : view->m_lBet) chips += b > 0 ? 1 : 0;
        const bool placed = chips >= 2 || view->m_lCoins < view->m_iChip[view->m_cbChipIndex];
        at = placed ? startPoint() : slotPoint(static_cast<int>(random % JinchanSlots::kSlots));
        if (placed && chips == 0) return BotMove::Wait;  // nothing to bet with
        return BotMove::Tap;
    }
    if (view->m_cbLock == kLockMenu && view->m_pMenu != nullptr) {
        // Always the exit point, so an automatic visit plays one game and leaves.
        at = view->menuPoint(false);
        return BotMove::Tap;
    }
    return BotMove::Wait;
}

bool GameJinchanView::deliverStart(engine::Scene* scene) {
    GameJinchanView* view = find(scene);
    if (view == nullptr) return false;
    view->gameStart();
    return true;
}

// Returns false, leaving the view untouched, when there is no view or the record is missing or too
// short. The bytes are copied into a local record, so `data` needs no particular alignment.
bool GameJinchanView::deliverResult(engine::Scene* scene, const void* data, unsigned short size) {
    CMD_S_JinchanResult rec{};
    GameJinchanView* view = find(scene);
    if (view == nullptr || data == nullptr || size < sizeof(rec)) return false;
    std::memcpy(&rec, data, sizeof(rec));
    view->callbackResult(rec.iCell, rec.lWinScore);
    return true;
}

GameJinchanView* GameJinchanView::create(engine::Scene* scene, SocketSink* sinkIn) {
    auto* view = engine::createWithInit<GameJinchanView>();
    if (!view) return nullptr;
    view->m_pSink = sinkIn;
    // Stays hidden until gameStart; botMove answers Wait in the meantime.
    view->setVisible(false);
    if (scene) scene->addChild(view, 6, kTagView);
    return view;
}

GameJinchanView* GameJinchanView::find(engine::Scene* scene) {
    // The cast turns a node of another type under the same tag into null instead of a wrong view.
    return scene ? dynamic_cast<GameJinchanView*>(scene->getChildByTag(kTagView)) : nullptr;
}

bool GameJinchanView::init() {
    if (!GameViewLayer::init()) return false;
    // A failed arrangement does not stop the view from being created; it is remembered, and
    // tapSlot then refuses every bet because the slots would not match the rules.
    m_bSlotsOk = JinchanSlots::Build(*ServerConfig::sharedCfg(), m_slots);
    auto* bg = engine::LayerColor::create(engine::Color4B{20, 40, 70, 235});
    addChild(bg, 0);
    return true;
}

void GameJinchanView::onEnter() {
    GameViewLayer::onEnter();
    // Both sheets are registered under the same user, so the one release in onExit gives them back
    // together.
    PopupSheets::add("game_jinchan_frame.plist", kSheetUser, true);
    PopupSheets::add("duplicate_game_end_frame.plist", kSheetUser, true);
    scheduleUpdate();
}

void GameJinchanView::onExit() {
    unscheduleUpdate();
    GameViewLayer::onExit();
    PopupSheets::release(kSheetUser);
}

SocketSink* GameJinchanView::sink() const {
    // The sink given to create wins; the global one is looked up at each call, so it may be set
    // after the view was made.
    return m_pSink != nullptr ? m_pSink : SocketSink::g_pSocketSink;
}

engine::Vec2 GameJinchanView::cellPoint(int cell) {
    // Cells 3, 7, 11, 15 at the top, left, bottom and right; the others in
    // arcs of three between them, counter-clockwise from the right.
    const float phi = static_cast<float>(cell + 1) * 22.5f * 3.14159265f / 180.f;
    // The lower half of the ring is 20 units taller than the upper one. As the ring is no circle,
    // neighbouring cells are not 22.5 degrees apart seen from the centre, which is why the pointer
    // code measures each cell's angle.
    const float ry = std::sin(phi) >= 0.f ? 205.f : 225.f;
    return {kCx + 449.f * std::cos(phi), kCy + ry * std::sin(phi)};
}

engine::Vec2 GameJinchanView::slotPoint(int slot) {
    // Slots 0..3 take the outer columns and 4..7 the inner ones; even slots lie left, and the
    // first two of each group form the upper row. Slot 5 has k = 1, so it sits at (568 + 185, 320
    // + 90) = (753, 410).
    const bool high = slot >= 4;
    const int k = slot % 4;
    const float x = (high ? 185.f : 363.f) * (k % 2 == 0 ? -1.f : 1.f);
    const float y = k < 2 ? 90.f : -40.f;
    return {kCx + x, kCy + y};
}

engine::Vec2 GameJinchanView::chipPoint(int chip) {
    return {kCx - 260.f + 110.f * static_cast<float>(chip), kCy - 190.f};
}

engine::Vec2 GameJinchanView::startPoint() {
    return {kCx + 250.f, kCy - 190.f};
}

engine::Vec2 GameJinchanView::menuPoint(bool goOnButton) const {
    // Exit stands alone in the middle when going on is not offered. The answer depends on the
    // current coins, which do not change while the menu is up, so it agrees with the buttons
    // showMenu placed.
    if (!hasGoOn()) return {kCx, kCy - 150.f};
    return {kCx + (goOnButton ? 110.f : -110.f), kCy - 150.f};
}

bool GameJinchanView::hasGoOn() const {
    return m_lCoins > 49;
}

float GameJinchanView::pointerRotation() const {
    return m_pPointer ? m_pPointer->getRotation() : 0.f;
}

engine::MenuItem* GameJinchanView::button(engine::Node* parent, const char* image,
                                          const engine::Vec2& at, int tag) {
    engine::Sprite* normal = engine::Sprite::createWithPicture(image);
    engine::Sprite* pressed = engine::Sprite::createWithPicture(image);
    pressed->setColor(engine::Color3B{180, 180, 180});
    auto* item =
        engine::MenuItemSprite::create(normal, pressed, [this](engine::Ref* s) { callbackBt(s); });
    item->setPosition(at);
    item->setTag(tag);
    engine::Menu* menu = engine::Menu::create({item});
    menu->setPosition(engine::Vec2::ZERO);
    parent->addChild(menu, 10);
    return item;
}

void GameJinchanView::message(const char* key) {
    if (messageHook()) {
        messageHook()(key);
        return;
    }
    // Drops a tip still showing, so that quick repeated taps do not stack texts on the same spot.
    removeChildByTag(kTagTip);
    engine::LabelTTF* tip = engine::LabelTTF::create(GetText(key), kFont, 30);
    tip->setPosition(kCx, kCy + 185.f);
    addChild(tip, 50, kTagTip);
    tip->runAction(
        engine::Sequence::create({engine::DelayTime::create(1.5f), engine::FadeOut::create(0.5f),
                                  engine::RemoveSelf::create()}));
}

// Returns null when the type is unknown or its frame is not loaded; the callers then leave the
// fish out and the rest of the screen still works.
engine::Sprite* GameJinchanView::fishPicture(uint8_t type) {
    const FishSpace::SingleFishInfo* info = FishSpace::FishConfInfo::GetFishInfo(type);
    if (info != nullptr) {
        const std::string frame = std::string(info->m_szFramePrefix) + "_01.png";
        if (engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame) != nullptr) {
            engine::Sprite* s = engine::Sprite::createWithPicture(frame);
            // The longer side is brought down to 56 and small pictures are never enlarged: 112
            // wide gives scale 0.5, 40 wide stays at 1. The floor of 1 keeps an empty picture from
            // dividing by zero.
            const float w =
                std::max(1.f, std::max(s->getContentSize().width, s->getContentSize().height));
            s->setScale(std::min(1.f, 56.f / w));
            s->setRotation(90.f);  // the fish pictures swim downwards
            return s;
        }
    }
    return nullptr;
}

void GameJinchanView::initData() {
    const int64_t coins = GameViewLayer::getScore();
    // The score is 64-bit and the view's amounts are 32-bit, so a larger score is capped rather
    // than wrapped, and a negative one counts as no coins.
    m_lCoins = static_cast<int32_t>(std::clamp<int64_t>(coins, 0, INT32_MAX));
    std::fill(std::begin(m_lBet), std::end(m_lBet), 0);
    m_cbLock = kLockBetting;
    resetMoneyTypes();
}

// Scales the three chips to the coins: 5000 still gets 1, 10, 100 and 5001 gets 10, 100, 1000. The
// chosen index survives between rounds, so the loop steps it down to a chip the player can pay.
// With 50 coins and index 2, chip 100 is too much and index 1, chip 10, is selected. Index 0 is
// the floor even if it costs too much.
void GameJinchanView::resetMoneyTypes() {
    if (m_lCoins <= 5000) {
        m_iChip[0] = 1, m_iChip[1] = 10, m_iChip[2] = 100;
    } else if (m_lCoins <= 50000) {
        m_iChip[0] = 10, m_iChip[1] = 100, m_iChip[2] = 1000;
    } else {
        m_iChip[0] = 100, m_iChip[1] = 1000, m_iChip[2] = 10000;
    }
    while (m_cbChipIndex > 0 && m_iChip[m_cbChipIndex] > m_lCoins) --m_cbChipIndex;
}

void GameJinchanView::gameStart() {
    setVisible(true);
    // Starts fully transparent so that the fade has something to bring in.
    setOpacity(0);
    fade(this, 0.7f, false);
    SoundUtil::sharedEngine()->playBackMusic(47, true);
    showSelect();
}

void GameJinchanView::showSelect() {
    deleSelect();
    // Must run before the chips are drawn, since it sets the values that choose their pictures. It
    // also clears the bets and unlocks betting, so a new round begins here.
    initData();
    m_pSelect = engine::Node::create();
    addChild(m_pSelect, 5);
    for (int i = 0; i < JinchanSlots::kSlots; ++i) {
        const engine::Vec2 at = slotPoint(i);
        m_pSlotLight[i] = engine::Sprite::createWithPicture("jc_slot_light.png");
        m_pSlotLight[i]->setPosition(at);
        m_pSlotLight[i]->setVisible(false);
        m_pSelect->addChild(m_pSlotLight[i], 2);
        // The button's menu is added at order 10: the light at 2 shines from behind it, while the
        // fish, coin and digits at 12 lie on top.
        button(m_pSelect, i < 4 ? "jc_slot_5.png" : "jc_slot_20.png", at, kTagSlot + i);
        if (engine::Sprite* fish = fishPicture(m_slots.cbSlotType[i])) {
            fish->setPosition(at + engine::Vec2{-42.f, -4.f});
            m_pSelect->addChild(fish, 12);
        }
        engine::Sprite* coin = engine::Sprite::createWithPicture("jc_slot_coin.png");
        coin->setPosition(at + engine::Vec2{20.f, -22.f});
        m_pSelect->addChild(coin, 12);
        m_pSlotBet[i] = digits(0LL, "numberlabel_jc_1.png");
        m_pSlotBet[i]->setAnchorPoint(engine::Vec2{0.f, 0.5f});
        m_pSlotBet[i]->setPosition(at + engine::Vec2{38.f, -22.f});
        m_pSelect->addChild(m_pSlotBet[i], 12);
    }
    for (int k = 0; k < 3; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "jc_chip_%d.png", m_iChip[k]);
        button(m_pSelect, name, chipPoint(k), kTagChip + k);
    }
    m_pChipMark = engine::Sprite::createWithPicture("jc_chip_sel.png");
    m_pChipMark->setPosition(chipPoint(m_cbChipIndex));
    m_pSelect->addChild(m_pChipMark, 11);
    button(m_pSelect, "jc_btn_start.png", startPoint(), kTagStart);
    engine::Sprite* coin = engine::Sprite::createWithPicture("jc_coin.png");
    coin->setPosition(kCx - 120.f, kCy + 260.f);
    m_pSelect->addChild(coin, 12);
    m_pCoinLabel = digits(static_cast<long long>(m_lCoins), "numberlabel_pearlscore.png");
    m_pCoinLabel->setAnchorPoint(engine::Vec2{0.f, 0.5f});
    m_pCoinLabel->setPosition(kCx - 90.f, kCy + 260.f);
    m_pSelect->addChild(m_pCoinLabel, 12);
}

void GameJinchanView::deleSelect() {
    if (m_pSelect) m_pSelect->removeFromParent();
    // The marks, labels and lights are children of the panel and go with it. Clearing the pointers
    // makes refreshSlot, refreshCoins and the chip code skip them instead of touching removed
    // nodes.
    m_pSelect = nullptr;
    m_pChipMark = nullptr;
    m_pCoinLabel = nullptr;
    std::fill(std::begin(m_pSlotBet), std::end(m_pSlotBet), nullptr);
    std::fill(std::begin(m_pSlotLight), std::end(m_pSlotLight), nullptr);
}

void GameJinchanView::refreshSlot(int slot) {
    if (!m_pSlotBet[slot]) return;
    char text[24];
    std::snprintf(text, sizeof text, "%d", m_lBet[slot]);
    m_pSlotBet[slot]->setString(text);
}

void GameJinchanView::refreshCoins() {
    if (!m_pCoinLabel) return;
    char text[24];
    std::snprintf(text, sizeof text, "%d", m_lCoins);
    m_pCoinLabel->setString(text);
}

// Rebuilds the bar from scratch each time, because the sign of the net picks the digit picture and
// the word as well as the text. A net of 0 counts as a win.
void GameJinchanView::showNumbers() {
    if (m_pBar) m_pBar->removeFromParent();
    m_pBar = engine::Node::create();
    addChild(m_pBar, 31);  // over the menu's dark layer: both numbers change there
    // The coins, top left, as the betting panel shows them.
    engine::Sprite* coin = engine::Sprite::createWithPicture("jc_coin.png");
    coin->setPosition(kCx - 520.f, kCy + 285.f);
    m_pBar->addChild(coin, 1);
    m_pBarCoins = digits(static_cast<long long>(m_lCoins), "numberlabel_pearlscore.png");
    m_pBarCoins->setAnchorPoint(engine::Vec2{0.f, 0.5f});
    m_pBarCoins->setPosition(kCx - 490.f, kCy + 285.f);
    m_pBar->addChild(m_pBarCoins, 1);
    // The visit's net, top right: the win or lose word with its digits.
    const bool ahead = m_lTotal >= 0;
    // The digit pictures are chosen by sign, so the label gets the absolute value; widening before
    // the negation keeps the smallest 32-bit amount from overflowing.
    m_pTotalLabel =
        digits(static_cast<long long>(ahead ? m_lTotal : -static_cast<long long>(m_lTotal)),
               ahead ? "numberlabel_win.png" : "numberlabel_lost.png");
    m_pTotalLabel->setAnchorPoint(engine::Vec2{1.f, 0.5f});
    m_pTotalLabel->setScale(0.5f);
    m_pTotalLabel->setPosition(kCx + 540.f, kCy + 285.f);
    m_pBar->addChild(m_pTotalLabel, 1);
    engine::Sprite* word = engine::Sprite::createWithPicture(ahead ? "m_win.png" : "m_lose.png");
    word->setAnchorPoint(engine::Vec2{1.f, 0.5f});
    word->setScale(0.35f);
    // The content size ignores the label's scale, so it is halved by hand. Digits 200 wide cover
    // 100, and the word's right edge lands at 1108 - 100 - 10 = 998.
    const float digitsWidth = m_pTotalLabel->getContentSize().width * 0.5f;
    word->setPosition(kCx + 540.f - digitsWidth - 10.f, kCy + 285.f);
    m_pBar->addChild(word, 1);
}

std::string GameJinchanView::barCoins() const {
    return m_pBarCoins != nullptr ? m_pBarCoins->getString() : std::string();
}

std::string GameJinchanView::barNet() const {
    if (m_pTotalLabel == nullptr) return "";
    return (m_lTotal >= 0 ? "won " : "lost ") + m_pTotalLabel->getString();
}

// Routes a button by its tag range. Slot and start taps check the lock in their own methods;
// chips, exit and go-on are checked here.
void GameJinchanView::callbackBt(int tag) {
    if (tag >= kTagSlot && tag < kTagSlot + JinchanSlots::kSlots) {
        tapSlot(tag - kTagSlot);
    } else if (tag >= kTagChip && tag < kTagChip + 3) {
        if (m_cbLock != kLockBetting) return;
        m_cbChipIndex = static_cast<uint8_t>(tag - kTagChip);
        if (m_pChipMark) m_pChipMark->setPosition(chipPoint(m_cbChipIndex));
    } else if (tag == kTagStart) {
        tapStart();
    } else if (tag == kTagExit) {
        if (m_cbLock == kLockMenu) exitView();
    } else if (tag == kTagGoOn) {
        if (m_cbLock == kLockMenu && hasGoOn()) goOn();
    }
}

void GameJinchanView::tapSlot(int slot) {
    if (m_cbLock != kLockBetting || !m_bSlotsOk) return;
    const int32_t chip = m_iChip[m_cbChipIndex];
    if (m_lCoins < chip) {
        message("jinchan_gold_not_enough");
        return;
    }
    // Each chip only moves from m_lCoins to a bet, so coins plus bets stay equal to the amount the
    // round opened with. As that fits 32 bits, neither side can overflow. Nothing is sent until
    // the start button is pressed.
    m_lBet[slot] += chip;
    m_lCoins -= chip;
    refreshSlot(slot);
    refreshCoins();
    flyCoins(engine::Vec2{kCx - 120.f, kCy + 260.f}, slotPoint(slot), coinsForChip(chip), 0.f);
    SoundUtil::sharedEngine()->playEffect(22);
}

void GameJinchanView::tapStart() {
    if (m_cbLock != kLockBetting) return;
    int64_t total = 0;
    for (int32_t b : m_lBet) total += b;
    if (total <= 0) {
        message("jinchan_not_pet");
        for (engine::Sprite* light : m_pSlotLight) {
            if (!light) continue;
            // Stops a blinking already under way, so a second tap restarts the ten blinks of 0.44
            // seconds instead of running two sets against each other.
            light->stopAllActions();
            light->setVisible(false);
            light->runAction(engine::Repeat::create(
                engine::Sequence::create({engine::Show::create(), engine::DelayTime::create(0.22f),
                                          engine::Hide::create(),
                                          engine::DelayTime::create(0.22f)}),
                10));
        }
        return;
    }
    // Set before the coins fly: flyCoins reads this state to decide which coins to count, and it
    // also closes the panel to further taps.
    m_cbLock = kLockSent;
    if (m_pSelect) fade(m_pSelect, 0.5f, true);
    m_iFlying = 0;
    for (int i = 0; i < JinchanSlots::kSlots; ++i) {
        // A positive total means at least one slot holds a bet, so at least three coins fly and
        // the last landing is sure to continue the round. Later slots start 0.05 seconds apart.
        if (m_lBet[i] > 0) flyCoins(slotPoint(i), engine::Vec2{kCx, kCy}, 3, 0.05f * i);
    }
    SoundUtil::sharedEngine()->playEffect(37);
}

void GameJinchanView::flyCoins(const engine::Vec2& from, const engine::Vec2& to, int count,
                               float delay) {
    for (int k = 0; k < count; ++k) {
        engine::Sprite* coin = engine::Sprite::createWithPicture("jc_coin.png");
        // Spreads the coins sideways in steps of 6; three coins start at -9, -3 and 3.
        coin->setPosition(from + engine::Vec2{static_cast<float>(k * 6 - count * 3), 0.f});
        // Coins belong to the view and not to the panel, so removing the panel when the last one
        // lands does not cut off their actions.
        addChild(coin, 40);
        // Captured at launch, so chips still flying to a slot when start is pressed are not
        // counted. All counted coins are added before the first can land, hence the count reaches
        // 0 only once.
        const bool toCentre = m_cbLock == kLockSent;
        if (toCentre) ++m_iFlying;
        coin->runAction(engine::Sequence::create(
            {engine::DelayTime::create(delay + 0.04f * k),
             engine::EaseOut::create(engine::MoveTo::create(0.5f, to), 2.f),
             engine::CallFunc::create([this, toCentre] {
                 if (toCentre && --m_iFlying == 0) flyallfinishcallback();
             }),
             engine::RemoveSelf::create()}));
    }
}

void GameJinchanView::flyallfinishcallback() {
    if (m_cbLock != kLockSent) return;
    // The state changes before the send because callbackResult accepts a result only while
    // waiting; a reply delivered inside the send call would otherwise be dropped. The bets stay in
    // m_lBet, as showMenu still needs their sum.
    m_cbLock = kLockWaiting;
    deleSelect();
    if (SocketSink* s = sink()) s->SendJinchanResult(m_lBet, static_cast<int>(sizeof(m_lBet)));
}

void GameJinchanView::callbackResult(int cell, long win) {
    // Leaving the waiting state below means a second result for the same round is ignored and
    // cannot restart the spin.
    if (m_cbLock != kLockWaiting) return;
    if (!FISH_CHECK(cell >= 0 && cell < JinchanSlots::kCells)) return;
    m_cbLock = kLockSpin;
    m_iResultCell = cell;
    m_lResultWin = static_cast<int32_t>(win);
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(1.f), engine::CallFunc::create([this] { showRandom(); })}));
}

void GameJinchanView::showRandom() {
    if (m_pBoard) m_pBoard->removeFromParent();
    m_pBoard = engine::Node::create();
    addChild(m_pBoard, 5);
    for (int c = 0; c < JinchanSlots::kCells; ++c) {
        m_pCells[c] = engine::Sprite::createWithPicture("jc_cell.png");
        m_pCells[c]->setPosition(cellPoint(c));
        m_pBoard->addChild(m_pCells[c], 1);
        if (engine::Sprite* fish = fishPicture(m_slots.cbBoard[c])) {
            fish->setPosition(cellPoint(c));
            // Tagged by cell, so that showRandomResult can find the winning fish; a cell without a
            // picture simply has no such child.
            m_pBoard->addChild(fish, 2, 1000 + c);
        }
    }
    engine::Sprite* toad = engine::Sprite::createWithPicture("jc_toad.png");
    toad->setPosition(kCx, kCy);
    toad->setScale(0.f);
    m_pBoard->addChild(toad, 3);
    toad->runAction(engine::ScaleTo::create(0.6f, 1.f));
    m_pPointer = engine::Sprite::createWithPicture("jc_pointer.png");
    // Pivot at the toad's centre, the arrow outside its body; the picture
    // points down, so it is flipped to point away from the toad.
    m_pPointer->setFlippedY(true);
    m_pPointer->setAnchorPoint(engine::Vec2{0.5f, -1.0f});
    m_pPointer->setPosition(kCx, kCy);
    m_pPointer->setScale(0.f);
    m_pBoard->addChild(m_pPointer, 4);
    m_pPointer->runAction(engine::ScaleTo::create(0.6f, 1.f));
    // The coins shown during the spin are those left after the bets, and the net is still that of
    // the earlier games; showMenu draws both again with this result.
    showNumbers();
    SoundUtil::sharedEngine()->playEffect(71);
    const float target = clockAngle(cellPoint(m_iResultCell) - engine::Vec2{kCx, kCy});
    // Five full turns plus the clockwise angle of the winning cell, counted from a pointer that
    // starts upright. Cell 15, at the right, needs 1800 + 90 = 1890 degrees. The duration is the
    // turn divided by a fixed speed, so every cell is reached at the same average pace.
    const float turn = 1800.f + target;
    m_pPointer->runAction(engine::Sequence::create(
        {engine::DelayTime::create(3.f), engine::CallFunc::create([this] { m_bSpinning = true; }),
         engine::EaseInOut::create(engine::RotateBy::create(turn / kSpinDegreesPerSecond, turn),
                                   2.8f),
         engine::CallFunc::create([this] {
             // Cleared first, so that update no longer moves the highlight once the result cell
             // has been lit.
             m_bSpinning = false;
             showRandomResult();
         })}));
}

void GameJinchanView::update(float /*dt*/) {
    if (!m_bSpinning || !m_pPointer) return;
    // The cell the pointer points at: the one nearest to its direction.
    const float r = std::fmod(m_pPointer->getRotation(), 360.f);
    // Angles wrap, so a gap is taken the shorter way round: a pointer at 350 and a cell at 0
    // differ by 350, which becomes 10.
    int best = 0;
    float bestGap = 1000.f;
    for (int c = 0; c < JinchanSlots::kCells; ++c) {
        float gap = std::fabs(clockAngle(cellPoint(c) - engine::Vec2{kCx, kCy}) - r);
        gap = std::min(gap, 360.f - gap);
        if (gap < bestGap) bestGap = gap, best = c;
    }
    // Colours and sound change only when the pointer enters another cell, giving one tick per cell
    // instead of one per frame.
    if (best == m_iLitCell) return;
    if (m_iLitCell >= 0 && m_pCells[m_iLitCell]) m_pCells[m_iLitCell]->setColor({255, 255, 255});
    m_iLitCell = best;
    if (m_pCells[best]) m_pCells[best]->setColor({255, 240, 120});
    SoundUtil::sharedEngine()->playEffect(51 + best % 4);
}

void GameJinchanView::showRandomResult() {
    // Lights exactly the cell that was sent and resets all the others, whatever update lit last.
    m_iLitCell = m_iResultCell;
    for (int c = 0; c < JinchanSlots::kCells; ++c) {
        if (m_pCells[c])
            m_pCells[c]->setColor(c == m_iResultCell ? engine::Color3B{255, 240, 120}
                                                     : engine::Color3B{255, 255, 255});
    }
    engine::Node* fish = m_pBoard ? m_pBoard->getChildByTag(1000 + m_iResultCell) : nullptr;
    engine::Sprite* light = engine::Sprite::createWithPicture("jc_slot_light.png");
    light->setPosition(cellPoint(m_iResultCell));
    light->setScaleX(0.7f);
    light->setScaleY(1.3f);
    if (m_pBoard) m_pBoard->addChild(light, 5);
    auto next = engine::CallFunc::create([this] { showMenu(); });
    if (fish == nullptr) {
        // Waits as long as the fish's own show would take (1.2 + 0.6 + 0.3 = 2.1 seconds), so the
        // menu comes at the same moment with or without a picture.
        runAction(engine::Sequence::create({engine::DelayTime::create(2.1f), next}));
        return;
    }
    // Lifts the fish over the toad, the pointer and the light before it moves to the middle.
    fish->setLocalZOrder(20);
    fish->runAction(engine::Sequence::create(
        {engine::DelayTime::create(1.2f),
         engine::Spawn::create({engine::MoveTo::create(0.6f, engine::Vec2{kCx, kCy + 220.f}),
                                engine::ScaleTo::create(0.6f, 1.5f)}),
         engine::Spawn::create({engine::MoveTo::create(0.3f, engine::Vec2{kCx, kCy + 110.f}),
                                engine::ScaleTo::create(0.3f, 0.8f)}),
         next}));
}

void GameJinchanView::showMenu() {
    int64_t total = 0;
    for (int32_t b : m_lBet) total += b;
    // The bets have already left m_lCoins and the net includes their loss, so they are put back
    // before the net is added. With 1000 coins, 100 on a winning 5-times slot and 50 elsewhere,
    // 850 are left; the payout of 500 makes the net 350, and 850 + 150 + 350 = 1350.
    m_lCoins = static_cast<int32_t>(
        std::clamp<int64_t>(static_cast<int64_t>(m_lCoins) + total + m_lResultWin, 0, INT32_MAX));
    m_lTotal += m_lResultWin;
    // Needs the new coins and total, so it follows both updates.
    showNumbers();
    ++totals().games;
    totals().won += m_lResultWin;
    m_cbLock = kLockMenu;
    if (m_pMenu) m_pMenu->removeFromParent();
    m_pMenu = engine::Node::create();
    addChild(m_pMenu, 30);
    auto* dark = engine::LayerColor::create(engine::Color4B{0, 0, 0, 210});
    m_pMenu->addChild(dark, 0, kTagDark);
    for (int i = 0; i < 2; ++i) {
        engine::Sprite* l = engine::Sprite::createWithPicture("jc_light.png");
        l->setPosition(kCx, kCy + 40.f);
        m_pMenu->addChild(l, 1);
        l->runAction(
            engine::RepeatForever::create(engine::RotateBy::create(4.f, i == 0 ? 360.f : -360.f)));
    }
    const bool won = m_lResultWin >= 0;
    engine::Sprite* word = engine::Sprite::createWithPicture(won ? "m_win.png" : "m_lose.png");
    // The word starts 600 left of its place and the number 600 right of its own, and both slide in
    // together.
    word->setPosition(kCx - 600.f, kCy + 80.f);
    m_pMenu->addChild(word, 2);
    word->runAction(engine::EaseOut::create(engine::MoveBy::create(0.5f, {600.f, 0.f}), 2.f));
    char text[24];
    std::snprintf(text, sizeof text, "%d", m_lResultWin < 0 ? -m_lResultWin : m_lResultWin);
    engine::LabelAtlas* number =
        digits(std::string(text), won ? "numberlabel_win.png" : "numberlabel_lost.png");
    number->setAnchorPoint(engine::Vec2{0.5f, 0.5f});
    number->setPosition(kCx + 600.f, kCy - 10.f);
    m_pMenu->addChild(number, 2);
    number->runAction(engine::EaseOut::create(engine::MoveBy::create(0.5f, {-600.f, 0.f}), 2.f));
    SoundUtil::sharedEngine()->playEffect(won ? 46 : 45);
    // Asked after the coins were updated, so a loss that leaves 49 or fewer offers the exit only.
    const bool again = hasGoOn();
    const engine::Vec2 exitAt = menuPoint(false);
    engine::MenuItem* exit =
        button(m_pMenu, "jc_btn_exit.png", exitAt - engine::Vec2{0.f, 200.f}, kTagExit);
    exit->runAction(engine::EaseOut::create(engine::MoveTo::create(0.4f, exitAt), 2.f));
    if (again) {
        const engine::Vec2 at = menuPoint(true);
        engine::MenuItem* more =
            button(m_pMenu, "jc_btn_goon.png", at - engine::Vec2{0.f, 200.f}, kTagGoOn);
        more->runAction(engine::EaseOut::create(engine::MoveTo::create(0.4f, at), 2.f));
    }
}

void GameJinchanView::goOn() {
    m_cbLock = kLockLeaving;  // nothing until the panel is back
    if (m_pMenu) m_pMenu->removeFromParent();
    m_pMenu = nullptr;
    if (m_pBoard) m_pBoard->removeFromParent();
    m_pBoard = nullptr;
    if (m_pBar) m_pBar->removeFromParent();
    // The pointer, the cells and the bar's labels were children of the nodes removed here, so
    // every reference to them is cleared along with their parents. m_lTotal is kept, as the visit
    // goes on.
    m_pBar = nullptr;
    m_pBarCoins = nullptr;
    m_pTotalLabel = nullptr;
    m_pPointer = nullptr;
    std::fill(std::begin(m_pCells), std::end(m_pCells), nullptr);
    // Forgets the lit cell, so the next spin does not try to reset a colour on a board that is
    // gone.
    m_iLitCell = -1;
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.51f), engine::CallFunc::create([this] { showSelect(); })}));
}

void GameJinchanView::exitView() {
    // Blocks a second exit or go-on tap, so the visit is reported once.
    m_cbLock = kLockLeaving;
    SocketSink* s = sink();
    const long total = m_lTotal;
    // Removal can drop the last reference to the view while one of its own button callbacks is
    // still running; this holds it until the method returns.
    engine::RefPtr<GameJinchanView> keep(this);
    // Taken off the scene before the sink is told, so find() no longer returns this view during
    // the calls below.
    removeFromParent();
    if (s) {
        s->SendJinchanEnd();
        s->UpdateScore(true, false, total, 0);
    }
}
