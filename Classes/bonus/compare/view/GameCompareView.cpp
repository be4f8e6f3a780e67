/*
 * Shows the compare game and turns the player's taps into requests. The status goes from opening
 * to waiting, where cards shuffle and a countdown runs, then to result once a guess is sent. The
 * answer enters through deliverResult and start, and playResult times the steps that show it, the
 * last of which opens the next guess or the end screen. m_bEnding marks a game on its way out:
 * steps that arrive after it is set do nothing, so the closing request is sent once.
 */
#include "Classes/bonus/compare/view/GameCompareView.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <cstring>

#include "Classes/bonus/compare/view/Card.h"
#include "Classes/bonus/compare/view/CompareConfirm.h"
#include "Classes/bonus/compare/view/LightControl.h"
#include "Classes/common/SoundUtil.h"
#include "Classes/core/CMD_Fish.h"
#include "Classes/core/FishInterfaces.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Layer.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"
#include "engine/graphics/LabelAtlas.h"
#include "engine/graphics/Sprite.h"

namespace {
// A digit label "0".."9" from a digit picture.
engine::LabelAtlas* digits(const std::string& text, const std::string& picture) {
    return engine::LabelAtlas::createWithCellCount(text, picture);
}
engine::LabelAtlas* digits(long long value, const std::string& picture) {
    return digits(std::to_string(value), picture);
}

constexpr float kCx = PopupFrame::kCenterX;
constexpr float kCy = PopupFrame::kCenterY;
constexpr int kTagResultPicture = 40;
constexpr int kTagSideCaption = 41;
constexpr int kTagCountdownDigit = 42;
constexpr int kTagEnd = 43;
const engine::Vec2 kCardAt{kCx - 240.f, kCy - 40.f};
const engine::Color3B kGrey{50, 50, 50};
const engine::Color3B kWhite{255, 255, 255};
}  // namespace

// One tally for all games of the process, kept in a function static. A game is added once, on
// either way out, guarded by m_bCounted.
GameCompareView::Totals& GameCompareView::totals() {
    static Totals t;
    return t;
}

GameCompareView::BotMove GameCompareView::botMove(engine::Scene* scene, unsigned random,
                                                  engine::Vec2& at) {
    // The intro is looked for first, so a bot waits through it instead of taking the absent game
    // for Idle.
    if (PopupLayer::findPopup(POPUP_COMPARE_CONFIRM, scene) != nullptr) return BotMove::Wait;
    auto* game = dynamic_cast<GameCompareView*>(PopupLayer::findPopup(POPUP_GAME_COMPARE, scene));
    if (game == nullptr) return BotMove::Idle;
    // A guess once the countdown has shown a second or two.
    if (!game->isWaitingForGuess() || game->getCountdown() > kCountdown - 1) return BotMove::Wait;
    // An even random number taps big, an odd one small. The point is given in world coordinates
    // and is written only when the answer is Tap.
    at = game->convertToWorldSpace(game->buttonPoint(random % 2 == 0));
    return BotMove::Tap;
}

bool GameCompareView::deliverStake(engine::Scene* scene, const void* data, unsigned short size,
                                   SocketSink* sinkIn) {
    CMD_S_CompareScore rec{};
    if (data == nullptr || size < sizeof(rec)) return false;
    // Copied into a local record because the raw bytes need not be aligned for it. Longer data is
    // accepted and the rest ignored; shorter data is refused before this point.
    std::memcpy(&rec, data, sizeof(rec));
    auto* intro =
        dynamic_cast<CompareConfirm*>(PopupLayer::findPopup(POPUP_COMPARE_CONFIRM, scene));
    if (intro == nullptr) return false;
    intro->initData(rec.lScore, sinkIn);
    return true;
}

// Returns false when the data is missing or too short or when no game popup is in the scene; the
// result is then dropped and no view state changes.
bool GameCompareView::deliverResult(engine::Scene* scene, const void* data, unsigned short size) {
    CMD_S_CompareResult rec{};
    if (data == nullptr || size < sizeof(rec)) return false;
    std::memcpy(&rec, data, sizeof(rec));
    auto* game = dynamic_cast<GameCompareView*>(PopupLayer::findPopup(POPUP_GAME_COMPARE, scene));
    if (game == nullptr) return false;
    // Byte 0 holds the card, byte 1 the outcome.
    game->start(rec.cbWin, rec.cbResult, rec.lScore);
    return true;
}

