// EveryTaskHelper: the time locks of unlocked scenes, the three daily tasks
// and the login-day counter.
//
// A scene other than scene 1 that the player unlocks stays open for
// m_lSceneOutTime seconds of device clock, then locks again. The list lives
// in static members and is stored under "__DATA_KEY_LOCKSENCE_TOLL255__"
// whenever it changes and every 60 s (server timer 10000). The login-day
// counter behind request 119 follows the network time, so it answers 0 while
// the date service has none.
//
// The daily tasks (DailyTasks.cpp): three goals "catch N fish of one type in
// one scene" with a coin prize, drawn for the player's unlocked multiple
// (the first in an open scene, the others preferably in scenes still to
// unlock) and stored under "__DATA_KEY_EVERYTASK_INDEX255__" with the draw
// date. A new calendar day (network time when known, else the device clock)
// draws three new ones. The server counts catches through DailyTaskRules.h.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Classes/common/DateUtil.h"

// The time lock of one scene.
struct LockSceneStatus {
    uint8_t cbToll;       // scene number (never 0)
    int32_t lUnlockTime;  // device time of the unlock
    int32_t lPassTime;    // seconds counted since the unlock
    int32_t lLastTime;    // device time up to which lPassTime was counted
    bool bLock;           // the unlock has run out
    bool bTask;           // a daily task names this scene (screen copies only)
    bool bTaskFinish;     // that task is finished (screen copies only)
    bool bFree;           // granted as a login reward rather than bought
};

// One daily task.
struct EveryTaskStatus {
    uint8_t cbToll;     // scene of the task; 0 = no task
    uint8_t cbFish;     // fish type to catch
    uint16_t wAmount;   // fish caught so far
    uint16_t wNeed;     // fish to catch
    int32_t lPrize;     // prize in coins
    uint8_t cbFinish;   // 1 once wAmount reached wNeed
    char szFrame[32];   // the fish type's frame prefix
    char szPlist[32];   // the fish type's sprite-sheet name
    int32_t iRotation;  // the fish type's picture orientation
};

// A catalogue entry as the task draw needs it.
struct TaskFishInfo {
    int iFishType;
    int iLifeMax;
    char szFrame[32];
    char szPlist[32];
    int iRotation;
};

class EveryTaskHelper : public ServerTimeCallback {
public:
    // The one instance, created on first use.
    static EveryTaskHelper* share();

    // One-time set-up: seeds the random generator, loads "lock.ini" into
    // g_GlobalUnits, loads the configuration and takes its SceneOutTime.
    void initCfg();

    // Rebuilds m_vcLockScene from the store, then renews scene 1.
    static void LoadLocalLockScene();
    // Opens scene n for a full SceneOutTime (renewing an existing entry) and
    // stores the list. Always true.
    static bool AddLockScene(unsigned char cbToll, bool bFree);
    // Brings the pass times of the open scenes up to date and stores them.
    static void WriteLockScene();
    // Seconds since t by the device clock (at most INT32_MAX); 43200 when t
    // lies after now.
    static int32_t GetPassTime(long t);
    // lPassTime >= m_lSceneOutTime (the other arguments do not count).
    static bool CheckLock(unsigned long lUnlockTime, unsigned long lPassTime,
                          unsigned long lLastTime);
    // Adds the time passed since lLastTime (the sum stops at INT32_MAX) and
    // updates bLock (not scene 1).
    static void AddPassTime(LockSceneStatus* entry);
    // The entry of scene n in m_vcLockScene; null when there is none.
    static LockSceneStatus* findLockScene(unsigned char cbToll);
    // True when scene n has an entry that has not run out (a purchase is refused then).
    static bool isSceneOpen(unsigned char cbToll);

    // Login day due today by the network time (1..7, the claim stored at
    // once) or 0; iWeek receives the week counter when a day is due.
    static int ReceiveLand(int& iWeek);
    // The same rule for a supplied network time (0 means none: answers 0).
    static int ReceiveLandAt(long lWebTime, int& iWeek);

    // --- daily tasks -----------------------------------------------------------
    // Start-up: reads the stored tasks, or draws and stores new ones when
    // none are stored, the first has no scene or they were drawn on another
    // day; a draw is for the given unlocked multiple. 1 when read whole or
    // drawn; 0 when the stored list ends inside a task (the tasks read before
    // it stay).
    static int LoadTask(int lockCannon);
    // Draws three new tasks for unlocked multiple m into m_TaskStatus (not stored).
    static void RandEveryTask(int m);
    // Stores the three tasks.
    static void WriteEveryTask();
    // The first unfinished task of scene n, in draw order; null when none.
    static EveryTaskStatus* GetTollTask(unsigned char cbToll);
    // Counts one catch of fish type f in scene n: the task's count grows,
    // cbFinish is set at wNeed, and out receives the updated task. False when
    // nothing was counted.
    static bool CheckTaskProgress(unsigned char cbToll, unsigned char cbFish, EveryTaskStatus& out);
    // Appends the scene list for screens: every scene lock, task flags set,
    // task scenes without an entry added as locked; open first, then tasks.
    static void GetLockSceneStatus(std::vector<LockSceneStatus>& out);
    // The share offer after a big win is always due.
    static bool CheckPopShare() { return true; }
    // When the tasks were drawn on another calendar day than now (network
    // time when known, else the device clock): draws and stores new ones.
    // True when it drew (for the given unlocked multiple).
    static bool CheckNewDay(int lockCannon);
    // The moment the daily rules measure days by (network time or device clock).
    static long taskNow();

    // Where the draw finds the fish of a scene (big fish first, then the
    // others, each in file order). The default reads the scene's catalogue
    // file, leaving the loaded catalogue alone; tests supply their own.
    using CatalogueSource = std::function<std::vector<TaskFishInfo>(int toll)>;
    static void setCatalogueSource(CatalogueSource source);

    // The app's background flag (set when it goes to the background).
    static void setBackground(bool bBackground);
    static bool getBackgound() { return m_bBackGround; }

    // The date service's callback: the network time arrived. A new day draws
    // new tasks; the server is told through the time hook (relief timetable).
    void receiveTimecallback(unsigned long serverTime) override;
    // What runs when the network time arrives (the server's timetable
    // notification); installed by the app.
    static std::function<void(unsigned long)>& timeArrivedHook();

    static EveryTaskStatus m_TaskStatus[3];
    static bool m_bBackGround;

    static std::vector<LockSceneStatus> m_vcLockScene;
    static uint32_t m_lSceneOutTime;  // life of an unlock in seconds
    static bool m_bInit;              // initCfg has run

private:
    EveryTaskHelper() = default;
};
