// Level tables from levels.json and fishes.json: "toll.conf" (backgrounds and
// period), "task.conf" (open tasks with their intervals, rates and fish
// lists), "lock.ini" (cannon ladder and scenes) and one "toll%d_fish.conf"
// catalogue per level (multiples and pools from levels.json; sheets, frames,
// animations and hit circles from the art's fishes.json).
#pragma once

#include <json/json.h>

#include "Content.h"
#include "OutputTree.h"

namespace contentgen {

// Writes the four kinds of level files; false with one line per problem
// (unknown fish type, a type the spawn data names that a level lacks, ...).
bool writeLevels(const Json::Value& levels, const Json::Value& fishes, const Content& spawns,
                 OutputTree& out);

}  // namespace contentgen
