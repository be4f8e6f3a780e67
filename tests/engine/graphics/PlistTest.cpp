/*
 * Feeds property-list text to engine::parsePlist and checks the resulting value tree, the number
 * conversions, the geometry string parsers and the refusals. Most input is parsed straight from
 * memory, and the last test goes through readPlistFile with a file on disk. A refusal shows up
 * twice, as a false return and as a log line of the form "name:line: reason", so a
 * ScopedLogCapture has to exist before the call whose message it checks.
 */
#include <gtest/gtest.h>

#include <limits>

#include "GraphicsFixtures.h"
#include "engine/graphics/Plist.h"
#include "engine/platform/Log.h"

namespace {

// Holds one entry for each kind of value. "asText" is a number written as a string and "blob" is
// the base64 form of "hello". "name" has to stay the first key, because the file-order check looks
// at the front entry.
const char* kSample = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>name</key><string>sheet</string>
    <key>count</key><integer>12</integer>
    <key>delay</key><real>0.125</real>
    <key>asText</key><string>2.5</string>
    <key>on</key><true/>
    <key>off</key><false/>
    <key>list</key>
    <array><string>a.png</string><string>b.png</string></array>
    <key>nested</key><dict><key>frame</key><string>{{1,2},{30,40}}</string></dict>
    <key>blob</key><data>aGVsbG8=</data>
</dict>
</plist>
)";

TEST(PlistTest, ReadsEveryValueKindInFileOrder) {
    engine::PlistValue root;
    ASSERT_TRUE(engine::parsePlist(kSample, "sample.plist", root));
    ASSERT_TRUE(root.isDict());
    EXPECT_EQ(root.entries().front().first, "name");
    EXPECT_EQ(root["name"].asString(), "sheet");
    EXPECT_EQ(root["count"].asInt(), 12);
    EXPECT_DOUBLE_EQ(root["delay"].asDouble(), 0.125);
    EXPECT_FLOAT_EQ(root["asText"].asFloat(), 2.5f);
    EXPECT_TRUE(root["on"].asBool());
    // The fallback is true here, so a false result can only come from the stored value.
    EXPECT_FALSE(root["off"].asBool(true));
    ASSERT_EQ(root["list"].size(), 2u);
    EXPECT_EQ(root["list"].items()[1].asString(), "b.png");
    EXPECT_EQ(root["nested"]["frame"].asString(), "{{1,2},{30,40}}");
    EXPECT_TRUE(root["missing"].isNull());
    // A missing key gives a null value instead of an error, and the conversion then hands back the
    // caller's default.
    EXPECT_EQ(root["missing"].asInt(7), 7);
    std::string blob;
    // A data element is kept as its base64 text, so turning it into bytes is a separate step for
    // the caller.
    ASSERT_TRUE(engine::decodeBase64(root["blob"].asString(), blob));
    EXPECT_EQ(blob, "hello");
}

TEST(PlistTest, OutOfRangeNumbersSaturateWhenReadAsInt) {
    // Casting a double to an int that cannot hold it is undefined in C++, so values beyond the
    // range are held to the nearest limit. NaN has no nearest limit and gives the default, and
    // 12.9 loses its fraction and becomes 12.
    EXPECT_EQ(engine::PlistValue::makeString("1e20").asInt(), std::numeric_limits<int>::max());
    EXPECT_EQ(engine::PlistValue::makeReal(-1e20).asInt(), std::numeric_limits<int>::min());
    EXPECT_EQ(engine::PlistValue::makeString("nan").asInt(5), 5);
    EXPECT_EQ(engine::PlistValue::makeReal(12.9).asInt(), 12);
}

TEST(PlistTest, GeometryStrings) {
    float x = 0, y = 0, w = 0, h = 0;
    EXPECT_TRUE(engine::parsePlistRect("{{1,2},{30,40}}", x, y, w, h));
    EXPECT_EQ(x, 1);
    EXPECT_EQ(h, 40);
    EXPECT_TRUE(engine::parsePlistPoint("{ -1.5, 2 }", x, y));
    EXPECT_FLOAT_EQ(x, -1.5f);
    // The count of numbers has to match exactly: a point with one or three numbers is refused, and
    // so is a rect with one part that is not a number.
    EXPECT_FALSE(engine::parsePlistPoint("{1}", x, y));
    EXPECT_FALSE(engine::parsePlistRect("{{1,2},{3,x}}", x, y, w, h));
    EXPECT_FALSE(engine::parsePlistPoint("{1,2,3}", x, y));
}

TEST(PlistTest, BadInputNamesFileLineAndReason) {
    struct Case {
        const char* xml;
        const char* expected;
    } cases[] = {
        {"<plist>\n<dict>\n<key>a</key>\n</dict></plist>", "bad.plist:3: key without value: a"},
        {"<plist>\n<dict>\n<string>x</string>\n</dict></plist>",
         "bad.plist:3: expected <key> in <dict>, found <string>"},
        {"<plist><dict>\n\n<key>a</key><integer>1x</integer></dict></plist>",
         "bad.plist:3: bad number: 1x"},
        {"<plist><dict><key>a</key>\n<colour/></dict></plist>",
         "bad.plist:2: unknown element <colour>"},
        {"<plist><dict><key>a</key><integer>1e30</integer></dict></plist>",
         "bad.plist:1: bad number: 1e30"},
        {"<dict></dict>", "bad.plist:1: not a property list"},
        {"<plist><dict>\n<key>a</key>", "bad.plist:2:"},
    };
    for (const auto& c : cases) {
        engine::ScopedLogCapture log;
        engine::PlistValue v;
        EXPECT_FALSE(engine::parsePlist(c.xml, "bad.plist", v)) << c.xml;
        EXPECT_TRUE(log.contains(c.expected))
            << c.xml << " -> " << (log.lines().empty() ? "" : log.lines()[0].text);
        // One bad document gives one line, even when the error lies inside nested elements.
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

TEST(PlistTest, NestingIsBoundedSoDeepInputFailsInsteadOfRunningTheStackOut) {
    auto nested = [](int depth) {
        std::string xml = "<plist>";
        for (int i = 0; i < depth; ++i) xml += "<array>";
        for (int i = 0; i < depth; ++i) xml += "</array>";
        return xml + "</plist>";
    };
    engine::PlistValue v;
    EXPECT_TRUE(engine::parsePlist(nested(engine::kPlistMaxDepth), "deep.plist", v));
    // The first depth pins the exact boundary, and the second is deep enough to show that parsing
    // stops at the limit instead of following the input down.
    for (int depth : {engine::kPlistMaxDepth + 1, 30000}) {
        engine::ScopedLogCapture log;
        EXPECT_FALSE(engine::parsePlist(nested(depth), "deep.plist", v)) << depth;
        ASSERT_EQ(log.lines().size(), 1u) << depth;
        // The 64 is written out here while the depths come from kPlistMaxDepth, so a change of the
        // limit has to look at both.
        EXPECT_NE(log.lines()[0].text.find("deep.plist:1: nested deeper than 64"),
                  std::string::npos)
            << log.lines()[0].text;
    }
}

TEST(PlistTest, FilesAreReadThroughTheSearchPaths) {
    fishtest::ResourceDir dir;
    dir.write("x.plist", kSample);
    engine::PlistValue v;
    EXPECT_TRUE(engine::readPlistFile("x.plist", v));
    EXPECT_EQ(v["count"].asInt(), 12);
    engine::ScopedLogCapture log;
    EXPECT_FALSE(engine::readPlistFile("nothing.plist", v));
    EXPECT_TRUE(log.contains("nothing.plist:0: file not found"));
}

}  // namespace
