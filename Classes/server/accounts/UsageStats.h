// Usage statistics: what the game reports about play, for its developers.
//
// The server and the screens hand the collector the game's base info and
// pointers to the player record and the profit-control records at each
// configuration load, and make one call per skill use, task finish,
// daily-task completion, cannon unlock, scene unlock and relief payment.
// Nothing in the game reads anything back. The default collector does
// nothing; JsonLineUsageStats appends one JSON object per line to a file in
// the writable directory, and is installed only when the setting
// FISH_USAGE_STATS (environment, "1" or "on") turns it on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct UserScoreStatus;
struct Accumulate;
struct UserFishStatus;

// The game's base information, as the shell knows it.
struct UsageBaseInfo {
    std::string strVersion;   // build version text
    std::string strLanguage;  // language code
    int32_t iCountryCode = 0;
    int32_t iToll = 0;  // level being played
};

class UsageStats {
public:
    virtual ~UsageStats() = default;
    // At each configuration load: base info and the records to sample (not owned).
    virtual void setBaseInfo(const UsageBaseInfo&) {}
    virtual void setRecords(const UserScoreStatus*, const Accumulate*, const UserFishStatus*) {}
    // One call per event.
    virtual void logSkillUse(int /*iSkill*/, long long /*lPearl*/) {}
    virtual void logTaskFinish(int /*iTaskKind*/, long long /*lScore*/) {}
    virtual void logDailyTaskDone(int /*iToll*/, int /*iFishType*/, long long /*lPrize*/) {}
    virtual void logCannonUnlock(int /*iCannon*/, long long /*lScore*/) {}
    virtual void logSceneUnlock(int /*iToll*/, long long /*lPearl*/) {}
    // iKind: 0 relief ladder, 1 zero-score relief, 2 relief timetable.
    virtual void logReliefPayment(int /*iKind*/, long long /*lScore*/, long long /*lPearl*/) {}
};

// Appends {"event":..., "time":..., ...} lines to a file; a file that cannot
// be opened makes every call a no-op (logged once).
class JsonLineUsageStats final : public UsageStats {
public:
    explicit JsonLineUsageStats(std::string path);
    const std::string& path() const { return m_path; }

    void setBaseInfo(const UsageBaseInfo& info) override;
    void setRecords(const UserScoreStatus* status, const Accumulate* acc,
                    const UserFishStatus* fish) override;
    void logSkillUse(int iSkill, long long lPearl) override;
    void logTaskFinish(int iTaskKind, long long lScore) override;
    void logDailyTaskDone(int iToll, int iFishType, long long lPrize) override;
    void logCannonUnlock(int iCannon, long long lScore) override;
    void logSceneUnlock(int iToll, long long lPearl) override;
    void logReliefPayment(int iKind, long long lScore, long long lPearl) override;

private:
    struct Field {
        const char* name;
        long long value;
    };
    void write(const char* event, std::initializer_list<Field> fields);

    std::string m_path;
    UsageBaseInfo m_base;
    const UserScoreStatus* m_pStatus = nullptr;
    const Accumulate* m_pAccumulate = nullptr;
    const UserFishStatus* m_pFishStatus = nullptr;
    bool m_bFailed = false;
};

// The collector in use (the no-op one unless another was installed).
UsageStats& usageStats();
// Installs a collector for the rest of the run (nullptr restores the no-op one).
void setUsageStats(std::unique_ptr<UsageStats> collector);
// Installs a JsonLineUsageStats on "<writable>/usage_stats.jsonl" when the
// setting FISH_USAGE_STATS is "1" or "on"; returns whether it did.
bool installUsageStatsFromSetting();
