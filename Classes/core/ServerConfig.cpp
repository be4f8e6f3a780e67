/*
 * Fills the server's settings records from INI files and puts fixed defaults in place of numbers
 * that cannot be used. loadcfg reads the main file, or the fallback when the main one is
 * unreadable or fails a sanity check, and readAll hands the text to one reader per group of
 * sections. loadTaskCfg then loads a second file for one level into the same m_reader, which drops
 * the main file's text. It compares boss times with SpecialFishNoticeTime from the main file, so
 * loadcfg has to run first.
 */
#include "Classes/core/ServerConfig.h"

#include "Classes/core/SessionTap.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/NumberText.h"

namespace {

// Formats "<prefix><n>" into a small key buffer.
struct Key {
    // The text lives inside the object, so the pointer from the conversion is good only while the
    // Key exists. A temporary in a call lasts until that call's statement ends; do not store the
    // pointer. Longer keys would be cut at 31 characters.
    char text[32];
    Key(const char* prefix, int n) { std::snprintf(text, sizeof text, "%s%d", prefix, n); }
    operator const char*() const { return text; }
};

}  // namespace

ServerConfig* ServerConfig::share() {
    static ServerConfig s_cfg;  // created on first use, lives for the whole process
    return &s_cfg;
}

SysCfg* ServerConfig::sharedCfg() {
    return share()->getSysCfg();
}

// Clears only the task record, so no task is open before loadTaskCfg runs; loadcfg clears the
// other three on its first run.
ServerConfig::ServerConfig() {
    std::memset(&m_TaskCfg, 0, sizeof m_TaskCfg);
}

// Zeroes the array first, so missing pieces and pieces that are not numbers read as 0 and nothing
// survives from an earlier load. There is no range check: a number too large for T is narrowed by
// the cast. Use readListInRange where that matters.
template <typename T, std::size_t N>
int ServerConfig::readList(const char* key, const char* section, T (&out)[N]) {
    std::memset(out, 0, sizeof out);
    return m_reader.readSplit(key, section, out);
}

// The reader leaves out untouched for an absent key, so clearing it first is what makes such a
// text empty and removes the old one on a reload.
template <std::size_t N>
void ServerConfig::readText(const char* key, const char* section, char (&out)[N]) {
    std::memset(out, 0, N);
    m_reader.GetValueStr(out, key, section);
}

// The first call loads whatever bReload says. Later calls return at once unless bReload is true,
// in which case the files are read again over the same records.
void ServerConfig::loadcfg(bool bReload) {
    if (SessionTap* tap = SessionTap::installed(); tap != nullptr && bReload)
        tap->tapCall(SessionTap::Call::Config, nullptr, 0);
    if (!m_bLoaded) {
        // Done once only; a reload does not blank the records as a whole, and each section reader
        // overwrites its own fields.
        std::memset(&m_SysCfg, 0, sizeof m_SysCfg);
        std::memset(&m_HouseCfg, 0, sizeof m_HouseCfg);
        std::memset(&m_BigFishCfg, 0, sizeof m_BigFishCfg);
    } else if (!bReload) {
        return;
    }
    // Set before anything is read, so a failed first load is not retried by later plain calls;
    // that takes bReload.
    m_bLoaded = true;
    m_bFallback = false;
    m_reader.Reset();
    if (!m_reader.ReadFileData(kConfigFile)) {
        // Set before the fallback is tried, so the sanity check below does not read it a second
        // time and the messages name the right file.
        m_bFallback = true;
        if (!m_reader.ReadFileData(kFallbackFile)) {
            engine::logLine(engine::LogLevel::Error,
                            "server config: neither %s nor %s could be read; all values are 0",
                            kConfigFile, kFallbackFile);
        }
    }
    // Runs even when neither file was read: the empty reader reports its keys as absent, so their
    // numbers become 0 and do not keep the values of an earlier load. SceneOutTime still gets its
    // default.
    readAll();

    // A main file without golden-toad odds is taken as damaged: try the
    // fallback once. If that fails too the values read stand.
    int winRateSum = 0;
    for (uint8_t w : m_SysCfg.win_rate) winRateSum += w;
    // Both figures come from readBonusGames. An absent win_rate list and one full of zeros both
    // sum to 0, and an absent fish_type list counts 0 pieces; either one sends the load to the
    // fallback.
    if ((winRateSum == 0 || m_iFishTypeCount == 0) && !m_bFallback) {
        engine::log("server config: %s fails the sanity check, reading %s", kConfigFile,
                    kFallbackFile);
        m_bFallback = true;
        m_reader.ReadFileData(kFallbackFile);
        readAll();
    }

    const BigFishCfg& big = m_BigFishCfg;
    // A failed load leaves the reader empty, so the length tells whether the last attempt gave any
    // text.
    const bool loaded = m_reader.getLength() > 0;
    m_bFileRead = loaded;
    // Only reports: the values stay as read. Equal bounds are reported too, so a scope of 100,100
    // is logged.
    if (loaded && (big.InitOpenScope[1] <= big.InitOpenScope[0] || big.BigFishLife < 1)) {
        engine::logLine(engine::LogLevel::Error,
                        "%s: BIGFISH needs InitOpenScope high > low (%d,%d) and BigFishLife >= 1 "
                        "(%u)",
                        m_bFallback ? kFallbackFile : kConfigFile, big.InitOpenScope[0],
                        big.InitOpenScope[1], static_cast<unsigned>(big.BigFishLife));
    }
}