GameCompareView::GameCompareView() {
    m_ePopupID = POPUP_GAME_COMPARE;
}

void GameCompareView::registerPopup() {
    if (PopupLayer::hasPopup(POPUP_GAME_COMPARE)) return;
    PopupLayer::registerPopup(POPUP_GAME_COMPARE, [](engine::Scene* scene) -> PopupLayer* {
        auto* popup = engine::createWithInit<GameCompareView>();
        if (popup && scene) scene->addChild(popup);
        return popup;
    });
}

GameCompareView* GameCompareView::open(engine::Scene* scene) {
    registerPopup();
    return dynamic_cast<GameCompareView*>(PopupLayer::createByID(POPUP_GAME_COMPARE, scene));
}

bool GameCompareView::init() {
    if (!PopupLayer::init()) return false;
    setPopSize(engine::Size{807.f, 402.f});
    return true;
}

SocketSink* GameCompareView::sink() const {
    return m_pSocketSink != nullptr ? m_pSocketSink : SocketSink::g_pSocketSink;
}

void GameCompareView::onEnter() {
    PopupLayer::onEnter();
    addFrame("game_compare_frame.plist", true);
    addFrame("game_compare_light.plist", true);
    addFrame("duplicate_game_end_frame.plist", true);
    createFrame(engine::Size{807.f, 402.f});
    addBackButton();
    engine::Sprite* title = engine::Sprite::createWithPicture("title_gc.png");
    title->setPosition(kCx, kCy + 201.f);
    addChild(title, 5);
    // One star for each win a game can hold, 67 points apart from the centre to the right; litStar
    // lights them from index 0.
    for (int i = 0; i < kMaxWins; ++i) {
        m_pStars[i] = engine::Sprite::createWithPicture("default_star.png");
        m_pStars[i]->setPosition(kCx + 67.f * static_cast<float>(i), kCy + 130.f);
        addChild(m_pStars[i], 5);
    }
    m_pCaption = engine::Sprite::createWithPicture("gc_score_text_2.png");
    m_pCaption->setPosition(kCx - 350.f + 80.f, kCy + 130.f);
    addChild(m_pCaption, 5);
    // Shows whatever stake is known so far. CompareConfirm hands the stake over after open
    // returns, and initData then updates the label.
    m_pStakeLabel = digits(m_lStake, "numberlabel_pearlscore.png");
    // Anchored at its left edge, so a growing number extends to the right and does not run into
    // the caption.
    m_pStakeLabel->setAnchorPoint(engine::Vec2{0.f, 0.5f});
    // Right of its caption and left of the stars, at a size that keeps ten
    // digits clear of the first star.
    m_pStakeLabel->setPosition(kCx - 350.f + 170.f, kCy + 130.f);
    addChild(m_pStakeLabel, 5);

    m_pBigLight = engine::Sprite::createWithPicture("bt_gc_big_light.png");
    m_pBigLight->setPosition(buttonPoint(true));
    addChild(m_pBigLight, 4);
    m_pSmallLight = engine::Sprite::createWithPicture("bt_gc_small_light.png");
    m_pSmallLight->setPosition(buttonPoint(false));
    addChild(m_pSmallLight, 4);
    m_pBig = CreateButton("bt_gc_big.png", buttonPoint(true), kTagBig);
    m_pSmall = CreateButton("bt_gc_small.png", buttonPoint(false), kTagSmall);
    // Buttons and lights stay off through the opening; wait turns them on when the first guess is
    // due.
    setButtons(false);

    m_pCard = Card::create();
    m_pCard->setPosition(kCardAt);
    addChild(m_pCard, 6);
    m_pLights = LightControl::create(807.f - 30.f, 402.f - 30.f);
    m_pLights->setPosition(kCx, kCy);
    addChild(m_pLights, 3);
    m_pLights->setPattern(LightControl::Pattern::Opening);
    scheduleUpdate();
}

void GameCompareView::onExit() {
    unscheduleUpdate();
    PopupLayer::onExit();
}

void GameCompareView::showFinish() {
    PopupLayer::showFinish();
    // The first guess opens half a second after the popup has finished opening. Once the game has
    // left the opening status, another call must not restart the round.
    if (m_cbStatus == kStatusOpening) after(0.5f, &GameCompareView::wait);
}

