/*
 * Checks how raw notification bytes are turned into named text fields and how two notifications
 * are compared. Records are built as structs, copied byte for byte into strings and looked up by
 * field name in the result.
 */
#include "Classes/server/replay/NotificationText.h"

#include <gtest/gtest.h>

#include <cstring>

#include "Classes/core/CMD_Fish.h"

using namespace FishSpace;

namespace {

// Returns the first match. A missing field gives "(absent)" instead of failing, so a test can also
// expect that a field is not listed.
std::string Value(const std::vector<std::pair<std::string, std::string>>& fields,
                  const std::string& name) {
    for (const auto& [n, v] : fields)
        if (n == name) return v;
    return "(absent)";
}

TEST(NotificationTextTest, FishDeadListsHeaderAndEveryFish) {
    CMD_S_FishDead dead{};
    dead.wBulletID = 9;
    dead.lWinScore = 60;
    dead.wDeadCount = 2;
    dead.fish[1].iFishID = 300;
    dead.fish[1].iMemberIndex = 4;
    // sizeFor(2) ends the bytes after the second fish, so fish[2] must not be listed.
    std::string bytes(reinterpret_cast<const char*>(&dead), CMD_S_FishDead::sizeFor(2));
    const auto f = NotificationFields(SUB_S_FISH_DEAD, bytes);
    EXPECT_EQ(Value(f, "wBulletID"), "9");
    EXPECT_EQ(Value(f, "lWinScore"), "60");
    EXPECT_EQ(Value(f, "fish[1].iFishID"), "300");
    EXPECT_EQ(Value(f, "fish[1].iMemberIndex"), "4");
    EXPECT_EQ(Value(f, "fish[2].iFishID"), "(absent)");
}

TEST(NotificationTextTest, UnknownOrMisSizedRecordsComeOutAsWords) {
    // The length is passed because the zero bytes would otherwise end the string early. Five bytes
    // split into one little-endian word, 1, and a leftover byte, 7.
    const std::string five("\x01\x00\x00\x00\x07", 5);
    for (uint16_t sub : {uint16_t{99}, SUB_S_TIDE}) {  // unknown; the tide is 2 bytes
        const auto f = NotificationFields(sub, five);
        EXPECT_EQ(Value(f, "size"), "5") << sub;
        EXPECT_EQ(Value(f, "word@0"), "1") << sub;
        EXPECT_EQ(Value(f, "byte@4"), "7") << sub;
    }
    EXPECT_EQ(NotificationName(99), "notification 99");
}

TEST(NotificationTextTest, ComparisonMarksOnlyTheDifferingFields) {
    CMD_S_TaskNotice a{3, 11, 5}, b{3, 12, 5};
    // Only the middle byte differs, 11 against 12, so its line alone gets the star and its
    // neighbours keep two spaces.
    const std::string text =
        CompareNotifications(SUB_S_TASK_NOTICE, std::string(reinterpret_cast<const char*>(&a), 3),
                             SUB_S_TASK_NOTICE, std::string(reinterpret_cast<const char*>(&b), 3));
    EXPECT_NE(text.find("* cbFishType"), std::string::npos) << text;
    EXPECT_NE(text.find("  cbTaskID"), std::string::npos) << text;
    EXPECT_NE(text.find("  cbNoticeTime"), std::string::npos) << text;
}

}  // namespace
