/*
 * Lookups on the content in memory; the path map is sorted by id, so a group's ids come out
 * ascending, and a script without entries has last frame 0.
 */
#include "Content.h"

#include <algorithm>

namespace contentgen {

int Script::lastFrame() const {
    int last = 0;
    for (const ScriptEntry& e : entries) last = std::max(last, e.frame);
    return last;
}

const SwimPath* Content::findPath(int id) const {
    auto it = paths.find(id);
    return it == paths.end() ? nullptr : &it->second;
}

std::vector<int> Content::pathIds(const std::string& group) const {
    std::vector<int> ids;
    for (const auto& [id, p] : paths) {
        if (p.group == group) ids.push_back(id);
    }
    return ids;
}

}  // namespace contentgen
