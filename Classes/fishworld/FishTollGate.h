// The level gate: sequences a level as periods of spawning and tide switches.
//
// During a period (state RUN, frames 1..m_iMaxFrame) a line-up and a random
// swatch feed the spawner each frame. When the period ends the gate switches
// (state SWITCH): 3 s later it announces the tide and the next background,
// at 5 s the tide comes, at 8 s the next period starts with a fresh line-up
// and swatch. The level table comes from "toll.conf".
#pragma once

#include <map>
#include <vector>

#include "Classes/fishworld/FishLineup.h"
#include "Classes/fishworld/FishRandSwatch.h"

namespace FishSpace {

class FishesManage;

// Most background ids a level may list.
constexpr int kMaxTollBackgrounds = 10;

// One level of the level table.
struct TollGateInfo {
    int m_iBackID[kMaxTollBackgrounds] = {0};  // background ids
    int m_iBackNum = 0;                        // ids in m_iBackID
    int m_iConTime = 0;                        // period length, seconds
};

enum TollState {
    TOLL_STATE_IDLE = 0,
    TOLL_STATE_RUN = 1,
    TOLL_STATE_SWITCH = 2,
};

// Frames of the switch, counted from the first frame after the period.
constexpr int kTidePrepareFrame = 119;  // 3 s: announce the tide and the next background
constexpr int kTideComeFrame = 199;     // 5 s: the tide sweeps the screen
constexpr int kSwitchLastFrame = 319;   // 8 s: the next period starts
// Server frames per second.
constexpr int kFramesPerSecond = 40;

class FishTollGate {
public:
    using TollTable = std::map<int, TollGateInfo>;

    explicit FishTollGate(FishesManage* manage) : m_pFishesManage(manage) {}
    FishTollGate(const FishTollGate&) = delete;
    FishTollGate& operator=(const FishTollGate&) = delete;

    // Loads "toll.conf" (levels 0..255) when the table is empty; seeds the
    // rules' stream from engine::randomSeed() (the fixed seed, else the time).
    static void LoadAllTollGateData();
    // Copies the 10 background slots and the count of a level; both are left
    // untouched for an unknown level.
    static void GetTollGateBackID(int toll, int* ids, int& count);
    // The level's table entry, or null.
    static const TollGateInfo* FindTollGate(int toll);
    // Empties the table (tests and tools).
    static void ClearAllTollGateData();

    // Picks uniformly a background of the level other than the current one,
    // stores and returns it. Without another one the current id stays.
    int RandBGID(int toll);
    int GetNowTollGateBackID() const { return m_iBackID; }
    // Starts a period: random swatch / line-up for id 0, state RUN, clocks at
    // startFrame, period length from the table (kept for an unknown level).
    void SetNowTollGateInfo(int toll, int swatchId, int lineupId, int fishMaxId, int startFrame,
                            int unused);
    // Hands out the next fish id.
    int AddNowTollGateFishMaxID() { return ++m_iFishMaxID; }
    // One server frame (see FishTollGate.cpp).
    void Update(int backlog);

    int GetCurrentFrame() const { return m_iNowFrame; }
    int GetMaxFrame() const { return m_iMaxFrame; }
    int GetToll() const { return m_iToll; }
    int GetState() const { return m_iState; }
    int GetFishMaxID() const { return m_iFishMaxID; }
    int GetSwitchFrame() const { return m_iSwitchFrame; }
    int GetSwatchID() const { return m_iSwatchID; }
    int GetLineupID() const { return m_iLineupID; }
    bool IsSwitching() const { return m_bSwitching; }
    const FishLineup& GetLineup() const { return m_lineup; }
    const FishRandSwatch& GetSwatch() const { return m_swatch; }

    static TollTable m_mapTollGate;

private:
    FishesManage* m_pFishesManage = nullptr;
    FishRandSwatch m_swatch;
    FishLineup m_lineup;
    int m_iToll = 0;
    int m_iState = TOLL_STATE_IDLE;
    int m_iNowFrame = 0;
    int m_iMaxFrame = 0;
    int m_iFishMaxID = 255;
    int m_iSwitchFrame = 0;
    int m_iSwatchID = 0;
    int m_iLineupID = 0;
    int m_iBackID = 0;
    bool m_bSwitching = false;
    // Scratch of one spawn step, kept so that steady play allocates nothing.
    std::vector<ScriptFrame> m_vcFrames;
    std::vector<FishInSwatch> m_vcSwatchFish;
};

}  // namespace FishSpace
