// Swim paths: the process-wide path tables and the per-fish path cursor.
//
// Every fish follows a precomputed path with one point per 25 ms server frame.
// The five tables (big, small, special, task, grampus) map a path id to its
// points and are filled once per process by LoadAllTrackData(). A FishTrack
// instance is the small cursor each fish record carries: Reset() finds the
// path once, GetNextTrackPoint() steps through it.
#pragma once

#include <map>
#include <vector>

namespace FishSpace {

// One path point: design coordinates (origin bottom left), heading in degrees
// clockwise from up, and a stored extra value.
struct TrackPoint {
    int x = 0;
    int y = 0;
    double angle = 0.0;
    int extra = 0;
};

// One path: the fish types named on its first line (stored only) and its points.
struct VectorTrackInfo {
    std::vector<int> m_vcFishType;
    std::vector<TrackPoint> m_vcTrackPoint;
};

// The table a path was found in; NONE when it is in none.
enum TrackType {
    TRACK_TYPE_NONE = 0,
    TRACK_TYPE_BIG = 1,
    TRACK_TYPE_SMALL = 2,
    TRACK_TYPE_SPE = 3,
    TRACK_TYPE_MONSTER = 4,
    TRACK_TYPE_GRAMPUS = 5,
};

class FishTrack {
public:
    using TrackTable = std::map<int, VectorTrackInfo>;

    // Loads "trackbig.dat", "tracksmall.dat", "tracktask.dat" (in that order)
    // and the path files they list, when every table is empty.
    static void LoadAllTrackData();
    // Inserts a path under its id (an id already present keeps its first path)
    // and appends the id to the table's id list. Loader and tests.
    static void AddTrack(TrackType type, int id, VectorTrackInfo info);
    // Empties every table and id list (tests and tools; the game never unloads).
    static void ClearAllTrackData();
    // A task path id drawn uniformly (ServerLrand48 mod count) from the task id list
    // minus every id in `excluded`; -1 when nothing is left.
    static int GetRandMonsterTrackID(const std::vector<int>& excluded);
    // The path `id` of one table, or null.
    static const VectorTrackInfo* FindTrack(TrackType type, int id);
    // A table and its id list by type; null for TRACK_TYPE_NONE or out of range.
    static TrackTable* GetTable(TrackType type);
    static std::vector<int>* GetIdList(TrackType type);

    // Cursor on path `id` before its first point.
    FishTrack(int id = 0, bool big = true) { Reset(id, big, -1); }

    // Stores index, id and flag; looks in the big table (big) or the small
    // table, then in the special, task and grampus tables.
    void Reset(int id, bool big, int index);
    // As above, but looks in table `type` first; falls back to the form above
    // when that table does not hold the id.
    void Reset(int id, TrackType type, bool big, int index);
    // Steps the cursor: `first` moves only from -1 to 0 (so it returns the
    // start point without moving), otherwise the index advances by one.
    // Returns the point at the index, or null past the end, before the start
    // or when the path was not found.
    const TrackPoint* GetNextTrackPoint(bool first);

    int GetIndex() const { return m_iIndex; }
    int GetTrackID() const { return m_iTrackID; }
    bool IsBig() const { return m_bBig; }
    TrackType GetType() const { return m_eType; }
    // The path the cursor stands on, or null.
    const VectorTrackInfo* GetTrackInfo() const { return m_pTrack; }
    // The point at the current index, or null.
    const TrackPoint* GetCurrentPoint() const;

    static TrackTable m_mapVecBigTrackPoint;
    static TrackTable m_mapVcSmallTrackPoint;
    static TrackTable m_mapVcSpeTrackPoint;
    static TrackTable m_mapVcMonsterTrackPoint;
    static TrackTable m_mapVcGrampusTrackPoint;
    static std::vector<int> m_vcTrackID;
    static std::vector<int> m_vcSmallTrackID;
    static std::vector<int> m_vcSpeTrackID;
    static std::vector<int> m_vcMonsterTrackID;
    static std::vector<int> m_vcGrampusTrackID;

private:
    int m_iIndex = -1;
    int m_iTrackID = 0;
    bool m_bBig = true;
    TrackType m_eType = TRACK_TYPE_NONE;
    // Found once per reset; map nodes never move, so stepping is an index
    // increment and a bounds check.
    const VectorTrackInfo* m_pTrack = nullptr;
};

}  // namespace FishSpace
