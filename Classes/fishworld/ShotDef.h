// A shot in flight, as the shot request recorded it (8 bytes).
#pragma once

#include <cstdint>

namespace FishSpace {

struct ShotDef {
    uint16_t wChairID = 0;
    uint16_t wBulletID = 0;
    uint16_t wShotMulity = 0;  // the shot's multiple
    uint8_t cbDouble = 0;      // double-reward shot
    uint8_t cbPad = 0;
};
static_assert(sizeof(ShotDef) == 8, "ShotDef is an 8-byte record");

}  // namespace FishSpace
