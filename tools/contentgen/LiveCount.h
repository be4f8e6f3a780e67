// Estimate of how many fish the playfield holds during a level period.
//
// Replays one period of a (line-up, swatch) pair the way the level gate runs
// it: swatch entries fire while no line-up window is open, windows start
// formation scripts and cut them off when they close, groups play their
// scripts member by member, every fish advances one path point per frame.
// Nothing is shot, so the counts are the upper end of what a player sees.
#pragma once

#include <vector>

#include "Content.h"

namespace contentgen {

struct LiveStats {
    int lineupId = 0;
    int swatchId = 0;
    double mean = 0.0;          // fish on the playfield, averaged after the warm-up
    int low = 0;                // lowest 2-second average after the warm-up
    int high = 0;               // highest 2-second average
    int spawned = 0;            // fish created in the period
    int failed = 0;             // spawns that found no path
    std::vector<int> timeline;  // the 2-second averages, one per 2 s
};

// Frames at the start of a period that the statistics leave out.
constexpr int kWarmupFrames = 600;

LiveStats estimateLive(const Content& content, int lineupId, int swatchId);
std::vector<LiveStats> estimateAll(const Content& content);

}  // namespace contentgen
