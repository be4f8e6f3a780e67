// "fish_config.ini" and its fallback "fish_config_temp.ini": every section
// and key the rules read, the capacities of the lists, and the consistency
// the bonus games and daily tasks rely on.
#include <numeric>
#include <set>

#include "Catalogue.h"
#include "ContentTest.h"

namespace contenttest {
namespace {

// Gives each test the parsed "fish_config.ini" and two readers that report a bad entry with its
// section and key.
class ConfigTest : public ContentTest {
protected:
    // A skip in the base SetUp only leaves that function, so it has to be checked here before the
    // file is read.
    void SetUp() override {
        ContentTest::SetUp();
        if (IsSkipped()) return;
        m_cfg = std::make_unique<IniCheck>(ini("fish_config.ini", true));
    }
    // A wrong length is reported but the list is still returned. Callers that index into it must
    // first stop the test with an ASSERT on the size.
    std::vector<long long> list(const char* section, const std::string& key, std::size_t size) {
        std::vector<long long> v = m_cfg->list(section, key);
        EXPECT_EQ(v.size(), size) << section << " " << key;
        return v;
    }
    // An absent or non-integer value fails the test and counts as 0, so the caller can carry on.
    long long value(const char* section, const std::string& key) {
        std::optional<long long> v = m_cfg->integer(section, key);
        EXPECT_TRUE(v.has_value()) << section << " " << key;
        return v.value_or(0);
    }
    std::unique_ptr<IniCheck> m_cfg;
};

TEST_F(ConfigTest, FallbackIsTheSameFileAndEveryLineReads) {
    std::string a, b;
    ASSERT_TRUE(readShipped("fish_config.ini", a));
    ASSERT_TRUE(readShipped("fish_config_temp.ini", b));
    EXPECT_EQ(a, b);
    EXPECT_TRUE(m_cfg->problems().empty()) << joinLines(m_cfg->problems());
    for (const std::string& line : splitLines(a)) {
        // Lists of the configuration are read through 511-character buffers.
        std::size_t eq = line.find('=');
        // Only the part after the equals sign counts towards the limit: a line of 520 characters
        // with the sign at index 8 has a value of exactly 511 and passes.
        if (eq != std::string::npos) {
            EXPECT_LE(line.size() - eq - 1, 511u) << line;
        }
    }
}

// Only the presence of the keys is checked here. Lengths, ranges and order of the values are left
// to the tests below.
TEST_F(ConfigTest, EverySectionHoldsItsKeys) {
    const std::map<std::string, std::vector<std::string>> keys = {
        {"CONFIG", {"SysPump",           "KeyPump",         "BigPump",         "PearlRate",
                    "PayBigRate",        "SceneOutTime",    "LowSend",         "PearlPump1000",
                    "PearlPump10000",    "Landed",          "InitScore",       "InitPearl",
                    "CompareWin1",       "CompareWin2",     "CompareWin3",     "CompareWin4",
                    "CompareSection1",   "CompareSection2", "CompareSection3", "CompareInto",
                    "CompareLockCannon", "kf_email",        "open_gift",       "open_gift_pack",
                    "Score_Color",       "LowReceiveTime2", "LowReceiveGold",  "LowReceivePearl",
                    "LowReceivePush",    "LevelUpGold1",    "LevelUpPearl1",   "PayRate"}},
        {"HOUSE", {"ManyFishPump", "DoublePump", "BombPump", "MaryPump", "Init"}},
        {"TASK",
         {"NoneFrame", "NetWaitFrame", "MinRoomHouseCannon", "RoomHouseThreshold", "BossInterval",
          "DoubleThreshold", "MaryThreshold", "ScopeBombThreshold", "FlopChestThreshold",
          "SpecialFishNoticeTime"}},
        {"BIGFISH",
         {"InitOpenScope", "OpenRate", "NextScopeMulity", "InitCLean", "AddRateMulity",
          "BigFishLife", "DayLimit"}},
        {"JINCHAN",
         {"fish_type", "fish_seq", "win_rate", "user_type_rate", "new_limit", "type_5_rate"}},
        {"MARY2", {"FishPosition", "FishType", "FishMulity", "FishMiniMulity", "FishRound"}},
    };
    for (const auto& [section, names] : keys) {
        for (const std::string& k : names) {
            EXPECT_TRUE(m_cfg->get(section, k).has_value()) << section << " " << k;
        }
    }
    // Numbered keys are a name with the index appended, such as "CdTime3".
    for (int i = 1; i <= 5; ++i) {
        for (const char* k : {"Time", "Pearl", "CdTime"}) {
            EXPECT_TRUE(m_cfg->get("SKILL", k + std::to_string(i))) << k << i;
        }
    }
    for (int i = 1; i <= 9; ++i) {
        for (const char* k : {"Cannon", "FishMulity", "FishNum", "SceneCannon"}) {
            EXPECT_TRUE(m_cfg->get("EVERYTASK", k + std::to_string(i))) << k << i;
        }
    }
    // The VIP levels start at 0, unlike the skills and daily tasks, so there are ten keys.
    for (int i = 0; i <= 9; ++i) {
        EXPECT_TRUE(m_cfg->get("VIPLV", "vip_" + std::to_string(i)));
    }
}

// List lengths must match exactly, because a short list fails as much as a long one. The order
// checks with is_sorted accept equal neighbours, while the section bounds and the VIP levels must
// rise strictly.
TEST_F(ConfigTest, ListsFitTheirFieldsAndBoundsAscend) {
    list("CONFIG", "Landed", 7);
    std::vector<long long> colour = list("CONFIG", "Score_Color", 4);
    EXPECT_TRUE(std::is_sorted(colour.begin(), colour.end()));
    std::vector<long long> hours = list("CONFIG", "LowReceiveTime2", 12);
    for (long long h : hours) {
        EXPECT_LT(h, 24);
    }
    list("CONFIG", "LowReceiveGold", 12);
    list("CONFIG", "LowReceivePearl", 12);
    for (long long p : list("CONFIG", "LowReceivePush", 12)) {
        EXPECT_TRUE(p == 0 || p == 1);
    }
    std::vector<long long> gold = list("CONFIG", "LevelUpGold1", 45);
    EXPECT_TRUE(std::is_sorted(gold.begin(), gold.end())) << "level-up coins never shrink";
    list("CONFIG", "LevelUpPearl1", 45);
    // The three section bounds must differ, so that none of the ranges between them is empty.
    EXPECT_LT(value("CONFIG", "CompareSection1"), value("CONFIG", "CompareSection2"));
    EXPECT_LT(value("CONFIG", "CompareSection2"), value("CONFIG", "CompareSection3"));
    for (int i = 1; i <= 4; ++i) {
        EXPECT_LE(value("CONFIG", "CompareWin" + std::to_string(i)), 100);
    }
    EXPECT_EQ(m_cfg->get("CONFIG", "open_gift").value_or(""), "false");
    list("HOUSE", "Init", 4);
    // 255 is the largest value that one byte can carry.
    EXPECT_LT(value("TASK", "SpecialFishNoticeTime"), 256) << "sent in one byte";
    std::vector<long long> scope = list("BIGFISH", "InitOpenScope", 2);
    // The size is asserted before indexing, as list() itself does not stop the test.
    ASSERT_EQ(scope.size(), 2u);
    EXPECT_GT(scope[1], scope[0]) << "the step draw divides by the difference";
    EXPECT_GE(value("BIGFISH", "BigFishLife"), 1);
    std::vector<long long> day = list("BIGFISH", "DayLimit", 2);
    ASSERT_EQ(day.size(), 2u);
    // Equal limits are allowed, unlike in InitOpenScope, where the difference is a divisor.
    EXPECT_LE(day[0], day[1]);
    // OpenRate is a decimal fraction read with strtod, not a percent.
    double rate = std::stod(m_cfg->get("BIGFISH", "OpenRate").value_or("0"));
    EXPECT_GT(rate, 0.0);
    EXPECT_LT(rate, 1.0);
    // Starting below zero lets the required 0 of vip_0 pass the same strict comparison that the
    // later levels go through.
    long long lastVip = -1;
    for (int i = 0; i <= 9; ++i) {
        std::vector<long long> v = list("VIPLV", "vip_" + std::to_string(i), 3);
        ASSERT_EQ(v.size(), 3u);
        if (i == 0) {
            EXPECT_EQ(v[0], 0);
        }
        EXPECT_GT(v[0], lastVip);
        lastVip = v[0];
    }
    // The pump shares leave most of every bet for the kill rule.
    long long pump = value("CONFIG", "SysPump") + value("HOUSE", "ManyFishPump") +
                     value("HOUSE", "DoublePump") + value("HOUSE", "BombPump") +
                     value("HOUSE", "MaryPump");
    // The five shares are added up because they are all taken from the same bet. Shares of 2, 1,
    // 1, 1 and 1 give 6 and pass, while one share of 11 alone would fail.
    EXPECT_GT(pump, 0);
    EXPECT_LE(pump, 10);
}

// Each of the nine kinds must ask for a fish that a player can really meet. The test combines the
// kind's multiple range, the cannon locks of the scenes and the fish catalogue of each level.
TEST_F(ConfigTest, DailyTaskKindsCanBeDrawnInTheirScenes) {
    IniCheck lock = ini("lock.ini");
    std::vector<int> levels = shippedLevels();
    long long lastCannon = 0;
    for (int k = 1; k <= 9; ++k) {
        std::string n = std::to_string(k);
        long long cannon = value("EVERYTASK", "Cannon" + n);
        // Cannons must rise strictly from one kind to the next, and the first must be above 0.
        EXPECT_GT(cannon, lastCannon) << "kind " << k;
        lastCannon = cannon;
        std::vector<long long> mul = list("EVERYTASK", "FishMulity" + n, 2);
        std::vector<long long> num = list("EVERYTASK", "FishNum" + n, 2);
        ASSERT_EQ(mul.size() + num.size(), 4u);
        // Task pictures carry multiple 1: a range from 2 up never draws them.
        EXPECT_GE(mul[0], 2);
        EXPECT_LE(mul[0], mul[1]);
        EXPECT_GE(num[0], 1);
        EXPECT_LE(num[0], num[1]);
        long long sceneCannon = value("EVERYTASK", "SceneCannon" + n);
        // The second number of a scene's lock entry is the cannon it requires. Scene 1 has to be
        // within reach, so every kind has at least one scene to draw from.
        EXPECT_GE(sceneCannon, lock.list("SCENE", "toll1")[1]) << "scene 1 must qualify";
        // Some scene within reach holds a fish of the range that swims
        // without a task (the fish that only bosses bring stay out of ranges).
        bool drawable = false;
        for (int level : levels) {
            // Scenes that need a larger cannon than SceneCannon are out of reach for this kind and
            // prove nothing about it.
            if (lock.list("SCENE", "toll" + std::to_string(level))[1] > sceneCannon) continue;
            for (const auto& [type, e] : shippedCatalogue(level)) {
                // A fish is matched by the upper end of its life value. With a range of 10 to 20,
                // a fish of 8 to 15 matches through its 15, but one of 15 to 25 does not.
                if (type < 50 && e.lifeMax >= mul[0] && e.lifeMax <= mul[1]) {
                    // Types up to 20 make the kind drawable. A matching type from 21 to 49 fails
                    // the test even if ordinary fish match too, because the draw could pick it.
                    drawable = drawable || type <= 20;
                    EXPECT_LE(type, 20) << "kind " << k << " could ask for boss-only type " << type;
                }
            }
        }
        // One suitable fish in any reachable scene is enough.
        EXPECT_TRUE(drawable) << "kind " << k;
    }
}

// Ties the board's lists together: eight different fish, a win rate for each, and a sequence of
// sixteen places.
TEST_F(ConfigTest, GoldenToadBoardUsesItsEightFish) {
    std::vector<long long> types = list("JINCHAN", "fish_type", 8);
    std::vector<long long> rates = list("JINCHAN", "win_rate", 8);
    std::vector<long long> seq = list("JINCHAN", "fish_seq", 16);
    EXPECT_EQ(std::count(rates.begin(), rates.end(), 5), 4) << "four fish pay 5 times";
    // The set drops duplicates, so a size of 8 means that no fish is listed twice.
    std::set<long long> typeSet(types.begin(), types.end());
    EXPECT_EQ(typeSet.size(), 8u);
    for (long long s : seq) {
        EXPECT_EQ(typeSet.count(s), 1u) << s;
    }
    // Eight fish at two places each fill the sixteen places exactly, so the board has no room for
    // another type.
    for (long long t : types) {
        EXPECT_EQ(std::count(seq.begin(), seq.end(), t), 2) << t;
    }
    for (long long r : list("JINCHAN", "user_type_rate", 4)) {
        EXPECT_LE(r, 100);
    }
    EXPECT_LE(value("JINCHAN", "type_5_rate"), 100);
    // The board can be shown in any level, so each catalogue needs an entry for all eight fish.
    for (int level : shippedLevels()) {
        std::map<int, CatalogueEntry> cat = shippedCatalogue(level);
        for (long long t : types) {
            EXPECT_EQ(cat.count(static_cast<int>(t)), 1u) << level;
        }
    }
}

// Compares the ring's twenty places with the seven items that can be drawn, and checks the two
// halves of the FishMulity list.
TEST_F(ConfigTest, SlotRingItemsAreOnTheRing) {
    std::vector<long long> ring = list("MARY2", "FishPosition", 20);
    std::vector<long long> items = list("MARY2", "FishType", 7);
    std::vector<long long> mul = list("MARY2", "FishMulity", 14);
    ASSERT_EQ(items.size(), 7u);
    ASSERT_EQ(mul.size(), 14u);
    // The exit is the only item from 51 up and the other six stay at 49 or below, so the type
    // alone tells them apart.
    EXPECT_GE(items[6], 51) << "the last item is the exit";
    for (int i = 0; i < 6; ++i) {
        EXPECT_LE(items[i], 49);
    }
    // The two loops check both directions. An item without a place could never be landed on, and a
    // place without an item could never be drawn.
    for (long long t : items) {
        EXPECT_NE(std::count(ring.begin(), ring.end(), t), 0) << t;
    }
    for (long long t : ring) {
        EXPECT_NE(std::count(items.begin(), items.end(), t), 0) << t;
    }
    // The second half, from index 7 on, holds seven numbers that must add up to exactly 10000. The
    // start value 0LL makes accumulate add in long long instead of int.
    EXPECT_EQ(std::accumulate(mul.begin() + 7, mul.end(), 0LL), 10000);
    EXPECT_LE(value("MARY2", "FishRound"), 50);
    for (int level : shippedLevels()) {
        // Only levels where task 24 is open need the ring's pictures. There the catalogue must
        // hold all seven items, the exit included.
        if (openTasks(level).count(24) == 0) continue;
        std::map<int, CatalogueEntry> cat = shippedCatalogue(level);
        for (long long t : items) {
            EXPECT_EQ(cat.count(static_cast<int>(t)), 1u) << level;
        }
    }
}

}  // namespace
}  // namespace contenttest
