// TaskManage: the 26 special events ("tasks") that run on top of the
// ordinary fish while a level plays.
//
// Owned by the server, which it reaches only through TaskHost.h. It schedules every task the
// level's "task.conf" opens (timers 200 + t, boss notices 300 + t), activates it, moves its own
// fish along a task path, looks at every net before the ordinary kill rule,
// and tells the view through the task notifications (106, 107, 109, 110,
// 111, 114). A level that opens no task sees none of this: every query
// answers "no task", nothing is drawn from the generator and nothing is sent.
//
// Layout of the code: TaskManage.cpp holds the generic machinery
// (scheduling, timers, activation, the per-frame walk, the messages);
// TaskHits.cpp the net handling common to all tasks (hit recognition, the
// pool checks); TaskKinds.cpp the task step of one entry. The rules of each
// kind (multiple, finish decision, payout, and the mechanics that live on
// after a hit: chest, chain lightning, double-reward state) are the classes
// of ../taskkinds, reached through TaskKindOf(t).
#pragma once

#include <cstdint>
#include <vector>

#include "Classes/core/CMD_Fish.h"
#include "Classes/server/tasks/TaskHost.h"
#include "Classes/server/tasks/TaskSlot.h"

class FishContral;
struct TaskCfg;

namespace FishSpace {

class FishBase;

class TaskManage {
    // The kinds' view of the manager (../taskkinds).
    friend class TaskKindContext;

public:
    // All slots zero, every path cursor on path 0. The configuration is the
    // server configuration's task table; neither it nor the host is owned,
    // and both outlive the manager.
    TaskManage(TaskCfg* pCfg, TaskHost& host);
    TaskManage(const TaskManage&) = delete;
    TaskManage& operator=(const TaskManage&) = delete;

    // --- called by the server -------------------------------------------------
    // Level start, after the level's task switches were loaded: schedules the
    // first appearance of every open task.
    void initTimer();
    // Once per server frame unless frozen: the task fish move, carriers and
    // joined fish are checked, the shoal and chain counters advance.
    void Update();
    // Once per server frame, also while frozen: the growing boss grows.
    void UpdateLIKuiMulity();
    // Every timer id the server does not handle itself.
    void OnTimerEvent(int iTimerID, int iData);
    // A single fish the swatches spawned may take a task role; 1.
    int AtvTaskFish(FishBase* pFish);
    // The id belongs to a task: its own fish, or an ordinary fish with a role.
    bool CheckTaskFish(int iFishID) const;
    // First step of an impact: settles the task fish of the net, counts in
    // wTaskHits the entries that concern a task and retires the shot unless
    // the net touched a scope bomb. True: the impact is used up.
    bool HandlerTask(const CMD_C_Impact& impact, unsigned short wBulletValue,
                     unsigned short wChairID, bool bDouble, unsigned short& wTaskHits);
    // Each fish killed by a net or a task: may flip the treasure chest onto it.
    void CheckFlopChest(FishBase* pFish);
    // Can the task's account pay lAmount (boss: the big-fish budget; other
    // tasks: their pool)? The first argument is not used.
    bool CheckTaskMulity(unsigned short wUnused, unsigned char cbTask, long lAmount,
                         unsigned short wBulletValue) const;
    // Request 113: the view finished dragging a struck fish (bFast) or lost it.
    void DragFish(bool bFast);
    // Request 107: the view's cannon is ready, the double-reward countdown restarts.
    void DoubleStart(unsigned short wChairID);
    // Ends a running chain lightning (also when the server sends level info).
    void LightFinish();
    // The double-reward state is on.
    bool DoubleAtv() const { return m_SpecialSlot[0].bActive != 0; }
    // The chain lightning is running.
    bool LightAct() const;
    // Server reset: every slot and special state zeroed.
    void reset();
    // Player leaves: reset and the three fish lists emptied.
    void releaseAll();

    // --- queries (view helpers, tests) -----------------------------------------
    const TaskSlot& GetSlot(int t) const { return m_TaskSlot[t]; }
    const TaskSlot& GetSpecialSlot(int i) const { return m_SpecialSlot[i]; }
    bool IsOpen(int t) const;
    // The task of a hit on this fish (active own fish, carrier, joined, chain
    // starter), or 255.
    uint8_t CheckHitTask(long lFishID, long lMemberIndex) const;
    const std::vector<TaskFishRef>& GetGroupFish() const { return m_vcGroupFish; }
    const std::vector<TaskFishRef>& GetLightFish() const { return m_vcLightFish; }
    const std::vector<TaskFishRef>& GetLockFish() const { return m_vcLockFish; }

    // --- messages ----------------------------------------------------------------
    // 106 / 107 / 109 for task t (status appear, finish, time-up); a finish
    // and a time-up reset the slot before the message goes out.
    void SendTaskMessage(uint8_t t, uint8_t cbStatus, uint8_t cbFlag, int32_t lWin, uint16_t wBase);
    // 110: a fish takes a role (kinds 1, 17, 117).
    void SendTaskFish(uint8_t cbKind, const FishBase* pFish);
    // 114: a task fish shows a new multiple.
    void SendMulityChange(uint8_t t, int32_t lMulity);

private:
    // --- scheduling (TaskManage.cpp) ---
    void resetTask(uint8_t t);
    void StartTaskTimer(uint8_t t, int iSeconds, int iTimerID);
    void StartSpecialTimer(uint8_t t, bool bRandom, int iExtra);
    void KillTaskTimer(uint8_t t);
    bool CheckTaskAppear(uint8_t t);
    bool ActivaTask(uint8_t& t);
    bool checkTideTime() const;
    bool CheckBossActive() const;
    bool CheckBossAndReset(uint8_t t);
    bool RandFishType(uint8_t t);
    void UpdateSlot(uint8_t t);
    void AddNetWaitFrame();
    bool InList(uint8_t t, int iFishType) const;

    TaskSlot m_TaskSlot[kTaskCount];
    TaskSlot m_SpecialSlot[kSpecialSlotCount];  // 0: the double-reward state
    std::vector<TaskFishRef> m_vcGroupFish;     // joined the shoal (task 1), at most 5
    std::vector<TaskFishRef> m_vcLightFish;     // chain-lightning starters
    std::vector<TaskFishRef> m_vcLockFish;      // struck by the running chain, at most 5
    TaskCfg* m_pTaskCfg = nullptr;
    TaskHost& m_host;
    FishContral* m_pFishContral = nullptr;
    uint16_t m_wLightIdleTicks = 0;
    // Scratch of one net, kept so that steady play allocates nothing.
    std::vector<FishBase*> m_vcHitFish;
    std::vector<int> m_vcUsedTracks;
};

}  // namespace FishSpace
