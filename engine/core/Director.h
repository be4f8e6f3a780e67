// Director: runs the scenes and the frame.
//
// One frame (stepFrame(dt), dt in seconds, never clamped):
//   1. drain engine::MainThreadQueue (work posted by other threads);
//   2. run the scheduler: actions first, then per-frame updates, then
//      interval timers (see Scheduler.h) — skipped while paused;
//   3. switch to the scene given to runWithScene / replaceScene, if any;
//   4. end the run when end() was asked;
//   5. drain the release pool.
// Drawing is separate: drawScene(renderer) walks the running scene.
//
// Two drivers: tests and headless tools call stepFrame(dt) by hand; the app
// calls mainLoop() (one real-time frame: dt from a monotonic clock, step,
// draw into the renderer set with setRenderer) or runLoop().
//
// Scene changes take effect at step 3 of the next frame. Without a
// transition the old scene gets onExitTransitionDidStart, onExit and cleanup,
// then the new one onEnter and onEnterTransitionDidFinish. With a transition
// scene, the new scene enters when the transition starts; when it ends the old
// scene exits and then the new one gets onEnterTransitionDidFinish.
// Touches are not dispatched while a transition runs.
//
// pause() stops step 2 until resume(). The time that passes while paused is
// not lost: the first frame after resume() hands it to the scheduler along
// with its own dt, so a long stall shows up as one large dt.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/ActionManager.h"
#include "engine/core/Color.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Renderer.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/core/View.h"

namespace engine {

class Renderer;
class Scene;

class Director {
public:
    static Director& getInstance();

    Scheduler& getScheduler() { return m_scheduler; }
    ActionManager& getActionManager() { return m_actionManager; }
    TouchDispatcher& getTouchDispatcher() { return m_touchDispatcher; }
    KeypadDispatcher& getKeypadDispatcher() { return m_keypadDispatcher; }
    View& getView() { return m_view; }

    // Design size (1136 × 640 for the game) and its visible part.
    Size getWinSize() const { return m_view.getDesignResolutionSize(); }
    Size getVisibleSize() const { return m_view.getVisibleSize(); }
    Vec2 getVisibleOrigin() const { return m_view.getVisibleOrigin(); }
    Rect getVisibleRect() const { return m_view.getVisibleRect(); }

    // Seconds between real-time frames (the app sets 1/60).
    void setAnimationInterval(double seconds) { m_animationInterval = seconds; }
    double getAnimationInterval() const { return m_animationInterval; }

    // Scenes (see the banner for when they switch).
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return m_running.get(); }
    // The scene waiting to be switched to, or nullptr.
    Scene* getNextScene() const { return m_next.get(); }
    // Ends the run at the end of the next frame: the running scene exits and
    // is cleaned up, and isEnded() turns true.
    void end();
    bool isEnded() const { return m_ended; }

    void pause();
    void resume();
    bool isPaused() const { return m_paused; }

    // One frame of dt seconds (hand stepping).
    void stepFrame(float dt);
    // Draws the running scene, with the director's sampling.
    void drawScene(Renderer& renderer);
    // How turned and scaled pictures are sampled from the next drawScene on
    // (nearest by default; the game's smooth mode turns filtering on).
    void setSampling(Sampling sampling) { m_sampling = sampling; }
    Sampling getSampling() const { return m_sampling; }
    void setClearColor(const Color4B& c) { m_clearColor = c; }

    // Real-time driver. mainLoop() runs one frame: dt is the monotonic time
    // since the previous call (0 on the first), then draws when a renderer is
    // set. runLoop() repeats it every animation interval until end(); `pump`
    // (events) runs before each frame and may return false to stop.
    void setRenderer(Renderer* renderer) { m_renderer = renderer; }
    void mainLoop();
    void runLoop(const std::function<bool()>& pump);
    // Replaces the monotonic clock (seconds); nullptr restores steady_clock.
    void setMonotonicClock(std::function<double()> clock);

    // Input entry points: window pixels -> design units -> touch dispatcher.
    void handleTouchBegan(int id, float pixelX, float pixelY);
    void handleTouchMoved(int id, float pixelX, float pixelY);
    void handleTouchEnded(int id, float pixelX, float pixelY);
    void handleTouchCancelled(int id, float pixelX, float pixelY);
    void handleBackKey();

    std::uint64_t getTotalFrames() const { return m_totalFrames; }
    // The dt of the last frame handed to the scheduler.
    float getDeltaTime() const { return m_deltaTime; }

    // Test support: drops the scenes without life-cycle calls beyond exit,
    // clears every timer, action and handler, drains the pool and restores
    // the defaults (design 1136 × 640, not paused, not ended, nearest sampling).
    void reset();

private:
    Director();
    void switchScene();
    bool transitionRunning() const;

    Scheduler m_scheduler;
    ActionManager m_actionManager;
    TouchDispatcher m_touchDispatcher;
    KeypadDispatcher m_keypadDispatcher;
    View m_view;

    RefPtr<Scene> m_running;
    RefPtr<Scene> m_next;
    bool m_ended = false;
    bool m_endRequested = false;
    bool m_paused = false;
    double m_pausedTime = 0.0;
    double m_animationInterval = 1.0 / 60.0;
    std::uint64_t m_totalFrames = 0;
    float m_deltaTime = 0.f;
    Color4B m_clearColor{0, 0, 0, 255};
    Sampling m_sampling = Sampling::Nearest;

    Renderer* m_renderer = nullptr;
    std::function<double()> m_clock;
    double m_lastTime = -1.0;
};

}  // namespace engine
