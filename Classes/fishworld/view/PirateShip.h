// PirateShip: the container of the task-18 formation, a ship picture with
// seven pairs of animated oars (catalogue entry 68) along its sides.
#pragma once

#include "engine/graphics/Sprite.h"

namespace FishSpace {

class PirateShip : public engine::Sprite {
public:
    static PirateShip* create();
    using engine::Sprite::init;
    // Adds the ship picture "pirate_ship_bg.png" (z 10) and the oars below it.
    void play();

    PirateShip() = default;
};

}  // namespace FishSpace
