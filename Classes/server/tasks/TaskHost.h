// TaskHost: what the task manager and the task kinds need from the server
// that runs them.
//
// FishSpace::FishesManageServer implements it (each operation is one line
// over its own members); the task tests implement it with a small fake
// (tests/server/tasks/FakeTaskHost.h). Nothing else of the server is
// visible to the tasks, so the tasks and their kinds build as a library of
// their own below the server.
#pragma once

#include <cstdint>
#include <vector>

class FishContral;
class ServerTimer;

namespace FishSpace {

class FishBase;

class TaskHost {
public:
    virtual ~TaskHost() = default;

    // --- the server's state -----------------------------------------------------
    // The timer table of the task events (100 + slot, 200 + t, 300 + t, 400).
    virtual ServerTimer& taskTimers() = 0;
    // The profit control: the pools, the big-fish budget and the chest accounts.
    virtual FishContral& taskContral() = 0;
    // Frame of the level script now, and its last frame.
    virtual int taskFrame() const = 0;
    virtual int taskMaxFrame() const = 0;
    // A line-up is on screen (the gate's line-up covers this frame, or one swims).
    virtual bool taskInLineup() const = 0;
    // The live ordinary fish, in the world's order.
    virtual const std::vector<FishBase*>& taskLiveFish() const = 0;
    // FindFish(id, member, bSkipTask): the first live fish with that pair.
    virtual FishBase* taskFindFish(long lFishID, long lMemberIndex, bool bSkipTask) = 0;
    // The player's current cannon multiple and highest unlocked cannon.
    virtual uint16_t taskCannon() const = 0;
    virtual uint16_t taskLockCannon() const = 0;

    // --- what the tasks do to it -------------------------------------------------
    // sendData(wSubCmdID, pData, wDataSize): a notification to the view.
    virtual void taskSend(uint16_t wSubCmdID, const void* pData, uint16_t wDataSize) = 0;
    // The bullet's shot is used up (RemoveShot of the one bullet).
    virtual void taskRemoveShot(uint16_t wChairID, uint16_t wBulletID) = 0;
    // Kills and pays the fish of a finish as a net of task cbTask
    // (CallBackJudgeFishInNetFromClient with the task id as its mode).
    virtual void taskKillFish(int iBulletID, std::vector<FishBase*>& vcFish, uint8_t cbTask,
                              uint16_t wMulity, bool bDouble, uint16_t wHitCount) = 0;
    // DeadScore: a win in coins, counted by the profit control.
    virtual void taskPayWin(long lWin) = 0;
    // Pearls of an opened chest, credited and saved at once.
    virtual void taskCreditPearls(int32_t lPearl) = 0;
    // A catch of a boss of that type for the daily task.
    virtual void taskCountCatch(uint8_t cbFishType) = 0;
    // The double-reward state ran out / the chain lightning ended: a super
    // cannon that outlived its skill timer ends now.
    virtual void taskDoubleOver() = 0;
    virtual void taskChainOver() = 0;
    // A boss finish offers the compare game (SendCompare): true when a game
    // is open afterwards, and only then does the kind tell the view. The
    // slot-ring fish opens the slot ring at base wBase; false when the ring
    // cannot start (the fish is then not caught).
    virtual bool taskOfferCompare(long long lWin) = 0;
    virtual bool taskStartSlotRing(uint16_t wBase) = 0;
};

}  // namespace FishSpace
