// Cannons, muzzle flash, gun bar and change-cannon bursts ("gun_frame"),
// bullets with their optional animations ("batch_frame_bullet") and nets
// ("batch_frame_net"). Cannons and bullets point straight up; the cannon's
// pivot is the middle of its bottom edge.
#include "tools/artgen/Context.h"
#include "tools/artgen/Icons.h"
#include "tools/artgen/PlistWriter.h"
#include "tools/artgen/Sheet.h"

#include <cmath>
#include <cstdio>

namespace artgen {

namespace {
Rgba c(const char* hex) {
    return parseColour(hex);
}

// Formats without three conversions are fine, because snprintf ignores surplus arguments. Only int
// conversions may appear in f, and results beyond 63 characters are cut.
std::string fmt(const char* f, int a, int b = 0, int d = 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, f, a, b, d);
    return buf;
}

struct GunLook {
    Rgba body, light, dark, accent;
};

// Any form other than 'd' or 'g' falls through to the blue look, which is how 'c' gets its
// colours.
GunLook lookOf(char form) {
    if (form == 'd') return {c("#d03a6a"), c("#ffb0d0"), c("#5a0a2a"), c("#ffd23a")};
    if (form == 'g') return {c("#e8a818"), c("#fff2a0"), c("#6a4000"), c("#ffffff")};
    return {c("#3a8ad8"), c("#bfe6ff"), c("#102a5a"), c("#5af0ff")};
}

// Lateral barrel offsets matching the muzzle-flash placement of the gun layer
// (flash 30 wide: d = 19, 14, 11 for 2, 3, 4 barrels; offsets g * d).
double barrelSpacing(int pipes) {
    return pipes == 2 ? 19 : pipes == 3 ? 14 : 11;
}

// Paints barrels first and the turret over their lower ends. Barrel sizes are fixed in pixels
// while the turret scales with the canvas width, so a new canvas size needs both checked against
// each other.
void drawCannon(Canvas& cv, int pipes, char form) {
    cairo_t* cr = cv.cr();
    double w = cv.width(), h = cv.height(), cx = w / 2;
    GunLook L = lookOf(form);
    // Barrel centres are 2 * d apart: 38, 28 and 22 for 2, 3 and 4 barrels. The muzzle rings are
    // bw + 6 wide, which leaves gaps of 12, 4 and 1 between them, so four barrels have almost no
    // room to grow.
    double d = barrelSpacing(pipes), bw = pipes == 2 ? 20 : pipes == 3 ? 18 : 15;
    double top = 6, base = h - w * 0.42;
    for (int i = 0; i < pipes; ++i) {
        // Steps of two keep the row centred for odd and even counts: 2 barrels give 1, -1; 3 give
        // 2, 0, -2; 4 give 3, 1, -1, -3.
        int g = pipes - 2 * i - 1;
        double bx = cx + g * d;
        // Outer barrels start lower, by 4 per step of g, so the muzzles form an arch: with 4
        // barrels the tops are at 18, 10, 10 and 18.
        double bt = top + (g == 0 ? 0 : std::abs(g) * 4);
        // The extra 10 runs the barrel on below base, under the dome, so that its rounded end does
        // not show.
        roundedRect(cr, bx - bw / 2, bt, bw, base - bt + 10, bw * 0.3);
        setLinear3(cr, bx - bw / 2, 0, bx + bw / 2, 0, L.dark, L.light, L.dark);
        fillAndOutline(cr, shade(L.dark, 0.6), 1.6);
        roundedRect(cr, bx - bw / 2 - 3, bt - 2, bw + 6, 12, 4);  // muzzle ring
        setLinear(cr, 0, bt - 2, 0, bt + 10, shade(L.accent, 1.2), shade(L.accent, 0.7));
        fillAndOutline(cr, shade(L.dark, 0.6), 1.4);
        for (double y = bt + 22; y < base - 6; y += 18) {  // bands along the barrel
            cairo_rectangle(cr, bx - bw / 2, y, bw, 4);
            setColour(cr, withAlpha(L.accent, 0.7));
            cairo_fill(cr);
        }
    }
    // turret: a dome over the pivot with a glowing core
    double r = w * 0.45, ty = h - 2;
    // Cairo's y axis points down, so this arc passes over the top. It goes about 14 degrees beyond
    // a half circle on both sides, and closing the path gives the flat underside.
    cairo_arc(cr, cx, ty - r * 0.55, r, M_PI * 0.92, M_PI * 2.08);
    cairo_close_path(cr);
    setRadial(cr, cx - r * 0.3, ty - r, 0, r * 1.5, L.light, L.dark);
    fillAndOutline(cr, shade(L.dark, 0.5), 2);
    cairo_arc(cr, cx, ty - r * 0.6, r * 0.38, 0, 2 * M_PI);
    setRadial(cr, cx, ty - r * 0.6, 0, r * 0.4, c("#ffffff"), L.accent);
    fillAndOutline(cr, shade(L.dark, 0.5), 1.5);
    glow(cr, cx, ty - r * 0.6, r * 0.5, withAlpha(L.accent, 0.5));
    // The core carries the mark of the form: "x2" for 'd', a lock for 'g' and nothing for the
    // rest.
    if (form == 'd') text(cr, "x2", cx, ty - r * 0.6, r * 0.45, c("#ffffff"), c("#5a0a2a"), 1.5);
    if (form == 'g') drawIcon(cr, "lock", cx, ty - r * 0.6, r * 0.5);
}

// All shapes scale with the canvas, so one drawing serves the three bullet sizes. alt makes the
// second picture of a two-frame flicker, with a wider glow, fuller flame and brighter middle; the
// silhouette of the body stays the same.
void drawBullet(Canvas& cv, const Rgba& col, bool alt, bool special) {
    cairo_t* cr = cv.cr();
    double w = cv.width(), h = cv.height(), cx = w / 2;
    glow(cr, cx, h * 0.45, w * (alt ? 0.55 : 0.48), withAlpha(col, 0.5));
    // fins
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, cx + s * w * 0.12, h * 0.6);
        cairo_line_to(cr, cx + s * w * 0.42, h * 0.9);
        cairo_line_to(cr, cx + s * w * 0.12, h * 0.82);
        cairo_close_path(cr);
        setColour(cr, shade(col, 0.8));
        fillAndOutline(cr, shade(col, 0.4), 1);
    }
    // flame tail
    double fl = alt ? 1.0 : 0.8;
    cairo_move_to(cr, cx - w * 0.12, h * 0.82);
    cairo_curve_to(cr, cx - w * 0.1, h * (0.9 + 0.05 * fl), cx, h * (0.95 + 0.04 * fl), cx,
                   h * 0.99);
    cairo_curve_to(cr, cx, h * (0.95 + 0.04 * fl), cx + w * 0.1, h * (0.9 + 0.05 * fl),
                   cx + w * 0.12, h * 0.82);
    setLinear(cr, 0, h * 0.82, 0, h, c("#fff6c0"), withAlpha(c("#ff7a1a"), 0.2));
    cairo_fill(cr);
    // body
    cairo_move_to(cr, cx, h * 0.04);
    cairo_curve_to(cr, cx + w * 0.3, h * 0.2, cx + w * 0.2, h * 0.6, cx + w * 0.14, h * 0.84);
    cairo_line_to(cr, cx - w * 0.14, h * 0.84);
    cairo_curve_to(cr, cx - w * 0.2, h * 0.6, cx - w * 0.3, h * 0.2, cx, h * 0.04);
    cairo_close_path(cr);
    setLinear3(cr, cx - w * 0.3, 0, cx + w * 0.3, 0, shade(col, 0.6), shade(col, alt ? 1.7 : 1.5),
               shade(col, 0.6));
    fillAndOutline(cr, shade(col, 0.35), 1.2);
    cairo_arc(cr, cx, h * 0.3, w * 0.09, 0, 2 * M_PI);
    setColour(cr, c("#ffffff"));
    cairo_fill(cr);
    if (special) {
        starPath(cr, cx, h * 0.52, w * 0.16, w * 0.07, 5);
        setColour(cr, c("#fff27a"));
        cairo_fill(cr);
    }
}

