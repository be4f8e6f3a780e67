/*
 * Draws the game's small pictures as vector shapes on a cairo context: coins, gems, a bomb, a
 * chest and a set of interface symbols. drawIcon picks a picture by its string name, turns one
 * size into radii and line widths, and either draws the shape inline or hands it to one of the
 * standalone draw functions. Shapes are painted back to front: a path is built, a colour or
 * gradient is set, and the fill or stroke uses the path up, so later parts cover earlier ones.
 * Paths are added to whatever the context already holds, so callers should arrive with an empty
 * current path. Animation comes solely from the spin, phase and open arguments; nothing is
 * remembered between calls.
 */
#include "tools/artgen/Icons.h"

#include <cmath>

namespace artgen {

namespace {
const Rgba kWhite{1, 1, 1, 1};
const Rgba kInk{0.08, 0.1, 0.16, 1};
// Shorthand that keeps the drawing code readable. The string is parsed again on each call, so
// colours written inline cost a parse per draw.
Rgba c(const char* hex) {
    return parseColour(hex);
}

// Adds a full circle to the current path without painting it. The new sub-path matters: cairo_arc
// otherwise draws a straight line from the current point to the start of the arc, which would join
// two circles placed in one path.
void circle(cairo_t* cr, double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
}

// Paints a round button base whose gradient and outline all derive from one fill colour. The
// gradient is centred up and to the left, and the outline is 8% of the radius but at least 1 unit,
// so it stays visible on tiny icons.
void badge(cairo_t* cr, double cx, double cy, double r, const Rgba& fill) {
    circle(cr, cx, cy, r);
    setRadial(cr, cx - r * 0.3, cy - r * 0.4, 0, r * 1.3, shade(fill, 1.4), shade(fill, 0.7));
    fillAndOutline(cr, shade(fill, 0.45), std::max(1.0, r * 0.08));
}

// Strokes the current path and clears it, so a caller that wants a second stroke of the same shape
// must build the path again. The colour and width stay set on the context afterwards.
void strokeW(cairo_t* cr, const Rgba& col, double w) {
    setColour(cr, col);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
}
}  // namespace

// Draws a coin turning about its vertical axis by squeezing it horizontally. The transform is
// saved and restored here, so the caller's coordinates are unchanged on return.
void drawCoin(cairo_t* cr, double cx, double cy, double r, double spin, const Rgba& face,
              const Rgba& rim) {
    // One whole spin is 1.0, and fabs makes the front and back look alike, so the picture repeats
    // every 0.5. Spin 0 gives width factor 1, while spin 0.25 gives a cosine near 0 that is raised
    // to 0.12. Without that floor the scale could reach zero, which cairo treats as an invalid
    // matrix and which puts the context into an error state.
    double sx = std::max(0.12, std::fabs(std::cos(spin * 2 * M_PI)));
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, sx, 1);
    // edge thickness shows while turning
    circle(cr, (1 - sx) * r * 0.25, 0, r);
    // This disc sits behind the face, shifted by (1 - sx) * r * 0.25 before squeezing. With r =
    // 100 and sx = 0.5 that is 12.5, or 6.25 on the page; at sx = 1 the shift is zero and the face
    // hides the disc completely.
    setColour(cr, shade(rim, 0.7));
    cairo_fill(cr);
    circle(cr, 0, 0, r);
    setRadial(cr, -r * 0.35, -r * 0.35, 0, r * 1.3, shade(face, 1.5), shade(face, 0.8));
    fillAndOutline(cr, shade(rim, 0.55), std::max(1.0, r * 0.08));
    circle(cr, 0, 0, r * 0.72);
    setColour(cr, withAlpha(shade(rim, 0.6), 0.8));
    cairo_set_line_width(cr, std::max(0.8, r * 0.07));
    cairo_stroke(cr);
    // The fish is drawn inside the squeezed space so that it narrows together with the face.
    drawSmallFish(cr, 0, 0, r * 1.05, shade(rim, 0.65), 0);
    cairo_restore(cr);
    // The highlight comes after the restore so that it stays round instead of being squeezed. Its
    // horizontal offset is therefore multiplied by sx by hand to keep it on the narrowed face.
    glow(cr, cx - r * 0.3 * sx, cy - r * 0.4, r * 0.35, withAlpha(kWhite, 0.7));
}

