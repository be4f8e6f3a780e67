// Coins ("batch_frame_gold"), water light tiles ("wave_frame"), the freeze
// text ("batch_fix_frame") and the level's effect frames
// ("toll_component_frame"), with their animations.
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

// Numbers are padded to two digits, so nm("1_coin", 3) gives "1_coin_03.png". snprintf cuts a name
// longer than 79 characters short instead of overrunning the buffer.
std::string nm(const std::string& base, int i) {
    char buf[80];
    std::snprintf(buf, sizeof buf, "%s_%02d.png", base.c_str(), i);
    return buf;
}

// Adds frames base_01..base_n drawn by f(canvas, t in [0,1)) and returns the animation.
template <class F>
Animation frames(Sheet& sheet, const Context& ctx, const std::string& base,
                 const std::string& animName, int n, int w, int h, double delay, F f) {
    Animation a{animName, {}, delay, 1};
    for (int i = 1; i <= n; ++i) {
        Canvas cv(w, h);
        // Four frames get t = 0, 0.25, 0.5 and 0.75. The value 1 is never passed, because a cyclic
        // drawing would then show its first picture twice in a row at the loop point.
        f(cv, double(i - 1) / n);
        if (i == 1) ctx.preview("effects", nm(base, i), cv);
        a.frames.push_back(nm(base, i));
        // The name must match the entry just put in a.frames, which ties the animation to its
        // picture. The move comes last because the preview still reads the canvas.
        sheet.add(nm(base, i), std::move(cv));
    }
    return a;
}

// Draws one moment of an explosion for t from 0 to 1: two glows, a ring and 14 sparks spread
// outwards while their opacity falls with 1 - t. The ring grows from 0.3 r to 0.95 r.
void burst(cairo_t* cr, double cx, double cy, double r, double t, const Rgba& hot,
           const Rgba& warm) {
    double fade = 1 - t;
    glow(cr, cx, cy, r * (0.35 + 0.65 * t), withAlpha(warm, 0.9 * fade));
    glow(cr, cx, cy, r * (0.2 + 0.3 * t), withAlpha(hot, fade));
    cairo_arc(cr, cx, cy, r * (0.3 + 0.65 * t), 0, 2 * M_PI);
    setColour(cr, withAlpha(c("#ffffff"), 0.8 * fade));
    cairo_set_line_width(cr, r * 0.06 * fade + 0.5);
    cairo_stroke(cr);
    for (int k = 0; k < 14; ++k) {
        double a = k * 2 * M_PI / 14 + 0.3 * (k % 3);
        // (k * 7) % 5 runs through 0, 2, 4, 1, 3, scaling the distance by 0.7 to 1.0, so
        // neighbouring sparks lie at different distances. With no random numbers involved, a rerun
        // draws the same picture.
        double d = r * (0.25 + 0.7 * t) * (0.7 + 0.3 * ((k * 7) % 5) / 4.0);
        starPath(cr, cx + d * std::cos(a), cy + d * std::sin(a), r * 0.07 * fade + 1,
                 r * 0.025 * fade + 0.5, 4, a);
        setColour(cr, withAlpha(hot, fade));
        cairo_fill(cr);
    }
}

// The three coins share one sheet but get a plist each, written inside the loop. The sheet is
// written last, once it holds all 24 frames.
bool goldSheet(const Context& ctx) {
    Sheet sheet("batch_frame_gold");
    std::vector<Animation> anims;
    // The value feeds both names: 5 gives frames "5_coin_01.png" onwards and the animation
    // "anim_coin_5". The size is the side of the square frame in pixels.
    struct Coin {
        int value, size;
        const char *face, *rim;
    } coins[3] = {{1, 36, "#ffd23a", "#c07800"},
                  {5, 44, "#e8f0f8", "#6a7a8a"},
                  {10, 52, "#ffb01a", "#a04a00"}};
    bool ok = true;
    for (const auto& co : coins) {
        std::string base = std::to_string(co.value) + "_coin";
        Animation a = frames(sheet, ctx, base, "anim_coin_" + std::to_string(co.value), 8, co.size,
                             co.size, 0.05, [&](Canvas& cv, double t) {
                                 double r = co.size / 2.0;
                                 drawCoin(cv.cr(), r, r, r - 2, t * 0.5, c(co.face), c(co.rim));
                             });
        // The call stands left of && so that one failure does not keep the later plists from being
        // written, while ok stays false from then on. The return below treats the sheet the same
        // way.
        ok = writeAnimationPlist(ctx.imgs + "/" + a.name + ".plist", {a},
                                 {"batch_frame_gold.plist"}) &&
             ok;
    }
    return sheet.write(ctx.imgs) && ok;
}

