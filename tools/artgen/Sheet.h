// Sprite sheets: frames drawn one by one, packed into one picture by a shelf
// packer, written as "<base>.png" plus a TexturePacker-style "<base>.plist"
// (format 2: "frames" and "metadata" dictionaries, no rotation, no trimming).
#pragma once

#include "tools/artgen/Canvas.h"

#include <string>
#include <vector>

namespace artgen {

struct PackedFrame {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
};

class Sheet {
public:
    explicit Sheet(std::string baseName) : m_base(std::move(baseName)) {}
    const std::string& baseName() const { return m_base; }
    // Adds a frame; names must be unique inside the whole game (checked by the caller's registry).
    void add(const std::string& frameName, Canvas&& frame);
    std::size_t size() const { return m_frames.size(); }
    const Canvas* find(const std::string& frameName) const;
    // Packs and writes "<dir>/<base>.png" and "<dir>/<base>.plist"; false on failure (logged).
    bool write(const std::string& dir) const;
    // Frame names in insertion order.
    std::vector<std::string> names() const;

private:
    struct Entry {
        std::string name;
        Canvas canvas;
    };
    std::string m_base;
    std::vector<Entry> m_frames;
};

// Shelf packing of (w, h) boxes with `pad` pixels between them; returns the sheet size.
void packShelves(std::vector<PackedFrame>& frames, int pad, int& sheetW, int& sheetH);

}  // namespace artgen
