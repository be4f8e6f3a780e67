// ExpressionBar: the experience bar (tag 5) and its chain of fills.
//
// Fill f is in ten-thousandths: 10000 when the level just changed, else the
// experience above the level's threshold over the level's need (a full bar
// above the table). The first fill grows from empty in 0.5 s. Later fills
// start from the larger of the stored fill and what the bar shows and run
// 0.5 s from a full bar, 0.1 s after a level change, else max(0.2 s, (f - p)
// x 0.0002 s); the bar never runs backwards within a level. A newer fill
// replaces a running one. When a run ends the owner is told (it asks for
// the next fill) and the stored fill becomes f, or 0 after a full bar.
// Runs are stepped by hand: nothing is allocated per shot.
#pragma once

#include <functional>

#include "engine/core/Geometry.h"

namespace engine {
class Node;
class ProgressTimer;
}  // namespace engine

class ExpressionBar {
public:
    static constexpr int kTag = 5;
    static constexpr int kZOrder = 700;
    static constexpr int kFull = 10000;

    // Fill of experience exp in level L (ten-thousandths).
    static int fillOf(long long exp, int level);
    // Experience between level L's threshold and the next (0 above the table).
    static long long levelNeed(int level);

    // Creates the bar on parent at the point (first fill) or moves it on.
    void setFill(engine::Node* parent, const engine::Vec2& at, int fill, bool levelChanged);
    // Steps a running fill by dt; onEnd runs when it ends.
    void step(float dt);
    void setOnEnd(std::function<void()> onEnd) { m_onEnd = std::move(onEnd); }
    // Forgets the bar (its layer is gone).
    void reset();

    engine::ProgressTimer* getBar() const { return m_pBar; }
    bool isRunning() const { return m_bRunning; }
    int getStoredFill() const { return m_iStored; }
    float getFrom() const { return m_fFrom; }
    float getTo() const { return m_fTo; }
    float getDuration() const { return m_fDuration; }

private:
    void startRun(float from, float to, float duration, int fill);

    engine::ProgressTimer* m_pBar = nullptr;  // a child of its layer (tag 5)
    int m_iStored = 0;                        // the fill of the last run begun
    int m_iPending = 0;                       // the fill the running run goes to
    bool m_bRunning = false;
    float m_fFrom = 0.f;
    float m_fTo = 0.f;
    float m_fDuration = 0.f;
    float m_fElapsed = 0.f;
    std::function<void()> m_onEnd;
};