void ServerConfig::readAll() {
    readConfigSection();
    readSkillAndDailyTasks();
    readBonusGames();
    readHouseBigFishTask();
}

// Every number read below has its range; a value outside it (or not a
// number) is refused with one line naming the file, section and key, and
// the safe value after it is used instead. Absent keys read 0 as ever.
namespace {
// The upper bound for fields cast to uint16_t, so the cast cannot change an accepted value.
constexpr long long kU16 = 65535;
// Below the int32_t maximum of 2147483647, so amounts within this bound survive the cast to
// int32_t.
constexpr long long kAmount = 1000000000;  // coins or pearls of one payout or threshold
}  // namespace

// safe stands in only for a value that is present but refused; an absent key gives 0 whatever safe
// is. It is not tested against lo and hi, so a new call must pass one that fits its field.
long long ServerConfig::num(const char* key, const char* section, long long lo, long long hi,
                            long long safe) const {
    return m_reader.GetValueInRange(key, section, lo, hi, safe);
}

// hi and safe are whole percents while the result is a fraction. For SysPump with 100 and 2, "5"
// gives 0.05, "101" gives 0.02 and a missing key gives 0.
float ServerConfig::percent(const char* key, const char* section, int hi, int safe) const {
    return m_reader.readPercentInRange(key, section, 0, hi, safe);
}

template <typename T, std::size_t N>
void ServerConfig::readListInRange(const char* key, const char* section, T (&out)[N], long long lo,
                                   long long hi) {
    std::memset(out, 0, sizeof out);
    // Read wide and checked before narrowing, so a large piece cannot wrap
    // into the range.
    int64_t wide[N] = {};
    // Pieces that are not numbers keep the 0 from wide and then pass through the range test like
    // any other. Narrowed first, 4294967301 would turn into 5 in an int32_t and be accepted.
    const int count = m_reader.readSplitLongLong(key, section, wide, N);
    for (int i = 0; i < count; ++i) {
        const long long v = wide[i];
        if (v >= lo && v <= hi) {
            out[i] = static_cast<T>(v);
            continue;
        }
        // The refused element keeps the 0 set at the top, and the others are still taken. Pieces
        // are counted from 1 in the message.
        engine::logLine(engine::LogLevel::Error,
                        "%s [%s] %s: piece %d (%lld) is not from %lld to %lld, 0 used",
                        m_reader.fileName().c_str(), section, key, i + 1, v, lo, hi);
    }
}

