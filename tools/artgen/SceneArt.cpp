// Level backgrounds "t_bg_<id>.jpg" and the start-screen "lobby_bg.jpg":
// water gradient, light rays from the surface, far rocks, a sand floor,
// plants, corals, theme props and bubbles. Drawn with Cairo, saved as JPEG
// through SDL2_image. Each id seeds its own placement.
#include "tools/artgen/Context.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>

namespace artgen {

namespace {
// Cairo's y axis points down, so H is the bottom edge and H - 70 lies 70 px above it.
const int W = 1136, H = 640;

// The same seed gives the same sequence. All placement in a scene draws from one generator, so
// adding or removing a call shifts everything drawn after it.
struct Rng {  // small deterministic generator for placement
    unsigned long long s;
    double next() {
        // The product is meant to overflow: unsigned arithmetic wraps modulo 2^64, which is the
        // modulus of this generator.
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        // Takes 24 bits from the upper part, since the low bits of such a generator repeat
        // quickly. Dividing by 2^24 gives a value from 0 up to, but not including, 1.
        return ((s >> 33) & 0xffffff) / double(0x1000000);
    }
    double range(double a, double b) { return a + (b - a) * next(); }
};

// A colour missing from the theme shows as bright magenta instead of stopping the job.
Rgba col(const Json::Value& t, const char* k) {
    return parseColour(t.get(k, "#ff00ff").asString());
}

// Traces one blade as a closed outline, up the left edge and down the right. The half width
// shrinks with 1 - t, so both edges meet at the tip, and the sway grows with t, so the foot stays
// fixed. With wdt 10 and sway 0, the middle (t = 0.5) is 5 px to each side of a centre shifted by
// about 4.2 px.
void seaweed(cairo_t* cr, double x, double base, double hgt, double wdt, const Rgba& c,
             double sway) {
    cairo_move_to(cr, x - wdt, base);
    for (int i = 1; i <= 10; ++i) {
        double t = i / 10.0;
        cairo_line_to(cr, x - wdt * (1 - t) + std::sin(t * 5 + sway) * 14 * t, base - hgt * t);
    }
    for (int i = 10; i >= 0; --i) {
        double t = i / 10.0;
        cairo_line_to(cr, x + wdt * (1 - t) + std::sin(t * 5 + sway) * 14 * t, base - hgt * t);
    }
    cairo_close_path(cr);
    setLinear(cr, 0, base - hgt, 0, base, shade(c, 1.3), shade(c, 0.6));
    fillAndOutline(cr, shade(c, 0.45), 1.5);
}

// Draws one branch and calls itself for two shorter, lighter ones from its end. The angle is
// measured from straight up, hence sine for x and minus cosine for y. Depth 3 gives 15 lines with
// 8 round tips, and widths of 9.5, 7, 4.5 and 2; depth 0 ends the recursion.
void coral(cairo_t* cr, double x, double y, double len, double ang, int depth, const Rgba& c) {
    double ex = x + len * std::sin(ang), ey = y - len * std::cos(ang);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, ex, ey);
    setColour(cr, c);
    cairo_set_line_width(cr, 2 + depth * 2.5);
    cairo_stroke(cr);
    if (depth > 0) {
        coral(cr, ex, ey, len * 0.72, ang - 0.45, depth - 1, shade(c, 1.06));
        coral(cr, ex, ey, len * 0.72, ang + 0.4, depth - 1, shade(c, 1.06));
    } else {
        cairo_arc(cr, ex, ey, 3, 0, 2 * M_PI);
        setColour(cr, shade(c, 1.4));
        cairo_fill(cr);
    }
}

// Paints from back to front, so each step covers what came before: water, rays, far rocks, the
// theme's prop, sand, stones, plants and bubbles.
void drawScene(Canvas& cv, const Json::Value& t, int id) {
    cairo_t* cr = cv.cr();
    // Neighbouring ids start 7919 apart: id 1 seeds with 7936, id 2 with 15855.
    Rng rng{static_cast<unsigned long long>(id) * 7919ull + 17};
    Rgba top = col(t, "top"), bottom = col(t, "bottom"), sand = col(t, "sand"),
         rock = col(t, "rock");
    Rgba plant = col(t, "plant"), coralC = col(t, "coral"), glowC = col(t, "glow");
    std::string extra = t.get("extra", "reef").asString();
    setLinear(cr, 0, 0, 0, H, top, bottom);
    cairo_paint(cr);
    // light rays from the surface
    double raysA = t.get("rays", 0.2).asDouble();
    for (int i = 0; i < 7; ++i) {
        double x = rng.range(0, W), w0 = rng.range(30, 90), lean = rng.range(-200, 200);
        // A ray is 2 * w0 wide at the surface and 5 * w0 at the bottom, so w0 = 30 widens from 60
        // to 150 px while its colour fades out.
        cairo_move_to(cr, x - w0, 0);
        cairo_line_to(cr, x + w0, 0);
        cairo_line_to(cr, x + lean + w0 * 3, H);
        cairo_line_to(cr, x + lean - w0 * 2, H);
        cairo_close_path(cr);
        setLinear(cr, 0, 0, 0, H, withAlpha(glowC, raysA), withAlpha(glowC, 0));
        cairo_fill(cr);
    }
    // The centre lies above the picture, so only the lower part of the glow shows, down to y =
    // 340.
    glow(cr, W * rng.range(0.3, 0.7), -40, 380, withAlpha(glowC, raysA * 1.5));
    // far rocks
    Rgba far = mix(rock, bottom, 0.5);
    // The ridge stays between 90 and 250 px above the bottom edge: 150, plus or minus 60 from the
    // wave, plus up to 40 of random roughness.
    cairo_move_to(cr, 0, H);
    for (int x = 0; x <= W; x += 40)
        cairo_line_to(cr, x, H - 150 - 60 * std::sin(x * 0.006 + id) - rng.range(0, 40));
    cairo_line_to(cr, W, H);
    cairo_close_path(cr);
    setColour(cr, withAlpha(far, 0.7));
    cairo_fill(cr);
    // Values without a branch here, such as the default "reef", add no prop.
    if (extra == "ship") {  // sunken hull on its side
        double sx = rng.range(200, 800);
        cairo_move_to(cr, sx, H - 120);
        cairo_curve_to(cr, sx + 60, H - 230, sx + 320, H - 240, sx + 380, H - 150);
        cairo_line_to(cr, sx + 360, H - 100);
        cairo_line_to(cr, sx + 20, H - 100);
        cairo_close_path(cr);
        setColour(cr, withAlpha(shade(rock, 0.8), 0.9));
        cairo_fill(cr);
        cairo_move_to(cr, sx + 190, H - 230);
        cairo_line_to(cr, sx + 250, H - 430);
        setColour(cr, withAlpha(shade(rock, 0.8), 0.9));
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
    } else if (extra == "ice") {
        for (int i = 0; i < 5; ++i) {
            double x = rng.range(0, W), w0 = rng.range(80, 200), d = rng.range(60, 160);
            cairo_move_to(cr, x - w0, 0);
            cairo_line_to(cr, x + w0, 0);
            cairo_line_to(cr, x + w0 * 0.3, d);
            cairo_line_to(cr, x - w0 * 0.2, d * 0.7);
            cairo_close_path(cr);
            setLinear(cr, 0, 0, 0, d, parseColour("#ffffffdd"), parseColour("#8ad8ff99"));
            cairo_fill(cr);
        }
    } else if (extra == "volcano") {
        for (int i = 0; i < 3; ++i) {
            double x = rng.range(100, W - 100);
            cairo_move_to(cr, x - 120, H - 60);
            cairo_line_to(cr, x - 25, H - 230);
            cairo_line_to(cr, x + 25, H - 230);
            cairo_line_to(cr, x + 120, H - 60);
            cairo_close_path(cr);
            setColour(cr, shade(rock, 0.9));
            cairo_fill(cr);
            glow(cr, x, H - 235, 70, withAlpha(glowC, 0.7));
        }
    } else if (extra == "abyss") {
        for (int i = 0; i < 60; ++i)
            glow(cr, rng.range(0, W), rng.range(0, H), rng.range(2, 7), withAlpha(glowC, 0.8));
    } else if (extra == "palace") {
        double px = rng.range(300, 800), py = H - 120;
        for (int k = 0; k < 3; ++k) {
            // The tiers narrow upwards, with w0 at 220, 165 and 110. They stand 70 px apart but
            // their walls are only 55 high; the roof, whose peak is 95 above the tier's foot,
            // fills the gap, and the next wall is painted over that peak.
            double w0 = 220 - k * 55, y0 = py - k * 70;
            cairo_rectangle(cr, px - w0 * 0.35, y0 - 55, w0 * 0.7, 55);
            setColour(cr, withAlpha(shade(rock, 1.1), 0.85));
            cairo_fill(cr);
            cairo_move_to(cr, px - w0 / 2 - 20, y0 - 50);
            cairo_curve_to(cr, px - w0 / 4, y0 - 70, px + w0 / 4, y0 - 70, px + w0 / 2 + 20,
                           y0 - 50);
            cairo_line_to(cr, px, y0 - 95);
            cairo_close_path(cr);
            setColour(cr, withAlpha(shade(coralC, 0.8), 0.9));
            cairo_fill(cr);
        }
        glow(cr, px, py - 200, 120, withAlpha(glowC, 0.35));
    }
    // sand floor
    cairo_move_to(cr, 0, H);
    // 16 divides 1136 exactly, so the last point lies on the right edge. The surface stays between
    // y = 552 and y = 588.
    for (int x = 0; x <= W; x += 16)
        cairo_line_to(cr, x, H - 70 - 18 * std::sin(x * 0.011 + id * 1.3));
    cairo_line_to(cr, W, H);
    cairo_close_path(cr);
    setLinear(cr, 0, H - 100, 0, H, sand, shade(sand, 0.7));
    cairo_fill(cr);
    for (int i = 0; i < 9; ++i) {  // stones
        double x = rng.range(0, W), r = rng.range(20, 60);
        cairo_save(cr);
        cairo_translate(cr, x, H - 45 + rng.range(-10, 20));
        cairo_scale(cr, 1, 0.6);
        cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
        // The path keeps its flattened shape after the restore. Restoring before the fill lets the
        // gradient below use canvas coordinates instead of the moved and scaled ones.
        cairo_restore(cr);
        setRadial(cr, x - r * 0.3, H - 60, 0, r * 1.5, shade(rock, 1.4), shade(rock, 0.7));
        cairo_fill(cr);
    }
    // The feet at y = 610 are below the lowest sand surface (588), so no plant floats; the corals
    // at y = 600 follow the same rule.
    for (int i = 0; i < 14; ++i)
        seaweed(cr, rng.range(0, W), H - 30, rng.range(80, 220), rng.range(6, 12), plant,
                rng.range(0, 6));
    for (int i = 0; i < 5; ++i)
        coral(cr, rng.range(40, W - 40), H - 40, rng.range(30, 55), rng.range(-0.3, 0.3), 3,
              coralC);
    for (int i = 0; i < 40; ++i) {  // bubbles
        double x = rng.range(0, W), y = rng.range(0, H - 80), r = rng.range(2, 9);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        setColour(cr, withAlpha(parseColour("#ffffff"), 0.18));
        fillAndOutline(cr, withAlpha(parseColour("#ffffff"), 0.45), 1);
    }
}

bool saveJpeg(const Canvas& cv, const std::string& path) {
    // Pending drawing must reach the pixel memory before SDL reads it directly.
    cairo_surface_flush(cv.surface());
    // This surface borrows the canvas pixels without copying them, so the canvas must outlive it,
    // and freeing it leaves those pixels alone. Rows are found by cairo's stride, not by width *
    // 4.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        cairo_image_surface_get_data(cv.surface()), cv.width(), cv.height(), 32,
        cairo_image_surface_get_stride(cv.surface()), SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    int rc = IMG_SaveJPG(s, path.c_str(), 88);
    SDL_FreeSurface(s);
    if (rc != 0)
        std::fprintf(stderr, "%s:0: cannot write JPEG: %s\n", path.c_str(), IMG_GetError());
    return rc == 0;
}

bool sceneJob(const Context& ctx, const Json::Value& theme, int id, const std::string& file) {
    Canvas cv(W, H);
    drawScene(cv, theme, id);
    ctx.preview("backgrounds", file, cv);
    return saveJpeg(cv, ctx.imgs + "/" + file);
}
}  // namespace

void addBackgroundJobs(const Context& ctx, std::vector<Job>& jobs) {
    for (const auto& theme : ctx.backgrounds["themes"])
        for (const auto& id : theme["ids"]) {
            int n = id.asInt();
            std::string file = "t_bg_" + std::to_string(n) + ".jpg";
            // The theme is captured by reference, so the backgrounds data must stay alive and
            // unchanged until the job runs. The number and file name are captured by value because
            // they end with this loop pass.
            jobs.push_back({file, [&theme, n, file](const Context& c) {
                                return sceneJob(c, theme, n, file);
                            }});
        }
    // The theme is looked up when the job runs. The fixed 99 takes the place of a level id as seed
    // and wave phase.
    jobs.push_back({"lobby_bg.jpg", [](const Context& c) {
                        return sceneJob(c, c.backgrounds["lobby"], 99, "lobby_bg.jpg");
                    }});
}

}  // namespace artgen
