// Line parsers of the path files (used by the path loader; exposed for tests).
#pragma once

#include <string>
#include <vector>

#include "Classes/fishworld/FishTrack.h"

namespace FishSpace {

// "(x,y,angle,extra)": integers x, y, extra and a finite decimal angle (the
// closing ")" may be missing).
// False (out untouched) when the line does not have that form.
bool ParseTrackPointLine(const std::string& line, TrackPoint& out);
// The first line of a path file: decimal fish types separated by ",".
void ParseFishTypeLine(const std::string& line, std::vector<int>& out);

}  // namespace FishSpace
