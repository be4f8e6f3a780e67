// Canvas: an owned Cairo ARGB32 surface with its drawing context, plus the
// small drawing vocabulary every art module shares (colours, gradients,
// outlines, rounded shapes, text). Pure drawing: no files except savePng.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>

namespace artgen {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

// "#rrggbb" or "#rrggbbaa"; anything else gives opaque magenta (and is visible).
Rgba parseColour(const std::string& hex);
Rgba mix(const Rgba& a, const Rgba& b, double t);
Rgba shade(const Rgba& c, double f);  // f < 1 darkens, f > 1 lightens towards white
Rgba withAlpha(const Rgba& c, double a);

class Canvas {
public:
    Canvas(int w, int h);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    Canvas(Canvas&& o) noexcept;

    int width() const { return m_w; }
    int height() const { return m_h; }
    cairo_t* cr() const { return m_cr; }
    cairo_surface_t* surface() const { return m_surface; }
    // Flushes pending drawing and writes the surface as PNG; false on failure.
    bool savePng(const std::string& path) const;
    // Copies another canvas onto this one at (x, y), scaled by s.
    void blit(const Canvas& src, double x, double y, double s = 1.0);

private:
    int m_w, m_h;
    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cr = nullptr;
};

// Drawing helpers on a context.
void setColour(cairo_t* cr, const Rgba& c);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Linear gradient from (x0,y0) colour a to (x1,y1) colour b, as the source.
void setLinear(cairo_t* cr, double x0, double y0, double x1, double y1, const Rgba& a,
               const Rgba& b);
// Three-stop linear gradient a -> m (at 0.5) -> b.
void setLinear3(cairo_t* cr, double x0, double y0, double x1, double y1, const Rgba& a,
                const Rgba& m, const Rgba& b);
// Radial gradient centred at (cx,cy), inner colour at radius r0, outer at r1.
void setRadial(cairo_t* cr, double cx, double cy, double r0, double r1, const Rgba& inner,
               const Rgba& outer);
// Fills the current path with the current source, then strokes it in `line`.
void fillAndOutline(cairo_t* cr, const Rgba& line, double width);
// Soft round glow (radial fade to transparent).
void glow(cairo_t* cr, double cx, double cy, double r, const Rgba& c);
// Star path with n points.
void starPath(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int n,
              double rot = 0);
// Light rays: n wedges around (cx,cy) fading out to radius r.
void rays(cairo_t* cr, double cx, double cy, double r, int n, const Rgba& c, double rot = 0);
// Bold text centred at (cx,cy) with an outline; size in pixels.
void text(cairo_t* cr, const std::string& s, double cx, double cy, double size, const Rgba& fill,
          const Rgba& outline, double outlineWidth);
// Width of a bold text at a size (to fit captions).
double textWidth(cairo_t* cr, const std::string& s, double size);

}  // namespace artgen
