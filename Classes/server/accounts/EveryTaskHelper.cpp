#include "Classes/server/accounts/EveryTaskHelper.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Classes/common/LocalDataUtil.h"
#include "Classes/core/ServerConfig.h"
#include "Classes/core/ServerRand.h"
#include "Classes/core/SessionTap.h"
#include "Classes/server/accounts/GlobalUnits.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"

std::vector<LockSceneStatus> EveryTaskHelper::m_vcLockScene;
uint32_t EveryTaskHelper::m_lSceneOutTime = 259200;
bool EveryTaskHelper::m_bInit = false;

namespace {

// The scene-lock list is always stored under index 255.
constexpr int kLockSceneIndex = 255;
constexpr std::size_t kLockSceneTextMax = 5120;
constexpr int kFieldsPerEntry = 7;
// Pass time credited for a write whose last time lies in the future (clock set back).
constexpr int32_t kClockSetBackPass = 43200;

// One stored entry: "%d|%ld|%ld|%ld|%d|%d|%d|", the last field bTaskFinish x 10 + bFree.
void appendEntry(std::string& text, const LockSceneStatus& entry) {
    char one[128];
    std::snprintf(one, sizeof(one), "%d|%ld|%ld|%ld|%d|%d|%d|", entry.cbToll,
                  static_cast<long>(entry.lUnlockTime), static_cast<long>(entry.lPassTime),
                  static_cast<long>(entry.lLastTime), entry.bLock ? 1 : 0, entry.bTask ? 1 : 0,
                  (entry.bTaskFinish ? 10 : 0) + (entry.bFree ? 1 : 0));
    text += one;
}

}  // namespace

EveryTaskHelper* EveryTaskHelper::share() {
    static EveryTaskHelper instance;  // lives for the whole process
    return &instance;
}

void EveryTaskHelper::initCfg() {
    if (m_bInit) return;
    m_bInit = true;
    if (SessionTap* tap = SessionTap::installed())
        tap->tapCall(SessionTap::Call::TaskHelper, nullptr, 0);
    ServerSrand48(engine::randomSeed());  // a fixed seed when one is set, else the clock
    g_GlobalUnits.loadLockInfo();
    ServerConfig::share()->loadcfg(false);
    m_lSceneOutTime = static_cast<uint32_t>(ServerConfig::sharedCfg()->SceneOutTime);
}

void EveryTaskHelper::LoadLocalLockScene() {
    m_vcLockScene.clear();
    char text[kLockSceneTextMax] = {0};
    LocalDataUtil::getLockScene(kLockSceneIndex, text, sizeof(text));

    // Split at every "|"; each entry ends with "|", so a last empty piece
    // is no field. Seven fields make an entry.
    std::vector<long> fields;
    const char* p = text;
    while (*p != '\0') {
        const char* bar = std::strchr(p, '|');
        fields.push_back(std::strtol(p, nullptr, 10));
        if (bar == nullptr) break;
        p = bar + 1;
    }
    const std::size_t whole = fields.size() / kFieldsPerEntry;
    if (fields.size() % kFieldsPerEntry != 0) {
        // A value cut inside an entry: the partial entry is dropped.
        engine::log("LoadLocalLockScene: dropped %d field(s) of a partial entry",
                    static_cast<int>(fields.size() % kFieldsPerEntry));
    }
    for (std::size_t e = 0; e < whole; ++e) {
        const long* f = &fields[e * kFieldsPerEntry];
        LockSceneStatus entry{};
        entry.cbToll = static_cast<uint8_t>(f[0]);
        entry.lUnlockTime = static_cast<int32_t>(f[1]);
        entry.lPassTime = static_cast<int32_t>(f[2]);
        entry.lLastTime = static_cast<int32_t>(f[3]);
        entry.bLock = f[4] != 0;
        entry.bTask = f[5] != 0;
        entry.bTaskFinish = (f[6] / 10) != 0;
        entry.bFree = (f[6] % 10) != 0;
        m_vcLockScene.push_back(entry);
    }
    AddLockScene(1, false);
}

bool EveryTaskHelper::AddLockScene(unsigned char cbToll, bool bFree) {
    const int32_t now = DateUtil::GetSystemSecond();
    LockSceneStatus* entry = findLockScene(cbToll);
    if (entry != nullptr) {
        entry->lUnlockTime = now;
        entry->lPassTime = 0;
        entry->bLock = false;
        entry->lLastTime = now;
        entry->bFree = bFree;
    } else {
        LockSceneStatus made{};
        made.cbToll = cbToll;
        made.lUnlockTime = now;
        made.lPassTime = 0;
        made.lLastTime = now;
        made.bFree = bFree;
        m_vcLockScene.push_back(made);
    }
    WriteLockScene();
    return true;
}

int32_t EveryTaskHelper::GetPassTime(long t) {
    const long now = DateUtil::GetSystemSecond();
    if (t > now) return kClockSetBackPass;
    // A saved time far in the past counts as the longest pass time, not as a
    // wrapped (negative) one.
    const long pass = now - t;
    return pass > INT32_MAX ? INT32_MAX : static_cast<int32_t>(pass);
}

bool EveryTaskHelper::CheckLock(unsigned long, unsigned long lPassTime, unsigned long) {
    return lPassTime >= m_lSceneOutTime;
}

void EveryTaskHelper::AddPassTime(LockSceneStatus* entry) {
    if (entry == nullptr || entry->cbToll == 1) return;
    // Summed in 64 bits: a saved pass time near the top stays at the top.
    const int64_t pass = static_cast<int64_t>(entry->lPassTime) + GetPassTime(entry->lLastTime);
    entry->lPassTime = pass > INT32_MAX ? INT32_MAX : static_cast<int32_t>(pass);
    entry->lLastTime = DateUtil::GetSystemSecond();
    entry->bLock =
        CheckLock(static_cast<uint32_t>(entry->lUnlockTime),
                  static_cast<uint32_t>(entry->lPassTime), static_cast<uint32_t>(entry->lLastTime));
}

void EveryTaskHelper::WriteLockScene() {
    // Open entries are brought up to date and written; an entry that runs
    // out now is written once more with bLock 1, then never again.
    std::string text;
    for (LockSceneStatus& entry : m_vcLockScene) {
        if (entry.bLock || entry.cbToll <= 1) continue;
        AddPassTime(&entry);
        appendEntry(text, entry);
    }
    LocalDataUtil::setLockScene(kLockSceneIndex, text);
}

LockSceneStatus* EveryTaskHelper::findLockScene(unsigned char cbToll) {
    for (LockSceneStatus& entry : m_vcLockScene) {
        if (entry.cbToll == cbToll) return &entry;
    }
    return nullptr;
}

bool EveryTaskHelper::isSceneOpen(unsigned char cbToll) {
    const LockSceneStatus* entry = findLockScene(cbToll);
    return entry != nullptr && !entry->bLock;
}
