/*
 * Turns reward, relief and purchase requests into coins and pearls on the player record. Each
 * handler with a payload reads it into a typed record first, works out the amount from a table, a
 * helper or the record itself, and credits it through creditScore, which also saves. Several
 * handlers answer 1 although nothing was paid, so the result means that the request was handled
 * and not that coins were added. The zero-score relief is the one part that runs over time, driven
 * by timer 500.
 */
#include "Classes/server/accounts/CreditRequests.h"

#include "Classes/common/LocalDataUtil.h"
#include "Classes/core/CMD_Fish.h"
#include "Classes/core/ServerConfig.h"
#include "Classes/core/ServerTimer.h"
#include "Classes/server/accounts/AccountsHost.h"
#include "Classes/server/accounts/EveryTaskHelper.h"
#include "Classes/server/accounts/FishContral.h"
#include "Classes/server/accounts/FishHelper.h"
#include "Classes/server/accounts/GlobalUnits.h"
#include "Classes/server/accounts/LowAwardManager.h"
#include "Classes/server/accounts/NewsHelper.h"
#include "Classes/server/accounts/PayHelper.h"
#include "Classes/server/accounts/RequestRecord.h"
#include "Classes/server/accounts/SpreadHelper.h"
#include "Classes/server/accounts/UsageStats.h"
#include "Classes/server/accounts/UserScoreStatus.h"
#include "engine/platform/Log.h"

namespace {

constexpr int32_t kReviewReward = 1000;
constexpr int kLastSceneWeek = 30;

// cbType tells the view the stage of the relief: 0 the countdown starts, 1 it was paid, 2 it was
// cancelled. The 5 seconds match kLowSendDelayMs, so the two must change together.
void sendLowSend(AccountsHost& host, uint8_t cbType, int32_t lScore) {
    CMD_S_LowSend record{};
    record.cbType = cbType;
    record.wSeconds = 5;
    record.lScore = lScore;
    host.hostSend(SUB_S_LOW_SEND, &record, sizeof(record));
}

}  // namespace

int CreditRequests::OnLowReceive(AccountsHost& host, const void* pData, uint16_t wDataSize) {
    CMD_C_ReceiveLow request;
    if (!ReadRequestRecord(pData, wDataSize, request)) return 0;
    int32_t coins = 0;
    if (!ReliefLadder::getReliefPayment(request.cbIndex, request.cbMulity, coins)) {
        FISH_CHECK_FAILED();
        return 0;
    }
    creditScore(host, coins, 0);
    CMD_S_LowReceive reply{};
    reply.lScore = coins;
    host.hostSend(SUB_S_LOW_RECEIVE, &reply, sizeof(reply));
    usageStats().logReliefPayment(0, coins, 0);
    return 1;
}

// Works as a small state machine: type 0 arms the countdown once, type 1 pays and looks at the
// balance again, type 2 stops a pending countdown. The balance is read at entry and can override
// the type asked for.
void CreditRequests::OperateLowSend(AccountsHost& host, int iType) {
    ServerTimer& timers = host.hostTimers();
    const int64_t coins = host.hostRecord().lUserScore;
    // Pending: the countdown timer is armed (its left time is at most 5 s).
    const bool bPending = timers.GetTimerLeftTime(kLowSendTimer) <= kLowSendDelayMs;

    // A cancel without coins is ignored, so a running countdown goes on.
    if (iType == 2 && coins <= 0) return;
    // A player who has coins again gets no relief: if the timer fires at a balance of 10, type 1
    // becomes 2 and nothing is credited.
    if ((iType == 0 || iType == 1) && coins > 0) iType = 2;

    switch (iType) {
        case 0:
            if (!bPending) {
                sendLowSend(host, 0, 0);
                timers.SetTimerOnce(kLowSendTimer, kLowSendDelayMs, 0);
            }
            break;
        case 1: {
            const int32_t lowSend = ServerConfig::sharedCfg()->LowSend;
            creditScore(host, lowSend, 0);
            sendLowSend(host, 1, lowSend);
            usageStats().logReliefPayment(1, lowSend, 0);
            // This call reads the new balance. Coins above 0 turn it into a cancel, while a
            // balance still at 0 or below starts the next countdown unless one is pending.
            OperateLowSend(host, 0);
            break;
        }
        case 2:
            if (bPending) {
                sendLowSend(host, 2, 0);
                timers.KillTimer(kLowSendTimer);
            }
            break;
        default:
            break;
    }
}

