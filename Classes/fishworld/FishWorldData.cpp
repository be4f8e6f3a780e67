/*
 * Empties the process-wide tables of the fish world in one call; path cursors still held by fish
 * records point into the cleared path tables and need a reset before further use.
 */
#include "Classes/fishworld/FishWorldData.h"

#include "Classes/fishworld/FishConfInfo.h"
#include "Classes/fishworld/FishLineup.h"
#include "Classes/fishworld/FishRandSwatch.h"
#include "Classes/fishworld/FishScript.h"
#include "Classes/fishworld/FishTollGate.h"
#include "Classes/fishworld/FishTrack.h"

namespace FishSpace {

void ClearFishWorldData() {
    FishTrack::ClearAllTrackData();
    FishScript::ClearAllScriptData();
    FishLineup::ClearAllLineupData();
    FishRandSwatch::ClearAllSwatchData();
    FishTollGate::ClearAllTollGateData();
    FishConfInfo::reset();
    FishConfInfo::m_iToll = 0;
}

}  // namespace FishSpace
