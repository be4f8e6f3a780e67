/*
 * Draws the score display on a GameViewLayer and keeps it in step with the coins, pearls, level
 * and experience held there. build creates the parts; later changes arrive through direct calls or
 * the "change_user_info" notification, and update does the work of each frame. Coins have two
 * labels: the visible one jumps to the current total, while a hidden one rolls after it and feeds
 * the colour bands. A level-up goes from updateExpression through levelUp to drawLevelupEff, with
 * GameViewLayer::m_bLevelup holding the bar still in between. The panel is no node itself, so its
 * parts hang on the layer or the scene, many of them found again by tag.
 */
#include "Classes/view/score/ScorePanel.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "Classes/common/LocalDataUtil.h"
#include "Classes/common/SoundUtil.h"
#include "Classes/core/CMD_Fish.h"
#include "Classes/screenbase/GameGlobal.h"
#include "Classes/screenbase/GameViewLayer.h"
#include "Classes/screenbase/TextFit.h"
#include "Classes/server/accounts/FishHelper.h"
#include "Classes/server/game/FishesManageServer.h"
#include "Classes/shell/popup/ToolTips.h"
#include "Classes/view/score/LevelUpPopup.h"
#include "Classes/view/score/LightCircle.h"
#include "Classes/view/score/LowAwardLayer.h"
#include "Classes/view/score/NumberUtil.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scene.h"
#include "engine/graphics/LabelAtlas.h"
#include "engine/graphics/LabelTTF.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Sprite.h"
#include "engine/platform/Log.h"

namespace {
const char* const kFont = "BAUHAUSB.ttf";
const char* const kCoinDigits = "numberlabel_double_small.png";
const char* const kPearlDigits = "numberlabel_pearlscore.png";
ScorePanel* s_pCurrent = nullptr;

// Copies no more than the smaller of packet and record. A 4-byte packet for a 16-byte record fills
// the first 4 bytes and leaves the rest as initialised; a longer packet is cut. T has to be a
// plain record, since its bytes are overwritten directly.
template <class T>
T readRecord(const void* data, unsigned short size) {
    T out{};
    if (data) std::memcpy(&out, data, std::min<std::size_t>(size, sizeof(T)));
    return out;
}

// A picture button whose press calls back with its tag; the menu carries the
// tag and sits at the button's point, so the tag's child gives the position.
engine::Menu* pictureButton(engine::Node* parent, const char* picture, const engine::Vec2& at,
                            int tag, int z, std::function<void(int)> onPress) {
    // The pressed look is the same picture tinted grey, so a button needs one picture file only.
    engine::Sprite* pressed = engine::Sprite::createWithPicture(picture);
    pressed->setColor(engine::Color3B{180, 180, 180});
    auto* item = engine::MenuItemSprite::create(engine::Sprite::createWithPicture(picture), pressed,
                                                [tag, onPress = std::move(onPress)](engine::Ref*) {
                                                    if (onPress) onPress(tag);
                                                });
    item->setTag(tag);
    engine::Menu* menu = engine::Menu::create({item});
    menu->setPosition(at);
    parent->addChild(menu, z, tag);
    return menu;
}
}  // namespace

ScorePanel::ScorePanel(GameViewLayer* layer) : m_pLayer(layer) {
    // The panel constructed last is the current one.
    s_pCurrent = this;
    // When the bar reports its end, the level and experience are read afresh; the 0 carries no
    // meaning, as updateExpression ignores its argument.
    m_exp.setOnEnd([this] { updateExpression(0); });
}

ScorePanel::~ScorePanel() {
    // A newer panel may have taken the place already, for instance when it is made before the old
    // one goes; its pointer must then stay.
    if (s_pCurrent == this) s_pCurrent = nullptr;
    // The key has to be the object build registered with, and it still exists here because members
    // are destroyed after this body. An observer left behind would call into a dead panel.
    engine::NotificationCenter::getInstance().removeAllObservers(m_pCoinScroll.get());
}

ScorePanel* ScorePanel::current() {
    return s_pCurrent;
}

