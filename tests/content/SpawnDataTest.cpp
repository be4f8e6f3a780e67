// Swim paths, scripts, line-ups and swatches as shipped: line grammar, paths
// that enter and leave the playfield smoothly, and the look-up rules the
// spawner applies (flags, tables, entry counts, window timing).
#include <cmath>
#include <set>

#include "Catalogue.h"
#include "ContentTest.h"
#include "SpawnData.h"

namespace contenttest {
namespace {

constexpr double kWidth = 1136.0;
constexpr double kHeight = 640.0;

bool onField(double x, double y) {
    return x >= 0 && x <= kWidth && y >= 0 && y <= kHeight;
}

double turn(double a, double b) {
    double d = std::fabs(b - a);
    return d > 180.0 ? 360.0 - d : d;
}

class SpawnDataTest : public ContentTest {
protected:
    static void SetUpTestSuite() {
        if (contentBuilt()) s_data = new SpawnData(loadSpawnData(ehdDir()));
    }
    static void TearDownTestSuite() {
        delete s_data;
        s_data = nullptr;
    }
    static const SpawnData& data() { return *s_data; }
    static SpawnData* s_data;
};
SpawnData* SpawnDataTest::s_data = nullptr;

TEST_F(SpawnDataTest, EveryLineFollowsItsGrammar) {
    EXPECT_TRUE(data().problems.empty()) << joinLines(data().problems);
    std::size_t big = 0, small = 0, task = 0;
    for (const auto& [id, p] : data().paths) {
        big += p.table == Table::Big;
        small += p.table == Table::Small;
        task += p.table == Table::Task;
    }
    EXPECT_GE(big + small + task, 300u) << "several hundred paths";
    EXPECT_GE(small, 30u);
    // Every task that brings its own fish may run at once: at least 12 task paths.
    EXPECT_GE(task, 12u);
    EXPECT_FALSE(data().scripts.empty());
    EXPECT_FALSE(data().lineups.empty());
    EXPECT_FALSE(data().swatches.empty());
}

TEST_F(SpawnDataTest, PathsEnterAndLeaveTheFieldAlongSmoothCurves) {
    for (const auto& [id, p] : data().paths) {
        SCOPED_TRACE("path " + std::to_string(id));
        ASSERT_LT(id, 50000) << "ids from 50000 are drawn mirrored";
        ASSERT_FALSE(p.points.empty());
        EXPECT_GE(p.points.size(), 320u) << "shorter than 8 s";
        EXPECT_LE(p.points.size(), 1600u) << "longer than 40 s";
        EXPECT_FALSE(onField(p.points.front().x, p.points.front().y)) << "starts on screen";
        EXPECT_FALSE(onField(p.points.back().x, p.points.back().y)) << "ends on screen";
        std::size_t visible = 0;
        for (std::size_t i = 0; i < p.points.size(); ++i) {
            const PathPoint& q = p.points[i];
            visible += onField(q.x, q.y);
            EXPECT_GE(q.angle, 0.0);
            ASSERT_LT(q.angle, 360.0);
            if (i == 0) continue;
            const PathPoint& o = p.points[i - 1];
            double dx = q.x - o.x, dy = q.y - o.y;
            double step = std::sqrt(dx * dx + dy * dy);
            // One point per 25 ms frame: no jumps. Rounding to whole units may
            // repeat a point of a slow path once, but a fish never stands still.
            ASSERT_LE(step, 4.5) << "point " << i;
            if (step == 0.0) {
                ASSERT_GE(i, 2u);
                const PathPoint& b = p.points[i - 2];
                ASSERT_FALSE(b.x == o.x && b.y == o.y) << "stands still at point " << i;
            }
            ASSERT_LE(turn(o.angle, q.angle), 4.0) << "heading jumps at point " << i;
            // The heading is the direction of travel, clockwise from up. The
            // chord over ten frames keeps the whole-unit rounding out of it.
            if (i >= 5 && i + 5 < p.points.size()) {
                const PathPoint& from = p.points[i - 5];
                const PathPoint& to = p.points[i + 5];
                double moving = std::atan2(to.x - from.x, to.y - from.y) * 180.0 / M_PI;
                if (moving < 0) moving += 360.0;
                ASSERT_LE(turn(moving, q.angle), 30.0) << "point " << i;
            }
        }
        EXPECT_GT(visible * 4, p.points.size()) << "mostly off screen";
    }
}

TEST_F(SpawnDataTest, ScriptsFindTheirPathsWithTheirOwnFlags) {
    for (const auto& [id, entries] : data().scripts) {
        ASSERT_FALSE(entries.empty()) << "script " << id;
        EXPECT_LE(entries.size(), 32u) << "script " << id;
        for (const ScriptLine& e : entries) {
            EXPECT_GE(e.frame, 1) << "script " << id;
            EXPECT_GE(e.type, 1) << "script " << id;
            EXPECT_LE(e.type, 20) << "script " << id;
            EXPECT_NE(data().lookup(e.path, e.big != 0), nullptr)
                << "script " << id << " path " << e.path << " flag " << e.big;
        }
    }
}

TEST_F(SpawnDataTest, SwatchesSpawnKnownFishOnBigPathsInOrder) {
    std::vector<int> levels = shippedLevels();
    std::vector<std::map<int, CatalogueEntry>> catalogues;
    for (int level : levels) catalogues.push_back(shippedCatalogue(level));
    for (const auto& [id, entries] : data().swatches) {
        SCOPED_TRACE("swatch " + std::to_string(id));
        ASSERT_FALSE(entries.empty());
        for (const SwatchLine& e : entries) {
            EXPECT_GE(e.frame, 1);
            EXPECT_LE(e.frame, 12000);
            if (e.type == 100) {
                auto s = data().scripts.find(e.path);
                ASSERT_NE(s, data().scripts.end()) << "group script " << e.path;
                // A group of 32 entries is never marked finished, so never recycled.
                EXPECT_LE(s->second.size(), 31u) << "group script " << e.path;
                if (e.group != 0) {
                    for (const ScriptLine& m : s->second) {
                        EXPECT_NE(data().lookup(e.group, m.big != 0), nullptr)
                            << "override " << e.group << " for script " << e.path;
                    }
                }
                continue;
            }
            ASSERT_NE(e.path, 0);
            // Swatch singles are created with the big flag: never a small path.
            EXPECT_NE(data().lookup(e.path, true), nullptr) << "path " << e.path;
            EXPECT_LT(e.type, 24) << "task-only fish";
            for (std::size_t i = 0; i < levels.size(); ++i) {
                EXPECT_EQ(catalogues[i].count(e.type), 1u)
                    << "type " << e.type << " missing in level " << levels[i];
            }
        }
    }
}

TEST_F(SpawnDataTest, LineupFormationsFinishInsideTheirWindows) {
    for (const auto& [id, windows] : data().lineups) {
        SCOPED_TRACE("line-up " + std::to_string(id));
        ASSERT_FALSE(windows.empty());
        for (const Window& w : windows) {
            EXPECT_LE(w.end, 12000) << "window past the period";
            EXPECT_FALSE(w.scripts.empty());
            for (const auto& [sid, offset] : w.scripts) {
                auto s = data().scripts.find(sid);
                ASSERT_NE(s, data().scripts.end()) << "script " << sid;
                int last = 0;
                for (const ScriptLine& e : s->second) last = std::max(last, e.frame);
                // Entry frame k fires on line-up frame start + offset + k - 1.
                EXPECT_LE(offset + last - 1, w.end - w.start)
                    << "script " << sid << " is cut off by the window's end";
            }
        }
    }
}

}  // namespace
}  // namespace contenttest
