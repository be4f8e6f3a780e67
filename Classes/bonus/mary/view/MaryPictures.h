// Pictures of the slot-ring screen: the fish of an item from the level's
// catalogue, fitted to a box, and its swim animation played faster.
#pragma once

#include <cstdint>

#include "engine/core/Geometry.h"

namespace engine {
class Animation;
class Sprite;
}  // namespace engine

namespace marypics {

// The fish picture of catalogue type `type` fitted inside box (turned by
// `degrees`); an empty sprite when the catalogue has no such type.
engine::Sprite* FishPicture(uint8_t type, const engine::Size& box, float degrees);
// The type's swim animation with each frame shown `speed` times faster; null without one.
engine::Animation* FishAnimation(uint8_t type, float speed);
// Loads the sprite sheet of a catalogue type once.
void LoadFishSheet(uint8_t type);
// The turn that shows a fish of this type upright in the ring: plain items
// by their catalogue rotation + 270 degrees, the exit as drawn.
float FishTurn(uint8_t type);

}  // namespace marypics
