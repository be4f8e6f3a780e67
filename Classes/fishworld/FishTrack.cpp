/*
 * Keeps the loaded swim paths in five tables, each paired with a list of its ids, and moves a
 * cursor along one path. Reset looks the path up once and keeps a pointer into its table, so later
 * steps change only the index. The tables must be filled before a cursor is reset and stay filled
 * while it steps.
 */
#include "Classes/fishworld/FishTrack.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "Classes/core/ServerRand.h"

namespace FishSpace {

FishTrack::TrackTable FishTrack::m_mapVecBigTrackPoint;
FishTrack::TrackTable FishTrack::m_mapVcSmallTrackPoint;
FishTrack::TrackTable FishTrack::m_mapVcSpeTrackPoint;
FishTrack::TrackTable FishTrack::m_mapVcMonsterTrackPoint;
FishTrack::TrackTable FishTrack::m_mapVcGrampusTrackPoint;
std::vector<int> FishTrack::m_vcTrackID;
std::vector<int> FishTrack::m_vcSmallTrackID;
std::vector<int> FishTrack::m_vcSpeTrackID;
std::vector<int> FishTrack::m_vcMonsterTrackID;
std::vector<int> FishTrack::m_vcGrampusTrackID;

FishTrack::TrackTable* FishTrack::GetTable(TrackType type) {
    switch (type) {
        case TRACK_TYPE_BIG:
            return &m_mapVecBigTrackPoint;
        case TRACK_TYPE_SMALL:
            return &m_mapVcSmallTrackPoint;
        case TRACK_TYPE_SPE:
            return &m_mapVcSpeTrackPoint;
        case TRACK_TYPE_MONSTER:
            return &m_mapVcMonsterTrackPoint;
        case TRACK_TYPE_GRAMPUS:
            return &m_mapVcGrampusTrackPoint;
        default:
            return nullptr;
    }
}

std::vector<int>* FishTrack::GetIdList(TrackType type) {
    switch (type) {
        case TRACK_TYPE_BIG:
            return &m_vcTrackID;
        case TRACK_TYPE_SMALL:
            return &m_vcSmallTrackID;
        case TRACK_TYPE_SPE:
            return &m_vcSpeTrackID;
        case TRACK_TYPE_MONSTER:
            return &m_vcMonsterTrackID;
        case TRACK_TYPE_GRAMPUS:
            return &m_vcGrampusTrackID;
        default:
            return nullptr;
    }
}

// emplace leaves a path already stored under the id as it is, so cursors on it keep their points.
// The id is listed again even then.
void FishTrack::AddTrack(TrackType type, int id, VectorTrackInfo info) {
    TrackTable* table = GetTable(type);
    std::vector<int>* ids = GetIdList(type);
    if (table == nullptr || ids == nullptr) return;
    table->emplace(id, std::move(info));
    ids->push_back(id);
}

// The loop covers exactly the types for which both getters return non-null. Cursors reset earlier
// point into the emptied tables and must be reset again before they step.
void FishTrack::ClearAllTrackData() {
    for (int t = TRACK_TYPE_BIG; t <= TRACK_TYPE_GRAMPUS; ++t) {
        GetTable(static_cast<TrackType>(t))->clear();
        GetIdList(static_cast<TrackType>(t))->clear();
    }
}

const VectorTrackInfo* FishTrack::FindTrack(TrackType type, int id) {
    const TrackTable* table = GetTable(type);
    if (table == nullptr) return nullptr;
    auto it = table->find(id);
    return it == table->end() ? nullptr : &it->second;
}

// With ids 7, 8, 9 and 8 excluded, count is 2; a draw of 5 gives pick 1, which passes over 7 and
// returns 9.
int FishTrack::GetRandMonsterTrackID(const std::vector<int>& excluded) {
    // Counted twice instead of building a candidate list, so a task start
    // allocates nothing. Duplicate ids in the list weigh as often as listed.
    auto allowed = [&](int id) {
        return std::find(excluded.begin(), excluded.end(), id) == excluded.end();
    };
    const long count = std::count_if(m_vcMonsterTrackID.begin(), m_vcMonsterTrackID.end(), allowed);
    if (count == 0) return -1;
    long pick = ServerLrand48() % count;
    for (int id : m_vcMonsterTrackID) {
        if (!allowed(id)) continue;
        if (pick-- == 0) return id;
    }
    return -1;
}

// Type and pointer are cleared first, so an id found in no table leaves a cursor that yields null.
void FishTrack::Reset(int id, bool big, int index) {
    m_iIndex = index;
    m_iTrackID = id;
    m_bBig = big;
    m_eType = TRACK_TYPE_NONE;
    m_pTrack = nullptr;
    static const TrackType kFallback[] = {TRACK_TYPE_SPE, TRACK_TYPE_MONSTER, TRACK_TYPE_GRAMPUS};
    const TrackType firstType = big ? TRACK_TYPE_BIG : TRACK_TYPE_SMALL;
    if ((m_pTrack = FindTrack(firstType, id)) != nullptr) {
        m_eType = firstType;
        return;
    }
    for (TrackType t : kFallback) {
        if ((m_pTrack = FindTrack(t, id)) != nullptr) {
            m_eType = t;
            return;
        }
    }
}

void FishTrack::Reset(int id, TrackType type, bool big, int index) {
    m_iIndex = index;
    m_iTrackID = id;
    m_bBig = big;
    m_eType = type;
    m_pTrack = FindTrack(type, id);
    // The fallback also replaces the type stored above with the table that does hold the id, or
    // NONE.
    if (m_pTrack == nullptr) Reset(id, big, index);
}

const TrackPoint* FishTrack::GetNextTrackPoint(bool first) {
    if (m_eType == TRACK_TYPE_NONE || m_pTrack == nullptr) return nullptr;
    // From index 5, a first call returns point 5 and a plain step point 6. Counting goes on past
    // the end, and the guard keeps the index from overflowing.
    if (!first || m_iIndex == -1) {
        if (m_iIndex < INT_MAX) ++m_iIndex;
    }
    return GetCurrentPoint();
}

const TrackPoint* FishTrack::GetCurrentPoint() const {
    if (m_pTrack == nullptr || m_iIndex < 0) return nullptr;
    const std::vector<TrackPoint>& points = m_pTrack->m_vcTrackPoint;
    if (static_cast<std::size_t>(m_iIndex) >= points.size()) return nullptr;
    return &points[static_cast<std::size_t>(m_iIndex)];
}

}  // namespace FishSpace