// Tileable water light: sums of sines whose periods divide the tile, so the
// edges meet; the phase advances one full cycle over the 16 frames.
bool waveSheet(const Context& ctx) {
    Sheet sheet("wave_frame");
    const int S = 256, n = 16;
    Animation a{"wave_frame_anim", {}, 0.1, 1};
    for (int f = 1; f <= n; ++f) {
        Canvas cv(S, S);
        // Cairo must finish pending drawing before the pixels are touched directly; the matching
        // mark_dirty after the loops tells it that they changed.
        cairo_surface_flush(cv.surface());
        unsigned char* d = cairo_image_surface_get_data(cv.surface());
        int stride = cairo_image_surface_get_stride(cv.surface());
        double ph = 2 * M_PI * (f - 1) / n;
        for (int y = 0; y < S; ++y)
            for (int x = 0; x < S; ++x) {
                // u and v make one full turn across the tile and enter the sines with whole-number
                // factors, so x = 256 would repeat x = 0. A fractional factor would leave a
                // visible seam.
                double u = 2 * M_PI * x / S, v = 2 * M_PI * y / S;
                double s = std::sin(2 * u + std::sin(v * 3 + ph) * 0.8 + ph) +
                           std::sin(3 * v + std::sin(2 * u - ph) + ph) +
                           std::sin(u + 2 * v - ph * 2) * 0.6;
                // Light is strongest where the sum crosses zero, and gone once |s| passes about
                // 1.11. Cubing thins the lines: s = 0.2 gives 0.82, then about 0.55, so an alpha
                // of 140.
                double k = std::max(0.0, 1 - std::fabs(s) * 0.9);
                k = k * k * k;
                int al = static_cast<int>(k * 255);
                // Colours are premultiplied, so no channel may exceed alpha. Red gets 85% of it
                // and green and blue all of it: alpha 255 packs as 0xFFD8FFFF.
                unsigned px = (static_cast<unsigned>(al) << 24) |
                              (static_cast<unsigned>(al * 0.85) << 16) |
                              (static_cast<unsigned>(al) << 8) | static_cast<unsigned>(al);
                *reinterpret_cast<unsigned*>(d + y * stride + x * 4) = px;
            }
        cairo_surface_mark_dirty(cv.surface());
        if (f == 1) ctx.preview("effects", nm("wave_frame", f), cv);
        a.frames.push_back(nm("wave_frame", f));
        sheet.add(nm("wave_frame", f), std::move(cv));
    }
    // The plist is written only after the sheet succeeded, since && stops at the first failure.
    return sheet.write(ctx.imgs) &&
           writeAnimationPlist(ctx.imgs + "/wave_frame_anim.plist", {a}, {"wave_frame.plist"});
}

bool fixSheet(const Context& ctx) {
    Sheet sheet("batch_fix_frame");
    Canvas cv(80, 36);
    cairo_t* cr = cv.cr();
    cairo_move_to(cr, 6, 18);
    cairo_line_to(cr, 20, 3);
    cairo_line_to(cr, 60, 3);
    cairo_line_to(cr, 74, 18);
    cairo_line_to(cr, 60, 33);
    cairo_line_to(cr, 20, 33);
    cairo_close_path(cr);
    setLinear(cr, 0, 0, 0, 36, c("#e8ffffee"), c("#5ac8ffcc"));
    fillAndOutline(cr, c("#1a6aa8"), 2);
    text(cr, "ICE", 40, 18, 20, c("#ffffff"), c("#1a6aa8"), 2);
    ctx.preview("effects", "fix_text.png", cv);
    sheet.add("fix_text.png", std::move(cv));
    return sheet.write(ctx.imgs);
}

