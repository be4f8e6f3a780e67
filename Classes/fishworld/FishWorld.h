// Front door of the fish world: everything the server and the view use.
//
// - FishTrack / TrackInterpolation: swim paths and the path arithmetic.
// - FishScript, FishLineup, FishRandSwatch: spawn timelines.
// - FishConfInfo, FishBase: the fish catalogue and fish records.
// - HitShape: hit circles on screen and the probe test.
// - FishesManage, FishTollGate, FishGroup: the spawner and the level gate.
// - FishWorldData: clearing every loaded table at once.
// - RandInt, RunningToll: the shared integer draw and the running level.
#pragma once

#include "Classes/core/RandInt.h"
#include "Classes/fishworld/FishBase.h"
#include "Classes/fishworld/FishConfInfo.h"
#include "Classes/fishworld/FishGroup.h"
#include "Classes/fishworld/FishLineup.h"
#include "Classes/fishworld/FishRandSwatch.h"
#include "Classes/fishworld/FishScript.h"
#include "Classes/fishworld/FishTollGate.h"
#include "Classes/fishworld/FishTrack.h"
#include "Classes/fishworld/FishWorldData.h"
#include "Classes/fishworld/FishesManage.h"
#include "Classes/fishworld/HitShape.h"
#include "Classes/fishworld/RunningToll.h"
#include "Classes/fishworld/TrackInterpolation.h"