void ServerConfig::readConfigSection() {
    const char* s = "CONFIG";
    SysCfg& c = m_SysCfg;
    c.SysPump = percent("SysPump", s, 100, 2);
    c.KeyPump = percent("KeyPump", s, 100, 0);
    c.BigPump = percent("BigPump", s, 100, 3);
    c.PearlRate = static_cast<uint16_t>(num("PearlRate", s, 0, 10000, 10));
    c.PayBigRate = percent("PayBigRate", s, 100, 10);
    c.SceneOutTime = static_cast<int32_t>(num("SceneOutTime", s, 0, 365LL * 24 * 3600, 0));
    // An absent key, a refused value and a written 0 all arrive here as 0, so this setting cannot
    // be switched off by writing 0.
    if (c.SceneOutTime == 0) c.SceneOutTime = kDefaultSceneOutTime;
    c.LowSend = static_cast<uint16_t>(num("LowSend", s, 0, kU16, 300));
    c.PearlPump1000 = static_cast<uint16_t>(num("PearlPump1000", s, 0, 10000, 10));
    c.PearlPump10000 = static_cast<uint16_t>(num("PearlPump10000", s, 0, 10000, 20));
    readListInRange("Landed", s, c.Landed, 0, kAmount);
    c.InitScore = static_cast<int32_t>(num("InitScore", s, 0, kAmount, 1000));
    c.InitPearl = static_cast<int32_t>(num("InitPearl", s, 0, kAmount, 20));
    c.CompareWin1 = static_cast<uint8_t>(num("CompareWin1", s, 0, 100, 50));
    c.CompareWin2 = static_cast<uint8_t>(num("CompareWin2", s, 0, 100, 50));
    c.CompareWin3 = static_cast<uint8_t>(num("CompareWin3", s, 0, 100, 50));
    c.CompareWin4 = static_cast<uint8_t>(num("CompareWin4", s, 0, 100, 50));
    // These three bounds may be negative, unlike the other amounts of this section.
    c.CompareSection1 = static_cast<int32_t>(num("CompareSection1", s, -kAmount, kAmount, 0));
    c.CompareSection2 = static_cast<int32_t>(num("CompareSection2", s, -kAmount, kAmount, 0));
    c.CompareSection3 = static_cast<int32_t>(num("CompareSection3", s, -kAmount, kAmount, 0));
    c.CompareInto = static_cast<int32_t>(num("CompareInto", s, 0, kAmount, 0));
    c.CompareLockCannon = static_cast<uint16_t>(num("CompareLockCannon", s, 0, kU16, 10));
    readText("WordCupCloseTime", s, c.WordCupCloseTime);
    readText("WordCupOpenTime", s, c.WordCupOpenTime);
    readList("WordOpenPlatform", s, c.WordOpenPlatform);
    readList("WordOpenChannel", s, c.WordOpenChannel);
    readText("kf_qq", s, c.kf_qq);
    readText("kf_email", s, c.kf_email);
    readText("kf_wx", s, c.kf_wx);
    readText("kf_phone", s, c.kf_phone);
    char flag[16] = {};
    m_reader.GetValueStr(flag, "open_gift", s);
    // Only the exact text "true" switches it on; "TRUE" or "1" count as off, as does an absent
    // key.
    c.open_gift = std::strcmp(flag, "true") == 0;
    // Needed because an absent key leaves flag as it was: without it, "true" from open_gift would
    // also switch on open_gift_pack.
    std::memset(flag, 0, sizeof flag);
    m_reader.GetValueStr(flag, "open_gift_pack", s);
    c.open_gift_pack = std::strcmp(flag, "true") == 0;
    readList("Score_Color", s, c.Score_Color);
    readListInRange("LowReceiveTime2", s, c.LowReceiveTime2, 0, 23);
    readListInRange("LowReceiveGold", s, c.LowReceiveGold, 0, kAmount);
    readListInRange("LowReceivePearl", s, c.LowReceivePearl, 0, kAmount);
    readList("LowReceivePush", s, c.LowReceivePush);
    readListInRange("LevelUpGold1", s, c.LevelUpGold1, 0, kAmount);
    readListInRange("LevelUpPearl1", s, c.LevelUpPearl1, 0, kAmount);
    // May exceed 100 percent, unlike the pump rates: the limit of 100000 is a factor of 1000, and
    // a refused value gives 100 percent, or 1.0.
    c.PayRate = percent("PayRate", s, 100000, 100);
}

void ServerConfig::readSkillAndDailyTasks() {
    for (int k = 1; k <= 5; ++k) {
        // Keys count from 1 and the array from 0: Time1, Pearl1 and CdTime1 fill Skill[0].
        SkillInfo& skill = m_SysCfg.Skill[k - 1];
        skill.Time = static_cast<uint16_t>(num(Key("Time", k), "SKILL", 0, 3600, 0));
        skill.Pearl = static_cast<uint16_t>(num(Key("Pearl", k), "SKILL", 0, kU16, 0));
        skill.CdTime = static_cast<uint16_t>(num(Key("CdTime", k), "SKILL", 0, 3600, 0));
    }
    for (int k = 1; k <= 9; ++k) {
        EveryTaskInfo& task = m_SysCfg.EveryTask[k - 1];
        // Keeps the number used in the keys, 1 to 9, and is set even when the section is missing.
        task.cbKind = static_cast<uint8_t>(k);
        task.Cannon = static_cast<uint16_t>(num(Key("Cannon", k), "EVERYTASK", 0, kU16, 0));
        readList(Key("FishMulity", k), "EVERYTASK", task.FishMulity);
        readList(Key("FishNum", k), "EVERYTASK", task.FishNum);
        task.SceneCannon =
            static_cast<uint16_t>(num(Key("SceneCannon", k), "EVERYTASK", 0, kU16, 0));
    }
    // Counts from 0, unlike the two loops above: vip_0 to vip_9 fill Vip[0] to Vip[9].
    for (int k = 0; k <= 9; ++k) {
        int32_t values[3] = {};
        readListInRange(Key("vip_", k), "VIPLV", values, 0, kAmount);
        // Pieces that are missing stay 0: "vip_3=10,20" becomes {3, 10, 20, 0}.
        m_SysCfg.Vip[k] = VipInfo{k, values[0], values[1], values[2]};
    }
}

