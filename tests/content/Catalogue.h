// Helpers shared by the level and configuration tests: the levels of
// "toll.conf", a level's catalogue as strictly read, and fishes.json.
#pragma once

#include <json/json.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "IniCheck.h"

namespace contenttest {

struct CatalogueEntry {
    int type = 0;
    int lifeMin = 0, lifeMax = 0;
    bool big = false;
};

// Level numbers of "toll.conf" in file order.
std::vector<int> shippedLevels();
// The entries of "toll<level>_fish.conf" by type (ordinary fish and task pictures).
std::map<int, CatalogueEntry> shippedCatalogue(int level);
// Resources/source/fishes.json of the source tree.
Json::Value sourceFishes();
// The task ids open in a level ("open" of its "task.conf" section).
std::set<int> openTasks(int level);

}  // namespace contenttest