void drawNet(Canvas& cv, const Rgba& col, const Rgba& rim) {
    cairo_t* cr = cv.cr();
    // The margin of 3 leaves room for rim and knots, which reach past r. At 110 pixels r is 52 and
    // the knots end at about 53.2 of the 55 available; at 140 they end at about 68.5 of 70.
    double w = cv.width(), cx = w / 2, cy = cv.height() / 2, r = w / 2 - 3;
    glow(cr, cx, cy, r, withAlpha(col, 0.35));
    cairo_set_line_width(cr, std::max(1.5, w * 0.018));
    setColour(cr, withAlpha(shade(col, 1.5), 0.9));
    for (int i = 0; i < 16; ++i) {
        double a = i * M_PI / 8;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    // Ribs and mesh rings are gathered in one path and stroked together, so the translucent colour
    // does not turn denser where they cross.
    for (double k : {0.3, 0.55, 0.78}) {
        cairo_new_sub_path(cr);
        // Seventeen steps for sixteen ribs: the first only moves to the start and the last returns
        // to it, which closes the ring.
        for (int i = 0; i <= 16; ++i) {  // sagging mesh between the ribs
            double a0 = i * M_PI / 8, am = a0 - M_PI / 16;
            double rr = r * k;
            if (i == 0)
                cairo_move_to(cr, cx + rr * std::cos(a0), cy + rr * std::sin(a0));
            else
                cairo_curve_to(cr, cx + rr * 0.93 * std::cos(am), cy + rr * 0.93 * std::sin(am),
                               cx + rr * 0.93 * std::cos(am), cy + rr * 0.93 * std::sin(am),
                               cx + rr * std::cos(a0), cy + rr * std::sin(a0));
        }
    }
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r * 0.97, 0, 2 * M_PI);
    setColour(cr, rim);
    cairo_set_line_width(cr, std::max(3.0, w * 0.04));
    cairo_stroke(cr);
    for (int i = 0; i < 16; ++i) {
        double a = i * M_PI / 8;
        cairo_arc(cr, cx + r * 0.97 * std::cos(a), cy + r * 0.97 * std::sin(a), w * 0.025, 0,
                  2 * M_PI);
        setColour(cr, c("#ffffff"));
        cairo_fill(cr);
    }
}