// The shared position of a button, its light, its side caption and the bot's tap, so that they
// move together when it changes.
engine::Vec2 GameCompareView::buttonPoint(bool big) const {
    return big ? engine::Vec2{kCx - 20.f, kCy - 40.f} : engine::Vec2{kCx + 236.f, kCy - 40.f};
}

bool GameCompareView::isWaitingForGuess() const {
    // The big button speaks for both, since setButtons switches the two together. The null test
    // covers calls made before onEnter has built them.
    return m_cbStatus == kStatusWaiting && !m_bEnding && m_pBig != nullptr && m_pBig->isEnabled();
}

// Works before or after onEnter: the stake is stored in any case, and setStakeShown skips a label
// that does not exist yet.
void GameCompareView::initData(long long lStake, SocketSink* sinkIn) {
    if (sinkIn != nullptr) setSocketSink(sinkIn);
    m_lStake = lStake;
    setStakeShown(lStake);
}

// The delay runs as an action of this popup, and steps already queued are not cancelled when the
// game ends. A step that changes the flow, such as wait or resetWait, therefore tests m_bEnding
// itself.
void GameCompareView::after(float seconds, void (GameCompareView::*step)()) {
    runAction(
        engine::Sequence::create({engine::DelayTime::create(seconds),
                                  engine::CallFunc::create([this, step] { (this->*step)(); })}));
}

void GameCompareView::setButtons(bool enabled) {
    if (m_pBig) m_pBig->setEnabled(enabled);
    if (m_pSmall) m_pSmall->setEnabled(enabled);
    for (engine::Sprite* light : {m_pBigLight, m_pSmallLight}) {
        if (!light) continue;
        // The old blinking is stopped before the visibility is set; otherwise it would go on
        // toggling the light, and repeated calls would pile up blinks.
        light->stopAllActions();
        light->setVisible(enabled);
        if (enabled) light->runAction(engine::RepeatForever::create(engine::Blink::create(1.f, 2)));
    }
}

// State 2 is the caption while a guess is due, 1 follows a win and 0 a loss.
void GameCompareView::setCaption(int state) {
    char name[32];
    std::snprintf(name, sizeof name, "gc_score_text_%d.png", state);
    if (m_pCaption) m_pCaption->setSpriteFrame(std::string(name));
}

void GameCompareView::setStakeShown(long long value) {
    if (!m_pStakeLabel) return;
    char text[24];
    // The label's picture has digits only, so a negative value is shown without its sign.
    std::snprintf(text, sizeof text, "%lld", value < 0 ? -value : value);
    m_pStakeLabel->setString(text);
}

// Starts a round, the first or one after a win or draw. Guess, timers and the last result's
// pictures are cleared before the buttons come on, so the new countdown starts in full.
void GameCompareView::wait() {
    if (m_bEnding) return;
    m_cbStatus = kStatusWaiting;
    m_cbChoose = 255;
    m_wCountdown = kCountdown;
    m_fSecond = 0.f;
    m_fShuffle = 0.f;
    removeChildByTag(kTagResultPicture);
    removeChildByTag(kTagSideCaption);
    if (m_pCard) m_pCard->setTint(kWhite);
    if (m_pBig) m_pBig->setColor(kWhite);
    if (m_pSmall) m_pSmall->setColor(kWhite);
    setButtons(true);
    if (m_pLights) m_pLights->setPattern(LightControl::Pattern::Chase);
    // Keeps playing through the round; checkCompare and leave stop it, and a new way out of the
    // waiting state has to do so too.
    SoundUtil::sharedEngine()->playEffect(43, true);
}

