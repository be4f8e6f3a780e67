// Front door of the fish on screen (fish_world_view).
//
// - CardinalRotation: the path action that moves and turns a fish sprite.
// - FishSprite, TaskSprite, FishBatchSprite / FishBatchNode: fish sprites.
// - TopMulity, PirateShip: the multiple label and the task-18 ship.
// - FishLayer (with FishLayerHost): the pooled layer the level screen feeds
//   from the server's FishCallback notifications.
// - FishGeometry: the offset turn R(v), the probe radius of bullets and nets
//   and their touch test; FishHitGrid: the fish sorted into screen cells for
//   the hit tests of a frame.
#pragma once

#include "Classes/fishworld/view/CardinalRotation.h"
#include "Classes/fishworld/view/FishBatchSprite.h"
#include "Classes/fishworld/view/FishGeometry.h"
#include "Classes/fishworld/view/FishHitGrid.h"
#include "Classes/fishworld/view/FishLayer.h"
#include "Classes/fishworld/view/FishSprite.h"
#include "Classes/fishworld/view/PirateShip.h"
#include "Classes/fishworld/view/TaskSprite.h"
#include "Classes/fishworld/view/TopMulity.h"
