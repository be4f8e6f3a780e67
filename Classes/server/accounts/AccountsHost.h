// AccountsHost: what the account rules need from the server that runs them.
//
// FishSpace::FishesManageServer implements it (each operation is one line
// over its own members); tests implement it with a small fake. The request
// functions of CannonRequests.h and CreditRequests.h work through it, so the
// server's handlers only forward to them.
#pragma once

#include <cstdint>

class FishContral;
class ServerTimer;
struct UserScoreStatus;

class AccountsHost {
public:
    virtual ~AccountsHost() = default;

    // The player record (m_UserScoreStatus) and the profit control.
    virtual UserScoreStatus& hostRecord() = 0;
    virtual FishContral& hostContral() = 0;
    // UpdateServerScore(lScore, lExp, lPearl, wLockCannon, bAccount, bWrite, fRate):
    // the one operation through which coins, experience and pearls change.
    virtual void hostUpdateScore(int32_t lScore, int32_t lExp, int32_t lPearl, uint16_t wLockCannon,
                                 bool bAccount, bool bWrite, float fRate) = 0;
    // sendData(wSubCmdID, pData, wDataSize): a notification to the view.
    virtual void hostSend(uint16_t wSubCmdID, const void* pData, uint16_t wDataSize) = 0;
    // The server's timer table (timer 500 of the zero-score relief).
    virtual ServerTimer& hostTimers() = 0;
    // WriteScore(bForce): save the record (and the accounts).
    virtual bool hostWriteScore(int bForce) = 0;
    // The super-cannon skill (5) is running.
    virtual bool hostSuperCannon() const = 0;
    // The current level's lowest cannon multiple.
    virtual uint16_t hostSceneLowCannon() const = 0;
    // The double-reward event or the chain lightning runs (no cannon change then).
    virtual bool hostCannonChangeBlocked() const = 0;
};

// Credit in the sense of the relief and reward requests: coins and pearls
// added, a coin gain fed to the player account at fRate, saved at once.
inline void creditScore(AccountsHost& host, int32_t lScore, int32_t lPearl, float fRate = 1.0f) {
    host.hostUpdateScore(lScore, 0, lPearl, 0, true, true, fRate);
}
