/*
 * Lays the pictures of a walk out as a grid on one cairo image surface and saves it as a PNG. The
 * tile size and the number of rows fix the surface size before anything is drawn; each tile's
 * position then follows from its index alone. A picture that cannot be read leaves its cell empty
 * but keeps its caption.
 */
#include "apps/screenwalk/ContactSheet.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>

#include "engine/platform/Log.h"

namespace screens {
namespace {
constexpr double kGap = 10.0;
constexpr double kCaption = 22.0;
constexpr double kTitle = 34.0;
}  // namespace

bool writeContactSheet(const std::vector<SheetTile>& tiles, const std::string& path,
                       const std::string& title, int columns, double scale) {
    // Rejects a zero column count before the divisions below, and sizes that would give an empty
    // surface.
    if (tiles.empty() || columns < 1 || scale <= 0.0) return false;
    const double tileW = 1136.0 * scale;
    const double tileH = 640.0 * scale;
    // Rounds up, so a part-filled last row gets its height: 5 tiles in 4 columns give (5 + 3) / 4
    // = 2 rows. At scale 0.3 the sheet is then 1413 x 492 pixels.
    const int rows = static_cast<int>((tiles.size() + columns - 1) / columns);
    const int width = static_cast<int>(kGap + columns * (tileW + kGap));
    const int height = static_cast<int>(kTitle + kGap + rows * (tileH + kCaption + kGap));
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.16, 0.16, 0.18);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_font_size(cr, 22);
    cairo_move_to(cr, kGap, 26);
    cairo_show_text(cr, title.c_str());
    cairo_set_font_size(cr, 14);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const double x = kGap + static_cast<double>(i % columns) * (tileW + kGap);
        const double y =
            kTitle + kGap + static_cast<double>(i / columns) * (tileH + kCaption + kGap);
        // On failure cairo returns an error surface, not null, so the status decides and the
        // destroy below is right in both cases.
        cairo_surface_t* shot = cairo_image_surface_create_from_png(tiles[i].picture.c_str());
        if (cairo_surface_status(shot) == CAIRO_STATUS_SUCCESS) {
            // Width and height scale separately: a 1200 x 500 picture fills the same cell as a
            // 1136 x 640 one, slightly distorted.
            const double sx = tileW / std::max(1, cairo_image_surface_get_width(shot));
            const double sy = tileH / std::max(1, cairo_image_surface_get_height(shot));
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, sx, sy);
            cairo_set_source_surface(cr, shot, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
        } else {
            engine::log("contact sheet: cannot read %s", tiles[i].picture.c_str());
        }
        cairo_surface_destroy(shot);
        std::string caption = tiles[i].caption;
        if (tiles[i].findings > 0) {
            caption += "  (" + std::to_string(tiles[i].findings) + " found)";
            cairo_set_source_rgb(cr, 1, 0.35, 0.3);
        } else {
            cairo_set_source_rgb(cr, 0.85, 0.9, 1);
        }
        cairo_move_to(cr, x, y + tileH + 16);
        cairo_show_text(cr, caption.c_str());
    }
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(sheet, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    // The captions' font lookup keeps caches for the process: give them back.
    cairo_debug_reset_static_data();
    // Comes after cairo's reset, because cairo's font caches hold fontconfig objects until then.
    FcFini();
    if (!ok) engine::logLine(engine::LogLevel::Error, "contact sheet %s not written", path.c_str());
    return ok;
}

}  // namespace screens
