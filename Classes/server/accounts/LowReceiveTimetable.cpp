/*
 * Works out which relief slot is open for a player by comparing the local clock with the twelve
 * configured hours, and pays that slot once. The look and claim forms all end in
 * getNextLowReceiveAt, so what a screen shows and what a claim pays follow the same rule.
 * LowReceiveState is the memory between calls: the claim time closes a slot, and the last
 * announced hour keeps it from being announced again. A claim runs the rule afresh, then records
 * its time, credits the reward and sends the table with the new time.
 */
#include "Classes/server/accounts/LowReceiveTimetable.h"

#include <ctime>

#include "Classes/common/DateUtil.h"
#include "Classes/common/LocalDataUtil.h"
#include "Classes/core/ServerConfig.h"
#include "Classes/server/accounts/AccountsHost.h"
#include "engine/platform/Log.h"

namespace {

constexpr int kSlots = 12;
constexpr long kDay = 86400;

// Today's hh:00:00 in local time, for the day of lNow.
long todayAt(long lNow, int iHour) {
    const std::time_t t = static_cast<std::time_t>(lNow);
    std::tm local{};
    localtime_r(&t, &local);
    local.tm_hour = iHour;
    local.tm_min = 0;
    local.tm_sec = 0;
    // With -1, mktime decides itself whether daylight saving applies at that hour. The flag left
    // over from lNow could be wrong on a changeover day and move the slot by an hour.
    local.tm_isdst = -1;
    return static_cast<long>(std::mktime(&local));
}

int localHour(long lNow) {
    const std::time_t t = static_cast<std::time_t>(lNow);
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_hour;
}

}  // namespace

bool LowReceiveTimetable::isVipOnly(int iSlot) {
    switch (iSlot) {
        case 1:
        case 3:
        case 6:
        case 9:
        case 11:
            return true;
        default:
            return false;
    }
}

int LowReceiveTimetable::getNextLowReceive(LowReceiveState& state, bool bVip, int& iLeftTime,
                                           long& lGold, long& lPearl, int& iPrevIndex,
                                           int& iNextIndex, bool& bCanReceive) {
    const long now = DateUtil::GetWebTime();
    // The two slot indexes are not written on this path, so a caller must set them beforehand, as
    // look() does through the zero defaults of its record.
    if (now == 0) {
        bCanReceive = false;
        iLeftTime = 0;
        lGold = 0;
        lPearl = 0;
        return -1;
    }
    return getNextLowReceiveAt(now, state, bVip, iLeftTime, lGold, lPearl, iPrevIndex, iNextIndex,
                               bCanReceive);
}

int LowReceiveTimetable::getNextLowReceiveAt(long lNow, LowReceiveState& state, bool bVip,
                                             int& iLeftTime, long& lGold, long& lPearl,
                                             int& iPrevIndex, int& iNextIndex, bool& bCanReceive) {
    const SysCfg* cfg = ServerConfig::sharedCfg();
    const uint8_t* hour = cfg->LowReceiveTime2;
    const int h = localHour(lNow);

    // The day's first slot: the smallest hour, the first one on ties.
    int first = 0;
    int lowest = 99;
    for (int k = 0; k < kSlots; ++k) {
        if (hour[k] < lowest) {
            lowest = hour[k];
            first = k;
        }
    }
    // The next slot later today that this player may claim; else tomorrow's first.
    int next = first;
    for (int j = 0; j < kSlots; ++j) {
        // Walks the ring of slots from the day's earliest one, which relies on the hours rising
        // from there. The comparison is strict and in whole hours: at 08:15 a slot of hour 8
        // counts as open already, not as the next one.
        const int k = (first + j) % kSlots;
        if (hour[k] > h && (bVip || !isVipOnly(k))) {
            next = k;
            break;
        }
    }
    int prev = (next + kSlots - 1) % kSlots;
    // No two VIP slots are neighbours, not even across the wrap from 11 to 0, so one more step
    // back is enough. With hours 0, 2, 4 and so on up to 22, a non-VIP player at 05:00 skips slot
    // 3 and gets next = 4 (hour 8), then prev = 3, which is VIP, and so prev = 2 (hour 4).
    if (!bVip && isVipOnly(prev)) prev = (next + kSlots - 2) % kSlots;
    iPrevIndex = prev;
    iNextIndex = next;

    long tPrev = todayAt(lNow, hour[prev]);
    // A next hour below the previous one means the pair spans midnight. With slots at 22 and 8, at
    // 07:00 the 22:00 slot opened yesterday, while at 23:00 it opened today and nothing is
    // subtracted.
    if (hour[next] < hour[prev] && h < hour[prev]) tPrev -= kDay;
    bCanReceive = false;

    // The slot is open while the last claim is older than its start. Missed slots do not add up,
    // because just the latest one is compared.
    if (state.lBeforeLowTime < tPrev) {
        bCanReceive = true;
        iLeftTime = 0;
        lGold = cfg->LowReceiveGold[prev];
        lPearl = cfg->LowReceivePearl[prev];
        // Remembering the hour in state makes repeated looks announce an open slot once. The slot
        // stays claimable even when nothing is announced.
        if (hour[prev] != state.iLastPushHour && cfg->LowReceivePush[prev] == 1) {
            state.iLastPushHour = hour[prev];
            return hour[prev];
        }
        return -1;
    }
    long tNext = todayAt(lNow, hour[next]);
    // The counterpart of the shift above: after the last slot of the day, the next one opens
    // tomorrow. With slots at 22 and 8, at 23:00 this gives nine hours to wait instead of a
    // negative time.
    if (hour[next] < hour[prev] && h >= hour[prev]) tNext += kDay;
    iLeftTime = static_cast<int>(tNext - lNow);
    lGold = cfg->LowReceiveGold[next];
    lPearl = cfg->LowReceivePearl[next];
    return -1;
}

