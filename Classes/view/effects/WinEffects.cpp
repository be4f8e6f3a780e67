/*
 * Turns wins into nodes on one layer, along two paths. Win numbers and coin stacks are plain state
 * stepped by update(), which must run every frame or they freeze where they are. Rings, plates,
 * blasts, bombs and pearls are handed to engine actions and end through their own sequences, some
 * of which call back into this object, so it has to live as long as those actions can run. The
 * effect switch is shared by the whole process, and so are the stack lists, which is why both
 * constructor and destructor tidy them.
 */
#include "Classes/view/effects/WinEffects.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Classes/common/SoundUtil.h"
#include "Classes/core/TaskKindTraits.h"
#include "Classes/screenbase/GameViewLayer.h"
#include "Classes/server/accounts/GlobalUnits.h"
#include "Classes/view/effects/GoldSuperposition.h"
#include "Classes/view/score/NumberUtil.h"
#include "Classes/view/score/ScorePanel.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/graphics/Animate.h"
#include "engine/graphics/AnimationCache.h"
#include "engine/graphics/LabelAtlas.h"
#include "engine/graphics/ParticleConfig.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Sprite.h"
#include "engine/platform/Log.h"

namespace {
// Indexed by pictureIndex(): bit 1 picks the big digits, bit 0 the double ones, so the order of
// the entries matters.
const char* const kPictures[4] = {"numberlabel_small.png", "numberlabel_double_small.png",
                                  "numberlabel_big.png", "numberlabel_double_big.png"};
// Seconds of the three phases update() plays for a number, 0.9 s in total.
constexpr float kGrow = 0.2f;
constexpr float kShrink = 0.2f;
constexpr float kRise = 0.5f;

// A multiple of 12 with bDouble gives 2 + 1 = 3, the double big digits; a multiple of 9 without it
// gives 0.
int pictureIndex(int fishMultiple, bool bDouble) {
    return (fishMultiple >= 10 ? 2 : 0) + (bDouble ? 1 : 0);
}

// Loads the plist named after the animation on the first miss only. The second lookup can still
// return null, which callers must handle.
engine::Animation* findAnimation(const char* name) {
    engine::AnimationCache& cache = engine::AnimationCache::getInstance();
    if (engine::Animation* a = cache.getAnimation(name)) return a;
    cache.addAnimationsWithFile(std::string(name) + ".plist");
    return cache.getAnimation(name);
}

// A sprite playing an animation; with `remove` it goes when the animation ends.
engine::Sprite* animationSprite(const char* name, bool loop, bool remove) {
    engine::Sprite* sprite = engine::Sprite::create();
    engine::Animation* anim = findAnimation(name);
    // Without an animation the caller still gets a sprite it can place and add. When it was meant
    // to vanish, it is removed by its own action, so it does not stay on the layer with nothing to
    // end it.
    if (!anim) {
        if (remove) sprite->runAction(engine::RemoveSelf::create());
        return sprite;
    }
    // Sets the first frame at once, so the sprite has a picture and a size before its action is
    // first stepped.
    if (!anim->getFrames().empty()) sprite->setSpriteFrame(anim->getFrames()[0]->getSpriteFrame());
    if (loop)
        sprite->runAction(engine::RepeatForever::create(engine::Animate::create(anim)));
    else
        sprite->runAction(engine::Sequence::create(
            {engine::Animate::create(anim), remove ? engine::RemoveSelf::create() : nullptr}));
    return sprite;
}
}  // namespace

namespace {
// Shared by every WinEffects object.
int s_iEnabled = -1;  // -1: not read yet
}

// The environment is read on the first call and the answer kept, so later changes to the variable
// have no effect. Only the exact text "0" turns effects off; an unset variable leaves them on.
bool WinEffects::enabled() {
    if (s_iEnabled < 0) {
        const char* env = std::getenv("FISH_EFFECTS");
        s_iEnabled = env && std::strcmp(env, "0") == 0 ? 0 : 1;
    }
    return s_iEnabled == 1;
}

// Overrides the environment, also when called before the first enabled(), because the value is
// then no longer -1.
void WinEffects::setEnabled(bool on) {
    s_iEnabled = on ? 1 : 0;
}

WinEffects::WinEffects(GameViewLayer* layer, ScorePanel* panel) : m_pLayer(layer), m_pPanel(panel) {
    GoldSuperposition::releaseAllOn(nullptr);  // stacks left over without a layer
    // Room for 48 labels before the vector has to grow and move its entries.
    m_vcNumbers.reserve(48);
}