void ScorePanel::build() {
    if (!m_pLayer) return;
    // The scrolls are made before any drawing, but get their labels only further down, once
    // drawBottom and updateScore have created them.
    m_pCoinScroll = GameScoreHelper::create();
    m_pPearlScroll = GameScoreHelper::create();
    drawBottom();
    drawTop();
    // With show false this only creates the hidden coin label. It needs m_ptMoney, so it has to
    // come after drawBottom.
    updateScore(false, 0);
    m_pCoinScroll->setLabel(m_pHiddenCoin, &UserGameInfo::lStartScore);
    m_pPearlScroll->setLabel(m_pPearlLabel, &UserGameInfo::lPearl);
    initParticle();

    char flag[8] = {0};
    // No stored flag, or an empty one, means that the notice has not been shown yet; the "1"
    // written at the end of this block keeps it away from then on.
    if (LocalDataUtil::getFirstTipsInfo(flag, sizeof flag) <= 0 || flag[0] == '\0') {
        engine::Sprite* notice = engine::Sprite::createWithPicture("notice_bg.png");
        notice->setPosition(GameViewLayer::offCenterX(0.f), GameViewLayer::offCenterY(0.f));
        engine::LabelTTF* text =
            engine::LabelTTF::create(GameViewLayer::GetText("message_layer_tips_15"), kFont, 35);
        text->setPosition(notice->getContentSize().width * 0.5f,
                          notice->getContentSize().height * 0.5f);
        fitLabel(text, insideOf(notice, 16.f));  // wraps, or shrinks, inside its plate
        notice->addChild(text);
        // Lets the text fade together with its plate; otherwise FadeOut would act on the plate
        // alone.
        notice->setCascadeOpacityEnabled(true);
        m_pLayer->addChild(notice, 1024, kTagFirstNotice);
        notice->runAction(
            engine::Sequence::create({engine::DelayTime::create(5.f), engine::FadeOut::create(1.f),
                                      engine::RemoveSelf::create()}));
        LocalDataUtil::setFirstTipsInfo("1");
    }

    // The helper object is the observer key: the panel has no node of its own.
    engine::NotificationCenter::getInstance().addObserver(
        m_pCoinScroll.get(), "change_user_info", [this](engine::Ref*) {
            // The refresh runs from the layer's scheduler with no delay, not inside the sender's
            // call, so the sender finishes its own work first.
            m_pLayer->scheduleOnce([this](float) { changeUserInfo(); }, 0.f,
                                   "score_change_user_info");
        });
}

void ScorePanel::setSocketSink(SocketSink* sink) {
    // Works in either order with build: a sink set early is kept for the relief layer that drawTop
    // creates, a later one is handed to the existing layer.
    m_pSocketSink = sink;
    if (LowAwardLayer* relief = getLowAwardLayer()) relief->setSocketSink(sink);
}

// --- drawing ---

