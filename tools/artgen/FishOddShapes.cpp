// Fish types that are not a fish body: the ray, the turtle, the squid and
// kraken (cephalopod) and the golden toad. Same local frame as FishBody.cpp.
#include "tools/artgen/FishArt_local.h"

namespace artgen {

namespace {
const Rgba kWhite{1, 1, 1, 1};

// Scatters n spots without a random generator: the fractional parts of multiples of two irrational
// numbers spread evenly, and they come out the same in each animation frame, so the pattern does
// not flicker. For i = 1, a is 0.618 and b is 0.714, which puts the spot at y = 0.43 * halfW with
// radius 0.86 * rmax. Since b sets both y and radius, spots grow towards +y, from half of rmax up
// to rmax.
void spots(cairo_t* cr, const Rgba& c, int n, double x0, double x1, double halfW, double rmax) {
    for (int i = 0; i < n; ++i) {
        double a = (i * 0.618034) - static_cast<int>(i * 0.618034);
        double b = (i * 0.414214 + 0.3) - static_cast<int>(i * 0.414214 + 0.3);
        double x = x0 + (x1 - x0) * a, y = (b * 2 - 1) * halfW;
        cairo_arc(cr, x, y, rmax * (0.5 + 0.5 * b), 0, 2 * M_PI);
        setColour(cr, c);
        cairo_fill(cr);
    }
}

// A tapering tentacle from (x0, y0) going towards -x, waving with the phase.
void tentacle(cairo_t* cr, double x0, double y0, double len, double w0, double spreadY,
              double phase, double amp, const Rgba& fill, const Rgba& line, double lw) {
    // The centre line is sampled at 25 points, then widened along its normals into one closed
    // outline.
    const int n = 24;
    double px[n + 1], py[n + 1], nxs[n + 1], nys[n + 1];
    for (int i = 0; i <= n; ++i) {
        double t = double(i) / n;
        px[i] = x0 - len * t;
        // The sway is multiplied by t, so the root stays fixed at y0 while the tip gets the full
        // amp. The -4.0 * t term makes the tip lag behind the root, so the wave runs outwards as
        // phase grows, and a whole step of phase brings the same shape back.
        py[i] = y0 + spreadY * t + amp * std::sin(2 * M_PI * phase - 4.0 * t) * t;
    }
    for (int i = 0; i <= n; ++i) {
        // The end points have one neighbour, so the slope there is taken from the point itself to
        // that neighbour. Neighbouring samples differ by len / 24 in x, so l cannot be zero as
        // long as len is not.
        int a = i == 0 ? 0 : i - 1, b = i == n ? n : i + 1;
        double tx = px[b] - px[a], ty = py[b] - py[a], l = std::hypot(tx, ty);
        nxs[i] = -ty / l;
        nys[i] = tx / l;
    }
    cairo_new_path(cr);
    for (int i = 0; i <= n; ++i) {
        // Half-width runs from w0 at the root down to 0.15 * w0 at the tip, which leaves the tip
        // blunt.
        double w = w0 * (1 - 0.85 * double(i) / n);
        cairo_line_to(cr, px[i] + nxs[i] * w, py[i] + nys[i] * w);
    }
    // Walks back from tip to root on the other side, so that both edges form a single path that
    // can be filled.
    for (int i = n; i >= 0; --i) {
        double w = w0 * (1 - 0.85 * double(i) / n);
        cairo_line_to(cr, px[i] - nxs[i] * w, py[i] - nys[i] * w);
    }
    cairo_close_path(cr);
    setLinear(cr, x0, 0, x0 - len, 0, fill, shade(fill, 0.75));
    fillAndOutline(cr, line, lw * 0.7);
    // suckers
    setColour(cr, withAlpha(shade(fill, 1.4), 0.8));
    // Seven suckers, at i = 3 to 21, leave root and tip bare. Their radius shrinks with the arm
    // but stays at 0.8 or more, so they do not vanish on thin arms.
    for (int i = 3; i < n; i += 3) {
        cairo_arc(cr, px[i], py[i], std::max(0.8, w0 * 0.3 * (1 - double(i) / n)), 0, 2 * M_PI);
        cairo_fill(cr);
    }
}
}  // namespace

// Draws from back to front: the tail first, so that the wings cover its open root, then the wings
// with their markings, then lobes and eyes.
void drawRay(cairo_t* cr, const FishStyle& s, const FishFrame& f) {
    double L = f.len, W = f.wid, lw = outlineWidth(f), sw = f.swing();
    // The wing beat is seen from above as a change of span. At sw = 1 the wings reach the full W /
    // 2 with the tips at -0.03 * L; at sw = -1 they reach 0.76 of that and the tips move forward
    // to 0.07 * L.
    double span = W / 2 * (0.88 + 0.12 * sw), tipX = L * (0.02 - 0.05 * sw);
    // tail
    cairo_move_to(cr, -L * 0.12, -W * 0.03);
    cairo_curve_to(cr, -L * 0.3, W * 0.06 * sw, -L * 0.4, -W * 0.06 * sw, -L / 2, W * 0.04 * sw);
    cairo_curve_to(cr, -L * 0.4, W * 0.01, -L * 0.3, W * 0.02, -L * 0.12, W * 0.03);
    setColour(cr, s.dark);
    fillAndOutline(cr, shade(s.dark, 0.6), lw * 0.6);
    // wings
    cairo_move_to(cr, L * 0.3, 0);
    // Four curves go from the nose to one tip, to the tail root, to the other tip and back. The
    // last two repeat the first two with y negated and in reverse order, so a change to one side
    // has to be made on the other too.
    cairo_curve_to(cr, L * 0.3, -W * 0.25, tipX + L * 0.15, -span * 0.9, tipX, -span);
    cairo_curve_to(cr, tipX - L * 0.06, -span * 0.7, -L * 0.1, -W * 0.2, -L * 0.15, 0);
    cairo_curve_to(cr, -L * 0.1, W * 0.2, tipX - L * 0.06, span * 0.7, tipX, span);
    cairo_curve_to(cr, tipX + L * 0.15, span * 0.9, L * 0.3, W * 0.25, L * 0.3, 0);
    cairo_close_path(cr);
    setLinear3(cr, 0, -span, 0, span, shade(s.dark, 1.2), s.light, shade(s.dark, 1.2));
    // The path must survive this fill, because it bounds the interior painting and is stroked as
    // the outline at the end.
    cairo_fill_preserve(cr);
    cairo_path_t* interior = beginInterior(cr);
    setRadial(cr, L * 0.05, 0, 0, W * 0.45, withAlpha(s.base, 0.9), withAlpha(s.base, 0.2));
    // cairo_paint covers the whole clip region, so it depends on beginInterior having limited
    // drawing to the wings.
    cairo_paint(cr);
    spots(cr, withAlpha(s.accent, 0.7), s.count, -L * 0.05, L * 0.2, W * 0.25, W * 0.03);
    glow(cr, L * 0.12, 0, W * 0.2, withAlpha(kWhite, 0.3));
    endInterior(cr, interior);
    // The outline is stroked after the interior work so that spots and glow cannot cover its inner
    // half.
    setColour(cr, shade(s.dark, 0.6));
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    // cephalic lobes and eyes
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, L * 0.28, side * W * 0.06);
        cairo_curve_to(cr, L * 0.36, side * W * 0.06, L * 0.42, side * W * 0.1, L * 0.44,
                       side * W * 0.14);
        cairo_curve_to(cr, L * 0.38, side * W * 0.16, L * 0.3, side * W * 0.16, L * 0.25,
                       side * W * 0.13);
        cairo_close_path(cr);
        setColour(cr, s.fin);
        fillAndOutline(cr, shade(s.dark, 0.6), lw * 0.7);
        // The lower limit keeps eyes visible on very small frames.
        drawEye(cr, L * 0.24, side * W * 0.15, std::max(2.0, W * 0.035));
    }
}

