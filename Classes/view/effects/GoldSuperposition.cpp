/*
 * Builds, grows, marches and recycles the coin stacks. create() takes a stack from the pool or
 * makes one and puts it at the end of the live list; initInfo() must follow, because create()
 * leaves the old growth and march state in place. From then on stepAll() drives each stack until
 * its fading step ends and finish() moves it back to the pool. Both lists are static, so stacks of
 * different layers share them.
 */
#include "Classes/view/effects/GoldSuperposition.h"

#include <algorithm>
#include <cstdio>

#include "Classes/view/score/NumberUtil.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/ProgressTimer.h"
#include "engine/graphics/Animate.h"
#include "engine/graphics/AnimationCache.h"
#include "engine/graphics/LabelAtlas.h"
#include "engine/graphics/Sprite.h"
#include "engine/platform/Log.h"

std::vector<engine::RefPtr<GoldSuperposition>> GoldSuperposition::m_vcGold;
std::vector<engine::RefPtr<GoldSuperposition>> GoldSuperposition::s_vcFree;
bool GoldSuperposition::m_bColor = false;

namespace {
const char* const kDigits[2] = {"numberlabel_singlewin0.png", "numberlabel_singlewin1.png"};
}

bool GoldSuperposition::init() {
    if (!engine::Node::init()) return false;
    setCascadeOpacityEnabled(true);
    engine::Sprite* picture = engine::Sprite::createWithPicture("super_coin.png");
    // Kept because step() turns the fill percentage into the height at which the coin rides.
    m_fBarHeight = picture->getContentSize().height;
    m_pBar = engine::ProgressTimer::create(picture);
    m_pBar->setType(engine::ProgressTimerType::Bar);
    // Midpoint y 0 and change rate (0, 1) pin the bar at its lower edge and let it vary in height
    // only.
    m_pBar->setMidpoint(engine::Vec2{0.5f, 0.f});
    m_pBar->setBarChangeRate(engine::Vec2{0.f, 1.f});
    m_pBar->setAnchorPoint(engine::Vec2{0.5f, 0.f});
    addChild(m_pBar, 0);
    m_pCoin = engine::Sprite::create();
    engine::AnimationCache& cache = engine::AnimationCache::getInstance();
    if (!cache.getAnimation("supercoin_anim")) cache.addAnimationsWithFile("supercoin_anim.plist");
    if (engine::Animation* anim = cache.getAnimation("supercoin_anim")) {
        if (!anim->getFrames().empty())
            m_pCoin->setSpriteFrame(anim->getFrames()[0]->getSpriteFrame());
        m_pCoin->runAction(engine::RepeatForever::create(engine::Animate::create(anim)));
    }
    addChild(m_pCoin, 1);
    // Both digit pictures are built up front; initInfo() picks one per use, so a recycled stack
    // can change colour without a new label.
    for (int i = 0; i < 2; ++i) {
        m_pLabels[i] = NumberUtil::createNumberLabel(std::string("0"), kDigits[i]);
        m_pLabels[i]->setAnchorPoint(engine::Vec2{0.5f, 0.f});
        m_pLabels[i]->setVisible(false);
        addChild(m_pLabels[i], 2);
    }
    return true;
}

GoldSuperposition* GoldSuperposition::create(engine::Node* layer) {
    engine::RefPtr<GoldSuperposition> stack;
    if (!s_vcFree.empty()) {
        stack = s_vcFree.back();
        s_vcFree.pop_back();
    } else {
        stack = engine::createWithInit<GoldSuperposition>();
        if (!stack) return nullptr;
    }
    // A pooled stack is still a child of its former layer and is moved only if the layer differs.
    // Removing it without cleanup keeps the coin's looping animation.
    if (layer && stack->getParent() != layer) {
        if (stack->getParent()) stack->removeFromParentAndCleanup(false);
        layer->addChild(stack.get(), 2);
    }
    // Undoes the two pauses made by finish(), on the node and on its coin.
    stack->resume();
    if (stack->m_pCoin) stack->m_pCoin->resume();
    stack->setVisible(true);
    if (m_vcGold.capacity() < 64) {
        m_vcGold.reserve(64);
        s_vcFree.reserve(64);
    }
    m_vcGold.push_back(stack);
    return stack.get();
}

void GoldSuperposition::initInfo(long long count, long long total, const engine::Vec2& point) {
    if (count <= 0) engine::logCheckFailed(__FILE__, "initInfo", __LINE__);
    // Clamped while still a long long, since a plain cast would wrap: 65537 would become 1. A
    // count of 0 or less is logged above and goes on as 0.
    m_wCount = static_cast<uint16_t>(std::clamp<long long>(count, 0, kMaxCoins));
    m_wCoinsDrawn = 0;
    m_iSteps = 0;
    m_lTotal = total;
    m_ptBase = point;
    // 31 coins fill 50 percent and grow for 31 x 0.035 = 1.085 s.
    m_fFill = std::min(100.f, float(m_wCount) * 100.f / float(kMaxCoins));
    m_fGrowSeconds = float(m_wCount) * kCoinSeconds;
    m_fGrowTime = 0.f;
    m_bGrown = false;
    m_bMoving = false;
    m_bFading = false;
    setPosition(point);
    setOpacity(255);
    m_pBar->setOpacity(255);
    m_pBar->setPosition(0.f, 0.f);
    m_pBar->setPercentage(0.f);
    m_pCoin->setOpacity(255);
    m_pCoin->setPosition(0.f, 0.f);
    m_fTopY = 0.f;
    m_pLabel = m_pLabels[m_bColor ? 1 : 0];
    m_bColor = !m_bColor;
    for (engine::LabelAtlas* l : m_pLabels) l->setVisible(false);
    char text[24];
    std::snprintf(text, sizeof text, "%lld", total);
    m_pLabel->setString(text);
    m_pLabel->setOpacity(255);
    // Stacks stand 30 units apart: a wider total shrinks so neighbours never merge.
    const float w = m_pLabel->getContentSize().width;
    // A total 56 wide is drawn at scale 0.5.
    m_pLabel->setScale(w > kLabelWidth ? kLabelWidth / w : 1.f);
    // With no coins there is no growth to wait for; this call completes it at once and shows the
    // total.
    if (m_fGrowSeconds <= 0.f) step(0.f);
}