void ScorePanel::drawBottom() {
    // m_ptMoney is the anchor of this row: the coin total, the menu and add buttons and the pearl
    // plate take coordinates from it, so it is fixed before they are placed.
    GameViewLayer* ui = m_pLayer;
    const auto onPress = [this](int tag) { callbackBt(tag); };
    const engine::Vec2 shopAt{GameViewLayer::offLeft(72.f), GameViewLayer::offBottom(45.f)};
    m_pLight = LightCircle::create();
    m_pLight->setPosition(shopAt);
    // Starts without rings; update adds them when the coins are low.
    m_pLight->show(false);
    ui->addChild(m_pLight, 0, kTagLight);
    pictureButton(ui, "bt_infull.png", shopAt, kTagShop, 10, onPress);

    engine::Sprite* face = engine::Sprite::createWithPicture("gunbar_face.png");
    face->setAnchorPoint(engine::Vec2{0.5f, 0.f});
    face->setPosition(568.f, GameViewLayer::bottom());
    ui->addChild(face, -1);

    // Made only to measure the picture, and never added to the layer. menuProbe and add below
    // serve the same purpose.
    engine::Sprite* probe = engine::Sprite::createWithPicture("money_bg.png");
    const float moneyHalf = GameViewLayer::width(probe, true);
    m_ptMoney =
        engine::Vec2{GameViewLayer::offCenterX(moneyHalf + 130.f), GameViewLayer::offBottom(47.f)};
    // The button point stays at zero until it is known whether the add button fits. If it does
    // not, zero keeps updateColor from drawing the buttons.
    m_color.init(ui, m_ptMoney, engine::Vec2::ZERO);
    m_color.setButtonHandler(onPress);
    m_color.createScoreBG(0);
    engine::Sprite* coin = engine::Sprite::createWithPicture("coin_icon.png");
    coin->setPosition(m_ptMoney.x - 130.f, m_ptMoney.y);
    ui->addChild(coin, 1024);

    m_pCoinLabel = NumberUtil::createNumberLabel(
        static_cast<long long>(std::max<int64_t>(0, GameViewLayer::getScore())), kCoinDigits);
    // The right end is the fixed point, so a longer number grows to the left, away from the add
    // button.
    m_pCoinLabel->setAnchorPoint(engine::Vec2{1.f, 0.5f});
    m_pCoinLabel->setPosition(m_ptMoney + engine::Vec2{90.f, 0.f});
    ui->addChild(m_pCoinLabel, 1024);
    m_lShownCoins = GameViewLayer::getScore();

    engine::Sprite* menuProbe = engine::Sprite::createWithPicture("bt_menu.png");
    float menuX = GameViewLayer::offRight(-60.f);
    // The menu button must clear the money plate. With the plate's centre at 700, a half width of
    // 150 and a menu half width of 40, it stands at 890 or further right.
    const float minX = m_ptMoney.x + moneyHalf + GameViewLayer::width(menuProbe, true);
    if (minX > menuX) menuX = minX;
    pictureButton(ui, "bt_menu.png", engine::Vec2{menuX, GameViewLayer::offBottom(45.f)}, kTagMenu,
                  30, onPress);

    const engine::Vec2 addAt{m_ptMoney.x + moneyHalf - 25.f, m_ptMoney.y};
    // The add button needs 50 units up to the centre of the menu button. By the placing above, the
    // gap is at least half the menu picture plus 25.
    if (menuX - addAt.x >= 50.f) {
        m_color.setPoints(m_ptMoney, addAt);
        m_color.createScoreMenu(0);
        // The total ends left of the add button rather than under it.
        engine::Sprite* add = engine::Sprite::createWithPicture("bt_add_money.png");
        const float right = addAt.x - GameViewLayer::width(add, true) - 4.f;
        // Moves the total only to the left: where it already ends before the add button, it stays.
        if (right < m_pCoinLabel->getPositionX()) m_pCoinLabel->setPositionX(right);
    }

    engine::Sprite* pearlBg = engine::Sprite::createWithPicture("pear_bg.png");
    pearlBg->setScale(0.8f);
    const float pearlX = GameViewLayer::offLeft(GameViewLayer::width(pearlBg, true) + 140.f);
    pearlBg->setPosition(pearlX, m_ptMoney.y);
    ui->addChild(pearlBg, 0, kTagPearlBg);
    engine::Sprite* diamond = engine::Sprite::createWithPicture("diamond.png");
    diamond->setScale(0.6f);
    diamond->setPosition(pearlX - 70.f, m_ptMoney.y);
    // Shares the plate's tag and is added after it; getPearlBackgroundPoint looks that tag up for
    // the position of the plate.
    ui->addChild(diamond, 0, kTagPearlBg);
    // The label does not exist yet, so this first call takes the whole total, where later calls
    // take a change.
    drawPearl(std::max<int64_t>(0, GameViewLayer::getPearl()));
}

void ScorePanel::drawTop() {
    drawUserLevel();
    drawLevel();
    updateExpression(0);
    // Keeps a relief layer that is already there, with its running count-down, instead of stacking
    // a second one.
    if (!m_pLayer->getChildByTag(LowAwardLayer::kTag)) {
        LowAwardLayer* relief = LowAwardLayer::create();
        if (relief) {
            relief->setSocketSink(m_pSocketSink);
            m_pLayer->addChild(relief, LowAwardLayer::kZOrder, LowAwardLayer::kTag);
        }
    }
}

