// The spare lists that fish sprites and path actions hand on: room is handed
// back, a big-enough list is preferred, and no more than the limit is kept.
#include <gtest/gtest.h>

#include <vector>

#include "Classes/fishworld/view/SpareBuffers.h"

namespace {

using FishSpace::SpareBuffers;

TEST(SpareBuffersTest, HandsBackRoomPreferringAListBigEnough) {
    SpareBuffers<int> spare(2);
    std::vector<int> small(3, 7);
    std::vector<int> big(100, 7);
    const int* bigRoom = big.data();
    spare.give(small);
    spare.give(big);
    EXPECT_TRUE(small.empty());
    EXPECT_TRUE(big.empty());
    ASSERT_EQ(spare.size(), 2u);

    // The small list is the older one; asking for room for 50 skips it.
    std::vector<int> taken = spare.take(50);
    EXPECT_TRUE(taken.empty());
    EXPECT_EQ(taken.data(), bigRoom);
    EXPECT_GE(taken.capacity(), 100u);
    // None big enough: the one left is grown.
    std::vector<int> grown = spare.take(500);
    EXPECT_GE(grown.capacity(), 500u);
    EXPECT_EQ(spare.size(), 0u);
    // Nothing kept: a new list with the room.
    EXPECT_GE(spare.take(10).capacity(), 10u);
}

TEST(SpareBuffersTest, KeepsNoMoreThanItsLimitAndNoEmptyRoom) {
    SpareBuffers<int> spare(1);
    std::vector<int> none;
    spare.give(none);
    EXPECT_EQ(spare.size(), 0u) << "a list without room is not kept";
    std::vector<int> a(4);
    std::vector<int> b(4);
    spare.give(a);
    spare.give(b);
    EXPECT_EQ(spare.size(), 1u);
    EXPECT_EQ(b.size(), 4u) << "beyond the limit the list stays with its owner";
}

}  // namespace
