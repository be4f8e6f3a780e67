/*
 * Draws shapes, gradients and text through Cairo into a picture in memory, which can be saved or
 * drawn onto another canvas. Canvas owns the surface and its context, while the free functions
 * work on a bare context and share its current path, source and line width. Some of them only add
 * to the path (roundedRect, starPath) and some only set the source (setLinear, setRadial), so a
 * caller combines these and then fills. Others, such as glow, rays and text, do the painting
 * themselves and use up the path.
 */
#include "tools/artgen/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace artgen {

namespace {
// Reads the two hex digits that start at index `at` and scales them to 0..1: "ff" gives 1 and "80"
// gives 128 / 255, about 0.5.
double hexByte(const std::string& s, std::size_t at) {
    return std::strtol(s.substr(at, 2).c_str(), nullptr, 16) / 255.0;
}
}  // namespace

Rgba parseColour(const std::string& hex) {
    if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#') return {1, 0, 1, 1};
    Rgba c{hexByte(hex, 1), hexByte(hex, 3), hexByte(hex, 5), 1};
    if (hex.size() == 9) c.a = hexByte(hex, 7);
    return c;
}

// t is not clamped: 0 gives a, 1 gives b, and a value outside that range runs past the two
// colours.
Rgba mix(const Rgba& a, const Rgba& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Up to 1 the factor scales the channels towards black. Above 1 the excess is the share of white:
// 1.35 goes 35 % of the way, and 2 or more is plain white. Alpha stays as it was, because the
// white mixed in carries the same alpha.
Rgba shade(const Rgba& c, double f) {
    if (f <= 1) return {c.r * f, c.g * f, c.b * f, c.a};
    double t = std::min(1.0, f - 1);
    return mix(c, {1, 1, 1, c.a}, t);
}

Rgba withAlpha(const Rgba& c, double a) {
    return {c.r, c.g, c.b, a};
}

// Sizes below 1 become 1, so the picture has at least one pixel and code that divides by its width
// or height does not meet a zero.
Canvas::Canvas(int w, int h) : m_w(std::max(1, w)), m_h(std::max(1, h)) {
    m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, m_w, m_h);
    m_cr = cairo_create(m_surface);
    cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_GOOD);
    cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
}

// The checks are for a canvas that has been moved from, whose handles are null.
Canvas::~Canvas() {
    if (m_cr) cairo_destroy(m_cr);
    if (m_surface) cairo_surface_destroy(m_surface);
}

// Takes over both handles and clears them in the source, otherwise both destructors would release
// the same surface. The source keeps its size but can no longer be drawn on.
Canvas::Canvas(Canvas&& o) noexcept : m_w(o.m_w), m_h(o.m_h), m_surface(o.m_surface), m_cr(o.m_cr) {
    o.m_surface = nullptr;
    o.m_cr = nullptr;
}

bool Canvas::savePng(const std::string& path) const {
    cairo_surface_flush(m_surface);
    return cairo_surface_write_to_png(m_surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

void Canvas::blit(const Canvas& src, double x, double y, double s) {
    cairo_save(m_cr);
    // Moving before scaling keeps x and y in this canvas's own units; the other way round the
    // offset would be multiplied by s too.
    cairo_translate(m_cr, x, y);
    cairo_scale(m_cr, s, s);
    cairo_set_source_surface(m_cr, src.surface(), 0, 0);
    cairo_paint(m_cr);
    cairo_restore(m_cr);
}

void setColour(cairo_t* cr, const Rgba& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The radius is held to half the shorter side so that the corners cannot overlap: a 100 x 20
    // box with r = 50 gets 10.
    r = std::max(0.0, std::min(r, std::min(w, h) / 2));
    // Starts a fresh sub-path, so no line is drawn from an earlier point to the first corner. The
    // straight edges need no calls of their own, as cairo_arc joins each arc to the end of the
    // last.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void setLinear(cairo_t* cr, double x0, double y0, double x1, double y1, const Rgba& a,
               const Rgba& b) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, a.a);
    cairo_pattern_add_color_stop_rgba(p, 1, b.r, b.g, b.b, b.a);
    cairo_set_source(cr, p);
    // The context holds its own reference to the pattern, so this one can be released at once.
    cairo_pattern_destroy(p);
}

void setLinear3(cairo_t* cr, double x0, double y0, double x1, double y1, const Rgba& a,
                const Rgba& m, const Rgba& b) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, a.a);
    cairo_pattern_add_color_stop_rgba(p, 0.5, m.r, m.g, m.b, m.a);
    cairo_pattern_add_color_stop_rgba(p, 1, b.r, b.g, b.b, b.a);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void setRadial(cairo_t* cr, double cx, double cy, double r0, double r1, const Rgba& inner,
               const Rgba& outer) {
    // The outer radius is kept slightly above r0 so that the gradient has some extent even when r1
    // is equal or smaller.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r0, cx, cy, std::max(r1, r0 + 0.01));
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

// The path must survive the fill to be stroked, hence the preserving call. The stroke lies half
// inside the shape, over the fill, and then clears the path, leaving `line` as the source.
void fillAndOutline(cairo_t* cr, const Rgba& line, double width) {
    cairo_fill_preserve(cr);
    setColour(cr, line);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void glow(cairo_t* cr, double cx, double cy, double r, const Rgba& c) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, std::max(r, 0.5));
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
    // An even fade would still have 55 % of the alpha here. 45 % makes the light fall off faster
    // near the centre and trail out softly.
    cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, c.a * 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, std::max(r, 0.5), 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Places 2n corners, alternating between the outer and inner radius. With rot = 0 the first point
// is straight up, since y grows downwards; for n = 5 the corners are 36 degrees apart.
void starPath(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int n, double rot) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 2 * n; ++i) {
        double a = rot - M_PI / 2 + i * M_PI / n;
        double r = (i % 2 == 0) ? rOuter : rInner;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void rays(cairo_t* cr, double cx, double cy, double r, int n, const Rgba& c, double rot) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    // Half the width of one ray. Rays and gaps come out equal: 12 rays stand 30 degrees apart, and
    // each is 15 degrees wide.
    double half = M_PI / n * 0.5;
    for (int i = 0; i < n; ++i) {
        double a = rot + i * 2 * M_PI / n;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a - half, a + half);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

namespace {
// Measuring and drawing both choose their font here, so a width from textWidth holds for what text
// draws at the same size.
void selectFont(cairo_t* cr, double size) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
}
}  // namespace

double textWidth(cairo_t* cr, const std::string& s, double size) {
    cairo_save(cr);
    selectFont(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_restore(cr);
    // The advance includes the space around the glyphs, so it can differ from the inked width that
    // text uses for centring.
    return e.x_advance;
}

void text(cairo_t* cr, const std::string& s, double cx, double cy, double size, const Rgba& fill,
          const Rgba& outline, double outlineWidth) {
    cairo_save(cr);
    selectFont(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    // Centres the inked box and not the baseline. With height 10, y_bearing -10 and cy 20 the
    // baseline is at 25, and the ink runs from 15 to 25.
    double x = cx - e.width / 2 - e.x_bearing;
    double y = cy - e.height / 2 - e.y_bearing;
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, s.c_str());
    if (outlineWidth > 0) {
        setColour(cr, outline);
        // The fill drawn afterwards covers the inner half of the stroke, so double the width
        // leaves outlineWidth visible outside the letters.
        cairo_set_line_width(cr, outlineWidth * 2);
        cairo_stroke_preserve(cr);
    }
    setLinear(cr, 0, y + e.y_bearing, 0, y + e.y_bearing + e.height, shade(fill, 1.35), fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace artgen
