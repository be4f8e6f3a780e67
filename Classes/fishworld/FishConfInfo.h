// Fish catalogue: what each fish type of the running level looks like, pays
// and where it can be hit.
//
// Loaded from "toll%d_fish.conf" (one INI section per type 0..99) when a level
// is entered, and kept for the process. Every operation is static; the server
// uses it to set fish up, the view to pick pictures and pool sizes.
#pragma once

#include <vector>

#include "Classes/fishworld/CollisionPoint.h"

namespace FishSpace {

class FishBase;

// Highest catalogue section read; types outside 0..kMaxFishType are never fish.
constexpr int kMaxFishType = 99;

// One catalogue entry.
struct SingleFishInfo {
    int m_iFishType = 0;                    // section number, 0..99
    std::vector<CollisionPoint> m_vcPoint;  // "POINT_INFO": hit circles, fish-local
    int m_iLifeMin = 0;                     // "LIFE_GOLD_VALUE": lowest multiple
    int m_iLifeMax = 0;                     // highest multiple (>= m_iLifeMin)
    char m_szPlistName[32] = {0};           // "PLIST_NAME": sprite-sheet description
    char m_szAnimName[32] = {0};     // "ANIM_NAME": swim animation, empty for a still picture
    char m_szFramePrefix[32] = {0};  // "FRAME_PREFIX", 1st part
    int m_iRotation = 0;             // "ROTATION": artwork orientation, degrees
    int m_iRotateSpeed = 0;          // "FRAME_PREFIX", 2nd part: spin, degrees per second
    int m_iBit32 = 0;                // "BIT32": 32-bit texels when non-zero
    int m_iMinFree = 0;              // "MIN_FREE": idle sprites kept by a pool trim
    int m_iMaxFree = 0;              // "MAX_FREE": idle sprites above which the pool is trimmed
};

class FishConfInfo {
public:
    FishConfInfo() {}
    ~FishConfInfo() {}

    // Loads the catalogue of level `toll`. Refused (logged) while another
    // level is running; does nothing when that level is already loaded.
    static void InitConfInfo(int toll);
    // Reads the catalogue of a level into big and small (file order each)
    // without touching the loaded one; a missing file gives two empty lists.
    static void ReadConfInfo(int toll, std::vector<SingleFishInfo>& big,
                             std::vector<SingleFishInfo>& small);
    // Forgets the loaded catalogue (m_iToll keeps its value).
    static void reset();
    // Entry of a type: big list first, then small list; null when unknown.
    static const SingleFishInfo* GetFishInfo(int type);
    // True when the type is in the big list.
    static bool checkBigFish(int type);
    // Attaches the entry of fish->m_iFishType, draws the fish's multiple
    // uniformly in [min, max] (ServerLrand48) and copies the circles. False when unknown.
    static bool SetFishBaseInfo(FishBase* fish);
    // The same with the multiple from `draw` (a 31-bit draw; null: m_iLife
    // is left as it is). The screens' own fish records draw from the
    // screens' stream (lrand48), never from the rules'.
    static bool SetFishBaseInfo(FishBase* fish, long (*draw)());
    // Entry and circles only: m_iLife is left as it is.
    static bool SetFishBaseShape(FishBase* fish);
    // min + r mod (max - min + 1) in the entry's range, for a draw r >= 0.
    static int LifeFromDraw(const SingleFishInfo& info, long r);
    // A fresh multiple of a type, drawn as SetFishBaseInfo draws it; 0 for an
    // unknown type (no draw).
    static int GetLifeByType(int type);

    static std::vector<SingleFishInfo> m_vcOneBigFishInfo;
    static std::vector<SingleFishInfo> m_vcOneSmallFishInfo;
    static int m_iBigFishNum;
    static int m_iSmallFishNum;
    static bool m_bInit;
    static int m_iToll;
};

// Field parsers of the catalogue file (exposed for tests).
// "x,y,r|x,y,r|...": 4 characters or fewer give nothing; a group with fewer
// than three numbers adds nothing; numbers after the third are ignored.
void ParsePointInfo(const char* text, std::vector<CollisionPoint>& out);
// "min,max" or "n" (then max = min).
void ParseLifeValue(const char* text, int& lifeMin, int& lifeMax);
// "prefix" or "prefix,spin": copies the prefix (cut to 31 characters) and
// sets spin to the number, or leaves it 0.
void ParseFramePrefix(const char* text, char (&prefix)[32], int& spin);

}  // namespace FishSpace
