/*
 * Runs the game's main loop against either a real window or an offscreen picture, and turns SDL
 * input into the director's touches, back key and pauses. create() picks the target and hands its
 * renderer and size to the Director, which the destructor detaches again. After that a loop drives
 * each frame in a fixed order: pump window events, call the hooks, step the director, draw, record
 * the time, present. The desktop, browser and headless loops share that order and differ in what
 * paces them and where the time step comes from. Recorded frame times accumulate in one list,
 * which frameStats() summarises.
 */
#include "engine/sdl/SdlApp.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <limits>
#include <thread>

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/platform/Log.h"

namespace engine::sdl {
namespace {

// Steady clock, so changing the system time cannot make a frame step jump or go negative. Only
// differences between two readings mean anything.
double nowSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Upper bound on stored frame times: 1048576 floats, 4 MiB, or nearly five hours at 60 frames a
// second.
constexpr std::size_t kMaxFrameSamples = 1 << 20;

}  // namespace

std::unique_ptr<SdlApp> SdlApp::create(const AppOptions& options) {
    std::unique_ptr<SdlApp> app(new SdlApp());
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    if (!options.headless) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
            // Recorded even if no window follows, because the destructor must balance every
            // successful subsystem start with one quit.
            app->m_sdlVideo = true;
            // SDL falls back to its display-less drivers when there is no
            // screen; a window there shows nobody anything, so run headless.
            const char* driver = SDL_GetCurrentVideoDriver();
            const bool displayless = driver != nullptr && (std::strcmp(driver, "offscreen") == 0 ||
                                                           std::strcmp(driver, "dummy") == 0);
            if (displayless && !options.allowDisplaylessWindow) {
                log("video driver %s has no display: running headless", driver);
            } else {
                app->m_window = WindowTarget::create(options.window);
            }
        } else {
            log("no display (%s): running headless", SDL_GetError());
        }
    }
    // A window that was not wanted, not allowed or not created all end in the offscreen branch, so
    // null comes back only when that target fails too. m_target merely points at whichever
    // unique_ptr owns the target.
    if (app->m_window) {
        app->m_target = app->m_window.get();
        SDL_ShowCursor(SDL_ENABLE);
    } else {
        app->m_offscreen = OffscreenTarget::create(options.headlessWidth, options.headlessHeight);
        if (!app->m_offscreen) return nullptr;
        app->m_target = app->m_offscreen.get();
    }
    Director& d = Director::getInstance();
    d.getView().setFrameSize(static_cast<float>(app->m_target->pixelWidth()),
                             static_cast<float>(app->m_target->pixelHeight()));
    d.setRenderer(&app->m_target->renderer());
    // Room for 65536 samples, about 18 minutes at 60 frames a second, so early growth of the list
    // does not disturb the timings.
    app->m_frameMs.reserve(1 << 16);
    return app;
}