void ScorePanel::drawUserLevel() {
    engine::Sprite* bg = engine::Sprite::createWithPicture("user_info_bg.png");
    const engine::Vec2 at{GameViewLayer::offLeft(GameViewLayer::width(bg, true) + 70.f),
                          GameViewLayer::offTop(-52.f - GameViewLayer::height(bg, true))};
    bg->setPosition(at);
    m_pLayer->addChild(bg, 0);
    // The level badge carries the level number: left of the experience bar,
    // never over it, and never past the screen's left edge.
    engine::Sprite* head = engine::Sprite::createWithPicture("user_info_bg1.png");
    // Only measured here; the visible bar belongs to m_exp.
    engine::Sprite* bar = engine::Sprite::createWithPicture("level_progress.png");
    const float half = GameViewLayer::width(head, true);
    const float barLeft = GameViewLayer::offLeft(kBarCentreX) - GameViewLayer::width(bar, true);
    // The wanted place is at.x - 155, the bar caps it on the right, and the screen edge is applied
    // last, so it wins. With 60 wanted, a half width of 40, the bar starting at 90 and the screen
    // at 0, the result is min(60, 50) = 50, and 50 is not below 40.
    const float x = std::max(GameViewLayer::offLeft(half), std::min(at.x - 155.f, barLeft - half));
    head->setPosition(x, GameViewLayer::offTop(kBarFromTop));
    m_pLayer->addChild(head, 800);
}

void ScorePanel::drawLevel() {
    // All three tags are cleared, because a player who has become VIP has a picture where the text
    // title was, and a badge that did not exist before.
    for (int tag : {kTagLevel, kTagTitle, kTagVip})
        while (engine::Node* n = m_pLayer->getChildByTag(tag)) n->removeFromParent();
    // updateExpression compares the current level with this one to notice a level-up, so drawLevel
    // has to run before it; otherwise a mere redraw would count as a new level.
    m_iShownLevel = GameViewLayer::getLevel();
    engine::LabelAtlas* level = NumberUtil::createNumberLabel(static_cast<long>(m_iShownLevel),
                                                              "numberlabel_locklevel.png");
    level->setPosition(GameViewLayer::offLeft(50.f), GameViewLayer::offTop(-73.f));
    m_pLayer->addChild(level, 801, kTagLevel);

    int vip = 0;
    // Without a server object vip stays 0 and the plain text title is used.
    if (FishSpace::FishesManageServer* server = FishSpace::FishesManageServer::share(false))
        vip = server->GetUserScoreStatus()->nVipLevel;
    char name[32];
    if (vip < 1) {
        std::snprintf(name, sizeof name, "desi_%ld", static_cast<long>(m_iShownLevel));
        engine::LabelTTF* title = engine::LabelTTF::create(GameViewLayer::GetText(name), kFont, 30);
        // A long title stays on screen: its left edge never passes 8 units in.
        const float half = title->getContentSize().width * 0.5f;
        // A half width of 60 gives 8 + 60 = 68, so the centre stays at 85; a half width of 120
        // moves it to 128.
        title->setPosition(
            std::max(GameViewLayer::offLeft(85.f), GameViewLayer::offLeft(8.f) + half),
            GameViewLayer::offTop(-35.f));
        // Above the level badge: the badge's top would otherwise hide the marks
        // some languages write below the line (the Thai titles lose a vowel).
        m_pLayer->addChild(title, kTitleTextZ, kTagTitle);
    } else {
        std::snprintf(name, sizeof name, "vip_num_%d.png", vip);
        engine::Sprite* vipPic = engine::Sprite::createWithPicture(name);
        vipPic->setPosition(GameViewLayer::offLeft(76.f), GameViewLayer::offTop(-38.f));
        m_pLayer->addChild(vipPic, 10, kTagVip);
        // The same "desi_" number is a text key for ordinary players and a picture name for VIPs,
        // so a new level needs both.
        std::snprintf(name, sizeof name, "desi_%ld.png", static_cast<long>(m_iShownLevel));
        engine::Sprite* title = engine::Sprite::createWithPicture(name);
        title->setPosition(GameViewLayer::offLeft(180.f), GameViewLayer::offTop(-38.f));
        m_pLayer->addChild(title, 10, kTagTitle);
    }
}

