#include "Classes/core/ServerConfig.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/platform/Log.h"

namespace {

// Formats "<prefix><n>" into a small key buffer.
struct Key {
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

ServerConfig::ServerConfig() {
    std::memset(&m_TaskCfg, 0, sizeof m_TaskCfg);
}

template <typename T, std::size_t N>
int ServerConfig::readList(const char* key, const char* section, T (&out)[N]) {
    std::memset(out, 0, sizeof out);
    return m_reader.readSplit(key, section, out);
}

template <std::size_t N>
void ServerConfig::readText(const char* key, const char* section, char (&out)[N]) {
    std::memset(out, 0, N);
    m_reader.GetValueStr(out, key, section);
}

void ServerConfig::loadcfg(bool bReload) {
    if (!m_bLoaded) {
        std::memset(&m_SysCfg, 0, sizeof m_SysCfg);
        std::memset(&m_HouseCfg, 0, sizeof m_HouseCfg);
        std::memset(&m_BigFishCfg, 0, sizeof m_BigFishCfg);
    } else if (!bReload) {
        return;
    }
    m_bLoaded = true;
    m_bFallback = false;
    m_reader.Reset();
    if (!m_reader.ReadFileData(kConfigFile)) {
        m_bFallback = true;
        if (!m_reader.ReadFileData(kFallbackFile)) {
            engine::logLine(engine::LogLevel::Error,
                            "server config: neither %s nor %s could be read; all values are 0",
                            kConfigFile, kFallbackFile);
        }
    }
    readAll();

    // A main file without golden-toad odds is taken as damaged: try the
    // fallback once. If that fails too the values read stand.
    int winRateSum = 0;
    for (uint8_t w : m_SysCfg.win_rate) winRateSum += w;
    if ((winRateSum == 0 || m_iFishTypeCount == 0) && !m_bFallback) {
        engine::log("server config: %s fails the sanity check, reading %s", kConfigFile,
                    kFallbackFile);
        m_bFallback = true;
        m_reader.ReadFileData(kFallbackFile);
        readAll();
    }

    const BigFishCfg& big = m_BigFishCfg;
    const bool loaded = m_reader.getLength() > 0;
    m_bFileRead = loaded;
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

void ServerConfig::readConfigSection() {
    const char* s = "CONFIG";
    SysCfg& c = m_SysCfg;
    c.SysPump = m_reader.readFloat("SysPump", s);
    c.KeyPump = m_reader.readFloat("KeyPump", s);
    c.BigPump = m_reader.readFloat("BigPump", s);
    c.PearlRate = static_cast<uint16_t>(m_reader.GetValueInt("PearlRate", s));
    c.PayBigRate = m_reader.readFloat("PayBigRate", s);
    c.SceneOutTime = m_reader.GetValueInt("SceneOutTime", s);
    if (c.SceneOutTime == 0) c.SceneOutTime = kDefaultSceneOutTime;
    c.LowSend = static_cast<uint16_t>(m_reader.GetValueInt("LowSend", s));
    c.PearlPump1000 = static_cast<uint16_t>(m_reader.GetValueInt("PearlPump1000", s));
    c.PearlPump10000 = static_cast<uint16_t>(m_reader.GetValueInt("PearlPump10000", s));
    readList("Landed", s, c.Landed);
    c.InitScore = m_reader.GetValueInt("InitScore", s);
    c.InitPearl = m_reader.GetValueInt("InitPearl", s);
    c.CompareWin1 = static_cast<uint8_t>(m_reader.GetValueInt("CompareWin1", s));
    c.CompareWin2 = static_cast<uint8_t>(m_reader.GetValueInt("CompareWin2", s));
    c.CompareWin3 = static_cast<uint8_t>(m_reader.GetValueInt("CompareWin3", s));
    c.CompareWin4 = static_cast<uint8_t>(m_reader.GetValueInt("CompareWin4", s));
    c.CompareSection1 = m_reader.GetValueInt("CompareSection1", s);
    c.CompareSection2 = m_reader.GetValueInt("CompareSection2", s);
    c.CompareSection3 = m_reader.GetValueInt("CompareSection3", s);
    c.CompareInto = m_reader.GetValueInt("CompareInto", s);
    c.CompareLockCannon = static_cast<uint16_t>(m_reader.GetValueInt("CompareLockCannon", s));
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
    c.open_gift = std::strcmp(flag, "true") == 0;
    std::memset(flag, 0, sizeof flag);
    m_reader.GetValueStr(flag, "open_gift_pack", s);
    c.open_gift_pack = std::strcmp(flag, "true") == 0;
    readList("Score_Color", s, c.Score_Color);
    readList("LowReceiveTime2", s, c.LowReceiveTime2);
    readList("LowReceiveGold", s, c.LowReceiveGold);
    readList("LowReceivePearl", s, c.LowReceivePearl);
    readList("LowReceivePush", s, c.LowReceivePush);
    readList("LevelUpGold1", s, c.LevelUpGold1);
    readList("LevelUpPearl1", s, c.LevelUpPearl1);
    c.PayRate = m_reader.readFloat("PayRate", s);
}

void ServerConfig::readSkillAndDailyTasks() {
    for (int k = 1; k <= 5; ++k) {
        SkillInfo& skill = m_SysCfg.Skill[k - 1];
        skill.Time = static_cast<uint16_t>(m_reader.GetValueInt(Key("Time", k), "SKILL"));
        skill.Pearl = static_cast<uint16_t>(m_reader.GetValueInt(Key("Pearl", k), "SKILL"));
        skill.CdTime = static_cast<uint16_t>(m_reader.GetValueInt(Key("CdTime", k), "SKILL"));
    }
    for (int k = 1; k <= 9; ++k) {
        EveryTaskInfo& task = m_SysCfg.EveryTask[k - 1];
        task.cbKind = static_cast<uint8_t>(k);
        task.Cannon = static_cast<uint16_t>(m_reader.GetValueInt(Key("Cannon", k), "EVERYTASK"));
        readList(Key("FishMulity", k), "EVERYTASK", task.FishMulity);
        readList(Key("FishNum", k), "EVERYTASK", task.FishNum);
        task.SceneCannon =
            static_cast<uint16_t>(m_reader.GetValueInt(Key("SceneCannon", k), "EVERYTASK"));
    }
    for (int k = 0; k <= 9; ++k) {
        int32_t values[3] = {};
        readList(Key("vip_", k), "VIPLV", values);
        m_SysCfg.Vip[k] = VipInfo{k, values[0], values[1], values[2]};
    }
}

void ServerConfig::readBonusGames() {
    SysCfg& c = m_SysCfg;
    readList("FishPosition", "MARY2", c.FishPosition);
    readList("FishType", "MARY2", c.FishType);
    readList("FishMulity", "MARY2", c.FishMulity);
    c.FishMiniMulity = static_cast<uint16_t>(m_reader.GetValueInt("FishMiniMulity", "MARY2"));
    c.FishRound = static_cast<uint16_t>(m_reader.GetValueInt("FishRound", "MARY2"));
    m_iFishTypeCount = readList("fish_type", "JINCHAN", c.fish_type);
    readList("fish_seq", "JINCHAN", c.fish_seq);
    readList("win_rate", "JINCHAN", c.win_rate);
    readList("user_type_rate", "JINCHAN", c.user_type_rate);
    c.new_limit = m_reader.GetValueInt("new_limit", "JINCHAN");
    c.type_5_rate = m_reader.GetValueInt("type_5_rate", "JINCHAN");
}

void ServerConfig::readHouseBigFishTask() {
    HouseCfg& h = m_HouseCfg;
    h.ManyFishPump = m_reader.readFloat("ManyFishPump", "HOUSE");
    h.DoublePump = m_reader.readFloat("DoublePump", "HOUSE");
    h.BombPump = m_reader.readFloat("BombPump", "HOUSE");
    h.MaryPump = m_reader.readFloat("MaryPump", "HOUSE");
    readList("Init", "HOUSE", h.Init);

    BigFishCfg& b = m_BigFishCfg;
    readList("InitOpenScope", "BIGFISH", b.InitOpenScope);
    std::string rate;
    b.OpenRate = m_reader.findValue("OpenRate", "BIGFISH", rate)
                     ? static_cast<float>(std::strtod(rate.c_str(), nullptr))
                     : 0.0f;
    b.NextScopeMulity = static_cast<uint16_t>(m_reader.GetValueInt("NextScopeMulity", "BIGFISH"));
    b.InitCLean = m_reader.readLongLong("InitCLean", "BIGFISH");
    b.AddRateMulity = static_cast<uint16_t>(m_reader.GetValueInt("AddRateMulity", "BIGFISH"));
    b.BigFishLife = static_cast<uint16_t>(m_reader.GetValueInt("BigFishLife", "BIGFISH"));
    readList("DayLimit", "BIGFISH", b.DayLimit);

    TaskCfg& t = m_TaskCfg;
    const char* s = "TASK";
    t.NoneFrame = static_cast<uint16_t>(m_reader.GetValueInt("NoneFrame", s));
    t.NetWaitFrame = static_cast<uint16_t>(m_reader.GetValueInt("NetWaitFrame", s));
    t.MinRoomHouseCannon = static_cast<uint16_t>(m_reader.GetValueInt("MinRoomHouseCannon", s));
    t.RoomHouseThreshold = m_reader.GetValueInt("RoomHouseThreshold", s);
    t.BossInterval = static_cast<uint16_t>(m_reader.GetValueInt("BossInterval", s));
    t.DoubleThreshold = m_reader.GetValueInt("DoubleThreshold", s);
    t.MaryThreshold = m_reader.GetValueInt("MaryThreshold", s);
    t.ScopeBombThreshold = m_reader.GetValueInt("ScopeBombThreshold", s);
    readList("FlopChestThreshold", s, t.FlopChestThreshold);
    t.SpecialFishNoticeTime =
        static_cast<uint16_t>(m_reader.GetValueInt("SpecialFishNoticeTime", s));
}

void ServerConfig::loadTaskCfg(int iToll) {
    TaskCfg& t = m_TaskCfg;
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
    std::snprintf(section, sizeof section, "%d", iToll);
    int32_t kinds[64] = {};
    const int count = m_reader.readSplitInt("open", section, kinds, 64);
    for (int i = 0; i < count; ++i) {
        const int k = kinds[i];
        if (k < 0 || k >= TaskCfg::kTaskKinds) {
            engine::log("%s [%d] open: task kind %d out of range 0..25 ignored", kTaskFile, iToll,
                        k);
            continue;
        }
        t.open[k] = 1;
    }
    for (int k = 0; k < TaskCfg::kTaskKinds; ++k) {
        if (!t.open[k]) continue;
        t.time[k] = static_cast<uint16_t>(m_reader.GetValueInt(Key("time", k), section));
        t.rate[k] = static_cast<uint16_t>(m_reader.GetValueInt(Key("rate", k), section));
        m_reader.readSplitBYTE(Key("fish", k), section, t.fish[k], TaskCfg::kTaskFish);
    }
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
        if (!t.open[k] || t.time[k] == 0 || t.time[k] > t.SpecialFishNoticeTime) continue;
        engine::logLine(engine::LogLevel::Error,
                        "%s [%s] time%d=%u is not longer than %s [TASK] "
                        "SpecialFishNoticeTime=%u: boss %d stays closed",
                        kTaskFile, section, k, static_cast<unsigned>(t.time[k]), kConfigFile,
                        static_cast<unsigned>(t.SpecialFishNoticeTime), k);
        t.open[k] = 0;
        t.time[k] = 0;
        t.rate[k] = 0;
        std::memset(t.fish[k], 0, sizeof t.fish[k]);
    }
}
