/*
 * Rolls the digits of a label from a start value to an end value, one step per frame. create()
 * hangs the node under its label in a stopped state, and run() lets update() move it. reInit()
 * swaps the values without touching the running flag, so it can redirect a scroll in mid-run.
 */
#include "Classes/view/score/NumberScroll.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/graphics/LabelAtlas.h"

NumberScroll* NumberScroll::create(engine::LabelAtlas* label, long long from, long long to,
                                   float duration, NumberScrollCallback* callback,
                                   bool removeWhenDone) {
    NumberScroll* scroll = engine::createWithInit<NumberScroll>();
    if (!scroll) return nullptr;
    scroll->m_pLabel = label;
    scroll->m_pCallback = callback;
    scroll->m_bRemoveWhenDone = removeWhenDone;
    scroll->reInit(from, to, duration);
    scroll->m_lCurrent = from;
    if (label) label->addChild(scroll);
    return scroll;
}

void NumberScroll::onEnter() {
    engine::Node::onEnter();
    scheduleUpdate();
}

void NumberScroll::reInit(long long from, long long to, float duration) {
    m_lStart = from;
    m_lEnd = to;
    m_fDuration = duration;
    m_fElapsed = 0.f;
}

void NumberScroll::run() {
    m_bRunning = true;
}

void NumberScroll::end() {
    m_bRunning = false;
    m_lCurrent = m_lEnd;
    show(m_lEnd);
    // The callback may start the next change on this scroll at once.
    if (m_pCallback) m_pCallback->scrollFinish(m_lEnd);
}

void NumberScroll::show(long long value) {
    if (!m_pLabel) return;
    char text[24];
    std::snprintf(text, sizeof text, "%lld", value);
    m_pLabel->setString(text);
}

void NumberScroll::update(float dt) {
    if (!m_bRunning) return;
    m_fElapsed += dt;
    long long value;
    if (std::fabs(m_fDuration) <= 0.00001f || m_fElapsed >= m_fDuration) {
        value = m_lEnd;
    } else {
        // Going from 100 to 200 in 2 seconds, 0.5 seconds elapsed give t = 0.25 and the value 125.
        const double t = std::min(1.0, double(m_fElapsed) / double(m_fDuration));
        value = m_lStart + static_cast<long long>(double(m_lEnd - m_lStart) * t);
    }
    m_lCurrent = value;
    show(value);
    if (m_fElapsed >= m_fDuration || m_lStart == m_lEnd) {
        // Cleared before the callback, so that a run() made inside it is not undone here.
        m_bRunning = false;
        engine::RefPtr<NumberScroll> keep(this);  // the callback may drop the label
        if (m_pCallback) m_pCallback->scrollFinish(m_lEnd);
        // A scroll restarted by its callback is running again and stays under its label.
        if (m_bRemoveWhenDone && !m_bRunning) removeFromParent();
    }
}
