// Random swatches: long timelines of single fish and groups that fill a level
// whenever no line-up window is open.
//
// The table (swatch id -> entries in file order) is filled once from
// "randSwatch.dat". A FishRandSwatch walks one swatch with a forward-only
// cursor: an entry whose frame has passed when the cursor reaches it never fires.
#pragma once

#include <map>
#include <vector>

#include "Classes/fishworld/SpawnRecords.h"

namespace FishSpace {

class FishRandSwatch {
public:
    using SwatchTable = std::map<int, std::vector<FishInSwatch>>;

    // Loads "randSwatch.dat" and the swatch files it lists, when the table is empty.
    static void LoadAllRandSwatchData();
    // Chosen like a line-up id: (ServerLrand48() mod n)-th id ascending; 0 when none.
    static int GetOneRandSwatchID();
    // Empties the table (tests and tools).
    static void ClearAllSwatchData();

    FishRandSwatch() = default;
    // Targets a swatch, sets its clock and rewinds the cursor.
    void Reset(int id, int startFrame);
    // One swatch frame: the clock always advances; when active and the id is
    // known, appends the entries of this frame and moves the cursor past every
    // entry whose frame is not in the future.
    void update(bool active, std::vector<FishInSwatch>& out);

    int GetNowFrame() const { return m_iNowFrame; }
    int GetSwatchID() const { return m_iSwatchID; }
    int GetNextIndex() const { return m_iNextIndex; }

    static SwatchTable m_mapVCFishInSwatch;

private:
    int m_iNowFrame = 0;
    int m_iSwatchID = 0;
    int m_iNextIndex = 0;
};

}  // namespace FishSpace