void GameCompareView::update(float dt) {
    // A negative m_fCount means no counting is under way. This part stands before the waiting test
    // because the stake counts up while the result is still on show.
    if (m_fCount >= 0.f) {
        m_fCount += dt;
        const float f = m_fCount >= 0.5f ? 1.f : m_fCount / 0.5f;
        // Halfway from 100 to 200, after 0.25 s, f is 0.5 and the label reads 150.
        setStakeShown(m_lShownFrom + static_cast<long long>((m_lShownTo - m_lShownFrom) * f));
        if (f >= 1.f) m_fCount = -1.f;
    }
    if (!isWaitingForGuess()) return;
    m_fShuffle += dt;
    // Catches up after a slow frame: 0.35 s turns three cards and carries about 0.05 s over to the
    // next frame.
    while (m_fShuffle >= 0.1f) {
        m_fShuffle -= 0.1f;
        // These faces are for show and have no bearing on the result; the real card arrives in
        // start. nrand48 keeps its state in m_rng. Rank 1..13 and suit 1..4 always make a card
        // that setCard can draw.
        const int rank = 1 + static_cast<int>(nrand48(m_rng) % 13);
        const int suit = 1 + static_cast<int>(nrand48(m_rng) % 4);
        if (m_pCard) m_pCard->setCard(static_cast<uint8_t>(rank + 16 * suit));
        SoundUtil::sharedEngine()->playEffect(44);
    }
    m_fSecond += dt;
    // The state is tested again on each pass because leave, called below at zero, ends the wait; a
    // long frame must not count on after that.
    while (m_fSecond >= 1.f && isWaitingForGuess()) {
        m_fSecond -= 1.f;
        if (m_wCountdown > 0) --m_wCountdown;
        if (m_wCountdown >= 1 && m_wCountdown <= 3) {
            // A digit lives 0.3 + 0.5 + 0.2 = 1 s, as long as its turn. Removing the old one by
            // tag avoids two on top of each other when frames come late.
            removeChildByTag(kTagCountdownDigit);
            char name[24];
            std::snprintf(name, sizeof name, "gc_time_%d.png", m_wCountdown);
            engine::Sprite* digit = engine::Sprite::createWithPicture(name);
            digit->setPosition(kCardAt);
            digit->setScale(0.2f);
            addChild(digit, 9, kTagCountdownDigit);
            digit->runAction(engine::Sequence::create(
                {engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, 1.f)),
                 engine::DelayTime::create(0.5f), engine::FadeOut::create(0.2f),
                 engine::RemoveSelf::create()}));
            SoundUtil::sharedEngine()->playEffect(25);
        }
        // Time running out is not a guess: no card is drawn, and the player leaves with what the
        // earlier cards paid.
        if (m_wCountdown == 0) leave();
    }
}

void GameCompareView::callbackBt(int tag) {
    if (tag == kTagBig || tag == kTagSmall) {
        checkCompare(tag == kTagBig);
        return;
    }
    if (tag == PopupTags::kBackButton) {
        // The back button (or a tap outside) leaves only while a guess is due.
        if (isWaitingForGuess()) leave();
        return;
    }
    PopupLayer::callbackBt(tag);
}

void GameCompareView::checkCompare(bool big) {
    // A tap counts once per round. The buttons go off here and the status changes below, so a
    // second tap fails this test.
    if (!isWaitingForGuess() || m_wCountdown == 0) return;
    setButtons(false);
    removeChildByTag(kTagCountdownDigit);
    // The same values as kChooseBig and kChooseSmall in CompareControl, sent as they are;
    // playResult reads them again to find the chosen button.
    m_cbChoose = big ? 1 : 0;
    engine::MenuItem* chosen = big ? m_pBig : m_pSmall;
    chosen->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.08f, 1.15f),
         engine::EaseBounceOut::create(engine::ScaleTo::create(0.2f, 1.f))}));
    SoundUtil::sharedEngine()->playEffect(48);
    SoundUtil::sharedEngine()->stopEffect(43);
    m_cbStatus = kStatusResult;  // no second guess until the answer is shown
    if (SocketSink* s = sink()) s->SendChooseResult(m_cbChoose);
}

void GameCompareView::start(unsigned char cbCard, unsigned char cbOutcome, long long lCoins) {
    if (m_bEnding) return;
    m_cbStatus = kStatusResult;
    m_cbCard = cbCard;
    m_cbResult = cbOutcome;
    // Holds the stake of the card just settled, not the doubled one for the next card. From 100, a
    // win leaves 100 here and the second win brings 200, so later code doubles it where it needs
    // the next stake. A draw moves no coins and keeps the value.
    if (lCoins != 0) m_lStake = lCoins < 0 ? -lCoins : lCoins;
    m_lTotal += lCoins;
    if (cbOutcome == 1) ++m_wWinCount;
    playResult();
}

