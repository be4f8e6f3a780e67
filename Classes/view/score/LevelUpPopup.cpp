/*
 * Shows the level-up popup, runs its timed celebration and pays the level's reward. open registers
 * the factory and creates the popup; onEnter fixes the level and reward, builds the text and
 * starts a chain of actions that leads through startPresentation to finish. Two flags tie the
 * normal path to an early exit: m_bPaid lets only the first payReward call credit anything, and
 * m_bPresenting lets the presentation start only once. onExit reads both to make up for whatever
 * the chain had not reached.
 */
#include "Classes/view/score/LevelUpPopup.h"

#include <algorithm>
#include <cstdio>

#include "Classes/common/SoundUtil.h"
#include "Classes/core/ServerConfig.h"
#include "Classes/screenbase/TextFit.h"
#include "Classes/server/accounts/FishHelper.h"
#include "Classes/server/game/FishesManageServer.h"
#include "Classes/view/score/NumberUtil.h"
#include "Classes/view/score/ScorePanel.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Animate.h"
#include "engine/graphics/AnimationCache.h"
#include "engine/graphics/LabelAtlas.h"
#include "engine/graphics/LabelTTF.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Sprite.h"
#include "engine/platform/Log.h"

namespace {
const char* const kFont = "BAUHAUSB.ttf";

// Loads the plist named after the animation only when the cache lacks it. The second lookup can
// still give null, so callers must check the result.
engine::Animation* findAnimation(const char* name) {
    engine::AnimationCache& cache = engine::AnimationCache::getInstance();
    if (engine::Animation* a = cache.getAnimation(name)) return a;
    cache.addAnimationsWithFile(std::string(name) + ".plist");
    return cache.getAnimation(name);
}

// A caption and, right of it, a value node, centred together at y; a line
// wider than the popup's frame shrinks as a whole to fit it.
void addLine(engine::Node* parent, const char* key, engine::Node* value, float y) {
    engine::LabelTTF* caption = engine::LabelTTF::create(GameViewLayer::GetText(key), kFont, 35);
    const float w1 = caption->getContentSize().width;
    // The value may arrive already scaled, so its drawn width is measured here and its own scale
    // is multiplied, not replaced, further down.
    const float w2 = value ? value->getContentSize().width * value->getScaleX() : 0.f;
    const float gap = 12.f;
    // With widths 400 and 388 plus the gap the line is 800 wide: scale becomes 0.75, left is 568 -
    // 300 = 268 and the value starts at 268 + 412 x 0.75 = 577, so the line ends at 868, as far
    // from 568 as it began.
    const float scale = std::min(1.f, LevelUpPopup::kLineWidth / (w1 + gap + w2));
    const float left = 568.f - (w1 + gap + w2) * scale * 0.5f;
    caption->setAnchorPoint(engine::Vec2{0.f, 0.5f});
    caption->setScale(scale);
    caption->setPosition(left, y);
    parent->addChild(caption, 5);
    if (!value) return;
    value->setAnchorPoint(engine::Vec2{0.f, 0.5f});
    value->setScale(value->getScaleX() * scale);
    value->setPosition(left + (w1 + gap) * scale, y);
    parent->addChild(value, 5);
}
}  // namespace

std::string LevelUpPopup::withNumber(const std::string& text, const std::string& number) {
    // The text table is data: its "%d" is replaced, never used as a format.
    const std::size_t at = text.find("%d");
    // Without a placeholder, "Coins" and "500" give "Coins 500", and an empty text gives just
    // "500".
    if (at == std::string::npos) return text.empty() ? number : text + " " + number;
    return text.substr(0, at) + number + text.substr(at + 2);
}

LevelUpPopup::LevelUpPopup() {
    m_ePopupID = POPUP_LEVELUP;
}

bool LevelUpPopup::init() {
    if (!PopupLayer::init()) return false;
    setPopSize(engine::Size{807.f, 402.f});
    return true;
}

void LevelUpPopup::registerPopup() {
    if (PopupLayer::hasPopup(POPUP_LEVELUP)) return;
    PopupLayer::registerPopup(POPUP_LEVELUP, [](engine::Scene* scene) -> PopupLayer* {
        LevelUpPopup* popup = engine::createWithInit<LevelUpPopup>();
        if (popup && scene) scene->addChild(popup);
        return popup;
    });
}

