/*
 * Gathers copies of finished pictures and lays them out as labelled grids, one PNG for each
 * category, and also loads JSON files with errors reported on one line. Jobs hand in pictures
 * through Context::preview, possibly from several threads, and one mutex guards the shared list. A
 * sheet shows only what was added before write took the lock, so write belongs after the jobs.
 */
#include "tools/artgen/Context.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

namespace artgen {

void ContactBook::add(const std::string& category, const std::string& label, const Canvas& c) {
    // Pixels are read straight from memory below, so Cairo has to finish any pending drawing
    // first.
    cairo_surface_flush(c.surface());
    Item it{category,  label,      {},
            c.width(), c.height(), cairo_image_surface_get_stride(c.surface())};
    const unsigned char* d = cairo_image_surface_get_data(c.surface());
    // Copies the pixels, so the caller may change or destroy its canvas afterwards. The cast makes
    // the size multiply in size_t instead of int.
    it.argb.assign(d, d + static_cast<std::size_t>(it.stride) * it.h);
    // Locked only after the copy, so parallel jobs wait for each other just for the push.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_items.push_back(std::move(it));
}

std::vector<std::string> ContactBook::write(const std::string& dir) const {
    // Held to the end because byCat points into m_items, and an add in between could move those
    // items.
    std::lock_guard<std::mutex> lock(m_mutex);
    std::map<std::string, std::vector<const Item*>> byCat;
    for (const auto& it : m_items) byCat[it.category].push_back(&it);
    std::vector<std::string> written;
    for (auto& [cat, items] : byCat) {
        // Parallel jobs may add pictures in any order; sorting by label keeps the layout the same
        // from run to run.
        std::sort(items.begin(), items.end(),
                  [](const Item* a, const Item* b) { return a->label < b->label; });
        bool big = cat == "backgrounds";
        const int cell = big ? 300 : 150, label = 16, cols = big ? 3 : 8;
        // Rounds up: 17 pictures in 8 columns give (17 + 7) / 8 = 3 rows.
        int rows = (static_cast<int>(items.size()) + cols - 1) / cols;
        Canvas sheet(cols * cell, rows * (cell + label));
        cairo_t* cr = sheet.cr();
        setColour(cr, parseColour("#2a3a4a"));
        cairo_paint(cr);
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Item& it = *items[i];
            int cx = static_cast<int>(i % cols) * cell,
                cy = static_cast<int>(i / cols) * (cell + label);
            // checker behind each picture so transparency and edges show
            for (int y = 0; y < cell; y += 10)
                for (int x = 0; x < cell; x += 10) {
                    setColour(cr,
                              ((x + y) / 10) % 2 ? parseColour("#55606a") : parseColour("#48525c"));
                    cairo_rectangle(cr, cx + x, cy + y, 10, 10);
                    cairo_fill(cr);
                }
            // Wraps the stored bytes without copying them, so they must outlive this surface. The
            // const_cast is there for Cairo's signature; the surface is only read as a source.
            cairo_surface_t* s =
                cairo_image_surface_create_for_data(const_cast<unsigned char*>(it.argb.data()),
                                                    CAIRO_FORMAT_ARGB32, it.w, it.h, it.stride);
            // Shrinks to fit with a 2 pixel margin but never enlarges: a 600 x 200 picture in a
            // 150 cell is scaled by 146 / 600, about 0.24.
            double sc = std::min(1.0, std::min(double(cell - 4) / it.w, double(cell - 4) / it.h));
            cairo_save(cr);
            cairo_translate(cr, cx + (cell - it.w * sc) / 2, cy + (cell - it.h * sc) / 2);
            cairo_scale(cr, sc, sc);
            cairo_set_source_surface(cr, s, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_surface_destroy(s);
            std::string name = it.label;
            if (name.size() > 24) name = name.substr(0, 24);
            cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                                   CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_size(cr, 10);
            setColour(cr, parseColour("#ffffff"));
            cairo_move_to(cr, cx + 3, cy + cell + 12);
            cairo_show_text(cr, name.c_str());
        }
        std::string file = dir + "/" + cat + ".png";
        // A sheet that cannot be saved is left out of the result, and the remaining ones are still
        // written.
        if (sheet.savePng(file)) written.push_back(file);
    }
    return written;
}

bool loadJson(const std::string& path, Json::Value& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s:0: cannot open\n", path.c_str());
        return false;
    }
    Json::CharReaderBuilder b;
    std::string errs;
    if (!Json::parseFromStream(b, in, &out, &errs)) {
        // jsoncpp reports "* Line N, Column M\n  reason"; keep it on one line.
        std::replace(errs.begin(), errs.end(), '\n', ' ');
        int line = 0;
        auto p = errs.find("Line ");
        if (p != std::string::npos) line = std::atoi(errs.c_str() + p + 5);
        std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), line, errs.c_str());
        return false;
    }
    return true;
}

}  // namespace artgen
