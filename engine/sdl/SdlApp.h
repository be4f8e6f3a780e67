// The application shell on SDL2: a window (or, without a display, an
// offscreen picture), the frame loop, input and the life-cycle hooks.
//
// Real-time run: events are pumped, the director steps by the monotonic time
// since the last frame and draws into the window; vsync (or a sleep to the
// frame interval) paces it. Mouse buttons and motion become touches in
// design coordinates, Escape and the Android back key become the back key,
// focus loss and minimising become "entering background" (director and audio
// paused), regaining them "entering foreground".
//
// Headless run: fixed frames of dt are stepped and drawn offscreen; a
// screenshot is written every N seconds of game time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/RenderTarget.h"
#include "engine/sdl/WindowTarget.h"

namespace engine::sdl {

struct AppOptions {
    WindowOptions window;
    bool headless = false;  // forced offscreen; also chosen when no display opens
    int headlessWidth = 1136;
    int headlessHeight = 640;
    // Open a window even on SDL's display-less drivers (benchmarks).
    bool allowDisplaylessWindow = false;
};

// Frame-time distribution of a run, in milliseconds.
struct FrameStats {
    std::size_t frames = 0;
    double p50 = 0, p99 = 0, max = 0;
};

class SdlApp {
public:
    static std::unique_ptr<SdlApp> create(const AppOptions& options);
    ~SdlApp();
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    bool isHeadless() const { return m_window == nullptr; }
    RenderTarget& target() { return *m_target; }

    // Life-cycle hooks; the defaults pause / resume the director and audio.
    void setBackgroundHandlers(std::function<void()> enterBackground,
                               std::function<void()> enterForeground);
    // Runs every frame before the director steps (dt in seconds).
    void setFrameHook(std::function<void(double dt)> hook) { m_frameHook = std::move(hook); }

    // Real-time loop until the director ends or the window closes. Returns 0.
    // In the browser the loop is the page's animation frame: run() hands the
    // frames to it and never returns to its caller (whose locals stay valid);
    // the end hook runs once when the director ends.
    int run();
#if defined(__EMSCRIPTEN__)
    void setEndHook(std::function<void()> hook) {
        m_endHook = std::move(hook);
    }
#endif

    // Headless loop: `seconds` of game time in frames of dt, drawing each
    // frame; perFrame runs before each step (inject input there). A
    // screenshot "<outDir>/<prefix>-NNNN.png" is written every
    // screenshotEvery seconds (0: none). Returns the frames run.
    struct HeadlessRun {
        double seconds = 10;
        double dt = 1.0 / 60.0;
        double screenshotEvery = 0;
        std::string outDir = ".";
        std::string prefix = "frame";
        std::function<void(std::uint64_t frame, double time)> perFrame;
    };
    std::uint64_t runHeadless(const HeadlessRun& run);
    const std::vector<std::string>& screenshots() const {
        return m_screenshots;
    }

    // Frame times measured so far (update + draw, wall time).
    FrameStats frameStats() const;

    // Injected input in design coordinates (autoplay, tests).
    void touchBegan(int id, float x, float y);
    void touchMoved(int id, float x, float y);
    void touchEnded(int id, float x, float y);
    void backKey();

private:
    SdlApp() = default;
    bool pumpEvents();
    void enterBackground();
    void enterForeground();
    void recordFrame(double ms);
#if defined(__EMSCRIPTEN__)
    static void browserFrame(void* self);
    std::function<void()> m_endHook;
    double m_lastFrame = 0;
#endif

    std::unique_ptr<WindowTarget> m_window;
    std::unique_ptr<OffscreenTarget> m_offscreen;
    RenderTarget* m_target = nullptr;
    std::function<void()> m_onBackground, m_onForeground;
    std::function<void(double)> m_frameHook;
    bool m_inBackground = false;
    bool m_mouseDown = false;
    bool m_sdlVideo = false;
    std::vector<float> m_frameMs;
    std::vector<std::string> m_screenshots;
};

}  // namespace engine::sdl
