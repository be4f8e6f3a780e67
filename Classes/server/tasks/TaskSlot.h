// The per-task slot record of the task manager and the task fish reference.
//
// The task ids and what each kind is (bomb, boss, formation, own path,
// account) are the table of TaskKindTraits.h; the tests below read it.
#pragma once

#include <cstdint>

#include "Classes/core/TaskKindTraits.h"
#include "Classes/fishworld/FishBase.h"
#include "Classes/fishworld/FishTrack.h"

namespace FishSpace {

constexpr int kSpecialSlotCount = 6;
constexpr uint8_t kNoTask = 255;
// Types a slot keeps for one run, and entries of a configured fish list.
constexpr int kSlotFishTypes = 10;
constexpr int kTaskListFish = 20;

// Status argument of SendTaskMessage.
enum TaskMessageStatus : uint8_t {
    TASK_MSG_APPEAR = 0,
    TASK_MSG_FINISH = 1,
    TASK_MSG_TIMEUP = 2,
};

// Kinds of notification 110.
constexpr uint8_t kTaskFishShoal = 1;
constexpr uint8_t kTaskFishChainStarter = 17;
constexpr uint8_t kTaskFishChainStruck = 117;

// Timers of the task events (server timer table).
constexpr int kTimerTaskDue = 200;      // + t, once: task t is due
constexpr int kTimerBossNotice = 300;   // + t, once, data t: boss t is due for its notice
constexpr int kTimerDoubleState = 100;  // + special slot, once: the double-reward state ends
constexpr int kTimerChainTick = 400;    // repeating: chain-lightning search tick
constexpr int kDoubleStateSeconds = 15;

// An ordinary fish holding a task role, with the identity it had when it
// took the role. Fish records are pooled: a record that left the world (a
// tide, a path end, a death) may come back as another fish in the same
// frame, and that fish must not inherit the role.
struct TaskFishRef {
    FishBase* pFish = nullptr;
    int32_t iFishID = 0;
    int32_t iMemberIndex = 0;

    TaskFishRef() = default;
    explicit TaskFishRef(FishBase* f)
        : pFish(f),
          iFishID(f != nullptr ? f->m_iFishID : 0),
          iMemberIndex(f != nullptr ? f->m_iMemberIndex : 0) {}
    bool Empty() const { return pFish == nullptr; }
    bool Is(long lFishID, long lMemberIndex) const {
        return pFish != nullptr && iFishID == lFishID && iMemberIndex == lMemberIndex;
    }
    // Still the fish that took the role, and swimming.
    bool Swims() const {
        return pFish != nullptr && pFish->m_iStatus == FISH_STATUS_SWIM &&
               pFish->m_iFishID == iFishID && pFish->m_iMemberIndex == iMemberIndex;
    }
};

// One task id.
struct TaskSlot {
    uint8_t bActive = 0;
    uint16_t wSecond = 0;                      // seconds of a special state
    uint8_t cbFishType[kSlotFishTypes] = {0};  // types chosen for this run
    int32_t iTrackID = 0;                      // own path; 0 none, -1 none was free
    uint16_t wFrames = 0;                      // slot 1: shoal frames; slot 17: since a starter
    uint8_t bHouseWin = 0;                     // slot 17: chain paid from the many-fish pool
    FishTrack track;                           // cursor of the task's own fish
    TaskFishRef pFish;                         // ordinary fish carrying tasks 4 and 7
    int32_t lValue = 0;                        // boss multiple, chest pearls, chain cannon
    int32_t lWinTotal = 0;                     // slot 17: paid so far by the running chain
};

// Class tests of the task ids (the traits table of TaskKindTraits.h).
inline bool CheckBomb(int t) {
    return IsBombTask(t);
}
inline bool CheckBoss(int t) {
    return IsBossTask(t);
}
inline bool CheckManyFishCom(int t) {
    return IsFormationTask(t);
}
// Tasks whose fish types come from their configured list.
inline bool CheckFishType(int t) {
    return t == TASK_KIND_BOMB || t == TASK_CHEST_TRIGGER || t == TASK_JINCHAN ||
           CheckManyFishCom(t) || CheckBoss(t);
}
// Tasks that swim a task path of their own.
inline bool HasOwnPath(int t) {
    return HasOwnTaskPath(t);
}

}  // namespace FishSpace