// The stack lists are static and hold references, so stacks on this layer would outlive it if they
// were not released here. The number labels are children of the layer and go with it.
WinEffects::~WinEffects() {
    GoldSuperposition::releaseAllOn(m_pLayer);
}

// --- win numbers over fish ---

WinEffects::Number* WinEffects::takeNumber(int picture) {
    for (Number& n : m_vcNumbers)
        if (!n.live && n.picture == picture) return &n;
    engine::LabelAtlas* label = NumberUtil::createNumberLabel(std::string("0"), kPictures[picture]);
    if (!label) return nullptr;
    label->setAnchorPoint(engine::Vec2{0.5f, 0.5f});
    label->setVisible(false);
    m_pLayer->addChild(label, 10);
    m_vcNumbers.push_back(Number{label, picture, 0.f, {}, false});
    return &m_vcNumbers.back();
}

std::size_t WinEffects::liveNumbers() const {
    return static_cast<std::size_t>(std::count_if(m_vcNumbers.begin(), m_vcNumbers.end(),
                                                  [](const Number& n) { return n.live; }));
}

// Restarts a pooled label from scratch: scale, opacity and position still hold the values of its
// last flight, which ended faded out and 50 units higher.
void WinEffects::addScoreNum(const engine::Vec2& point, int fishMultiple, bool bDouble,
                             long long value) {
    if (!enabled()) return;
    if (value < 1) engine::logCheckFailed(__FILE__, "addScoreNum", __LINE__);
    Number* n = takeNumber(pictureIndex(fishMultiple, bDouble));
    if (!n) return;
    char text[24];
    std::snprintf(text, sizeof text, "%lld", value);
    n->label->setString(text);
    n->label->setPosition(point);
    n->label->setScale(1.f);
    n->label->setOpacity(255);
    n->label->setVisible(true);
    n->from = point;
    n->elapsed = 0.f;
    n->live = true;
}

// --- coin stacks ---

void WinEffects::addGoldSuperposition(long long count, long long total) {
    if (!enabled()) return;
    const auto& live = GoldSuperposition::live();
    // The stacks stand on the bottom bar, clear of its buttons and counters.
    engine::Vec2 at{GameViewLayer::offCenterX(-160.f), GameViewLayer::offBottom(kStackBaseY)};
    // A new stack stands one step (30 units) left of the newest one. GetLastPosition() gives the
    // place where that stack's running step will end, so the gap is right even while it is moving.
    if (!live.empty())
        at = live.back()->GetLastPosition() - engine::Vec2{GoldSuperposition::kStep, 0.f};
    GoldSuperposition* stack = GoldSuperposition::create(m_pLayer);
    if (!stack) return;
    stack->initInfo(count, total, at);
    // A march already under way keeps its clock, so a burst of new stacks does not delay the next
    // step.
    if (m_fMarchIn < 0.f) m_fMarchIn = 3.f;  // the first stack starts the march
}

// Moves all stacks one step, then sets the time to the next from the number that stay. More stacks
// march faster: 1 waits about 1.9 s, 10 wait 3 / sqrt(25) = 0.6 s, and from 360 on the 0.1 s floor
// holds.
void WinEffects::removeGold(float /*dt*/) {
    GoldSuperposition::moveAll();
    // Stacks that fade leave when their step ends; count those that stay.
    std::size_t left = 0;
    for (const auto& s : GoldSuperposition::live())
        if (!s->isFading()) ++left;
    // Stops the clock and also keeps the division below away from zero. Stacks still fading finish
    // through stepAll(), which does not need the clock.
    if (left == 0) {
        m_fMarchIn = -1.f;
        return;
    }
    m_fMarchIn = std::max(0.1f, 3.f / std::sqrt(2.5f * static_cast<float>(left)));
}

// --- big wins ---

