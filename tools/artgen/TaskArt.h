// Task pictures (catalogue entries 50..75): bombs, chest, halos, containers,
// the lightning marker, the pirate-ship oar. Upright unless noted; `phase`
// in [0, 1) animates the entries that have swim frames.
#pragma once

#include "tools/artgen/Canvas.h"

namespace artgen {

void drawTaskPicture(Canvas& c, int entry, double phase);

}  // namespace artgen
