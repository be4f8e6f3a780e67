// FishContral: the profit-control accounts that steer how generous the game is.
//
// The pump (the share of every bet the game keeps), four pools funding the
// special events, the player account (net win or loss of the player after
// the pump), the shot-count accounts of the chest events, and the daily
// budget that releases big fish a few at a time. Account values and pool
// balances are int64 thousandths of a coin. Every add or subtract that takes
// a float runs in single precision (int64 -> float, +/- amount x 1000, back
// to int64 truncating): large balances move in steps of the float's
// precision, and that rounding is part of the behaviour. One object, owned by
// the server; its state is saved as one 17-field string under
// "__DATA_KEY_ACCUMULATE__" with the player record. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Classes/core/ServerConfig.h"

// The pools live in the configuration's house record, so they survive reloads.
using House = HouseCfg;

// Accounts 0..3 are addressed by index; lPlay and lWin are whole coins.
struct Accumulate {
    int64_t lUserAcc;       // 0: player account
    int64_t lHitChestAcc;   // 1: chest counter of the task events
    int64_t lStepAcc;       // 2: shots fired (+1 per shot)
    int64_t lFlopChestAcc;  // 3: flop-chest counter (+1 per shot)
    int64_t lPlay;          // coins bet in total
    int64_t lWin;           // coins won by kills in total
};

struct UserFishStatus {
    int64_t lLastStep;      // shot count at which the current big-fish step began
    int64_t lNextStep;      // shot count at which the next step begins
    int64_t lOpenStep;      // shot count from which big fish are open in this step
    int64_t lDayLimit;      // big-fish budget: today's base plus the purchase bonus
    int64_t lBigFishSend;   // coins paid by big fish that died while open; never reset
    int64_t lDayLimitTime;  // time of the last budget draw
    int64_t lBaseDayLimit;  // today's base budget
};

class FishContral {
public:
    // Pool indices.
    static constexpr uint8_t kHouseManyFish = 0;
    static constexpr uint8_t kHouseDouble = 1;
    static constexpr uint8_t kHouseBomb = 2;
    static constexpr uint8_t kHouseMary = 3;
    static constexpr uint8_t kNoHouse = 255;
    // Longest save string, terminator excluded.
    static constexpr std::size_t kAccumulateTextMax = 2559;

    // Keeps the configuration, points the pools at its house record, zeroes
    // the status, then LoadAccumulate().
    void init(ServerConfig* pCfg);

    // 1 - (SysPump + ManyFishPump + DoublePump + BombPump + MaryPump).
    float GetPumpP() const;
    // Kill factor of a fish of multiple wLife hit at cannon wCannon:
    // 1 + AddRateMulity / 100 for an open big fish, else 0 (bNoPump) or GetPumpP().
    float GetLastP(uint16_t wLife, uint16_t wCannon, bool bNoPump) const;
    // Big fish are open for a payout of lScore: the player is down at least
    // that much, the day's budget holds it, and the shot count is in the
    // opening phase or in the open part of the current step.
    bool checkBigFishOpen(int64_t lScore, uint16_t wCannon) const;
    // lBigFishSend += lScore (logged when it now exceeds the day's budget).
    void AddBigFishSend(int64_t lScore);

    // Every accepted shot: pools, big-fish step, shot counters, total bet.
    void shotScore(uint16_t wCannon);
    void changeUserStep();
    void AddPlay(int64_t lScore);
    void AddWin(int64_t lScore);

