// FishWorldData: the loaded tables of the fish world as a whole.
#pragma once

namespace FishSpace {

// Empties every table the fish world loads — paths, scripts, line-ups,
// swatches, level gates and the fish catalogue — and forgets the catalogue's
// level (what a fresh start or a finished run leaves behind).
void ClearFishWorldData();

}  // namespace FishSpace