SdlApp::~SdlApp() {
    // The order matters: the Director holds a plain pointer to the target's renderer, so it is
    // cleared before the targets go, and the window goes before SDL's video shuts down.
    Director::getInstance().setRenderer(nullptr);
    m_window.reset();
    m_offscreen.reset();
    if (m_sdlVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlApp::setBackgroundHandlers(std::function<void()> enterBackground,
                                   std::function<void()> enterForeground) {
    m_onBackground = std::move(enterBackground);
    m_onForeground = std::move(enterForeground);
}

void SdlApp::enterBackground() {
    // Minimising a window can deliver both a focus loss and a minimise event; the flag lets only
    // the first act, so handlers see strictly alternating calls.
    if (m_inBackground) return;
    m_inBackground = true;
    // A handler replaces the default pause of director and sound, so it has to do that work itself
    // if it is still wanted.
    if (m_onBackground) {
        m_onBackground();
    } else {
        Director::getInstance().pause();
        audio().pauseBackgroundMusic();
        audio().pauseAllEffects();
    }
}

void SdlApp::enterForeground() {
    if (!m_inBackground) return;
    m_inBackground = false;
    if (m_onForeground) {
        m_onForeground();
    } else {
        Director::getInstance().resume();
        audio().resumeBackgroundMusic();
        audio().resumeAllEffects();
    }
}

void SdlApp::touchBegan(int id, float x, float y) {
    Director::getInstance().getTouchDispatcher().touchBegan(id, Vec2{x, y});
}
void SdlApp::touchMoved(int id, float x, float y) {
    Director::getInstance().getTouchDispatcher().touchMoved(id, Vec2{x, y});
}
void SdlApp::touchEnded(int id, float x, float y) {
    Director::getInstance().getTouchDispatcher().touchEnded(id, Vec2{x, y});
}
void SdlApp::backKey() {
    Director::getInstance().handleBackKey();
}

// Returns false on a quit request, leaving later events in the queue. Needs m_window, which the
// mouse, finger and resize cases dereference; the loops here check it before calling.
bool SdlApp::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
            case SDL_QUIT:
                return false;
            case SDL_MOUSEBUTTONDOWN:
                // SDL also synthesises mouse events from touches, marked SDL_TOUCH_MOUSEID. They
                // are skipped here and below, or one finger would arrive as two touches.
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                    Vec2 p = m_window->windowToDesign(e.button.x, e.button.y);
                    m_mouseDown = true;
                    touchBegan(0, p.x, p.y);
                }
                break;
            case SDL_MOUSEMOTION:
                if (m_mouseDown && e.motion.which != SDL_TOUCH_MOUSEID) {
                    Vec2 p = m_window->windowToDesign(e.motion.x, e.motion.y);
                    touchMoved(0, p.x, p.y);
                }
                break;
            case SDL_MOUSEBUTTONUP:
                // A release counts only after a press seen here, so each mouse touchEnded has its
                // touchBegan.
                if (e.button.button == SDL_BUTTON_LEFT && m_mouseDown &&
                    e.button.which != SDL_TOUCH_MOUSEID) {
                    Vec2 p = m_window->windowToDesign(e.button.x, e.button.y);
                    m_mouseDown = false;
                    touchEnded(0, p.x, p.y);
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger positions are normalised to the window.
                float px = e.tfinger.x * static_cast<float>(m_window->pixelWidth());
                float py = e.tfinger.y * static_cast<float>(m_window->pixelHeight());
                Vec2 p = m_window->renderer().mapping().toDesign(px, py);
                // The mask and offset keep finger ids within 1 to 65536, clear of id 0, which the
                // mouse uses.
                int id = 1 + static_cast<int>(e.tfinger.fingerId & 0xffff);
                if (e.type == SDL_FINGERDOWN) touchBegan(id, p.x, p.y);
                if (e.type == SDL_FINGERMOTION) touchMoved(id, p.x, p.y);
                if (e.type == SDL_FINGERUP) touchEnded(id, p.x, p.y);
                break;
            }
            case SDL_KEYUP:
                // Acting on release means a held key, which repeats its key-down events, triggers
                // back once.
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) backKey();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED: {
                        m_window->onResized();
                        Director::getInstance().getView().setFrameSize(
                            static_cast<float>(m_window->pixelWidth()),
                            static_cast<float>(m_window->pixelHeight()));
                        break;
                    }
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        enterBackground();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                        enterForeground();
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
    return true;
}

void SdlApp::recordFrame(double ms) {
    // Once full, further frames are dropped, so the statistics then describe the start of the run.
    if (m_frameMs.size() < kMaxFrameSamples) m_frameMs.push_back(static_cast<float>(ms));
}

#if defined(__EMSCRIPTEN__)
// One frame of the browser's loop; the browser paces it (requestAnimationFrame).
void SdlApp::browserFrame(void* self) {
    auto* app = static_cast<SdlApp*>(self);
    Director& d = Director::getInstance();
    const double start = nowSeconds();
    // With no window there are no events to pump. A quit event or an ended director both lead to
    // the shutdown branch below.
    bool open = !d.isEnded() && (!app->m_window || app->pumpEvents());
    if (open) {
        const double dt = start - app->m_lastFrame;
        app->m_lastFrame = start;
        if (app->m_frameHook) app->m_frameHook(dt);
        d.stepFrame(static_cast<float>(dt));
        open = !d.isEnded();
    }
    if (!open) {
        emscripten_cancel_main_loop();
        // run() does not return to its caller in the browser, so this hook is where work after the
        // loop belongs.
        if (app->m_endHook) app->m_endHook();
        return;
    }
    d.drawScene(app->m_target->renderer());
    app->recordFrame((nowSeconds() - start) * 1000.0);
    app->m_target->present();
}
#endif

