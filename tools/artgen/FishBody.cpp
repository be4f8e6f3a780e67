// The generic fish: a body outline swept along a bending spine, tail fin,
// pectoral fins, pattern, shading, eyes and the extras of its style.
#include "tools/artgen/FishArt_local.h"

#include <algorithm>
#include <vector>

namespace artgen {

namespace {

// widest is the place of full width along the body, tailNarrow the share of it left at the tail,
// and headPow the bluntness of the head, where larger means slimmer. widthMul is the starting
// share of the picture width.
struct Profile {
    double widest, tailNarrow, headPow, widthMul;
};

// Names that match nothing get the oval's numbers.
Profile profileOf(const std::string& body) {
    if (body == "slim") return {0.3, 0.18, 0.9, 0.62};
    if (body == "round") return {0.5, 0.3, 0.75, 0.86};
    if (body == "torpedo") return {0.3, 0.14, 1.3, 0.56};
    if (body == "flat") return {0.45, 0.26, 0.7, 0.78};
    if (body == "long") return {0.22, 0.04, 1.6, 0.5};
    return {0.38, 0.22, 1.0, 0.7};  // oval
}

// Deterministic pseudo-random in [0,1) from an index.
double hash01(int i, int salt) {
    // Unsigned arithmetic wraps, which the mixing relies on. The result depends on index and salt
    // alone, so spots stay in place from frame to frame instead of flickering.
    unsigned v = static_cast<unsigned>(i) * 2654435761u ^ static_cast<unsigned>(salt) * 40503u;
    v ^= v >> 13;
    v *= 0x5bd1e995u;
    v ^= v >> 15;
    return (v & 0xffffff) / double(0x1000000);
}

// The body's centre line. u runs from 0 at the nose to 1 at the tail base, while x falls as u
// grows because the head points to +x. All parts attached to the body get their place from here,
// which makes them bend with it.
struct Spine {
    double headX, bodyLen, bodyW, amp, wave, phase;
    Profile prof;
    double swing() const { return std::sin(2 * M_PI * phase); }
    double x(double u) const { return headX - u * bodyLen; }
    double y(double u) const {
        // The power of 1.5 holds the nose still and gives the tail the full swing; halfway along
        // it is about 35% of amp. Subtracting wave * u makes the bend travel towards the tail. The
        // max is needed because normal() and angle() sample slightly negative u near the nose,
        // where pow would give NaN.
        return amp * std::sin(2 * M_PI * phase - wave * u) * std::pow(std::max(0.0, u), 1.5);
    }
    double hw(double u) const {
        double f;
        // Half the body width at u. It is 0 at the nose and reaches bodyW / 2 at widest, where
        // both branches give 1 and so meet without a step. For the oval it then falls to 22% at
        // the tail.
        if (u < prof.widest) {
            double t = (prof.widest - u) / prof.widest;
            f = std::pow(std::max(0.0, 1 - t * t), 0.5 * prof.headPow);
        } else {
            // Capped at 1 because beyond the tail the cosine turns negative, and a fractional
            // power of it would be NaN.
            double t = std::min(1.0, (u - prof.widest) / (1 - prof.widest));
            f = prof.tailNarrow + (1 - prof.tailNarrow) * std::pow(std::cos(t * M_PI / 2), 1.1);
        }
        return bodyW / 2 * f;
    }
    // Unit normal (to the fish's left, +y side) at u.
    void normal(double u, double& nx, double& ny) const {
        // The tangent comes from two points 0.01 either side of u. A straight fish has a tangent
        // along -x and ends up with the normal (0, 1). bodyLen must be above zero, or the length
        // divided by could be zero.
        double du = 0.01;
        double tx = x(u + du) - x(u - du), ty = y(u + du) - y(u - du);
        double l = std::hypot(tx, ty);
        nx = -ty / l;
        ny = tx / l;
        // The spine runs towards -x, so flip to keep +y on the left.
        nx = -nx;
        ny = -ny;
    }
    // side = 1 or -1 gives a point on the outline, and fractions give points inside it: 0.6 is 60%
    // of the way from the spine to the left edge.
    void edge(double u, double side, double& px, double& py) const {
        double nx, ny;
        normal(u, nx, ny);
        px = x(u) + side * nx * hw(u);
        py = y(u) + side * ny * hw(u);
    }
    // About pi for a straight fish. It may jump between pi and -pi as the body bends, which does
    // no harm where it is used as a rotation.
    double angle(double u) const {  // direction towards the tail
        double du = 0.01;
        return std::atan2(y(u + du) - y(u - du), x(u + du) - x(u - du));
    }
};

// Runs down the +y side in 56 steps and back up the other. The outline closes at the nose because
// the half width is 0 there. It stays behind as the current path for the caller to paint.
void bodyPath(cairo_t* cr, const Spine& sp) {
    const int n = 56;
    cairo_new_path(cr);
    for (int i = 0; i <= n; ++i) {
        double px, py;
        sp.edge(double(i) / n, 1, px, py);
        if (i == 0)
            cairo_move_to(cr, px, py);
        else
            cairo_line_to(cr, px, py);
    }
    for (int i = n; i >= 0; --i) {
        double px, py;
        sp.edge(double(i) / n, -1, px, py);
        cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
}

// Tail fin in a local frame: origin at the tail base, +x backwards.
void tailPath(cairo_t* cr, const std::string& kind, double tl, double spread, double baseHalf) {
    // Each shape starts and ends at x = -2, slightly inside the body, and mirrors itself about y =
    // 0. The body is painted later and hides the joint.
    cairo_new_path(cr);
    if (kind == "round" || kind == "fan") {
        double s = kind == "fan" ? spread * 1.1 : spread * 0.8;
        cairo_move_to(cr, -2, -baseHalf);
        cairo_curve_to(cr, tl * 0.4, -s * 0.9, tl * 1.0, -s, tl, 0);
        cairo_curve_to(cr, tl * 1.0, s, tl * 0.4, s * 0.9, -2, baseHalf);
    } else if (kind == "crescent") {
        cairo_move_to(cr, -2, -baseHalf);
        cairo_curve_to(cr, tl * 0.3, -spread * 0.5, tl * 0.7, -spread * 0.9, tl, -spread);
        cairo_curve_to(cr, tl * 0.6, -spread * 0.4, tl * 0.4, -spread * 0.1, tl * 0.45, 0);
        cairo_curve_to(cr, tl * 0.4, spread * 0.1, tl * 0.6, spread * 0.4, tl, spread);
        cairo_curve_to(cr, tl * 0.7, spread * 0.9, tl * 0.3, spread * 0.5, -2, baseHalf);
    } else if (kind == "fluke") {
        // The factors 1.15 here and 1.1 for the fan are repeated in drawGenericFish, which limits
        // the spread by them. Change both places together.
        double s = spread * 1.15;
        cairo_move_to(cr, -2, -baseHalf);
        cairo_curve_to(cr, tl * 0.3, -baseHalf, tl * 0.35, -s * 0.8, tl * 0.75, -s);
        cairo_curve_to(cr, tl * 0.9, -s * 0.6, tl * 0.8, -s * 0.2, tl * 0.65, 0);
        cairo_curve_to(cr, tl * 0.8, s * 0.2, tl * 0.9, s * 0.6, tl * 0.75, s);
        cairo_curve_to(cr, tl * 0.35, s * 0.8, tl * 0.3, baseHalf, -2, baseHalf);
    } else if (kind == "lyre") {
        cairo_move_to(cr, -2, -baseHalf);
        cairo_curve_to(cr, tl * 0.4, -spread * 0.6, tl * 0.8, -spread * 0.8, tl * 1.05,
                       -spread * 0.95);
        cairo_curve_to(cr, tl * 0.7, -spread * 0.45, tl * 0.5, -spread * 0.2, tl * 0.5, 0);
        cairo_curve_to(cr, tl * 0.5, spread * 0.2, tl * 0.7, spread * 0.45, tl * 1.05,
                       spread * 0.95);
        cairo_curve_to(cr, tl * 0.8, spread * 0.8, tl * 0.4, spread * 0.6, -2, baseHalf);
    } else {  // fork
        // Any tail name not matched above is drawn as a fork too.
        cairo_move_to(cr, -2, -baseHalf);
        cairo_curve_to(cr, tl * 0.5, -spread * 0.55, tl * 0.8, -spread * 0.8, tl, -spread * 0.9);
        cairo_curve_to(cr, tl * 0.75, -spread * 0.4, tl * 0.55, -spread * 0.1, tl * 0.55, 0);
        cairo_curve_to(cr, tl * 0.55, spread * 0.1, tl * 0.75, spread * 0.4, tl, spread * 0.9);
        cairo_curve_to(cr, tl * 0.8, spread * 0.8, tl * 0.5, spread * 0.55, -2, baseHalf);
    }
    cairo_close_path(cr);
}

void finRays(cairo_t* cr, const Rgba& c, double len, double spread, int n, double lw) {
    setColour(cr, withAlpha(c, 0.35));
    cairo_set_line_width(cr, lw);
    for (int i = 0; i < n; ++i) {
        // Spreads the rays evenly around the middle: for seven rays t goes from -0.86 to 0.86. The
        // outer ones are shorter, following the curve of the fin.
        double t = (i + 0.5) / n * 2 - 1;
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, len * (0.85 - 0.2 * t * t), spread * t * 0.85);
    }
    cairo_stroke(cr);
}

void drawTail(cairo_t* cr, const FishStyle& s, const Spine& sp, double tl, double spread,
              double lw) {
    // A thin tail has no fin; the body takes the whole length and tapers off by itself.
    if (s.tail == "thin") return;
    // The extra turn lags by wave * 1.2, more than the body's own lag at u = 1, so the fin trails
    // behind the movement of the tail base.
    double ang = sp.angle(0.98) + 0.25 * std::sin(2 * M_PI * sp.phase - sp.wave * 1.2);
    cairo_save(cr);
    cairo_translate(cr, sp.x(0.97), sp.y(0.97));
    cairo_rotate(cr, ang);  // local +x = towards the tail
    double baseHalf = std::max(1.5, sp.hw(0.97));
    tailPath(cr, s.tail, tl, spread, baseHalf);
    setLinear(cr, 0, 0, tl, 0, shade(s.fin, 0.9), withAlpha(shade(s.fin, 1.25), 0.9));
    fillAndOutline(cr, shade(s.dark, 0.8), lw);
    cairo_save(cr);
    // The outline is laid down again to serve as a clip, which keeps the rays from running past
    // the fin's edge. The inner save and restore confine that clip to the rays.
    tailPath(cr, s.tail, tl, spread, baseHalf);
    cairo_clip(cr);
    finRays(cr, s.dark, tl, spread, 7, lw * 0.6);
    cairo_restore(cr);
    cairo_restore(cr);
}

// A pectoral fin on one side (side = +1 left, -1 right), swept back, flapping.
void drawPectoral(cairo_t* cr, const FishStyle& s, const Spine& sp, double u, double side,
                  double len, double lw, bool spiky) {
    double px, py;
    sp.edge(u, side, px, py);
    // The half-cycle shift is cancelled by the factor side in the angle below, so both fins turn
    // the same way: as one opens outwards, the other folds back.
    double flap = 0.25 * std::sin(2 * M_PI * sp.phase + (side > 0 ? 0 : M_PI));
    // For a straight fish without flap the left fin points at pi - pi / 2 + 0.75, about 133
    // degrees: outwards and 43 degrees back towards the tail. The right fin mirrors it.
    double a = sp.angle(u) + side * (-(M_PI / 2) + 0.75 + flap);  // out and back
    cairo_save(cr);
    cairo_translate(cr, px - side * 1.5 * std::sin(a), py);
    cairo_rotate(cr, a);
    double wdt = len * 0.45;
    if (spiky) {
        // Seven spines fan out from the root, the middle one at full length and the outermost at
        // 75%. A half-transparent web is then laid over them.
        for (int i = 0; i < 7; ++i) {
            double t = (i - 3) / 3.0;
            double l = len * (1.0 - 0.25 * t * t);
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, l, t * wdt * 1.2);
        }
        setColour(cr, shade(s.fin, 0.8));
        cairo_set_line_width(cr, lw * 1.2);
        cairo_stroke(cr);
        cairo_move_to(cr, 0, -wdt * 0.3);
        cairo_curve_to(cr, len * 0.5, -wdt * 1.1, len * 0.8, -wdt * 0.3, len * 0.85, 0);
        cairo_curve_to(cr, len * 0.8, wdt * 0.3, len * 0.5, wdt * 1.1, 0, wdt * 0.3);
        setColour(cr, withAlpha(s.fin, 0.55));
        cairo_fill(cr);
    } else {
        cairo_move_to(cr, 0, -wdt * 0.35);
        cairo_curve_to(cr, len * 0.35, -wdt, len * 0.9, -wdt * 0.5, len, 0);
        cairo_curve_to(cr, len * 0.8, wdt * 0.3, len * 0.3, wdt * 0.45, 0, wdt * 0.35);
        cairo_close_path(cr);
        setLinear(cr, 0, 0, len, 0, shade(s.fin, 0.85), withAlpha(shade(s.fin, 1.3), 0.9));
        fillAndOutline(cr, shade(s.dark, 0.8), lw * 0.8);
    }
    cairo_restore(cr);
}

// Call this with the body as the clip. Stripes and bands are rectangles 2 * bw long that reach
// beyond the outline, and the clip is what trims them.
void drawPattern(cairo_t* cr, const FishStyle& s, const Spine& sp) {
    double bl = sp.bodyLen, bw = sp.bodyW;
    if (s.pattern == "stripes" || s.pattern == "bands") {
        bool bands = s.pattern == "bands";
        for (int i = 0; i < s.count; ++i) {
            // Three bands sit at 0.18, 0.49 and 0.80, and three stripes at about 0.27, 0.50 and
            // 0.73. The max covers a single band, which lands at 0.18; a count of 0 skips the
            // loop, so nothing divides by it.
            double u = bands ? 0.18 + 0.62 * i / std::max(1, s.count - 1)
                             : 0.15 + 0.7 * (i + 0.5) / s.count;
            double thick = bands ? 0.09 * bl : 0.035 * bl;
            cairo_save(cr);
            cairo_translate(cr, sp.x(u), sp.y(u));
            cairo_rotate(cr, sp.angle(u));
            if (bands) {
                // A dark band 1.5 times as thick goes down first, so that a quarter of the
                // thickness shows as a border on either side of the coloured one.
                cairo_rectangle(cr, -thick / 2 - thick * 0.25, -bw, thick * 1.5, 2 * bw);
                setColour(cr, withAlpha(shade(s.dark, 0.6), 0.85));
                cairo_fill(cr);
            }
            cairo_rectangle(cr, -thick / 2, -bw, thick, 2 * bw);
            setColour(cr, withAlpha(s.accent, bands ? 0.95 : 0.55));
            cairo_fill(cr);
            cairo_restore(cr);
        }
    } else if (s.pattern == "spots") {
        for (int i = 0; i < s.count; ++i) {
            // The different salts keep position, side and size unrelated for the same spot. The
            // side stays within 0.8 of the half width, so centres keep off the outline.
            double u = 0.12 + 0.7 * hash01(i, 7);
            double side = hash01(i, 11) * 1.6 - 0.8;
            double r = bw * (0.06 + 0.05 * hash01(i, 13));
            double nx, ny;
            sp.normal(u, nx, ny);
            double cx = sp.x(u) + nx * side * sp.hw(u), cy = sp.y(u) + ny * side * sp.hw(u);
            cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
            setColour(cr, withAlpha(s.accent, 0.75));
            cairo_fill(cr);
        }
    } else if (s.pattern == "scales") {
        setColour(cr, withAlpha(shade(s.dark, 0.9), 0.35));
        cairo_set_line_width(cr, std::max(0.8, bw * 0.02));
        double step = std::max(4.0, bw * 0.16);
        for (double u = 0.12; u < 0.95; u += step / bl) {
            // The bound of 1.01 absorbs rounding in the repeated additions. All arcs are stroked
            // as one path afterwards, so overlapping scales do not build up to a darker tone.
            for (double side = -1; side <= 1.01; side += step / (bw * 0.5) * 0.5) {
                double nx, ny;
                sp.normal(u, nx, ny);
                double cx = sp.x(u) + nx * side * sp.hw(u), cy = sp.y(u) + ny * side * sp.hw(u);
                double a = sp.angle(u);
                cairo_new_sub_path(cr);
                cairo_arc(cr, cx, cy, step * 0.5, a - M_PI / 2 - 0.2, a + M_PI / 2 + 0.2);
            }
        }
        cairo_stroke(cr);
    } else if (s.pattern == "orca") {
        double u = 0.16;
        for (int side = -1; side <= 1; side += 2) {
            double nx, ny;
            sp.normal(u, nx, ny);
            cairo_save(cr);
            cairo_translate(cr, sp.x(u) + nx * side * sp.hw(u) * 0.55,
                            sp.y(u) + ny * side * sp.hw(u) * 0.55);
            cairo_rotate(cr, sp.angle(u));
            // The flattened, turned frame makes an ellipse out of a circle. It is restored before
            // the fill, since the path keeps its shape. The second patch further back works the
            // same way.
            cairo_scale(cr, 1, 0.45);
            cairo_arc(cr, 0, 0, bw * 0.22, 0, 2 * M_PI);
            cairo_restore(cr);
            setColour(cr, s.accent);
            cairo_fill(cr);
            double u2 = 0.62;
            sp.normal(u2, nx, ny);
            cairo_save(cr);
            cairo_translate(cr, sp.x(u2) + nx * side * sp.hw(u2) * 0.7,
                            sp.y(u2) + ny * side * sp.hw(u2) * 0.7);
            cairo_rotate(cr, sp.angle(u2));
            cairo_scale(cr, 1, 0.3);
            cairo_arc(cr, 0, 0, bw * 0.3, 0, 2 * M_PI);
            cairo_restore(cr);
            setColour(cr, withAlpha(shade(s.accent, 0.85), 0.85));
            cairo_fill(cr);
        }
    } else if (s.pattern == "scutes") {
        for (int i = 0; i < s.count * 2; ++i) {
            // A count of 4 gives eight pairs, from u = 0.25 to about 0.86, each plate set at 35%
            // of the half width from the spine.
            double u = 0.25 + 0.7 * i / (s.count * 2.0);
            for (int side = -1; side <= 1; side += 2) {
                double nx, ny;
                sp.normal(u, nx, ny);
                double k = 0.35;
                cairo_arc(cr, sp.x(u) + nx * side * sp.hw(u) * k,
                          sp.y(u) + ny * side * sp.hw(u) * k, std::max(1.5, sp.hw(u) * 0.2), 0,
                          2 * M_PI);
                setColour(cr, withAlpha(shade(s.dark, 0.9), 0.6));
                cairo_fill(cr);
            }
        }
    }
}

void drawSpikes(cairo_t* cr, const FishStyle& s, const Spine& sp, double lw) {
    int n = 14;
    for (int i = 0; i < n; ++i) {
        double u = 0.12 + 0.75 * i / (n - 1);
        for (int side = -1; side <= 1; side += 2) {
            double nx, ny, px, py;
            sp.normal(u, nx, ny);
            sp.edge(u, side, px, py);
            double l = sp.bodyW * 0.12;
            // The normal turned by a quarter, which is the direction along the body: (-1, 0) for a
            // straight fish. The triangle bases are laid out along it.
            double tx = -ny, ty = nx;
            cairo_move_to(cr, px - tx * l * 0.3, py - ty * l * 0.3);
            cairo_line_to(cr, px + side * nx * l - tx * l * 0.4, py + side * ny * l - ty * l * 0.4);
            cairo_line_to(cr, px + tx * l * 0.3, py + ty * l * 0.3);
            cairo_close_path(cr);
        }
    }
    // The 28 triangles are painted in one go. This happens before the body is drawn, so the body
    // covers their bases.
    setColour(cr, shade(s.fin, 0.9));
    fillAndOutline(cr, shade(s.dark, 0.7), lw * 0.6);
}

void drawLegs(cairo_t* cr, const FishStyle& s, const Spine& sp, double lw) {
    const double us[2] = {0.2, 0.5};
    for (int k = 0; k < 2; ++k)
        for (int side = -1; side <= 1; side += 2) {
            double u = us[k];
            double px, py;
            sp.edge(u, side, px, py);
            // The two half-cycle shifts cancel for diagonal partners: the front left and back
            // right legs get the same paddle value, and the other two get its negative.
            double paddle = 0.45 * std::sin(2 * M_PI * sp.phase + k * M_PI + (side > 0 ? 0 : M_PI));
            double a = sp.angle(u) + side * (-M_PI / 2 + 0.5 + paddle);
            double l = sp.bodyW * 0.55;
            cairo_save(cr);
            cairo_translate(cr, px, py);
            cairo_rotate(cr, a);
            cairo_move_to(cr, 0, -l * 0.16);
            cairo_line_to(cr, l * 0.8, -l * 0.12);
            // Zigzags through three tips and the notches after them, forming the toes at the end
            // of the leg.
            for (int t = 0; t < 3; ++t) {
                double ty = (t - 1) * l * 0.16;
                cairo_line_to(cr, l * 1.05, ty - l * 0.04);
                cairo_line_to(cr, l * 0.85, ty + l * 0.05);
            }
            cairo_line_to(cr, l * 0.8, l * 0.12);
            cairo_line_to(cr, 0, l * 0.16);
            cairo_close_path(cr);
            setLinear(cr, 0, 0, l, 0, s.base, shade(s.dark, 1.2));
            fillAndOutline(cr, shade(s.dark, 0.7), lw * 0.8);
            cairo_restore(cr);
        }
}

void drawWhiskers(cairo_t* cr, const FishStyle& s, const Spine& sp, double lw) {
    for (int side = -1; side <= 1; side += 2) {
        double px, py;
        sp.edge(0.06, side, px, py);
        double l = sp.bodyLen * 0.5, w = sp.swing();
        cairo_move_to(cr, px, py);
        // The tip and the second control point sway in opposite directions, so the whisker flexes
        // instead of swinging stiffly. Because of the factor side, both whiskers spread and close
        // together.
        cairo_curve_to(cr, px + l * 0.1, py + side * l * 0.45, px - l * 0.5,
                       py + side * l * (0.3 + 0.1 * w), px - l, py + side * l * (0.45 - 0.1 * w));
        setColour(cr, shade(s.accent, 0.9));
        cairo_set_line_width(cr, lw * 1.3);
        cairo_stroke(cr);
    }
}

void drawHorns(cairo_t* cr, const FishStyle& s, const Spine& sp, double lw) {
    for (int side = -1; side <= 1; side += 2) {
        double px, py;
        sp.edge(0.12, side * 0.6, px, py);
        double l = sp.bodyW * 0.5;
        cairo_move_to(cr, px + l * 0.1, py - side * l * 0.08);
        cairo_curve_to(cr, px - l * 0.3, py + side * l * 0.1, px - l * 0.7, py + side * l * 0.5,
                       px - l, py + side * l * 0.55);
        cairo_curve_to(cr, px - l * 0.6, py + side * l * 0.25, px - l * 0.3, py, px - l * 0.05,
                       py - side * l * 0.12);
        cairo_close_path(cr);
        setLinear(cr, px, py, px - l, py, shade(s.accent, 1.2), shade(s.accent, 0.7));
        fillAndOutline(cr, shade(s.dark, 0.6), lw * 0.7);
    }
}

void drawCrown(cairo_t* cr, const Spine& sp, double lw) {
    double u = 0.3, r = sp.bodyW * 0.22;
    double cx = sp.x(u), cy = sp.y(u);
    starPath(cr, cx, cy, r, r * 0.5, 5, sp.angle(u) + M_PI / 2);
    setRadial(cr, cx, cy, 0, r, parseColour("#fff7b0"), parseColour("#e8a000"));
    fillAndOutline(cr, parseColour("#8a4a00"), lw * 0.7);
}

// Draws either of two fins. The sail runs along most of the back and leans to one side; the plain
// fin is a narrow strip lying across the spine.
void drawDorsal(cairo_t* cr, const FishStyle& s, const Spine& sp, double lw, bool sail) {
    double u0 = sail ? 0.15 : 0.3, u1 = sail ? 0.85 : 0.62;
    double wmax = sp.bodyW * (sail ? 0.55 : 0.14);
    const int n = 24;
    double lean = sail ? 0.35 * sp.swing() : 0;
    cairo_new_path(cr);
    for (int i = 0; i <= n; ++i) {
        double u = u0 + (u1 - u0) * i / n;
        // The sine is 0 at both ends, so the fin tapers into the back. For the sail the last
        // factor lowers the rear part by up to 40%.
        double w = wmax * std::sin(M_PI * i / n) * (sail ? (1 - 0.4 * i / n) : 1);
        double nx, ny;
        sp.normal(u, nx, ny);
        // With the lean between -0.35 and 0.35 this stays within 0.25 to 0.95, so the sail tilts
        // but never flips to the other side.
        double side = sail ? (0.6 + lean) : 1;
        double px = sp.x(u) + nx * w * side, py = sp.y(u) + ny * w * side;
        if (i == 0)
            cairo_move_to(cr, px, py);
        else
            cairo_line_to(cr, px, py);
    }
    for (int i = n; i >= 0; --i) {
        double u = u0 + (u1 - u0) * i / n;
        double w = sail ? 0 : wmax * 0.35 * std::sin(M_PI * i / n);
        double nx, ny;
        sp.normal(u, nx, ny);
        cairo_line_to(cr, sp.x(u) - nx * w, sp.y(u) - ny * w);
    }
    cairo_close_path(cr);
    setColour(cr, withAlpha(sail ? s.fin : shade(s.dark, 1.1), sail ? 0.8 : 0.9));
    fillAndOutline(cr, shade(s.dark, 0.7), lw * 0.7);
}

void drawGlowSpots(cairo_t* cr, const FishStyle& s, const Spine& sp) {
    for (int i = 0; i < 6; ++i) {
        double u = 0.2 + 0.12 * i;
        for (int side = -1; side <= 1; side += 2) {
            double px, py;
            sp.edge(u, side * 0.65, px, py);
            // The pulse stays between 0.2 and 1. Adding i shifts the pairs against each other, so
            // the light runs along the body, and it still repeats after one swim cycle.
            double pulse = 0.6 + 0.4 * std::sin(2 * M_PI * sp.phase + i);
            glow(cr, px, py, sp.bodyW * 0.1, withAlpha(s.accent, pulse));
        }
    }
}

}  // namespace

