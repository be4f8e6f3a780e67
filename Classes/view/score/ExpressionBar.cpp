/*
 * Turns experience into a fill and animates a progress bar towards it. setFill decides whether a
 * new fill deserves a run and how long it takes, startRun records the run, and step moves the bar
 * by elapsed time until it ends. Fills are in ten-thousandths while the bar shows percent, hence
 * the divisions by 100.
 */
#include "Classes/view/score/ExpressionBar.h"

#include <algorithm>
#include <cmath>

#include "Classes/server/accounts/FishHelper.h"
#include "engine/core/ProgressTimer.h"
#include "engine/graphics/Sprite.h"

long long ExpressionBar::levelNeed(int level) {
    if (level < 1 || level > FishHelper::kLevelCount - 1) return 0;
    return FishHelper::getLevelExp(level) - FishHelper::getLevelExp(level - 1);
}

int ExpressionBar::fillOf(long long exp, int level) {
    const long long need = levelNeed(level);
    if (need <= 0) return kFull;
    // With thresholds 100 and 300, experience 150 gives 50 / 200, a fill of 2500.
    const double part = double(exp - FishHelper::getLevelExp(level - 1)) / double(need);
    return static_cast<int>(std::clamp(part, 0.0, 1.0) * kFull);
}

void ExpressionBar::reset() {
    m_pBar = nullptr;
    m_bRunning = false;
    m_iStored = 0;
}

void ExpressionBar::setFill(engine::Node* parent, const engine::Vec2& at, int f,
                            bool levelChanged) {
    if (!m_pBar) {
        if (!parent) return;
        m_pBar =
            engine::ProgressTimer::create(engine::Sprite::createWithPicture("level_progress.png"));
        m_pBar->setType(engine::ProgressTimerType::Bar);
        m_pBar->setMidpoint(engine::Vec2{0.f, 1.f});
        m_pBar->setBarChangeRate(engine::Vec2{1.f, 0.f});
        m_pBar->setPosition(at);
        m_pBar->setPercentage(0.f);
        parent->addChild(m_pBar, kZOrder, kTag);
        startRun(0.f, float(f) / 100.f, 0.5f, f);
        return;
    }
    const int p = m_iStored;
    f = std::max(f, 1);
    const float shown = m_pBar->getPercentage();
    if (levelChanged) {
        m_bRunning = false;  // the running fill stops
    } else {
        if (f == p) return;
        // Fill 4000 is 40 percent, so it is ignored once the bar shows 40 or more; a bar above 99
        // is exempt and may start again lower.
        if (shown <= 99.f && float(f) / 100.f <= shown) return;
    }
    float duration;
    if (shown == 100.f)
        duration = 0.5f;
    else if (levelChanged)
        duration = 0.1f;
    else
        duration = std::max(0.2f, float(f - p) * 0.0002f);
    startRun(std::max(float(p) / 100.f, shown), float(f) / 100.f, duration, f);
}

void ExpressionBar::startRun(float from, float to, float duration, int fill) {
    m_fFrom = from;
    m_fTo = to;
    m_fDuration = duration;
    m_fElapsed = 0.f;
    m_iPending = fill;
    m_bRunning = true;
    if (m_pBar) m_pBar->setPercentage(from);
}

void ExpressionBar::step(float dt) {
    if (!m_bRunning || !m_pBar) return;
    m_fElapsed += dt;
    const float t = m_fDuration > 0.f ? std::min(1.f, m_fElapsed / m_fDuration) : 1.f;
    m_pBar->setPercentage(m_fFrom + (m_fTo - m_fFrom) * t);
    if (t < 1.f) return;
    m_bRunning = false;
    m_iStored = m_iStored == kFull ? 0 : m_iPending;
    // Called last, with the run already closed, so the callback may start the next fill at once.
    if (m_onEnd) m_onEnd();
}