LevelUpPopup* LevelUpPopup::open(engine::Scene* scene) {
    registerPopup();
    // createByID relies on the factory registered just above. The cast gives null when no popup
    // was made or it is of another type, so callers must check.
    return dynamic_cast<LevelUpPopup*>(PopupLayer::createByID(POPUP_LEVELUP, scene));
}

// Returned by reference so that a caller can assign it; the one static hook is shared by every
// popup and stays set until it is replaced.
LevelUpPopup::Credit& LevelUpPopup::creditHook() {
    static Credit credit;
    return credit;
}

void LevelUpPopup::rewardOf(int level, long long& coins, long long& pearls) {
    // Both outputs are cleared first, so each early return leaves a defined reward of nothing.
    coins = 0;
    pearls = 0;
    if (level < 1 || level > FishHelper::kLevelCount) return;
    const SysCfg* cfg = ServerConfig::sharedCfg();
    if (!cfg) return;
    // The tables start at level 1, so level 1 reads index 0; the range check above keeps the index
    // inside them. Negative entries count as 0.
    coins = std::max(0, cfg->LevelUpGold1[level - 1]);
    pearls = std::max(0, cfg->LevelUpPearl1[level - 1]);
}

int LevelUpPopup::titleLevel(int level) {
    // Unlike rewardOf, which gives nothing outside the table, this always yields a level with a
    // title: level 46 earns 0 but is still named by "desi_45".
    return std::clamp(level, 1, FishHelper::kLevelCount);
}

void LevelUpPopup::onEnter() {
    PopupLayer::onEnter();
    addFrame("levelup_component.plist", false);
    createFrame(engine::Size{640.f, 340.f});
    // The level comes first, then its reward, then the content, because each step reads what the
    // one before it stored. The amounts stay fixed from here on, so what is shown is also what is
    // paid.
    m_iLevel = GameViewLayer::getLevel();
    rewardOf(m_iLevel, m_lCoins, m_lPearls);
    // The lines are readable from the first frame the popup shows.
    buildContent();
    engine::Sprite* full = engine::Sprite::create();
    full->setPosition(offLeft(175.f + 3.f), offTop(-74.f));
    addChild(full, 10, kTagExpFull);
    engine::Animation* anim = findAnimation("exp_full");
    // The presentation hangs on the end of this sequence; startPresentation then removes the
    // sprite by its tag.
    full->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.1f), anim ? engine::Animate::create(anim) : nullptr,
         engine::CallFunc::create([this] { startPresentation(); })}));
}

// Needs m_iLevel and m_lCoins to be set. The four lines sit at heights 430, 350, 290 and 230, and
// the title carries a tag because startPresentation looks it up again.
void LevelUpPopup::buildContent() {
    const engine::Vec2 centre{568.f, 320.f};
    engine::LabelTTF* title = engine::LabelTTF::create(GetText("levelup_popup_title"), kFont, 40);
    title->setColor(engine::Color3B{255, 215, 0});
    title->setPosition(centre + engine::Vec2{0.f, 110.f});
    fitLabel(title, engine::Size{kLineWidth, 0.f});
    addChild(title, 5, kTagTitle);

    char text[40];
    std::snprintf(text, sizeof text, "%d", m_iLevel);
    addLine(this, "levelup_popup_get_new_level",
            NumberUtil::createNumberLabel(std::string(text), "numberlabel_lvpopup.png"),
            30.f + 320.f);
    std::snprintf(text, sizeof text, "desi_%d", titleLevel(m_iLevel));
    engine::LabelTTF* name = engine::LabelTTF::create(GetText(text), kFont, 35);
    name->setColor(engine::Color3B{255, 215, 0});
    addLine(this, "levelup_popup_get_new_name", name, 320.f - 30.f);
    std::snprintf(text, sizeof text, "%lld", m_lCoins);
    const std::string line = withNumber(GetText("levelup_popup_coin"), text);
    engine::LabelTTF* reward = engine::LabelTTF::create(line, kFont, 35);
    reward->setColor(engine::Color3B{255, 215, 0});
    reward->setPosition(centre + engine::Vec2{0.f, -90.f});
    fitLabel(reward, engine::Size{kLineWidth, 0.f});
    addChild(reward, 5, kTagReward);
}