void WinEffects::addRoundEffect(int id, long long win, int multiple, bool bDouble) {
    if (!enabled()) return;
    if (win == 0) engine::logCheckFailed(__FILE__, "addRoundEffect", __LINE__);
    // Whole-number ratio; a multiple of 0 counts as ratio 0, which rules out both the toad button
    // and the explosion.
    const long long r = multiple != 0 ? win / multiple : 0;
    if (r > 2 && !m_pLayer->getChildByTag(kTagGoldenToad) && addGoldenToadButton)
        addGoldenToadButton();
    // The ratio is tested before the amount: 60000 at multiple 100 is ratio 600 and explodes,
    // 60000 at 300 is ratio 200 and gets the plate, 1000 at 10 is ratio 100 and gets the ring.
    const bool big = r > kBigRatio;
    // A new effect replaces those of its own tag. The loop is needed because a ring or plate
    // shares its tag with its number.
    const int previous = big ? kTagBlast : kTagWin;
    while (engine::Node* n = m_pLayer->getChildByTag(previous)) n->removeFromParent();
    const engine::Vec2 at{568.f, GameViewLayer::offBottom(200.f)};
    auto onEnd = [this] { removeEffect(); };
    bool shareOffered = false;
    if (!big && win < kPlateWin) {
        engine::Sprite* ring = engine::Sprite::createWithPicture("circle_ring.png");
        ring->setPosition(at);
        ring->setScale(3.f);
        m_pLayer->addChild(ring, 2, kTagWin);
        ring->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.f, 720.f)));
        // Ends after 2.7 s, when onEnd clears the ring and its number together.
        ring->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(0.5f, 1.f), engine::DelayTime::create(2.f),
             engine::FadeOut::create(0.2f), engine::CallFunc::create(onEnd)}));
    } else if (!big) {
        engine::Sprite* plate = animationSprite("color_plate_anim", true, false);
        plate->setPosition(at);
        plate->setScale(3.f);
        m_pLayer->addChild(plate, 2, kTagWin);
        plate->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(0.35f, 1.f), engine::DelayTime::create(2.f),
             engine::FadeOut::create(0.2f), engine::CallFunc::create(onEnd)}));
        // Stays true until removeEffect() runs.
        m_bPlate = true;
    } else {
        engine::Sprite* blast = animationSprite("blasting_anim", true, false);
        blast->setPosition(at);
        blast->setScale(3.f);
        m_pLayer->addChild(blast, 2, kTagBlast);
        // The explosion removes itself after its fade: removeEffect() only
        // clears the tag-10 effects, and an invisible blast would linger.
        blast->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(0.35f, 1.f), engine::DelayTime::create(4.f),
             engine::FadeOut::create(0.2f), engine::CallFunc::create(onEnd),
             engine::RemoveSelf::create()}));
        // Runs beside the sequence above, which removes the blast after 4.55 s, before the 5 s of
        // blinking are over.
        blast->runAction(engine::Blink::create(5.f, 10));
        // An offered share suppresses the compare offer at the end of this method, so the two do
        // not open over each other.
        if (shareDue && shareDue()) {
            shareOffered = true;
            m_pLayer->runAction(engine::Sequence::create(
                {engine::DelayTime::create(3.f), engine::CallFunc::create([this] {
                     // The hook is tested when the delay ends, since it may have been cleared in
                     // the meantime.
                     if (openShare) openShare();
                 })}));
        }
    }
    // Only the ring and the plate carry the win number; the explosion shows none.
    if (!big) {
        char text[24];
        std::snprintf(text, sizeof text, "%lld", win);
        engine::LabelAtlas* number = NumberUtil::createNumberLabel(
            std::string(text), bDouble ? "numberlabel_double_big.png" : "numberlabel_big.png");
        number->setAnchorPoint(engine::Vec2{0.5f, 0.5f});
        number->setPosition(at);
        number->setScale(3.f);
        m_pLayer->addChild(number, 2, kTagWin);
        // This fades after 2.55 s but has no removal of its own: it relies on its tag and the
        // onEnd of the ring or plate.
        number->runAction(engine::Sequence::create({engine::ScaleTo::create(0.35f, 1.f),
                                                    engine::DelayTime::create(2.f),
                                                    engine::FadeOut::create(0.2f)}));
        // Plate wins also rock the number 30 degrees out and back, five times a second.
        if (win >= kPlateWin)
            number->runAction(engine::RepeatForever::create(engine::Sequence::create(
                {engine::RotateBy::create(0.1f, 30.f), engine::RotateBy::create(0.1f, -30.f)})));
    }
    SoundUtil* sound = SoundUtil::sharedEngine();
    if (big)
        sound->playEffectProtect(10, 3);
    else if (win >= kPlateWin)
        sound->playEffectProtect(9, 2);
    else
        sound->playEffectProtect(85, 1);
    if (FishSpace::TaskTraitsOf(id).bonus == FishSpace::TaskBonus::kCompareOffer && !shareOffered) {
        m_pLayer->runAction(engine::Sequence::create(
            {engine::DelayTime::create(2.f), engine::CallFunc::create([this] {
                 if (popCompareConfirm) popCompareConfirm();
             })}));
    }
}

// Clears everything tagged kTagWin, picture and number alike, and leaves the explosion alone.
void WinEffects::removeEffect() {
    m_bPlate = false;
    while (engine::Node* n = m_pLayer->getChildByTag(kTagWin)) n->removeFromParent();
}