void ServerConfig::readBonusGames() {
    SysCfg& c = m_SysCfg;
    readList("FishPosition", "MARY2", c.FishPosition);
    readList("FishType", "MARY2", c.FishType);
    readListInRange("FishMulity", "MARY2", c.FishMulity, 0, 100000);
    c.FishMiniMulity = static_cast<uint16_t>(num("FishMiniMulity", "MARY2", 0, 10000, 30));
    c.FishRound = static_cast<uint16_t>(num("FishRound", "MARY2", 0, 1000, 30));
    // Keeps the number of pieces read, since the array alone cannot tell a written 0 from an
    // unused element. loadcfg takes a count of 0 as the sign of a damaged file.
    m_iFishTypeCount = readList("fish_type", "JINCHAN", c.fish_type);
    readList("fish_seq", "JINCHAN", c.fish_seq);
    readList("win_rate", "JINCHAN", c.win_rate);
    readList("user_type_rate", "JINCHAN", c.user_type_rate);
    c.new_limit = static_cast<int32_t>(num("new_limit", "JINCHAN", 0, kAmount, 2000));
    c.type_5_rate = static_cast<int32_t>(num("type_5_rate", "JINCHAN", 0, 100, 80));
}

void ServerConfig::readHouseBigFishTask() {
    HouseCfg& h = m_HouseCfg;
    h.ManyFishPump = percent("ManyFishPump", "HOUSE", 100, 1);
    h.DoublePump = percent("DoublePump", "HOUSE", 100, 1);
    h.BombPump = percent("BombPump", "HOUSE", 100, 1);
    h.MaryPump = percent("MaryPump", "HOUSE", 100, 0);
    readListInRange("Init", "HOUSE", h.Init, 0, kAmount);

    BigFishCfg& b = m_BigFishCfg;
    readListInRange("InitOpenScope", "BIGFISH", b.InitOpenScope, 0, kAmount);
    std::string rate;
    // An absent key leaves this 0, while a value that is refused gives 0.2.
    b.OpenRate = 0.0f;
    // Read as raw text because the key holds a fraction from 0 to 1, which the whole-number
    // readers would refuse. A percent written here by mistake, such as "20", is out of range and
    // gives 0.2.
    if (m_reader.findValue("OpenRate", "BIGFISH", rate)) {
        double v = 0;
        if (engine::parseRealNumber(rate, 0.0, 1.0, v)) {
            b.OpenRate = static_cast<float>(v);
        } else {
            engine::logLine(engine::LogLevel::Error,
                            "%s [BIGFISH] OpenRate=%s: not a number from 0 to 1, 0.2 used",
                            m_reader.fileName().c_str(), rate.c_str());
            b.OpenRate = 0.2f;
        }
    }
    b.NextScopeMulity = static_cast<uint16_t>(num("NextScopeMulity", "BIGFISH", 0, 1000, 2));
    // Takes a far wider range than the coin amounts, down to minus 10^12, so its field must hold
    // more than 32 bits.
    b.InitCLean = num("InitCLean", "BIGFISH", -1000000000000LL, 1000000000000LL, 0);
    b.AddRateMulity = static_cast<uint16_t>(num("AddRateMulity", "BIGFISH", 0, 1000, 20));
    // 0 is accepted here and reported by loadcfg afterwards, not replaced.
    b.BigFishLife = static_cast<uint16_t>(num("BigFishLife", "BIGFISH", 0, kU16, 40));
    readListInRange("DayLimit", "BIGFISH", b.DayLimit, 0, kAmount);

    TaskCfg& t = m_TaskCfg;
    const char* s = "TASK";
    t.NoneFrame = static_cast<uint16_t>(num("NoneFrame", s, 0, kU16, 10));
    t.NetWaitFrame = static_cast<uint16_t>(num("NetWaitFrame", s, 0, kU16, 400));
    t.MinRoomHouseCannon = static_cast<uint16_t>(num("MinRoomHouseCannon", s, 0, kU16, 0));
    t.RoomHouseThreshold = static_cast<int32_t>(num("RoomHouseThreshold", s, 0, kAmount, 0));
    t.BossInterval = static_cast<uint16_t>(num("BossInterval", s, 0, kU16, 60));
    t.DoubleThreshold = static_cast<int32_t>(num("DoubleThreshold", s, 0, kAmount, 60));
    t.MaryThreshold = static_cast<int32_t>(num("MaryThreshold", s, 0, kAmount, 60));
    t.ScopeBombThreshold = static_cast<int32_t>(num("ScopeBombThreshold", s, 0, kAmount, 30));
    readListInRange("FlopChestThreshold", s, t.FlopChestThreshold, 0, kAmount);
    t.SpecialFishNoticeTime = static_cast<uint16_t>(num("SpecialFishNoticeTime", s, 0, 3600, 5));
}

