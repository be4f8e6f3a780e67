/*
 * Checks how the server configuration is read from ini files written by each test into a search
 * path. Loading tries fish_config.ini first and turns to fish_config_temp.ini when the main file
 * is missing or fails a sanity check; the task switches of a level come from task.conf in a
 * separate step. The tests then read the values through the config's getters and compare the
 * captured log. They tell apart three outcomes for a value: read, absent and refused, the last
 * with one log line and a substitute value. Loading the main file has to come before the task file
 * when boss notices matter.
 */
#include "Classes/core/ServerConfig.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "ServerCoreFixture.h"
#include "engine/platform/Log.h"

namespace {

// A complete enough main file: passes the sanity check.
const char* kMainIni =
    "[CONFIG]\n"
    "  SysPump  =  5  \n"
    "BigPump=12\n"
    "PearlRate=300\n"
    "Landed=100,200,300,400,500,600,700\n"
    "InitScore=1000\n"
    "InitPearl=10\n"
    "LowReceiveGold=100,200\n"
    "kf_qq=12345\n"
    "open_gift=TRUE\n"
    "open_gift_pack=true\n"
    "Score_Color=10000,9000000000\n"
    "[HOUSE]\n"
    "ManyFishPump=3\n"
    "Init=1,2,3,4\n"
    "[BIGFISH]\n"
    "InitOpenScope=20,60\n"
    "OpenRate=0.2\n"
    "InitCLean=5000000000\n"
    "BigFishLife=40\n"
    "DayLimit=100,300\n"
    "[TASK]\n"
    "NoneFrame=10\n"
    "ScopeBombThreshold=111\n"
    "DoubleThreshold=222\n"
    "MaryThreshold=333\n"
    "FlopChestThreshold=1,2,3\n"
    "[SKILL]\n"
    "Time1=30\nPearl1=5\nCdTime1=60\nTime5=9\n"
    "[EVERYTASK]\n"
    "Cannon2=50\nFishMulity2=10,20\nFishNum2=3,8\nSceneCannon2=100\n"
    "[VIPLV]\n"
    "vip_0=0,1,2\nvip_9=5000,7,8\n"
    "[MARY2]\n"
    "FishPosition=1,2,3\nFishRound=12\n"
    "[JINCHAN]\n"
    "fish_type=1,2,3,4,5,6,7,8\n"
    "win_rate=10,10,10,10,10,10,10,30\n";

// The base fixture provides writeFile and the directory the files go to. GoogleTest builds a new
// fixture for each test, so m_cfg starts out unloaded every time.
class ServerConfigTest : public fishtest::SearchPathTest {
protected:
    ServerConfig m_cfg;
};

TEST_F(ServerConfigTest, ReadsTheMainFile) {
    writeFile("fish_config.ini", kMainIni);
    m_cfg.loadcfg(false);
    EXPECT_FALSE(m_cfg.usedFallback());
    const SysCfg& s = *m_cfg.getSysCfg();
    // Percentages are stored as fractions: 5 becomes 0.05 and 12 becomes 0.12. The SysPump line
    // also has blanks around key and value, which must not disturb the reading.
    EXPECT_FLOAT_EQ(s.SysPump, 0.05f);
    EXPECT_FLOAT_EQ(s.BigPump, 0.12f);
    EXPECT_EQ(s.PearlRate, 300);
    // This key has a default other than zero when it is absent, unlike most numbers here.
    EXPECT_EQ(s.SceneOutTime, 259200);  // absent
    EXPECT_EQ(s.Landed[6], 700);
    EXPECT_EQ(s.InitScore, 1000);
    EXPECT_EQ(s.LowReceiveGold[0], 100);
    EXPECT_EQ(s.LowReceiveGold[1], 200);
    // The file lists two values for a longer array, and the remaining places have to be zero.
    for (int i = 2; i < 12; ++i) EXPECT_EQ(s.LowReceiveGold[i], 0) << i;
    EXPECT_STREQ(s.kf_qq, "12345");
    EXPECT_STREQ(s.kf_email, "");
    EXPECT_FALSE(s.open_gift);  // "TRUE" is not "true"
    EXPECT_TRUE(s.open_gift_pack);
    // 9000000000 does not fit into 32 bits, so this fails if the value is narrowed on the way.
    EXPECT_EQ(s.Score_Color[1], 9000000000LL);
    // Keys count from 1 and the array from 0, so Time1 lands in Skill[0] and Time5 in Skill[4].
    EXPECT_EQ(s.Skill[0].Time, 30);
    EXPECT_EQ(s.Skill[0].CdTime, 60);
    EXPECT_EQ(s.Skill[4].Time, 9);
    // The kind is the index plus 1 and does not come from the file: entry 8 has no keys at all and
    // still carries kind 9.
    EXPECT_EQ(s.EveryTask[1].cbKind, 2);
    EXPECT_EQ(s.EveryTask[1].Cannon, 50);
    EXPECT_EQ(s.EveryTask[1].FishMulity[1], 20);
    EXPECT_EQ(s.EveryTask[1].FishNum[0], 3);
    EXPECT_EQ(s.EveryTask[1].SceneCannon, 100);
    EXPECT_EQ(s.EveryTask[8].cbKind, 9);
    // VIP keys count from 0, so vip_9 is entry 9 without a shift. Level is filled in even for
    // entries the file leaves out, as entry 3 shows with its money at 0.
    EXPECT_EQ(s.Vip[9].Level, 9);
    EXPECT_EQ(s.Vip[9].Money, 5000);
    EXPECT_EQ(s.Vip[9].Value2, 8);
    EXPECT_EQ(s.Vip[3].Level, 3);
    EXPECT_EQ(s.Vip[3].Money, 0);
    EXPECT_EQ(s.FishPosition[2], 3);
    EXPECT_EQ(s.FishRound, 12);
    EXPECT_EQ(s.win_rate[7], 30);

    const HouseCfg& h = *m_cfg.getHouseCfg();
    EXPECT_FLOAT_EQ(h.ManyFishPump, 0.03f);
    EXPECT_EQ(h.Init[3], 4);
    const BigFishCfg& b = *m_cfg.getBigFishCfg();
    EXPECT_EQ(b.InitOpenScope[1], 60);
    // Read as the fraction it is written as, in contrast to ManyFishPump, where 3 means 0.03.
    EXPECT_FLOAT_EQ(b.OpenRate, 0.2f);
    EXPECT_EQ(b.InitCLean, 5000000000LL);
    EXPECT_EQ(b.DayLimit[1], 300);
    const TaskCfg& t = *m_cfg.getTaskCfg();
    EXPECT_EQ(t.NoneFrame, 10);
    EXPECT_EQ(t.FlopChestThreshold[2], 3);
    // threshold() maps a task number to its own named setting: 0, 2 and 24 give 111, 222 and 333
    // from the file, and a task without such a setting gives 0.
    EXPECT_EQ(t.threshold(0), 111);
    EXPECT_EQ(t.threshold(2), 222);
    EXPECT_EQ(t.threshold(24), 333);
    EXPECT_EQ(t.threshold(5), 0);
}

TEST_F(ServerConfigTest, ReloadOverwritesInPlaceAndKeepsHouseBalances) {
    writeFile("fish_config.ini", kMainIni);
    m_cfg.loadcfg(false);
    // A balance is running state kept beside the settings and has no key in the file. The test
    // plants one here to see that reloading leaves it alone.
    m_cfg.getHouseCfg()->lHouse[0] = 777;

    std::string withoutLanded = kMainIni;
    // The erased length includes the line break, so the whole Landed line disappears.
    withoutLanded.erase(withoutLanded.find("Landed="),
                        std::string("Landed=100,200,300,400,500,600,700\n").size());
    // 11 is the length of the old text, so the line is swapped for another key and kf_qq is gone
    // from the file.
    withoutLanded.replace(withoutLanded.find("kf_qq=12345"), 11, "kf_wx=abc");
    writeFile("fish_config.ini", withoutLanded);

    m_cfg.loadcfg(false);  // already loaded, no reload asked: nothing changes
    EXPECT_EQ(m_cfg.getSysCfg()->Landed[0], 100);

    m_cfg.loadcfg(true);
    // A key that vanished goes back to its absent value and does not keep the one from the
    // previous load; the same holds for the text kf_qq.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(m_cfg.getSysCfg()->Landed[i], 0) << i;
    EXPECT_STREQ(m_cfg.getSysCfg()->kf_qq, "");
    EXPECT_STREQ(m_cfg.getSysCfg()->kf_wx, "abc");
    EXPECT_EQ(m_cfg.getHouseCfg()->lHouse[0], 777);
    EXPECT_EQ(m_cfg.getSysCfg()->InitScore, 1000);
}

TEST_F(ServerConfigTest, MissingMainFileUsesTheFallback) {
    // With no win_rate this file would not pass the check applied to a main file, yet it is taken,
    // because a fallback is not judged.
    writeFile("fish_config_temp.ini", "[CONFIG]\nInitScore=55\n[JINCHAN]\nfish_type=1\n");
    m_cfg.loadcfg(false);
    EXPECT_TRUE(m_cfg.usedFallback());
    EXPECT_EQ(m_cfg.getSysCfg()->InitScore, 55);
}

// Both main files can be read but fail the check, one by its rates and one by its missing fish
// types. InitScore is 1 in the main file and 2 in the fallback, which shows whose values ended up
// in the config.
TEST_F(ServerConfigTest, MainFileFailingTheSanityCheckIsReplacedOnce) {
    struct Case {
        const char* name;
        const char* main;
    };
    const Case cases[] = {
        {"win_rate adds up to 0", "[CONFIG]\nInitScore=1\n[JINCHAN]\nfish_type=1\nwin_rate=0,0\n"},
        {"fish_type has no values", "[CONFIG]\nInitScore=1\n[JINCHAN]\nwin_rate=5\n"},
    };
    for (const auto& c : cases) {
        // A new object per case is needed, since loadcfg(false) on a loaded one changes nothing.
        ServerConfig cfg;
        writeFile("fish_config.ini", c.main);
        writeFile("fish_config_temp.ini", "[CONFIG]\nInitScore=2\n");  // fails the check too
        cfg.loadcfg(false);
        EXPECT_TRUE(cfg.usedFallback()) << c.name;
        EXPECT_EQ(cfg.getSysCfg()->InitScore, 2) << c.name;  // accepted as it is
    }
}

TEST_F(ServerConfigTest, NoConfigurationFileGivesZerosAndOneErrorLine) {
    engine::ScopedLogCapture log;
    m_cfg.loadcfg(false);
    EXPECT_EQ(log.countContaining("server config: neither fish_config.ini nor "
                                  "fish_config_temp.ini could be read"),
              1);
    int errors = 0;
    // The comparison adds 1 for each error line and 0 for the others, so a second error of
    // whatever wording would be noticed.
    for (const auto& line : log.lines()) errors += line.level == engine::LogLevel::Error;
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(m_cfg.getSysCfg()->InitScore, 0);
    // Defaults for absent keys apply even with no file at all, so this is not zero like its
    // neighbours.
    EXPECT_EQ(m_cfg.getSysCfg()->SceneOutTime, 259200);
    EXPECT_FLOAT_EQ(m_cfg.getSysCfg()->SysPump, 0.0f);
    EXPECT_EQ(m_cfg.getBigFishCfg()->BigFishLife, 0);
}

TEST_F(ServerConfigTest, InvalidBigFishBoundsAreReported) {
    engine::ScopedLogCapture log;
    ServerConfig cfg;
    // Equal bounds of 60 and 60 break the rule that high must exceed low. The JINCHAN part is
    // there to pass the sanity check, so that the main file is kept and the message names it.
    writeFile("fish_config.ini",
              "[BIGFISH]\nInitOpenScope=60,60\nBigFishLife=0\n[JINCHAN]\nfish_type=1\n"
              "win_rate=1\n");
    cfg.loadcfg(false);
    EXPECT_TRUE(log.contains("fish_config.ini: BIGFISH needs InitOpenScope high > low"));
}

TEST_F(ServerConfigTest, TaskSwitchesOfALevel) {
    // Level 1 opens tasks 1 and 3 and lists two numbers outside 0..25, which explains the two log
    // lines expected below. Level 2 gives 22 fish types to exceed the 20 places.
    writeFile("task.conf",
              "[1]\nopen=1,3,30,-1\ntime1=40\nrate1=25\nfish1=5,6,7\ntime3=90\ntime2=99\n"
              "[2]\nopen=2\ntime2=15\nfish2=" +
                  std::string("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22") + "\n");
    engine::ScopedLogCapture log;
    m_cfg.loadTaskCfg(1);
    // This reference is used again after the later loads, which works because loadTaskCfg changes
    // the same object in place.
    const TaskCfg& t = *m_cfg.getTaskCfg();
    EXPECT_EQ(t.open[1], 1);
    EXPECT_EQ(t.open[3], 1);
    EXPECT_EQ(t.open[2], 0);
    // Task numbers index the arrays directly: time1 goes to time[1], without the shift used for
    // the skills.
    EXPECT_EQ(t.time[1], 40);
    EXPECT_EQ(t.rate[1], 25);
    EXPECT_EQ(t.fish[1][2], 7);
    EXPECT_EQ(t.fish[1][3], 0);
    EXPECT_EQ(t.time[3], 90);
    EXPECT_EQ(t.time[2], 0);  // listed in the section but not open
    EXPECT_EQ(log.countContaining("out of range 0..25 ignored"), 2);

    m_cfg.loadTaskCfg(2);  // the previous level's switches are cleared
    EXPECT_EQ(t.open[1], 0);
    EXPECT_EQ(t.time[1], 0);
    EXPECT_EQ(t.fish[1][0], 0);
    EXPECT_EQ(t.open[2], 1);
    EXPECT_EQ(t.time[2], 15);
    EXPECT_EQ(t.fish[2][19], 20);  // 22 types listed, 20 kept

    m_cfg.loadTaskCfg(7);  // a level without a section: nothing open
    for (int k = 0; k < TaskCfg::kTaskKinds; ++k) EXPECT_EQ(t.open[k], 0) << k;
}

TEST_F(ServerConfigTest, MissingTaskFileClosesEveryTask) {
    writeFile("task.conf", "[1]\nopen=4\ntime4=10\n");
    m_cfg.loadTaskCfg(1);
    // Makes sure there is an open task to close; otherwise the zeros after the second load would
    // prove nothing.
    ASSERT_EQ(m_cfg.getTaskCfg()->open[4], 1);
    std::remove(m_dir.file("task.conf").c_str());
    engine::ScopedLogCapture log;
    m_cfg.loadTaskCfg(1);
    EXPECT_EQ(m_cfg.getTaskCfg()->open[4], 0);
    EXPECT_EQ(m_cfg.getTaskCfg()->time[4], 0);
    EXPECT_EQ(log.countContaining("task.conf could not be read"), 1);
}

TEST_F(ServerConfigTest, ValuesOutsideTheirRangeAreRefusedByNameAndASafeValueUsed) {
    // Each case gives one bad line, the log text it must cause and a check of the value used
    // instead. A refused single value gets its own default, such as 20 for InitPearl, while a
    // refused list piece becomes 0 and its neighbours stay. Some numbers would look valid if cut
    // short: 4294967396 is 2^32 + 100 and would become 100 in 32 bits, and 65536 would become 0 in
    // 16 bits.
    struct Case {
        const char* section;
        const char* line;
        const char* expected;  // the start of the one error line
        std::function<bool(ServerConfig&)> safe;
    } cases[] = {
        {"CONFIG", "InitScore=99999999999999999999",
         "fish_config.ini [CONFIG] InitScore=99999999999999999999: not a whole number from 0 to",
         [](ServerConfig& c) { return c.getSysCfg()->InitScore == 1000; }},
        {"CONFIG", "InitScore=-1", "[CONFIG] InitScore=-1: not a whole number",
         [](ServerConfig& c) { return c.getSysCfg()->InitScore == 1000; }},
        {"CONFIG", "InitPearl=12abc", "[CONFIG] InitPearl=12abc",
         [](ServerConfig& c) { return c.getSysCfg()->InitPearl == 20; }},
        {"CONFIG", "SysPump=250", "[CONFIG] SysPump=250: not a whole number from 0 to 100",
         [](ServerConfig& c) { return c.getSysCfg()->SysPump == 0.02f; }},
        {"CONFIG", "LowSend=70000", "[CONFIG] LowSend=70000",
         [](ServerConfig& c) { return c.getSysCfg()->LowSend == 300; }},
        {"CONFIG", "CompareWin2=101", "[CONFIG] CompareWin2=101",
         [](ServerConfig& c) { return c.getSysCfg()->CompareWin2 == 50; }},
        {"CONFIG", "LowReceiveGold=100,-5,300",
         "[CONFIG] LowReceiveGold: piece 2 (-5) is not from 0 to",
         [](ServerConfig& c) { return c.getSysCfg()->LowReceiveGold[1] == 0; }},
        {"HOUSE", "ManyFishPump=-3", "[HOUSE] ManyFishPump=-3",
         [](ServerConfig& c) { return c.getHouseCfg()->ManyFishPump == 0.01f; }},
        {"HOUSE", "Init=1,-2,3,4", "[HOUSE] Init: piece 2 (-2)",
         [](ServerConfig& c) { return c.getHouseCfg()->Init[1] == 0; }},
        {"HOUSE", "Init=1,4294967396,3,4", "[HOUSE] Init: piece 2 (4294967396)",
         [](ServerConfig& c) { return c.getHouseCfg()->Init[1] == 0; }},
        {"SKILL", "Time3=65536", "[SKILL] Time3=65536",
         [](ServerConfig& c) { return c.getSysCfg()->Skill[2].Time == 0; }},
        {"BIGFISH", "OpenRate=nan", "[BIGFISH] OpenRate=nan: not a number from 0 to 1",
         [](ServerConfig& c) { return c.getBigFishCfg()->OpenRate == 0.2f; }},
        {"TASK", "BossInterval=99999", "[TASK] BossInterval=99999",
         [](ServerConfig& c) { return c.getTaskCfg()->BossInterval == 60; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The rest of the file is sound: only this line (found first) is refused.
        writeFile("fish_config.ini",
                  std::string("[") + c.section + "]\n" + c.line + "\n" + kMainIni);
        engine::ScopedLogCapture log;
        ServerConfig cfg;
        cfg.loadcfg(false);
        // One refused value is no reason to give up the main file.
        EXPECT_FALSE(cfg.usedFallback());
        // Exactly one line is allowed, so a complaint about a value from the sound part fails the
        // case too. The size is asserted before the first line is read.
        ASSERT_EQ(log.lines().size(), 1u) << (log.lines().empty() ? "" : log.lines()[0].text);
        EXPECT_NE(log.lines()[0].text.find(c.expected), std::string::npos) << log.lines()[0].text;
        EXPECT_TRUE(c.safe(cfg));
    }
}

TEST_F(ServerConfigTest, TaskTimesAndRatesHaveRangesAndALevelWithoutSectionIsTold) {
    // Refusal works value by value: time1 and rate2 are too large and become 0, while time2 in the
    // same section keeps its 15.
    writeFile("task.conf", "[1]\nopen=1,2\ntime1=99999999\nrate2=20000\ntime2=15\n");
    engine::ScopedLogCapture log;
    m_cfg.loadTaskCfg(1);
    const TaskCfg& t = *m_cfg.getTaskCfg();
    EXPECT_EQ(t.time[1], 0);
    EXPECT_EQ(t.rate[2], 0);
    EXPECT_EQ(t.time[2], 15);
    EXPECT_TRUE(log.contains("task.conf [1] time1=99999999: not a whole number from 0 to 65535"));
    EXPECT_TRUE(log.contains("task.conf [1] rate2=20000"));
    // The file can be read this time but has no section for the level, which gets a message of its
    // own, different from that for a missing file.
    writeFile("task.conf", "garbage without sections\n");
    m_cfg.loadTaskCfg(1);
    EXPECT_TRUE(log.contains("task.conf has no [1] open list: no task opens in level 1"));
}

TEST_F(ServerConfigTest, ABossDueBeforeItsNoticeIsRefusedAndStaysClosed) {
    std::string ini = kMainIni;
    // Replacing 0 characters inserts the line in front of NoneFrame, which places it inside the
    // [TASK] section.
    ini.replace(ini.find("NoneFrame=10\n"), 0, "SpecialFishNoticeTime=10\n");
    writeFile("fish_config.ini", ini);
    m_cfg.loadcfg(true);
    // The notice time must be loaded before the task file, because loadTaskCfg compares the boss
    // times with it. If it were not 10, the cases below would lose their meaning.
    ASSERT_EQ(m_cfg.getTaskCfg()->SpecialFishNoticeTime, 10);
    // The cases lie around the limit of 10 seconds: a boss with 10 is closed and one with 11 stays
    // open. A time of 0 is exempt, and so is a task that is not a boss, here task 2 with 5.
    struct Case {
        int task;
        int time;
        bool open;  // after the load
    };
    const Case cases[] = {
        {6, 10, false},  // the notice would be due the moment the boss may come
        {13, 3, false},  // shorter than the notice
        {11, 11, true},  // one second longer: fine
        {12, 0, true},   // no interval: open but never armed, as ever
        {2, 5, true},    // not a boss: no notice to wait for
    };
    std::string conf = "[4]\nopen=";
    for (const Case& c : cases) conf += std::to_string(c.task) + ",";
    conf += "\n";
    // Each task also gets a fish type, so the test can see that closing a boss clears its list
    // along with its time.
    for (const Case& c : cases)
        conf += "time" + std::to_string(c.task) + "=" + std::to_string(c.time) + "\nfish" +
                std::to_string(c.task) + "=3\n";
    writeFile("task.conf", conf);
    engine::ScopedLogCapture log;
    m_cfg.loadTaskCfg(4);
    const TaskCfg& t = *m_cfg.getTaskCfg();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.task);
        // A closed boss must leave no remains: switch, time and first fish type are all 0, as if
        // it had not been listed.
        EXPECT_EQ(t.open[c.task] != 0, c.open);
        EXPECT_EQ(t.time[c.task], c.open ? c.time : 0);
        EXPECT_EQ(t.fish[c.task][0], c.open ? 3 : 0);
    }
    EXPECT_EQ(log.countContaining("task.conf [4] time6=10 is not longer than fish_config.ini "
                                  "[TASK] SpecialFishNoticeTime=10: boss 6 stays closed"),
              1);
    EXPECT_EQ(log.countContaining("task.conf [4] time13=3 is not longer than"), 1);
    EXPECT_EQ(log.countContaining("is not longer than"), 2);  // one line each
}

TEST(ServerConfigSingleton, ShareIsOneInstance) {
    EXPECT_EQ(ServerConfig::share(), ServerConfig::share());
    // The shortcut has to return the address of the settings inside the shared instance; a copy
    // would miss later reloads.
    EXPECT_EQ(ServerConfig::sharedCfg(), ServerConfig::share()->getSysCfg());
}

}  // namespace
