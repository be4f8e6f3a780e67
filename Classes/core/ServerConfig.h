// ServerConfig: the process-wide rules configuration.
//
// loadcfg reads "fish_config.ini" (or "fish_config_temp.ini") into SysCfg,
// HouseCfg, BigFishCfg and the file part of TaskCfg; loadTaskCfg reads the
// level's task switches from "task.conf". Every field comes from the key of
// its name; absent keys give 0, empty text or false, and list fields are
// cleared before they are read, so a reload leaves no stale list entries.
// Every number has a range: a value outside it, or text that is not a
// number, is refused with one error line "<file> [<section>] <key>=..."
// and a safe value is used instead.
// The house balances are never read and survive reloads. A missing file
// leaves zero values and one error line. Main thread only.
#pragma once

#include "Classes/core/ReadFileUtil.h"
#include "Classes/core/ServerConfigRecords.h"

class ServerConfig {
public:
    static constexpr const char* kConfigFile = "fish_config.ini";
    static constexpr const char* kFallbackFile = "fish_config_temp.ini";
    static constexpr const char* kTaskFile = "task.conf";
    static constexpr int32_t kDefaultSceneOutTime = 259200;

    // The singleton, created on first use and never destroyed.
    static ServerConfig* share();
    // share()->getSysCfg().
    static SysCfg* sharedCfg();

    // A fresh, unloaded configuration (the task table zeroed). The game uses share().
    ServerConfig();
    ServerConfig(const ServerConfig&) = delete;
    ServerConfig& operator=(const ServerConfig&) = delete;

    // First call: zero the records and load. Later calls load again only when
    // bReload, overwriting fields in place.
    void loadcfg(bool bReload);
    // Loads the task switches of level iToll from "task.conf" (after
    // loadcfg: a boss is checked against the notice time read there).
    void loadTaskCfg(int iToll);

    SysCfg* getSysCfg() { return &m_SysCfg; }
    HouseCfg* getHouseCfg() { return &m_HouseCfg; }
    BigFishCfg* getBigFishCfg() { return &m_BigFishCfg; }
    TaskCfg* getTaskCfg() { return &m_TaskCfg; }
    // True when the last load had to use "fish_config_temp.ini".
    bool usedFallback() const { return m_bFallback; }
    // True when the last load read one of the two files (false: all values 0).
    bool fileRead() const { return m_bFileRead; }

private:
    void readAll();
    void readConfigSection();
    void readSkillAndDailyTasks();
    void readBonusGames();
    void readHouseBigFishTask();
    // A boss whose interval is not longer than its notice is refused (one
    // error line naming the file and key) and stays closed in the level.
    void refuseBossesDueBeforeTheirNotice(const char* section);

    // Clears the whole field, then reads the list into it; the piece count.
    template <typename T, std::size_t N>
    int readList(const char* key, const char* section, T (&out)[N]);
    // readList, then every piece outside [lo, hi] is refused (one line) and 0.
    template <typename T, std::size_t N>
    void readListInRange(const char* key, const char* section, T (&out)[N], long long lo,
                         long long hi);
    // A whole number of [lo, hi]; outside it (or junk) one line and safe.
    long long num(const char* key, const char* section, long long lo, long long hi,
                  long long safe) const;
    // A percent key 0..hi read as a fraction; outside it one line and safe.
    float percent(const char* key, const char* section, int hi, int safe) const;
    // Clears the text field, then copies the value into it.
    template <std::size_t N>
    void readText(const char* key, const char* section, char (&out)[N]);

    ReadFileUtil m_reader;
    SysCfg m_SysCfg{};
    HouseCfg m_HouseCfg{};
    BigFishCfg m_BigFishCfg{};
    bool m_bLoaded = false;
    bool m_bFallback = false;
    bool m_bFileRead = false;
    TaskCfg m_TaskCfg{};
    int m_iFishTypeCount = 0;  // pieces of "fish_type" in the last read
};
