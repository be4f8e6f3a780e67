/*
 * Paints one task picture per entry number with cairo, in back-to-front order, so later shapes
 * cover earlier ones. drawTaskPicture derives the centre, radius and pulse from the canvas and
 * phase, then a switch composes the picture from small local helpers and the shared icon drawings.
 * The helpers and cases leave no path of their own pending, because cairo would add it to the next
 * fill or stroke. Most measures scale with the canvas, but container slots are given in pixels and
 * need a canvas of matching size.
 */
#include "tools/artgen/TaskArt.h"

#include "tools/artgen/Icons.h"

#include <cmath>
#include <utility>
#include <vector>

namespace artgen {

namespace {
Rgba c(const char* hex) {
    return parseColour(hex);
}

// The new sub-path stops cairo from joining the current point to the start of the circle. The
// stroke covers the whole current path, so callers must have painted their own shapes first.
void ring(cairo_t* cr, double cx, double cy, double r, const Rgba& col, double w) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    setColour(cr, col);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
}

// Stacks a glow, a wide darker ring and a thinner light one on the same radius, so the dark colour
// shows as a rim on both sides. For r = 50 the radius is 41 and the widths are 6 and 3.
void halo(cairo_t* cr, double cx, double cy, double r, const Rgba& col) {
    glow(cr, cx, cy, r, withAlpha(col, 0.35));
    ring(cr, cx, cy, r * 0.82, withAlpha(shade(col, 0.6), 0.9), r * 0.12);
    ring(cr, cx, cy, r * 0.82, withAlpha(shade(col, 1.4), 0.95), r * 0.06);
    // Eight sparkles, 45 degrees apart, sit on the ring itself.
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        starPath(cr, cx + r * 0.82 * std::cos(a), cy + r * 0.82 * std::sin(a), r * 0.1, r * 0.04,
                 4);
        setColour(cr, c("#ffffff"));
        cairo_fill(cr);
    }
}

// A formation container: slots (y-down picture coordinates from the centre) joined by glowing
// links.
void container(cairo_t* cr, double cx, double cy,
               const std::vector<std::pair<double, double>>& slots, double r, const Rgba& col) {
    // The links are drawn in two passes, wide and faint, then narrow and bright, which gives the
    // glowing look.
    cairo_set_line_width(cr, r * 0.22);
    setColour(cr, withAlpha(col, 0.35));
    // Links run from slot 0 to each other slot, so the first entry in the list is the hub and
    // changing the order changes the picture. A single slot gets no links.
    for (std::size_t i = 1; i < slots.size(); ++i) {
        cairo_move_to(cr, cx + slots[0].first, cy + slots[0].second);
        cairo_line_to(cr, cx + slots[i].first, cy + slots[i].second);
    }
    // One stroke for all links keeps the translucent colour even where they meet at the hub;
    // separate strokes would build up there.
    cairo_stroke(cr);
    cairo_set_line_width(cr, r * 0.07);
    setColour(cr, withAlpha(shade(col, 1.5), 0.8));
    for (std::size_t i = 1; i < slots.size(); ++i) {
        cairo_move_to(cr, cx + slots[0].first, cy + slots[0].second);
        cairo_line_to(cr, cx + slots[i].first, cy + slots[i].second);
    }
    cairo_stroke(cr);
    // Slots come after the links so that their rings lie over the link ends.
    for (const auto& s : slots) {
        glow(cr, cx + s.first, cy + s.second, r * 1.1, withAlpha(col, 0.45));
        ring(cr, cx + s.first, cy + s.second, r * 0.8, withAlpha(shade(col, 1.4), 0.9), r * 0.1);
    }
}
}  // namespace