// Rewrites only the four per-kind arrays; the thresholds and frame counts that loadcfg put in the
// same record stay. It can be called again for another level.
void ServerConfig::loadTaskCfg(int iToll) {
    TaskCfg& t = m_TaskCfg;
    // Cleared before the file is opened, so a failed load leaves the tasks closed and does not
    // keep those of the level loaded before.
    std::memset(t.open, 0, sizeof t.open);
    std::memset(t.time, 0, sizeof t.time);
    std::memset(t.rate, 0, sizeof t.rate);
    std::memset(t.fish, 0, sizeof t.fish);

    m_reader.Reset();
    if (!m_reader.ReadFileData(kTaskFile)) {
        engine::logLine(engine::LogLevel::Error,
                        "server config: %s could not be read; no task "
                        "is open in level %d",
                        kTaskFile, iToll);
        return;
    }
    char section[16];
    // The level number itself is the section name, so level 3 reads "[3]". Any int fits: at most
    // 11 characters and the terminator.
    std::snprintf(section, sizeof section, "%d", iToll);
    int32_t kinds[64] = {};
    std::string openList;
    // Looked up only to log a missing list; the call below then returns 0 and the loop opens
    // nothing.
    if (!m_reader.findValue("open", section, openList)) {
        engine::log("%s has no [%d] open list: no task opens in level %d", kTaskFile, iToll, iToll);
    }
    const int count = m_reader.readSplitInt("open", section, kinds, 64);
    for (int i = 0; i < count; ++i) {
        const int k = kinds[i];
        // The kind indexes open, so it must be tested first. Reading the pieces as 32-bit values
        // lets a negative kind show up here; a kind listed twice just sets the flag again.
        if (k < 0 || k >= TaskCfg::kTaskKinds) {
            engine::log("%s [%d] open: task kind %d out of range 0..25 ignored", kTaskFile, iToll,
                        k);
            continue;
        }
        t.open[k] = 1;
    }
    for (int k = 0; k < TaskCfg::kTaskKinds; ++k) {
        // Times, rates and fish are read for open kinds only; closed ones keep the zeros from the
        // top, even if the section holds keys for them.
        if (!t.open[k]) continue;
        t.time[k] = static_cast<uint16_t>(num(Key("time", k), section, 0, kU16, 0));
        t.rate[k] = static_cast<uint16_t>(num(Key("rate", k), section, 0, 10000, 0));
        m_reader.readSplitBYTE(Key("fish", k), section, t.fish[k], TaskCfg::kTaskFish);
    }
    // Must follow the loop above, which fills the times it compares.
    refuseBossesDueBeforeTheirNotice(section);
}

void ServerConfig::refuseBossesDueBeforeTheirNotice(const char* section) {
    // A boss is announced "SpecialFishNoticeTime" seconds before it comes, so
    // its interval must be longer than that: a shorter one would put its next
    // notice in the past and send bosses back to back. Such a boss stays
    // closed in the level. An interval of 0 already means it never comes.
    static constexpr int kBossTasks[] = {6, 11, 12, 13, 19, 23};
    TaskCfg& t = m_TaskCfg;
    for (const int k : kBossTasks) {
        // Equal is not enough: with a notice time of 5, an interval of 5 is closed and 6 stays. An
        // interval of 0 is passed over, so that boss keeps its open flag.
        if (!t.open[k] || t.time[k] == 0 || t.time[k] > t.SpecialFishNoticeTime) continue;
        engine::logLine(engine::LogLevel::Error,
                        "%s [%s] time%d=%u is not longer than %s [TASK] "
                        "SpecialFishNoticeTime=%u: boss %d stays closed",
                        kTaskFile, section, k, static_cast<unsigned>(t.time[k]), kConfigFile,
                        static_cast<unsigned>(t.SpecialFishNoticeTime), k);
        // Wipes the entry after the message has printed its interval, leaving it the same as a
        // kind that was never listed as open.
        t.open[k] = 0;
        t.time[k] = 0;
        t.rate[k] = 0;
        std::memset(t.fish[k], 0, sizeof t.fish[k]);
    }
}