int CreditRequests::OnPaySuccess(AccountsHost& host, const void* pData, uint16_t wDataSize) {
    CMD_C_PaySuccess request;
    if (!ReadRequestRecord(pData, wDataSize, request)) return 0;
    const SysCfg* cfg = ServerConfig::sharedCfg();

    creditScore(host, request.lScore, request.lPearl, cfg->PayRate);
    const long long bonus = PayHelper::checkAndAddActive(request.lScore);
    host.hostContral().AddDayLimit(bonus);

    UserScoreStatus& status = host.hostRecord();
    status.nPayMoney += request.lMoney;
    if (status.nPayMoney < cfg->Vip[9].Money)
        FishHelper::findVIP(status.nPayMoney, status.nVipLevel);
    // creditScore saved before the paid money and the VIP level changed, so a second save is
    // needed to keep them.
    host.hostWriteScore(1);
    return 1;
}

int CreditRequests::OnShare(AccountsHost& host, const void* pData, uint16_t wDataSize) {
    CMD_C_Share request;
    if (!ReadRequestRecord(pData, wDataSize, request)) return 0;
    const ShareReward reward = SpreadHelper::getShareReward(request.cbKind);
    // Above the limit nothing is credited, but the request still returns 1.
    if (SpreadHelper::getShareCount(request.cbKind) <= reward.iLimit) {
        creditScore(host, reward.lScore, reward.lPearl);
    }
    return 1;
}

int CreditRequests::OnCardValid(AccountsHost& host, const void* pData, uint16_t wDataSize) {
    CMD_C_CardValid request;
    if (!ReadRequestRecord(pData, wDataSize, request)) return 0;
    creditScore(host, request.lScore, request.lPearl);
    return 1;
}

int CreditRequests::OnReceiveUseCard(AccountsHost& host, const void* pData, uint16_t wDataSize) {
    CMD_C_UseCard request;
    if (!ReadRequestRecord(pData, wDataSize, request)) return 0;
    const ShareReward reward = SpreadHelper::getShareReward(request.cbKind);
    const int32_t count = request.wCount;
    creditScore(host, reward.lScore * count, reward.lPearl * count);
    return 1;
}

int CreditRequests::OnReceiveLand(AccountsHost& host) {
    int week = 0;
    // Day 0 means that no reward is due. The week counter comes back through the reference
    // argument.
    const int day = EveryTaskHelper::ReceiveLand(week);
    if (day != 0) payLoginReward(host, day, week);
    return 1;
}

void CreditRequests::payLoginReward(AccountsHost& host, int iDay, int iWeek) {
    if (iDay < 1 || iDay > 7) {
        FISH_CHECK_FAILED();
        return;
    }
    // Day 7 of week 12 unlocks scene 12 and pays no coins. Day 7 of week 31 goes past this branch
    // and pays Landed[6].
    if (iDay == 7 && iWeek <= kLastSceneWeek) {
        const LockScene* scene = g_GlobalUnits.getTollChest(static_cast<uint8_t>(iWeek));
        if (scene != nullptr) {
            EveryTaskHelper::AddLockScene(scene->cbToll, true);
            return;
        }
        // The scene table stops before this week's scene: pay day 7's coins.
        engine::log("OnReceiveLand: no scene %d, paying coins", iWeek);
    }
    creditScore(host, ServerConfig::sharedCfg()->Landed[iDay - 1], 0);
}

int CreditRequests::OnReview(AccountsHost& host) {
    if (LocalDataUtil::getIOSReview()) return 1;  // paid once per player
    creditScore(host, kReviewReward, 0);
    LocalDataUtil::setIOSReview(true);
    return 1;
}

int CreditRequests::OnReceiveNews(AccountsHost& host, const void* pData, uint16_t wDataSize) {
    CMD_C_ReceiveNews request;
    if (!ReadRequestRecord(pData, wDataSize, request)) return 0;
    NewsEntry entry{};
    // An unknown message and one already taken are both treated as handled, without payment.
    if (!NewsHelper::findNewsById(request.lMessageID, entry) ||
        entry.cbState == NewsHelper::kTaken) {
        return 1;
    }
    creditScore(host, entry.lScore, entry.lPearl);
    // entry is a local copy, so the taken state reaches the store only through addNews. Without
    // that call a repeated request would be paid again.
    entry.cbState = NewsHelper::kTaken;
    NewsHelper::addNews(entry);
    return 1;
}

void CreditRequests::SendLand(AccountsHost& host, int iDay, int iValue) {
    CMD_S_Land record{};
    record.cbDay = static_cast<uint8_t>(iDay);
    record.lWeek = iValue;
    host.hostSend(SUB_S_LAND, &record, sizeof(record));
}
