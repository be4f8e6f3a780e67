// A sound slot-ring section for fixture configurations: the shipped items
// (types 3..18, exit 74), multiples 2..50, weights adding up to 10000.
#pragma once

namespace fishtest {

inline const char* kMarySection =
    "[MARY2]\n"
    "FishPosition=18,3,6,15,9,3,12,6,74,3,18,9,6,3,12,9,15,6,74,3\n"
    "FishType=3,6,9,12,15,18,74\n"
    "FishMulity=2,5,10,20,30,50,0,2600,2200,1800,1300,900,500,700\n"
    "FishMiniMulity=30\n"
    "FishRound=30\n";

}  // namespace fishtest
