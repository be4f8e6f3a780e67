// The in-level relief ladder: six steps a day, each claimable after a wait.
//
// ReliefLadder is the fixed table (coins the server pays, waits the relief
// button counts down). LowAwardManager keeps the player's current step and
// the time its wait began, stored as "%d,%d" under "__DATA_KEY_LOW_AWARD_INFO__".
#pragma once

#include <cstdint>

class ReliefLadder {
public:
    static constexpr int kStepCount = 6;
    // Coins of a step with multiplier 1 (100, 200, 500, 1000, 1000, 1000).
    static int32_t getStepCoins(int iStep);
    // Wait before the step can be claimed, in seconds (3, 5, 10, 20, 20, 20 minutes).
    static int32_t getStepWaitSeconds(int iStep);
    // Coins paid for request 112: step coins x multiplier. False (nothing to
    // pay) for a step outside 0..5, which the ladder does not have.
    static bool getReliefPayment(uint8_t cbStep, uint8_t cbMulity, int32_t& lCoins);
};

class LowAwardManager {
public:
    // The one manager; initInfo() runs when it is created.
    static LowAwardManager* getInstance();

    // Reads the stored step and start time (storing step 0 from now when
    // nothing is stored); a step begun more than 86399 s ago restarts at 0.
    void initInfo();
    // Stores the step (a step outside 0..5 is logged and stored all the same).
    void setCurLevel(int iLevel);
    // Stores the start time of the current step's wait.
    void setCurTimeSecond(int iSeconds);

    int getCurLevel() const { return m_iCurLevel; }
    int getCurTimeSecond() const { return m_iCurTimeSecond; }

private:
    LowAwardManager() = default;
    void store();

    int32_t m_iCurLevel = 0;
    int32_t m_iCurTimeSecond = 0;
};
