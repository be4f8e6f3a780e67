// ProgressRules: the decisions behind the cannon unlock list and the
// next-unlock hint, without the scene graph (the screens draw what these say).
//
// Cannon ladder and scene table: g_GlobalUnits ("lock.ini"). Scene locks and
// daily tasks: EveryTaskHelper.
#pragma once

#include <cstdint>
#include <vector>

#include "Classes/server/accounts/EveryTaskHelper.h"
#include "Classes/server/accounts/GlobalUnits.h"

// One card of the unlock list.
struct UnlockCard {
    uint16_t wCannon;     // the multiple (also the card's tag)
    uint8_t cbNeedLevel;  // player level needed
    int32_t lScorePrice;  // coin price
    bool bShown;          // level and price shown (the first three cards); "?" after
    bool bGlow;           // the first card glows (not the 10000 multiple)
};

// The strip of cards above the highest unlocked multiple; only the first can
// be bought.
class LockCannonList {
public:
    // Sets the list for highest unlocked multiple m; false (logged) for 0 or
    // a multiple that is not on the ladder (the list is then empty).
    bool setLockCannon(uint16_t m);
    uint16_t getLockCannon() const { return m_wLockCannon; }
    int firstIndex() const { return m_iFirst; }
    int cardCount() const { return m_iCount; }
    std::vector<UnlockCard> cards() const;
    // The step the first card sells, null when none is left.
    const UnLockCannon* nextStep() const;
    // The server confirmed multiple m: true and the list advances when m is
    // the next step; false (logged) for anything else.
    bool confirm(uint16_t m);

private:
    uint16_t m_wLockCannon = 0;
    int m_iFirst = 0;
    int m_iCount = 0;
};

// The goal the next-unlock hint proposes.
struct UnlockGoal {
    enum Type : uint8_t { None = 0, Cannon = 1, Scene = 2, Raise = 3 };
    uint8_t cbType = None;
    uint16_t wTarget = 0;    // the multiple or the scene number
    int32_t lNeedPearl = 0;  // pearl price (scenes)
    int32_t lNeedScore = 0;  // coin price (cannons)
};

namespace ProgressRules {

enum class Next { Goal, LevelTooLow, Nothing };

// The next cannon after highest unlocked multiple L when the player's level
// allows it; at the ladder's end (or at 1000) the next scene.
Next findNext(uint16_t wLockCannon, uint16_t wLevel, const std::vector<LockSceneStatus>& vcScene,
              UnlockGoal& out);
// The scene to propose: the lowest scene 1..40 never unlocked (no entry in
// vcScene) that may carry a task; else the first locked scene with a daily
// task in the order of EveryTaskHelper::GetLockSceneStatus. Only scenes the
// level table holds (when it is loaded). 0 when none.
int findNextScene(const std::vector<LockSceneStatus>& vcScene);
// The raise suggestion: coins >= 50 x the current multiple, a better multiple
// for the coins (FishHelper::getNearScoreCannon) and neither the double
// cannon nor the lightning chain running. The multiple to raise to, or 0.
uint16_t raiseTo(long long lScore, uint16_t wCannon, uint16_t wLockCannon, bool bDouble,
                 bool bLight);
// False at 1000 or at the ladder's end; otherwise whether level reaches the
// next step's level needed.
bool checkLevel(long lLevel, uint16_t wLockCannon);
// Progress towards the goal: coins / coin price, else pearls / pearl price.
double progress(const UnlockGoal& goal, long long lPearl, long long lScore);

}  // namespace ProgressRules
