// Spawn records: the entries of scripts, line-up windows and random swatches.
#pragma once

#include <vector>

namespace FishSpace {

// Swatch entries of this type start a group: the entry's path id names the
// script the group plays.
constexpr int GROUP_FISH_TYPE = 100;
// A script keeps at most this many entries.
constexpr int MAX_SCRIPT_ENTRIES = 32;
// A swatch file keeps at most this many entries.
constexpr int MAX_SWATCH_ENTRIES = 99999;

// One fish of a spawn script.
struct ScriptFrame {
    bool m_bBigTrack = false;  // look the path up among big paths first
    int m_iFrame = 0;          // script frame of entry (a running script starts at 1)
    int m_iTrackID = 0;        // path id
    int m_iFishType = 0;       // catalogue type
    int m_iOffsetX = 0;        // added to every path point
    int m_iOffsetY = 0;
};

// One script started by a line-up window: at window start + offset.
struct FishInLineup {
    int m_iScriptID = 0;
    int m_iFrameOffset = 0;
};

// One line-up window, frames inclusive.
struct LineupInfo {
    int m_iStartFrame = 0;
    int m_iEndFrame = 0;
    std::vector<FishInLineup> m_vcFishInLineup;
};

// One random-swatch entry: a single fish or (type 100) a group.
struct FishInSwatch {
    int m_iIndex = 0;         // 1-based position in its file
    int m_iFishType = 0;      // GROUP_FISH_TYPE marks a group
    int m_iFrame = 0;         // swatch frame at which it fires
    int m_iTrackID = 0;       // path id; for a group, the script id; 0 spawns nothing
    int m_iGroupTrackID = 0;  // group only: path for every member, 0 keeps their own
    int m_iExtra1 = 0;
    int m_iExtra2 = 0;
    int m_iExtra3 = 0;
    double m_dExtra1 = 0.0;
    double m_dExtra2 = 0.0;
};

}  // namespace FishSpace
