/*
 * Fills the cannon ladder and scene table from an INI file, answers lookups in them and passes the
 * player settings on to the common services. Loading must come before the lookups, which otherwise
 * return null or the fallback multiple 1. Entry lookups return pointers into the vectors, so
 * replacing or clearing the tables invalidates pointers obtained earlier.
 */
#include "Classes/server/accounts/GlobalUnits.h"

#include <cstdio>
#include <string>
#include <utility>

#include "Classes/common/CommonSettings.h"
#include "Classes/common/LocalDataUtil.h"
#include "Classes/core/ReadFileUtil.h"
#include "engine/platform/Log.h"

CGlobalUnits g_GlobalUnits;

namespace {

constexpr int kMaxLockKeys = 100;

}  // namespace

bool CGlobalUnits::loadLockInfo(const char* fileName) {
    // Only the ladder decides whether loading is done, so a load that found no ladder can be tried
    // again.
    if (!m_vcUnLockCannon.empty()) return true;

    ReadFileUtil reader;
    if (!reader.ReadFileData(fileName)) return false;

    // Ladder: "lock0", "lock1", ... until a key is absent or its multiple is 0.
    char key[16];
    for (int i = 0; i < kMaxLockKeys; ++i) {
        std::snprintf(key, sizeof(key), "lock%d", i);
        int32_t n[6] = {0, 0, 0, 0, 0, 0};
        // The first gap ends the ladder: if "lock3" is absent, "lock4" and later keys are not
        // read.
        if (reader.readSplitInt(key, "CANNON", n, 6) == 0 || n[0] == 0) break;
        UnLockCannon entry{};
        entry.wCannon = static_cast<uint16_t>(n[0]);
        entry.cbNeedLevel = static_cast<uint8_t>(n[1]);
        // The third number of the line, n[2], is read but not stored.
        entry.lPearlPrice = 0;
        entry.lFourth = n[3];
        entry.lFifth = n[4];
        entry.lScorePrice = n[5];
        m_vcUnLockCannon.push_back(entry);
    }

    // Scenes: "toll1", "toll2", ... until a key is absent.
    m_vcTollChest.clear();
    for (int i = 1; i < kMaxLockKeys; ++i) {
        std::snprintf(key, sizeof(key), "toll%d", i);
        std::string value;
        // Presence is tested separately from the numbers, so a scene whose values are all 0 still
        // counts and does not end the table.
        if (!reader.findValue(key, "SCENE", value)) break;
        int32_t n[3] = {0, 0, 0};
        reader.readSplitInt(key, "SCENE", n, 3);
        LockScene entry{};
        entry.cbToll = static_cast<uint8_t>(i);
        entry.lPearlPrice = n[0];
        entry.lNeedCannon = n[1];
        entry.lThird = n[2];
        m_vcTollChest.push_back(entry);
    }

    if (m_vcUnLockCannon.empty()) {
        engine::log("%s: no cannon ladder in section CANNON", fileName);
        return false;
    }
    // A new player holds multiple 1, so the ladder must start there.
    FISH_CHECK(m_vcUnLockCannon.front().wCannon == 1);
    return true;
}

void CGlobalUnits::setLockInfo(std::vector<UnLockCannon> ladder, std::vector<LockScene> scenes) {
    m_vcUnLockCannon = std::move(ladder);
    m_vcTollChest = std::move(scenes);
}

void CGlobalUnits::clearLockInfo() {
    m_vcUnLockCannon.clear();
    m_vcTollChest.clear();
}

const UnLockCannon* CGlobalUnits::getLockCannon(uint16_t wCannon) const {
    for (const UnLockCannon& entry : m_vcUnLockCannon) {
        if (entry.wCannon == wCannon) return &entry;
    }
    return nullptr;
}

const UnLockCannon* CGlobalUnits::getNextLockCannon(uint16_t wCannon) const {
    for (std::size_t i = 0; i < m_vcUnLockCannon.size(); ++i) {
        if (m_vcUnLockCannon[i].wCannon == wCannon) {
            return i + 1 < m_vcUnLockCannon.size() ? &m_vcUnLockCannon[i + 1] : nullptr;
        }
    }
    return nullptr;
}

uint16_t CGlobalUnits::findNearCannon(uint16_t wValue) const {
    // Going from the end gives the highest match only if the ladder is in ascending order. With 1,
    // 10 and 50, a value of 49 gives 10.
    for (auto it = m_vcUnLockCannon.rbegin(); it != m_vcUnLockCannon.rend(); ++it) {
        if (it->wCannon <= wValue) return it->wCannon;
    }
    return 1;
}

const LockScene* CGlobalUnits::getTollChest(uint8_t cbScene) const {
    for (const LockScene& entry : m_vcTollChest) {
        if (entry.cbToll == cbScene) return &entry;
    }
    return nullptr;
}

void CGlobalUnits::loadSetUp() {
    // Loads into a copy, so m_bSetUp changes only once getSetUp reports success.
    bool flags[3] = {m_bSetUp[0], m_bSetUp[1], m_bSetUp[2]};
    if (LocalDataUtil::getSetUp(flags, 3)) {
        for (int i = 0; i < 3; ++i) m_bSetUp[i] = flags[i];
    }
    LocalCommonSettings& common = builtinCommonSettings();
    // Runs even if loading failed, so the common services then receive the values already held
    // here.
    for (int i = 0; i < 3; ++i) common.m_bSetUp[i] = m_bSetUp[i];
}
