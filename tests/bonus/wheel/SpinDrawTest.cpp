// The wheel's draw over running sums, its frequencies against the file's
// odds over many seeded spins, and the turns that land the wheel.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Classes/bonus/wheel/rules/SpinDraw.h"
#include "Classes/bonus/wheel/rules/SpinPlan.h"
#include "Classes/bonus/wheel/rules/SpinRatioManager.h"

namespace {

std::vector<SpinItemInfo> paidItems(const std::vector<int>& sums) {
    std::vector<SpinItemInfo> items;
    for (std::size_t i = 0; i < sums.size(); ++i) {
        SpinItemInfo info;
        info.id = static_cast<int>(i);
        info.paidRatio = sums[i];
        info.freeRatio = sums[i];
        items.push_back(info);
    }
    return items;
}

TEST(SpinDrawTest, PickFollowsTheRunningSums) {
    const auto items = paidItems({4000, 7000, 8500, 9300, 9700, 9900, 9950, 9980, 9990, 10000});
    struct Case {
        int r, expected;
    } cases[] = {{0, 0},    {1, 0},    {4000, 0},  {4001, 1}, {7000, 1},
                 {7001, 2}, {9999, 9}, {10000, 9}, {10001, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(SpinDraw::pickIndex(items, SpinDraw::PAID_SPIN, c.r), c.expected) << c.r;
    // Sums ending below 10000 leave the rest to item 0.
    const auto shortSums = paidItems({4000, 7000, 8500, 9300, 9700, 9900, 9950, 9980, 9990, 9995});
    EXPECT_EQ(SpinDraw::pickIndex(shortSums, SpinDraw::PAID_SPIN, 9998), 0);
}

TEST(SpinDrawTest, RatioScalesA31BitDraw) {
    EXPECT_EQ(SpinDraw::ratioOf(0), 0);
    EXPECT_EQ(SpinDraw::ratioOf(1073741824), 5000);   // 2^30 -> half of 10001
    EXPECT_EQ(SpinDraw::ratioOf(2147483647), 10001);  // rounds up in single precision
}

// Over 200 000 seeded spins each item's share stays within 0.5 percentage
// points of its odds in the file, for both columns.
TEST(SpinDrawTest, FrequenciesMatchTheOddsOfBothColumns) {
    SpinRatioManager* m = SpinRatioManager::getInstance();
    ASSERT_TRUE(m->loadFromText(
        R"({"items":[
 {"id":0,"type":1,"count":100,  "freeRatio":0.25,"paidRatio":0.20},
 {"id":1,"type":1,"count":300,  "freeRatio":0.20,"paidRatio":0.20},
 {"id":2,"type":2,"count":5,    "freeRatio":0.15,"paidRatio":0.15},
 {"id":3,"type":1,"count":1000, "freeRatio":0.12,"paidRatio":0.12},
 {"id":4,"type":2,"count":20,   "freeRatio":0.08,"paidRatio":0.10},
 {"id":5,"type":1,"count":3000, "freeRatio":0.06,"paidRatio":0.08},
 {"id":6,"type":2,"count":50,   "freeRatio":0.03,"paidRatio":0.04},
 {"id":7,"type":1,"count":10000,"freeRatio":0.02,"paidRatio":0.03},
 {"id":8,"type":2,"count":200,  "freeRatio":0.01,"paidRatio":0.01},
 {"id":9,"type":3,"count":0,    "freeRatio":0.08,"paidRatio":0.07}]})",
        "odds.json"));
    const double odds[2][10] = {{.25, .20, .15, .12, .08, .06, .03, .02, .01, .08},
                                {.20, .20, .15, .12, .10, .08, .04, .03, .01, .07}};
    constexpr int kSpins = 200000;
    for (int column = 0; column < 2; ++column) {
        const int type = column == 0 ? SpinDraw::FREE_SPIN : SpinDraw::PAID_SPIN;
        SpinDraw draw(20240101u + column);
        int counts[10] = {};
        for (int i = 0; i < kSpins; ++i) ++counts[draw.draw(m->items(), type)];
        for (int id = 0; id < 10; ++id) {
            EXPECT_NEAR(static_cast<double>(counts[id]) / kSpins, odds[column][id], 0.005)
                << "column " << column << " item " << id;
        }
    }
}

TEST(SpinDrawTest, TheSameSeedRepeatsTheSpins) {
    const auto items = paidItems({1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000});
    SpinDraw a(99), b(99);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(a.draw(items, SpinDraw::PAID_SPIN), b.draw(items, SpinDraw::PAID_SPIN));
}

TEST(SpinPlanTest, TurnsLandOnTheDrawnItem) {
    // From rest on item 3 onto item 7: back 108 deg in 0.15 s, then 468 deg in 0.65 s.
    const auto t = SpinPlan::turns(3, 7);
    EXPECT_FLOAT_EQ(t[0].degrees, 1080.f);
    EXPECT_FLOAT_EQ(t[0].seconds, 1.5f);
    EXPECT_EQ(t[0].ease, SpinTurn::SINE_IN);
    EXPECT_FLOAT_EQ(t[1].degrees, 2520.f);
    EXPECT_FLOAT_EQ(t[1].seconds, 1.4f);
    EXPECT_FLOAT_EQ(t[2].degrees, 108.f);
    EXPECT_FLOAT_EQ(t[2].seconds, 0.15f);
    EXPECT_FLOAT_EQ(t[3].degrees, 468.f);
    EXPECT_FLOAT_EQ(t[3].seconds, 0.65f);
    EXPECT_EQ(t[3].ease, SpinTurn::SINE_OUT);
    // Every pair of last and drawn item ends at the drawn item's rest angle.
    for (int last = 0; last < 10; ++last) {
        for (int lucky = 0; lucky < 10; ++lucky) {
            float total = SpinPlan::restAngle(last);
            for (const SpinTurn& turn : SpinPlan::turns(last, lucky)) total += turn.degrees;
            EXPECT_NEAR(std::fmod(total, 360.f), SpinPlan::restAngle(lucky), 1e-3)
                << last << " -> " << lucky;
        }
    }
}

}  // namespace
