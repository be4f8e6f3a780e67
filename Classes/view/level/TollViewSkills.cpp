// The level screen's skill requests: buying a skill, auto-fire, the lock-on
// probe and the freeze bomb.
#include <cmath>
#include <cstdio>
#include <string>

#include "Classes/common/GuideHelper.h"
#include "Classes/common/SoundUtil.h"
#include "Classes/common/TextConf.h"
#include "Classes/fishworld/view/FishSprite.h"
#include "Classes/view/level/GunLayer.h"
#include "Classes/view/level/SceneryLayers.h"
#include "Classes/view/level/Skill.h"
#include "Classes/view/level/TollViewLayer.h"
#include "Classes/view/level/UILayer.h"
#include "Classes/view/score/ScorePanel.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/graphics/Sprite.h"
#include "engine/platform/Log.h"

namespace {

constexpr long long kSuperCannonCoins = 199999;  // at or below: no super cannon
constexpr int kFreezeSound = 2;

// The skill tip's text with its one number: "%d" becomes the price, "%%" a
// percent sign; any other conversion is shown as it stands (the text comes
// from a data file and is never used as a format).
std::string withNumber(const char* text, long value) {
    // With value 20, "%d pearls, 100%%" becomes "20 pearls, 100%". A second "%d" stays in the text
    // as written.
    std::string out;
    bool used = false;
    for (const char* p = text ? text : ""; *p; ++p) {
        // Looking one character ahead stays inside the text: after its last character p[1] is the
        // terminator, which matches neither case.
        if (p[0] == '%' && p[1] == 'd' && !used) {
            out += std::to_string(value);
            used = true;
            ++p;
        } else if (p[0] == '%' && p[1] == '%') {
            out += '%';
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

}  // namespace

// Takes the finished text, while UILayer::addTip takes a key. The tip sits just beside the skill's
// button, or at the bottom centre if the button is missing; a null text becomes an empty one.
void TollViewLayer::skillTip(int skill, const char* text) {
    engine::Vec2 at{offCenterX(0.f), offBottom(120.f)};
    if (Skill* button = m_pUILayer->getSkill(skill))
        at = button->getBasePoint() + engine::Vec2{-5.f, -3.f};
    m_pUILayer->getScorePanel()->addTip(at, text ? text : "");
}

// Decides whether a skill may start and asks the server for it. Nothing is deducted here: the
// price leaves the display in skillStart, once the server has confirmed the start. During the
// slot-ring game the call is ignored.
void TollViewLayer::SendSkill(unsigned char cbSkill, long lPrice) {
    if (m_bMary) return;
    engine::log("sendskill diamond: %lld", static_cast<long long>(getPearl()));
    if (getPearl() < lPrice) {
        openShop();
        return;
    }
    // Auto-fire costs nothing and is started on the spot without asking the server. Since no start
    // notification will follow for onSkill to count, the use is counted here.
    if (cbSkill == 2) {
        m_pUILayer->skillStart(2, 0);
        ++m_stats.skillsUsed;
        return;
    }
    // The super cannon has two more conditions: the double must not be running, and the score must
    // be above the limit, so 199999 is refused and 200000 passes.
    if (cbSkill == 5) {
        if (m_cbDouble) {
            skillTip(5, GetText("tip_double_no10000"));
            return;
        }
        if (getScore() <= kSuperCannonCoins) {
            skillTip(5, GetText("tip_nogold_10000"));
            return;
        }
    }
    // With m_bLight set no request goes out, but the tip below is still shown.
    if (!m_bLight) {
        sendData(SUB_C_SKILL, &cbSkill, 1);
        GuideHelper::checkAndSave(cbSkill - 1);  // the skill's hint: long silenced in a level
    }
    // Skills are numbered from 1 and their texts from 0, so skill 3 takes entry 2.
    skillTip(cbSkill,
             withNumber(TextConf::GetArrayText("skill_tips", cbSkill - 1), lPrice).c_str());
}

// Switching on takes the way of a bought skill with price 0, so the checks in SendSkill apply.
// Switching off goes straight to the UI layer, which stops the gun and starts the button's
// cooldown.
void TollViewLayer::SetAutoSkillActive(bool bActive) {
    if (bActive)
        SendSkill(2, 0);
    else
        m_pUILayer->skillTimeup(2);
}

FishSpace::FishBase* TollViewLayer::findLockFish(FishPoint point) {
    // Every swimming fish whose circles hold the point; the nearest wins
    // (the first in list order on equal distances).
    const engine::Vec2 at{point.x, point.y};
    FishSpace::FishSprite* best = nullptr;
    float bestDistance = 0.f;
    for (const auto& ref : m_pFishLayer->getActiveFish()) {
        FishSpace::FishSprite* fish = ref.get();
        // Shadows and fish on their way out cannot be targets; they are sorted out before the
        // circles are tested.
        if (fish->checkShadow() || !fish->checkValid()) continue;
        if (!ShotFlow::fishDisTest(fish, at, 0)) continue;
        const engine::Vec2 d = fish->getPosition() - at;
        // The squared distance is enough for finding the nearest: an offset of 3 and 4 counts as
        // 25, and the order is the same as with the root.
        const float distance = d.x * d.x + d.y * d.y;
        if (!best || distance < bestDistance) {
            best = fish;
            bestDistance = distance;
        }
    }
    return best;
}

void TollViewLayer::addFixLayer() {
    m_pGunLayer->addFix();
}

// Flies the bomb from the freeze button, or from the centre without one. It lands after 0.5 s,
// calls fixBombCenter at 1.1 s, and is gone at 2.7 s.
void TollViewLayer::StartFixBomb() {
    engine::Vec2 from{568.f, 320.f};
    if (Skill* freeze = m_pUILayer->getSkill(4)) from = freeze->getBasePoint();
    engine::Sprite* bomb = engine::Sprite::createWithPicture("fix_bomb.png");
    bomb->setPosition(from);
    bomb->setScale(0.5f);
    m_pUILayer->addChild(bomb, -1);
    // The callbacks hold plain pointers to the three layers, so these must stay alive until the
    // bomb's sequence has ended.
    UILayer* ui = m_pUILayer;
    BGLayer* bg = m_pBGLayer;
    GunLayer* gun = m_pGunLayer;
    bomb->runAction(engine::Sequence::create(
        {engine::EaseExponentialOut::create(
             engine::Spawn::create({engine::MoveTo::create(0.5f, engine::Vec2{568.f, 320.f}),
                                    engine::ScaleTo::create(0.5f, 2.f)})),
         engine::CallFuncN::create([ui, bg, gun](engine::Node* n) {
             SoundUtil::sharedEngine()->playEffect(kFreezeSound);
             ui->fixBombDown(n);
             bg->fixBombDown();
             gun->fixBombDown();
         }),
         engine::EaseBounceOut::create(
             engine::Spawn::create({engine::MoveTo::create(0.5f, engine::Vec2{588.f, 340.f}),
                                    engine::ScaleTo::create(0.5f, 1.f)})),
         engine::DelayTime::create(0.1f),
         engine::CallFuncN::create([ui](engine::Node* n) { ui->fixBombCenter(n); }),
         engine::DelayTime::create(1.4f), engine::FadeOut::create(0.2f),
         engine::RemoveSelf::create()}));
}