// Paints from the lowest layer up: hull, deck, planks, sails, flag. Each part covers what lies
// beneath it, so the order matters. Widths scale with the canvas, but margins and line widths are
// fixed pixels.
void pirateShip(Canvas& cv) {
    cairo_t* cr = cv.cr();
    double w = cv.width(), h = cv.height(), cx = w / 2;
    // hull from above, bow at the bottom
    cairo_move_to(cr, cx, h - 4);
    cairo_curve_to(cr, cx + w * 0.45, h * 0.8, cx + w * 0.42, h * 0.25, cx + w * 0.36, 10);
    cairo_line_to(cr, cx - w * 0.36, 10);
    cairo_curve_to(cr, cx - w * 0.42, h * 0.25, cx - w * 0.45, h * 0.8, cx, h - 4);
    cairo_close_path(cr);
    setLinear3(cr, cx - w / 2, 0, cx + w / 2, 0, c("#5a2a0a"), c("#b0682a"), c("#5a2a0a"));
    fillAndOutline(cr, c("#2a1000"), 4);
    cairo_move_to(cr, cx, h - 24);
    cairo_curve_to(cr, cx + w * 0.36, h * 0.78, cx + w * 0.34, h * 0.25, cx + w * 0.29, 24);
    cairo_line_to(cr, cx - w * 0.29, 24);
    cairo_curve_to(cr, cx - w * 0.34, h * 0.25, cx - w * 0.36, h * 0.78, cx, h - 24);
    cairo_close_path(cr);
    setColour(cr, c("#d8a060"));
    fillAndOutline(cr, c("#6a3a10"), 2);
    setColour(cr, withAlpha(c("#8a5a2a"), 0.6));
    cairo_set_line_width(cr, 2);
    // For a height of 520 this gives 20 plank seams, from y = 40 to y = 458. They are collected in
    // one path and stroked together.
    for (double y = 40; y < h - 40; y += 22) {
        cairo_move_to(cr, cx - w * 0.3, y);
        cairo_line_to(cr, cx + w * 0.3, y);
    }
    cairo_stroke(cr);
    // masts with sails seen from above, and the skull flag
    for (double my : {h * 0.3, h * 0.62}) {
        cairo_move_to(cr, cx - w * 0.4, my);
        // The sail is a crescent: the front edge bulges by control points 30 below the mast line,
        // and the return edge starts 12 above it and bulges less.
        cairo_curve_to(cr, cx - w * 0.2, my + 30, cx + w * 0.2, my + 30, cx + w * 0.4, my);
        cairo_line_to(cr, cx + w * 0.4, my - 12);
        cairo_curve_to(cr, cx + w * 0.2, my + 14, cx - w * 0.2, my + 14, cx - w * 0.4, my - 12);
        cairo_close_path(cr);
        setLinear(cr, 0, my - 12, 0, my + 30, c("#ffffff"), c("#c8c0b0"));
        fillAndOutline(cr, c("#5a5040"), 2);
        cairo_arc(cr, cx, my, 9, 0, 2 * M_PI);
        setColour(cr, c("#4a2a10"));
        cairo_fill(cr);
    }
    roundedRect(cr, cx - 26, h * 0.08, 52, 36, 4);
    setColour(cr, c("#1a1a1a"));
    fillAndOutline(cr, c("#000000"), 2);
    cairo_arc(cr, cx, h * 0.08 + 15, 9, 0, 2 * M_PI);
    setColour(cr, c("#ffffff"));
    cairo_fill(cr);
}

