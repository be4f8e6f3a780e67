// Members of a formation keep clear of each other: replayed along their
// paths from the shipped scripts, no two members on screen overlap by more
// than a small share of their length (the "caterpillar" of fish so close
// that only their heads show).
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "ContentTest.h"
#include "SpawnData.h"

namespace contenttest {
namespace {

// How much of the shorter body two members may share (picture margins,
// fins): more and they read as one fish.
constexpr double kAllowedShare = 0.25;

struct Size {
    double length = 0.0, breadth = 0.0;
};

// Pictures face along their height: length = height, breadth = width.
std::map<int, Size> fishSizes() {
    std::map<int, Size> out;
    const Json::Value fishes = sourceFishes();
    for (const char* list : {"fishes", "tasks"})
        for (const Json::Value& f : fishes[list])
            out[f["type"].asInt()] = {f["height"].asDouble(), f["width"].asDouble()};
    return out;
}

struct Member {
    const PathFile* path = nullptr;
    int frame = 0, ox = 0, oy = 0, type = 0;
};

// The worst share of body two members of the script overlap by, and when.
struct Worst {
    double share = 0.0;
    int frame = 0, a = -1, b = -1;
};

Worst replay(const SpawnData& data, const std::vector<ScriptLine>& lines,
             const std::map<int, Size>& sizes) {
    std::vector<Member> members;
    for (const ScriptLine& l : lines)
        if (const PathFile* p = data.lookup(l.path, l.big != 0))
            members.push_back({p, l.frame, l.ox, l.oy, l.type});
    Worst worst;
    int last = 0;
    for (const Member& m : members)
        last = std::max(last, m.frame + static_cast<int>(m.path->points.size()));
    for (int frame = 1; frame <= last; frame += 4) {
        for (std::size_t i = 0; i < members.size(); ++i) {
            const Member& a = members[i];
            const int ia = frame - a.frame;
            if (ia < 1 || ia >= static_cast<int>(a.path->points.size())) continue;
            const PathPoint& pa = a.path->points[static_cast<std::size_t>(ia)];
            const PathPoint& qa = a.path->points[static_cast<std::size_t>(ia - 1)];
            const double ax = pa.x + a.ox, ay = pa.y + a.oy;
            if (ax < 0 || ax > 1136 || ay < 0 || ay > 640) continue;
            double hx = pa.x - qa.x, hy = pa.y - qa.y;
            const double hl = std::hypot(hx, hy);
            if (hl < 1e-6) continue;
            hx /= hl;
            hy /= hl;
            for (std::size_t j = i + 1; j < members.size(); ++j) {
                const Member& b = members[j];
                const int ib = frame - b.frame;
                if (ib < 0 || ib >= static_cast<int>(b.path->points.size())) continue;
                const PathPoint& pb = b.path->points[static_cast<std::size_t>(ib)];
                const double bx = pb.x + b.ox, by = pb.y + b.oy;
                if (bx < 0 || bx > 1136 || by < 0 || by > 640) continue;
                const Size sa = sizes.count(a.type) ? sizes.at(a.type) : Size{};
                const Size sb = sizes.count(b.type) ? sizes.at(b.type) : Size{};
                const double dx = bx - ax, dy = by - ay;
                const double along = std::fabs(dx * hx + dy * hy);
                const double across = std::fabs(dx * hy - dy * hx);
                // Side by side clear of each other: no overlap at all.
                if (across >= (sa.breadth + sb.breadth) * 0.5) continue;
                const double room = (sa.length + sb.length) * 0.5;
                if (room <= 0.0 || along >= room) continue;
                const double share = (room - along) / std::min(sa.length, sb.length);
                if (share > worst.share)
                    worst = {share, frame, static_cast<int>(i), static_cast<int>(j)};
            }
        }
    }
    return worst;
}

class FormationSpacingTest : public ContentTest {};

TEST_F(FormationSpacingTest, MembersOfAFormationNeverRunIntoEachOther) {
    const SpawnData data = loadSpawnData(ehdDir());
    ASSERT_FALSE(data.scripts.empty());
    const std::map<int, Size> sizes = fishSizes();
    ASSERT_FALSE(sizes.empty());
    for (const auto& [id, lines] : data.scripts) {
        const Worst w = replay(data, lines, sizes);
        EXPECT_LE(w.share, kAllowedShare)
            << "script " << id << ": members " << w.a << " and " << w.b << " share "
            << std::lround(w.share * 100) << "% of a body at frame " << w.frame;
    }
}

}  // namespace
}  // namespace contenttest