engine::Vec2 GoldSuperposition::GetLastPosition() const {
    if (m_bMoving) return engine::Vec2{m_fMoveFromX + kStep, m_ptBase.y};
    return getPosition();
}

bool GoldSuperposition::move() {
    const float x = GetLastPosition().x;
    // Without this jump a step cut short would leave the stack off the 30 unit spacing.
    if (m_bMoving) setPositionX(x);  // a step still running ends where it was going
    m_bMoving = true;
    m_fMoveTime = 0.f;
    m_fMoveFromX = x;
    ++m_iSteps;
    // Judged from where this step starts: x 458 is 110 away and stays solid, the next step from
    // 488 is 80 away and fades. A stack past 568 gives a negative distance and fades too.
    m_bFading = kCentreX - x < kFadeDistance;
    return m_bFading;
}

// Unlike move(), this starts from the present position, even in the middle of a step.
void GoldSuperposition::fadeout() {
    m_bMoving = true;
    m_bFading = true;
    m_fMoveTime = 0.f;
    m_fMoveFromX = getPositionX();
}

void GoldSuperposition::moveAll() {
    // move() only sets state and leaves the list alone, so a plain loop will do; stacks leave
    // later, through step().
    for (const auto& stack : m_vcGold) stack->move();
}

// Growth and march run independently, so a stack may slide while its bar is still rising.
void GoldSuperposition::step(float dt) {
    if (!m_bGrown) {
        m_fGrowTime += dt;
        const float t = m_fGrowSeconds > 0.f ? std::min(1.f, m_fGrowTime / m_fGrowSeconds) : 1.f;
        const float fill = m_fFill * t;
        m_pBar->setPercentage(fill);
        m_fTopY = m_fBarHeight * fill / 100.f;
        m_pCoin->setPositionY(m_fTopY);
        m_wCoinsDrawn = static_cast<uint16_t>(float(m_wCount) * t);
        if (t >= 1.f) {
            m_bGrown = true;
            m_pLabel->setPosition(0.f, m_fTopY + m_pCoin->getContentSize().height * 0.5f);
            m_pLabel->setVisible(true);
        }
    }
    if (!m_bMoving) return;
    m_fMoveTime += dt;
    const float t = std::min(1.f, m_fMoveTime / kStepSeconds);
    setPositionX(m_fMoveFromX + kStep * t);
    if (m_bFading) {
        // Falls from 255 to 0 over the step, for example 127 halfway. initInfo() restores 255 on
        // the next use.
        const auto o = static_cast<uint8_t>(255.f * (1.f - t));
        m_pBar->setOpacity(o);
        m_pCoin->setOpacity(o);
        m_pLabel->setOpacity(o);
    }
    if (t < 1.f) return;
    m_bMoving = false;
    if (m_bFading) finish();
}

void GoldSuperposition::finish() {
    setVisible(false);
    pause();
    if (m_pCoin) m_pCoin->pause();
    // Holds a reference while the live list drops its own, until the pool has taken the stack.
    engine::RefPtr<GoldSuperposition> keep(this);
    auto it = std::find_if(
        m_vcGold.begin(), m_vcGold.end(),
        [this](const engine::RefPtr<GoldSuperposition>& s) { return s.get() == this; });
    if (it != m_vcGold.end()) m_vcGold.erase(it);
    s_vcFree.push_back(keep);
}

// Erasing entry i shifts only the entries after it, and those have already had their step this
// frame.
void GoldSuperposition::stepAll(float dt) {
    // finish() edits the list: walk it backwards.
    for (std::size_t i = m_vcGold.size(); i-- > 0;) {
        if (i >= m_vcGold.size()) continue;
        m_vcGold[i]->step(dt);
    }
}

void GoldSuperposition::releaseAll() {
    for (const auto& s : m_vcGold) s->removeFromParent();
    for (const auto& s : s_vcFree) s->removeFromParent();
    m_vcGold.clear();
    s_vcFree.clear();
}

// Stacks without a parent go too, whatever layer is given; with nullptr they are the only ones
// that go. The node leaves its parent first, while the list entry still keeps it alive.
void GoldSuperposition::releaseAllOn(const engine::Node* layer) {
    for (auto* list : {&m_vcGold, &s_vcFree}) {
        for (std::size_t i = list->size(); i-- > 0;) {
            GoldSuperposition* s = (*list)[i].get();
            if (s->getParent() != layer && s->getParent() != nullptr) continue;
            s->removeFromParent();
            list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}
