// Spawn scripts: short timelines of up to 32 fish, the building block of formations.
//
// The table maps a script id to its entries (file order) and is filled once
// per process from "script.dat". A FishScript is the running clock of one
// script: each step advances it by one frame and emits the entries of that frame.
#pragma once

#include <map>
#include <vector>

#include "Classes/fishworld/SpawnRecords.h"

namespace FishSpace {

class FishScript {
public:
    using ScriptTable = std::map<int, std::vector<ScriptFrame>>;

    // Loads "script.dat" and the script files it lists, when the table is empty.
    static void LoadAllScriptData();
    // Copies a script's entries into `out`; false (out untouched) for an unknown id.
    static bool GetScriptInfoByID(int id, std::vector<ScriptFrame>& out);
    // The entries of a script without copying them, or null.
    static const std::vector<ScriptFrame>* FindScript(int id);
    // Empties the table (tests and tools; the game never unloads scripts).
    static void ClearAllScriptData();

    explicit FishScript(int id = 0) { Reset(id, 0); }
    // Targets a script and sets its clock; the next step is frame startFrame + 1.
    void Reset(int id, int startFrame);
    // One script frame: a known script advances its clock and appends, in file
    // order, every entry of the new frame. An unknown id emits nothing and
    // keeps its clock.
    void GetNextFrame(std::vector<ScriptFrame>& out);
    int GetNowFrameIndex() const { return m_iNowFrameIndex; }
    int GetScriptID() const { return m_iScriptID; }

    static ScriptTable m_mapVcScriptFrame;

private:
    int m_iNowFrameIndex = 0;
    int m_iScriptID = 0;
};

}  // namespace FishSpace
