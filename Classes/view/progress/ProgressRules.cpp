/*
 * Works out what the player can unlock next from the global cannon ladder and scene table, without
 * drawing anything. LockCannonList holds only a start index and a count, which setLockCannon takes
 * from the ladder; cards and nextStep read the ladder through them and confirm moves them on. The
 * ProgressRules functions keep no state: findNext tries the ladder first and turns to
 * findNextScene when no cannon is left.
 */
#include "Classes/view/progress/ProgressRules.h"

#include "Classes/fishworld/FishTollGate.h"
#include "Classes/server/accounts/FishHelper.h"
#include "engine/platform/Log.h"

#define PROGRESS_CHECK_FAILED(op) engine::log("%s function:%s line:%d", __FILE__, op, __LINE__)

namespace {
// findNext and checkLevel stop here even if higher steps follow; LockCannonList does not use this
// limit and lists whatever the ladder holds.
constexpr uint16_t kTopCannon = 1000;
constexpr int kHighestScene = 40;
constexpr int kShownCards = 3;

// A scene the level table does not hold cannot be played: never proposed
// (an empty table, before the levels load, holds back nothing).
bool playable(int scene) {
    const auto& levels = FishSpace::FishTollGate::m_mapTollGate;
    return levels.empty() || levels.count(scene) != 0;
}

int ladderIndex(uint16_t wCannon) {
    const std::vector<UnLockCannon>& ladder = g_GlobalUnits.getLockCannonList();
    for (std::size_t i = 0; i < ladder.size(); ++i) {
        if (ladder[i].wCannon == wCannon) return static_cast<int>(i);
    }
    return -1;
}
}  // namespace

bool LockCannonList::setLockCannon(uint16_t m) {
    const int at = m == 0 ? -1 : ladderIndex(m);
    if (at < 0) {
        PROGRESS_CHECK_FAILED("setLockCannon");
        m_wLockCannon = m;
        m_iFirst = 0;
        m_iCount = 0;
        return false;
    }
    m_wLockCannon = m;
    // With five steps and m at index 1 the first card is index 2 and three cards remain; with m at
    // the last step the count is 0.
    m_iFirst = at + 1;
    m_iCount = static_cast<int>(g_GlobalUnits.getLockCannonList().size()) - m_iFirst;
    return true;
}

std::vector<UnlockCard> LockCannonList::cards() const {
    std::vector<UnlockCard> out;
    const std::vector<UnLockCannon>& ladder = g_GlobalUnits.getLockCannonList();
    for (int i = 0; i < m_iCount; ++i) {
        // The indices date from the last setLockCannon, so a ladder that is replaced or shortened
        // needs that call again before this read.
        const UnLockCannon& e = ladder[static_cast<std::size_t>(m_iFirst + i)];
        out.push_back({e.wCannon, e.cbNeedLevel, e.lScorePrice, i < kShownCards,
                       i == 0 && e.wCannon != 10000});
    }
    return out;
}

const UnLockCannon* LockCannonList::nextStep() const {
    if (m_iCount <= 0) return nullptr;
    // Points into the global ladder, so it holds only as long as that vector is not changed.
    return &g_GlobalUnits.getLockCannonList()[static_cast<std::size_t>(m_iFirst)];
}

bool LockCannonList::confirm(uint16_t m) {
    const UnLockCannon* next = nextStep();
    if (next == nullptr || next->wCannon != m) {
        PROGRESS_CHECK_FAILED("lockCannon");
        return false;
    }
    setLockCannon(m);
    return true;
}

namespace ProgressRules {

int findNextScene(const std::vector<LockSceneStatus>& vcScene) {
    for (int scene = 1; scene <= kHighestScene; ++scene) {
        bool known = false;
        // An entry rules the scene out of this pass whether it is locked or not; the second pass
        // reads the helper's own list instead of vcScene.
        for (const LockSceneStatus& e : vcScene) known = known || e.cbToll == scene;
        if (known) continue;
        const LockScene* entry = g_GlobalUnits.getTollChest(static_cast<uint8_t>(scene));
        if (entry != nullptr && entry->lThird == 0 && playable(scene)) return scene;
    }
    std::vector<LockSceneStatus> ordered;
    EveryTaskHelper::GetLockSceneStatus(ordered);
    for (const LockSceneStatus& e : ordered) {
        if (!e.bLock || !e.bTask) continue;
        const LockScene* entry = g_GlobalUnits.getTollChest(e.cbToll);
        if (entry != nullptr && entry->lThird == 0 && playable(e.cbToll)) return e.cbToll;
    }
    return 0;
}

Next findNext(uint16_t wLockCannon, uint16_t wLevel, const std::vector<LockSceneStatus>& vcScene,
              UnlockGoal& out) {
    // Cleared before any return, so LevelTooLow and Nothing leave the type at None.
    out = UnlockGoal{};
    const UnLockCannon* next =
        wLockCannon == kTopCannon ? nullptr : g_GlobalUnits.getNextLockCannon(wLockCannon);
    if (next == nullptr) {
        const int scene = findNextScene(vcScene);
        if (scene == 0) return Next::Nothing;
        const LockScene* entry = g_GlobalUnits.getTollChest(static_cast<uint8_t>(scene));
        out.cbType = UnlockGoal::Scene;
        out.wTarget = static_cast<uint16_t>(scene);
        out.lNeedPearl = entry != nullptr ? entry->lPearlPrice : 0;
        return Next::Goal;
    }
    if (wLevel < next->cbNeedLevel) return Next::LevelTooLow;
    out.cbType = UnlockGoal::Cannon;
    out.wTarget = next->wCannon;
    out.lNeedPearl = next->lPearlPrice;
    out.lNeedScore = next->lScorePrice;
    return Next::Goal;
}

uint16_t raiseTo(long long lScore, uint16_t wCannon, uint16_t wLockCannon, bool bDouble,
                 bool bLight) {
    if (bDouble || bLight) return 0;
    // Multiple 100 needs at least 5000 coins here.
    if (lScore < static_cast<long long>(wCannon) * 50) return 0;
    const uint16_t near = FishHelper::getNearScoreCannon(wLockCannon, lScore);
    return near > wCannon ? near : 0;
}

bool checkLevel(long lLevel, uint16_t wLockCannon) {
    if (wLockCannon == kTopCannon) return false;
    const UnLockCannon* next = g_GlobalUnits.getNextLockCannon(wLockCannon);
    return next != nullptr && lLevel >= next->cbNeedLevel;
}

double progress(const UnlockGoal& goal, long long lPearl, long long lScore) {
    // The coin price wins when both are set: 1500 coins of 2000 give 0.75. The result can exceed
    // 1, and a goal without a price gives 0 instead of a division by zero.
    if (goal.lNeedScore != 0) return static_cast<double>(lScore) / goal.lNeedScore;
    if (goal.lNeedPearl != 0) return static_cast<double>(lPearl) / goal.lNeedPearl;
    return 0.0;
}

}  // namespace ProgressRules
