// "toll.conf", "task.conf", "lock.ini" and the per-level catalogues: grammar,
// the limits the game relies on, and agreement with the art's fishes.json.
#include <set>

#include "Catalogue.h"
#include "ContentTest.h"

namespace contenttest {
namespace {

class LevelFilesTest : public ContentTest {};

// Tasks that must have a non-empty "fishN" list in "task.conf". For the other tasks such a key is
// an error, because the expected key set leaves it out.
bool isListTask(int t) {
    return t == 1 || t == 3 || t == 4 || t == 6 || t == 8 || (t >= 10 && t <= 23) || t == 25;
}
// Each number here must also pass isListTask: the check for big fish runs inside the loop over a
// task's list, so a boss without a list would go unchecked.
bool isBoss(int t) {
    return t == 6 || t == 11 || t == 12 || t == 13 || t == 19 || t == 23;
}

TEST_F(LevelFilesTest, TollConfListsSixLevelsWithSeveralBackgrounds) {
    IniCheck toll = ini("toll.conf");
    // Checked before the numeric reads below. A number that fails later adds to the problems
    // unseen here, and shows up through the fallback values and size checks instead.
    EXPECT_TRUE(toll.problems().empty()) << joinLines(toll.problems());
    std::vector<int> levels = shippedLevels();
    ASSERT_EQ(levels, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // Shared by all levels, so a background fails both when a level lists it twice and when two
    // levels use it.
    std::set<long long> allBackgrounds;
    for (int level : levels) {
        std::string s = std::to_string(level);
        std::vector<long long> bg = toll.list(s, "TOLL_GATE_BACKGROUND");
        // A switch needs another background to change to; ids travel in one byte.
        EXPECT_GE(bg.size(), 2u) << "level " << level;
        EXPECT_LE(bg.size(), 10u) << "level " << level;
        for (long long b : bg) {
            EXPECT_GT(b, 0);
            EXPECT_LT(b, 256);
            EXPECT_TRUE(allBackgrounds.insert(b).second) << "background " << b << " reused";
        }
        // The fallback 0 makes a missing or malformed time fail the same comparison.
        EXPECT_GT(toll.integer(s, "TOLL_GATE_CON_TIME").value_or(0), 60) << "level " << level;
    }
}

TEST_F(LevelFilesTest, CannonLadderRunsFromOneToThousand) {
    IniCheck lock = ini("lock.ini");
    EXPECT_TRUE(lock.problems().empty()) << joinLines(lock.problems());
    std::vector<std::vector<long long>> ladder;
    // Reads upwards from lock0 and stops at the first missing key or at an entry whose first
    // number is 0. What comes after that point does not join the ladder.
    for (int i = 0; i < 100; ++i) {
        std::optional<std::string> v = lock.get("CANNON", "lock" + std::to_string(i));
        if (!v) break;
        std::vector<long long> e;
        ASSERT_TRUE(parseIntList(*v, e)) << "lock" << i;
        ASSERT_EQ(e.size(), 6u) << "lock" << i;
        if (e[0] == 0) break;
        ladder.push_back(e);
    }
    // With lock0 to lock9 and lock11 in the file, the ladder has 10 entries but the section has 11
    // keys, so the gap is caught. An entry that starts with 0 fails here as well.
    EXPECT_EQ(lock.keys("CANNON").size(), ladder.size()) << "keys after a gap are never read";
    ASSERT_GE(ladder.size(), 10u);
    EXPECT_EQ(ladder.front()[0], 1);  // a new player holds multiple 1
    EXPECT_EQ(ladder.front()[1], 1);
    EXPECT_EQ(ladder.front()[5], 0);
    EXPECT_EQ(ladder.back()[0], 1000);
    bool hasTen = false;
    for (std::size_t i = 0; i < ladder.size(); ++i) {
        hasTen = hasTen || ladder[i][0] == 10;
        // Level 13 needs about 17 million experience; higher ones are out of reach.
        EXPECT_LE(ladder[i][1], 13) << "lock" << i;
        if (i == 0) continue;
        // The first and sixth numbers must rise at every step, while the second may stay level.
        // Together with the end checks above, this keeps each multiple distinct and between 1 and
        // 1000.
        EXPECT_GT(ladder[i][0], ladder[i - 1][0]) << "lock" << i;
        EXPECT_GE(ladder[i][1], ladder[i - 1][1]) << "lock" << i;
        EXPECT_GT(ladder[i][5], ladder[i - 1][5]) << "lock" << i;
    }
    EXPECT_TRUE(hasTen) << "the plus and minus buttons need multiple 10 on the ladder";

    // Collected so that the second number of each scene entry can be looked up among the multiples
    // the ladder really offers.
    std::set<long long> multiples;
    for (const auto& e : ladder) multiples.insert(e[0]);
    std::vector<int> levels = shippedLevels();
    EXPECT_EQ(lock.keys("SCENE").size(), levels.size()) << "one scene entry per level";
    for (std::size_t n = 1; n <= levels.size(); ++n) {
        // The keys are numbered from 1 without gaps. With the key count equal to the level count,
        // six levels mean exactly toll1 to toll6.
        std::vector<long long> s = lock.list("SCENE", "toll" + std::to_string(n));
        ASSERT_EQ(s.size(), 3u) << "toll" << n;
        EXPECT_EQ(multiples.count(s[1]), 1u) << "toll" << n << " needs a multiple off the ladder";
        // The first scene starts from 0 and multiple 1, the same multiple the first ladder entry
        // holds.
        if (n == 1) {
            EXPECT_EQ(s[0], 0);
            EXPECT_EQ(s[1], 1);
        }
    }
}

TEST_F(LevelFilesTest, TaskConfOpensTasksWhoseFishTheLevelHolds) {
    IniCheck task = ini("task.conf");
    EXPECT_TRUE(task.problems().empty()) << joinLines(task.problems());
    for (int level : shippedLevels()) {
        std::string s = std::to_string(level);
        std::map<int, CatalogueEntry> cat = shippedCatalogue(level);
        std::vector<long long> open = task.list(s, "open");
        std::set<long long> openSet(open.begin(), open.end());
        // The set drops repeats, so a list such as 3,4,3 shrinks to two members and fails.
        EXPECT_EQ(openSet.size(), open.size()) << "level " << level << ": task listed twice";
        EXPECT_EQ(openSet.count(9), 0u) << "task 9 never finishes and is never drawn";
        // Both counts are 0 or 1, so the two tasks must be open together or closed together.
        EXPECT_EQ(openSet.count(7), openSet.count(8)) << "chests need both 7 and 8";
        // Grows with each open task and is compared with the real keys at the end. If only 8 were
        // open, it would hold open, time8, rate8 and fish8.
        std::set<std::string> expectedKeys{"open"};
        for (long long t : open) {
            ASSERT_GE(t, 0);
            ASSERT_LE(t, 25);
            std::string n = std::to_string(t);
            expectedKeys.insert("time" + n);
            expectedKeys.insert("rate" + n);
            std::optional<long long> time = task.integer(s, "time" + n);
            std::optional<long long> rate = task.integer(s, "rate" + n);
            // Must stop the test on failure, since both values are dereferenced next.
            ASSERT_TRUE(time && rate) << "level " << level << " task " << t;
            EXPECT_LE(*time, 65535);
            EXPECT_LE(*rate, 100);
            if (t == 8)
                EXPECT_EQ(*time, 0) << "task 8 needs no timer";
            else
                EXPECT_GT(*time, 0) << "level " << level << " task " << t << " never appears";
            if (!isListTask(static_cast<int>(t))) continue;
            expectedKeys.insert("fish" + n);
            std::vector<long long> fish = task.list(s, "fish" + n);
            ASSERT_FALSE(fish.empty()) << "level " << level << " task " << t;
            // Tasks 20 to 22 may list at most 10 fish, the other list tasks 20.
            EXPECT_LE(fish.size(), t >= 20 && t <= 22 ? 10u : 20u);
            if (t == 16) {
                EXPECT_GE(fish.size(), 2u);
            }
            for (long long f : fish) {
                ASSERT_GT(f, 0) << "0 means an empty slot";
                auto e = cat.find(static_cast<int>(f));
                // The entry is dereferenced for bosses below, so an unknown fish has to end the
                // test here.
                ASSERT_NE(e, cat.end()) << "level " << level << " task " << t << " fish " << f;
                if (isBoss(static_cast<int>(t))) {
                    EXPECT_TRUE(e->second.big);
                }
            }
        }
        if (openSet.count(18) != 0) {
            // The pirate ship always carries types 15 and 16.
            EXPECT_EQ(cat.count(15) + cat.count(16), 2u) << "level " << level;
        }
        std::vector<std::string> keys = task.keys(s);
        // Equality works both ways: it finds a missing key and also one left over from a closed
        // task. The set hides repeated keys, but the parser has already reported those as
        // problems.
        EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()), expectedKeys)
            << "level " << level << ": keys of closed tasks or missing keys";
    }
}

TEST_F(LevelFilesTest, CataloguesFollowTheArtAndTheFormat) {
    Json::Value fishes = sourceFishes();
    // Art entries of both lists by type number. If a type stood in both, the entry from "tasks"
    // would win.
    std::map<int, Json::Value> art;
    for (const char* list : {"fishes", "tasks"}) {
        for (const Json::Value& f : fishes[list]) art[f["type"].asInt()] = f;
    }
    ASSERT_FALSE(art.empty()) << "fishes.json not readable";
    for (int level : shippedLevels()) {
        std::string name = "toll" + std::to_string(level) + "_fish.conf";
        IniCheck cat = ini(name);
        EXPECT_TRUE(cat.problems().empty()) << joinLines(cat.problems());
        // Compared with the catalogue in both directions: no picture for a closed task, and no
        // drawn open task without its picture.
        std::set<int> open = openTasks(level);
        int ordinary = 0;
        std::set<int> taskEntries;
        for (const std::string& s : cat.sections()) {
            long long type = 0;
            ASSERT_TRUE(parseInteger(s, type)) << name << " [" << s << "]";
            ASSERT_GT(type, 0) << "type 0 matches empty task-list slots";
            ASSERT_LT(type, 100);
            SCOPED_TRACE(name + " [" + s + "]");
            // Indexing the map inserts a null value for an unknown type, which the object check
            // then rejects.
            const Json::Value& a = art[static_cast<int>(type)];
            ASSERT_TRUE(a.isObject()) << "no art for the type";
            // A missing key reads as empty text here, and that fails the check for exactly one
            // dot.
            std::string plist = cat.get(s, "PLIST_NAME").value_or("");
            EXPECT_EQ(std::count(plist.begin(), plist.end(), '.'), 1) << plist;
            EXPECT_LE(plist.size(), 31u);
            EXPECT_EQ(plist, a["sheet"].asString());
            std::string anim = cat.get(s, "ANIM_NAME").value_or("");
            EXPECT_EQ(anim, a["anim"].asString());
            // Compares with the sheet name up to its dot: for a sheet "a.plist" the animation must
            // not be called "a".
            EXPECT_NE(anim, plist.substr(0, plist.find('.')))
                << "would load the sheet as animation";
            std::string prefix = cat.get(s, "FRAME_PREFIX").value_or("");
            // A spin other than 0 is appended to the prefix: prefix "p" with spin 3 gives "p,3",
            // and spin 0 gives plain "p".
            int spin = a["spin"].asInt();
            EXPECT_EQ(prefix, spin != 0 ? a["prefix"].asString() + "," + std::to_string(spin)
                                        : a["prefix"].asString());
            std::string points = cat.get(s, "POINT_INFO").value_or("");
            EXPECT_EQ(points, a["point_info"].asString()) << "hit circles differ from the art";
            EXPECT_LE(points.size(), 255u);
            std::vector<long long> life = cat.list(s, "LIFE_GOLD_VALUE");
            ASSERT_FALSE(life.empty());
            // A single number serves as both ends of the range: "5" means 5 to 5.
            long long lo = life[0], hi = life.size() > 1 ? life[1] : life[0];
            EXPECT_GE(lo, 1);
            EXPECT_GE(hi, lo);
            // The fallback -1 lies outside the allowed range, so an absent or malformed number
            // fails.
            long long minFree = cat.integer(s, "MIN_FREE").value_or(-1);
            long long maxFree = cat.integer(s, "MAX_FREE").value_or(-1);
            EXPECT_GE(minFree, 0);
            EXPECT_GE(maxFree, minFree);
            for (const char* flag : {"BIT32", "IF_BIG_FISH"}) {
                long long v = cat.integer(s, flag).value_or(-1);
                EXPECT_TRUE(v == 0 || v == 1) << flag;
            }
            EXPECT_EQ(cat.integer(s, "ROTATION").value_or(-1), 0);
            // Types below 50 are ordinary fish. From 50 on, the type is 50 plus a task number, so
            // type 68 belongs to task 18.
            if (type < 50) {
                ++ordinary;
                EXPECT_FALSE(anim.empty()) << "an ordinary fish without animation is never shown";
            } else {
                taskEntries.insert(static_cast<int>(type));
                EXPECT_EQ(lo, 1);
                EXPECT_EQ(hi, 1);
                EXPECT_EQ(cat.integer(s, "IF_BIG_FISH").value_or(-1), 0);
                EXPECT_EQ(open.count(static_cast<int>(type) - 50), 1u)
                    << "picture of a closed task";
            }
        }
        EXPECT_GE(ordinary, 18) << name;
        EXPECT_LE(ordinary, 26) << name;
        // Tasks without art, or with art not marked as drawn, need no picture. The object check
        // comes first because the lookup gives a null value for a type without art.
        for (int t : open) {
            const Json::Value& a = art[50 + t];
            if (a.isObject() && a["drawn"].asBool()) {
                EXPECT_EQ(taskEntries.count(50 + t), 1u) << name << ": no picture for task " << t;
            }
        }
        // 68 is 50 plus task 18. The animation is required here whether or not the art is marked
        // as drawn.
        if (open.count(18) != 0) {
            EXPECT_TRUE(cat.get("68", "ANIM_NAME").has_value())
                << "pirate ship needs its animation";
        }
    }
}

TEST_F(LevelFilesTest, LoadingScreenFindsADecorativeFishInEveryLevel) {
    for (int level : shippedLevels()) {
        // One fish is enough, but it must meet all the conditions at once: big, type at most 49,
        // and a highest life value from 1 to 100.
        bool found = false;
        for (const auto& [type, e] : shippedCatalogue(level)) {
            found = found || (e.big && type <= 49 && e.lifeMax >= 1 && e.lifeMax <= 100);
        }
        EXPECT_TRUE(found) << "level " << level;
    }
}

}  // namespace
}  // namespace contenttest