bool gunSheet(const Context& ctx) {
    Sheet sheet("gun_frame");
    const char forms[3] = {'c', 'd', 'g'};
    for (char f : forms)
        for (int p = 2; p <= 4; ++p) {
            // The canvas widens with the barrel count to hold the outer muzzle rings. The
            // four-barrel cannon is also 10 taller.
            Canvas cv(p == 2 ? 90 : p == 3 ? 100 : 110, p == 4 ? 150 : 140);
            drawCannon(cv, p, f);
            // Form first, then barrel count: 'd' with 3 barrels gives "gun_d_3.png".
            std::string name = std::string("gun_") + f + "_" + std::to_string(p) + ".png";
            ctx.preview("cannons", name, cv);
            sheet.add(name, std::move(cv));
        }
    {
        Canvas cv(30, 50);
        cairo_t* cr = cv.cr();
        glow(cr, 15, 28, 15, c("#ffd84aee"));
        cairo_move_to(cr, 15, 2);
        cairo_curve_to(cr, 26, 20, 24, 40, 15, 48);
        cairo_curve_to(cr, 6, 40, 4, 20, 15, 2);
        setLinear(cr, 0, 2, 0, 48, c("#ffffff"), c("#ff8a1a"));
        cairo_fill(cr);
        ctx.preview("cannons", "fire.png", cv);
        sheet.add("fire.png", std::move(cv));
    }
    {
        Canvas cv(420, 100);
        cairo_t* cr = cv.cr();
        cairo_move_to(cr, 0, 100);
        cairo_curve_to(cr, 30, 40, 110, 22, 210, 22);
        cairo_curve_to(cr, 310, 22, 390, 40, 420, 100);
        cairo_close_path(cr);
        setLinear(cr, 0, 20, 0, 100, c("#5a7a9a"), c("#1a2a40"));
        fillAndOutline(cr, c("#0a1420"), 3);
        // The inner rail is an open curve that is only stroked, so no line closes it along the
        // bottom.
        cairo_move_to(cr, 40, 96);
        cairo_curve_to(cr, 70, 50, 140, 36, 210, 36);
        cairo_curve_to(cr, 280, 36, 350, 50, 380, 96);
        setColour(cr, withAlpha(c("#8ae8ff"), 0.8));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        for (int i = 0; i < 7; ++i) {
            // Lamps stand at x = 90 to 330, symmetric about the bar's middle at 210. Changing the
            // count or the step means moving the start as well.
            cairo_arc(cr, 90 + i * 40, 80, 4, 0, 2 * M_PI);
            setColour(cr, c("#5af0ff"));
            cairo_fill(cr);
        }
        ctx.preview("cannons", "gunbar.png", cv);
        sheet.add("gunbar.png", std::move(cv));
    }
    Animation a0{"change_cannon_anim", {}, 0.05, 1}, a1{"change_cannon_anim1", {}, 0.05, 1};
    for (int i = 1; i <= 6; ++i) {
        // Dividing by 5 for six frames makes t reach 1, so the last frame shows the end state.
        // There the ring has radius 85 and line width 3, which still fits the half size of 90.
        double t = (i - 1) / 5.0;
        Canvas cv(180, 180);
        cairo_t* cr = cv.cr();
        glow(cr, 90, 90, 30 + 55 * t, withAlpha(c("#8af4ff"), 0.9 - 0.5 * t));
        cairo_arc(cr, 90, 90, 20 + 65 * t, 0, 2 * M_PI);
        setColour(cr, withAlpha(c("#ffffff"), 1 - 0.7 * t));
        cairo_set_line_width(cr, 8 - 5 * t);
        cairo_stroke(cr);
        std::string n0 = fmt("change_cannon_%02d.png", i);
        ctx.preview("cannons", n0, cv);
        sheet.add(n0, std::move(cv));
        a0.frames.push_back(n0);
        Canvas cv1(180, 180);
        // The first canvas has been moved into the sheet, so cr must be pointed at the new one
        // before anything else is drawn.
        cr = cv1.cr();
        for (int k = 0; k < 8; ++k) {
            // The eight sparks fly from radius 30 to 80 while turning by 0.6 radians, and shrink
            // from 12 to 4.8, which keeps them within the canvas.
            double a = k * M_PI / 4 + t * 0.6, rr = 30 + 50 * t;
            starPath(cr, 90 + rr * std::cos(a), 90 + rr * std::sin(a), 12 * (1 - 0.6 * t), 4, 4, a);
            setColour(cr, withAlpha(c("#fff6a0"), 1 - 0.8 * t));
            cairo_fill(cr);
        }
        std::string n1 = fmt("change_cannon1_%02d.png", i);
        sheet.add(n1, std::move(cv1));
        a1.frames.push_back(n1);
    }
    // Stops at the first failure, so no animation list is written for a sheet that could not be
    // saved.
    return sheet.write(ctx.imgs) &&
           writeAnimationPlist(ctx.imgs + "/change_cannon_anim.plist", {a0}, {"gun_frame.plist"}) &&
           writeAnimationPlist(ctx.imgs + "/change_cannon_anim1.plist", {a1}, {"gun_frame.plist"});
}