int SdlApp::run() {
#if defined(__EMSCRIPTEN__)
    // Seeds the clock so the first frame's dt is the short wait since now, not the whole
    // steady-clock reading.
    m_lastFrame = nowSeconds();
    // A rate of 0 selects requestAnimationFrame, and the final 1 makes the call abandon this stack
    // instead of returning. The app must outlive the loop, since each callback receives this
    // pointer.
    emscripten_set_main_loop_arg(&SdlApp::browserFrame, this, 0, 1);
    return 0;
#endif
    Director& d = Director::getInstance();
    double last = nowSeconds();
    while (!d.isEnded()) {
        const double start = nowSeconds();
        if (m_window && !pumpEvents()) break;
        const double dt = start - last;
        last = start;
        if (m_frameHook) m_frameHook(dt);
        d.stepFrame(static_cast<float>(dt));
        // The step may end the game, in which case nothing more is drawn.
        if (d.isEnded()) break;
        d.drawScene(m_target->renderer());
        // Taken before present(), so a vsync wait is not counted as work.
        recordFrame((nowSeconds() - start) * 1000.0);
        m_target->present();
        // Vsync paces the loop; without it, sleep to the frame interval.
        const double rest = d.getAnimationInterval() - (nowSeconds() - start);
        // Stops 1 ms short because sleeps tend to overrun. With a 16.7 ms interval and 5 ms used,
        // rest is 11.7 and the sleep 10.7 ms; rests of 2 ms or less are not slept.
        if (rest > 0.002) std::this_thread::sleep_for(std::chrono::duration<double>(rest - 0.001));
    }
    return 0;
}

std::uint64_t SdlApp::runHeadless(const HeadlessRun& run) {
    Director& d = Director::getInstance();
    std::uint64_t frames = 0;
    double t = 0;
    // Zero makes the first frame due for a picture; -1 turns pictures off.
    double nextShot = run.screenshotEvery > 0 ? 0.0 : -1.0;
    int shot = 0;
    // The frame count of the run; a length that is not a positive finite
    // number of frames runs none (the cast alone is undefined for those).
    const double wanted = run.dt > 0 ? run.seconds / run.dt + 0.5 : 0.0;
    // Adding 0.5 rounds to the nearest count: 1 second at dt 0.25 gives 4.5, cast to 4. The
    // negated test also catches NaN, and 1.8e19 lies just below 2^64, so the cast stays in range.
    const std::uint64_t total = !(wanted >= 1.0)   ? 0
                                : wanted >= 1.8e19 ? std::numeric_limits<std::uint64_t>::max()
                                                   : static_cast<std::uint64_t>(wanted);
    for (; frames < total && !d.isEnded(); ++frames) {
        const double start = nowSeconds();
        if (m_window && !pumpEvents()) break;
        if (run.perFrame) run.perFrame(frames, t);
        if (m_frameHook) m_frameHook(run.dt);
        // Steps by the fixed dt whatever the real time taken, and never sleeps, so game time is
        // independent of machine speed.
        d.stepFrame(static_cast<float>(run.dt));
        if (d.isEnded()) break;
        d.drawScene(m_target->renderer());
        recordFrame((nowSeconds() - start) * 1000.0);
        m_target->present();
        t += run.dt;
        // At most one picture per frame. With dt 0.25 and an interval of 1, they fall at t 0.25, 1
        // and 2.
        if (nextShot >= 0 && t >= nextShot) {
            char name[64];
            std::snprintf(name, sizeof name, "%s-%04d.png", run.prefix.c_str(), shot++);
            std::string path = run.outDir + "/" + name;
            // The number has already advanced, so a failed picture leaves a gap in the names and
            // is absent from the list.
            if (m_target->screenshot(path)) m_screenshots.push_back(path);
            nextShot += run.screenshotEvery;
        }
    }
    return frames;
}

FrameStats SdlApp::frameStats() const {
    FrameStats s;
    s.frames = m_frameMs.size();
    if (m_frameMs.empty()) return s;
    // Sorts a copy, keeping the recorded order intact.
    std::vector<float> sorted = m_frameMs;
    std::sort(sorted.begin(), sorted.end());
    auto at = [&](double q) {
        // Rounds down to an existing sample without interpolating: of 100 samples, p50 takes index
        // 49 and p99 index 98.
        std::size_t i = static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1));
        return static_cast<double>(sorted[i]);
    };
    s.p50 = at(0.5);
    s.p99 = at(0.99);
    s.max = sorted.back();
    return s;
}

}  // namespace engine::sdl
