// Probe tests of the scripted player against the fish on screen.
#include "Classes/sim/SimTargets.h"

#include <algorithm>

#include "Classes/fishworld/HitShape.h"

namespace fishsim {

// Finds which fish a probe circle of the scripted player reaches, by testing it against the screen
// circles of each target. PlaceCircles has to run again after a target moves or turns, because the
// touch tests read only the circles it stored. The two selections collect fish keys without
// duplicates.
void PlaceCircles(SimTarget& t, const std::vector<FishSpace::CollisionPoint>& local,
                  float rotationDeg) {
    FishSpace::RebuildScreenCircles(local, rotationDeg, t.pos.x, t.pos.y, t.screen);
}

bool Touches(const SimTarget& t, Vec2 p, float r) {
    return FishSpace::ProbeTouches(t.screen, p.x, p.y, r);
}

// List order decides, not distance: with targets 2 and 5 both touched, the result is 2.
int FirstTouched(const std::vector<SimTarget>& targets, Vec2 p, float r) {
    for (size_t i = 0; i < targets.size(); ++i) {
        if (Touches(targets[i], p, r)) return static_cast<int>(i);
    }
    return -1;
}

namespace {
void AddOnce(std::vector<CMD_FishKey>& out, int32_t id, int32_t member) {
    if (out.size() >= CMD_C_Impact::kMaxFish) return;
    const bool seen = std::any_of(out.begin(), out.end(), [&](const CMD_FishKey& k) {
        return k.iFishID == id && k.iMemberIndex == member;
    });
    if (!seen) out.push_back({id, member});
}
}  // namespace

unsigned NetSelection(const std::vector<SimTarget>& targets, const std::vector<Vec2>& centres,
                      float radius, std::vector<CMD_FishKey>& out) {
    out.clear();
    for (const Vec2& c : centres) {
        for (const SimTarget& t : targets) {
            if (Touches(t, c, radius)) AddOnce(out, t.fishId, t.member);
        }
    }
    return static_cast<unsigned>(out.size());
}

unsigned ScopeSelection(const std::vector<SimTarget>& targets, const SimTarget& bomb,
                        std::vector<CMD_FishKey>& out) {
    out.clear();
    // Goes in first, so the limit in AddOnce cannot squeeze the bomb out.
    out.push_back({bomb.fishId, bomb.member});
    for (const SimTarget& t : targets) {
        // Low fish ids are left out of the blast: 254 is skipped, 255 can be hit.
        if (t.fishId > 254 && Touches(t, bomb.pos, kBombBlastRadius)) {
            AddOnce(out, t.fishId, t.member);
        }
    }
    return static_cast<unsigned>(out.size());
}

}  // namespace fishsim
