#include "Classes/fishworld/view/FishHitGrid.h"

#include <algorithm>

#include "Classes/fishworld/view/FishSprite.h"

namespace FishSpace {
namespace {
constexpr float kInvCell = 1.f / static_cast<float>(FishHitGrid::kCellSize);
// Float compares of squared distances may let a touch through a hair beyond
// the exact reach; boxes one unit wider keep such a fish a candidate.
constexpr float kMargin = 1.f;
}  // namespace

FishHitGrid::FishHitGrid() {
    m_entries.reserve(1024);
    m_spans.reserve(512);
    m_boxes.reserve(512);
    m_found.resize(1024);
}

int FishHitGrid::columnOf(float x) {
    if (!(x > 0.f)) return 0;  // left of the screen (and NaN)
    const float c = x * kInvCell;
    return c >= static_cast<float>(kColumns - 1) ? kColumns - 1 : static_cast<int>(c);
}

int FishHitGrid::rowOf(float y) {
    if (!(y > 0.f)) return 0;
    const float r = y * kInvCell;
    return r >= static_cast<float>(kRows - 1) ? kRows - 1 : static_cast<int>(r);
}

void FishHitGrid::clear() {
    m_start.fill(0);
    m_entries.clear();
    m_spans.clear();
    m_boxes.clear();
    m_builtData = nullptr;
    m_builtSize = 0;
}

bool FishHitGrid::builtFrom(const FishLayer::FishList& fishes) const {
    return m_builtData == static_cast<const void*>(fishes.data()) && m_builtSize == fishes.size();
}

void FishHitGrid::build(const FishLayer::FishList& fishes) {
    // Counting pass: each fish's cells, the number of entries per cell.
    std::array<std::uint32_t, kColumns * kRows> count{};
    m_spans.resize(fishes.size());
    m_boxes.resize(fishes.size());
    std::size_t total = 0;
    for (std::size_t i = 0; i < fishes.size(); ++i) {
        Span& span = m_spans[i];
        span.c0 = -1;
        FishSprite* fish = fishes[i].get();
        if (fish == nullptr || fish->checkShadow()) continue;
        const std::vector<CollisionPoint>& circles = fish->GetCurrentPoints();
        if (circles.empty()) continue;  // never hit
        float x0 = 0.f, x1 = 0.f, y0 = 0.f, y1 = 0.f;
        bool first = true;
        for (const CollisionPoint& c : circles) {
            const float cx = static_cast<float>(c.x), cy = static_cast<float>(c.y);
            const float r = static_cast<float>(c.radius);
            if (first || cx - r < x0) x0 = cx - r;
            if (first || cx + r > x1) x1 = cx + r;
            if (first || cy - r < y0) y0 = cy - r;
            if (first || cy + r > y1) y1 = cy + r;
            first = false;
        }
        const Box box{x0 - kMargin, x1 + kMargin, y0 - kMargin, y1 + kMargin};
        m_boxes[i] = box;
        span.c0 = static_cast<std::int16_t>(columnOf(box.x0));
        span.c1 = static_cast<std::int16_t>(columnOf(box.x1));
        span.r0 = static_cast<std::int16_t>(rowOf(box.y0));
        span.r1 = static_cast<std::int16_t>(rowOf(box.y1));
        for (int r = span.r0; r <= span.r1; ++r)
            for (int c = span.c0; c <= span.c1; ++c)
                ++count[static_cast<std::size_t>(r * kColumns + c)];
        total += static_cast<std::size_t>(span.c1 - span.c0 + 1) *
                 static_cast<std::size_t>(span.r1 - span.r0 + 1);
    }
    // Prefix sums, then the fish in list order into their cells: each cell's
    // entries come out ascending.
    std::uint32_t at = 0;
    for (std::size_t cell = 0; cell < count.size(); ++cell) {
        m_start[cell] = at;
        at += count[cell];
    }
    m_start[count.size()] = at;
    m_entries.resize(total);
    if (m_found.size() < total) m_found.resize(total);
    std::array<std::uint32_t, kColumns * kRows> next{};
    std::copy(m_start.begin(), m_start.end() - 1, next.begin());
    for (std::size_t i = 0; i < m_spans.size(); ++i) {
        const Span& span = m_spans[i];
        if (span.c0 < 0) continue;
        const Entry entry{m_boxes[i], static_cast<std::uint32_t>(i), span.c0, span.r0};
        for (int r = span.r0; r <= span.r1; ++r)
            for (int c = span.c0; c <= span.c1; ++c)
                m_entries[next[static_cast<std::size_t>(r * kColumns + c)]++] = entry;
    }
    m_builtData = fishes.data();
    m_builtSize = fishes.size();
}

FishHitGrid::Candidates FishHitGrid::near(const engine::Vec2& point, int radius) {
    const float reach = static_cast<float>(std::max(radius, 0));
    const float px0 = point.x - reach, px1 = point.x + reach;
    const float py0 = point.y - reach, py1 = point.y + reach;
    const int c0 = columnOf(px0), c1 = columnOf(px1);
    const int r0 = rowOf(py0), r1 = rowOf(py1);
    const Entry* base = m_entries.data();
    std::uint32_t* out = m_found.data();  // room for every entry (build)
    std::size_t n = 0;
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            const std::size_t cell = static_cast<std::size_t>(r * kColumns + c);
            const Entry* end = base + m_start[cell + 1];
            for (const Entry* e = base + m_start[cell]; e != end; ++e) {
                // Kept: its box meets the probe's (else it cannot be
                // touched; cells are clamped at the edges, boxes never, so
                // the test stays exact), and this is the first of the
                // probe's cells it lies in (a fish over several comes once).
                // Without branches: written always, counted when kept.
                const Box& b = e->box;
                const bool keep = (b.x0 <= px1) & (px0 <= b.x1) & (b.y0 <= py1) & (py0 <= b.y1) &
                                  (c == std::max<int>(e->col0, c0)) &
                                  (r == std::max<int>(e->row0, r0));
                out[n] = e->fish;
                n += keep ? 1 : 0;
            }
        }
    }
    // One cell's entries are in list order already; several cells' are
    // merged (a handful of fish: insertion).
    if (c0 != c1 || r0 != r1) {
        for (std::size_t i = 1; i < n; ++i) {
            const std::uint32_t f = out[i];
            std::size_t k = i;
            for (; k > 0 && out[k - 1] > f; --k) out[k] = out[k - 1];
            out[k] = f;
        }
    }
    return Candidates{out, out + n};
}

}  // namespace FishSpace
