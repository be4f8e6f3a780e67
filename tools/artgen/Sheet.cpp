/*
 * Holds drawn frames in insertion order and turns them into one picture and its plist. write()
 * makes one box per frame, lets packShelves fill in positions and the sheet size, then copies each
 * frame into place. The plist is written only once the picture has been saved.
 */
#include "tools/artgen/Sheet.h"

#include "tools/artgen/PlistWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace artgen {

void Sheet::add(const std::string& frameName, Canvas&& frame) {
    m_frames.push_back(Entry{frameName, std::move(frame)});
}

// The first match wins. A later add() may move the entries and invalidate the pointer.
const Canvas* Sheet::find(const std::string& frameName) const {
    for (const auto& e : m_frames)
        if (e.name == frameName) return &e.canvas;
    return nullptr;
}

std::vector<std::string> Sheet::names() const {
    std::vector<std::string> out;
    for (const auto& e : m_frames) out.push_back(e.name);
    return out;
}

void packShelves(std::vector<PackedFrame>& frames, int pad, int& sheetW, int& sheetH) {
    // Tallest first keeps shelves tight; the name breaks ties so the layout
    // never depends on anything but the inputs.
    std::vector<PackedFrame*> order;
    long long area = 0;
    int widest = 1;
    for (auto& f : frames) {
        order.push_back(&f);
        area += static_cast<long long>(f.w + pad) * (f.h + pad);
        widest = std::max(widest, f.w + pad);
    }
    std::sort(order.begin(), order.end(), [](const PackedFrame* a, const PackedFrame* b) {
        if (a->h != b->h) return a->h > b->h;
        return a->name < b->name;
    });
    // The 1.1 allows for wasted space: two 48 x 48 frames with pad 2 give 5000 * 1.1, hence 75,
    // rounded up to 76 below.
    int width = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(area) * 1.1)));
    width = std::min(4096, std::max(widest, width));
    width = (width + 3) / 4 * 4;
    int x = pad, y = pad, shelfH = 0, used = 1;
    for (PackedFrame* f : order) {
        // The second test keeps a frame that is too wide on an empty shelf.
        if (x + f->w + pad > width && x > pad) {
            y += shelfH + pad;
            x = pad;
            shelfH = 0;
        }
        f->x = x;
        f->y = y;
        x += f->w + pad;
        shelfH = std::max(shelfH, f->h);
        used = std::max(used, x);
    }
    sheetW = std::max(4, (used + 3) / 4 * 4);
    sheetH = std::max(4, (y + shelfH + pad + 3) / 4 * 4);
}

bool Sheet::write(const std::string& dir) const {
    std::vector<PackedFrame> packed;
    for (const auto& e : m_frames)
        packed.push_back({e.name, 0, 0, e.canvas.width(), e.canvas.height()});
    int w = 0, h = 0;
    packShelves(packed, 2, w, h);
    Canvas sheet(w, h);
    // Only pointers were sorted, so index i still means the same frame in both vectors.
    for (std::size_t i = 0; i < packed.size(); ++i)
        sheet.blit(m_frames[i].canvas, packed[i].x, packed[i].y);
    std::string png = dir + "/" + m_base + ".png";
    if (!sheet.savePng(png)) {
        std::fprintf(stderr, "%s:0: cannot write the sheet picture\n", png.c_str());
        return false;
    }
    return writeSheetPlist(dir + "/" + m_base + ".plist", m_base + ".png", w, h, packed);
}

}  // namespace artgen
