// FishSprite: swimming, the path action, pausing, the death sequence and the
// pool life-cycle.
#include <algorithm>
#include <cstddef>
#include <string>

#include "Classes/common/SoundUtil.h"
#include "Classes/fishworld/FishConfInfo.h"
#include "Classes/fishworld/view/FishSprite.h"
#include "Classes/fishworld/view/TopMulity.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/graphics/Animate.h"
#include "engine/graphics/AnimationCache.h"
#include "engine/platform/Log.h"

namespace FishSpace {

namespace {
// One path point per 25 ms server frame.
constexpr float kSecondsPerPoint = 0.025f;
constexpr float kFadeInSeconds = 0.5f;
constexpr float kDeathSeconds = 2.0f;
constexpr float kHitFlashSeconds = 0.4f;
// The least room of a path action's lists (a power of two).
constexpr std::size_t kMinTrackRoom = 256;
}  // namespace

engine::Animation* FishSprite::findAnimation() const {
    if (m_pFishInfo == nullptr || m_pFishInfo->m_szAnimName[0] == '\0') return nullptr;
    engine::AnimationCache& cache = engine::AnimationCache::getInstance();
    const char* name = m_pFishInfo->m_szAnimName;
    engine::Animation* anim = cache.getAnimation(name);
    if (anim == nullptr && cache.addAnimationsWithFile(std::string(name) + ".plist")) {
        anim = cache.getAnimation(name);
    }
    return anim;
}

// --- swimming ----------------------------------------------------------------

bool FishSprite::swimming() {
    if (!play(static_cast<std::uint8_t>(m_iStatus))) return false;
    const bool started = addTrack(true);
    if (checkFlip()) {
        if (!isFlippedX()) setFlipX(true);
    } else if (isFlippedX()) {
        FISH_CHECK_FAILED();
    }
    addRotationAction();
    if (!checkShadow() && m_pShadow) m_pShadow->addRotationAction();
    return started;
}

bool FishSprite::buildTrack(CardinalRotation* action, bool setRotationToo,
                            bool fixedHeadingWhenStill) {
    const TrackPoint* p = GetNextTrackPoint(false);
    if (p != nullptr) {
        // The first point places the sprite at once (the shadow follows
        // through the position setter); the action starts from there.
        if (setRotationToo) setRotation(static_cast<float>(p->angle) + 180.0f);
        setPosition(engine::Vec2{static_cast<float>(p->x + m_iOffsetX),
                                 static_cast<float>(p->y + m_iOffsetY)});
        const bool fixed =
            fixedHeadingWhenStill && (m_pFishInfo == nullptr || m_pFishInfo->m_iRotateSpeed < 1);
        const auto add = [&](const TrackPoint& q) {
            action->addPoint(static_cast<float>(q.x + m_iOffsetX),
                             static_cast<float>(q.y + m_iOffsetY),
                             fixed ? 180.0f : static_cast<float>(q.angle));
        };
        const TrackPoint* last = p;
        for (; p != nullptr; p = GetNextTrackPoint(false)) {
            add(*p);
            last = p;
        }
        // The sprite starts a point ahead of its record, and the record
        // stands one frame on its last point before the server lets it go:
        // the sprite waits there that frame too, so it never leaves the
        // screen while the server can still name it in a catch.
        add(*last);
    }
    if (!action->init(kSecondsPerPoint)) {
        errorFish();
        return false;
    }
    return true;
}

bool FishSprite::initTrack(CardinalRotation* action) {
    return buildTrack(action, true, false);
}

CardinalRotation* FishSprite::takeKeptTrack() {
    if (!m_keptTrack) return nullptr;
    // Idle: held only here and by the kept end-of-path sequence, itself idle.
    const bool inRun = m_keptTrackRun && m_keptTrackRun->getAction(0) == m_keptTrack.get();
    if (m_keptTrack->getReferenceCount() != (inRun ? 2u : 1u)) return nullptr;
    if (inRun && m_keptTrackRun->getReferenceCount() != 1) return nullptr;
    CardinalRotation* action = m_keptTrack.get();
    action->retain();
    action->clear();
    return action;
}

bool FishSprite::addTrack(bool notifyEnd) {
    // A fish announced during a burst of server frames starts as far on as
    // the server has already moved it.
    if (m_iLateFrames > 0) m_track.Reset(m_track.GetTrackID(), m_bBigTrack, m_iLateFrames);
    // The points still ahead of the cursor and the wait on the last one: the
    // action's lists get that room at once.
    std::size_t room = 0;
    if (const VectorTrackInfo* path = m_track.GetTrackInfo()) {
        const std::size_t next = static_cast<std::size_t>(std::max(m_track.GetIndex() + 1, 0));
        if (next < path->m_vcTrackPoint.size()) room = path->m_vcTrackPoint.size() - next + 1;
    }
    // Rounded up to a power of two: a kept action then takes most later paths
    // without growing, and the point lists fall into few block sizes of the
    // pooled memory, whose blocks are then reused rather than added.
    std::size_t rounded = kMinTrackRoom;
    while (rounded < room) rounded *= 2;
    room = rounded;
    CardinalRotation* action = takeKeptTrack();
    if (action != nullptr) {
        action->reserve(room);
    } else {
        action = CardinalRotation::create(room);
    }
    if (action == nullptr) return false;
    if (!initTrack(action)) {
        // Not handed to the release pool: drop the reference taken above.
        action->release();
        return false;
    }
    m_pTrackAction = action;
    m_keptTrack = action;
    engine::Action* run = action;
    if (notifyEnd) {
        engine::Sequence* sequence = engine::reuseIdle(m_keptTrackRun);
        // The kept sequence's end notice is kept through its re-initialisation.
        const engine::RefPtr<engine::FiniteTimeAction> end(
            sequence != nullptr && sequence->size() == 2 ? sequence->getAction(1) : nullptr);
        engine::FiniteTimeAction* const members[] = {action, end.get()};
        if (sequence == nullptr || !end || !sequence->init(members, 2)) {
            sequence = engine::Sequence::create(
                action, engine::CallFunc::create([this] { swimmingOver(); }));
            m_keptTrackRun = sequence;
        }
        run = sequence;
    }
    run->setTag(kTagTrack);
    runAction(run);
    return true;
}

bool FishSprite::play(std::uint8_t status) {
    engine::Animation* anim = findAnimation();
    if (anim == nullptr) {
        errorFish();
        return false;
    }
    if (status == FISH_STATUS_SWIM) {
        setOpacity(0);
        // The loop and fade of an earlier swim are set up again when idle.
        engine::RepeatForever* swim = engine::reuseIdle(m_keptSwim);
        auto* animate =
            swim != nullptr ? dynamic_cast<engine::Animate*>(swim->getInnerAction()) : nullptr;
        if (animate == nullptr || animate->getReferenceCount() != 1 ||
            !animate->initWithAnimation(anim) || !swim->init(animate)) {
            swim = engine::RepeatForever::create(engine::Animate::create(anim));
            m_keptSwim = swim;
        }
        swim->setTag(kTagSwim);
        runAction(swim);
        engine::FadeIn* fadeIn = engine::reuseIdle(m_keptFadeIn);
        if (fadeIn == nullptr) {
            fadeIn = engine::FadeIn::create(kFadeInSeconds);
            m_keptFadeIn = fadeIn;
        }
        runAction(fadeIn);
    } else if (status == FISH_STATUS_DEAD) {
        stopActionByTag(kTagTrack);
        stopActionByTag(kTagSwim);
        // The dying fish flaps four times faster for about 2 s while it
        // fades; the Animate copies the quarter delay, so the cached
        // animation gets its own delay back right after.
        const float delay = anim->getDelayPerUnit();
        const float quarter = delay / 4.0f;
        anim->setDelayPerUnit(quarter);
        const float loop = static_cast<float>(anim->getFrameCount()) * quarter;
        const unsigned repeats =
            loop > 0.0f ? static_cast<unsigned>(kDeathSeconds / loop) + 1u : 1u;
        runAction(deathAction(anim, repeats));
        anim->setDelayPerUnit(delay);
    }
    checkAndAddShadowAction();
    return true;
}

engine::Action* FishSprite::deathAction(engine::Animation* anim, unsigned repeats) {
    KeptDeath& k = m_keptDeath;
    // Idle: nothing but this sprite and the sequence's own parts hold them.
    const bool whole = k.run && k.body && k.flap && k.animate && k.fade && k.end;
    const bool idle = whole && k.shadowFade == checkShadow() && k.run->getReferenceCount() == 1 &&
                      k.body->getReferenceCount() == 2 && k.flap->getReferenceCount() == 2 &&
                      k.animate->getReferenceCount() == 2 && k.fade->getReferenceCount() == 2 &&
                      k.end->getReferenceCount() == 2;
    if (idle) {
        engine::FiniteTimeAction* const body[] = {k.flap.get(), k.fade.get()};
        engine::FiniteTimeAction* const run[] = {k.body.get(), k.end.get()};
        if (k.animate->initWithAnimation(anim) && k.flap->init(k.animate.get(), repeats) &&
            k.body->init(body, 2) && k.run->init(run, 2))
            return engine::reuseIdle(k.run);
    }
    k = KeptDeath{};
    k.shadowFade = checkShadow();
    if (!k.shadowFade) {
        k.fade = engine::Spawn::create(
            engine::EaseIn::create(engine::FadeTo::create(kDeathSeconds, 0), 3.0f),
            engine::TintTo::create(kDeathSeconds, 255, 255, 255));
    } else {
        k.fade = engine::FadeTo::create(kDeathSeconds, 0);
    }
    k.animate = engine::Animate::create(anim);
    k.flap = engine::Repeat::create(k.animate.get(), repeats);
    k.body = engine::Spawn::create(k.flap.get(), k.fade.get());
    k.end = engine::CallFunc::create([this] { deadOver(); });
    k.run = engine::Sequence::create(k.body.get(), k.end.get());
    return k.run.get();
}

// --- pausing and seeking -----------------------------------------------------------

bool FishSprite::pauseSwimming(bool pause, bool keep) {
    engine::Action* tagged = getActionByTag(kTagTrack);
    if (pause) {
        if (tagged == nullptr) return false;
        tagged->setPaused(true);
        return true;
    }
    if (tagged == nullptr) return true;
    if (keep) {
        tagged->setPaused(false);
        return true;
    }
    // Rebuild the path from where the fish stands now (a linked member from
    // where its own path last asked it to be).
    stopActionByTag(kTagTrack);
    m_track.Reset(m_track.GetTrackID(), m_bBigTrack, -1);
    jump(m_pLinked ? m_ptLinkedPosition : getPosition());
    return addTrack(false);
}

void FishSprite::jump(const engine::Vec2& p) {
    // Walks the cursor along the path until p lies in the box of the segment
    // from the previous point to the current one (inclusive), or to the end.
    const TrackPoint* tp = GetNextTrackPoint(false);
    if (tp == nullptr) return;
    engine::Vec2 prev{static_cast<float>(tp->x + m_iOffsetX),
                      static_cast<float>(tp->y + m_iOffsetY)};
    while ((tp = GetNextTrackPoint(false)) != nullptr) {
        const engine::Vec2 cur{static_cast<float>(tp->x + m_iOffsetX),
                               static_cast<float>(tp->y + m_iOffsetY)};
        const bool inX = p.x >= std::min(prev.x, cur.x) && p.x <= std::max(prev.x, cur.x);
        const bool inY = p.y >= std::min(prev.y, cur.y) && p.y <= std::max(prev.y, cur.y);
        if (inX && inY) return;
        prev = cur;
    }
}

float FishSprite::slowSpeed(float seconds, float /*unused*/) {
    engine::Action* tagged = getActionByTag(kTagTrack);
    if (tagged == nullptr || !m_pTrackAction) return 0.0f;
    const float duration = m_pTrackAction->slowSpeed(seconds);
    // The end-of-path sequence must end when its path does.
    if (tagged != m_pTrackAction.get() && seconds > 0.0f) {
        static_cast<engine::ActionInterval*>(tagged)->initWithDuration(duration);
    }
    return duration;
}

// --- death and flashes ----------------------------------------------------------

void FishSprite::SetFishDead() {
    FishBase::SetFishDead();
    if (!checkShadow()) play(FISH_STATUS_DEAD);
    if (m_pShadow) m_pShadow->SetFishDead();
    // Red at once; the death tint brings it back to white while it fades.
    if (!checkShadow()) setColor(engine::Color3B{255, 50, 50});
    if (m_pTask) m_pTask->runAction(engine::FadeTo::create(kDeathSeconds, 0));
    SoundUtil::sharedEngine()->playFishDead(m_iFishType);
}

void FishSprite::hitEffer(bool red) {
    stopActionByTag(kTagHit);
    setColor(red ? engine::Color3B{255, 0, 0} : engine::Color3B{0, 0, 255});
    // Each colour's flash is made once and run again when idle.
    engine::RefPtr<engine::Action>& kept = m_hitFlash[red ? 1 : 0];
    engine::Action* flash = engine::reuseIdle(kept);
    if (flash == nullptr) {
        engine::FiniteTimeAction* tint =
            red ? engine::TintBy::create(kHitFlashSeconds, 0, 255, 255)
                : engine::TintBy::create(kHitFlashSeconds, 255, 255, 0);
        flash = engine::Sequence::create(tint, engine::CallFunc::create([this] { resetColor(); }));
        kept = flash;
    }
    flash->setTag(kTagHit);
    runAction(flash);
}

void FishSprite::fadeOutAndFree(float seconds) {
    engine::Sequence* leave = engine::reuseIdle(m_keptLeave);
    if (leave != nullptr && leave->size() == 2) {
        // The parts stay held while the sequence takes them again.
        const engine::RefPtr<engine::FiniteTimeAction> fade(leave->getAction(0));
        const engine::RefPtr<engine::FiniteTimeAction> end(leave->getAction(1));
        auto* fadeTo = dynamic_cast<engine::FadeTo*>(fade.get());
        engine::FiniteTimeAction* const members[] = {fade.get(), end.get()};
        if (fadeTo == nullptr || !fadeTo->init(seconds, 0) || !leave->init(members, 2))
            leave = nullptr;
    } else {
        leave = nullptr;
    }
    if (leave == nullptr) {
        leave = engine::Sequence::create(engine::FadeTo::create(seconds, 0),
                                         engine::CallFunc::create([this] { immediatelyFree(); }));
        m_keptLeave = leave;
    }
    runAction(leave);
}

// --- pool life ---------------------------------------------------------------------

void FishSprite::free() {
    if (m_pShadow) m_pShadow->removeFromParentAndCleanup(true);
    if (m_pTask && m_pTask->getParent() != nullptr) {
        auto* label = dynamic_cast<TopMulity*>(m_pTask.get());
        if (m_iTaskKind == 2 && label != nullptr) {
            label->free();
        } else {
            m_pTask->removeFromParentAndCleanup(true);
        }
        m_pTask = nullptr;
    }
    removeFromParentAndCleanup(true);
}

void FishSprite::releaseSprite() {
    free();
    if (m_pShadow) {
        m_pShadow->releaseSprite();
        m_pShadow = nullptr;
    }
}

void FishSprite::reset() {
    m_placed.valid = false;
    m_pTask = nullptr;
    setColor(engine::Color3B::WHITE);
    setOpacity(0);
    if (m_pShadow) {
        m_pShadow->setColor(engine::Color3B::BLACK);
        m_pShadow->setOpacity(0);
    }
    m_ptTaskOffset = engine::Vec2{};
    m_pLinked = nullptr;
    m_pTrackAction = nullptr;
    setFlipX(false);
}

}  // namespace FishSpace