// Limbs, tail and head are drawn before the shell, which then hides their roots.
void drawTurtle(cairo_t* cr, const FishStyle& s, const FishFrame& f) {
    double L = f.len, W = f.wid, lw = outlineWidth(f), sw = f.swing();
    Rgba skin = s.fin, skinDark = shade(s.dark, 1.2);
    // flippers: front pair sweeps, rear pair small
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, L * 0.12, side * W * 0.2);
        // Multiplying by side turns the two flippers in opposite directions. The angle is about
        // 109 degrees at rest, 135 at sw = 1 (swept back) and 83 at sw = -1 (slightly forward).
        cairo_rotate(cr, side * (1.9 + 0.45 * sw));
        cairo_move_to(cr, 0, -W * 0.06);
        cairo_curve_to(cr, W * 0.2, -W * 0.12, W * 0.38, -W * 0.06, W * 0.44, 0);
        cairo_curve_to(cr, W * 0.3, W * 0.05, W * 0.15, W * 0.07, 0, W * 0.06);
        cairo_close_path(cr);
        // The gradient is given in the flipper's own rotated axes, so the fill has to happen
        // before cairo_restore.
        setLinear(cr, 0, 0, W * 0.44, 0, skin, shade(skin, 0.8));
        fillAndOutline(cr, shade(s.dark, 0.6), lw * 0.8);
        cairo_restore(cr);
        cairo_save(cr);
        cairo_translate(cr, -L * 0.24, side * W * 0.16);
        // The swing has the opposite sign to the front pair, so the rear flippers move forward
        // while the front ones sweep back.
        cairo_rotate(cr, side * (2.4 - 0.3 * sw));
        cairo_scale(cr, 1, 0.55);
        cairo_arc(cr, W * 0.1, 0, W * 0.11, 0, 2 * M_PI);
        // Restoring before the fill keeps the squashed ellipse, since the path is not part of
        // cairo's saved state, but gives the outline an even width instead of a squashed one.
        cairo_restore(cr);
        setColour(cr, skin);
        fillAndOutline(cr, shade(s.dark, 0.6), lw * 0.7);
    }
    // tail and head
    cairo_move_to(cr, -L * 0.3, -W * 0.04);
    cairo_line_to(cr, -L * 0.42, W * 0.02 * sw);
    cairo_line_to(cr, -L * 0.3, W * 0.04);
    setColour(cr, skin);
    fillAndOutline(cr, shade(s.dark, 0.6), lw * 0.6);
    cairo_save(cr);
    cairo_translate(cr, L * 0.36 + L * 0.01 * sw, 0);
    cairo_scale(cr, 1.25, 1);
    cairo_arc(cr, 0, 0, W * 0.13, 0, 2 * M_PI);
    cairo_restore(cr);
    setRadial(cr, L * 0.38, 0, 0, W * 0.18, shade(skin, 1.3), skinDark);
    fillAndOutline(cr, shade(s.dark, 0.6), lw * 0.8);
    for (int side = -1; side <= 1; side += 2)
        drawEye(cr, L * 0.39, side * W * 0.08, std::max(1.8, W * 0.04));
    // shell
    double rx = L * 0.31, ry = W * 0.34, cx = -L * 0.02;
    cairo_save(cr);
    cairo_translate(cr, cx, 0);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    setRadial(cr, cx + rx * 0.2, 0, 0, rx, s.light, s.dark);
    cairo_fill_preserve(cr);
    cairo_path_t* interior = beginInterior(cr);
    setColour(cr, withAlpha(s.base, 0.55));
    cairo_paint(cr);
    // plates: a central row of hexagons and side plates
    setColour(cr, withAlpha(s.accent, 0.9));
    cairo_set_line_width(cr, lw * 0.9);
    for (int i = 0; i < 3; ++i) {
        // Centres lie at 0.5, 0 and -0.5 of rx from the shell's middle.
        double px = cx + rx * (0.5 - 0.5 * i), r = rx * 0.22;
        // Without a new sub-path the first corner would be joined by a line to the end of the
        // previous plate's last spoke.
        cairo_new_sub_path(cr);
        for (int k = 0; k < 6; ++k) {
            double a = k * M_PI / 3;
            cairo_line_to(cr, px + r * std::cos(a), r * 0.9 * std::sin(a));
        }
        cairo_close_path(cr);
        for (int side = -1; side <= 1; side += 2) {
            // This is the hexagon corner at 60 degrees: cos is 0.5 and 0.9 * sin is 0.78. If the
            // 0.9 flattening above changes, this number must follow. On the front plate the outer
            // end lies beyond the shell's edge, so the interior clip trims it.
            cairo_move_to(cr, px + r * 0.5, side * r * 0.78);
            cairo_line_to(cr, px + r * 0.7, side * ry * 0.95);
        }
    }
    cairo_stroke(cr);
    glow(cr, cx + rx * 0.3, -ry * 0.3, rx * 0.45, withAlpha(kWhite, 0.35));
    endInterior(cr, interior);
    setColour(cr, shade(s.dark, 0.6));
    cairo_set_line_width(cr, lw * 1.2);
    cairo_stroke(cr);
}

