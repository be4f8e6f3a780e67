// Where frames are drawn: a window on the screen or an offscreen picture.
//
// Both give an SdlRenderer for the scene graph and write the current frame
// as PNG with screenshot(). The offscreen target uses SDL's software
// renderer on a surface and needs no display (tests, headless demo).
#pragma once

#include <memory>
#include <string>

#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine::sdl {

class RenderTarget {
public:
    virtual ~RenderTarget() = default;
    virtual SdlRenderer& renderer() = 0;
    // Shows the frame drawn since beginFrame (a no-op offscreen).
    virtual void present() = 0;
    // Writes the last drawn frame as PNG; false (logged) on failure.
    virtual bool screenshot(const std::string& path) = 0;
    virtual int pixelWidth() const = 0;
    virtual int pixelHeight() const = 0;
};

// Offscreen RGBA picture of the given size.
class OffscreenTarget : public RenderTarget {
public:
    static std::unique_ptr<OffscreenTarget> create(int width = 1136, int height = 640);
    SdlRenderer& renderer() override { return *m_renderer; }
    void present() override;
    bool screenshot(const std::string& path) override;
    int pixelWidth() const override { return m_surface->w; }
    int pixelHeight() const override { return m_surface->h; }
    // Colour of one output pixel (x right, y down), for tests.
    SDL_Color pixelAt(int x, int y) const;

private:
    OffscreenTarget() = default;
    SurfacePtr m_surface;
    RendererPtr m_sdlRenderer;
    std::unique_ptr<SdlRenderer> m_renderer;
};

// Writes an SDL surface as PNG, creating the parent directory.
bool savePng(SDL_Surface* surface, const std::string& path);

}  // namespace engine::sdl
