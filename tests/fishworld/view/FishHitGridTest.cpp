// The hit grid: for any probe, the fish it finds touched through the grid are
// the ones a walk over every fish finds, in the same order; the edges of the
// cells, of the screen and of the reach are where a coarse grid goes wrong.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "Classes/fishworld/view/FishView.h"
#include "FishViewFixture.h"

namespace fishviewtest {
namespace {

using FishSpace::CollisionPoint;
using FishSpace::FishHitGrid;

class FishHitGridTest : public FishViewTest {
protected:
    FishSprite* Add(float x, float y, float rotation, std::vector<CollisionPoint> circles,
                    bool shadow = false) {
        FishSprite* fish = FishSprite::create();
        fish->setShadow(shadow);
        fish->m_vcPoint = std::move(circles);
        fish->setRotation(rotation);
        fish->setPosition(engine::Vec2{x, y});
        m_fishes.emplace_back(fish);
        return fish;
    }

    // Every fish, in list order, that a probe touches: the walk without a grid.
    std::vector<std::uint32_t> Walk(const engine::Vec2& at, int radius) {
        std::vector<std::uint32_t> out;
        for (std::size_t i = 0; i < m_fishes.size(); ++i) {
            FishSprite* fish = m_fishes[i].get();
            if (fish->checkShadow()) continue;
            if (FishSpace::ProbeTouches(fish->GetCurrentPoints(), at, radius))
                out.push_back(static_cast<std::uint32_t>(i));
        }
        return out;
    }

    // The same through the grid; the candidates must be ascending, each once.
    std::vector<std::uint32_t> ThroughGrid(const engine::Vec2& at, int radius) {
        std::vector<std::uint32_t> out;
        bool ascending = true;
        std::int64_t last = -1;
        for (std::uint32_t i : m_grid.near(at, radius)) {
            ascending = ascending && static_cast<std::int64_t>(i) > last;
            last = i;
            FishSprite* fish = m_fishes[i].get();
            if (FishSpace::ProbeTouches(fish->GetCurrentPoints(), at, radius)) out.push_back(i);
        }
        EXPECT_TRUE(ascending) << "at (" << at.x << ", " << at.y << ") r " << radius;
        return out;
    }

    void ExpectSameAsWalk(const engine::Vec2& at, int radius) {
        EXPECT_EQ(ThroughGrid(at, radius), Walk(at, radius))
            << "at (" << at.x << ", " << at.y << ") r " << radius;
    }