// A "round" body gets a domed head, any other value a long mantle. Arms come first in both cases
// so that the body covers their roots.
void drawCephalopod(cairo_t* cr, const FishStyle& s, const FishFrame& f) {
    double L = f.len, W = f.wid, lw = outlineWidth(f);
    bool round = s.body == "round";
    Rgba line = shade(s.dark, 0.7);
    // Base and length belong together: 0.12 - 0.6 and -0.02 - 0.46 both end at -0.48 * L, just
    // inside the rear end of the frame. Change one and the other has to follow.
    double baseX = round ? L * 0.12 : -L * 0.02;
    int n = 8;
    double tlen = round ? L * 0.6 : L * 0.46;
    for (int i = 0; i < n; ++i) {
        // Spreads the arms evenly from -0.875 to 0.875; with eight of them none lies on the axis.
        double t = (i + 0.5) / n * 2 - 1;
        double spread = t * W * (round ? 0.32 : 0.18);
        // A constant offset per arm keeps neighbours out of step without disturbing the loop, as
        // all arms still go through one full cycle.
        double ph = f.phase + i * 0.13;
        // The outer arms are up to 13 percent shorter than L * 0.6 or L * 0.46. The style's bend
        // scales the sway, and 0 holds the arms still.
        tentacle(cr, baseX, t * W * (round ? 0.2 : 0.14), tlen * (1 - 0.15 * std::fabs(t)),
                 W * (round ? 0.055 : 0.04), spread, ph, W * s.bend * 0.35, s.fin, line, lw);
    }
    if (!round)  // two long feeding arms
        for (int side = -1; side <= 1; side += 2)
            tentacle(cr, baseX, side * W * 0.04, L * 0.5, W * 0.03, side * W * 0.05, f.phase + 0.5,
                     W * 0.1, s.base, line, lw);
    if (round) {
        double cx = L * 0.26, r = W * 0.3;
        cairo_save(cr);
        cairo_translate(cr, cx, 0);
        cairo_scale(cr, 1.25, 1);
        cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
        cairo_restore(cr);
        setRadial(cr, cx + r * 0.3, -r * 0.2, 0, r * 1.3, s.light, s.dark);
        cairo_fill_preserve(cr);
        cairo_path_t* interior = beginInterior(cr);
        setColour(cr, withAlpha(s.base, 0.5));
        cairo_paint(cr);
        // The spot area is a rectangle whose corners stick out of the ellipse; the interior clip
        // cuts them off.
        spots(cr, withAlpha(s.accent, 0.6), s.count, cx - r, cx + r, r * 0.8, r * 0.09);
        endInterior(cr, interior);
        setColour(cr, line);
        cairo_set_line_width(cr, lw * 1.2);
        cairo_stroke(cr);
        for (int side = -1; side <= 1; side += 2)
            drawEye(cr, cx - r * 0.45, side * r * 0.55, r * 0.2);
        if (s.has("crown")) {
            // The crown has fixed gold colours and ignores the style's palette.
            double kx = cx + r * 0.35, kr = r * 0.38;
            starPath(cr, kx, 0, kr, kr * 0.5, 5, M_PI / 2);
            setRadial(cr, kx, 0, 0, kr, parseColour("#fff7b0"), parseColour("#e8a000"));
            fillAndOutline(cr, parseColour("#8a4a00"), lw * 0.7);
        }
    } else {
        // mantle: a long lens from the tip (front) back to the arms, with fins at the tip
        double x1 = L / 2, x0 = baseX - L * 0.02, hw = W * 0.24;
        // The fins go under the mantle, which covers their inner edges.
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, x1 - L * 0.02, 0);
            cairo_line_to(cr, x1 - L * 0.16, side * W * 0.45);
            cairo_line_to(cr, x1 - L * 0.22, side * hw * 0.5);
            cairo_close_path(cr);
            setColour(cr, s.fin);
            fillAndOutline(cr, line, lw * 0.7);
        }
        cairo_move_to(cr, x1, 0);
        cairo_curve_to(cr, x1 - L * 0.1, -hw, x0 + L * 0.1, -hw * 1.1, x0, -hw * 0.8);
        cairo_line_to(cr, x0, hw * 0.8);
        cairo_curve_to(cr, x0 + L * 0.1, hw * 1.1, x1 - L * 0.1, hw, x1, 0);
        cairo_close_path(cr);
        setLinear3(cr, 0, -hw, 0, hw, shade(s.dark, 1.1), s.light, shade(s.dark, 1.1));
        cairo_fill_preserve(cr);
        cairo_path_t* interior = beginInterior(cr);
        setColour(cr, withAlpha(s.base, 0.55));
        cairo_paint(cr);
        spots(cr, withAlpha(s.accent, 0.6), s.count, x0, x1 - L * 0.05, hw * 0.7, hw * 0.12);
        endInterior(cr, interior);
        setColour(cr, line);
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
        for (int side = -1; side <= 1; side += 2)
            drawEye(cr, x0 + L * 0.02, side * hw * 0.75, hw * 0.28);
    }
}

