// The icon vocabulary shared by the UI, task and effect pictures: each icon
// is drawn centred at (cx, cy) inside a box of `size` units. `phase` in
// [0, 1) animates the icons that move (spinning coin, sparkle, fuse).
// Unknown names draw a visible magenta cross and return false.
#pragma once

#include "tools/artgen/Canvas.h"

#include <string>

namespace artgen {

bool drawIcon(cairo_t* cr, const std::string& name, double cx, double cy, double size,
              double phase = 0, const Rgba& tint = Rgba{1, 1, 1, 1});

// Pieces used directly by other modules.
void drawCoin(cairo_t* cr, double cx, double cy, double r, double spin, const Rgba& face,
              const Rgba& rim);
void drawGem(cairo_t* cr, double cx, double cy, double r, const Rgba& c);
void drawPearl(cairo_t* cr, double cx, double cy, double r);
void drawBomb(cairo_t* cr, double cx, double cy, double r, double phase, const Rgba& body);
void drawChest(cairo_t* cr, double cx, double cy, double w, double h, double open);
void drawBolt(cairo_t* cr, double cx, double cy, double w, double h, double phase);
void drawSnowflake(cairo_t* cr, double cx, double cy, double r, const Rgba& c);
void drawSmallFish(cairo_t* cr, double cx, double cy, double len, const Rgba& c, double angle);

}  // namespace artgen
