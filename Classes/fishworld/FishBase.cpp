/*
 * Carries a fish record from free to swimming to dead. Reset empties it, SetFishInfo puts it on a
 * path and attaches its catalogue entry, and UpdateFish then moves the path cursor one point per
 * call. GetPosition derives the place from that cursor and the offsets, so no coordinates are
 * stored.
 */
#include "Classes/fishworld/FishBase.h"

#include <utility>

#include "Classes/fishworld/FishConfInfo.h"

namespace FishSpace {

namespace {
// Room for the circles of any catalogued type, so reusing the record never
// allocates in steady play.
constexpr std::size_t kCircleRoom = 8;

std::vector<CollisionPoint> withRoom() {
    std::vector<CollisionPoint> v;
    v.reserve(kCircleRoom);
    return v;
}
}  // namespace

FishBase::FishBase() : FishBase(withRoom(), withRoom()) {}

// The lists are moved because a copied vector need not keep the reserved room.
FishBase::FishBase(std::vector<CollisionPoint> circles, std::vector<CollisionPoint> screenCircles)
    : m_track(0, true), m_vcPoint(std::move(circles)), m_vcCurPoint(std::move(screenCircles)) {
    Reset(0);
}

void FishBase::Reset(int type) {
    m_iFishType = type;
    // clear() keeps the capacity, so a reused record still has room for its circles.
    m_vcPoint.clear();
    m_vcCurPoint.clear();
    m_iFishID = 0;
    m_iMemberIndex = 0;
    m_iTrackID = 0;
    m_iOffsetX = 0;
    m_iOffsetY = 0;
    m_iLateFrames = 0;
    m_iSwimFrames = 0;
    m_iStatus = FISH_STATUS_FREE;
    m_track.Reset(0, false, -1);
    m_pFishInfo = nullptr;
}

bool FishBase::SetFishInfo(int fishId, int memberIndex, int type, int trackId, bool bigTrack,
                           int offsetX, int offsetY, int lateFrames, int startIndex,
                           long (*lifeDraw)()) {
    m_iFishID = fishId;
    m_iMemberIndex = memberIndex;
    m_iFishType = type;
    m_iStatus = FISH_STATUS_SWIM;
    m_bBigTrack = bigTrack;
    m_iTrackID = trackId;
    m_track.Reset(trackId, bigTrack, startIndex);
    // On a false return the identity and swim status are already set, so checkValid() alone does
    // not reveal a failed set-up.
    if (trackId != 0 && m_track.GetNextTrackPoint(true) == nullptr) return false;
    m_iOffsetX = offsetX;
    m_iOffsetY = offsetY;
    m_iLateFrames = lateFrames;
    m_iSwimFrames = 0;
    // The lookup reads m_iFishType, which must be set by now.
    return FishConfInfo::SetFishBaseInfo(this, lifeDraw);
}

int FishBase::UpdateFish() {
    if (m_track.GetNextTrackPoint(false) == nullptr) return 1;
    ++m_iSwimFrames;
    return 0;
}

void FishBase::SetFishDead() {
    m_iStatus = FISH_STATUS_DEAD;
}

bool FishBase::GetPosition(int& x, int& y) const {
    const TrackPoint* p = m_track.GetCurrentPoint();
    if (p == nullptr) return false;
    x = p->x + m_iOffsetX;
    y = p->y + m_iOffsetY;
    return true;
}

}  // namespace FishSpace
