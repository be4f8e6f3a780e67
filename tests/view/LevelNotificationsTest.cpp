// The level screen's notification table.
#include "Classes/view/level/LevelNotifications.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks that a dispatched number reaches its own handler and no other, that dispatch returns
// whether one ran, and that kLimit is refused both when registering and when dispatching.
TEST(LevelNotificationsTest, DispatchRunsTheHandlerOfItsNumberOnly) {
    LevelNotifications table;
    std::vector<unsigned short> seen;
    unsigned short lastSize = 0;
    ASSERT_TRUE(table.on(100, [&](const void*, unsigned short size) {
        seen.push_back(100);
        lastSize = size;
    }));
    ASSERT_TRUE(table.on(133, [&](const void*, unsigned short) { seen.push_back(133); }));

    struct Case {
        unsigned short sub;
        bool handled;
    };
    const Case cases[] = {
        {100, true},   // a handler
        {133, true},   // the last notification of the protocol
        {101, false},  // a number the view shows nothing for
        {0, false},
        {LevelNotifications::kLimit - 1, false},
        {LevelNotifications::kLimit, false},  // out of range: refused
        {65535, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sub);
        // Cleared for each case, so the count below covers this dispatch alone.
        seen.clear();
        const unsigned char record[4] = {1, 2, 3, 4};
        EXPECT_EQ(table.dispatch(c.sub, record, sizeof record), c.handled);
        EXPECT_EQ(seen.size(), c.handled ? 1u : 0u);
        // When no handler ran, seen is empty, so its first element may be read only here.
        if (c.handled) {
            EXPECT_EQ(seen[0], c.sub);
        }
    }
    // Only the handler of 100 stores the size, so the 4 comes from the first case.
    EXPECT_EQ(lastSize, 4);
}

TEST(LevelNotificationsTest, ASecondHandlerReplacesTheFirstAndOutOfRangeIsRefused) {
    LevelNotifications table;
    int first = 0;
    int second = 0;
    table.on(112, [&](const void*, unsigned short) { ++first; });
    table.on(112, [&](const void*, unsigned short) { ++second; });
    // Null data with size 0 still has to reach the handler.
    table.dispatch(112, nullptr, 0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(table.has(112));
    EXPECT_FALSE(table.on(LevelNotifications::kLimit, [](const void*, unsigned short) {}));
    EXPECT_FALSE(table.has(LevelNotifications::kLimit));
}

}  // namespace
