// The task manager's generic machinery: scheduling, the timer events,
// activation, the per-frame walk and the task messages.
#include "Classes/server/tasks/TaskManage.h"

#include <algorithm>
#include <cstdlib>

#include "Classes/core/RandInt.h"
#include "Classes/core/ServerConfig.h"
#include "Classes/core/ServerTimer.h"
#include "Classes/fishworld/FishBase.h"
#include "Classes/fishworld/FishConfInfo.h"
#include "Classes/fishworld/FishTollGate.h"
#include "Classes/server/accounts/FishContral.h"
#include "Classes/server/accounts/UsageStats.h"
#include "Classes/server/taskkinds/ChainLightKind.h"
#include "Classes/server/taskkinds/ChestKind.h"
#include "Classes/server/taskkinds/DoubleKind.h"
#include "Classes/server/taskkinds/TaskCatalogue.h"
#include "Classes/server/taskkinds/TaskKindContext.h"
#include "engine/platform/Log.h"

namespace FishSpace {

namespace {
// The ids of one class, in id order.
template <bool (*Of)(int)>
struct TaskClass {
    // Sized for the case that each id belongs to the class; only the first count entries are
    // filled, and begin() and end() cover just those.
    uint8_t ids[kTaskCount] = {};
    int count = 0;
    constexpr TaskClass() {
        for (int t = 0; t < kTaskCount; ++t) {
            if (Of(t)) ids[count++] = static_cast<uint8_t>(t);
        }
    }
    const uint8_t* begin() const { return ids; }
    const uint8_t* end() const { return ids + count; }
};
constexpr TaskClass<IsBossTask> kBosses;
constexpr TaskClass<IsBombTask> kBombs;
// Spread in seconds added to a bomb's delay, so a bomb configured with 60 is scheduled anywhere
// from 60 to 180 seconds after its reset.
constexpr int kBombExtraSeconds = 120;
constexpr int kMaxShoalFish = 5;
}  // namespace

TaskManage::TaskManage(TaskCfg* pCfg, TaskHost& host)
    : m_pTaskCfg(pCfg), m_host(host), m_pFishContral(&host.taskContral()) {
    m_vcGroupFish.reserve(kMaxShoalFish);
    m_vcLockFish.reserve(kMaxShoalFish);
    m_vcHitFish.reserve(CMD_C_Impact::kMaxFish);
    // One entry per slot is the most ActivaTask can push, so this capacity is never outgrown.
    m_vcUsedTracks.reserve(kTaskCount);
}

// The range test comes before the table read, so an id such as 255 answers false instead of
// reading past the array.
bool TaskManage::IsOpen(int t) const {
    return t >= 0 && t < kTaskCount && m_pTaskCfg->open[t] != 0;
}

bool TaskManage::InList(uint8_t t, int iFishType) const {
    if (iFishType == 0) return false;  // 0 marks an empty entry
    const uint8_t* list = m_pTaskCfg->fish[t];
    return std::find(list, list + kTaskListFish, iFishType) != list + kTaskListFish;
}

bool TaskManage::LightAct() const {
    return m_TaskSlot[TASK_CHAIN_LIGHT].bActive != 0;
}

// --- scheduling ------------------------------------------------------------

void TaskManage::initTimer() {
    // Despite its name this is a number of seconds: it is added to a delay in seconds here, and
    // checkTideTime multiplies it by the frame rate.
    const int noneFrame = m_pTaskCfg->NoneFrame;
    for (uint8_t t = 0; t < kTaskCount; ++t) {
        // Killed before the open test, so that a due timer left running from an earlier level
        // cannot fire for a task this level keeps closed.
        m_host.taskTimers().KillTimer(kTimerTaskDue + t);
        const int time = m_pTaskCfg->time[t];
        if (!IsOpen(t) || time == 0) continue;
        // The offset keeps the first due time out of the opening stretch in which checkTideTime
        // refuses activation. With an interval of 60 and NoneFrame 10, d lies between 11 and 70
        // seconds.
        const int d = RandInt(1, time) + noneFrame;
        if (CheckBomb(t)) {
            StartTaskTimer(t, RandInt(d, d + kBombExtraSeconds), 0);
        } else if (CheckBoss(t)) {
            // Bosses ignore d and draw their own delay, but d has already consumed one number from
            // the generator.
            StartSpecialTimer(t, true, 0);
        } else {
            StartTaskTimer(t, d, 0);
        }
    }
    // The chest and the chain start from hits, never from their own timers.
    m_host.taskTimers().KillTimer(kTimerTaskDue + TASK_CHEST);
    m_host.taskTimers().KillTimer(kTimerTaskDue + TASK_CHAIN_LIGHT);
}

// Ends one run and schedules the next in a single step. ActivaTask also calls it at the start of a
// run, so the next due timer is already counting while the task is active; if it fires too early,
// ActivaTask refuses and a retry is set.
void TaskManage::resetTask(uint8_t t) {
    m_TaskSlot[t] = TaskSlot{};
    // The joined fish live outside the slot, so clearing the slot alone would carry them over into
    // the next shoal.
    if (t == TASK_SHOAL) m_vcGroupFish.clear();
    if (!IsOpen(t)) return;
    const int time = m_pTaskCfg->time[t];
    if (CheckBomb(t)) {
        StartTaskTimer(t, RandInt(time, time + kBombExtraSeconds), 0);
    } else if (CheckBoss(t)) {
        StartSpecialTimer(t, false, 0);
    } else {
        StartTaskTimer(t, time, 0);
    }
}

// iTimerID 0 means the task's own due timer and requires the task to be open. A nonzero id is used
// as given, without the open test.
void TaskManage::StartTaskTimer(uint8_t t, int iSeconds, int iTimerID) {
    if (iTimerID == 0) {
        if (!IsOpen(t)) return;
        iTimerID = kTimerTaskDue + t;
    }
    // An open task without an interval has nothing to wait for.
    if (iSeconds <= 0) return;
    m_host.taskTimers().SetTimerOnce(iTimerID, iSeconds * 1000, 0);
}

// Schedules the notice, not the appearance: the timer runs out SpecialFishNoticeTime seconds
// before the boss is due. With an interval of 120 and a notice of 10, the notice comes after 110
// seconds and the boss 10 seconds later.
void TaskManage::StartSpecialTimer(uint8_t t, bool bRandom, int iExtra) {
    if (!IsOpen(t)) return;
    m_host.taskTimers().KillTimer(kTimerBossNotice + t);
    // A due timer still pending from an earlier notice would otherwise fire in the middle of the
    // new schedule.
    m_host.taskTimers().KillTimer(kTimerTaskDue + t);
    const int notice = m_pTaskCfg->SpecialFishNoticeTime;
    int s = m_pTaskCfg->time[t];
    if (bRandom) {
        // For an interval of 120 and a notice of 10, c is 20 to 120 and s is c to 2c, so the
        // notice comes after 10 to 230 seconds. The lower bound of twice the notice leaves at
        // least one notice time of waiting.
        const int c = RandInt(2 * notice, s);
        s = RandInt(c, 2 * c);
    }
    // The configuration keeps every open boss's interval longer than its
    // notice, so the delay is positive; only a random draw of 0 with no
    // notice time at all gives none, and the table takes no zero delay (a
    // boss left without its timer would never come back).
    const int ms = std::max(1, (s - notice + iExtra) * 1000);
    m_host.taskTimers().SetTimerOnce(kTimerBossNotice + t, ms, t);
}

void TaskManage::KillTaskTimer(uint8_t t) {
    m_host.taskTimers().KillTimer(kTimerTaskDue + t);
    m_host.taskTimers().KillTimer(kTimerBossNotice + t);
}

// The timer id alone selects the handler: each block owns a range of ids starting at its base
// constant. Only the boss notice reads iData, which carries the task id set by StartSpecialTimer.
void TaskManage::OnTimerEvent(int iTimerID, int iData) {
    if (iTimerID >= kTimerBossNotice && iTimerID < kTimerBossNotice + kTaskCount) {
        m_host.taskTimers().KillTimer(iTimerID);
        // Not const, because ActivaTask takes the id by reference and may replace it.
        uint8_t t = static_cast<uint8_t>(iData);
        if (t >= kTaskCount) return;
        if (ActivaTask(t)) {
            CMD_S_TaskNotice notice{};
            notice.cbTaskID = t;
            notice.cbFishType = m_TaskSlot[t].cbFishType[0];
            notice.cbNoticeTime = static_cast<uint8_t>(m_pTaskCfg->SpecialFishNoticeTime & 0xFF);
            m_host.taskSend(SUB_S_TASK_NOTICE, &notice, sizeof(notice));
            // Uses the byte that was sent rather than the configured value, so the view's
            // countdown and the server's due timer run for the same time.
            StartTaskTimer(t, notice.cbNoticeTime, kTimerTaskDue + t);
        } else if (m_TaskSlot[t].bActive == 0) {
            StartSpecialTimer(t, true, 0);
        }
        return;
    }
    if (iTimerID >= kTimerTaskDue && iTimerID < kTimerTaskDue + kTaskCount) {
        m_host.taskTimers().KillTimer(iTimerID);
        const uint8_t t = static_cast<uint8_t>(iTimerID - kTimerTaskDue);
        if (CheckBoss(t)) {
            TaskSlot& slot = m_TaskSlot[t];
            if (slot.bActive != 0) {
                // The boss swam its path during the notice; it enters from the start.
                slot.track.Reset(slot.iTrackID, true, -1);
                SendTaskMessage(t, TASK_MSG_APPEAR, 0, 0, 0);
            } else {
                StartSpecialTimer(t, true, 0);
            }
        } else if (t == TASK_CHEST) {
            // For the chest the due timer is no appearance but the end of its key time.
            TaskKindContext ctx(*this);
            ChestKind::KeyTimeUp(ctx);
        } else if (!CheckTaskAppear(t)) {
            // A refused activation is retried after a random wait instead of a full interval. With
            // an interval of 60, c is 1 to 60 and the retry comes after c to 2c, at most 120
            // seconds.
            const int c = RandInt(1, m_pTaskCfg->time[t]);
            StartTaskTimer(t, RandInt(c, 2 * c), iTimerID);
        }
        return;
    }
    if (iTimerID >= kTimerDoubleState && iTimerID < kTimerDoubleState + kSpecialSlotCount) {
        TaskKindContext ctx(*this);
        DoubleKind::TimeUp(ctx, iTimerID - kTimerDoubleState);
        return;
    }
    if (iTimerID == kTimerChainTick) {
        TaskKindContext ctx(*this);
        ChainLightKind::Tick(ctx);
    }
}

// True tells OnTimerEvent that no retry is needed, not that something appeared. The id is a local
// copy, so when ActivaTask swaps one bomb for another, the message below names the bomb that was
// really activated.
bool TaskManage::CheckTaskAppear(uint8_t t) {
    if (t >= kTaskCount) {
        FISH_CHECK_FAILED();
        return false;
    }
    if (t == TASK_CHEST || t == TASK_CHAIN_LIGHT) return true;
    if (!ActivaTask(t)) return false;
    // The shoal and the same-kind bomb show up when ordinary fish arrive.
    if (t == TASK_SHOAL || t == TASK_KIND_BOMB) return true;
    SendTaskMessage(t, TASK_MSG_APPEAR, 0, 0, 0);
    return true;
}

// True means no task may start now: too near either end of the level script, or during a line-up.
// At 30 frames per second and NoneFrame 10 the guard is 300 frames, so a 9000-frame level blocks
// frames 0 to 299 and from 8701 on.
bool TaskManage::checkTideTime() const {
    const int guard = m_pTaskCfg->NoneFrame * kFramesPerSecond;
    const int frame = m_host.taskFrame();
    if (frame < guard) return true;
    if (frame + guard > m_host.taskMaxFrame()) return true;
    return m_host.taskInLineup();
}

bool TaskManage::CheckBossActive() const {
    return std::any_of(kBosses.begin(), kBosses.end(),
                       [this](uint8_t b) { return m_TaskSlot[b].bActive != 0; });
}

// Resets no slot; what it changes is the other bosses' timers. The small boss gives way when
// another boss's notice is due within the interval, while any other boss goes ahead and pushes the
// notices back.
bool TaskManage::CheckBossAndReset(uint8_t t) {
    if (CheckBossActive()) return false;
    const int interval = m_pTaskCfg->BossInterval * 1000;
    if (t == TASK_SMALL_BOSS) {
        for (uint8_t b : kBosses) {
            if (b == t) continue;
            if (m_host.taskTimers().GetTimerLeftTime(kTimerBossNotice + b) <= interval)
                return false;
        }
        return true;
    }
    // The list includes t itself, which does no harm: ActivaTask calls resetTask next, and that
    // sets t's notice timer afresh.
    for (uint8_t b : kBosses) m_host.taskTimers().AddTime(interval, kTimerBossNotice + b);
    return true;
}

// The id is both input and output. For a bomb the caller may get back a different one, and must
// use the new id for slots and messages.
bool TaskManage::ActivaTask(uint8_t& t) {
    if (!IsOpen(t) || m_TaskSlot[t].bActive != 0 || t == TASK_CHEST_TRIGGER) return false;
    if (checkTideTime()) return false;
    // Comes after the other refusals because a success delays the other bosses' timers; tested
    // earlier, a refused attempt would still postpone them.
    if (CheckBoss(t) && !CheckBossAndReset(t)) return false;
    if (CheckBomb(t)) {
        uint8_t candidates[3];
        int count = 0;
        // The bombs share one place: while one is active, none can start. Otherwise the run goes
        // to a random open bomb, whichever timer fired. The candidates array limits the class to
        // three ids.
        for (uint8_t b : kBombs) {
            if (m_TaskSlot[b].bActive != 0) return false;
        }
        for (uint8_t b : kBombs) {
            if (IsOpen(b)) candidates[count++] = b;
        }
        if (count == 0) return false;
        t = candidates[RandInt(0, count - 1)];
    }
    // Must precede setting bActive, since it wipes the whole slot.
    resetTask(t);
    TaskSlot& slot = m_TaskSlot[t];
    slot.bActive = 1;

    if (HasOwnPath(t)) {
        m_vcUsedTracks.clear();
        for (const TaskSlot& other : m_TaskSlot) {
            // The slot being activated is in the list too, with path 0 from the reset, as are
            // active tasks that have no path of their own.
            if (other.bActive != 0) m_vcUsedTracks.push_back(other.iTrackID);
        }
        slot.iTrackID = FishTrack::GetRandMonsterTrackID(m_vcUsedTracks);
        slot.track.Reset(slot.iTrackID, TRACK_TYPE_MONSTER, true, -1);
    }
    // On failure RandFishType has already freed and rescheduled the slot, so there is nothing to
    // undo here.
    if (!RandFishType(t)) return false;
    // The kind's value of this run: boss multiple, chest pearls, chain cannon.
    TaskKindContext ctx(*this);
    TaskKindOf(t).OnActivate(ctx, t);
    return true;
}

bool TaskManage::RandFishType(uint8_t t) {
    TaskSlot& slot = m_TaskSlot[t];
    std::fill(std::begin(slot.cbFishType), std::end(slot.cbFishType), 0);
    if (!CheckFishType(t)) return true;
    uint8_t list[kTaskListFish];
    int n = 0;
    // Closes the gaps so that a draw cannot hit an empty entry: a configured 5, 0, 9 becomes 5, 9
    // with n = 2.
    for (uint8_t type : m_pTaskCfg->fish[t]) {
        if (type != 0) list[n++] = type;
    }
    if (n == 0) {
        resetTask(t);
        return false;
    }
    TaskKindOf(t).DrawTypes(slot.cbFishType, list, n);
    return true;
}

// --- ordinary fish taking roles ------------------------------------------------

int TaskManage::AtvTaskFish(FishBase* pFish) {
    if (pFish == nullptr) return 1;
    TaskSlot& bomb = m_TaskSlot[TASK_KIND_BOMB];
    TaskSlot& shoal = m_TaskSlot[TASK_SHOAL];
    TaskSlot& chain = m_TaskSlot[TASK_CHAIN_LIGHT];
    // The branches are tried by state, not by type. While the bomb waits for a carrier, a fish
    // that is not on the bomb's list is not offered to the shoal or the chain either.
    if (bomb.bActive != 0 && bomb.pFish.Empty()) {
        if (InList(TASK_KIND_BOMB, pFish->m_iFishType)) {
            bomb.pFish = TaskFishRef(pFish);
            // The carrier's real type replaces the drawn one before the message copies it to the
            // view.
            bomb.cbFishType[0] = static_cast<uint8_t>(pFish->m_iFishType);
            SendTaskMessage(TASK_KIND_BOMB, TASK_MSG_APPEAR, 0, 0, 0);
        }
    } else if (shoal.bActive != 0 && m_vcGroupFish.size() < kMaxShoalFish &&
               shoal.wFrames < m_pTaskCfg->NetWaitFrame) {
        if (InList(TASK_SHOAL, pFish->m_iFishType)) {
            m_vcGroupFish.emplace_back(pFish);
            SendTaskFish(kTaskFishShoal, pFish);
        }
    } else if (IsOpen(TASK_CHAIN_LIGHT) && !checkTideTime() &&
               chain.wFrames >= m_pTaskCfg->time[TASK_CHAIN_LIGHT] * kFramesPerSecond) {
        if (InList(TASK_CHAIN_LIGHT, pFish->m_iFishType)) {
            m_vcLightFish.emplace_back(pFish);
            // The count restarts only when a fish is taken, so after the interval has passed the
            // role stays on offer until a listed type arrives.
            chain.wFrames = 0;
            SendTaskFish(kTaskFishChainStarter, pFish);
        }
    }
    return 1;
}

bool TaskManage::CheckTaskFish(int iFishID) const {
    // A task's own fish uses the task id as its fish id, so ids below kTaskCount are looked up as
    // slots first.
    if (iFishID >= 0 && iFishID < kTaskCount && m_TaskSlot[iFishID].bActive != 0) return true;
    for (uint8_t t : {TASK_KIND_BOMB, TASK_CHEST}) {
        const TaskSlot& slot = m_TaskSlot[t];
        if (slot.bActive != 0 && !slot.pFish.Empty() && slot.pFish.iFishID == iFishID) {
            return true;
        }
    }
    const auto sameId = [iFishID](const TaskFishRef& f) { return f.iFishID == iFishID; };
    return std::any_of(m_vcGroupFish.begin(), m_vcGroupFish.end(), sameId) ||
           std::any_of(m_vcLightFish.begin(), m_vcLightFish.end(), sameId);
}

// --- per frame -------------------------------------------------------------------

void TaskManage::Update() {
    for (uint8_t t = 0; t < kTaskCount; ++t) UpdateSlot(t);
    AddNetWaitFrame();
}

void TaskManage::UpdateSlot(uint8_t t) {
    // Gone, dead, or its record now holds another fish.
    const auto lost = [](const TaskFishRef& f) { return !f.Swims(); };
    if (t == TASK_CHAIN_LIGHT) {
        if (IsOpen(t)) {
            m_vcLightFish.erase(std::remove_if(m_vcLightFish.begin(), m_vcLightFish.end(), lost),
                                m_vcLightFish.end());
        }
        return;
    }
    TaskSlot& slot = m_TaskSlot[t];
    if (slot.bActive == 0) return;
    if (t == TASK_KIND_BOMB || t == TASK_CHEST) {
        // A bomb without a carrier yet is not lost; it stays active and waits until AtvTaskFish
        // finds one.
        if (!slot.pFish.Empty() && lost(slot.pFish)) {
            SendTaskMessage(t, TASK_MSG_TIMEUP, 0, 0, 0);
        }
        return;
    }
    if (t == TASK_SHOAL) {
        // Taken before the pruning to tell two endings apart: a shoal whose last fish has just
        // left, and one that no fish joined. With NetWaitFrame 100, fish may join at counts 0 to
        // 99 and an empty shoal is reset at 101. Neither sends a time-up.
        const bool hadFish = !m_vcGroupFish.empty();
        m_vcGroupFish.erase(std::remove_if(m_vcGroupFish.begin(), m_vcGroupFish.end(), lost),
                            m_vcGroupFish.end());
        if (hadFish && m_vcGroupFish.empty()) {
            resetTask(t);
        } else if (!hadFish && slot.wFrames > m_pTaskCfg->NetWaitFrame) {
            resetTask(t);
        }
        return;
    }
    // Every other active task swims its own path; its end is a time-up.
    const TrackPoint* point = slot.track.GetNextTrackPoint(false);
    if (slot.iTrackID == 0) FISH_CHECK_FAILED();
    if (point == nullptr || slot.iTrackID == 0) {
        // Flag 1 says that the double-reward fish reached the end of its path. Flag 0 is kept for
        // the end of the double-reward state, which SendTaskMessage handles differently.
        SendTaskMessage(t, TASK_MSG_TIMEUP, t == TASK_DOUBLE ? 1 : 0, 0, 0);
    }
}

void TaskManage::AddNetWaitFrame() {
    if (m_TaskSlot[TASK_SHOAL].bActive != 0) ++m_TaskSlot[TASK_SHOAL].wFrames;
    // Counts without an active run, because it measures the time since the last chain starter.
    ++m_TaskSlot[TASK_CHAIN_LIGHT].wFrames;
}

// --- messages --------------------------------------------------------------------

void TaskManage::SendTaskMessage(uint8_t t, uint8_t cbStatus, uint8_t cbFlag, int32_t lWin,
                                 uint16_t wBase) {
    if (!IsOpen(t)) return;
    TaskSlot& slot = m_TaskSlot[t];
    // The double reward and the chain lightning are exempt because their messages may come while
    // their task slot is inactive; the double state, for one, lives in m_SpecialSlot.
    if (slot.bActive == 0 && t != TASK_DOUBLE && t != TASK_CHAIN_LIGHT) {
        FISH_CHECK_FAILED();
        return;
    }
    // Filled from the slot before any branch below resets it; after resetTask the path, types and
    // fish ids would be gone.
    CMD_S_TaskAppear record{};
    record.iTrackID = slot.iTrackID;
    record.cbTaskID = t;
    std::copy(std::begin(slot.cbFishType), std::end(slot.cbFishType), record.cbFishType);
    record.lValue = lWin;
    record.wBulletMulity = wBase;
    if (t == TASK_KIND_BOMB && !slot.pFish.Empty()) {
        record.cbFishCount = 1;
        record.iFishID[0] = slot.pFish.iFishID;
    } else if (t == TASK_SHOAL) {
        record.cbFishCount = static_cast<uint8_t>(m_vcGroupFish.size());
        for (size_t i = 0; i < m_vcGroupFish.size() && i < 5; ++i) {
            record.iFishID[i] = m_vcGroupFish[i].iFishID;
        }
    } else if (t == TASK_CHEST && !slot.pFish.Empty()) {
        // The chest uses the id array differently: entry 1 holds the carrier's member index, not a
        // second fish, and cbFishCount stays 0.
        record.iFishID[0] = slot.pFish.iFishID;
        record.iFishID[1] = slot.pFish.iMemberIndex;
    }
    if (t == TASK_GROWING_BOSS || t == TASK_RANDOM_BOSS) record.lValue = slot.lValue;
    engine::log(
        "taskid[%d] status[%d] track[%d] win[%ld] fishType[%d][%d][%d][%d] fishID[%d,%d,%d,%d,%d]",
        t, cbStatus, record.iTrackID, static_cast<long>(record.lValue), record.cbFishType[0],
        record.cbFishType[1], record.cbFishType[2], record.cbFishType[3], record.iFishID[0],
        record.iFishID[1], record.iFishID[2], record.iFishID[3], record.iFishID[4]);

    if (cbStatus == TASK_MSG_APPEAR) {
        if (CheckBoss(t)) record.lValue = slot.lValue;
        m_host.taskSend(SUB_S_TASK_APPEAR, &record, sizeof(record));
        return;
    }
    if (cbStatus == TASK_MSG_FINISH) {
        record.cbDouble = cbFlag;
        // Only the carrier itself dies, not a fish that took over its record.
        if (t == TASK_CHEST && slot.pFish.Swims()) slot.pFish.pFish->SetFishDead();
        // The slot is free again (and rescheduled) before the view hears of it.
        resetTask(t);
        // Puts the win back, since for two of the bosses lValue was overwritten above with the
        // slot's multiple.
        record.lValue = lWin;
        if (CheckBoss(t)) {
            StartSpecialTimer(t, false, 0);
        } else {
            TaskKindContext ctx(*this);
            DoubleKind::OnTaskFinish(ctx, t, record);
        }
        usageStats().logTaskFinish(t, lWin);
        m_host.taskSend(SUB_S_TASK_FINISH, &record, sizeof(record));
        return;
    }
    record.cbDouble = cbFlag;
    // The end of the state leaves the task slot alone, so a double-reward fish that is swimming at
    // that moment is not removed.
    if (t == TASK_DOUBLE && cbFlag == 0) {
        TaskKindContext ctx(*this);
        DoubleKind::EndState(ctx);
    } else {
        resetTask(t);
    }
    m_host.taskSend(SUB_S_TASK_TIMEUP, &record, sizeof(record));
}

// The fish is read without a null test, so callers must pass a real one.
void TaskManage::SendTaskFish(uint8_t cbKind, const FishBase* pFish) {
    CMD_S_TaskFish record{};
    record.cbKind = cbKind;
    record.iFishID = pFish->m_iFishID;
    record.iMemberIndex = pFish->m_iMemberIndex;
    m_host.taskSend(SUB_S_TASK_FISH, &record, sizeof(record));
}

void TaskManage::SendMulityChange(uint8_t t, int32_t lMulity) {
    CMD_S_MulityChange record{};
    record.cbTaskID = t;
    record.lMulity = lMulity;
    m_host.taskSend(SUB_S_MULITY_CHANGE, &record, sizeof(record));
}

// --- state ---------------------------------------------------------------------

void TaskManage::reset() {
    for (TaskSlot& slot : m_TaskSlot) slot = TaskSlot{};
    for (TaskSlot& slot : m_SpecialSlot) slot = TaskSlot{};
    m_wLightIdleTicks = 0;
}

void TaskManage::releaseAll() {
    reset();
    m_vcGroupFish.clear();
    m_vcLightFish.clear();
    m_vcLockFish.clear();
}

}  // namespace FishSpace
