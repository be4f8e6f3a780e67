// The task catalogue: the kind that rules each of the 26 task ids.
//
//  0 scope bomb      1 shoal            2 double-reward fish  3 formation of 3
//  4 same-kind bomb  5 screen bomb      6 super boss          7 treasure chest
//  8 chest triggers  9 plain task fish 10 formation of 4     11 growing boss
// 12 big boss       13 small boss      14 formation of 3     15 formation of 4
// 16 two-kind sweep 17 chain lightning 18 pirate ship        19 big boss
// 20, 21 formations of listed types    22 formation of 5     23 random-multiple boss
// 24 slot-ring fish 25 golden toad
//
// The classes of the ids (bomb, boss, formation, own path, list types) are
// the tests of TaskSlot.h.
#pragma once

#include <cstdint>

#include "Classes/server/taskkinds/TaskKindRules.h"

namespace FishSpace {

// The kind of task t; ids outside 0..25 get the plain task fish (M = 0).
const TaskKindRules& TaskKindOf(uint8_t t);

}  // namespace FishSpace