void WinEffects::addBombEffect(const engine::Vec2& point, bool particles) {
    if (!enabled()) return;
    // Smooth mode skips the sound as well as the pictures.
    if (g_GlobalUnits.bOpenSmooth()) return;
    SoundUtil::sharedEngine()->playEffect(2);
    engine::Sprite* bomb = animationSprite("Pak_Bomb", false, true);
    bomb->setPosition(point);
    m_pLayer->addChild(bomb, 3);
    if (!particles) return;
    if (engine::ParticleSystem* gold = engine::ParticleSystem::create("gold_fly.plist")) {
        gold->setPosition(point);
        // Particles keep their starting size for their whole life.
        gold->setEndSize(engine::ParticleConfig::kStartSizeEqualToEndSize);
        gold->setAutoRemoveOnFinish(true);
        m_pLayer->addChild(gold, 3);
    }
}

// --- pearls from a chest ---

void WinEffects::addPearl(const engine::Vec2& from, const engine::Vec2& at, long long count) {
    addScoreNum(at, 0, false, count);
    if (count < 1) return;
    engine::Sprite* pearl = engine::Sprite::createWithPicture("task_anim_7_01.png");
    pearl->setPosition(from);
    pearl->setScale(0.7f);
    m_pLayer->addChild(pearl, 11);
    // Without a panel the pearl flies to the layer's origin.
    engine::Vec2 to{0.f, 0.f};
    if (m_pPanel)
        to = m_pPanel->getPearlBackgroundPoint() +
             engine::Vec2{31.f - m_pPanel->getPearlBackgroundHalfWidth(), 10.f};
    // Where the pearl is when its last leg starts: up 112, down 92, and a hop that ends where it
    // began, so 20 above `from`. Keep this in step with the moves below, or the speed comes out
    // wrong.
    const engine::Vec2 comeFrom = from + engine::Vec2{0.f, 112.f - 92.f};
    // A steady 300 units a second; 600 units take 2 s.
    const float seconds = comeFrom.distance(to) / 300.f;
    pearl->runAction(engine::Sequence::create(
        {engine::Spawn::create(
             {engine::EaseOut::create(engine::MoveBy::create(0.5f, engine::Vec2{0.f, 112.f}), 3.f),
              engine::Sequence::create(
                  {engine::ScaleTo::create(0.4f, 1.f), engine::ScaleTo::create(0.1f, 0.7f)})}),
         engine::EaseIn::create(engine::MoveBy::create(0.5f, engine::Vec2{0.f, -92.f}), 3.f),
         engine::JumpBy::create(0.5f, engine::Vec2{0.f, 0.f}, 37.f, 1),
         engine::DelayTime::create(1.5f), engine::MoveTo::create(seconds, to),
         engine::CallFuncN::create([this, count](engine::Node* n) { pearlFlyFinish(n, count); })}));
}

// Called by the last action of the pearl's flight. The pearl is removed through a further action
// because its own sequence is still running here.
void WinEffects::pearlFlyFinish(engine::Node* pearl, long long count) {
    SoundUtil::sharedEngine()->playEffect(22);
    engine::Sprite* come = animationSprite("pearl_come_anim", false, true);
    come->setPosition(pearl->getPosition());
    m_pLayer->addChild(come, 11);
    if (m_pPanel) m_pPanel->drawPearl(count);
    pearl->runAction(engine::RemoveSelf::create());
}

// --- frame ---

void WinEffects::update(float dt) {
    for (Number& n : m_vcNumbers) {
        if (!n.live) continue;
        n.elapsed += dt;
        const float t = n.elapsed;
        if (t < kGrow) {
            n.label->setScale(1.f + 0.5f * (t / kGrow));
        } else if (t < kGrow + kShrink) {
            n.label->setScale(1.5f - 0.5f * ((t - kGrow) / kShrink));
        } else if (t < kGrow + kShrink + kRise) {
            const float u = (t - kGrow - kShrink) / kRise;
            // A long frame can step over the end of the shrink, so the scale is pinned to 1 here.
            n.label->setScale(1.f);
            n.label->setPosition(n.from + engine::Vec2{0.f, 50.f * u});
            n.label->setOpacity(static_cast<uint8_t>(255.f * (1.f - u)));
        } else {
            // Hidden, not removed: takeNumber() hands the label out again.
            n.live = false;
            n.label->setVisible(false);
        }
    }
    GoldSuperposition::stepAll(dt);
    if (m_fMarchIn >= 0.f) {
        m_fMarchIn -= dt;
        // The clock is now at or below 0, and a negative value means no march. removeGold() always
        // writes a new value, so the march goes on while stacks remain.
        if (m_fMarchIn <= 0.f) removeGold(dt);
    }
}
