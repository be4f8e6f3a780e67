/*
 * Draws the running scene once more and saves the result as a picture file. capture() uses the
 * registered target if there is one, otherwise a temporary offscreen target of the design size.
 * Failures come back as an empty path.
 */
#include "engine/ui/ScreenShot.h"

#include <memory>

#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/sdl/RenderTarget.h"

namespace engine::ui {

namespace {

engine::sdl::RenderTarget* g_currentTarget = nullptr;

}  // namespace

void ScreenShot::setCurrentTarget(engine::sdl::RenderTarget* target) {
    g_currentTarget = target;
}

engine::sdl::RenderTarget* ScreenShot::getCurrentTarget() {
    return g_currentTarget;
}

std::string ScreenShot::capture(const std::string& fileName) {
    if (fileName.empty()) {
        logLine(LogLevel::Error, "screenshot: no file name");
        return "";
    }
    Director& director = Director::getInstance();
    if (director.getRunningScene() == nullptr) {
        logLine(LogLevel::Error, "screenshot %s: no running scene", fileName.c_str());
        return "";
    }
    const std::string path = FileUtils::getInstance().getWritablePath() + fileName;
    // Declared outside the branch because target only borrows it: the offscreen picture has to
    // live until the file is written.
    std::unique_ptr<engine::sdl::OffscreenTarget> offscreen;
    engine::sdl::RenderTarget* target = g_currentTarget;
    if (target == nullptr) {
        const Size design = director.getWinSize();
        offscreen = engine::sdl::OffscreenTarget::create(static_cast<int>(design.width),
                                                         static_cast<int>(design.height));
        if (!offscreen) return "";  // logged by the target
        target = offscreen.get();
    }
    // Drawing comes first, since screenshot() saves what the target holds at that moment.
    director.drawScene(target->renderer());
    if (!target->screenshot(path)) return "";  // logged by the target
    return path;
}

}  // namespace engine::ui