// Paints in layers: tail, fins, legs and spikes first so that the body hides their roots, then the
// body, then whatever lies on top of it. The head parts and eyes come last. The Spine must be
// complete before the first of these calls, as they all read it.
void drawGenericFish(cairo_t* cr, const FishStyle& s, const FishFrame& f) {
    double L = f.len, W = f.wid, lw = outlineWidth(f);
    // Room kept free ahead of the nose for a bill or lure. If a style has both, the lure's smaller
    // share wins.
    double front = 0;
    if (s.has("bill")) front = 0.2 * L;
    if (s.has("lure")) front = 0.16 * L;
    Profile prof = profileOf(s.body);
    bool thinTail = s.tail == "thin";
    double bodyFrac = thinTail ? 1.0 : (s.tail == "fluke" ? 0.8 : 0.74);
    Spine sp;
    sp.prof = prof;
    sp.headX = L / 2 - front;
    sp.bodyLen = (L - front) * bodyFrac;
    double finRoom = s.fins * 0.34;
    // Larger fins leave less width for the body: an oval with fins = 0.6 gets 0.7 + 0.3 - 0.204,
    // about 80% of the width. The cap of 92% applies when fins are small, and legs override the
    // result with a fixed half.
    sp.bodyW = W * std::min(0.92, prof.widthMul + 0.3 - finRoom);
    if (s.has("legs")) sp.bodyW = W * 0.5;
    sp.amp = s.bend * W;
    sp.wave = thinTail ? 3.2 : 2.2;
    sp.phase = f.phase;
    // The fin is attached at u = 0.97, so it gets those 3% back. With L = 200, no front and a
    // fork, the body is 148 long and the fin 56.44, which ends exactly at 200.
    double tl = (L - front) - sp.bodyLen + 0.03 * sp.bodyLen;
    double spread = W * (s.tail == "fluke" ? 0.42 : 0.38);
    // keep the swinging tail inside the picture
    double spreadMul = s.tail == "fan" ? 1.1 : (s.tail == "fluke" ? 1.15 : 1.0);
    spread = std::min(spread, (W / 2 - sp.amp - 2) / spreadMul);

    drawTail(cr, s, sp, tl, spread, lw);
    if (s.fins > 0.01 && !s.has("legs")) {
        double finLen = W * (0.16 + 0.3 * s.fins);
        for (int side = -1; side <= 1; side += 2)
            drawPectoral(cr, s, sp, 0.3, side, finLen, lw, s.has("spikes") && s.fins > 0.9);
    }
    if (s.has("legs")) drawLegs(cr, s, sp, lw);
    // Spikes have two forms split at fins = 0.9: up to that they line the body, and above it the
    // pectoral fins are drawn as spines instead.
    if (s.has("spikes") && s.fins <= 0.9) drawSpikes(cr, s, sp, lw);

    // Body with shading across its width, the pattern clipped inside.
    bodyPath(cr, sp);
    setLinear3(cr, 0, -sp.bodyW / 2, 0, sp.bodyW / 2, shade(s.dark, 1.15),
               mix(s.base, s.light, 0.55), shade(s.dark, 1.15));
    // The path is preserved because beginInterior copies it and clips to it.
    cairo_fill_preserve(cr);
    cairo_path_t* interior = beginInterior(cr);
    setRadial(cr, sp.x(0.4), 0, 0, sp.bodyW * 0.55, withAlpha(s.base, 0.7), withAlpha(s.base, 0.3));
    // Paint fills the whole clip, which is just the body at this point. It lays the base colour
    // over the edge shading, stronger towards the middle.
    cairo_paint(cr);
    drawPattern(cr, s, sp);
    glow(cr, sp.x(0.25), sp.y(0.25), sp.bodyW * 0.3, withAlpha(parseColour("#ffffff"), 0.35));
    endInterior(cr, interior);
    // The outline is stroked after endInterior has lifted the clip and put the path back. Inside
    // the clip its outer half would be cut off.
    setColour(cr, shade(s.dark, 0.7));
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);

    if (s.has("dorsal")) drawDorsal(cr, s, sp, lw, false);
    if (s.has("sail")) drawDorsal(cr, s, sp, lw, true);
    if (s.has("glow")) drawGlowSpots(cr, s, sp);
    if (s.has("crown")) drawCrown(cr, sp, lw);
    if (s.has("horns")) drawHorns(cr, s, sp, lw);
    if (s.has("whiskers")) drawWhiskers(cr, s, sp, lw);

    if (s.has("bill")) {
        // The bill starts 2 pixels inside the nose to hide the joint. Its centre can be y = 0 in
        // every frame, because the spine does not swing at u = 0.
        double x0 = sp.headX - 2;
        cairo_move_to(cr, x0, -sp.bodyW * 0.08);
        cairo_line_to(cr, L / 2, 0);
        cairo_line_to(cr, x0, sp.bodyW * 0.08);
        cairo_close_path(cr);
        setLinear(cr, x0, 0, L / 2, 0, shade(s.dark, 1.2), shade(s.light, 0.9));
        fillAndOutline(cr, shade(s.dark, 0.6), lw * 0.7);
    }
    if (s.has("lure")) {
        double x0 = sp.headX - sp.bodyLen * 0.1, tip = L / 2 - W * 0.08;
        cairo_move_to(cr, x0, 0);
        cairo_curve_to(cr, x0 + front * 0.5, W * 0.1 * f.swing(), tip - front * 0.3, -W * 0.05, tip,
                       0);
        setColour(cr, shade(s.dark, 1.3));
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
        // The glow radius breathes between 13% and 19% of the width, in step with the swing that
        // also bends the stalk.
        glow(cr, tip, 0, W * (0.16 + 0.03 * f.swing()), withAlpha(s.accent, 0.9));
        cairo_arc(cr, tip, 0, W * 0.05, 0, 2 * M_PI);
        setColour(cr, parseColour("#ffffff"));
        cairo_fill(cr);
    }
    if (s.has("hammer")) {
        double hx = sp.headX - sp.bodyLen * 0.05, hw = W * 0.46, hd = sp.bodyLen * 0.07;
        roundedRect(cr, hx - hd, -hw, hd * 1.6, 2 * hw, hd * 0.8);
        setLinear3(cr, 0, -hw, 0, hw, shade(s.dark, 1.1), s.light, shade(s.dark, 1.1));
        fillAndOutline(cr, shade(s.dark, 0.7), lw);
        // The eyes move to the ends of the hammer, replacing the pair that other heads get on the
        // body.
        for (int side = -1; side <= 1; side += 2)
            drawEye(cr, hx - hd * 0.2, side * (hw - hd * 0.5), hd * 0.45);
    } else {
        double u = s.has("legs") ? 0.1 : 0.1;
        double er = std::max(1.6, sp.bodyW * (s.body == "round" ? 0.11 : 0.09));
        for (int side = -1; side <= 1; side += 2) {
            double px, py;
            // At 62% of the half width the eyes sit inside the outline, and since edge() follows
            // the spine they move with the head.
            sp.edge(u + 0.02, side * 0.62, px, py);
            drawEye(cr, px, py, er);
        }
    }
    if (s.has("snout")) {  // nostrils and a row of teeth along the jaw
        double x0 = sp.headX;
        setColour(cr, shade(s.dark, 0.5));
        for (int side = -1; side <= 1; side += 2) {
            cairo_arc(cr, x0 - sp.bodyLen * 0.015, side * sp.bodyW * 0.06,
                      std::max(1.0, sp.bodyW * 0.03), 0, 2 * M_PI);
            cairo_fill(cr);
        }
        setColour(cr, parseColour("#fffbe8"));
        for (int i = 0; i < 6; ++i) {
            // Six teeth on each side, from u = 0.02 to 0.12. Each is a triangle 4 pixels long,
            // standing on the outline and pointing outwards by at least 1.5 pixels.
            double u = 0.02 + i * 0.02;
            for (int side = -1; side <= 1; side += 2) {
                double px, py;
                sp.edge(u, side, px, py);
                cairo_move_to(cr, px, py);
                cairo_line_to(cr, px - 2, py + side * std::max(1.5, sp.bodyW * 0.05));
                cairo_line_to(cr, px - 4, py);
                cairo_close_path(cr);
                cairo_fill(cr);
            }
        }
    }
}

}  // namespace artgen