// The canvas is painted on as it is, without being cleared first. Some entries ignore phase and
// look the same in each frame.
void drawTaskPicture(Canvas& cv, int entry, double phase) {
    cairo_t* cr = cv.cr();
    double w = cv.width(), h = cv.height(), cx = w / 2, cy = h / 2, r = std::min(w, h) / 2;
    // Starts at 0.5, peaks at 1 for phase 0.25 and reaches 0 at 0.75. Being a full sine period, it
    // has no jump when phase wraps.
    double pulse = 0.5 + 0.5 * std::sin(phase * 2 * M_PI);
    switch (entry) {
        case 50:  // scope bomb: a bomb inside a pulsing target scope
            glow(cr, cx, cy, r, withAlpha(c("#ff4a2a"), 0.3 + 0.3 * pulse));
            drawBomb(cr, cx - r * 0.05, cy + r * 0.1, r * 0.55, phase, c("#ff3a2a"));
            ring(cr, cx, cy, r * (0.8 + 0.1 * pulse), withAlpha(c("#ff2a2a"), 0.9), r * 0.06);
            // The four ticks turn by a quarter circle per cycle, which puts each on its
            // neighbour's place, so the animation loops smoothly. They are collected into one path
            // and stroked together below.
            for (int i = 0; i < 4; ++i) {
                double a = i * M_PI / 2 + phase * M_PI / 2;
                cairo_move_to(cr, cx + r * 0.7 * std::cos(a), cy + r * 0.7 * std::sin(a));
                cairo_line_to(cr, cx + r * 0.98 * std::cos(a), cy + r * 0.98 * std::sin(a));
            }
            setColour(cr, c("#ffe0a0"));
            cairo_set_line_width(cr, r * 0.08);
            cairo_stroke(cr);
            break;
        case 51:  // shoal marker: a ring of bubbles
            glow(cr, cx, cy, r, withAlpha(c("#7affff"), 0.25));
            for (int i = 0; i < 12; ++i) {
                double a = i * M_PI / 6;
                double bx = cx + r * 0.8 * std::cos(a), by = cy + r * 0.8 * std::sin(a);
                cairo_arc(cr, bx, by, r * 0.12, 0, 2 * M_PI);
                // The gradient centre sits slightly up and left of the bubble, so the highlight
                // looks lit from there.
                setRadial(cr, bx - r * 0.04, by - r * 0.04, 0, r * 0.13, c("#ffffffee"),
                          c("#5ad8ff66"));
                fillAndOutline(cr, c("#e8ffffcc"), 1);
            }
            break;
        case 52:  // double-reward fish: a golden fish in a bubble with x2
            glow(cr, cx, cy, r, withAlpha(c("#ffd84a"), 0.45));
            cairo_arc(cr, cx, cy, r * 0.82, 0, 2 * M_PI);
            setRadial(cr, cx - r * 0.3, cy - r * 0.3, 0, r, c("#ffffff88"), c("#4ac8ff44"));
            fillAndOutline(cr, c("#e8ffffdd"), r * 0.05);
            // The fish is drawn over the bubble and swells by up to 8 percent with the pulse; the
            // text and the small highlight follow so they stay on top.
            drawSmallFish(cr, cx, cy - r * 0.1, r * (1.0 + 0.08 * pulse), c("#ffc21a"),
                          0.15 * std::sin(phase * 2 * M_PI));
            text(cr, "x2", cx + r * 0.25, cy + r * 0.45, r * 0.5, c("#ffe03a"), c("#8a2a00"),
                 r * 0.05);
            glow(cr, cx - r * 0.4, cy - r * 0.45, r * 0.2, c("#ffffffcc"));
            break;
        case 53:
            // Entries 53 and 60 share one shape and differ only in colour. Neither moves with
            // phase.
            halo(cr, cx, cy, r, c("#5ae8ff"));
            break;
        case 60:
            halo(cr, cx, cy, r, c("#ffd23a"));
            break;
        case 54:  // same-kind bomb marker: spiky red ring around the carrier
            // Each spike is a triangle from radius 0.72 r to 0.97 r. Its base spans 0.24 radians
            // of the 0.52 between spikes, which leaves gaps. One spacing of rotation per cycle
            // makes the loop close.
            for (int i = 0; i < 12; ++i) {
                double a = i * M_PI / 6 + phase * M_PI / 6;
                cairo_move_to(cr, cx + r * 0.72 * std::cos(a - 0.12),
                              cy + r * 0.72 * std::sin(a - 0.12));
                cairo_line_to(cr, cx + r * 0.97 * std::cos(a), cy + r * 0.97 * std::sin(a));
                cairo_line_to(cr, cx + r * 0.72 * std::cos(a + 0.12),
                              cy + r * 0.72 * std::sin(a + 0.12));
            }
            setColour(cr, withAlpha(c("#ff6a2a"), 0.9));
            // Filling closes each open triangle implicitly. It has to happen before ring, whose
            // stroke would otherwise outline the spikes too.
            cairo_fill(cr);
            ring(cr, cx, cy, r * 0.72, withAlpha(c("#ff2a2a"), 0.6 + 0.4 * pulse), r * 0.08);
            glow(cr, cx, cy, r * 0.7, withAlpha(c("#ff8a3a"), 0.25 + 0.2 * pulse));
            break;
        case 55:  // screen bomb: big glowing bomb
            glow(cr, cx, cy, r, withAlpha(c("#ffd84a"), 0.35 + 0.35 * pulse));
            drawBomb(cr, cx - r * 0.08, cy + r * 0.12, r * 0.68, phase, c("#5a2aa8"));
            // Uses the same horizontal offset as the bomb so that the mark stays centred on it.
            text(cr, "!", cx - r * 0.08, cy + r * 0.15, r * 0.6, c("#ffe03a"), c("#3a0a00"),
                 r * 0.04);
            break;
        case 57:  // treasure chest, upright, lid lifting
            glow(cr, cx, cy, r, withAlpha(c("#ffe07a"), 0.3 + 0.2 * pulse));
            // The last argument swings between 0.3 and 1 with the pulse; it is 0.65 at phase 0.
            drawChest(cr, cx, cy + h * 0.05, w * 0.78, h * 0.7, 0.3 + 0.7 * pulse);
            // The sparkle grows with the lid, its size factor running from 0.5 to 1.5.
            starPath(cr, cx + w * 0.25, cy - h * 0.25, r * 0.15 * (0.5 + pulse), r * 0.04, 4);
            setColour(cr, c("#ffffff"));
            cairo_fill(cr);
            break;
        case 64:
            // The outer slots lie 97 pixels from the centre. With a ring radius of 36 and half a
            // line width they reach about 135 pixels, so a smaller canvas would cut them off.
            container(cr, cx, cy, {{0, 0}, {0, 97}, {0, -97}}, 45, c("#5ae8ff"));
            break;
        case 65:
            // There is no slot in the middle here: the right-hand one is the hub, and the links
            // fan out from it.
            container(cr, cx, cy, {{48, 7}, {-48, 7}, {0, 87}, {0, -87}}, 42, c("#7aff9a"));
            break;
        case 66:  // two-kind sweep: a spinning ring with two slots
            ring(cr, cx, cy, r * 0.85, withAlpha(c("#ff7aff"), 0.7), r * 0.08);
            // Three arcs of 1.2 radians start 2.09 apart, leaving gaps of about 0.89. Without the
            // new sub-path, straight lines would bridge those gaps. The angles do not depend on
            // phase.
            for (int i = 0; i < 3; ++i) {
                double a = i * 2 * M_PI / 3;
                cairo_new_sub_path(cr);
                cairo_arc(cr, cx, cy, r * 0.95, a, a + 1.2);
            }
            setColour(cr, c("#ffd0ff"));
            cairo_set_line_width(cr, r * 0.05);
            cairo_stroke(cr);
            container(cr, cx, cy, {{-38, 0}, {38, 0}}, 34, c("#ff7aff"));
            break;
        case 67:  // chain lightning marker
            glow(cr, cx, cy, r, c("#8ad8ffaa"));
            ring(cr, cx, cy, r * 0.8, c("#bff0ffdd"), r * 0.07);
            drawBolt(cr, cx, cy, w * 0.45, h * 0.75, 0);
            break;
        case 68: {  // pirate-ship oar pointing right, rowing
            // The oar swings 0.3 radians, about 17 degrees, to either side of level.
            double a = 0.3 * std::sin(phase * 2 * M_PI);
            cairo_save(cr);
            // Translating before rotating puts the pivot at the handle end, 12 percent in from the
            // left. All coordinates up to the restore count from there, so the level blade ends at
            // 0.12 + 0.86 = 0.98 of the width.
            cairo_translate(cr, w * 0.12, cy);
            cairo_rotate(cr, a);
            cairo_rectangle(cr, 0, -h * 0.08, w * 0.62, h * 0.16);
            setColour(cr, c("#a0662a"));
            fillAndOutline(cr, c("#4a2a08"), 1);
            cairo_move_to(cr, w * 0.6, -h * 0.12);
            // The two curves mirror each other across the shaft axis at y = 0; change them
            // together to keep the blade symmetric.
            cairo_curve_to(cr, w * 0.72, -h * 0.36, w * 0.84, -h * 0.3, w * 0.86, 0);
            cairo_curve_to(cr, w * 0.84, h * 0.3, w * 0.72, h * 0.36, w * 0.6, h * 0.12);
            cairo_close_path(cr);
            setLinear(cr, w * 0.6, 0, w * 0.86, 0, c("#d0904a"), c("#8a5020"));
            fillAndOutline(cr, c("#4a2a08"), 1);
            cairo_restore(cr);
            break;
        }
        case 69: {  // magic circle under a big boss
            glow(cr, cx, cy, r, withAlpha(c("#ffcf4a"), 0.3));
            ring(cr, cx, cy, r * 0.92, withAlpha(c("#ffe07a"), 0.85), r * 0.03);
            ring(cr, cx, cy, r * 0.78, withAlpha(c("#ffb82a"), 0.7), r * 0.02);
            // The star uses the inner ring's 0.78 r as its radius, so the two line up. It is
            // stroked only, leaving the middle open.
            starPath(cr, cx, cy, r * 0.78, r * 0.3, 6);
            setColour(cr, withAlpha(c("#fff0a0"), 0.7));
            cairo_set_line_width(cr, r * 0.02);
            cairo_stroke(cr);
            for (int i = 0; i < 12; ++i) {
                double a = i * M_PI / 6;
                // The dots sit at 0.85 r, midway between the rings at 0.78 r and 0.92 r. Each is
                // filled at once, so no line joins one dot to the next.
                cairo_arc(cr, cx + r * 0.85 * std::cos(a), cy + r * 0.85 * std::sin(a), r * 0.035,
                          0, 2 * M_PI);
                setColour(cr, c("#fff6d0"));
                cairo_fill(cr);
            }
            break;
        }
        case 70:
        case 71:
            // Both entries use one layout with the hub just below the centre; only the colour
            // depends on entry.
            container(cr, cx, cy, {{0, 30}, {0, -96}, {-110, 95}, {110, 95}}, 34,
                      entry == 70 ? c("#ffb84a") : c("#ff6a8a"));
            break;
        case 72:
            // The centre slot comes first, so it is the hub for the four corners.
            container(cr, cx, cy, {{0, 0}, {-117, -67}, {-117, 67}, {117, 67}, {117, -67}}, 36,
                      c("#9a8aff"));
            break;
        case 74: {  // slot-ring fish: a lucky fish in a gold ring
            glow(cr, cx, cy, r, withAlpha(c("#ff5aff"), 0.35));
            ring(cr, cx, cy, r * 0.82, c("#ffd23a"), r * 0.1);
            for (int i = 0; i < 10; ++i) {
                // Ten dots are 36 degrees apart and advance by one spacing per cycle, so their
                // positions line up again when phase wraps. Odd and even dots differ in colour.
                double a = i * M_PI / 5 + phase * M_PI / 5;
                cairo_arc(cr, cx + r * 0.82 * std::cos(a), cy + r * 0.82 * std::sin(a), r * 0.05, 0,
                          2 * M_PI);
                setColour(cr, i % 2 ? c("#ff3a5a") : c("#ffffff"));
                cairo_fill(cr);
            }
            drawSmallFish(cr, cx, cy, r * 1.05, c("#ff4aa0"), 0.15 * std::sin(phase * 2 * M_PI));
            break;
        }
        // Numbers without a case of their own, such as 56 or 73, end here, so an unknown entry
        // still gives a visible picture.
        default:  // never drawn by the game: a faint marker so a catalogue may still list the entry
            glow(cr, cx, cy, r, c("#ffffff55"));
            ring(cr, cx, cy, r * 0.7, c("#ffffff88"), r * 0.08);
            break;
    }
}

}  // namespace artgen
