/*
 * Draws into a memory surface through SDL's software renderer and saves surfaces as PNG. Drawing
 * passes through two queues, SdlRenderer's and then SDL's, and present() empties both before
 * screenshot() reads the pixels.
 */
#include "engine/sdl/RenderTarget.h"

#include <SDL_image.h>

#include <filesystem>

#include "engine/platform/Log.h"

namespace engine::sdl {

bool savePng(SDL_Surface* surface, const std::string& path) {
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    // With an error code this overload does not throw on a filesystem error; if the directory is
    // still absent, the save below fails and is logged.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (surface == nullptr || IMG_SavePNG(surface, path.c_str()) != 0) {
        logLine(LogLevel::Error, "screenshot %s failed: %s", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

std::unique_ptr<OffscreenTarget> OffscreenTarget::create(int width, int height) {
    std::unique_ptr<OffscreenTarget> t(new OffscreenTarget());
    // The surface comes first because the SDL renderer draws into its pixels and must not outlive
    // it.
    t->m_surface.reset(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!t->m_surface) {
        logLine(LogLevel::Error, "offscreen surface failed: %s", SDL_GetError());
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    t->m_sdlRenderer.reset(SDL_CreateSoftwareRenderer(t->m_surface.get()));
    if (!t->m_sdlRenderer) {
        logLine(LogLevel::Error, "software renderer failed: %s", SDL_GetError());
        return nullptr;
    }
    t->m_renderer =
        std::make_unique<SdlRenderer>(t->m_sdlRenderer.get(), width, height, ScalePolicy::Stretch);
    t->m_renderer->setSoftwareSurface(t->m_surface.get());
    return t;
}

void OffscreenTarget::present() {
    // This order matters: the first flush hands draw calls to SDL, the second makes SDL carry them
    // out.
    m_renderer->flush();
    SDL_RenderFlush(m_sdlRenderer.get());
}

bool OffscreenTarget::screenshot(const std::string& path) {
    present();
    return savePng(m_surface.get(), path);
}

SDL_Color OffscreenTarget::pixelAt(int x, int y) const {
    SDL_RenderFlush(m_sdlRenderer.get());
    SDL_Color c{0, 0, 0, 0};
    // Outside the picture the result is transparent black.
    if (x < 0 || y < 0 || x >= m_surface->w || y >= m_surface->h) return c;
    // Pitch counts bytes per row, padding included, so the row is found in bytes before indexing
    // 32-bit pixels. With a pitch of 4544, row 2 starts at byte 9088.
    const auto* row = static_cast<const Uint8*>(m_surface->pixels) + y * m_surface->pitch;
    Uint32 px = reinterpret_cast<const Uint32*>(row)[x];
    SDL_GetRGBA(px, m_surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

}  // namespace engine::sdl