// Draws a cut stone reaching r to each side, 0.75r above the centre and r below it, so it is not
// vertically centred on cy. The three heights top, mid and bot are shared by the outline, the
// bright top facet and the facet lines, which keeps their corners together.
void drawGem(cairo_t* cr, double cx, double cy, double r, const Rgba& col) {
    double top = cy - r * 0.75, mid = cy - r * 0.25, bot = cy + r;
    cairo_move_to(cr, cx - r * 0.5, top);
    cairo_line_to(cr, cx + r * 0.5, top);
    cairo_line_to(cr, cx + r, mid);
    cairo_line_to(cr, cx, bot);
    cairo_line_to(cr, cx - r, mid);
    cairo_close_path(cr);
    setLinear(cr, cx - r, top, cx + r, bot, shade(col, 1.6), shade(col, 0.7));
    fillAndOutline(cr, shade(col, 0.4), std::max(1.0, r * 0.07));
    setColour(cr, withAlpha(kWhite, 0.55));
    cairo_move_to(cr, cx - r * 0.5, top);
    cairo_line_to(cr, cx - r * 0.2, mid);
    cairo_line_to(cr, cx + r * 0.2, mid);
    cairo_line_to(cr, cx + r * 0.5, top);
    cairo_close_path(cr);
    cairo_fill(cr);
    // These are the facet edges: one line across the widest level and two running down to the
    // bottom point. They are stroked together, half transparent, so the gradient underneath still
    // shows.
    cairo_move_to(cr, cx - r, mid);
    cairo_line_to(cr, cx + r, mid);
    cairo_move_to(cr, cx - r * 0.2, mid);
    cairo_line_to(cr, cx, bot);
    cairo_line_to(cr, cx + r * 0.2, mid);
    strokeW(cr, withAlpha(shade(col, 0.5), 0.6), std::max(0.7, r * 0.04));
    glow(cr, cx - r * 0.35, top + r * 0.1, r * 0.3, withAlpha(kWhite, 0.9));
}

// The gradient and the glow use the same off-centre point, so the bright spot and the shading
// agree; move both together.
void drawPearl(cairo_t* cr, double cx, double cy, double r) {
    circle(cr, cx, cy, r);
    setRadial(cr, cx - r * 0.35, cy - r * 0.4, 0, r * 1.2, c("#ffffff"), c("#c8b8e8"));
    fillAndOutline(cr, c("#7a6aa0"), std::max(0.8, r * 0.06));
    glow(cr, cx - r * 0.35, cy - r * 0.4, r * 0.4, withAlpha(kWhite, 0.9));
}

// The fuse and its collar are drawn before the body so that the body covers the collar's lower
// edge. The fuse and spark reach beyond r, up to 1.25r above the centre, so callers must leave
// room there; drawIcon does so by using a smaller radius and moving the bomb down.
void drawBomb(cairo_t* cr, double cx, double cy, double r, double phase, const Rgba& body) {
    cairo_move_to(cr, cx + r * 0.45, cy - r * 0.75);
    cairo_curve_to(cr, cx + r * 0.7, cy - r * 1.2, cx + r * 1.0, cy - r * 0.9, cx + r * 0.95,
                   cy - r * 1.25);
    strokeW(cr, c("#8a6a3a"), std::max(1.0, r * 0.1));
    roundedRect(cr, cx + r * 0.25, cy - r * 0.95, r * 0.45, r * 0.35, r * 0.08);
    setColour(cr, c("#6a6a7a"));
    cairo_fill(cr);
    circle(cr, cx, cy, r * 0.85);
    setRadial(cr, cx - r * 0.3, cy - r * 0.35, 0, r * 1.1, shade(body, 1.8), shade(body, 0.5));
    fillAndOutline(cr, c("#0a0a12"), std::max(1.0, r * 0.07));
    glow(cr, cx - r * 0.35, cy - r * 0.35, r * 0.3, withAlpha(kWhite, 0.7));
    // The flicker factor runs from 0.4 to 1.0: phase 0.25 gives 1.0 and phase 0.75 gives 0.4. At
    // its smallest the spark's outer radius is 0.3r * 0.4 = 0.12r, still larger than the inner
    // 0.1r, so it keeps its points. The spark is centred on the end point of the fuse curve, so
    // the two must be changed together.
    double fl = 0.7 + 0.3 * std::sin(phase * 2 * M_PI);
    glow(cr, cx + r * 0.95, cy - r * 1.25, r * 0.45 * fl, c("#ffd84aee"));
    starPath(cr, cx + r * 0.95, cy - r * 1.25, r * 0.3 * fl, r * 0.1, 6, phase * M_PI);
    setColour(cr, c("#fff6c0"));
    cairo_fill(cr);
}

// Draws a chest centred on cx, cy, with open running from 0 for closed to 1 for fully raised. The
// lid does not rotate: it slides up, and the body, the lock plate and the keyhole stay where they
// are. The glow goes first so the wood covers its middle.
void drawChest(cairo_t* cr, double cx, double cy, double w, double h, double open) {
    double x = cx - w / 2, y = cy - h / 2, lidH = h * 0.42, lw = std::max(1.2, w * 0.025);
    Rgba wood = c("#a0521e"), gold = c("#ffd23a");
    // glow of the treasure when the lid is up
    if (open > 0) glow(cr, cx, y + lidH, w * 0.55 * open, withAlpha(c("#fff2a0"), 0.9 * open));
    roundedRect(cr, x, y + lidH, w, h - lidH, w * 0.05);
    setLinear(cr, 0, y + lidH, 0, y + h, shade(wood, 1.2), shade(wood, 0.7));
    fillAndOutline(cr, c("#4a2008"), lw);
    // The lid takes 42% of the height and rises by at most 35% of its own height. For h = 100,
    // lidH is 42 and the full lift is 14.7.
    double lift = lidH * 0.35 * open;
    cairo_move_to(cr, x, y + lidH - lift);
    cairo_curve_to(cr, x, y - lift, x + w, y - lift, x + w, y + lidH - lift);
    cairo_close_path(cr);
    setLinear(cr, 0, y - lift, 0, y + lidH, shade(wood, 1.4), shade(wood, 0.9));
    fillAndOutline(cr, c("#4a2008"), lw);
    for (double fx : {0.18, 0.82}) {
        // The straps start on the lid but end on the body, so lift is subtracted from the top and
        // added to the height. The two cancel out, leaving the bottom edge at y + h however far
        // the lid is open.
        cairo_rectangle(cr, x + w * fx - w * 0.05, y + lidH * 0.2 - lift, w * 0.1,
                        h - lidH * 0.2 + lift);
        setLinear(cr, x + w * fx - w * 0.05, 0, x + w * fx + w * 0.05, 0, shade(gold, 1.3),
                  shade(gold, 0.7));
        fillAndOutline(cr, c("#7a4a00"), lw * 0.6);
    }
    roundedRect(cr, cx - w * 0.09, y + lidH - h * 0.08, w * 0.18, h * 0.24, w * 0.03);
    setLinear(cr, 0, y + lidH - h * 0.08, 0, y + lidH + h * 0.16, shade(gold, 1.4),
              shade(gold, 0.7));
    fillAndOutline(cr, c("#7a4a00"), lw * 0.6);
    circle(cr, cx, y + lidH + h * 0.03, w * 0.025);
    setColour(cr, c("#3a2000"));
    cairo_fill(cr);
}

