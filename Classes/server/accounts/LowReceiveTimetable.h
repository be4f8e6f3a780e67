// LowReceiveTimetable: the relief timetable of twelve configured hours.
//
// Slots 1, 3, 6, 9 and 11 are for VIP players only. The timetable follows the
// network time of the date service; while that is 0 (the game has no
// source) nothing is claimable and notification 121 is never sent. The *At
// forms take the time explicitly, so the rules can be run and tested.
#pragma once

#include <cstdint>

#include "Classes/core/CMD_Fish.h"

class AccountsHost;

// The state the server keeps for the timetable.
struct LowReceiveState {
    int32_t lBeforeLowTime = 0;  // time of the last timetable claim
    int32_t iLastPushHour = 0;   // hour of the slot announced last
};

// The timetable's answers in one record, for the screens and the timers.
struct LowReceiveLook {
    int iLeftTime = 0;
    long lGold = 0;
    long lPearl = 0;
    int iPrevIndex = 0;
    int iNextIndex = 0;
    bool bCanReceive = false;
    int iAnnounce = -1;  // the hour to announce, or -1
};

class LowReceiveTimetable {
public:
    static bool isVipOnly(int iSlot);

    // The timetable now (network time): the previous and next slot, whether
    // the previous one can be claimed (then its coins and pearls), else the
    // seconds to the next one (and its coins and pearls). Returns the hour
    // to announce, or -1. Idle (returns -1, nothing claimable) while the
    // network time is 0.
    static int getNextLowReceive(LowReceiveState& state, bool bVip, int& iLeftTime, long& lGold,
                                 long& lPearl, int& iPrevIndex, int& iNextIndex, bool& bCanReceive);
    static int getNextLowReceiveAt(long lNow, LowReceiveState& state, bool bVip, int& iLeftTime,
                                   long& lGold, long& lPearl, int& iPrevIndex, int& iNextIndex,
                                   bool& bCanReceive);
    // The same as one record, at the network time or at lNow.
    static LowReceiveLook look(LowReceiveState& state, bool bVip);
    static LowReceiveLook lookAt(long lNow, LowReceiveState& state, bool bVip);

    // Request 129: the player claims slot iSlot, the previous slot the screen
    // offered. Paid only when that slot is claimable now: its coins and
    // pearls are credited (rate 1.0), the claim time becomes now (kept in
    // state and stored under "__DATA_KEY_LOWRECEIVE_COUNT_NEW__") and 121 is
    // sent again. A slot already claimed, another slot than the claimable
    // one, or no network time (0) pays nothing: logged, returns false.
    static bool claim(AccountsHost& host, LowReceiveState& state, bool bVip, int iSlot);
    static bool claimAt(AccountsHost& host, long lNow, LowReceiveState& state, bool bVip,
                        int iSlot);

    // Notification 121 built from the configuration.
    static CMD_S_LowReceiveInfo buildLowReceiveInfo(int32_t lBeforeLowTime);
    // Sends 121 unless the network time is 0.
    static void LowReceiveServerTimeCallback(AccountsHost& host, int32_t lBeforeLowTime);
    static void LowReceiveServerTimeCallbackAt(AccountsHost& host, long lWebTime,
                                               int32_t lBeforeLowTime);
};
