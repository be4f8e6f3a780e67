// Fixture of the content tests: skips when the content was not generated and
// gives each test the shipped files through the game's search path.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "IniCheck.h"
#include "ShippedFiles.h"

namespace contenttest {

class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!contentBuilt()) GTEST_SKIP() << "no generated content in " << ehdDir();
    }

    // Reads a shipped INI file into a strict checker; fails the test when missing.
    static IniCheck ini(const std::string& name, bool allowNotes = false) {
        std::string text;
        EXPECT_TRUE(readShipped(name, text)) << name << " missing";
        return IniCheck(name, text, allowNotes);
    }
};

// Problems joined one per line, for failure messages.
inline std::string joinLines(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& l : v) s += l + "\n";
    return s;
}

}  // namespace contenttest
