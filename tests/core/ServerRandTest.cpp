// The rules' own stream: the C library's 48-bit draws on a state of its own.
#include "Classes/core/ServerRand.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Seeds across the range srand48 takes: zero, small, negative, above 32 bits.
TEST(ServerRandTest, DrawsEqualThoseOfTheSharedStreamWithTheSameSeed) {
    for (long seed : {0L, 1L, 2024L, -1L, -123456789L, 0x7FFFFFFFL, 0x1234567890L}) {
        srand48(seed);
        ServerSrand48(seed);
        for (int i = 0; i < 64; ++i) ASSERT_EQ(ServerLrand48(), lrand48()) << seed << " " << i;
    }
}

TEST(ServerRandTest, SharedStreamDrawsAndReseedsDoNotMoveIt) {
    ServerSrand48(77);
    const long a = ServerLrand48();
    const long b = ServerLrand48();
    ServerSrand48(77);
    EXPECT_EQ(ServerLrand48(), a);
    srand48(5);
    for (int i = 0; i < 10; ++i) (void)lrand48();
    EXPECT_EQ(ServerLrand48(), b);
}

TEST(ServerRandTest, SaveAndRestorePutTheStreamBack) {
    ServerSrand48(9);
    (void)ServerLrand48();
    const ServerRandState saved = ServerRandSave();
    const long next = ServerLrand48();
    (void)ServerLrand48();
    ServerRandRestore(saved);
    EXPECT_EQ(ServerLrand48(), next);
}

}  // namespace
