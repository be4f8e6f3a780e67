// FishHitGrid: the fish on the screen sorted into a coarse grid once per
// frame, so that a probe (a bullet, a piece of a net) tests only the fish
// near it instead of every fish in play.
//
// The grid covers the 1136 × 640 playfield in square cells about the size of
// a small fish; anything beyond the edges falls into the edge cells. Every
// fish that is not a shadow and has hit circles goes into each cell that the
// bounding box of its circles on the screen (one unit wider on every side)
// covers. A probe asks for the cells of its own box (its point ± its radius):
// a probe that touches a circle shares a cell with that fish, so the
// candidates hold every fish the probe can touch, and perhaps some it does
// not. They come in the order of the list the grid was built from, each
// once, so a caller that stops at the first touch or collects every touch
// finds what a walk over the whole list finds.
//
// The grid reads the fish's circles when it is built: after anything that
// may move, add or remove fish, build it again. The cell table is fixed and
// the entry lists keep their size between builds, so steady frames do not
// allocate.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Classes/fishworld/view/FishLayer.h"
#include "engine/core/Geometry.h"

namespace FishSpace {

class FishHitGrid {
public:
    static constexpr int kCellSize = 64;  // design units
    static constexpr int kColumns = (1136 + kCellSize - 1) / kCellSize;
    static constexpr int kRows = (640 + kCellSize - 1) / kCellSize;

    FishHitGrid();

    // Candidates: positions in the list the grid was built from, ascending.
    struct Candidates {
        const std::uint32_t* first = nullptr;
        const std::uint32_t* last = nullptr;
        const std::uint32_t* begin() const { return first; }
        const std::uint32_t* end() const { return last; }
        std::size_t size() const { return static_cast<std::size_t>(last - first); }
    };

    // Sorts `fishes` into the cells (placing each fish's circles for this
    // frame on the way).
    void build(const FishLayer::FishList& fishes);
    // Forgets the fish (a later near() finds none until the next build).
    void clear();
    // True when built from this list as it is now (same storage and length).
    bool builtFrom(const FishLayer::FishList& fishes) const;
    // The fish whose box comes within `radius` of `point` (the cells' fish
    // whose boxes miss the probe's are left out). Valid until the next call.
    Candidates near(const engine::Vec2& point, int radius);

    // Entries in the cells at the last build (a fish over several cells
    // counts in each).
    std::size_t entryCount() const { return m_entries.size(); }

private:
    struct Span {
        std::int16_t c0, c1, r0, r1;  // cells covered, inclusive
    };
    struct Box {
        float x0, x1, y0, y1;  // the circles' bounds with the margin
    };
    // A fish in a cell, with what near() needs to keep or drop it without
    // looking further.
    struct Entry {
        Box box;
        std::uint32_t fish;       // position in the list
        std::int16_t col0, row0;  // its first column and row
    };
    static int columnOf(float x);
    static int rowOf(float y);

    std::array<std::uint32_t, kColumns * kRows + 1> m_start{};  // first entry of each cell
    std::vector<Entry> m_entries;                               // the fish by cell
    std::vector<Span> m_spans;                                  // per fish; c0 < 0: not placed
    std::vector<Box> m_boxes;                                   // per fish
    std::vector<std::uint32_t> m_found;                         // near() over several cells
    const void* m_builtData = nullptr;
    std::size_t m_builtSize = 0;
};

}  // namespace FishSpace