void ScorePanel::updateScore(bool show, long long value) {
    // A shown change of 0 is reported as a failed check and then ignored by the last test below.
    if (show && value == 0) engine::logCheckFailed(__FILE__, "updateScore", __LINE__);
    if (!m_pHiddenCoin) {
        UserGameInfo* record = GameViewLayer::m_pUserGameInfo;
        const long long start = record ? std::max<long long>(0, record->lStartScore) : 0;
        m_pHiddenCoin = NumberUtil::createNumberLabel(start, kCoinDigits);
        m_pHiddenCoin->setAnchorPoint(engine::Vec2{1.f, 0.5f});
        // The label is invisible, yet its place matters: getCoinPoint returns it, and the plus
        // numbers and the count-down plate are placed from there.
        m_pHiddenCoin->setPosition(GameViewLayer::offCenterX(360.f), m_ptMoney.y);
        m_pHiddenCoin->setVisible(false);
        m_pLayer->addChild(m_pHiddenCoin, 1, kTagHiddenCoin);
    }
    if (show && value != 0 && m_pCoinScroll)
        m_pCoinScroll->addScoreFrag(static_cast<int32_t>(value), 0.5f);
}

// --- coins and pearls ---

void ScorePanel::setCoinText(long long coins) {
    // Keeps the number as given, even a negative one, while the label shows at least 0.
    m_lShownCoins = coins;
    if (!m_pCoinLabel) return;
    char text[24];
    std::snprintf(text, sizeof text, "%lld", coins < 0 ? 0LL : coins);
    m_pCoinLabel->setString(text);
}

// The value only chooses the sound. The label takes its number from GameViewLayer::getScore, so it
// changes only if that total has changed.
void ScorePanel::addScore(long long value, bool kind) {
    const uint16_t cannon = GameViewLayer::getCannon();
    // The second argument is the win in multiples of the cannon: 500 with a cannon of 50 gives 10.
    // A cannon of 0 gives 0 instead of a division by zero.
    SoundUtil::sharedEngine()->playScore(kind ? 1 : 0,
                                         cannon ? static_cast<int>(value / cannon) : 0, value);
    updateScoreLabel();
}

void ScorePanel::updateScoreLabel() {
    const long long coins = GameViewLayer::getScore();
    setCoinText(coins);
    // The hidden label (the colour bands) rolls after the server's coins.
    if (m_pCoinScroll && m_pHiddenCoin) {
        // Measured against the scroll's own total: 1200 coins against 1000 give a step of 200, and
        // a loss gives a negative one.
        const long long behind = std::max<long long>(0, coins) - m_pCoinScroll->getTotalScore();
        // One change holds 32 bits: a larger gap rolls in its largest part.
        const long long step = std::clamp<long long>(behind, INT32_MIN, INT32_MAX);
        // A gap of 3,000,000,000 goes in as 2,147,483,647; the next call measures the gap again.
        if (step != 0) m_pCoinScroll->addScoreFrag(static_cast<int32_t>(step), 0.3f);
    }
}

void ScorePanel::changeUserInfo() {
    FishSpace::FishesManageServer* server = FishSpace::FishesManageServer::share(false);
    // Both the server object and the local record are needed for the copy; without them the labels
    // are refreshed from the values already held.
    if (server && GameViewLayer::m_pUserGameInfo) {
        const UserScoreStatus* status = server->GetUserScoreStatus();
        GameViewLayer::setScore(status->lUserScore);
        GameViewLayer::setPearl(status->lUserPearl);
    }
    const long long coins = std::max<int64_t>(0, GameViewLayer::getScore());
    if (m_pHiddenCoin) {
        // Stopped before the text is set, as a roll still running would write its own number over
        // it. setLabel then ties the scroll to the label and record again.
        if (m_pCoinScroll) m_pCoinScroll->stop();
        char text[24];
        std::snprintf(text, sizeof text, "%lld", coins);
        m_pHiddenCoin->setString(text);
        if (m_pCoinScroll) m_pCoinScroll->setLabel(m_pHiddenCoin, &UserGameInfo::lStartScore);
    }
    setCoinText(GameViewLayer::getScore());
    // LowAwardLayer::callbackServerLow raises this flag, so a refresh after a paid relief claim
    // brings the coin rain.
    if (GameGlobal::getInstance()->m_bCelebrate) {
        SoundUtil::sharedEngine()->playCoinRain();
        showParticle(1);
    }
}

