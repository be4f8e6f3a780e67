// How many fish the playfield shows during one level period of a (line-up,
// swatch) pair, replayed from the shipped files the way the level gate runs
// them (swatch paused inside line-up windows, formations cut off when their
// window closes, groups spawning member by member). No fish is shot, so the
// numbers are the upper end of what a player sees.
#pragma once

#include <vector>

#include "SpawnData.h"

namespace contenttest {

struct LivePeriod {
    double mean = 0.0;  // fish on the playfield after the first 15 s
    int low = 0;        // lowest 2-second average after the first 15 s
    int high = 0;       // highest 2-second average
};

LivePeriod replayPeriod(const SpawnData& data, int lineupId, int swatchId, int frames);

}  // namespace contenttest
