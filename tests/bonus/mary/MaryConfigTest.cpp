// The slot ring's configuration checks: what is refused, with which line,
// and that a refused configuration never draws a round.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Classes/bonus/mary/MaryControl.h"
#include "bonus/mary/MaryTestSupport.h"
#include "engine/platform/Log.h"

namespace {

using FishSpace::MaryConfig;
using FishSpace::MaryControl;

// One change to a sound configuration and the key its fault must name.
struct ConfigCase {
    const char* name;
    std::function<void(MaryConfig&)> change;
    const char* key;  // empty: the configuration is sound
};

TEST(MaryConfigTest, EachConsistencyRuleIsCheckedWithFileAndKey) {
    // Most limits are tried on both sides: exit type 51 passes and 50 fails, 50 rounds pass and 51
    // fail, and the weights miss 10000 by one in either direction.
    const ConfigCase cases[] = {
        {"sample", [](MaryConfig&) {}, ""},
        {"exit type 51 is enough",
         [](MaryConfig& c) {
             // The ring cell changes with the type; otherwise the new exit would stand on no cell
             // and break another rule.
             c.item[6].cbFishType = 51;
             c.cbRing[8] = 51;
         },
         ""},
        {"an item of type 49 is fine",
         [](MaryConfig& c) {
             c.item[0].cbFishType = 49;
             c.cbRing[1] = 49;
         },
         ""},
        {"50 rounds fit the record", [](MaryConfig& c) { c.wRound = 50; }, ""},
        {"exit type 50", [](MaryConfig& c) { c.item[6].cbFishType = 50; }, "FishType"},
        {"exit type missing", [](MaryConfig& c) { c.item[6].cbFishType = 0; }, "FishType"},
        {"an item of type 50",
         [](MaryConfig& c) {
             // The ring follows here too, so the type is the only thing wrong.
             c.item[2].cbFishType = 50;
             c.cbRing[4] = 50;
         },
         "FishType"},
        {"an item of type 0", [](MaryConfig& c) { c.item[3].cbFishType = 0; }, "FishType"},
        {"an item on no ring cell", [](MaryConfig& c) { c.item[5].cbFishType = 19; },
         "FishPosition"},
        {"the exit on no ring cell",
         [](MaryConfig& c) {
             // Both cells are overwritten, as one remaining exit cell would be enough to pass.
             c.cbRing[8] = 3;
             c.cbRing[18] = 3;
         },
         "FishPosition"},
        {"weights short of 10000", [](MaryConfig& c) { c.item[0].wRate = 2599; }, "FishMulity"},
        {"weights over 10000", [](MaryConfig& c) { c.item[6].wRate = 701; }, "FishMulity"},
        {"51 rounds", [](MaryConfig& c) { c.wRound = 51; }, "FishRound"},
        {"no rounds", [](MaryConfig& c) { c.wRound = 0; }, "FishRound"},
    };
    for (const ConfigCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh sample for each case, so changes do not add up.
        MaryConfig cfg = marytest::SampleConfig();
        c.change(cfg);
        // Checked before the log capture starts, so the lines counted below come from the
        // constructor and later calls.
        const std::string fault = FishSpace::CheckMaryConfig(cfg);
        engine::ScopedLogCapture log;
        MaryControl mary(cfg, "fish_config.ini");
        if (*c.key == '\0') {
            EXPECT_EQ(fault, "");
            EXPECT_TRUE(mary.usable());
            EXPECT_TRUE(log.lines().empty());
            continue;
        }
        // rfind with position 0 can match only at the start, so the fault text must begin with the
        // key.
        EXPECT_EQ(fault.rfind(c.key, 0), 0u) << fault;
        EXPECT_FALSE(mary.usable());
        // One line naming the file, the section and the key.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
        EXPECT_NE(log.lines()[0].text.find("fish_config.ini: [MARY2] " + std::string(c.key)),
                  std::string::npos)
            << log.lines()[0].text;
        // Refused: the game never becomes pending, so no round is drawn.
        EXPECT_FALSE(mary.Active(20));
        EXPECT_FALSE(mary.isActive());
    }
}

TEST(MaryConfigTest, AnUnreadFileIsRefusedWithoutASecondLine) {
    // No file at all: its loader has said so once; the game is off quietly.
    engine::ScopedLogCapture log;
    // The last argument says the file was not read. The empty configuration is refused just the
    // same, but without a line of its own.
    MaryControl mary(MaryConfig{}, "fish_config.ini", false);
    EXPECT_FALSE(mary.usable());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(mary.Active(10));
}

}  // namespace
