// TaskKindContext: what a task kind may touch of the task manager.
//
// The kinds live beside the manager, not inside it; this small view hands
// them the slots, the configuration, the server's task host, the profit
// control and the fish lists, and the manager operations they call back (activation, the
// task messages). Built on the stack for one call; owns nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "Classes/core/ServerConfig.h"
#include "Classes/core/ServerTimer.h"
#include "Classes/server/tasks/TaskManage.h"

class FishContral;

namespace FishSpace {

class TaskKindContext {
public:
    explicit TaskKindContext(TaskManage& manage) : m_manage(manage) {}

    TaskManage& Manage() { return m_manage; }
    TaskSlot& Slot(uint8_t t) { return m_manage.m_TaskSlot[t]; }
    TaskSlot& SpecialSlot(int i) { return m_manage.m_SpecialSlot[i]; }
    const TaskCfg& Cfg() const { return *m_manage.m_pTaskCfg; }
    TaskHost& Host() { return m_manage.m_host; }
    ServerTimer& Timers() { return m_manage.m_host.taskTimers(); }
    FishContral& Contral() { return *m_manage.m_pFishContral; }
    std::vector<TaskFishRef>& GroupFish() { return m_manage.m_vcGroupFish; }
    std::vector<TaskFishRef>& LightFish() { return m_manage.m_vcLightFish; }
    std::vector<TaskFishRef>& LockFish() { return m_manage.m_vcLockFish; }
    uint16_t& LightIdleTicks() { return m_manage.m_wLightIdleTicks; }

    bool IsOpen(uint8_t t) const { return m_manage.IsOpen(t); }
    bool InList(uint8_t t, int iFishType) const { return m_manage.InList(t, iFishType); }
    // Activation of t (a bomb id may be replaced by the bomb drawn).
    bool Activate(uint8_t& t) { return m_manage.ActivaTask(t); }
    void SendTaskMessage(uint8_t t, uint8_t cbStatus, uint8_t cbFlag, int32_t lWin,
                         uint16_t wBase) {
        m_manage.SendTaskMessage(t, cbStatus, cbFlag, lWin, wBase);
    }

private:
    TaskManage& m_manage;
};

}  // namespace FishSpace
