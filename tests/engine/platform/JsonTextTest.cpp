/*
 * Checks that engine::parseJsonText bounds nesting, whichever reader settings the caller passes,
 * and that a refusal leaves an error text and a null root.
 */
#include "engine/platform/JsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Nested("[", "]", 2) gives "[[]]"; an empty close leaves the text unclosed.
std::string Nested(const std::string& open, const std::string& close, int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

TEST(JsonTextTest, NestingUpToTheLimitParsesAndDeeperFailsWithAReason) {
    Json::Value root;
    std::string errors;
    EXPECT_TRUE(engine::parseJsonText(Nested("[", "]", engine::kJsonMaxDepth - 1), root, errors))
        << errors;
    struct Case {
        std::string open, close;
        int depth;
    } cases[] = {{"[", "]", engine::kJsonMaxDepth + 2},
                 {"{\"a\":", "}", engine::kJsonMaxDepth + 2},
                 {"[", "", 100000},
                 {"{\"a\":", "", 100000}};
    for (const Case& c : cases) {
        // Given a number first, so that the null check shows the failed parse reset it.
        root = 7;
        EXPECT_FALSE(engine::parseJsonText(Nested(c.open, c.close, c.depth), root, errors))
            << c.open << c.depth;
        EXPECT_FALSE(errors.empty());
        EXPECT_TRUE(root.isNull());
    }
}

TEST(JsonTextTest, BuilderSettingsAreKeptAndAHigherStackLimitIsCapped) {
    Json::CharReaderBuilder strict;
    strict["failIfExtra"] = true;
    // This limit would let the 5000 levels below through, so their refusal shows that it was
    // lowered. The "{} x" pair shows that failIfExtra still counts: the same text passes without
    // it.
    strict["stackLimit"] = 100000;
    Json::Value root;
    std::string errors;
    EXPECT_FALSE(engine::parseJsonText("{} x", root, errors, strict));
    EXPECT_TRUE(engine::parseJsonText("{} x", root, errors));
    EXPECT_FALSE(engine::parseJsonText(Nested("[", "]", 5000), root, errors, strict));
}

}  // namespace
