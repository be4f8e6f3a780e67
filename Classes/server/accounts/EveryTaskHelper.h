// EveryTaskHelper: the time locks of unlocked scenes and the login-day counter.
//
// A scene other than scene 1 that the player unlocks stays open for
// m_lSceneOutTime seconds of device clock, then locks again. The list lives
// in static members and is stored under "__DATA_KEY_LOCKSENCE_TOLL255__"
// whenever it changes and every 60 s (server timer 10000). The login-day
// counter behind request 119 follows the network time, so it answers 0 while
// the date service has none. Main thread only.
#pragma once

#include <cstdint>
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

    // The date service's callback: the network time arrived. Nothing here
    // depends on it yet; the daily-task side may act on it.
    void receiveTimecallback(unsigned long serverTime) override;

    static std::vector<LockSceneStatus> m_vcLockScene;
    static uint32_t m_lSceneOutTime;  // life of an unlock in seconds
    static bool m_bInit;              // initCfg has run

private:
    EveryTaskHelper() = default;
};
