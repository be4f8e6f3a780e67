#include "Classes/common/Base64.h"

#include <gtest/gtest.h>

TEST(Base64Test, EncodesLengthsZeroToFiveWithPaddingAndRoundTrips) {
    struct Case {
        const char* plain;
        const char* encoded;
    };
    const Case cases[] = {{"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
                          {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}};
    for (const Case& c : cases) {
        EXPECT_EQ(Base64::encode(c.plain), c.encoded) << c.plain;
        EXPECT_EQ(Base64::decode(c.encoded), c.plain) << c.encoded;
    }
}

// One buffer encoding one text after another (the save's): each result is
// the text's own, whatever was longer before it.
TEST(Base64Test, EncodingIntoAReusedBufferLeavesNothingOfTheTextBefore) {
    std::string out = "stale text from before, longer than any result below";
    for (const char* plain : {"fooba", "", "f", "foob", "fo"}) {
        Base64::encodeInto(plain, std::char_traits<char>::length(plain), out);
        EXPECT_EQ(out, Base64::encode(plain)) << plain;
    }
}

TEST(Base64Test, RoundTripsEveryByteValue) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
    // Steps of 37 give lengths 0, 37, 74 up to 222, whose remainders by 3 run 0, 1, 2 in turn, so
    // each padding form occurs.
    for (std::size_t len = 0; len <= bytes.size(); len += 37) {
        std::string part = bytes.substr(bytes.size() - len);
        EXPECT_EQ(Base64::decode(Base64::encode(part)), part) << len;
    }
    // The explicit length keeps the zero byte, which a plain literal would end at. The bits split
    // into 63, 63, 56 and 0, giving "//4A".
    EXPECT_EQ(Base64::encode(std::string("\xff\xfe\x00", 3)), "//4A");
}

TEST(Base64Test, DecodingStopsAtPaddingOrTheFirstInvalidCharacter) {
    struct Case {
        const char* text;
        const char* plain;
    };
    // Only whole bytes come out: "Zm-_" stops after two characters, 12 bits, which hold one byte,
    // "f".
    const Case cases[] = {
        {"Zm9v=Zm9v", "foo"},                      // "=" ends the value even mid-text
        {"Zm9v!Zm9v", "foo"},                      // so does any character outside the alphabet
        {"Zm9v Zm9v", "foo"}, {"Zm9vYg", "foob"},  // 2 trailing characters give 1 byte
        {"Zm9vYmE", "fooba"},                      // 3 give 2
        {"Zm9vY", "foo"},                          // a lone character gives nothing
        {"Zm-_", "f"},                             // URL-safe characters are not ours
        {"=Zm9v", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Base64::decode(c.text), c.plain) << c.text;
}