void drawBolt(cairo_t* cr, double cx, double cy, double w, double h, double phase) {
    // Shifts the top and bottom tips sideways by the same amount while the middle corners stay
    // put, which makes the bolt wobble. At phase 0.25, j is 0.08, so the top moves from 0.15w to
    // 0.23w and the bottom from -0.15w to -0.07w.
    double j = 0.08 * std::sin(phase * 2 * M_PI);
    cairo_move_to(cr, cx + w * (0.15 + j), cy - h / 2);
    cairo_line_to(cr, cx - w * 0.35, cy + h * 0.05);
    cairo_line_to(cr, cx - w * 0.02, cy + h * 0.05);
    cairo_line_to(cr, cx - w * (0.15 - j), cy + h / 2);
    cairo_line_to(cr, cx + w * 0.38, cy - h * 0.08);
    cairo_line_to(cr, cx + w * 0.05, cy - h * 0.08);
    cairo_close_path(cr);
    setLinear(cr, cx, cy - h / 2, cx, cy + h / 2, c("#ffffff"), c("#ffd21a"));
    fillAndOutline(cr, c("#c05a00"), std::max(1.0, w * 0.05));
}

// Draws six arms 60 degrees apart, each with two pairs of side barbs at 45% and 70% of its length,
// angled 0.8 radians off the arm. The figure is stroked twice, a wide shaded pass and then a
// narrower one in col, so the first shows as an outline. Both loops must trace the same geometry
// or the outline will slip.
void drawSnowflake(cairo_t* cr, double cx, double cy, double r, const Rgba& col) {
    for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3;
        double ex = cx + r * std::cos(a), ey = cy + r * std::sin(a);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, ex, ey);
        for (double t : {0.45, 0.7}) {
            double bx = cx + r * t * std::cos(a), by = cy + r * t * std::sin(a);
            for (int s = -1; s <= 1; s += 2) {
                cairo_move_to(cr, bx, by);
                cairo_line_to(cr, bx + r * 0.25 * std::cos(a + s * 0.8),
                              by + r * 0.25 * std::sin(a + s * 0.8));
            }
        }
    }
    // All arms are stroked in one go before the lighter pass begins, so the outline of one arm
    // cannot cover the light centre of another. For r = 20 the widths are 4 and 2, leaving 1 unit
    // of outline on each side.
    strokeW(cr, shade(col, 0.5), std::max(2.0, r * 0.2));
    for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        for (double t : {0.45, 0.7}) {
            double bx = cx + r * t * std::cos(a), by = cy + r * t * std::sin(a);
            for (int s = -1; s <= 1; s += 2) {
                cairo_move_to(cr, bx, by);
                cairo_line_to(cr, bx + r * 0.25 * std::cos(a + s * 0.8),
                              by + r * 0.25 * std::sin(a + s * 0.8));
            }
        }
    }
    strokeW(cr, col, std::max(1.0, r * 0.1));
}

// Draws a fish facing right at angle 0; positive angles, in radians, turn it clockwise with y
// pointing down. The silhouette is shorter than len: for len = 100, l is 50, the nose is at 35 and
// the tail at -40, so it spans 75.
void drawSmallFish(cairo_t* cr, double cx, double cy, double len, const Rgba& col, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    double l = len / 2;
    cairo_move_to(cr, l * 0.7, 0);
    cairo_curve_to(cr, l * 0.4, -l * 0.5, -l * 0.3, -l * 0.45, -l * 0.45, 0);
    cairo_curve_to(cr, -l * 0.3, l * 0.45, l * 0.4, l * 0.5, l * 0.7, 0);
    // The tail begins slightly inside the body, at -0.4l against the body's end at -0.45l, so no
    // gap appears. Both outlines run in the same direction, so the overlap is filled under cairo's
    // default winding rule; reversing one would cut a hole there.
    cairo_move_to(cr, -l * 0.4, 0);
    cairo_line_to(cr, -l * 0.8, -l * 0.35);
    cairo_line_to(cr, -l * 0.8, l * 0.35);
    cairo_close_path(cr);
    setColour(cr, col);
    cairo_fill(cr);
    cairo_arc(cr, l * 0.35, -l * 0.08, l * 0.08, 0, 2 * M_PI);
    setColour(cr, withAlpha(kWhite, 0.9));
    cairo_fill(cr);
    cairo_restore(cr);
}

