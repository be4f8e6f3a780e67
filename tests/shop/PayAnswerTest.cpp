// Reading the platform's payment answers: what is accepted and what is
// refused, with the field named.
#include "Classes/shop/rules/PayAnswer.h"

#include <gtest/gtest.h>

namespace {

// Parses payment answers of the form order,channel,product,amount,status and checks both ways: a
// good line fills the fields and text() rebuilds the same line, while a bad one returns false with
// a reason in the third argument.
TEST(PayAnswerTest, ReadsTheFiveFields) {
    PayAnswer a;
    std::string why;
    ASSERT_TRUE(PayAnswer::parse("GPA.1234-5678_9,100,fish.coin.2,499,1", a, why)) << why;
    EXPECT_EQ(a.order, "GPA.1234-5678_9");
    EXPECT_EQ(a.channel, 100);
    EXPECT_EQ(a.productId, "fish.coin.2");
    EXPECT_EQ(a.amount, 499);
    EXPECT_EQ(a.status, 1);
    EXPECT_EQ(a.text(), "GPA.1234-5678_9,100,fish.coin.2,499,1");
}

TEST(PayAnswerTest, RefusesAnswersThatCannotBeRight) {
    // The why column holds only words that must appear in the reason, so a message may be reworded
    // around them. The amount rows are three different failures: a negative, a number too large
    // for 32 bits and a letter after a digit.
    struct Case {
        const char* text;
        const char* why;
    } cases[] = {
        {"", "5 fields"},
        {"A1,100,fish.coin.1,99", "5 fields"},
        {"A1,100,fish.coin.1,99,1,extra", "5 fields"},
        {",100,fish.coin.1,99,1", "order number"},
        {"A1_that_is_far_too_long_for_the_record_x,100,p,1,1", "order number"},
        {"A1__x;DROP,100,fish.coin.1,99,1", "unexpected character"},
        {"A1/../../x,100,fish.coin.1,99,1", "unexpected character"},
        {"A1,102,fish.coin.1,99,1", "channel"},
        {"A1,abc,fish.coin.1,99,1", "channel"},
        {"A1,100,,99,1", "product id"},
        {"A1,100,fish\x01,99,1", "control character"},
        {"A1,100,fish.coin.1,-5,1", "amount"},
        {"A1,100,fish.coin.1,99999999999,1", "amount"},
        {"A1,100,fish.coin.1,9x,1", "amount"},
        {"A1,100,fish.coin.1,99,5", "status"},
        {"A1,100,fish.coin.1,99,", "status"},
    };
    for (const Case& c : cases) {
        // A new answer and reason for each row, so a reason left by the row before cannot satisfy
        // the search.
        PayAnswer a;
        std::string why;
        EXPECT_FALSE(PayAnswer::parse(c.text, a, why)) << c.text;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.text << ": " << why;
    }
}

}  // namespace