void drawToad(cairo_t* cr, const FishStyle& s, const FishFrame& f) {
    double L = f.len, W = f.wid, lw = outlineWidth(f), sw = f.swing();
    Rgba line = shade(s.dark, 0.7);
    // Draws a leg along +x of its own axes, so the caller gives only root, angle and length. Its
    // length includes the foot.
    auto leg = [&](double x, double y, double ang, double len) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, ang);
        cairo_move_to(cr, 0, -len * 0.2);
        cairo_curve_to(cr, len * 0.5, -len * 0.3, len * 0.7, -len * 0.1, len * 0.8, -len * 0.05);
        // Each toe goes out to 1.02 * len and back to 0.88 * len, stepping 0.16 * len sideways,
        // which gives a zigzag foot within one outline.
        for (int t = 0; t < 3; ++t) {
            double ty = (t - 1) * len * 0.16;
            cairo_line_to(cr, len * 1.02, ty - len * 0.05);
            cairo_line_to(cr, len * 0.88, ty + len * 0.06);
        }
        cairo_curve_to(cr, len * 0.6, len * 0.2, len * 0.3, len * 0.25, 0, len * 0.2);
        cairo_close_path(cr);
        setLinear(cr, 0, 0, len, 0, s.base, shade(s.fin, 0.85));
        fillAndOutline(cr, line, lw);
        cairo_restore(cr);
    };
    for (int side = -1; side <= 1; side += 2) {
        // Front and rear legs swing against each other: at sw = 1 they stand at about 54 and 135
        // degrees and spread apart, at sw = -1 at 83 and 106 and close up.
        leg(L * 0.15, side * W * 0.2, side * (1.2 - 0.25 * sw), W * 0.32);
        leg(-L * 0.18, side * W * 0.22, side * (2.1 + 0.25 * sw), W * 0.36);
    }
    leg(-L * 0.3, 0, M_PI + 0.2 * sw, W * 0.3);  // the third hind leg
    // body and head
    cairo_save(cr);
    cairo_translate(cr, -L * 0.04, 0);
    cairo_scale(cr, L * 0.3, W * 0.38);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, L * 0.22, 0);
    cairo_scale(cr, L * 0.18, W * 0.32);
    // Starts the head apart from the body; otherwise cairo_arc would add a line from the end of
    // the body ellipse.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    // The two ellipses overlap between 0.04 * L and 0.26 * L. Both run the same way round, so the
    // winding rule fills the overlap, where the even-odd rule would leave a hole.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    setRadial(cr, L * 0.05, -W * 0.1, 0, W * 0.5, s.light, s.dark);
    cairo_fill_preserve(cr);
    cairo_path_t* interior = beginInterior(cr);
    setColour(cr, withAlpha(s.base, 0.55));
    cairo_paint(cr);
    spots(cr, withAlpha(s.accent, 0.8), s.count, -L * 0.28, L * 0.16, W * 0.28, W * 0.03);
    glow(cr, L * 0.05, -W * 0.12, W * 0.2, withAlpha(kWhite, 0.4));
    endInterior(cr, interior);
    setColour(cr, line);
    cairo_set_line_width(cr, lw * 1.2);
    cairo_stroke(cr);
    for (int side = -1; side <= 1; side += 2) drawEye(cr, L * 0.26, side * W * 0.2, W * 0.075);
    // a gold coin with a square hole in its mouth
    double cx = L * 0.41, r = W * 0.13;
    cairo_arc(cr, cx, 0, r, 0, 2 * M_PI);
    setRadial(cr, cx - r * 0.3, -r * 0.3, 0, r * 1.2, parseColour("#fff5a0"),
              parseColour("#d08a00"));
    fillAndOutline(cr, parseColour("#7a4a00"), lw);
    // The hole is painted in the outline colour, not cut out, so it stays opaque on the sheet.
    cairo_rectangle(cr, cx - r * 0.3, -r * 0.3, r * 0.6, r * 0.6);
    setColour(cr, parseColour("#7a4a00"));
    cairo_fill(cr);
}

}  // namespace artgen