long long ScorePanel::getTotalScore() const {
    return m_pCoinScroll ? m_pCoinScroll->getTotalScore() : 0;
}

// The argument has two meanings: the total while there is no label, the change to roll in once
// there is one.
void ScorePanel::drawPearl(long long delta) {
    if (m_pPearlLabel) {
        if (!m_pPearlScroll) return;
        // Each pearl adds 0.02 seconds, so 10 pearls roll for 0.2 seconds, up to the limit of the
        // helper. The absolute value makes a loss roll as long as a gain.
        const float seconds =
            std::min(GameScoreHelper::kMaxSeconds, float(std::llabs(delta)) * 0.02f);
        m_pPearlScroll->addScoreFrag(static_cast<int32_t>(delta), seconds);
        return;
    }
    m_pPearlLabel = NumberUtil::createNumberLabel(delta, kPearlDigits);
    m_pPearlLabel->setAnchorPoint(engine::Vec2{1.f, 0.5f});
    m_pPearlLabel->setPosition(getPearlBackgroundPoint() +
                               engine::Vec2{getPearlBackgroundHalfWidth() - 40.f, 0.f});
    m_pLayer->addChild(m_pPearlLabel, 0, kTagPearl);
}

// --- level and experience ---

long long ScorePanel::getLevelNeed() const {
    return ExpressionBar::levelNeed(GameViewLayer::getLevel());
}

void ScorePanel::updateExpression(int /*value*/) {
    // While a level-up is on show the bar is left alone. Without this, each call would still find
    // the old m_iShownLevel and open the popup again.
    if (GameViewLayer::m_bLevelup) return;
    const int level = GameViewLayer::getLevel();
    const bool changed = level != m_iShownLevel;
    if (changed) levelUp();
    // On a level-up the bar runs to its full length instead of the fraction of the new level;
    // drawLevelupEff brings that fraction later.
    const int fill = changed ? ExpressionBar::kFull
                             : ExpressionBar::fillOf(GameViewLayer::getExpression(), level);
    m_exp.setFill(
        m_pLayer,
        engine::Vec2{GameViewLayer::offLeft(kBarCentreX), GameViewLayer::offTop(kBarFromTop)}, fill,
        changed);
}

void ScorePanel::levelUp() {
    // Set before anything opens, so an opener that calls back into updateExpression returns there
    // at once.
    GameViewLayer::m_bLevelup = true;
    // A handler that has been set replaces the standard popup entirely.
    if (m_openLevelUp) {
        m_openLevelUp();
        return;
    }
    if (engine::Scene* scene = m_pLayer->getScene()) LevelUpPopup::open(scene);
}

void ScorePanel::drawLevelupEff() {
    // The order counts: with the flag still up updateExpression would return at once, and without
    // drawLevel before it, it would see the level as changed and start another level-up.
    GameViewLayer::m_bLevelup = false;
    drawLevel();
    updateExpression(0);
}

void ScorePanel::addLevelUpScore(long long coins, long long pearls) {
    addScore(coins);  // the coin label shows the server's total
    // Pearls are passed as a change, unlike the coins, so the label must not have counted them
    // yet.
    if (pearls != 0) drawPearl(pearls);
}

// --- numbers and tips ---

void ScorePanel::addNum(const engine::Vec2& point, long value, const char* prefix) {
    char text[40];
    std::snprintf(text, sizeof text, "%s%ld", prefix ? prefix : "", value);
    engine::LabelTTF* label = engine::LabelTTF::create(text, kFont, 30);
    label->setColor(engine::Color3B{255, 215, 0});
    label->setPosition(point);
    m_pLayer->addChild(label, 10);
    // Grows and shrinks in 0.6 seconds, rests for 1, then rises and fades in 0.4: two seconds in
    // all. RemoveSelf stands last so that finished numbers do not pile up on the layer.
    label->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.3f, 2.f), engine::ScaleTo::create(0.3f, 1.f),
         engine::DelayTime::create(1.f),
         engine::Spawn::create({engine::MoveBy::create(0.4f, engine::Vec2{0.f, 50.f}),
                                engine::FadeOut::create(0.4f)}),
         engine::RemoveSelf::create()}));
}

