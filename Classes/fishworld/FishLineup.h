// Line-ups: long timelines of windows in which scripts start at fixed moments.
//
// While a window covers the line-up clock the line-up owns the level: only its
// scripts spawn. The table (line-up id -> windows) is filled once from
// "LineUp.dat"; a FishLineup is the running clock the level gate owns.
#pragma once

#include <map>
#include <vector>

#include "Classes/fishworld/FishScript.h"
#include "Classes/fishworld/SpawnRecords.h"

namespace FishSpace {

class FishLineup {
public:
    using LineupTable = std::map<int, std::vector<LineupInfo>>;

    // Loads "LineUp.dat" and the line-up files it lists, when the table is empty.
    static void LoadAllFishLieupData();
    // The (ServerLrand48() mod n)-th id in ascending order; 0 when none is loaded.
    static int GetOneRandFixedLineupID();
    // Empties the table (tests and tools).
    static void ClearAllLineupData();

    // Targets a line-up and sets its clock; running scripts keep running.
    void Reset(int id, int startFrame);
    // One line-up frame: advance the clock; inWindow tells whether any window
    // covers it; appends the scripts whose start falls on this frame.
    void Update(bool& inWindow, std::vector<FishInLineup>& started);
    // One line-up frame with its scripts: in a window, start the new scripts
    // and step every running one (new ones emit their frame 1 at once),
    // appending their entries to `out`; outside every window drop them all.
    void Update(bool& inWindow, std::vector<ScriptFrame>& out);
    // True when `frame` lies inside any window of the current line-up.
    bool CheckInLineup(int frame) const;

    int GetNowFrame() const { return m_iNowFrame; }
    int GetLineupID() const { return m_iLineupID; }
    const std::vector<FishScript>& GetRunningScripts() const { return m_vcScript; }

    static LineupTable m_mapVCFishInLineup;

private:
    std::vector<FishScript> m_vcScript;
    int m_iNowFrame = 0;
    int m_iLineupID = 0;
    std::vector<FishInLineup> m_vcStarted;  // scratch of the scripts form, kept for reuse
};

}  // namespace FishSpace
