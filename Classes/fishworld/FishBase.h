// A living fish: identity, path cursor, type, multiple, status and hit circles.
//
// The server keeps one record per swimming fish (pooled by FishesManage); the
// view's fish sprite carries its own copy as a base. A fish is identified by
// the pair (m_iFishID, m_iMemberIndex); spawned fish count from 256, lower
// ids belong to task fish.
#pragma once

#include <vector>

#include "Classes/core/ServerRand.h"
#include "Classes/fishworld/CollisionPoint.h"
#include "Classes/fishworld/FishTrack.h"

namespace FishSpace {

struct SingleFishInfo;

enum FishStatus {
    FISH_STATUS_FREE = 0,       // record not in use
    FISH_STATUS_SWIM = 1,       // alive and swimming
    FISH_STATUS_DEAD = 2,       // killed
    FISH_STATUS_WAIT_FREE = 3,  // view: waiting to be freed
    FISH_STATUS_ERROR = 4,      // view: not shown (no animation or no path)
    FISH_STATUS_DEAD_OVER = 5,  // view: death animation finished
    FISH_STATUS_SWIM_OVER = 6,  // view: reached the end of its path
    FISH_STATUS_IMM_FREE = 7,   // view: to be freed at once
};

class FishBase {
public:
    // Cursor on path 0 (big flag set, before the first point), no circles, Reset(0).
    FishBase();
    // The same with the room of the two circle lists given (emptied first).
    FishBase(std::vector<CollisionPoint> circles, std::vector<CollisionPoint> screenCircles);
    virtual ~FishBase() = default;
    FishBase(const FishBase&) = default;
    FishBase& operator=(const FishBase&) = default;

    // Back to a free record of `type`: ids, path, offsets and frame counters
    // 0, circles emptied, cursor on path 0 (small paths), no catalogue entry.
    // m_iLife and m_bBigTrack keep their values.
    void Reset(int type);
    // Sets the fish up to swim: identity, type, path cursor at startIndex. A
    // non-zero path must yield its first point; then the catalogue entry is
    // attached and the multiple drawn with `lifeDraw` (the rules' stream by
    // default). The screens' fish records pass their own stream (lrand48),
    // or null to keep m_iLife (a copy of a server fish): they must never move
    // the rules' draws. False when the path or the type is unknown.
    bool SetFishInfo(int fishId, int memberIndex, int type, int trackId, bool bigTrack, int offsetX,
                     int offsetY, int lateFrames, int startIndex,
                     long (*lifeDraw)() = &ServerLrand48);
    // One server frame: advance one path point. 1 at the end of the path
    // (no swim frame counted), 0 otherwise.
    virtual int UpdateFish();
    // Marks the fish killed.
    virtual void SetFishDead();

    bool checkValid() const { return m_iStatus == FISH_STATUS_SWIM; }
    // Statuses 4..7: the view is done with the fish.
    bool freeStatus() const {
        return m_iStatus >= FISH_STATUS_ERROR && m_iStatus <= FISH_STATUS_IMM_FREE;
    }
    // Statuses 4, 5, 7 (not 6): free the sprite at once.
    bool checkImmFree() const {
        return m_iStatus == FISH_STATUS_ERROR || m_iStatus == FISH_STATUS_DEAD_OVER ||
               m_iStatus == FISH_STATUS_IMM_FREE;
    }
    // Position at the cursor's point plus the offsets; false without a point.
    bool GetPosition(int& x, int& y) const;

    int m_iTrackID = 0;      // swim path; 0: no path
    FishTrack m_track;       // path cursor
    int m_iFishID = 0;       // shared by every member of a group
    int m_iMemberIndex = 0;  // 0 single fish, 1-based inside a group
    int m_iOffsetX = 0;      // added to every path point
    int m_iOffsetY = 0;
    int m_iFishType = 0;                       // catalogue key
    bool m_bBigTrack = true;                   // look the path up among big paths first
    std::vector<CollisionPoint> m_vcPoint;     // hit circles, fish-local
    std::vector<CollisionPoint> m_vcCurPoint;  // same circles on screen (view rebuilds)
    int m_iLife = 0;                           // the fish's multiple
    int m_iStatus = FISH_STATUS_FREE;
    int m_iLateFrames = 0;  // points the view skips when it first shows the fish
    int m_iSwimFrames = 0;  // points advanced since set-up
    const SingleFishInfo* m_pFishInfo = nullptr;  // catalogue entry or null
};

}  // namespace FishSpace