void ScorePanel::addAddsignNum(long long value, bool atCoins) {
    engine::Vec2 at;
    if (atCoins)
        at = getCoinPoint() + engine::Vec2{-85.f, 48.f};
    else
        at = getPearlBackgroundPoint() + engine::Vec2{getPearlBackgroundHalfWidth() - 38.f, 32.f};
    addNum(at, static_cast<long>(value), "+");
}

void ScorePanel::addTip(const engine::Vec2& point, const std::string& text, int /*style*/) {
    // One tip at a time: the same text lets the old tip run on, a different one replaces it.
    if (auto* old = dynamic_cast<ToolTips*>(m_pLayer->getChildByTag(kTagTip))) {
        if (old->CheckSameString(text)) return;
        old->removeFromParent();
    }
    ToolTips* tip = ToolTips::create(m_pLayer);
    if (!tip) return;
    // The tag is what lets the next call find this tip.
    tip->setTag(kTagTip);
    tip->tip(point, text, true, false);
}

// --- relief ---

void ScorePanel::lowReceiveInitData(long, unsigned char*, long*, long*) {}

LowAwardLayer* ScorePanel::getLowAwardLayer() const {
    return dynamic_cast<LowAwardLayer*>(m_pLayer->getChildByTag(LowAwardLayer::kTag));
}

void ScorePanel::lowReceiveResult(long lScore, long lPearl) {
    if (LowAwardLayer* relief = getLowAwardLayer()) relief->callbackServerLow(lScore, lPearl);
}

void ScorePanel::lowReceiveResult(const void* data, unsigned short size) {
    const auto rec = readRecord<CMD_S_LowReceive>(data, size);
    // The pearl amount travels in the record's lReserved field.
    lowReceiveResult(rec.lScore, rec.lReserved);
}

void ScorePanel::operateLawSend(const void* data, unsigned short size) {
    const auto rec = readRecord<CMD_S_LowSend>(data, size);
    operateLawSend(rec.cbType, rec.wSeconds, rec.lScore);
}

void ScorePanel::operateLawSend(unsigned char cbState, unsigned short wSeconds, long lScore) {
    // State 0 starts the count-down and uses only the seconds, state 1 pays and uses only the
    // score, and other values take the count-down away.
    if (cbState == 0) {
        startLowSendCountdown(wSeconds);
    } else if (cbState == 1) {
        addAddsignNum(lScore, true);
        addScore(lScore);
    } else {
        while (engine::Node* n = m_pLayer->getChildByTag(kTagLowSend)) n->removeFromParent();
    }
}

void ScorePanel::startLowSendCountdown(int seconds) {
    while (engine::Node* n = m_pLayer->getChildByTag(kTagLowSend)) n->removeFromParent();
    engine::Sprite* bg = engine::Sprite::createWithPicture("low_count_bg.png");
    bg->setPosition(getCoinPoint() + engine::Vec2{-20.f, 70.f});
    bg->setCascadeOpacityEnabled(true);
    m_pLayer->addChild(bg, 1024, kTagLowSend);
    char text[16];
    std::snprintf(text, sizeof text, "%d", seconds);
    engine::LabelTTF* label = engine::LabelTTF::create(text, kFont, 30);
    label->setColor(engine::Color3B{6, 124, 215});
    label->setPosition(bg->getContentSize().width * 0.5f, bg->getContentSize().height * 0.5f);
    bg->addChild(label);
    m_iLowSendLeft = seconds;
    // Scheduled on the plate, so the tick ends with it; the label is the plate's child, so both
    // captured pointers live as long as the tick does.
    bg->schedule(
        [this, bg, label](float) {
            // Ends at 1, not 0: from 3 the plate shows 3, 2 and 1 for a second each, and the third
            // tick starts the fade.
            if (m_iLowSendLeft <= 1) {
                bg->unschedule("low_send_tick");
                bg->runAction(engine::Sequence::create({engine::FadeOut::create(0.2f),
                                                        engine::DelayTime::create(0.2f),
                                                        engine::RemoveSelf::create()}));
                return;
            }
            --m_iLowSendLeft;
            char t[16];
            std::snprintf(t, sizeof t, "%d", m_iLowSendLeft);
            label->setString(t);
        },
        1.f, "low_send_tick");
}

