/*
 * Routes play events to one replaceable collector, which either ignores them or appends JSON lines
 * to a file. Each log method of the file collector passes an event name and its own fields to
 * write(), which adds the base info and values sampled from the player records at that moment. The
 * record pointers are borrowed, and a failed open stops that collector for good.
 */
#include "Classes/server/accounts/UsageStats.h"

#include <json/json.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <utility>

#include "Classes/server/accounts/FishContral.h"
#include "Classes/server/accounts/UserScoreStatus.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace {

// A local static exists from the first call on, so usageStats() works however early it is used.
std::unique_ptr<UsageStats>& installed() {
    static std::unique_ptr<UsageStats> collector = std::make_unique<UsageStats>();
    return collector;
}

}  // namespace

UsageStats& usageStats() {
    return *installed();
}

void setUsageStats(std::unique_ptr<UsageStats> collector) {
    // The old collector is destroyed here, so a reference obtained from usageStats() must not be
    // kept across this call. Null is swapped for a no-op collector, which keeps the dereference in
    // usageStats() valid.
    installed() = collector ? std::move(collector) : std::make_unique<UsageStats>();
}

bool installUsageStatsFromSetting() {
    const char* setting = std::getenv("FISH_USAGE_STATS");
    // The null test comes first because strcmp needs a real string. The match is exact: "ON" or
    // "true" leaves the collector as it was.
    if (setting == nullptr || (std::strcmp(setting, "1") != 0 && std::strcmp(setting, "on") != 0)) {
        return false;
    }
    const std::string path =
        engine::FileUtils::getInstance().getWritablePath() + "usage_stats.jsonl";
    setUsageStats(std::make_unique<JsonLineUsageStats>(path));
    return true;
}

JsonLineUsageStats::JsonLineUsageStats(std::string path) : m_path(std::move(path)) {}

void JsonLineUsageStats::setBaseInfo(const UsageBaseInfo& info) {
    m_base = info;
    // Written at once, so this line samples the records from the last setRecords call, or none
    // before the first.
    write("config", {});
}

void JsonLineUsageStats::setRecords(const UserScoreStatus* status, const Accumulate* acc,
                                    const UserFishStatus* fish) {
    // The records are not copied; they must stay alive until they are replaced here or the
    // collector is gone. A null pointer just leaves its fields out of the lines.
    m_pStatus = status;
    m_pAccumulate = acc;
    m_pFishStatus = fish;
}

void JsonLineUsageStats::logSkillUse(int iSkill, long long lPearl) {
    write("skill", {{"skill", iSkill}, {"pearl", lPearl}});
}

void JsonLineUsageStats::logTaskFinish(int iTaskKind, long long lScore) {
    write("task_finish", {{"task", iTaskKind}, {"score", lScore}});
}

void JsonLineUsageStats::logDailyTaskDone(int iToll, int iFishType, long long lPrize) {
    write("daily_task", {{"toll", iToll}, {"fish", iFishType}, {"prize", lPrize}});
}

void JsonLineUsageStats::logCannonUnlock(int iCannon, long long lScore) {
    write("cannon_unlock", {{"cannon", iCannon}, {"score", lScore}});
}

void JsonLineUsageStats::logSceneUnlock(int iToll, long long lPearl) {
    write("scene_unlock", {{"toll", iToll}, {"pearl", lPearl}});
}

void JsonLineUsageStats::logReliefPayment(int iKind, long long lScore, long long lPearl) {
    write("relief", {{"kind", iKind}, {"score", lScore}, {"pearl", lPearl}});
}

void JsonLineUsageStats::write(const char* event, std::initializer_list<Field> fields) {
    if (m_bFailed) return;

    Json::Value line(Json::objectValue);
    line["event"] = event;
    line["time"] = static_cast<Json::Int64>(engine::clock().nowSeconds());
    line["version"] = m_base.strVersion;
    line["language"] = m_base.strLanguage;
    line["country"] = m_base.iCountryCode;
    line["toll"] = m_base.iToll;
    // Event fields come after the base info and win on equal names: with a base toll of 1,
    // logSceneUnlock(3, 50) writes toll 3.
    for (const Field& f : fields) line[f.name] = static_cast<Json::Int64>(f.value);
    if (m_pStatus != nullptr) {
        line["user_score"] = static_cast<Json::Int64>(m_pStatus->lUserScore);
        line["user_pearl"] = static_cast<Json::Int64>(m_pStatus->lUserPearl);
        line["lock_cannon"] = m_pStatus->wLockCannon;
    }
    if (m_pAccumulate != nullptr) {
        line["play"] = static_cast<Json::Int64>(m_pAccumulate->lPlay);
        line["win"] = static_cast<Json::Int64>(m_pAccumulate->lWin);
    }
    if (m_pFishStatus != nullptr) {
        line["big_fish_send"] = static_cast<Json::Int64>(m_pFishStatus->lBigFishSend);
    }

    Json::StreamWriterBuilder builder;
    // Empty indentation keeps the object on one line, which the one-object-per-line format depends
    // on.
    builder["indentation"] = "";
    // Opened for each event and closed on return, so finished lines do not wait in a stream buffer
    // between events.
    std::ofstream out(m_path, std::ios::app | std::ios::binary);
    if (!out) {
        engine::log("usage statistics: cannot open %s; collection stops", m_path.c_str());
        m_bFailed = true;
        return;
    }
    out << Json::writeString(builder, line) << '\n';
}
