// CreditRequests: relief, login reward, share, card, review, message and
// purchase requests (112, 114-119, 125, 126) and the zero-score relief.
//
// Each works out an amount and credits it through the host's score
// operation (coins and pearls added, a coin gain fed to the player account
// at rate 1.0, or PayRate for purchases, the record saved at once). Records
// shorter than their layout are refused (logged, 0) without being read.
#pragma once

#include <cstdint>

class AccountsHost;

class CreditRequests {
public:
    // Timer id of the zero-score relief countdown.
    static constexpr int kLowSendTimer = 500;
    static constexpr int kLowSendDelayMs = 5000;

    // 112: relief ladder step x multiplier; answered with 122. A step above
    // 5 is not on the ladder: nothing is paid or sent (returns 0).
    static int OnLowReceive(AccountsHost& host, const void* pData, uint16_t wDataSize);
    // Zero-score relief (114 sends iType 0; timer 500 sends 1; 2 cancels).
    static void OperateLowSend(AccountsHost& host, int iType);
    // 115: credit a paid purchase at PayRate, raise the day's big-fish
    // budget, the paid money and the VIP level, save.
    static int OnPaySuccess(AccountsHost& host, const void* pData, uint16_t wDataSize);
    // 116: the kind's share reward while today's count is within its limit.
    static int OnShare(AccountsHost& host, const void* pData, uint16_t wDataSize);
    // 117: coins and pearls of the record.
    static int OnCardValid(AccountsHost& host, const void* pData, uint16_t wDataSize);
    // 118: the kind's share reward x count.
    static int OnReceiveUseCard(AccountsHost& host, const void* pData, uint16_t wDataSize);
    // 119: the login reward due today (idle while the network time is 0).
    static int OnReceiveLand(AccountsHost& host);
    // The login reward of a given day and week counter: day 7 of weeks up to
    // 30 unlocks that scene (as a free unlock); when the scene table has no
    // such scene, or on any other day, Landed[day - 1] coins are paid.
    static void payLoginReward(AccountsHost& host, int iDay, int iWeek);
    // 125: 1000 coins once per player: paid unless the review flag is set,
    // and the flag is set when it is paid.
    static int OnReview(AccountsHost& host);
    // 126: a message's reward, once.
    static int OnReceiveNews(AccountsHost& host, const void* pData, uint16_t wDataSize);
    // 125 SUB_S_LAND {day, week counter}.
    static void SendLand(AccountsHost& host, int iDay, int iValue);
};
