// The task-kind table: every id's classes, pool and picture as the task
// rules, the accounts and the fish layer rely on them.
#include <gtest/gtest.h>

#include <set>

#include "Classes/core/TaskKindTraits.h"

namespace {

using namespace FishSpace;

// The loop runs past both ends of the table: -1 and 26 to 30 are not task ids and must fall in no
// class. The sets are the expected answer for each id, so a new or reclassified task has to be
// entered here too.
TEST(TaskKindTraitsTest, ClassesOfEveryId) {
    const std::set<int> bosses = {6, 11, 12, 13, 19, 23};
    const std::set<int> formations = {3, 10, 14, 15, 16, 18, 20, 21, 22};
    const std::set<int> bombs = {0, 4, 5};
    const std::set<int> ownPath = {0, 2, 5, 9, 24, 25};
    for (int t = -1; t <= 30; ++t) {
        SCOPED_TRACE(t);
        const bool boss = bosses.count(t) != 0;
        const bool formation = formations.count(t) != 0;
        EXPECT_EQ(IsBossTask(t), boss);
        EXPECT_EQ(IsFormationTask(t), formation);
        EXPECT_EQ(IsBombTask(t), bombs.count(t) != 0);
        // Bosses and formations have a path of their own without being listed in ownPath: 6
        // qualifies as a boss, 24 through the set, while bomb 4 has none.
        EXPECT_EQ(HasOwnTaskPath(t), ownPath.count(t) != 0 || boss || formation);
        // The bosses and only they offer the compare game.
        EXPECT_EQ(TaskTraitsOf(t).bonus == TaskBonus::kCompareOffer, boss);
    }
}

TEST(TaskKindTraitsTest, PoolsOfEveryId) {
    // Many-fish 0, double 1, bomb 2, slot ring 3, none 255.
    const int pools[kTaskCount] = {2,   0, 1, 0, 0, 2, 255, 255, 255, 255, 0,   255, 255,
                                   255, 0, 0, 0, 0, 0, 255, 0,   0,   0,   255, 3,   255};
    // The array index is the task id. If kTaskCount grows without a new value in the list, C++
    // fills the gap with 0 and the test expects the many-fish pool for that id.
    for (int t = 0; t < kTaskCount; ++t) EXPECT_EQ(TaskAccountOf(t), pools[t]) << t;
    EXPECT_EQ(TaskAccountOf(26), 255);
    EXPECT_EQ(TaskAccountOf(255), 255);
}

TEST(TaskKindTraitsTest, PicturesOfTheFishLayer) {
    struct Case {
        int task;
        TaskPicture picture;
    };
    // Picture and class are separate: 25 is drawn as kBoss although IsBossTask is false for it.
    // The id 117 lies outside the table and gets no picture.
    const Case cases[] = {
        {0, TaskPicture::kSingle},  {1, TaskPicture::kMarker},  {4, TaskPicture::kBombMarker},
        {3, TaskPicture::kCopies},  {7, TaskPicture::kChest},   {8, TaskPicture::kNone},
        {9, TaskPicture::kSingle},  {17, TaskPicture::kMarker}, {18, TaskPicture::kComposite},
        {24, TaskPicture::kSingle}, {25, TaskPicture::kBoss},   {117, TaskPicture::kNone},
    };
    for (const Case& c : cases) EXPECT_EQ(TaskTraitsOf(c.task).picture, c.picture) << c.task;
    EXPECT_EQ(TaskTraitsOf(TASK_MARY).bonus, TaskBonus::kSlotRing);
    EXPECT_EQ(TaskTraitsOf(TASK_JINCHAN).sound, TaskSound::kBossMusic);
}

}  // namespace