void LevelUpPopup::startPresentation() {
    // Also stops a start after onExit, which sets the same flag.
    if (m_bPresenting) return;
    m_bPresenting = true;
    removeChildByTag(kTagExpFull);
    if (ScorePanel* panel = ScorePanel::current()) panel->drawLevelupEff();

    const engine::Vec2 centre{568.f, 320.f};
    // The lights and stars shine behind the title, clear of the lines below it.
    const char* lights[2] = {"level_up_light.png", "level_up_light2.png"};
    for (int i = 0; i < 2; ++i) {
        engine::Sprite* light = engine::Sprite::createWithPicture(lights[i]);
        light->setPosition(centre + engine::Vec2{0.f, 110.f});
        light->setScale(0.7f);
        addChild(light, 1);
        // Both lights turn for 0.7 + 1.5 = 2.2 s, exactly until finish is called; the first makes
        // one turn and the second two, so it spins twice as fast.
        light->runAction(engine::RotateBy::create(kTitleSeconds + kPayDelay, 360.f * (i + 1)));
    }
    if (engine::ParticleSystem* stars = engine::ParticleSystem::create("level_star_anim.plist")) {
        stars->setPosition(centre + engine::Vec2{0.f, 110.f});
        addChild(stars, 2);
    }
    // The title, there since the popup opened, bounces in again as the lights come on.
    engine::Node* title = getChildByTag(kTagTitle);
    if (!title) {
        buildContent();
        title = getChildByTag(kTagTitle);
    }
    const float fitted = title->getScale();  // a long title keeps its fitted size
    // A title fitted to 0.8 starts at 0.4 and bounces back to 0.8, not to 1, which would overrun
    // the frame.
    title->setScale(fitted * 0.5f);          // never gone: it grows back from half size
    title->runAction(engine::Sequence::create(
        {engine::EaseBounceOut::create(engine::ScaleTo::create(kTitleSeconds, fitted)),
         engine::DelayTime::create(kPayDelay), engine::CallFunc::create([this] { finish(); })}));
    SoundUtil::sharedEngine()->playEffectProtect(kSound, 2);
}

bool LevelUpPopup::payReward() {
    if (m_bPaid) return false;
    // Set before the credit goes out, so a call made while crediting, or later from onExit, can't
    // pay again.
    m_bPaid = true;
    if (m_lCoins == 0 && m_lPearls == 0) return true;  // nothing configured: nothing to pay
    // The hook takes its arguments by reference; copies keep it from changing the amounts that
    // finish and onExit still show.
    long long coins = m_lCoins;
    long long pearls = m_lPearls;
    if (creditHook()) {
        creditHook()(coins, pearls);
    } else if (FishSpace::FishesManageServer* server =
                   FishSpace::FishesManageServer::share(false)) {
        server->addUserInfo(coins, pearls);
    }
    return true;
}

void LevelUpPopup::finish() {
    // Payment comes before the fade, so the onExit that follows finds m_bPaid set and skips its
    // catch-up branch. Pearls are drawn only by the call that really paid.
    if (payReward() && m_lPearls != 0)
        if (ScorePanel* panel = ScorePanel::current()) panel->drawPearl(m_lPearls);
    // The 0.2 s delay matches the fade time, so the popup is removed only once it has faded out.
    runAction(engine::Sequence::create(
        {engine::CallFunc::create([this] { fade(this, 0.2f, true); }),
         engine::DelayTime::create(0.2f), engine::CallFunc::create([this] { onRemove(); })}));
}

void LevelUpPopup::onExit() {
    // Leaving before the reward was paid: pay it now (never lost, never twice)
    // and end the level-up presentation so the cannon fires again.
    if (!m_bPaid) {
        payReward();
        if (ScorePanel* panel = ScorePanel::current()) {
            panel->addLevelUpScore(m_lCoins, m_lPearls);
            // startPresentation plays this effect itself, so it is drawn here only if the popup
            // left before that point; either way it runs once.
            if (!m_bPresenting) panel->drawLevelupEff();
        }
        m_bPresenting = true;
    }
    // Cleared on every exit, paid early or not, since the level-up state must not outlive the
    // popup.
    GameViewLayer::m_bLevelup = false;
    PopupLayer::onExit();
}