// --- rains ---

void ScorePanel::initParticle() {
    // The rains hang on the scene, not the layer. The running scene comes first because
    // showParticle searches there; the layer's own scene is the fallback when none runs yet.
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!scene) scene = m_pLayer->getScene();
    if (!scene) return;
    const engine::Vec2 top{GameViewLayer::offCenterX(0.f), GameViewLayer::top()};
    const std::pair<const char*, int> rains[] = {{"spinCoinRain.plist", kTagCoinRain},
                                                 {"spinDiamondRain.plist", kTagPearlRain}};
    for (const auto& [file, tag] : rains) {
        // A rain that is already on the scene is reused, so building another panel does not double
        // it.
        if (scene->getChildByTag(tag)) continue;
        engine::ParticleSystem* rain = engine::ParticleSystem::create(file);
        if (!rain) continue;
        // Stopped at once, so nothing falls until showParticle resets it.
        rain->stopSystem();
        rain->setPosition(top);
        scene->addChild(rain, 2048, tag);
    }
}

void ScorePanel::showParticle(int kind) {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!scene) return;
    if (auto* rain = dynamic_cast<engine::ParticleSystem*>(
            scene->getChildByTag(kind == 1 ? kTagCoinRain : kTagPearlRain)))
        rain->resetSystem();
}

// --- buttons and frame ---

bool ScorePanel::callbackBt(int tag) {
    // The result tells whether the tag belongs to this panel, even when no handler is set for it.
    switch (tag) {
        case kTagShop:
        case kTagMoneyButton:
            if (m_openPopup) m_openPopup(kPopupShop);
            return true;
        case kTagMenu:
            if (engine::Node* menu = m_pLayer->getChildByTag(kTagMenu)) {
                // A second tap within the 0.25 seconds of the bounce cancels the first together
                // with its pending m_openMenu call, so quick taps open the menu once.
                menu->stopAllActions();
                menu->runAction(engine::Sequence::create({engine::ScaleTo::create(0.1f, 0.8f),
                                                          engine::ScaleTo::create(0.15f, 1.f),
                                                          engine::CallFunc::create([this] {
                                                              if (m_openMenu) m_openMenu();
                                                          })}));
            }
            return true;
        default:
            return false;
    }
}

void ScorePanel::update(float dt) {
    // The band follows the rolling number rather than the final one, so the plate is redrawn at
    // the moment the roll passes a threshold.
    if (m_pHiddenCoin && m_pCoinScroll && m_pCoinScroll->getScroll())
        m_color.updateColor(m_pCoinScroll->getScroll()->getCurrentScore());
    m_exp.step(dt);
    if (m_pLight) {
        const bool low = GameViewLayer::getScore() <= kLowCoins;
        // Asking for the rings first means they are added or removed only when the coins cross
        // kLowCoins, not on each frame.
        if (low && !m_pLight->isShowingRings()) m_pLight->addCircle();
        if (!low && m_pLight->isShowingRings()) m_pLight->removeCircle();
    }
}

// --- geometry ---

engine::Vec2 ScorePanel::getPearlBackgroundPoint() const {
    engine::Node* bg = m_pLayer->getChildByTag(kTagPearlBg);
    return bg ? bg->getPosition() : engine::Vec2::ZERO;
}

float ScorePanel::getPearlBackgroundHalfWidth() const {
    return GameViewLayer::width(m_pLayer->getChildByTag(kTagPearlBg), true);
}

engine::Vec2 ScorePanel::getCoinPoint() const {
    // Before the hidden label exists, the centre of the money plate stands in for it.
    return m_pHiddenCoin ? m_pHiddenCoin->getPosition() : m_ptMoney;
}
