#include "SpawnGen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "Json.h"
#include "Rng.h"

namespace contentgen {
namespace {

constexpr int kMaxScriptEntries = 32;
constexpr int kMaxGroupScriptEntries = 31;  // a group with 32 entries is never recycled
constexpr double kPi = 3.14159265358979323846;

// Direction a path starts out in (first point towards a point ~40 frames on).
Vec2 startDirection(const SwimPath& p) {
    // Points are whole numbers, so a single step gives only a coarse direction; 40 points on, the
    // rounding hardly matters. A shorter path uses its last point, and the path must have at least
    // one.
    std::size_t k = std::min<std::size_t>(40, p.points.size() - 1);
    Vec2 a{static_cast<double>(p.points[0].x), static_cast<double>(p.points[0].y)};
    Vec2 b{static_cast<double>(p.points[k].x), static_cast<double>(p.points[k].y)};
    return normalized(b - a);
}

// Offset of a member placed `back` units behind the leader and `side`
// units to its left, in screen coordinates for a path starting along dir.
ScriptEntry placed(int big, int type, int frame, int path, Vec2 dir, double back, double side) {
    // dir is a unit vector, so for dir (1,0) a member 50 behind gets offset (-50,0). The offset is
    // added unchanged to each point of the path, so the formation does not turn with it.
    Vec2 off = dir * (-back) + leftNormal(dir) * side;
    ScriptEntry e;
    e.bigFlag = big;
    e.fishType = type;
    e.frame = frame;
    e.pathId = path;
    e.offsetX = static_cast<int>(std::lround(off.x));
    e.offsetY = static_cast<int>(std::lround(off.y));
    return e;
}

// Wraps round the list: types 3 and 5 give 3, 5, 3, 5. The list must not be empty, which
// buildScript checks before its first use.
int typeAt(const std::vector<int>& types, int i) {
    return types[static_cast<std::size_t>(i) % types.size()];
}

// Members of a formation keep this much of a body between them.
constexpr double kBodyRoom = 1.15;

// Largest length and breadth among the listed types (0 when unknown).
Content::FishSize largest(const Content& content, const std::vector<int>& types) {
    Content::FishSize out;
    for (int t : types) {
        auto it = content.fishSizes.find(t);
        if (it == content.fishSizes.end()) continue;
        out.length = std::max(out.length, it->second.length);
        out.breadth = std::max(out.breadth, it->second.breadth);
    }
    return out;
}

// Mean distance a fish covers per frame at the start of a path.
double stepOf(const SwimPath& p) {
    const std::size_t n = std::min<std::size_t>(80, p.points.size() - 1);
    if (n == 0) return 1.0;
    double total = 0.0;
    for (std::size_t i = 1; i <= n; ++i) {
        total += std::hypot(p.points[i].x - p.points[i - 1].x, p.points[i].y - p.points[i - 1].y);
    }
    return std::max(0.5, total / static_cast<double>(n));
}

// Builds one formation of spawn.json "scripts" into s.
bool buildScript(const Json::Value& def, const Content& content, Rng& rng, Script& s) {
    s.id = jsonInt(def, "id", 0);
    std::string kind = jsonString(def, "kind", "line");
    s.name = kind;
    s.forGroups = def["group"].asBool();
    int pathId = jsonInt(def, "path", 0);
    const SwimPath* path = content.findPath(pathId);
    if (s.id <= 0 || path == nullptr) {
        std::fprintf(stderr, "spawn.json: script %d: unknown path %d\n", s.id, pathId);
        return false;
    }
    int big = path->table == PathTable::Small ? 0 : 1;
    if (path->table == PathTable::Task) {
        std::fprintf(stderr, "spawn.json: script %d: path %d is a task path\n", s.id, pathId);
        return false;
    }
    std::vector<int> types = jsonInts(def, "types");
    if (types.empty()) types = jsonInts(def, "type");
    if (types.empty()) {
        std::fprintf(stderr, "spawn.json: script %d: no fish type\n", s.id);
        return false;
    }
    int count = jsonInt(def, "count", 6);
    int gap = jsonInt(def, "gap", 12);
    double spacing = jsonDouble(def, "spacing", 50.0);
    double radius = jsonDouble(def, "radius", 110.0);
    int frame0 = jsonInt(def, "frame", 1);
    Vec2 dir = startDirection(*path);
    // Members one behind the other on the same path are a body length and a
    // little apart (closer, only their heads show). Members that swim side by
    // side with fixed offsets keep their distance but turn with the path, so
    // they are a body's larger side apart in every direction: rings, blocks,
    // files and schools never run into each other on a bend.
    std::vector<int> allTypes = types;
    for (int t : jsonInts(def, "outer_types")) allTypes.push_back(t);
    for (int t : jsonInts(def, "centre")) allTypes.push_back(t);
    const Content::FishSize body = largest(content, allTypes);
    const double step = stepOf(*path);
    gap = std::max(gap, static_cast<int>(std::ceil(kBodyRoom * body.length / step)));
    const double reach = kBodyRoom * std::max(body.length, body.breadth);
    const double along = std::max(spacing, reach);
    const double across = std::max(spacing, reach);
    auto add = [&](const ScriptEntry& e) { s.entries.push_back(e); };

    if (kind == "line") {
        for (int i = 0; i < count; ++i)
            add(placed(big, typeAt(types, i), frame0 + i * gap, pathId, dir, 0, 0));
    } else if (kind == "lines2") {
        // Two parallel files, members side by side. Their offsets stay put
        // while the path turns, so on a bend a pair's side step can point
        // back at the pair behind: the pairs are that much further apart.
        const int pairGap = std::max(gap, static_cast<int>(std::ceil((across + reach) / step)));
        for (int i = 0; i < count; ++i) {
            double side = (i % 2 == 0) ? across / 2 : -across / 2;
            add(placed(big, typeAt(types, i), frame0 + (i / 2) * pairGap, pathId, dir, 0, side));
        }
    } else if (kind == "ring") {
        // Neighbours a body apart round the ring, and clear of the centre fish.
        if (count > 1) radius = std::max(radius, reach / (2.0 * std::sin(kPi / count)));
        if (!jsonInts(def, "centre").empty()) radius = std::max(radius, reach);
        for (int i = 0; i < count; ++i) {
            double a = 2.0 * kPi * i / count;
            add(placed(big, typeAt(types, i), frame0, pathId, dir, radius * std::cos(a),
                       radius * std::sin(a)));
        }
        std::vector<int> centre = jsonInts(def, "centre");
        if (!centre.empty()) add(placed(big, centre[0], frame0, pathId, dir, 0, 0));
    } else if (kind == "flower") {
        int inner = count / 2;
        // Both rings a body apart between neighbours, and from each other.
        if (inner > 1) radius = std::max(radius, reach / (2.0 * 0.55 * std::sin(kPi / inner)));
        if (count - inner > 1)
            radius = std::max(radius, reach / (2.0 * std::sin(kPi / (count - inner))));
        radius = std::max(radius, reach / 0.45);
        std::vector<int> outerTypes = jsonInts(def, "outer_types");
        if (outerTypes.empty()) outerTypes = types;
        for (int i = 0; i < inner; ++i) {
            double a = 2.0 * kPi * i / inner;
            add(placed(big, typeAt(types, i), frame0, pathId, dir, radius * 0.55 * std::cos(a),
                       radius * 0.55 * std::sin(a)));
        }
        for (int i = 0; i < count - inner; ++i) {
            double a = 2.0 * kPi * (i + 0.5) / (count - inner);
            add(placed(big, typeAt(outerTypes, i), frame0, pathId, dir, radius * std::cos(a),
                       radius * std::sin(a)));
        }
    } else if (kind == "v") {
        add(placed(big, types[0], frame0, pathId, dir, 0, 0));
        for (int k = 1; 2 * k - 1 < count; ++k) {
            int t = typeAt(types, k);
            add(placed(big, t, frame0, pathId, dir, k * along, k * across));
            if (2 * k < count) add(placed(big, t, frame0, pathId, dir, k * along, -k * across));
        }
    } else if (kind == "block") {
        int cols = std::max(1, jsonInt(def, "cols", 3));
        for (int i = 0; i < count; ++i) {
            int row = i / cols, col = i % cols;
            double side = (col - (cols - 1) / 2.0) * across;
            add(placed(big, typeAt(types, row), frame0, pathId, dir, row * along, side));
        }
    } else if (kind == "school") {
        // A loose shoal: members scattered over a disc, arriving over `gap` frames.
        // Each member is drawn until it keeps a body from those drawn before
        // (where they swim once all have come: its offset less the way a late
        // arrival is behind); a crowded disc grows a little.
        std::vector<Vec2> at;
        for (int i = 0; i < count; ++i) {
            Vec2 off{0.0, 0.0};
            int frame = frame0;
            for (int tries = 0;; ++tries) {
                if (tries > 0 && tries % 60 == 0) radius *= 1.1;
                const double a = rng.real(0.0, 2.0 * kPi);
                const double r = radius * std::sqrt(rng.unit());
                off = Vec2{r * std::cos(a), r * std::sin(a)};
                frame = frame0 + rng.range(0, gap);
                const Vec2 where = off - dir * (step * (frame - frame0));
                bool clear = true;
                for (const Vec2& o : at) clear = clear && length(where - o) >= reach;
                if (clear || tries > 600) {
                    at.push_back(where);
                    break;
                }
            }
            ScriptEntry e = placed(big, typeAt(types, i), frame, pathId, dir, 0, 0);
            e.offsetX = static_cast<int>(std::lround(off.x));
            e.offsetY = static_cast<int>(std::lround(off.y));
            add(e);
        }
        std::stable_sort(
            s.entries.begin(), s.entries.end(),
            [](const ScriptEntry& x, const ScriptEntry& y) { return x.frame < y.frame; });
    } else {
        std::fprintf(stderr, "spawn.json: script %d: unknown kind \"%s\"\n", s.id, kind.c_str());
        return false;
    }
    int limit = s.forGroups ? kMaxGroupScriptEntries : kMaxScriptEntries;
    if (static_cast<int>(s.entries.size()) > limit) {
        std::fprintf(stderr, "spawn.json: script %d: %zu entries, at most %d\n", s.id,
                     s.entries.size(), limit);
        return false;
    }
    if (s.forGroups && big == 0) {
        // A group's path override is looked up with each member's own flag,
        // and the override paths are big paths.
        std::fprintf(stderr, "spawn.json: script %d: group scripts need a big path\n", s.id);
        return false;
    }
    return true;
}

// Line-ups: windows of formations placed inside the period.
bool buildLineups(const Json::Value& r, const Content& content, std::uint64_t seed, Content& out) {
    int count = jsonInt(r, "count", 4);
    std::vector<int> pool = jsonInts(r, "scripts");
    double wLo = 900, wHi = 1400, gLo = 120, gHi = 200, pLo = 2000, pHi = 10000;
    jsonRange(r, "window_frames", wLo, wHi);
    jsonRange(r, "script_gap", gLo, gHi);
    jsonRange(r, "place", pLo, pHi);
    double nLo = 1, nHi = 2, fLo = 40, fHi = 80;
    jsonRange(r, "windows", nLo, nHi);
    jsonRange(r, "first_gap", fLo, fHi);
    for (int id : pool) {
        auto it = content.scripts.find(id);
        if (it == content.scripts.end() || it->second.forGroups) {
            std::fprintf(stderr, "spawn.json: line-ups: %d is not a formation script\n", id);
            return false;
        }
    }
    if (pool.empty()) return true;
    for (int id = 1; id <= count; ++id) {
        Rng rng = Rng::forName(seed, "lineup." + std::to_string(id));
        Lineup lu;
        lu.id = id;
        int windows = rng.range(static_cast<int>(nLo), static_cast<int>(nHi));
        // Windows share the placement span in equal slices, one each.
        double slice = (pHi - pLo) / windows;
        for (int w = 0; w < windows; ++w) {
            int length = rng.range(static_cast<int>(wLo), static_cast<int>(wHi));
            int lo = static_cast<int>(pLo + slice * w);
            int hi = std::max(lo, static_cast<int>(pLo + slice * (w + 1)) - length);
            LineupWindow win;
            win.start = rng.range(lo, hi);
            win.end = win.start + length - 1;
            // Start formations one after another while they still finish
            // spawning inside the window (a closing window cuts them off).
            int offset = 0;
            for (int guard = 0; guard < 64; ++guard) {
                int sid =
                    pool[static_cast<std::size_t>(rng.range(0, static_cast<int>(pool.size()) - 1))];
                int span = content.scripts.at(sid).lastFrame();
                // A formation too long for what is left of the window gives
                // its turn to a shorter one, so the window stays busy to its
                // end.
                if (offset + span > length - 1) continue;
                win.scripts.emplace_back(sid, offset);
                // The second formation follows closely: the swatch fell
                // silent when the window opened and the screen must not empty.
                offset += win.scripts.size() == 1
                              ? rng.range(static_cast<int>(fLo), static_cast<int>(fHi))
                              : rng.range(static_cast<int>(gLo), static_cast<int>(gHi));
            }
            lu.windows.push_back(win);
        }
        out.lineups.emplace(id, lu);
    }
    return true;
}

// Holds either single fish or groups, not both: parseMix refuses an entry that has neither or both
// of types and scripts.
struct MixEntry {
    std::vector<int> types;      // single fish
    std::vector<int> scripts;    // or groups
    std::vector<int> paths;      // candidate path ids (singles)
    std::vector<int> overrides;  // candidate override paths (groups)
    double overrideShare = 0.0;
    double weight = 1.0;
    int minGap = 0;  // frames at least between two entries of this kind
};

bool parseMix(const Json::Value& m, const Content& content, MixEntry& e) {
    e.types = jsonInts(m, "types");
    e.scripts = jsonInts(m, "scripts");
    e.weight = jsonDouble(m, "weight", 1.0);
    e.overrideShare = jsonDouble(m, "override_share", 0.0);
    e.minGap = jsonInt(m, "min_gap", 0);
    for (const Json::Value& g : m["paths"]) {
        for (int id : content.pathIds(g.asString())) {
            // Swatch single fish search the big table only.
            if (content.paths.at(id).table == PathTable::Big) e.paths.push_back(id);
        }
    }
    for (const Json::Value& g : m["override"]) {
        for (int id : content.pathIds(g.asString())) {
            // An override is looked up with the big flag of the group's members, so only big paths
            // qualify.
            if (content.paths.at(id).table == PathTable::Big) e.overrides.push_back(id);
        }
    }
    for (int sid : e.scripts) {
        auto it = content.scripts.find(sid);
        if (it == content.scripts.end() || !it->second.forGroups) {
            std::fprintf(stderr, "spawn.json: swatch mix: %d is not a group script\n", sid);
            return false;
        }
    }
    // Types whose named paths all lie outside the big table fail here as well, because the filter
    // above has left paths empty.
    if (e.types.empty() == e.scripts.empty() || (!e.types.empty() && e.paths.empty())) {
        std::fprintf(stderr, "spawn.json: swatch mix: give types with big paths, or scripts\n");
        return false;
    }
    return true;
}

template <typename T>
const T& pick(const std::vector<T>& v, Rng& rng) {
    // Needs a non-empty list: for an empty one range() returns 0 and the index would be out of
    // bounds.
    return v[static_cast<std::size_t>(rng.range(0, static_cast<int>(v.size()) - 1))];
}

// generateSpawns passes the same object as content and out. That works because paths and scripts
// are only read here while only swatches grows.
bool buildSwatches(const Json::Value& r, const Content& content, std::uint64_t seed, Content& out) {
    int count = jsonInt(r, "count", 6);
    int frames = jsonInt(r, "frames", content.periodFrames);
    double iLo = 12, iHi = 16, oLo = 4, oHi = 6;
    jsonRange(r, "interval", iLo, iHi);
    jsonRange(r["opening"], "interval", oLo, oHi);
    int openingFrames = jsonInt(r["opening"], "frames", 0);
    std::vector<MixEntry> mix;
    double total = 0.0;
    for (const Json::Value& m : r["mix"]) {
        MixEntry e;
        if (!parseMix(m, content, e)) return false;
        total += e.weight;
        mix.push_back(std::move(e));
    }
    if (mix.empty()) return true;
    for (int id = 1; id <= count; ++id) {
        Rng rng = Rng::forName(seed, "swatch." + std::to_string(id));
        Swatch sw;
        sw.id = id;
        int frame = 1;
        // A frame far in the past, so that the first draw of a kind passes its minimum gap.
        std::vector<int> lastFrame(mix.size(), -1000000);
        while (frame <= frames) {
            // Draw a kind by weight; a kind still inside its minimum gap is
            // drawn again, so heavy groups never bunch up.
            std::size_t k = mix.size() - 1;
            // After 16 tries the last draw stands even if its gap has not passed, so that no time
            // slot is left empty.
            for (int attempt = 0; attempt < 16; ++attempt) {
                double x = rng.real(0.0, total);
                k = mix.size() - 1;
                for (std::size_t i = 0; i < mix.size(); ++i) {
                    // Walks the weights as pickShape does; the last kind, set beforehand, catches
                    // a rounding remainder.
                    if (x < mix[i].weight) {
                        k = i;
                        break;
                    }
                    x -= mix[i].weight;
                }
                if (frame - lastFrame[k] >= mix[k].minGap) break;
            }
            lastFrame[k] = frame;
            const MixEntry* e = &mix[k];
            SwatchEntry se;
            se.frame = frame;
            if (!e->types.empty()) {
                se.fishType = pick(e->types, rng);
                se.pathId = pick(e->paths, rng);
            } else {
                se.fishType = kGroupFishType;
                se.pathId = pick(e->scripts, rng);
                // The chance is drawn only when there are override paths, so a mix without them
                // uses no random number here.
                if (!e->overrides.empty() && rng.chance(e->overrideShare)) {
                    se.groupPath = pick(e->overrides, rng);
                }
            }
            sw.entries.push_back(se);
            bool opening = frame <= openingFrames;
            // The step has to be at least 1, or frame would not advance and the loop would not
            // end. Rising frames also give the order that estimateLive's cursor relies on.
            frame += opening ? rng.range(static_cast<int>(oLo), static_cast<int>(oHi))
                             : rng.range(static_cast<int>(iLo), static_cast<int>(iHi));
        }
        out.swatches.emplace(id, std::move(sw));
    }
    return true;
}

}  // namespace

bool generateSpawns(const Json::Value& recipe, std::uint64_t seed, Content& content) {
    // Set before the swatches are built, because their length defaults to the period.
    content.periodFrames = jsonInt(recipe, "period_frames", content.periodFrames);
    bool ok = true;
    for (const Json::Value& def : recipe["scripts"]) {
        Script s;
        Rng rng = Rng::forName(seed, "script." + std::to_string(jsonInt(def, "id", 0)));
        if (!buildScript(def, content, rng, s)) {
            ok = false;
            continue;
        }
        // emplace keeps the first script when an id comes twice; the second is reported and
        // dropped.
        if (!content.scripts.emplace(s.id, s).second) {
            std::fprintf(stderr, "spawn.json: script id %d used twice\n", s.id);
            ok = false;
        }
    }
    // Stops here because line-ups and swatches would otherwise complain about scripts that have
    // just failed.
    if (!ok) return false;
    return buildLineups(recipe["lineups"], content, seed, content) &&
           buildSwatches(recipe["swatches"], content, seed, content);
}

bool writeSpawns(const Content& content, OutputTree& out) {
    bool ok = true;
    char line[160];
    std::string list;
    out.clearFolder("script");
    for (const auto& [id, s] : content.scripts) {
        std::string text = "1\n";
        for (const ScriptEntry& e : s.entries) {
            std::snprintf(line, sizeof line, "(%d,%d,%d,%d,%d,%d)\n", e.bigFlag, e.fishType,
                          e.frame, e.pathId, e.offsetX, e.offsetY);
            text += line;
        }
        std::string rel = "script/" + std::to_string(id) + ".dat";
        ok = out.write(rel, text, true) && ok;
        list += rel + "\n";
    }
    ok = out.write("script.dat", list, false) && ok;

    // list is shared by the three sections and must be emptied, or script names would end up in
    // LineUp.dat.
    list.clear();
    out.clearFolder("lineup");
    for (const auto& [id, lu] : content.lineups) {
        std::string text;
        for (const LineupWindow& w : lu.windows) {
            // A window header such as {2000-2999} is followed by its scripts, one (id,offset) line
            // each, up to the next header.
            std::snprintf(line, sizeof line, "{%d-%d}\n", w.start, w.end);
            text += line;
            for (const auto& [sid, offset] : w.scripts) {
                std::snprintf(line, sizeof line, "(%d,%d)\n", sid, offset);
                text += line;
            }
        }
        std::string rel = "lineup/" + std::to_string(id) + ".dat";
        ok = out.write(rel, text, true) && ok;
        list += rel + "\n";
    }
    ok = out.write("LineUp.dat", list, false) && ok;

    list.clear();
    out.clearFolder("swatch");
    for (const auto& [id, sw] : content.swatches) {
        std::string text;
        for (const SwatchEntry& e : sw.entries) {
            // The frame is the second field here but the third in a script file. The last five
            // fields are constant zeros.
            std::snprintf(line, sizeof line, "(%d,%d,%d,%d,0,0,0,0,0)\n", e.fishType, e.frame,
                          e.pathId, e.groupPath);
            text += line;
        }
        std::string rel = "swatch/" + std::to_string(id) + ".dat";
        ok = out.write(rel, text, true) && ok;
        list += rel + "\n";
    }
    ok = out.write("randSwatch.dat", list, false) && ok;
    return ok;
}

void readFishSizes(const Json::Value& fishes, Content& content) {
    // Pictures face up: their height is the length along the heading.
    for (const char* list : {"fishes", "tasks"}) {
        for (const Json::Value& f : fishes[list]) {
            Content::FishSize size;
            size.length = jsonDouble(f, "height", 0.0);
            size.breadth = jsonDouble(f, "width", 0.0);
            content.fishSizes[jsonInt(f, "type", 0)] = size;
        }
    }
}

}  // namespace contentgen