void GameCompareView::playResult() {
    setButtons(false);
    if (m_pCard) m_pCard->setCard(m_cbCard);
    const int rank = m_cbCard & 0x0f;
    // The light and caption follow the side of the drawn card, not the guess. A 7 belongs to
    // neither side and gets none.
    if (rank != 7) {
        const bool big = rank >= 8;
        engine::Sprite* light = big ? m_pBigLight : m_pSmallLight;
        light->stopAllActions();
        // setButtons has just hidden both lights, so the drawn side's light is shown again, now
        // without blinking.
        light->setVisible(true);
        engine::Sprite* caption =
            engine::Sprite::createWithPicture(big ? "gc_big_font.png" : "gc_small_font.png");
        caption->setPosition(buttonPoint(big) + engine::Vec2{0.f, 70.f});
        addChild(caption, 7, kTagSideCaption);
        if (m_cbResult == 0) {
            // Comes after setCard, which has just rebuilt the face; an earlier tint would be lost
            // on it.
            if (m_pCard) m_pCard->setTint(kGrey);
            engine::MenuItem* chosen = m_cbChoose == 1 ? m_pBig : m_pSmall;
            if (chosen) chosen->setColor(kGrey);
        }
    }
    if (m_pLights) {
        m_pLights->setPattern(m_cbResult == 0   ? LightControl::Pattern::Lost
                              : m_cbResult == 2 ? LightControl::Pattern::Draw
                                                : LightControl::Pattern::Won);
    }
    SoundUtil::sharedEngine()->playEffect(m_cbResult == 0 ? 42 : 41);
    // The three delays all count from now and are not chained: the result picture at 0.4 s, stars
    // and stake at 0.9 s, the next round at 2.9 s. The stake counts for 0.5 s, until about 1.4 s,
    // so it has settled before resetWait runs.
    after(0.4f, &GameCompareView::dropResultPicture);
    after(0.9f, &GameCompareView::showStars);
    after(2.9f, &GameCompareView::resetWait);
}

void GameCompareView::dropResultPicture() {
    char name[24];
    // An outcome above 2 uses the draw picture.
    std::snprintf(name, sizeof name, "gc_result_%d.png", m_cbResult > 2 ? 2 : m_cbResult);
    engine::Sprite* result = engine::Sprite::createWithPicture(name);
    result->setPosition(kCardAt);
    result->setScale(3.f);
    result->setRotation(m_cbResult == 2 ? 0.f : -45.f);
    addChild(result, 8, kTagResultPicture);
    result->runAction(engine::ScaleTo::create(0.3f, 1.f));
    SoundUtil::sharedEngine()->playEffect(48);
}

void GameCompareView::litStar(int index) {
    if (index < 0 || index >= kMaxWins || !m_pStars[index]) return;
    m_pStars[index]->setSpriteFrame(std::string("light_star.png"));
    m_pStars[index]->setScale(1.6f);
    m_pStars[index]->runAction(engine::ScaleTo::create(0.3f, 1.f));
}

void GameCompareView::showStars() {
    // Leaving here keeps stars, caption and shown stake as they were. After a win from 100 and
    // then a draw, the label still reads 200, although m_lStake is 100.
    if (m_cbResult == 2) return;  // a draw changes nothing
    if (m_cbResult == 1) {
        // start has already counted this win, so the first win lights index 0.
        litStar(m_wWinCount - 1);
        SoundUtil::sharedEngine()->playEffect(70);
    } else {
        for (engine::Sprite* star : m_pStars) {
            if (!star) continue;
            star->setSpriteFrame(std::string("default_star.png"));
            star->runAction(engine::Sequence::create(
                {engine::ScaleTo::create(0.15f, 1.4f), engine::ScaleTo::create(0.15f, 1.f)}));
        }
    }
    m_lShownFrom = m_lStake;
    // A win counts the label up to the stake of the next card, for example from 100 to 200. After
    // a loss both ends are equal and the number stands still.
    m_lShownTo = m_cbResult == 1 ? 2 * m_lStake : m_lStake;
    m_fCount = 0.f;
    if (m_pStakeLabel) {
        m_pStakeLabel->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(0.15f, 1.3f), engine::ScaleTo::create(0.15f, 1.f)}));
    }
    setCaption(m_cbResult == 1 ? 1 : 0);
    SoundUtil::sharedEngine()->playEffect(50);
}

void GameCompareView::resetWait() {
    if (m_bEnding) return;
    setCaption(2);
    if (m_cbResult == 0) {
        showEndScore(false, m_lStake);
    } else if (m_wWinCount >= kMaxWins || (m_cbResult == 1 && 2 * m_lStake > kMaxStake)) {
        showEndScore(true, 2 * m_lStake);
    } else {
        wait();
    }
}

