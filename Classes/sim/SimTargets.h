// What the scripted player can see and hit: every swimming fish with its hit
// circles on screen, and the probe tests of bullets, nets and bomb blasts.
//
// The view tests sprites; the simulator tests the server's own records (path
// cursor plus offsets, heading + 180 as rotation) and the task fish it was
// told about, with the catalogue's circles turned onto the screen.
#pragma once

#include <cstdint>
#include <vector>

#include "Classes/core/CMD_Requests.h"
#include "Classes/fishworld/CollisionPoint.h"
#include "Classes/sim/SimGeometry.h"

namespace fishsim {

// One fish on screen, as the hit tests see it.
struct SimTarget {
    int32_t fishId = 0;
    int32_t member = 0;
    int type = 0;
    int life = 0;
    bool task = false;  // a task's own fish or an ordinary fish with a task role
    Vec2 pos;
    std::vector<FishSpace::CollisionPoint> screen;  // hit circles on screen
};

// Fills t.screen from fish-local circles for a fish at t.pos turned rotationDeg.
void PlaceCircles(SimTarget& t, const std::vector<FishSpace::CollisionPoint>& local,
                  float rotationDeg);
// True when a probe at p with radius r touches the target.
bool Touches(const SimTarget& t, Vec2 p, float r);
// Index of the first target a probe touches, or -1.
int FirstTouched(const std::vector<SimTarget>& targets, Vec2 p, float r);
// The entries of one net group: every target under any of the nets, each
// (fish id, member) once, in net order then target order, at most
// CMD_C_Impact::kMaxFish. Returns the count written to `out`.
unsigned NetSelection(const std::vector<SimTarget>& targets, const std::vector<Vec2>& centres,
                      float radius, std::vector<CMD_FishKey>& out);
// The second report of a scope bomb at `bomb`: the bomb first, then every
// spawned fish (id above 254) within the blast radius of its position.
unsigned ScopeSelection(const std::vector<SimTarget>& targets, const SimTarget& bomb,
                        std::vector<CMD_FishKey>& out);

}  // namespace fishsim