LowReceiveLook LowReceiveTimetable::look(LowReceiveState& state, bool bVip) {
    LowReceiveLook l;
    l.iAnnounce = getNextLowReceive(state, bVip, l.iLeftTime, l.lGold, l.lPearl, l.iPrevIndex,
                                    l.iNextIndex, l.bCanReceive);
    return l;
}

LowReceiveLook LowReceiveTimetable::lookAt(long lNow, LowReceiveState& state, bool bVip) {
    LowReceiveLook l;
    l.iAnnounce = getNextLowReceiveAt(lNow, state, bVip, l.iLeftTime, l.lGold, l.lPearl,
                                      l.iPrevIndex, l.iNextIndex, l.bCanReceive);
    return l;
}

bool LowReceiveTimetable::claim(AccountsHost& host, LowReceiveState& state, bool bVip, int iSlot) {
    return claimAt(host, DateUtil::GetWebTime(), state, bVip, iSlot);
}

bool LowReceiveTimetable::claimAt(AccountsHost& host, long lNow, LowReceiveState& state, bool bVip,
                                  int iSlot) {
    // This test is needed here because lookAt does not go through the zero-time check of
    // getNextLowReceive.
    if (lNow <= 0) {
        engine::log("timetable claim refused: no network time");
        return false;
    }
    // A copy: a claim never uses up the announcement of the slot.
    LowReceiveState copy = state;
    const LowReceiveLook now = lookAt(lNow, copy, bVip);
    // The slot number is compared too, so a request for a slot that has since been followed by a
    // newer one is refused rather than paid with the newer slot's reward.
    if (!now.bCanReceive || now.iPrevIndex != iSlot) {
        engine::log("timetable claim refused: slot %d (claimable: %d)", iSlot,
                    now.bCanReceive ? now.iPrevIndex : -1);
        return false;
    }
    // The claim time must be set before the notification below, which sends it on. The reward
    // comes from the look taken earlier; a new look at this point would find the slot closed.
    state.lBeforeLowTime = static_cast<int32_t>(lNow);
    LocalDataUtil::setLowReceive(lNow);
    creditScore(host, static_cast<int32_t>(now.lGold), static_cast<int32_t>(now.lPearl));
    LowReceiveServerTimeCallbackAt(host, lNow, state.lBeforeLowTime);
    return true;
}

CMD_S_LowReceiveInfo LowReceiveTimetable::buildLowReceiveInfo(int32_t lBeforeLowTime) {
    const SysCfg* cfg = ServerConfig::sharedCfg();
    CMD_S_LowReceiveInfo info{};
    info.lBeforeLowTime = lBeforeLowTime;
    for (int k = 0; k < kSlots; ++k) {
        info.cbHour[k] = cfg->LowReceiveTime2[k];
        info.lGold[k] = cfg->LowReceiveGold[k];
        info.lPearl[k] = cfg->LowReceivePearl[k];
    }
    return info;
}

void LowReceiveTimetable::LowReceiveServerTimeCallback(AccountsHost& host, int32_t lBeforeLowTime) {
    LowReceiveServerTimeCallbackAt(host, DateUtil::GetWebTime(), lBeforeLowTime);
}

void LowReceiveTimetable::LowReceiveServerTimeCallbackAt(AccountsHost& host, long lWebTime,
                                                         int32_t lBeforeLowTime) {
    if (lWebTime == 0) return;
    const CMD_S_LowReceiveInfo info = buildLowReceiveInfo(lBeforeLowTime);
    host.hostSend(SUB_S_LOW_RECEIVE_INFO, &info, sizeof(info));
}
