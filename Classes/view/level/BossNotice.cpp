/*
 * Builds a boss banner as one node tree and leaves it to a single action sequence, so nothing has
 * to be stepped or kept by the caller. show() looks up the text key first, which also decides
 * whether the task is a boss at all, then fills a plain parent node with plate, text, boss picture
 * and number. Scaling, fading and removal all act on that parent.
 */
#include "Classes/view/level/BossNotice.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Classes/common/SoundUtil.h"
#include "Classes/fishworld/FishConfInfo.h"
#include "Classes/screenbase/GameViewLayer.h"
#include "Classes/view/level/ViewAnimations.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/graphics/Animate.h"
#include "engine/graphics/LabelAtlas.h"
#include "engine/graphics/LabelTTF.h"
#include "engine/graphics/Sprite.h"

namespace {
const char* const kFont = "BAUHAUSB.ttf";
constexpr float kPlateWidth = 600.f;
constexpr float kPlateHeight = 150.f;

// Falls back to a second picture when the first has none, then stretches either to 600 x 150: a
// 300 x 100 picture gets scales 2 and 1.5. An empty picture keeps its scale, avoiding a division
// by zero.
engine::Sprite* plate() {
    // The plain notice plate: the text says which boss comes.
    engine::Sprite* bg = engine::Sprite::createWithPicture("notice_bg.png");
    if (!bg->hasPicture()) bg = engine::Sprite::createWithPicture("boss_notice_bg.png");
    const engine::Size s = bg->getContentSize();
    if (s.width > 0.f && s.height > 0.f) {
        bg->setScaleX(kPlateWidth / s.width);
        bg->setScaleY(kPlateHeight / s.height);
    }
    return bg;
}
}  // namespace

// The null result is what show() uses to recognise tasks without a banner.
const char* BossNotice::textKey(std::uint8_t task) {
    switch (task) {
        case 6:
            return "toll_component_super_boss";
        case 13:
            return "toll_component_small_boss";
        case 11:
        case 12:
        case 19:
        case 23:
            return "toll_component_big_boss";
        default:
            return nullptr;
    }
}

bool BossNotice::show(engine::Node& ui, std::uint8_t task, std::uint8_t fishType,
                      std::uint8_t seconds) {
    const char* key = textKey(task);
    // Tested before the old banner is removed, so a task without a banner leaves one that is still
    // showing untouched.
    if (!key) return false;
    ui.removeChildByTag(kTag);
    // The banner is a plain node holding the plate, so the plate's stretch
    // does not stretch the text and the boss.
    engine::Node* banner = engine::Node::create();
    // Below the top bar's buttons, above the cannon.
    banner->setPosition(GameViewLayer::offCenterX(0.f), GameViewLayer::offCenterY(70.f));
    // Lets the fade on the banner reach its children; without it they would stay opaque until
    // removed.
    banner->setCascadeOpacityEnabled(true);
    banner->addChild(plate(), 0);

    engine::LabelTTF* text = engine::LabelTTF::create(GameViewLayer::GetText(key), kFont, 36);
    text->setColor(engine::Color3B{255, 220, 60});
    text->setPosition(60.f, 22.f);
    banner->addChild(text, 2);

    const FishSpace::SingleFishInfo* info = FishSpace::FishConfInfo::GetFishInfo(fishType);
    // With no entry for the fish type the banner still appears, with the text alone, and the
    // result is still true.
    if (info) {
        engine::Animation* anim =
            info->m_szAnimName[0] != '\0' ? findViewAnimation(info->m_szAnimName) : nullptr;
        engine::Sprite* boss = nullptr;
        // Each link is checked because the first frame supplies the sprite's picture. If any is
        // missing, a still picture named after the frame prefix stands in.
        if (anim && !anim->getFrames().empty() && anim->getFrames()[0]->getSpriteFrame()) {
            boss = engine::Sprite::createWithSpriteFrame(anim->getFrames()[0]->getSpriteFrame());
            boss->runAction(engine::RepeatForever::create(engine::Animate::create(anim)));
        } else {
            boss = engine::Sprite::createWithPicture(std::string(info->m_szFramePrefix) + ".png");
        }
        const engine::Size s = boss->getContentSize();
        const float fit = std::max(s.width, s.height);
        // Fits the longer side into 140 units but never enlarges: 280 x 100 is halved, 90 x 60
        // stays as it is.
        if (fit > 0.f) boss->setScale(std::min(1.f, 140.f / fit));
        boss->setPosition(-210.f, 0.f);
        banner->addChild(boss, 1);

        char number[16];
        std::snprintf(number, sizeof number, "%d", info->m_iLifeMin);
        engine::LabelAtlas* mulity =
            engine::LabelAtlas::createWithCellCount(number, "numberlabel_big.png");
        mulity->setAnchorPoint(engine::Vec2{0.5f, 0.5f});
        mulity->setScale(0.8f);
        mulity->setPosition(60.f, -30.f);
        banner->addChild(mulity, 2);
    }
    banner->setScale(0.2f);
    ui.addChild(banner, kZ, kTag);
    // The 0.6 s are the 0.3 s growth and 0.3 s fade around the stay, so a 5 s notice stays 4.4 s
    // and lasts 5 s in all. Short notices stay 2 s and last 2.6 s.
    const float stay = std::max(2.f, static_cast<float>(seconds) - 0.6f);
    // The back ease carries the banner slightly past full size before it settles.
    banner->runAction(
        engine::Sequence::create({engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, 1.f)),
                                  engine::DelayTime::create(stay), engine::FadeOut::create(0.3f),
                                  engine::RemoveSelf::create()}));
    return true;
}