    FishLayer::FishList m_fishes;
    FishHitGrid m_grid;
};

// Random scenes of each kind, probed at random points with the radii the
// level uses (0 for lock-on, bullets, net pieces, the 150 of a bomb) and a
// few beyond.
TEST_F(FishHitGridTest, RandomScenesFindWhatAWalkFinds) {
    struct Scene {
        const char* name;
        int fish;
        int maxCircles;
        int maxRadius;
        int maxOffset;
        float spread;  // how far beyond the screen fish and probes go
    };
    const Scene scenes[] = {
        {"sparse small fish", 40, 3, 20, 40, 0.f},
        {"300 fish as in a busy level", 300, 3, 40, 60, 50.f},
        {"big fish over many cells", 60, 2, 110, 120, 100.f},
        {"fish and probes far off the screen", 120, 4, 60, 80, 600.f},
        {"crowded corner", 200, 2, 15, 20, -1.f},
    };
    const int radii[] = {0, 1, 10, 26, 50, 150, 700};
    std::mt19937 rng(20270103);
    for (const Scene& s : scenes) {
        SCOPED_TRACE(s.name);
        m_fishes.clear();
        auto uniform = [&](float lo, float hi) {
            return std::uniform_real_distribution<float>(lo, hi)(rng);
        };
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        auto point = [&]() {
            if (s.spread < 0.f) return engine::Vec2{uniform(-20.f, 90.f), uniform(-20.f, 90.f)};
            return engine::Vec2{uniform(-s.spread, 1136.f + s.spread),
                                uniform(-s.spread, 640.f + s.spread)};
        };
        for (int f = 0; f < s.fish; ++f) {
            std::vector<CollisionPoint> circles;
            const int n = pick(0, s.maxCircles);  // some fish have none
            for (int c = 0; c < n; ++c)
                circles.push_back({pick(-s.maxOffset, s.maxOffset), pick(-s.maxOffset, s.maxOffset),
                                   pick(0, s.maxRadius)});
            const engine::Vec2 at = point();
            // Whole pixels now and then: centres land on cell borders.
            const bool whole = pick(0, 3) == 0;
            Add(whole ? static_cast<float>(static_cast<int>(at.x)) : at.x,
                whole ? static_cast<float>(static_cast<int>(at.y)) : at.y, uniform(-360.f, 720.f),
                std::move(circles), pick(0, 9) == 0);
        }
        m_grid.build(m_fishes);
        for (int p = 0; p < 400; ++p) ExpectSameAsWalk(point(), radii[p % 7]);
        // Probes right at the fish: most of them touch.
        for (std::size_t i = 0; i < m_fishes.size(); ++i)
            ExpectSameAsWalk(m_fishes[i]->getPosition(), radii[i % 7]);
    }
}

// A probe exactly at radius + probe radius touches; one unit further does
// not. Placed across cell borders and on the screen's edges, where a box
// rounded the wrong way would lose the fish.
TEST_F(FishHitGridTest, ReachIsExactAcrossCellBordersAndEdges) {
    const float cell = static_cast<float>(FishHitGrid::kCellSize);
    struct Case {
        const char* name;
        float fx, fy;  // the fish (one circle of radius 10 on its centre)
        float dx;      // the probe's offset along x at reach 10 + 6
    };
    const Case cases[] = {
        {"probe in the next cell to the right", cell - 8.f, 100.f, 16.f},
        {"probe in the cell to the left", cell + 8.f, 100.f, -16.f},
        {"fish on the left edge, probe off the screen", 0.f, 300.f, -16.f},
        {"fish off the right edge, probe on it", 1140.f, 300.f, -16.f},
        {"fish off the top, probe far above", 500.f, 700.f, 16.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_fishes.clear();
        Add(c.fx, c.fy, 180.f, {{0, 0, 10}});
        m_grid.build(m_fishes);
        const engine::Vec2 touching{c.fx + c.dx, c.fy};
        const engine::Vec2 beyond{c.fx + c.dx + (c.dx > 0 ? 1.f : -1.f), c.fy};
        EXPECT_EQ(ThroughGrid(touching, 6), std::vector<std::uint32_t>{0});
        EXPECT_TRUE(ThroughGrid(beyond, 6).empty());
    }
}

TEST_F(FishHitGridTest, ShadowsAndFishWithoutCirclesAreNeverCandidates) {
    Add(300.f, 300.f, 180.f, {{0, 0, 30}}, /*shadow=*/true);
    Add(300.f, 300.f, 180.f, {});
    Add(300.f, 300.f, 180.f, {{0, 0, 30}});
    m_grid.build(m_fishes);
    std::vector<std::uint32_t> found;
    for (std::uint32_t i : m_grid.near(engine::Vec2{300.f, 300.f}, 5)) found.push_back(i);
    EXPECT_EQ(found, std::vector<std::uint32_t>{2});
}

TEST_F(FishHitGridTest, EmptyAndClearedGridsFindNothing) {
    m_grid.build(m_fishes);
    EXPECT_EQ(m_grid.near(engine::Vec2{568.f, 320.f}, 1000).size(), 0u);
    Add(568.f, 320.f, 180.f, {{0, 0, 30}});
    m_grid.build(m_fishes);
    EXPECT_EQ(m_grid.near(engine::Vec2{568.f, 320.f}, 0).size(), 1u);
    m_grid.clear();
    EXPECT_EQ(m_grid.near(engine::Vec2{568.f, 320.f}, 0).size(), 0u);
}

// The grid holds the circles of its build: the level builds it again when
// the list changes, which builtFrom tells.
TEST_F(FishHitGridTest, BuiltFromTellsAChangedList) {
    Add(100.f, 100.f, 180.f, {{0, 0, 10}});
    m_grid.build(m_fishes);
    EXPECT_TRUE(m_grid.builtFrom(m_fishes));
    Add(200.f, 100.f, 180.f, {{0, 0, 10}});
    EXPECT_FALSE(m_grid.builtFrom(m_fishes));
    m_grid.build(m_fishes);
    EXPECT_TRUE(m_grid.builtFrom(m_fishes));
    FishLayer::FishList other = m_fishes;
    EXPECT_FALSE(m_grid.builtFrom(other));
}

}  // namespace
}  // namespace fishviewtest
