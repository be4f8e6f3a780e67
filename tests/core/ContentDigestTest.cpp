// The digests of the data files the rules read, as a session recording stores them.
#include "Classes/core/ContentDigest.h"

#include <gtest/gtest.h>

namespace {

TEST(ContentDigestTest, TableIsByNameWhateverTheOrderOfReading) {
    ContentDigest::clear();
    ContentDigest::note("b.ini", "two");
    ContentDigest::note("a.ini", "one");
    const uint64_t ab = ContentDigest::combined();
    ContentDigest::clear();
    ContentDigest::note("a.ini", "one");
    ContentDigest::note("b.ini", "two");
    EXPECT_EQ(ContentDigest::combined(), ab);
    ASSERT_EQ(ContentDigest::files().size(), 2u);
    EXPECT_EQ(ContentDigest::files().at("a.ini"), ContentDigest::fnv1a("one"));

    const uint64_t before = ContentDigest::version();
    ContentDigest::note("b.ini", "TWO");  // read again with other bytes: the last read wins
    EXPECT_GT(ContentDigest::version(), before);
    EXPECT_NE(ContentDigest::combined(), ab);
    ContentDigest::clear();
    EXPECT_TRUE(ContentDigest::files().empty());
}

}  // namespace
