// The generated content in memory, before it is written as files. Field
// meanings follow the data files: a path is one point per server frame, a
// script entry starts one fish, a line-up window starts scripts, a swatch
// entry starts a fish or a group (fish type 100).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Geometry.h"

namespace contentgen {

enum class PathTable { Big, Small, Task };

struct SwimPath {
    int id = 0;
    PathTable table = PathTable::Big;
    std::string group;       // recipe group name, for reports
    std::vector<int> types;  // first line of the file (stored, unused by the game)
    std::vector<FramePoint> points;
};

struct ScriptEntry {
    int bigFlag = 0;
    int fishType = 0;
    int frame = 1;
    int pathId = 0;
    int offsetX = 0;
    int offsetY = 0;
};

struct Script {
    int id = 0;
    std::string name;
    bool forGroups = false;  // played by swatch groups: at most 31 entries
    std::vector<ScriptEntry> entries;
    int lastFrame() const;
};

struct LineupWindow {
    int start = 0;
    int end = 0;
    std::vector<std::pair<int, int>> scripts;  // (script id, frame offset)
};

struct Lineup {
    int id = 0;
    std::vector<LineupWindow> windows;
};

constexpr int kGroupFishType = 100;

struct SwatchEntry {
    int fishType = 0;
    int frame = 0;
    int pathId = 0;     // script id for a group
    int groupPath = 0;  // groups only: path for every member, 0 = their own
};

struct Swatch {
    int id = 0;
    std::vector<SwatchEntry> entries;
};

struct Content {
    std::map<int, SwimPath> paths;  // by id; ids are unique across the tables
    std::map<int, Script> scripts;
    std::map<int, Lineup> lineups;
    std::map<int, Swatch> swatches;
    int periodFrames = 12000;
    // Picture size of each fish type (fishes.json): length along its heading
    // and breadth across it, for spacing formation members.
    struct FishSize {
        double length = 0.0, breadth = 0.0;
    };
    std::map<int, FishSize> fishSizes;

    const SwimPath* findPath(int id) const;
    // Ids of one table that belong to the named recipe group.
    std::vector<int> pathIds(const std::string& group) const;
};

}  // namespace contentgen
