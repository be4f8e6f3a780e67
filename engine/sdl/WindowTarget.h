// A resizable desktop window showing the design area.
//
// The window keeps one SDL renderer (accelerated when available, software
// otherwise) with vsync on by default and render batching on. Resizing
// updates the design mapping; Stretch fills the window, Letterbox keeps the
// aspect with bars.
#pragma once

#include <memory>
#include <string>

#include "engine/sdl/RenderTarget.h"

namespace engine::sdl {

struct WindowOptions {
    std::string title = "Fish";
    int width = 1136;
    int height = 640;
    bool fullscreen = false;
    bool keepAspect = false;  // Letterbox instead of Stretch
    bool vsync = true;
    std::string rendererName;  // e.g. "software"; empty lets SDL choose
};

class WindowTarget : public RenderTarget {
public:
    // Needs SDL_INIT_VIDEO done. nullptr (logged) when no window can be made.
    static std::unique_ptr<WindowTarget> create(const WindowOptions& options);

    SdlRenderer& renderer() override { return *m_renderer; }
    void present() override;
    bool screenshot(const std::string& path) override;
    int pixelWidth() const override { return m_w; }
    int pixelHeight() const override { return m_h; }

    // Re-reads the output size after a resize event.
    void onResized();
    SDL_Window* window() const { return m_window.get(); }
    // Window coordinates (as in mouse events) → design point.
    Vec2 windowToDesign(int x, int y) const;

private:
    WindowTarget() = default;
    WindowPtr m_window;
    RendererPtr m_sdlRenderer;
    std::unique_ptr<SdlRenderer> m_renderer;
    int m_w = 0, m_h = 0;
    bool m_software = false;
};

}  // namespace engine::sdl
