/*
 * Runs the clock of a line-up and plays the scripts that its windows start. The window table is
 * static and shared, while the clock and running scripts belong to each object. The script form of
 * Update calls the other form to advance the clock and collect the starts, so only one of the two
 * may be called per frame.
 */
#include "Classes/fishworld/FishLineup.h"

#include <cstdlib>
#include <iterator>

#include "Classes/core/ServerRand.h"

namespace FishSpace {

FishLineup::LineupTable FishLineup::m_mapVCFishInLineup;

int FishLineup::GetOneRandFixedLineupID() {
    if (m_mapVCFishInLineup.empty()) return 0;
    // With three line-ups a draw of 7 picks index 1, the second-lowest id. An empty table returns
    // earlier, without a draw.
    const long r = ServerLrand48();
    auto it = m_mapVCFishInLineup.begin();
    std::advance(it, r % static_cast<long>(m_mapVCFishInLineup.size()));
    return it->first;
}

void FishLineup::ClearAllLineupData() {
    m_mapVCFishInLineup.clear();
}

void FishLineup::Reset(int id, int startFrame) {
    m_iLineupID = id;
    m_iNowFrame = startFrame;
}

void FishLineup::Update(bool& inWindow, std::vector<FishInLineup>& started) {
    // The clock advances first, even for an unknown id: after Reset(id, 0) the first call looks at
    // frame 1.
    ++m_iNowFrame;
    inWindow = false;
    auto it = m_mapVCFishInLineup.find(m_iLineupID);
    if (it == m_mapVCFishInLineup.end()) return;
    for (const LineupInfo& w : it->second) {
        if (m_iNowFrame < w.m_iStartFrame || m_iNowFrame > w.m_iEndFrame) continue;
        inWindow = true;
        // Offsets count from the window's start: in a window from 100 to 200, an offset of 30
        // starts at frame 130.
        const int k = m_iNowFrame - w.m_iStartFrame;
        for (const FishInLineup& s : w.m_vcFishInLineup) {
            if (s.m_iFrameOffset == k) started.push_back(s);
        }
    }
}

void FishLineup::Update(bool& inWindow, std::vector<ScriptFrame>& out) {
    // The other form only appends, so last frame's starts must go or they would start again.
    m_vcStarted.clear();
    Update(inWindow, m_vcStarted);
    if (!inWindow) {
        // No window covers the clock any more: scripts are cut off here even
        // when they still have entries to come.
        m_vcScript.clear();
        return;
    }
    for (const FishInLineup& s : m_vcStarted) m_vcScript.emplace_back(s.m_iScriptID);
    for (FishScript& script : m_vcScript) script.GetNextFrame(out);
}

bool FishLineup::CheckInLineup(int frame) const {
    auto it = m_mapVCFishInLineup.find(m_iLineupID);
    if (it == m_mapVCFishInLineup.end()) return false;
    for (const LineupInfo& w : it->second) {
        if (frame >= w.m_iStartFrame && frame <= w.m_iEndFrame) return true;
    }
    return false;
}

}  // namespace FishSpace