// Draws the icon called n in a square of side size centred on cx, cy, and returns false when the
// name is not known. Many icons have fixed colours and ignore tint, and phase animates just
// coin_spin, silver_coin, bomb, bolt, effect and sparkle. A new branch must not return early,
// because the save at the top needs the restore at the end.
bool drawIcon(cairo_t* cr, const std::string& n, double cx, double cy, double size, double phase,
              const Rgba& tint) {
    // Line widths are multiples of lw, which is 7% of the size with a floor of 1.2. Size 100 gives
    // 7, while size 10 would give 0.7 and is raised to 1.2.
    double r = size / 2, lw = std::max(1.2, size * 0.07);
    cairo_save(cr);
    bool ok = true;
    if (n == "coin") {
        drawCoin(cr, cx, cy, r * 0.9, 0, c("#ffd23a"), c("#c07800"));
    } else if (n == "coin_spin") {
        // Half the phase is enough because the coin looks the same every half spin, so phase 0 to
        // 1 loops without a jump.
        drawCoin(cr, cx, cy, r * 0.9, phase * 0.5, c("#ffd23a"), c("#c07800"));
    } else if (n == "silver_coin") {
        drawCoin(cr, cx, cy, r * 0.9, phase * 0.5, c("#e8f0f8"), c("#7a8a9a"));
    } else if (n == "diamond") {
        drawGem(cr, cx, cy + r * 0.05, r * 0.85, c("#3ad0ff"));
    } else if (n == "diamond_pink") {
        drawGem(cr, cx, cy + r * 0.05, r * 0.85, c("#ff6ad0"));
    } else if (n == "diamond_grey") {
        drawGem(cr, cx, cy + r * 0.05, r * 0.85, c("#8a949e"));
    } else if (n == "pearl") {
        drawPearl(cr, cx, cy, r * 0.8);
    } else if (n == "bomb") {
        drawBomb(cr, cx, cy + r * 0.15, r * 0.75, phase, c("#3a3a50"));
    } else if (n == "chest") {
        drawChest(cr, cx, cy, size * 0.9, size * 0.75, 0);
    } else if (n == "bolt") {
        drawBolt(cr, cx, cy, size * 0.6, size * 0.95, phase);
    } else if (n == "star") {
        starPath(cr, cx, cy, r * 0.95, r * 0.42, 5);
        setRadial(cr, cx, cy - r * 0.2, 0, r, c("#fff8c0"), c("#ffb800"));
        fillAndOutline(cr, c("#a05a00"), lw * 0.7);
    } else if (n == "star_dark") {
        starPath(cr, cx, cy, r * 0.95, r * 0.42, 5);
        setRadial(cr, cx, cy - r * 0.2, 0, r, c("#6a7080"), c("#2a3040"));
        fillAndOutline(cr, c("#101520"), lw * 0.7);
    } else if (n == "lock") {
        // With y pointing down, the angles from pi to 2 pi trace the upper half of the circle. The
        // ends of this shackle land on the top edge of the body at cy - 0.2r, and the body is
        // painted afterwards over the joint.
        cairo_arc(cr, cx, cy - r * 0.2, r * 0.38, M_PI, 2 * M_PI);
        strokeW(cr, c("#c8ccd8"), lw * 1.4);
        roundedRect(cr, cx - r * 0.6, cy - r * 0.2, r * 1.2, r * 0.95, r * 0.15);
        setLinear(cr, 0, cy - r * 0.2, 0, cy + r * 0.75, c("#ffe070"), c("#d08a00"));
        fillAndOutline(cr, c("#6a4000"), lw * 0.6);
        circle(cr, cx, cy + r * 0.2, r * 0.12);
        setColour(cr, c("#4a2a00"));
        cairo_fill(cr);
    } else if (n == "arrow_down" || n == "arrow_up" || n == "arrow_left" || n == "arrow_right") {
        // The arrow is modelled once, pointing down, and rotated for the other directions. A
        // quarter turn of +pi/2 carries down to left, and -pi/2 carries it to right. The gradient
        // is set in the rotated space, so it turns along with the arrow.
        double a = n == "arrow_down"   ? 0
                   : n == "arrow_up"   ? M_PI
                   : n == "arrow_left" ? M_PI / 2
                                       : -M_PI / 2;
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, a);
        cairo_move_to(cr, -r * 0.3, -r * 0.9);
        cairo_line_to(cr, r * 0.3, -r * 0.9);
        cairo_line_to(cr, r * 0.3, 0);
        cairo_line_to(cr, r * 0.75, 0);
        cairo_line_to(cr, 0, r * 0.9);
        cairo_line_to(cr, -r * 0.75, 0);
        cairo_line_to(cr, -r * 0.3, 0);
        cairo_close_path(cr);
        setLinear(cr, 0, -r, 0, r, c("#fff27a"), c("#ff9a1a"));
        fillAndOutline(cr, c("#7a3a00"), lw * 0.7);
    } else if (n == "gear") {
        starPath(cr, cx, cy, r * 0.9, r * 0.68, 8);
        setRadial(cr, cx, cy, 0, r, shade(tint, 1.0), shade(tint, 0.6));
        fillAndOutline(cr, kInk, lw * 0.5);
        circle(cr, cx, cy, r * 0.3);
        setColour(cr, kInk);
        cairo_fill(cr);
    } else if (n == "back") {
        // The arc starts at the top, at (0.1r, -0.5r) from the centre, and runs clockwise to the
        // lower left. That start lies on the base of the arrowhead below, whose tip is at the same
        // height, so the two read as one arrow.
        cairo_arc(cr, cx + r * 0.1, cy + r * 0.05, r * 0.55, -M_PI * 0.5, M_PI * 0.6);
        strokeW(cr, tint, lw * 1.4);
        cairo_move_to(cr, cx + r * 0.1, cy - r * 0.85);
        cairo_line_to(cr, cx - r * 0.55, cy - r * 0.5);
        cairo_line_to(cr, cx + r * 0.1, cy - r * 0.1);
        cairo_close_path(cr);
        setColour(cr, tint);
        cairo_fill(cr);
    } else if (n == "help") {
        // Reuses the glyph branch further down through a nested call, which makes its own balanced
        // save and restore.
        drawIcon(cr, "glyph:?", cx, cy, size, phase, tint);
    } else if (n == "screen") {
        // The sign pairs mirror one L-shaped stroke into the four corners; each move_to starts a
        // separate piece, so a single stroke paints them all.
        for (int sx = -1; sx <= 1; sx += 2)
            for (int sy = -1; sy <= 1; sy += 2) {
                cairo_move_to(cr, cx + sx * r * 0.8, cy + sy * r * 0.3);
                cairo_line_to(cr, cx + sx * r * 0.8, cy + sy * r * 0.8);
                cairo_line_to(cr, cx + sx * r * 0.3, cy + sy * r * 0.8);
            }
        strokeW(cr, tint, lw * 1.3);
    } else if (n == "plus" || n == "minus") {
        cairo_rectangle(cr, cx - r * 0.7, cy - r * 0.18, r * 1.4, r * 0.36);
        if (n == "plus") cairo_rectangle(cr, cx - r * 0.18, cy - r * 0.7, r * 0.36, r * 1.4);
        // The two bars of the plus overlap in the middle. The winding rule fills that square,
        // whereas the even-odd rule would leave it empty. The outer restore undoes this setting.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        setColour(cr, tint);
        fillAndOutline(cr, withAlpha(kInk, 0.6), lw * 0.4);
    } else if (n == "cross") {
        cairo_move_to(cr, cx - r * 0.55, cy - r * 0.55);
        cairo_line_to(cr, cx + r * 0.55, cy + r * 0.55);
        cairo_move_to(cr, cx + r * 0.55, cy - r * 0.55);
        cairo_line_to(cr, cx - r * 0.55, cy + r * 0.55);
        // A wider translucent dark stroke goes under the tinted one to keep the mark readable on
        // any background. At size 40, lw is 2.8, so the widths are 7.28 and 5.04 and a rim of 1.12
        // shows on each side. The path is repeated because stroking clears it; the check icon
        // works the same way.
        strokeW(cr, withAlpha(kInk, 0.5), lw * 2.6);
        cairo_move_to(cr, cx - r * 0.55, cy - r * 0.55);
        cairo_line_to(cr, cx + r * 0.55, cy + r * 0.55);
        cairo_move_to(cr, cx + r * 0.55, cy - r * 0.55);
        cairo_line_to(cr, cx - r * 0.55, cy + r * 0.55);
        strokeW(cr, tint, lw * 1.8);
    } else if (n == "check") {
        cairo_move_to(cr, cx - r * 0.6, cy);
        cairo_line_to(cr, cx - r * 0.15, cy + r * 0.5);
        cairo_line_to(cr, cx + r * 0.65, cy - r * 0.5);
        strokeW(cr, withAlpha(kInk, 0.5), lw * 2.6);
        cairo_move_to(cr, cx - r * 0.6, cy);
        cairo_line_to(cr, cx - r * 0.15, cy + r * 0.5);
        cairo_line_to(cr, cx + r * 0.65, cy - r * 0.5);
        strokeW(cr, tint, lw * 1.8);
    } else if (n == "play") {
        badge(cr, cx, cy, r * 0.9, tint);
        // The triangle reaches further right than left, from -0.3r to 0.5r, because its visual
        // weight lies near the flat side; this puts its centroid almost on the badge's centre.
        cairo_move_to(cr, cx - r * 0.3, cy - r * 0.45);
        cairo_line_to(cr, cx + r * 0.5, cy);
        cairo_line_to(cr, cx - r * 0.3, cy + r * 0.45);
        cairo_close_path(cr);
        setColour(cr, kWhite);
        cairo_fill(cr);
    } else if (n == "fb") {
        roundedRect(cr, cx - r * 0.85, cy - r * 0.85, r * 1.7, r * 1.7, r * 0.35);
        setLinear(cr, 0, cy - r, 0, cy + r, c("#5a8ae8"), c("#2a4aa8"));
        fillAndOutline(cr, c("#12245a"), lw * 0.6);
        text(cr, "f", cx + r * 0.1, cy + r * 0.1, size * 0.8, kWhite, c("#12245a"), 0);
    } else if (n == "whatsapp") {
        circle(cr, cx, cy - r * 0.05, r * 0.8);
        cairo_move_to(cr, cx - r * 0.6, cy + r * 0.4);
        cairo_line_to(cr, cx - r * 0.85, cy + r * 0.85);
        cairo_line_to(cr, cx - r * 0.2, cy + r * 0.68);
        cairo_close_path(cr);
        setLinear(cr, 0, cy - r, 0, cy + r, c("#6aea7a"), c("#1aa83a"));
        fillAndOutline(cr, c("#0a5a1a"), lw * 0.6);
        cairo_arc(cr, cx, cy - r * 0.05, r * 0.42, M_PI * 0.6, M_PI * 1.4);
        strokeW(cr, kWhite, lw * 1.2);
    } else if (n == "music") {
        circle(cr, cx - r * 0.35, cy + r * 0.5, r * 0.25);
        circle(cr, cx + r * 0.45, cy + r * 0.35, r * 0.25);
        setColour(cr, tint);
        cairo_fill(cr);
        // One stroke draws the left stem, the slanted beam and the right stem. The stems stand
        // 0.02r inside the right edges of the note heads, so they join without a gap.
        cairo_move_to(cr, cx - r * 0.12, cy + r * 0.5);
        cairo_line_to(cr, cx - r * 0.12, cy - r * 0.6);
        cairo_line_to(cr, cx + r * 0.68, cy - r * 0.75);
        cairo_line_to(cr, cx + r * 0.68, cy + r * 0.35);
        strokeW(cr, tint, lw * 1.1);
    } else if (n == "sound") {
        cairo_move_to(cr, cx - r * 0.75, cy - r * 0.25);
        cairo_line_to(cr, cx - r * 0.4, cy - r * 0.25);
        cairo_line_to(cr, cx + r * 0.05, cy - r * 0.65);
        cairo_line_to(cr, cx + r * 0.05, cy + r * 0.65);
        cairo_line_to(cr, cx - r * 0.4, cy + r * 0.25);
        cairo_line_to(cr, cx - r * 0.75, cy + r * 0.25);
        cairo_close_path(cr);
        setColour(cr, tint);
        cairo_fill(cr);
        // The waves are arcs of radius 0.45r and 0.7r centred on the speaker's mouth, opening 0.8
        // radians above and below the horizontal.
        for (double k : {0.35, 0.6}) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + r * 0.05, cy, r * k + r * 0.1, -0.8, 0.8);
        }
        strokeW(cr, tint, lw);
    } else if (n == "effect" || n == "sparkle") {
        // The main star's outer radius pulses between 60% and 100% of 0.9r; the small one keeps
        // its size. The second fill needs no new colour, since filling clears the path but leaves
        // the source set.
        double tw = 0.8 + 0.2 * std::sin(phase * 2 * M_PI);
        starPath(cr, cx, cy, r * 0.9 * tw, r * 0.18, 4);
        setColour(cr, tint);
        cairo_fill(cr);
        starPath(cr, cx + r * 0.5, cy - r * 0.5, r * 0.35, r * 0.08, 4);
        cairo_fill(cr);
    } else if (n == "gift") {
        roundedRect(cr, cx - r * 0.75, cy - r * 0.2, r * 1.5, r * 0.95, r * 0.1);
        setLinear(cr, 0, cy - r * 0.2, 0, cy + r, c("#ff5a7a"), c("#c01a3a"));
        fillAndOutline(cr, c("#5a0a1a"), lw * 0.6);
        roundedRect(cr, cx - r * 0.85, cy - r * 0.45, r * 1.7, r * 0.3, r * 0.06);
        setColour(cr, c("#ff7a9a"));
        fillAndOutline(cr, c("#5a0a1a"), lw * 0.6);
        cairo_rectangle(cr, cx - r * 0.12, cy - r * 0.45, r * 0.24, r * 1.2);
        setColour(cr, c("#ffd23a"));
        cairo_fill(cr);
        for (int s = -1; s <= 1; s += 2) {
            cairo_save(cr);
            cairo_translate(cr, cx + s * r * 0.25, cy - r * 0.6);
            cairo_scale(cr, 1, 0.6);
            circle(cr, 0, 0, r * 0.25);
            // The path is not part of the saved state, so the squashed circle survives this
            // restore. Restoring before painting gives the bow loop an outline of even width
            // instead of one flattened with the shape.
            cairo_restore(cr);
            setColour(cr, c("#ffd23a"));
            fillAndOutline(cr, c("#8a5a00"), lw * 0.5);
        }
    } else if (n == "wheel") {
        // Each slice covers 45 degrees and is filled separately because the colours alternate. The
        // count must stay even, or the last slice would match the first beside it.
        for (int i = 0; i < 8; ++i) {
            cairo_move_to(cr, cx, cy);
            cairo_arc(cr, cx, cy, r * 0.85, i * M_PI / 4, (i + 1) * M_PI / 4);
            cairo_close_path(cr);
            setColour(cr, i % 2 ? c("#ff5a5a") : c("#ffd23a"));
            cairo_fill(cr);
        }
        circle(cr, cx, cy, r * 0.85);
        strokeW(cr, c("#7a3a00"), lw);
        circle(cr, cx, cy, r * 0.18);
        setColour(cr, kWhite);
        fillAndOutline(cr, c("#7a3a00"), lw * 0.6);
    } else if (n == "cart") {
        // A single open line forms the handle, the basket's side, bottom and front, and then its
        // top edge, which ends back at the slanted side.
        cairo_move_to(cr, cx - r * 0.85, cy - r * 0.6);
        cairo_line_to(cr, cx - r * 0.55, cy - r * 0.6);
        cairo_line_to(cr, cx - r * 0.35, cy + r * 0.3);
        cairo_line_to(cr, cx + r * 0.6, cy + r * 0.3);
        cairo_line_to(cr, cx + r * 0.8, cy - r * 0.35);
        cairo_line_to(cr, cx - r * 0.48, cy - r * 0.35);
        strokeW(cr, tint, lw * 1.2);
        circle(cr, cx - r * 0.25, cy + r * 0.6, r * 0.14);
        circle(cr, cx + r * 0.5, cy + r * 0.6, r * 0.14);
        setColour(cr, tint);
        cairo_fill(cr);
    } else if (n == "crown") {
        cairo_move_to(cr, cx - r * 0.8, cy + r * 0.45);
        cairo_line_to(cr, cx - r * 0.85, cy - r * 0.4);
        cairo_line_to(cr, cx - r * 0.4, cy);
        cairo_line_to(cr, cx, cy - r * 0.65);
        cairo_line_to(cr, cx + r * 0.4, cy);
        cairo_line_to(cr, cx + r * 0.85, cy - r * 0.4);
        cairo_line_to(cr, cx + r * 0.8, cy + r * 0.45);
        cairo_close_path(cr);
        setLinear(cr, 0, cy - r * 0.6, 0, cy + r * 0.5, c("#fff27a"), c("#e89000"));
        fillAndOutline(cr, c("#7a4000"), lw * 0.6);
        for (int i = -1; i <= 1; ++i) {
            circle(cr, cx + i * r * 0.4, cy + r * 0.2, r * 0.09);
            setColour(cr, i == 0 ? c("#ff3a5a") : c("#3ad0ff"));
            cairo_fill(cr);
        }
    } else if (n == "clock") {
        circle(cr, cx, cy, r * 0.8);
        setColour(cr, kWhite);
        fillAndOutline(cr, tint, lw * 1.2);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx, cy - r * 0.55);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + r * 0.4, cy + r * 0.1);
        strokeW(cr, kInk, lw);
    } else if (n == "fish") {
        drawSmallFish(cr, cx, cy, size * 0.95, tint, 0);
    } else if (n == "crosshair") {
        circle(cr, cx, cy, r * 0.7);
        circle(cr, cx, cy, r * 0.3);
        strokeW(cr, tint, lw);
        // The four ticks run from 0.45r to 0.95r, crossing the outer ring at 0.7r and stopping
        // short of the inner one at 0.3r.
        for (int i = 0; i < 4; ++i) {
            double a = i * M_PI / 2;
            cairo_move_to(cr, cx + r * 0.45 * std::cos(a), cy + r * 0.45 * std::sin(a));
            cairo_line_to(cr, cx + r * 0.95 * std::cos(a), cy + r * 0.95 * std::sin(a));
        }
        strokeW(cr, tint, lw * 1.2);
        circle(cr, cx, cy, r * 0.08);
        setColour(cr, tint);
        cairo_fill(cr);
    } else if (n == "auto") {
        for (int s = 0; s < 2; ++s) {
            cairo_new_sub_path(cr);
            // Each arc stops 0.3 radians short of the half circle at both ends, leaving two gaps
            // of 0.6 radians. The loop below recomputes the same end angle to place a
            // three-pointed head there, so the 0.3 and the 0.65r radius must match in both.
            cairo_arc(cr, cx, cy, r * 0.65, s * M_PI + 0.3, s * M_PI + M_PI - 0.3);
        }
        strokeW(cr, tint, lw * 1.3);
        for (int s = 0; s < 2; ++s) {
            double a = s * M_PI + M_PI - 0.3;
            double ex = cx + r * 0.65 * std::cos(a), ey = cy + r * 0.65 * std::sin(a);
            starPath(cr, ex, ey, r * 0.22, r * 0.08, 3, a);
            setColour(cr, tint);
            cairo_fill(cr);
        }
        text(cr, "A", cx, cy, size * 0.45, tint, kInk, 1);
    } else if (n == "triple") {
        for (int i = -1; i <= 1; ++i) {
            double bx = cx + i * r * 0.42;
            roundedRect(cr, bx - r * 0.13, cy - r * 0.55, r * 0.26, r * 1.1, r * 0.13);
            setLinear(cr, bx - r * 0.13, 0, bx + r * 0.13, 0, c("#ffe07a"), c("#e07a00"));
            fillAndOutline(cr, c("#6a3000"), lw * 0.5);
        }
    } else if (n == "freeze") {
        drawSnowflake(cr, cx, cy, r * 0.85, c("#bff4ff"));
    } else if (n == "super") {
        cairo_move_to(cr, cx, cy - r * 0.9);
        cairo_curve_to(cr, cx + r * 0.7, cy - r * 0.3, cx + r * 0.6, cy + r * 0.6, cx,
                       cy + r * 0.85);
        cairo_curve_to(cr, cx - r * 0.6, cy + r * 0.6, cx - r * 0.7, cy - r * 0.3, cx,
                       cy - r * 0.9);
        setLinear(cr, 0, cy - r, 0, cy + r, c("#fff27a"), c("#ff3a1a"));
        fillAndOutline(cr, c("#7a1000"), lw * 0.6);
        text(cr, "S", cx, cy + r * 0.15, size * 0.5, kWhite, c("#7a1000"), 1.2);
    } else if (n == "toad") {
        circle(cr, cx, cy + r * 0.1, r * 0.7);
        setRadial(cr, cx - r * 0.2, cy - r * 0.2, 0, r, c("#fff27a"), c("#d08a00"));
        fillAndOutline(cr, c("#6a3a00"), lw * 0.6);
        for (int s = -1; s <= 1; s += 2) {
            circle(cr, cx + s * r * 0.38, cy - r * 0.45, r * 0.22);
            setColour(cr, c("#fff6c0"));
            fillAndOutline(cr, c("#6a3a00"), lw * 0.5);
            circle(cr, cx + s * r * 0.38, cy - r * 0.45, r * 0.1);
            setColour(cr, kInk);
            cairo_fill(cr);
        }
        // The coin is painted last, over the lower part of the body, with spin 0 so that it always
        // faces front.
        drawCoin(cr, cx, cy + r * 0.45, r * 0.28, 0, c("#ffd23a"), c("#c07800"));
    } else if (n == "heart") {
        cairo_move_to(cr, cx, cy + r * 0.8);
        cairo_curve_to(cr, cx - r * 1.1, cy, cx - r * 0.6, cy - r * 0.9, cx, cy - r * 0.35);
        cairo_curve_to(cr, cx + r * 0.6, cy - r * 0.9, cx + r * 1.1, cy, cx, cy + r * 0.8);
        setLinear(cr, 0, cy - r, 0, cy + r, c("#ff8aa0"), c("#e0103a"));
        fillAndOutline(cr, c("#6a0018"), lw * 0.6);
    } else if (n == "trophy") {
        cairo_move_to(cr, cx - r * 0.6, cy - r * 0.7);
        cairo_line_to(cr, cx + r * 0.6, cy - r * 0.7);
        cairo_curve_to(cr, cx + r * 0.6, cy, cx + r * 0.2, cy + r * 0.2, cx, cy + r * 0.2);
        cairo_curve_to(cr, cx - r * 0.2, cy + r * 0.2, cx - r * 0.6, cy, cx - r * 0.6,
                       cy - r * 0.7);
        setLinear(cr, 0, cy - r, 0, cy + r * 0.3, c("#fff27a"), c("#e09000"));
        fillAndOutline(cr, c("#6a3a00"), lw * 0.6);
        // The stem ends at 0.6r and the base starts at 0.55r, so they overlap slightly and leave
        // no gap.
        cairo_rectangle(cr, cx - r * 0.1, cy + r * 0.2, r * 0.2, r * 0.4);
        roundedRect(cr, cx - r * 0.45, cy + r * 0.55, r * 0.9, r * 0.25, r * 0.05);
        setColour(cr, c("#c07800"));
        fillAndOutline(cr, c("#6a3a00"), lw * 0.5);
    } else if (n == "chip") {
        badge(cr, cx, cy, r * 0.9, tint);
        for (int i = 0; i < 8; ++i) {
            double a = i * M_PI / 4;
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy, r * 0.75, a - 0.15, a + 0.15);
        }
        // The eight arcs are 0.3 radians long and stroked 0.2r wide around radius 0.75r. They
        // become blocks from 0.65r to 0.85r, just inside the badge's edge at 0.9r.
        strokeW(cr, withAlpha(kWhite, 0.9), r * 0.2);
        circle(cr, cx, cy, r * 0.55);
        setColour(cr, withAlpha(kWhite, 0.25));
        cairo_fill(cr);
    } else if (n.rfind("glyph:", 0) == 0) {
        // The search is limited to position 0, so it works as a prefix test. The six characters of
        // the prefix are dropped and the rest is drawn as text, so "glyph:?" draws a question
        // mark.
        text(cr, n.substr(6), cx, cy, size * 0.8, tint, withAlpha(kInk, 0.8),
             std::max(1.0, size * 0.05));
    } else {
        // An unknown name still draws something, a magenta cross over the full square, so a
        // misspelt name shows up in the picture as well as in the false result.
        cairo_move_to(cr, cx - r, cy - r);
        cairo_line_to(cr, cx + r, cy + r);
        cairo_move_to(cr, cx + r, cy - r);
        cairo_line_to(cr, cx - r, cy + r);
        strokeW(cr, c("#ff00ff"), lw);
        ok = false;
    }
    cairo_restore(cr);
    return ok;
}

}  // namespace artgen