    // Pool arithmetic. addHouse(fScore, i): balance[i] += fScore x 1000 (float).
    void addHouse(float fScore, uint8_t cbIndex);
    // Each pool receives wCannon x its share.
    void addHouse(uint16_t wCannon);
    // balance[i] >= lScore x 1000 (exact); false and logged for i > 3.
    bool checkHouse(int64_t lScore, uint8_t cbIndex) const;
    // balance[i] -= lScore x 1000 (exact); logged when it goes negative.
    void subHouse(int64_t lScore, uint8_t cbIndex);
    int64_t getHouseBalance(uint8_t cbIndex) const;
    // Pool of a task kind (the account of its traits row), kNoHouse for none.
    static uint8_t GetHouse(uint8_t cbKind);
    House* GetHouse() { return m_pHouse; }
    // Pays a finished task from pool 0 or 2 (returns 0); other kinds return their pool.
    uint8_t taskFinish(int64_t lScore, uint8_t cbKind);
    // The double pool pays half of a double-shot kill when it can.
    void doubleFishDead(int64_t lScore);

    // Account arithmetic on accounts 0..3 (others: 0, nothing changes).
    // cbOperate: 0 add, 1 subtract, 2 compare (account >= fValue x 1000), 3 clear.
    int operateAcc(float fValue, uint8_t cbAcc, uint8_t cbOperate);
    int addAcc(float fValue, uint8_t cbAcc) { return operateAcc(fValue, cbAcc, 0); }
    int subAcc(int64_t lValue, uint8_t cbAcc);
    bool checkAcc(int64_t lValue, uint8_t cbAcc);
    int clearAcc(uint8_t cbAcc) { return operateAcc(0.0f, cbAcc, 3); }
    void clearHitChestAcc() { clearAcc(1); }
    void clearFlopChestAcc() { clearAcc(3); }
    // Account / 1000 (truncating); 0 for other indices.
    int64_t getAcc(uint8_t cbAcc) const;
    int64_t getHitChestAcc() const { return getAcc(1); }
    int64_t getFlopChestAcc() const { return getAcc(3); }
    // The player-account feed of a coin change: a gain at fRate, a loss
    // reduced by BigPump (the score operation calls this).
    void addUserScoreAcc(int32_t lScore, float fRate);

    // Chest pearls: getHitChestAcc() / PearlRate (0 while PearlRate is 0).
    int64_t getPearlMulity() const;
    // 1 - x / 100 with x = PearlPump10000 for 10000, else wCannon / 1000 x PearlPump1000.
    float GetPearlPump(uint16_t wCannon) const;

    // lDayLimit = lBaseDayLimit + lAdd.
    void AddDayLimit(long long lAdd);
    // Draws a new day's budget unless one was drawn today; true when it did.
    bool CheckAndChangeDayLimit();
    // A first step length in [InitOpenScope[0], InitOpenScope[1]).
    int randStep() const;

    // Persistence under "__DATA_KEY_ACCUMULATE__".
    void WriteAccumulate() const;
    void LoadAccumulate();
    // The 17-field save string; returns its length.
    int AccumulateToChar(char* out, std::size_t size) const;
    std::string AccumulateToString() const;
    // Parses a save string: false for an empty text; missing fields read 0
    // (logged); a field beyond +/-2^53 is clamped there (logged); a zero
    // lBaseDayLimit is taken from lDayLimit.
    bool CharToAccumulate(const char* in);

    void keyOpen(bool bOpen) { m_bKeyOpen = bOpen; }
    bool isKeyOpen() const { return m_bKeyOpen; }

    ServerConfig* GetCfg() const { return m_pCfg; }
    const SysCfg& GetSysCfg() const;
    const BigFishCfg& getBigFishCfg() const;
    Accumulate* GetAccumulate() { return &m_Accumulate; }
    const Accumulate* GetAccumulate() const { return &m_Accumulate; }
    UserFishStatus* GetUserStatus() { return &m_UserStatus; }
    const UserFishStatus* GetUserStatus() const { return &m_UserStatus; }
    void LogHouse() const {}

private:
    int64_t* account(uint8_t cbAcc);
    const int64_t* account(uint8_t cbAcc) const;

    ServerConfig* m_pCfg = nullptr;
    House* m_pHouse = nullptr;
    Accumulate m_Accumulate{};
    UserFishStatus m_UserStatus{};
    bool m_bKeyOpen = false;
};
