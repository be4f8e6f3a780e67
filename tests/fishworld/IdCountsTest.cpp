// IdCounts against a plain map of counts: random adds and removes of ids that
// crowd a small table (probe runs that wrap around its end, deletions that
// shift entries back, growth), then a table of simple cases.
#include "Classes/fishworld/IdCounts.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

namespace {

using FishSpace::IdCounts;

TEST(IdCountsTest, AgreesWithAMapOfCountsThroughRandomChurn) {
    std::mt19937 rng(31);
    for (const int idRange : {8, 40, 3000}) {
        SCOPED_TRACE(idRange);
        IdCounts counts(4);  // a 16-slot table, grown as ids arrive
        std::map<int, int> expected;
        std::uniform_int_distribution<int> pick(-idRange / 4, idRange);
        for (int step = 0; step < 20000; ++step) {
            const int id = pick(rng);
            if (rng() % 3 == 0) {
                counts.remove(id);
                auto it = expected.find(id);
                if (it != expected.end() && --it->second == 0) expected.erase(it);
            } else {
                counts.add(id);
                ++expected[id];
            }
            if (step % 97 == 0) {
                for (int probe = -idRange / 4; probe <= idRange; ++probe) {
                    const auto it = expected.find(probe);
                    ASSERT_EQ(counts.count(probe), it == expected.end() ? 0 : it->second)
                        << "id " << probe << " at step " << step;
                }
                ASSERT_EQ(counts.size(), expected.size());
            }
        }
    }
}

TEST(IdCountsTest, SimpleCases) {
    struct Case {
        const char* what;
        std::vector<int> add, remove;
        int id, count;
    };
    const Case cases[] = {
        {"empty", {}, {}, 5, 0},
        {"one", {5}, {}, 5, 1},
        {"twice", {5, 5}, {}, 5, 2},
        {"removed", {5}, {5}, 5, 0},
        {"one of two removed", {5, 5}, {5}, 5, 1},
        {"removing an absent id changes nothing", {5}, {6}, 5, 1},
        {"zero and negative ids", {0, -1, -1}, {0}, -1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IdCounts counts;
        for (int id : c.add) counts.add(id);
        for (int id : c.remove) counts.remove(id);
        EXPECT_EQ(counts.count(c.id), c.count);
        EXPECT_EQ(counts.contains(c.id), c.count > 0);
    }
    IdCounts counts;
    counts.add(1);
    counts.clear();
    EXPECT_EQ(counts.count(1), 0);
    EXPECT_EQ(counts.size(), 0u);
}

}  // namespace
