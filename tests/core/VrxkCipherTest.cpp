/*
 * Checks an in-place XOR with a repeating 16-byte key, and the order in which the process-wide key
 * is chosen: one set in code, then FISH_VRXK_KEY, then the default. Cases that change the variable
 * call resetVrxkKey before asking for the key, so that it is resolved anew.
 */
#include "engine/platform/VrxkCipher.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Restores the process key after each case.
class VrxkCipherTest : public ::testing::Test {
protected:
    void TearDown() override {
        ::unsetenv("FISH_VRXK_KEY");
        // Comes after the variable is removed, so the next case cannot pick up this one's key.
        engine::resetVrxkKey();
    }
};

TEST_F(VrxkCipherTest, ByteIsXoredWithKeyByteIndexModSixteen) {
    engine::VrxkKey key{};
    for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<unsigned char>(i + 1);
    // Zero bytes turn into the key itself, so the output shows which key byte was used: byte 16
    // gives 1 again, byte 39 gives 8.
    std::vector<unsigned char> data(40, 0);
    engine::vrxkApply(data.data(), data.size(), key);
    for (std::size_t i = 0; i < data.size(); ++i) EXPECT_EQ(data[i], (i % 16) + 1) << i;
}

TEST_F(VrxkCipherTest, RoundTripRestoresTheBytes) {
    std::string text = "[CONFIG]\nSysPump = 5\n\x01\xff tail of odd length";
    std::string work = text;
    engine::vrxkApply(work.data(), work.size());
    EXPECT_NE(work, text);
    engine::vrxkApply(work.data(), work.size());
    EXPECT_EQ(work, text);
}

TEST_F(VrxkCipherTest, KeyResolutionSettingThenEnvironmentThenDefault) {
    EXPECT_EQ(engine::vrxkKey(), engine::vrxkDefaultKey());

    ::setenv("FISH_VRXK_KEY", "00112233445566778899AABBCCDDEEff", 1);
    engine::resetVrxkKey();
    engine::VrxkKey fromEnv = engine::vrxkKey();
    EXPECT_EQ(fromEnv[0], 0x00);
    EXPECT_EQ(fromEnv[1], 0x11);
    // The last pair is in lower case, so both cases of hex digit are accepted.
    EXPECT_EQ(fromEnv[15], 0xff);

    engine::VrxkKey set{};
    set.fill(0x42);
    engine::setVrxkKey(set);
    EXPECT_EQ(engine::vrxkKey(), set);
}

TEST_F(VrxkCipherTest, MalformedEnvironmentKeyFallsBackToDefault) {
    // One is too short, one ends in a character that is not hex, one has 34 digits instead of 32.
    for (const char* bad :
         {"abc", "00112233445566778899AABBCCDDEEfg", "00112233445566778899AABBCCDDEEff00"}) {
        ::setenv("FISH_VRXK_KEY", bad, 1);
        engine::resetVrxkKey();
        EXPECT_EQ(engine::vrxkKey(), engine::vrxkDefaultKey()) << bad;
    }
}

}  // namespace