// Stills and animations all go into one sheet. Every still() and frames() call has to come before
// sheet.write, because those calls are what fill it; the plists follow at the end.
bool componentSheet(const Context& ctx) {
    Sheet sheet("toll_component_frame");
    auto still = [&](const std::string& name, int w, int h, auto f) {
        Canvas cv(w, h);
        f(cv.cr(), double(w), double(h));
        ctx.preview("effects", name, cv);
        sheet.add(name, std::move(cv));
    };
    still("circle_ring.png", 200, 200, [](cairo_t* cr, double w, double) {
        // Three arcs of 1.6 radians start a third of a turn (about 2.09) apart, leaving gaps of
        // about 0.49. The new sub-path keeps cairo from joining one arc to the next with a
        // straight line.
        for (int i = 0; i < 3; ++i) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, w / 2, w / 2, w * 0.45, i * 2 * M_PI / 3, i * 2 * M_PI / 3 + 1.6);
        }
        setColour(cr, c("#fff2a0"));
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
        glow(cr, w / 2, w / 2, w * 0.5, c("#ffd23a55"));
    });
    still("circle_single.png", 14, 24, [](cairo_t* cr, double w, double h) {
        roundedRect(cr, 1, 1, w - 2, h - 2, 4);
        setLinear(cr, 0, 0, 0, h, c("#fff27a"), c("#ff8a1a"));
        fillAndOutline(cr, c("#7a3a00"), 1);
    });
    still("chain_light_frame.png", 48, 48, [](cairo_t* cr, double w, double) {
        glow(cr, w / 2, w / 2, w / 2, c("#8ae8ffee"));
        drawBolt(cr, w / 2, w / 2, w * 0.5, w * 0.8, 0);
    });
    still("super_coin.png", 44, 120, [](cairo_t* cr, double w, double h) {
        // Stacks 14 coins from y = 110 up to y = 6. Going upwards lets each coin overlap the one
        // below it.
        for (double y = h - 10; y > 4; y -= 8) {
            cairo_save(cr);
            cairo_translate(cr, w / 2, y);
            cairo_scale(cr, 1, 0.35);
            cairo_arc(cr, 0, 0, w / 2 - 2, 0, 2 * M_PI);
            // The squashed scale is undone before painting. The ellipse is already in the path,
            // and the outline keeps an even width instead of being flattened too.
            cairo_restore(cr);
            setLinear(cr, 0, y - 6, 0, y + 6, c("#fff27a"), c("#c07800"));
            fillAndOutline(cr, c("#6a3a00"), 1);
        }
    });
    still("task_anim_7_01.png", 40, 40,
          [](cairo_t* cr, double w, double) { drawPearl(cr, w / 2, w / 2, w * 0.4); });
    still("task_anim_7_light.png", 120, 120,
          [](cairo_t* cr, double w, double) { rays(cr, w / 2, w / 2, w / 2, 12, c("#fff2a0cc")); });
    still("boss_notice_bg.png", 600, 120, [](cairo_t* cr, double w, double h) {
        roundedRect(cr, 4, 10, w - 8, h - 20, 30);
        setLinear(cr, 0, 10, 0, h - 10, c("#c01a1acc"), c("#5a0000cc"));
        fillAndOutline(cr, c("#ffd23a"), 4);
        text(cr, "BOSS", w / 2, h / 2, 60, c("#ffe03a"), c("#5a0000"), 3);
    });
    {
        // Built by hand because pirateShip takes the canvas itself, while still() hands its
        // callback just the context and the size.
        Canvas cv(300, 520);
        pirateShip(cv);
        ctx.preview("effects", "pirate_ship_bg.png", cv);
        sheet.add("pirate_ship_bg.png", std::move(cv));
    }
    std::vector<Animation> anims;
    anims.push_back(frames(
        sheet, ctx, "double_timeup", "double_timeup", 4, 80, 80, 0.04, [](Canvas& cv, double t) {
            glow(cv.cr(), 40, 40, 38, withAlpha(c("#ff5aa0"), 1 - 0.5 * t));
            text(cv.cr(), "x2", 40, 40, 34 + 8 * t, c("#ffffff"), c("#8a0a3a"), 2);
        }));
    anims.push_back(frames(sheet, ctx, "chain_light_anim", "chain_light_anim", 4, 60, 300, 0.05,
                           [](Canvas& cv, double t) {
                               cairo_t* cr = cv.cr();
                               double x = 30;
                               cairo_move_to(cr, x, 300);
                               // Twelve steps of 25 pixels climb from the bottom edge to y = 0.
                               // The sideways offset stays within 14 pixels, so the points keep
                               // between x = 16 and x = 44 of the 60 available.
                               for (int k = 1; k <= 12; ++k) {
                                   double j = std::sin(k * 2.7 + t * 13) * 14;
                                   cairo_line_to(cr, x + j, 300 - k * 25);
                               }
                               setColour(cr, c("#5ac8ffaa"));
                               cairo_set_line_width(cr, 12);
                               // The path is preserved so that the narrow white core can be
                               // stroked along the same zigzag, on top of the wide blue one.
                               cairo_stroke_preserve(cr);
                               setColour(cr, c("#ffffff"));
                               cairo_set_line_width(cr, 4);
                               cairo_stroke(cr);
                           }));
    anims.push_back(frames(sheet, ctx, "supercoin_anim", "supercoin_anim", 6, 60, 60, 0.08,
                           [](Canvas& cv, double t) {
                               drawCoin(cv.cr(), 30, 30, 22, t * 0.5, c("#ffd23a"), c("#c07800"));
                               starPath(cv.cr(), 30 + 18 * std::cos(t * 6.28), 14, 6, 2, 4);
                               setColour(cv.cr(), c("#ffffff"));
                               cairo_fill(cv.cr());
                           }));
    anims.push_back(frames(sheet, ctx, "color_plate_anim", "color_plate_anim", 8, 240, 240, 0.08,
                           [](Canvas& cv, double t) {
                               cairo_t* cr = cv.cr();
                               const char* cols[6] = {"#ff4a4a", "#ffb01a", "#fff03a",
                                                      "#4aff7a", "#3ab0ff", "#c05aff"};
                               for (int k = 0; k < 12; ++k) {
                                   // The twelve sectors of 30 degrees use the six colours twice.
                                   // The wheel turns by t times 60 degrees, which is 7.5 degrees
                                   // per frame.
                                   double a0 = k * M_PI / 6 + t * M_PI / 3;
                                   cairo_move_to(cr, 120, 120);
                                   cairo_arc(cr, 120, 120, 112, a0, a0 + M_PI / 6);
                                   cairo_close_path(cr);
                                   setColour(cr, withAlpha(c(cols[k % 6]), 0.85));
                                   cairo_fill(cr);
                               }
                               cairo_arc(cr, 120, 120, 112, 0, 2 * M_PI);
                               setColour(cr, c("#fff6c0"));
                               cairo_set_line_width(cr, 6);
                               cairo_stroke(cr);
                               glow(cr, 120, 120, 60, c("#ffffffcc"));
                           }));
    anims.push_back(frames(
        sheet, ctx, "blasting_anim", "blasting_anim", 10, 240, 240, 0.08, [](Canvas& cv, double t) {
            rays(cv.cr(), 120, 120, 118, 16, withAlpha(c("#fff2a0"), 0.8), t * M_PI / 8);
            // The burst time swings from 0.3 up to 0.7 at mid-loop and back, so the blast throbs
            // without fading out. Pak_Bomb below passes t straight through and fades almost
            // completely instead.
            burst(cv.cr(), 120, 120, 110, 0.3 + 0.4 * std::fabs(std::sin(t * M_PI)), c("#ffffff"),
                  c("#ffb01a"));
        }));
    anims.push_back(frames(
        sheet, ctx, "Pak_Bomb", "Pak_Bomb", 12, 200, 200, 0.05,
        [](Canvas& cv, double t) { burst(cv.cr(), 100, 100, 98, t, c("#fff6c0"), c("#ff5a1a")); }));
    anims.push_back(frames(sheet, ctx, "pearl_come_anim", "pearl_come_anim", 6, 100, 100, 0.06,
                           [](Canvas& cv, double t) {
                               // The ring widens from 15 to about 41.7 pixels in the last frame,
                               // while its stroke thins from 6 to 2, so it stays within the
                               // 100-pixel frame.
                               cairo_arc(cv.cr(), 50, 50, 15 + 32 * t, 0, 2 * M_PI);
                               setColour(cv.cr(), withAlpha(c("#e8d8ff"), 1 - t));
                               cairo_set_line_width(cv.cr(), 6 * (1 - t) + 1);
                               cairo_stroke(cv.cr());
                               glow(cv.cr(), 50, 50, 30 * (1 - t) + 5, c("#ffffffdd"));
                           }));
    anims.push_back(
        frames(sheet, ctx, "pearl_anim", "pearl_anim", 6, 50, 50, 0.08, [](Canvas& cv, double t) {
            drawPearl(cv.cr(), 25, 25, 18);
            starPath(cv.cr(), 25 + 12 * std::cos(t * 6.28), 25 + 12 * std::sin(t * 6.28), 6, 1.5,
                     4);
            setColour(cv.cr(), c("#ffffff"));
            cairo_fill(cv.cr());
        }));
    bool ok = sheet.write(ctx.imgs);
    // Plists are attempted even if the sheet failed, and any failure still makes the job return
    // false.
    for (const auto& a : anims)
        ok = writeAnimationPlist(ctx.imgs + "/" + a.name + ".plist", {a},
                                 {"toll_component_frame.plist"}) &&
             ok;
    return ok;
}
}  // namespace

// Registers the four sheet builders without running them; each is listed under the name of the
// sheet it writes.
void addEffectJobs(std::vector<Job>& jobs) {
    jobs.push_back({"batch_frame_gold", goldSheet});
    jobs.push_back({"wave_frame", waveSheet});
    jobs.push_back({"batch_fix_frame", fixSheet});
    jobs.push_back({"toll_component_frame", componentSheet});
}

}  // namespace artgen
