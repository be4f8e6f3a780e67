// The wheel's table: running sums, the lookup by id, and files that switch
// the wheel off with one line instead of drawing wrongly.
#include <gtest/gtest.h>

#include <string>

#include "Classes/bonus/wheel/rules/SpinRatioManager.h"
#include "engine/platform/Log.h"

namespace {

// The ratios are passed as text and copied into the JSON unchanged, so a case can write values
// such as 1.5 or -0.15 exactly as a file would hold them.
std::string item(int id, int type, int count, const char* freeRatio, const char* paidRatio) {
    return "{\"id\":" + std::to_string(id) + ",\"type\":" + std::to_string(type) +
           ",\"count\":" + std::to_string(count) + ",\"freeRatio\":" + freeRatio +
           ",\"paidRatio\":" + paidRatio + "}";
}

// The shipped odds, with one item replaced when `index` >= 0.
std::string table(int index = -1, const std::string& replacement = "") {
    // Each pair is the free ratio, then the paid one. Both columns add up to 1, so replacing one
    // item is enough to push a total above or below it.
    const char* ratios[10][2] = {
        {"0.25", "0.20"}, {"0.20", "0.20"}, {"0.15", "0.15"}, {"0.12", "0.12"}, {"0.08", "0.10"},
        {"0.06", "0.08"}, {"0.03", "0.04"}, {"0.02", "0.03"}, {"0.01", "0.01"}, {"0.08", "0.07"}};
    const int counts[10] = {100, 300, 5, 1000, 20, 3000, 50, 10000, 200, 0};
    const int types[10] = {1, 1, 2, 1, 2, 1, 2, 1, 2, 3};
    std::string s = "{\"items\":[";
    for (int i = 0; i < 10; ++i) {
        if (i > 0) s += ",";
        // The default index of -1 matches no position and leaves the table as shipped. The
        // replacement goes in by position, whatever id it carries.
        s += i == index ? replacement : item(i, types[i], counts[i], ratios[i][0], ratios[i][1]);
    }
    return s + "]}";
}

// Collects the log lines for as long as it lives. The sink is global and holds a pointer to this
// object, so the object must stay where it is until its destructor has put the previous sink back.
struct LogCapture {
    std::vector<std::string> lines;
    engine::LogSink previous;
    LogCapture() {
        previous = engine::setLogSink(
            [this](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    }
    // Being in the destructor, this also runs when an ASSERT leaves the test early.
    ~LogCapture() { engine::setLogSink(previous); }
};

TEST(SpinRatioManagerTest, ShippedOddsBecomeRunningSumsEndingAt10000) {
    SpinRatioManager* m = SpinRatioManager::getInstance();
    ASSERT_TRUE(m->loadFromText(table(), "t.json")) << m->error();
    // Stops here on a wrong size, because the loop below indexes ten items.
    ASSERT_EQ(m->items().size(), 10u);
    // Each entry is the sum of all paid ratios so far, times 10000: 0.20 gives 2000, another 0.20
    // gives 4000, and 0.15 more gives 5500.
    const int paid[] = {2000, 4000, 5500, 6700, 7700, 8500, 8900, 9200, 9300, 10000};
    const int freeSums[] = {2500, 4500, 6000, 7200, 8000, 8600, 8900, 9100, 9200, 10000};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(m->items()[i].paidRatio, paid[i]) << i;
        EXPECT_EQ(m->items()[i].freeRatio, freeSums[i]) << i;
    }
    EXPECT_EQ(m->getSpinItemInfoById(7)->count, 10000);
    EXPECT_EQ(m->getSpinItemInfoById(42)->id, 9);  // unknown id: the last item
}

TEST(SpinRatioManagerTest, MalformedTablesSwitchTheWheelOffWithOneLine) {
    // Each text is wrong in one way, and reason is the part of the log line that names it. In the
    // last case 0.90 takes the place of 0.20, so the paid column comes to 1.70 while the free one
    // stays at 1.
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    } cases[] = {
        {"not JSON", "{\"items\": [", "not JSON"},
        {"no items", "{\"odds\": []}", "no array \"items\""},
        {"nine items", "{\"items\":[" + item(0, 1, 1, "1", "1") + "]}", "holds 1 entries"},
        {"ratio as text",
         table(3, "{\"id\":3,\"type\":1,\"count\":1000,\"freeRatio\":\"0.12\",\"paidRatio\":0.12}"),
         "item 3: \"freeRatio\""},
        {"ratio above 1", table(2, item(2, 2, 5, "0.15", "1.5")), "item 2: \"paidRatio\""},
        {"negative ratio", table(2, item(2, 2, 5, "-0.15", "0.15")), "item 2: \"freeRatio\""},
        {"missing count", table(4, "{\"id\":4,\"type\":2,\"freeRatio\":0.08,\"paidRatio\":0.1}"),
         "item 4: \"count\""},
        {"id beyond the wheel", table(5, item(12, 1, 3000, "0.06", "0.08")), "id 12 is not 0..9"},
        {"unknown type", table(5, item(5, 7, 3000, "0.06", "0.08")), "type 7"},
        {"negative count", table(1, item(1, 1, -300, "0.20", "0.20")), "negative count"},
        {"odds above 1", table(0, item(0, 1, 100, "0.25", "0.90")), "pass 1 in total"},
    };
    SpinRatioManager* m = SpinRatioManager::getInstance();  // loaded before the capture
    for (const Case& c : cases) {
        // A new capture for each case, so the count of one line covers this load alone.
        LogCapture log;
        EXPECT_FALSE(m->loadFromText(c.text, "spin.json")) << c.what;
        EXPECT_FALSE(m->isUsable()) << c.what;
        // A refused load keeps no items, neither those read before the error nor those of an
        // earlier table.
        EXPECT_TRUE(m->items().empty()) << c.what;
        // Fatal on purpose, as the checks below read the first line.
        ASSERT_EQ(log.lines.size(), 1u) << c.what;
        EXPECT_NE(log.lines[0].find("spin.json: "), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.reason), std::string::npos) << c.what << ": " << log.lines[0];
        EXPECT_NE(log.lines[0].find("lucky wheel is off"), std::string::npos) << log.lines[0];
        // On an empty table even id 0 gives null. The fallback to the last item needs items to
        // fall back to, so a caller has to allow for null.
        EXPECT_EQ(m->getSpinItemInfoById(0), nullptr) << c.what;
    }
}

TEST(SpinRatioManagerTest, OddsBelowOneAndIdsOutOfOrderAreKept) {
    SpinRatioManager* m = SpinRatioManager::getInstance();
    EXPECT_TRUE(m->loadFromText(table(9, item(9, 3, 0, "0.0", "0.0")), "t.json"));
    // Without the last item's 0.07 the paid sums stop at 9300. The table is still accepted, and
    // the draw gives the part above the last sum to item 0.
    EXPECT_EQ(m->items().back().paidRatio, 9300);
    // Position 3 now carries id 4, so that id appears twice and id 3 is gone. Its ratios stay at
    // 0.12, which leaves the sums as they were; ids need not match positions or be unique.
    std::string swapped = table(3, item(4, 2, 20, "0.12", "0.12"));
    EXPECT_TRUE(m->loadFromText(swapped, "t.json"));
    EXPECT_EQ(m->getSpinItemInfoById(4)->count, 20);  // the first item with id 4
}

}  // namespace
