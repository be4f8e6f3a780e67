// Internals shared by the fish renderers: a local frame where the fish points
// along +x (head at +x), origin at the picture centre, y across the body.
#pragma once

#include "tools/artgen/FishArt.h"

#include <cmath>

namespace artgen {

struct FishFrame {
    double len;    // usable length (picture height minus margins)
    double wid;    // usable width (picture width minus margins)
    double phase;  // swim cycle position 0..1
    double swing() const { return std::sin(2 * M_PI * phase); }
};

// Sets up cr so that +x points down the picture (head down) and returns the frame.
FishFrame beginFishFrame(cairo_t* cr, int w, int h, double phase);
void drawEye(cairo_t* cr, double x, double y, double r);
void drawGenericFish(cairo_t* cr, const FishStyle& s, const FishFrame& f);
void drawRay(cairo_t* cr, const FishStyle& s, const FishFrame& f);
void drawTurtle(cairo_t* cr, const FishStyle& s, const FishFrame& f);
void drawCephalopod(cairo_t* cr, const FishStyle& s, const FishFrame& f);
void drawToad(cairo_t* cr, const FishStyle& s, const FishFrame& f);
double outlineWidth(const FishFrame& f);

}  // namespace artgen

namespace artgen {
// Clips to the current path for interior drawing (pattern, shading) and then
// restores the path so the caller can stroke the outline.
inline cairo_path_t* beginInterior(cairo_t* cr) {
    cairo_path_t* p = cairo_copy_path(cr);
    cairo_save(cr);
    cairo_clip(cr);
    return p;
}
inline void endInterior(cairo_t* cr, cairo_path_t* p) {
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, p);
    cairo_path_destroy(p);
}
}  // namespace artgen
