/*
 * Pays relief coins by ladder step and keeps the player's step and start time in local storage.
 * The amounts and waits are fixed tables behind a range check, while the manager is a single
 * object that restores its state on first access and writes both values back on each change. A
 * ladder begun a full day or more ago restarts at step 0 when the state is restored.
 */
#include "Classes/server/accounts/LowAwardManager.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Classes/common/DateUtil.h"
#include "Classes/common/LocalDataUtil.h"
#include "engine/platform/Log.h"

namespace {

// Both tables share the step index, so a new step needs an entry in each and a larger kStepCount.
constexpr int32_t kStepCoins[ReliefLadder::kStepCount] = {100, 200, 500, 1000, 1000, 1000};
constexpr int32_t kStepWait[ReliefLadder::kStepCount] = {180, 300, 600, 1200, 1200, 1200};
constexpr int kOneDayLess1 = 86399;

bool validStep(int iStep) {
    return iStep >= 0 && iStep < ReliefLadder::kStepCount;
}

}  // namespace

int32_t ReliefLadder::getStepCoins(int iStep) {
    return validStep(iStep) ? kStepCoins[iStep] : 0;
}

int32_t ReliefLadder::getStepWaitSeconds(int iStep) {
    return validStep(iStep) ? kStepWait[iStep] : 0;
}

bool ReliefLadder::getReliefPayment(uint8_t cbStep, uint8_t cbMulity, int32_t& lCoins) {
    // Cleared first so a refused step leaves 0 coins with the caller. Step 2 with cbMulity 3 pays
    // 500 x 3 = 1500; the largest product, 1000 x 255, fits easily.
    lCoins = 0;
    if (!validStep(cbStep)) {
        engine::log("OnLowReceive: no relief step %d", cbStep);
        return false;
    }
    lCoins = kStepCoins[cbStep] * static_cast<int32_t>(cbMulity);
    return true;
}

LowAwardManager* LowAwardManager::getInstance() {
    static LowAwardManager instance;  // lives for the whole process
    // The comma expression runs initInfo once, after construction, and later calls skip it. The
    // one-day test is therefore not repeated here while the process runs.
    static const bool initialised = (instance.initInfo(), true);
    (void)initialised;
    return &instance;
}

void LowAwardManager::initInfo() {
    char text[64] = {0};
    LocalDataUtil::getLowAwardInfo(text, sizeof(text));
    const int now = DateUtil::GetSystemSecond();
    if (text[0] == '\0') {
        m_iCurLevel = 0;
        m_iCurTimeSecond = now;
        store();
    } else {
        m_iCurLevel = std::atoi(text);
        const char* comma = std::strchr(text, ',');
        // A record without a comma counts as started at 0, and the age test below then judges it.
        m_iCurTimeSecond = comma != nullptr ? std::atoi(comma + 1) : 0;
    }
    // In 64 bits: a stored start time far in the past restarts the ladder
    // instead of overflowing the difference.
    if (static_cast<int64_t>(now) - m_iCurTimeSecond > kOneDayLess1) {
        m_iCurLevel = 0;
        m_iCurTimeSecond = now;
        store();
    }
}

void LowAwardManager::setCurLevel(int iLevel) {
    FISH_CHECK(validStep(iLevel));
    m_iCurLevel = iLevel;
    store();
}

void LowAwardManager::setCurTimeSecond(int iSeconds) {
    m_iCurTimeSecond = iSeconds;
    store();
}

void LowAwardManager::store() {
    char text[32];
    // Step and time are saved as one text, so setting either one rewrites both. Two full-length
    // ints, the comma and the terminator need 24 characters at most.
    std::snprintf(text, sizeof(text), "%d,%d", m_iCurLevel, m_iCurTimeSecond);
    LocalDataUtil::setLowAwardInfo(text);
}
