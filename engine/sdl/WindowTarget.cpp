/*
 * Opens a desktop window, puts an SDL renderer on it and wraps that in the SdlRenderer the scene
 * draws through. The pixel size of the output is read at creation and again in onResized, and
 * feeds both the design mapping and the conversion of mouse positions. Drawn triangles may still
 * be waiting in the SdlRenderer, so present and screenshot flush it before turning to SDL.
 */
#include "engine/sdl/WindowTarget.h"

#include "engine/platform/Log.h"

namespace engine::sdl {

// Builds the window, then the renderer, then the wrapper, each needing the one before. On failure
// the unique_ptr releases whatever was made so far.
std::unique_ptr<WindowTarget> WindowTarget::create(const WindowOptions& o) {
    // SDL turns batching off when a renderer is named; the engine relies on it.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // Hints are read when a renderer is created, so they must be set before that.
    if (!o.rendererName.empty()) SDL_SetHint(SDL_HINT_RENDER_DRIVER, o.rendererName.c_str());
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    std::unique_ptr<WindowTarget> t(new WindowTarget());
    t->m_window.reset(SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED, o.width, o.height, flags));
    if (!t->m_window) {
        logLine(LogLevel::Error, "cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    Uint32 rflags = o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    t->m_sdlRenderer.reset(
        SDL_CreateRenderer(t->m_window.get(), -1, rflags | SDL_RENDERER_ACCELERATED));
    // Falls back to software with the same vsync wish when no accelerated renderer can be had.
    if (!t->m_sdlRenderer) {
        t->m_sdlRenderer.reset(
            SDL_CreateRenderer(t->m_window.get(), -1, rflags | SDL_RENDERER_SOFTWARE));
    }
    if (!t->m_sdlRenderer) {
        logLine(LogLevel::Error, "cannot create a renderer: %s", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(t->m_sdlRenderer.get(), &info) == 0) {
        log("renderer: %s%s", info.name,
            (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 ? " (vsync)" : "");
        // Taken from what SDL reports, not from which attempt succeeded. If the query fails the
        // flag stays false and direct surface drawing stays off.
        t->m_software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    SDL_GetRendererOutputSize(t->m_sdlRenderer.get(), &t->m_w, &t->m_h);
    // The wrapper borrows the SDL renderer. Members are destroyed in reverse order of declaration,
    // so it goes before the renderer, and the renderer before the window.
    t->m_renderer =
        std::make_unique<SdlRenderer>(t->m_sdlRenderer.get(), t->m_w, t->m_h,
                                      o.keepAspect ? ScalePolicy::Letterbox : ScalePolicy::Stretch);
    // The software renderer draws into the window surface: rotated sprites
    // may then be drawn there directly.
    if (t->m_software) t->m_renderer->setSoftwareSurface(SDL_GetWindowSurface(t->m_window.get()));
    return t;
}

// Without the flush, the last merged batch would be missing from the presented frame.
void WindowTarget::present() {
    m_renderer->flush();
    SDL_RenderPresent(m_sdlRenderer.get());
}

// Reads back the current render target, so call it after drawing and before present, which leaves
// the back buffer's contents undefined.
bool WindowTarget::screenshot(const std::string& path) {
    m_renderer->flush();
    SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, m_w, m_h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!shot || SDL_RenderReadPixels(m_sdlRenderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32,
                                      shot->pixels, shot->pitch) != 0) {
        logLine(LogLevel::Error, "screenshot read failed: %s", SDL_GetError());
        return false;
    }
    return savePng(shot.get(), path);
}

void WindowTarget::onResized() {
    SDL_GetRendererOutputSize(m_sdlRenderer.get(), &m_w, &m_h);
    m_renderer->setOutputSize(m_w, m_h);
    // SDL invalidates the old window surface on a resize, so the pointer must be fetched again
    // before more direct drawing.
    if (m_software) m_renderer->setSoftwareSurface(SDL_GetWindowSurface(m_window.get()));
}

Vec2 WindowTarget::windowToDesign(int x, int y) const {
    // Mouse events are in window points; the renderer output may be in
    // pixels (high-DPI), so scale first.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(m_window.get(), &ww, &wh);
    // A 1136-point window with 2272 output pixels turns x = 568 into pixel 1136, which Stretch
    // maps back to design 568. A zero window size passes the coordinate through and avoids
    // dividing by zero.
    float px = ww > 0 ? static_cast<float>(x) * static_cast<float>(m_w) / static_cast<float>(ww)
                      : static_cast<float>(x);
    float py = wh > 0 ? static_cast<float>(y) * static_cast<float>(m_h) / static_cast<float>(wh)
                      : static_cast<float>(y);
    return m_renderer->mapping().toDesign(px, py);
}

}  // namespace engine::sdl