// Reached from the countdown and the back button, both while a guess is due. A loss ends the game
// before that, so without a win nothing but draws has happened and the total is 0; the popup then
// closes without an end screen or score update.
void GameCompareView::leave() {
    if (m_bEnding) return;
    setButtons(false);
    SoundUtil::sharedEngine()->stopEffect(43);
    if (m_wWinCount >= 1) {
        // The amount is the opening stake plus the winnings. After three wins from 100, m_lStake
        // is 400 and the winnings are 100 + 200 + 400 = 700, so 800 is shown. m_bEnding must still
        // be false here, or showEndScore would return at once.
        showEndScore(true, 2 * m_lStake);
        return;
    }
    m_bEnding = true;
    if (!m_bCounted) {
        m_bCounted = true;
        ++totals().games;
        totals().won += m_lTotal;
    }
    if (SocketSink* s = sink()) s->SendCompareContinue(0);
    actionMin(true);
}

// The flag picks the pictures and amount is displayed as given; the coins themselves are reported
// later by viewOut from m_lTotal.
void GameCompareView::showEndScore(bool won, long long amount) {
    if (m_bEnding) return;
    m_bEnding = true;
    setButtons(false);
    m_pBlack = engine::LayerColor::create(engine::Color4B{0, 0, 0, 0});
    addChild(m_pBlack, 30, kTagEnd);
    m_pBlack->runAction(engine::FadeTo::create(0.2f, 200));
    engine::Sprite* banner = engine::Sprite::createWithPicture("m_compare_game_end.png");
    banner->setPosition(kCx, kCy + 110.f);
    banner->setScale(0.1f);
    addChild(banner, 31);
    banner->runAction(engine::EaseElasticOut::create(engine::ScaleTo::create(0.6f, 1.f)));
    engine::Sprite* word = engine::Sprite::createWithPicture(won ? "m_win.png" : "m_lose.png");
    char text[24];
    std::snprintf(text, sizeof text, "%lld", amount);
    engine::LabelAtlas* number =
        digits(std::string(text), won ? "numberlabel_win.png" : "numberlabel_lost.png");
    number->setAnchorPoint(engine::Vec2{0.5f, 0.5f});
    word->setPosition(kCx - 800.f, kCy + 10.f);
    number->setPosition(kCx + 800.f, kCy - 80.f);
    addChild(word, 32);
    addChild(number, 32);
    for (engine::Node* n : {static_cast<engine::Node*>(word), static_cast<engine::Node*>(number)}) {
        // Word and number cross from opposite sides. Each covers 800 points to the centre, rests,
        // and goes on in the same direction until it is out.
        const float dx = n == word ? 800.f : -800.f;
        n->runAction(engine::Sequence::create(
            {engine::EaseOut::create(engine::MoveBy::create(0.7f, engine::Vec2{dx, 0.f}), 2.f),
             engine::DelayTime::create(0.5f),
             engine::EaseIn::create(engine::MoveBy::create(0.7f, engine::Vec2{dx, 0.f}), 2.f)}));
    }
    // Chosen by the last card, not by the won flag: leaving after a win and then a draw shows the
    // win pictures with the draw's sound.
    const int sound = m_cbResult == 1 ? 39 : m_cbResult == 0 ? 45 : 69;
    SoundUtil::sharedEngine()->playEffect(sound);
    m_pBlack->runAction(
        engine::Sequence::create({engine::DelayTime::create(1.9f), engine::FadeTo::create(1.f, 255),
                                  engine::CallFunc::create([this] { viewOut(); })}));
}

void GameCompareView::viewOut() {
    if (!m_bCounted) {
        m_bCounted = true;
        ++totals().games;
        totals().won += m_lTotal;
    }
    if (SocketSink* s = sink()) {
        // Sent after a loss or the last possible win as well, when CompareControl has already
        // closed its game and just returns 0.
        s->SendCompareContinue(0);
        // Reports the net of the whole game: a win of 100 followed by a loss of 200 gives -100.
        s->UpdateScore(true, false, static_cast<long>(m_lTotal), 0);
    }
    // Comes last, after the sink calls and the tally, because no member may be relied on once the
    // popup is removed.
    onRemove();
}
