// NumberScroll: a counter label that rolls from one value to another.
//
// A node of its own (added under its label), stepped every frame while it
// runs and idle otherwise. Each step: value = end when the duration is
// within 0.00001 of 0 or the time is up, else start + (end - start) x the
// elapsed fraction; the label shows "%lld". When the time is up (or start
// equals end) the scroll stops, tells its callback the end value and, when
// asked to, removes itself.
#pragma once

#include <cstdint>

#include "engine/core/Node.h"

namespace engine {
class LabelAtlas;
}

class NumberScrollCallback {
public:
    virtual ~NumberScrollCallback() = default;
    // The scroll reached `end` (-1: a start without a finished scroll).
    virtual void scrollFinish(long long end) = 0;
};

class NumberScroll : public engine::Node {
public:
    // A stopped scroll on label (it adds itself under the label).
    static NumberScroll* create(engine::LabelAtlas* label, long long from, long long to,
                                float duration, NumberScrollCallback* callback,
                                bool removeWhenDone);
    // New start, end and duration; the elapsed time restarts.
    void reInit(long long from, long long to, float duration);
    // Starts stepping.
    void run();
    // Stops, shows the end value and tells the callback.
    void end();
    // True while it steps.
    bool CheckRun() const { return m_bRunning; }
    long long getEndScore() const { return m_lEnd; }
    long long getStartScore() const { return m_lStart; }
    long long getCurrentScore() const { return m_lCurrent; }
    float getDuration() const { return m_fDuration; }
    void setCallback(NumberScrollCallback* callback) { m_pCallback = callback; }

    // One step of dt seconds (the scheduler's per-frame call).
    void update(float dt) override;
    void onEnter() override;

    NumberScroll() = default;

private:
    void show(long long value);

    engine::LabelAtlas* m_pLabel = nullptr;  // the parent; not owned
    long long m_lStart = 0;
    long long m_lEnd = 0;
    float m_fDuration = 0.f;
    long long m_lCurrent = 0;
    float m_fElapsed = 0.f;
    NumberScrollCallback* m_pCallback = nullptr;
    bool m_bRemoveWhenDone = false;
    bool m_bRunning = false;
};
