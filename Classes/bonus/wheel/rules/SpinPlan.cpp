/*
 * Computes turns relative to where the wheel stands, so lastId must be its true resting item.
 */
#include "Classes/bonus/wheel/rules/SpinPlan.h"

#include <cmath>

std::array<SpinTurn, 4> SpinPlan::turns(int lastId, int luckyId) {
    // From item 3 to item 7, this turns 108 degrees in 0.15 s, then 468 in 0.65 s.
    const float back = static_cast<float>(lastId) * kDegreesPerItem;
    float land = static_cast<float>(10 - luckyId) * kDegreesPerItem;
    if (luckyId >= 6) land += 360.f;
    return {SpinTurn{1080.f, 1.5f, SpinTurn::SINE_IN}, SpinTurn{2520.f, 1.4f, SpinTurn::NONE},
            SpinTurn{back, back / 720.f, SpinTurn::NONE},
            SpinTurn{land, land / 720.f, SpinTurn::SINE_OUT}};
}

float SpinPlan::restAngle(int id) {
    return std::fmod(static_cast<float>(10 - id) * kDegreesPerItem, 360.f);
}