bool bulletSheet(const Context& ctx) {
    Sheet sheet("batch_frame_bullet");
    const char* styles[6] = {"#3aa8ff", "#3ae87a", "#b05aff", "#ff9a2a", "#ff3a4a", "#ffd21a"};
    bool ok = true;
    for (int p = 2; p <= 4; ++p) {
        int w = p == 2 ? 24 : p == 3 ? 30 : 36, h = p == 2 ? 48 : p == 3 ? 56 : 64;
        for (int f = 1; f <= 12; ++f) {
            Canvas cv(w, h);
            // Integer division gives two consecutive frames the same colour: f = 7 and 8 both use
            // styles[3]. The even one is the alternate picture.
            drawBullet(cv, c(styles[(f - 1) / 2]), f % 2 == 0, false);
            std::string name = fmt("bullet0%d_%02d.png", p, f);
            if (f % 2 == 1) ctx.preview("cannons", name, cv);
            sheet.add(name, std::move(cv));
        }
        for (int f = 1; f <= 2; ++f) {
            // The special bullet is 4 pixels larger in both directions, and the drawing grows with
            // it.
            Canvas cv(w + 4, h + 4);
            drawBullet(cv, c("#ff4ab0"), f == 2, true);
            std::string name = fmt("bullet1%d_%02d.png", p, f);
            if (f == 1) ctx.preview("cannons", name, cv);
            sheet.add(name, std::move(cv));
        }
        for (int s = 1; s <= 6; ++s) {
            // Style s owns frames 2s - 1 and 2s, matching the colour pairs above: p = 3 and s = 4
            // give "bullet_anim034" with "bullet03_07.png" and "bullet03_08.png". Both loops must
            // keep this numbering in step.
            Animation a{
                fmt("bullet_anim0%d%d", p, s),
                {fmt("bullet0%d_%02d.png", p, 2 * s - 1), fmt("bullet0%d_%02d.png", p, 2 * s)},
                0.1,
                1};
            // The call comes before ok, so one failed file does not keep the others from being
            // written, yet the job still reports the failure.
            ok = writeAnimationPlist(ctx.imgs + "/" + a.name + ".plist", {a},
                                     {"batch_frame_bullet.plist"}) &&
                 ok;
        }
        Animation a{fmt("bullet_anim1%d1", p),
                    {fmt("bullet1%d_01.png", p), fmt("bullet1%d_02.png", p)},
                    0.1,
                    1};
        ok = writeAnimationPlist(ctx.imgs + "/" + a.name + ".plist", {a},
                                 {"batch_frame_bullet.plist"}) &&
             ok;
    }
    // The sheet is written even if an animation list failed.
    return sheet.write(ctx.imgs) && ok;
}

bool netSheet(const Context& ctx) {
    Sheet sheet("batch_frame_net");
    // The canvases are square because drawNet takes its radius from the width alone; a lower
    // canvas would cut the net off.
    struct N {
        const char* name;
        int size;
        const char *col, *rim;
    } nets[3] = {{"net0.png", 110, "#5ad8ff", "#e8ffff"},
                 {"net1.png", 110, "#ff5a9a", "#ffe07a"},
                 {"net2.png", 140, "#ffc21a", "#fff6c0"}};
    for (const auto& n : nets) {
        Canvas cv(n.size, n.size);
        drawNet(cv, c(n.col), c(n.rim));
        ctx.preview("cannons", n.name, cv);
        sheet.add(n.name, std::move(cv));
    }
    return sheet.write(ctx.imgs);
}
}  // namespace

// Each of these jobs builds and writes its own sheet and shares no state with the others, so their
// order does not matter.
void addGunJobs(std::vector<Job>& jobs) {
    jobs.push_back({"gun_frame", gunSheet});
    jobs.push_back({"batch_frame_bullet", bulletSheet});
    jobs.push_back({"batch_frame_net", netSheet});
}

}  // namespace artgen
