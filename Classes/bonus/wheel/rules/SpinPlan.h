// SpinPlan: the turns of one spin, all clockwise, that bring the wheel at
// rest on item `lastId` to rest on item `luckyId` ((10 - id) x 36 degrees
// from its starting orientation):
//   1080 deg in 1.5 s (sine-in), 2520 deg in 1.4 s,
//   lastId x 36 deg in that / 720 s (back to the start orientation),
//   (10 - luckyId) x 36 deg (+360 when luckyId >= 6) in that / 720 s (sine-out).
#pragma once

#include <array>

struct SpinTurn {
    enum Ease { NONE, SINE_IN, SINE_OUT };
    float degrees = 0;
    float seconds = 0;
    Ease ease = NONE;
};

class SpinPlan {
public:
    static constexpr float kDegreesPerItem = 36.f;
    static std::array<SpinTurn, 4> turns(int lastId, int luckyId);
    // Where the wheel rests after landing on an id, in degrees 0..360.
    static float restAngle(int id);
};
