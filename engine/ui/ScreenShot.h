// ScreenShot: captures the running scene into a PNG file in the writable
// directory (the level's share button writes "share_screen.png").
//
//   std::string path = engine::ui::ScreenShot::capture("share_screen.png");
//
// The scene is drawn afresh for the capture, so what code changed just
// before the call (a win effect shown) is in the picture. It is drawn into
// the app's current target when one is registered (the window; the next
// frame redraws it anyway), else into an offscreen picture of the design
// size. Main thread only.
#pragma once

#include <string>

namespace engine::sdl {
class RenderTarget;
}

namespace engine::ui {

class ScreenShot {
public:
    // The target the app draws into (not owned; nullptr to unregister).
    static void setCurrentTarget(engine::sdl::RenderTarget* target);
    static engine::sdl::RenderTarget* getCurrentTarget();

    // Draws the running scene and writes it to <writable dir>/<fileName>.
    // The full path, or "" on failure (logged).
    static std::string capture(const std::string& fileName);
};

}  // namespace engine::ui
