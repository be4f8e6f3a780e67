/*
 * Advances the game one frame at a time and draws the result as a separate step. Scene requests
 * and end() only record what is wanted; stepFrame acts on them after the scheduler has run, so
 * these calls do not tear a scene down from inside its own timer callback. mainLoop measures dt
 * with the clock and feeds it to stepFrame, and runLoop paces mainLoop until the run has ended.
 * Window input passes through the view's conversion before it reaches the touch dispatcher.
 */
#include "engine/core/Director.h"

#include <chrono>
#include <thread>

#include "engine/core/Ref.h"
#include "engine/core/Renderer.h"
#include "engine/core/Scene.h"
#include "engine/core/Transition.h"
#include "engine/platform/Log.h"
#include "engine/platform/MainThreadQueue.h"

namespace engine {

namespace {
double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Director& Director::getInstance() {
    // Never destroyed: nodes alive at exit may still reach the scheduler.
    static Director* instance = new Director();
    return *instance;
}

Director::Director() : m_clock(steadySeconds) {
    m_scheduler.scheduleUpdate(&m_actionManager, Scheduler::kPrioritySystem, false,
                               [this](float dt) { m_actionManager.update(dt); });
}

void Director::runWithScene(Scene* scene) {
    if (!FISH_CHECK(scene != nullptr)) return;
    // Accepted only while no scene is running; after that, changes go through replaceScene. Of
    // several requests made before the switch, the last one wins.
    if (!FISH_CHECK(!m_running)) return;
    m_next = scene;
}

void Director::replaceScene(Scene* scene) {
    if (!FISH_CHECK(scene != nullptr)) return;
    m_next = scene;
}

void Director::end() {
    m_endRequested = true;
}

void Director::pause() {
    m_paused = true;
}

void Director::resume() {
    m_paused = false;
}

// Casting a null pointer gives null, so this is false when no scene is running.
bool Director::transitionRunning() const {
    return dynamic_cast<TransitionScene*>(m_running.get()) != nullptr;
}

void Director::switchScene() {
    // Emptied before any life-cycle call, so a replaceScene() made inside onExit or onEnter stays
    // queued for the next frame.
    RefPtr<Scene> next = std::move(m_next);
    m_next.reset();
    RefPtr<Scene> old = m_running;
    auto* oldTransition = dynamic_cast<TransitionScene*>(old.get());
    const bool nextIsTransition = dynamic_cast<TransitionScene*>(next.get()) != nullptr;
    // A transition handing over to its own new scene: that scene has entered
    // already and finishes its entry in the transition's onExit.
    const bool handOver = oldTransition && oldTransition->getInScene() == next.get();

    // A transition leaves the old scene on screen until it ends; only a plain
    // switch (or the end of a transition) exits the old scene now.
    if (old && !nextIsTransition) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
        if (oldTransition && !handOver) {
            // Replaced in mid-transition: its new scene leaves as well.
            Scene* orphan = oldTransition->getInScene();
            orphan->onExitTransitionDidStart();
            orphan->onExit();
            orphan->cleanup();
        }
    }
    m_running = next;
    // Skipping this on a hand-over keeps the new scene from entering twice. A transition gets
    // onEnter alone here; a plain scene gets both calls at once.
    if (!handOver) {
        next->onEnter();
        if (!nextIsTransition) next->onEnterTransitionDidFinish();
    }
}

void Director::stepFrame(float dt) {
    ++m_totalFrames;
    MainThreadQueue::getInstance().drain();
    if (m_paused) {
        // Paused frames of 0.5 and 0.5 followed by a running frame of 0.25 give the scheduler a
        // single dt of 1.25.
        m_pausedTime += dt;
    } else {
        const double total = dt + m_pausedTime;
        m_pausedTime = 0.0;
        m_deltaTime = static_cast<float>(total);
        m_scheduler.update(m_deltaTime);
    }
    // Happens even while paused, and late enough that a replaceScene() from an update takes effect
    // in the same frame.
    if (m_next) switchScene();
    // A scene switched in just above has already entered and now exits again. m_ended stays set
    // until reset(), so this shutdown runs once.
    if (m_endRequested && !m_ended) {
        m_endRequested = false;
        m_ended = true;
        if (m_running) {
            // The local reference keeps the scene alive through its exit calls, while
            // getRunningScene() already returns null.
            RefPtr<Scene> old = std::move(m_running);
            m_running.reset();
            old->onExitTransitionDidStart();
            old->onExit();
            old->cleanup();
        }
        m_next.reset();
    }
    AutoreleasePool::getInstance().drain();
}

void Director::drawScene(Renderer& renderer) {
    renderer.setSampling(m_sampling);
    renderer.beginFrame(m_clearColor);
    if (m_running) m_running->visit(renderer);
    renderer.endFrame();
}

void Director::mainLoop() {
    const double now = m_clock();
    // A negative m_lastTime means there is no earlier reading to subtract.
    const double dt = m_lastTime < 0.0 ? 0.0 : now - m_lastTime;
    m_lastTime = now;
    stepFrame(static_cast<float>(dt));
    if (m_renderer && !m_ended) drawScene(*m_renderer);
}

void Director::runLoop(const std::function<bool()>& pump) {
    while (!m_ended) {
        const double start = m_clock();
        if (pump && !pump()) break;
        mainLoop();
        // The pump's time counts towards the interval: with 0.016 s and 0.006 s spent, it sleeps
        // 0.010 s. A frame that overruns is followed by the next without sleeping.
        const double rest = m_animationInterval - (m_clock() - start);
        if (rest > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(rest));
    }
}

void Director::setMonotonicClock(std::function<double()> clock) {
    m_clock = clock ? std::move(clock) : std::function<double()>(steadySeconds);
    // Readings of two clocks can't be compared, so the next frame starts over with dt 0.
    m_lastTime = -1.0;
}

void Director::handleTouchBegan(int id, float x, float y) {
    m_touchDispatcher.touchBegan(id, m_view.convertFrameToDesign(Vec2{x, y}));
}

void Director::handleTouchMoved(int id, float x, float y) {
    m_touchDispatcher.touchMoved(id, m_view.convertFrameToDesign(Vec2{x, y}));
}

void Director::handleTouchEnded(int id, float x, float y) {
    m_touchDispatcher.touchEnded(id, m_view.convertFrameToDesign(Vec2{x, y}));
}

void Director::handleTouchCancelled(int id, float x, float y) {
    m_touchDispatcher.touchCancelled(id, m_view.convertFrameToDesign(Vec2{x, y}));
}

void Director::handleBackKey() {
    // The key is dropped during a transition, not kept for later.
    if (!transitionRunning()) m_keypadDispatcher.dispatchBackClicked();
}

void Director::reset() {
    if (m_running) {
        RefPtr<Scene> old = std::move(m_running);
        m_running.reset();
        if (old->isRunning()) {
            old->onExitTransitionDidStart();
            old->onExit();
        }
        old->cleanup();
    }
    m_next.reset();
    m_actionManager.removeAllActions();
    m_scheduler.unscheduleAll();
    // unscheduleAll() also removed the update registered in the constructor; without this, actions
    // would stand still after a reset.
    m_scheduler.scheduleUpdate(&m_actionManager, Scheduler::kPrioritySystem, false,
                               [this](float dt) { m_actionManager.update(dt); });
    m_touchDispatcher.removeAllDelegates();
    m_touchDispatcher.setDispatchEvents(true);
    m_keypadDispatcher.removeAllDelegates();
    AutoreleasePool::getInstance().drain();
    m_view = View();
    m_ended = m_endRequested = m_paused = false;
    m_pausedTime = 0.0;
    m_totalFrames = 0;
    m_deltaTime = 0.f;
    m_renderer = nullptr;
    m_sampling = Sampling::Nearest;
    m_clock = steadySeconds;
    m_lastTime = -1.0;
}

}  // namespace engine
