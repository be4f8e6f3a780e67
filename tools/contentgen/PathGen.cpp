/*
 * Makes swim paths by trial: a shape is drawn, built as a dense polyline, resampled at a drawn
 * speed and kept if it passes acceptable(). generatePaths parses the groups and stores the results
 * in content.paths, from which writePaths later produces the files. The path id seeds the random
 * stream, so a path depends on the seed, its id and its group alone. Adding, removing or
 * reordering a draw therefore changes the paths that come out of an unchanged recipe.
 */
#include "PathGen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "Json.h"
#include "Rng.h"

namespace contentgen {
namespace {

// Limits every path meets: 8..40 s of frames, smooth turns, a fair share of
// its time on the playfield.
constexpr int kMinPoints = 8 * 40;
// There is one point per frame at 40 frames a second, so a path has 320 to 1600 points.
constexpr int kMaxPoints = 40 * 40;
// Candidates tried for one path before it is reported as impossible.
constexpr int kAttempts = 64;

enum class Edge { Left, Right, Bottom, Top };

// Leaves e untouched when the name is unknown.
bool parseEdge(const std::string& s, Edge& e) {
    if (s == "left")
        e = Edge::Left;
    else if (s == "right")
        e = Edge::Right;
    else if (s == "bottom")
        e = Edge::Bottom;
    else if (s == "top")
        e = Edge::Top;
    else
        return false;
    return true;
}

// The left and right edges run vertically, so their length is the field height.
double edgeLength(Edge e) {
    return (e == Edge::Left || e == Edge::Right) ? kFieldHeight : kFieldWidth;
}

// A point `margin` units outside the edge, at fraction f along it.
Vec2 edgePoint(Edge e, double f, double margin) {
    // With f = 0.5 and margin 250 the left edge gives x = -250 at half the field height.
    switch (e) {
        case Edge::Left:
            return {-margin, f * kFieldHeight};
        case Edge::Right:
            return {kFieldWidth + margin, f * kFieldHeight};
        case Edge::Bottom:
            return {f * kFieldWidth, -margin};
        case Edge::Top:
            return {f * kFieldWidth, kFieldHeight + margin};
    }
    return {};
}

// Unit vector from the edge into the field; y grows upwards, so the bottom edge points to +y.
Vec2 inward(Edge e) {
    switch (e) {
        case Edge::Left:
            return {1, 0};
        case Edge::Right:
            return {-1, 0};
        case Edge::Bottom:
            return {0, 1};
        case Edge::Top:
            return {0, -1};
    }
    return {};
}

Edge opposite(Edge e) {
    switch (e) {
        case Edge::Left:
            return Edge::Right;
        case Edge::Right:
            return Edge::Left;
        case Edge::Bottom:
            return Edge::Top;
        case Edge::Top:
            return Edge::Bottom;
    }
    return e;
}

// first selects the neighbour at the low end of the edge: bottom for the side edges, left for top
// and bottom.
Edge adjacent(Edge e, bool first) {
    bool horizontal = (e == Edge::Left || e == Edge::Right);
    if (horizontal) return first ? Edge::Bottom : Edge::Top;
    return first ? Edge::Left : Edge::Right;
}

// One recipe group of paths.json.
struct Group {
    std::string name;
    PathTable table = PathTable::Big;
    int firstId = 0;
    int lastId = 0;
    std::vector<Edge> from;
    std::string to = "opposite";
    // Weights are relative and need not add up to 1: 3 and 1 mean 75 and 25 percent.
    std::vector<std::pair<std::string, double>> shapes;  // weighted
    double speedLo = 2.0, speedHi = 2.0;
    double margin = 250.0;
    double bendLo = 0.1, bendHi = 0.2;
    double laneLo = 0.15, laneHi = 0.85;
    // Largest shift between entry and exit lane on a crossing to the opposite edge, as a fraction
    // of the edge. At 1 or more the exit lane is drawn freely.
    double drift = 1.0;
    double minVisible = 0.35;
    double maxTurn = 2.5;  // degrees per frame
    double radiusLo = 110.0, radiusHi = 160.0;
    std::vector<int> types;
};

bool parseGroup(const Json::Value& g, Group& out) {
    out.name = jsonString(g, "name", "");
    std::string table = jsonString(g, "table", "big");
    if (table == "big")
        out.table = PathTable::Big;
    else if (table == "small")
        out.table = PathTable::Small;
    else if (table == "task")
        out.table = PathTable::Task;
    else {
        std::fprintf(stderr, "paths.json: group %s: unknown table \"%s\"\n", out.name.c_str(),
                     table.c_str());
        return false;
    }
    std::vector<int> ids = jsonInts(g, "ids");
    // The size test comes first because the other tests index both elements.
    if (ids.size() != 2 || ids[0] <= 0 || ids[1] < ids[0] || ids[1] >= 50000) {
        std::fprintf(stderr, "paths.json: group %s: ids must be [first, last] in 1..49999\n",
                     out.name.c_str());
        return false;
    }
    out.firstId = ids[0];
    out.lastId = ids[1];
    for (const Json::Value& e : g["from"]) {
        Edge edge;
        if (!parseEdge(e.asString(), edge)) {
            std::fprintf(stderr, "paths.json: group %s: unknown edge \"%s\"\n", out.name.c_str(),
                         e.asString().c_str());
            return false;
        }
        out.from.push_back(edge);
    }
    if (out.from.empty()) out.from = {Edge::Left, Edge::Right};
    out.to = jsonString(g, "to", "opposite");
    const Json::Value& shapes = g["shapes"];
    // Names come in the JSON library's key order, not file order, so reordering the shapes in the
    // recipe leaves the draws as they were.
    for (const std::string& name : shapes.getMemberNames()) {
        out.shapes.emplace_back(name, shapes[name].asDouble());
    }
    if (out.shapes.empty()) out.shapes.emplace_back("straight", 1.0);
    jsonRange(g, "speed", out.speedLo, out.speedHi);
    out.margin = jsonDouble(g, "margin", out.margin);
    jsonRange(g, "bend", out.bendLo, out.bendHi);
    jsonRange(g, "lane", out.laneLo, out.laneHi);
    out.drift = jsonDouble(g, "drift", out.drift);
    out.minVisible = jsonDouble(g, "min_visible", out.minVisible);
    out.maxTurn = jsonDouble(g, "max_turn", out.maxTurn);
    jsonRange(g, "loop_radius", out.radiusLo, out.radiusHi);
    out.types = jsonInts(g, "types");
    if (out.types.empty()) out.types.push_back(1);
    return true;
}

// Walks the weights with one random number. For weights 3 and 1 the total is 4; a draw of 3.4 is
// not below 3, becomes 0.4 and selects the second shape.
std::string pickShape(const Group& g, Rng& rng) {
    double total = 0.0;
    for (const auto& s : g.shapes) total += s.second;
    double r = rng.real(0.0, total);
    for (const auto& s : g.shapes) {
        if (r < s.second) return s.first;
        r -= s.second;
    }
    // Reached when rounding carries r past the last weight, or when the weights add up to 0.
    return g.shapes.back().first;
}

// pad must be less than half the field in both directions, since std::clamp needs its low bound
// not above its high one.
Vec2 clampInside(Vec2 p, double pad) {
    return {std::clamp(p.x, pad, kFieldWidth - pad), std::clamp(p.y, pad, kFieldHeight - pad)};
}

// Draws one candidate polyline of the group; false for an unknown shape.
bool buildShape(const Group& g, const std::string& shape, Rng& rng, Polyline& dense) {
    Edge from = g.from[static_cast<std::size_t>(rng.range(0, static_cast<int>(g.from.size()) - 1))];
    // An arc forces the exit onto the entry edge whatever the recipe says, because its curve is
    // built to turn back. With "any", four in ten paths leave by a neighbouring edge and the rest
    // by the opposite one.
    Edge to = opposite(from);
    if (g.to == "same" || shape == "arc")
        to = from;
    else if (g.to == "adjacent")
        to = adjacent(from, rng.chance(0.5));
    else if (g.to == "any" && rng.chance(0.4))
        to = adjacent(from, rng.chance(0.5));

    double fa = rng.real(g.laneLo, g.laneHi);
    double fb = rng.real(g.laneLo, g.laneHi);
    // An entry at 0.3 with drift 0.1 exits between 0.2 and 0.4, still kept within the lane range.
    if (to == opposite(from) && g.drift < 1.0) {
        fb = std::clamp(fa + rng.real(-g.drift, g.drift), g.laneLo, g.laneHi);
    }
    if (to == from) {
        // A U-turn leaves well apart from where it came in.
        double gap = 0.4;
        // An entry at 0.3 with an exit drawn at 0.4 is moved to exit at 0.8. The lane limits still
        // win, so with laneHi 0.85 an entry at 0.45 exits at 0.85.
        if (std::fabs(fb - fa) < gap)
            fb = fa < 0.5 ? std::min(g.laneHi, fa + gap + 0.1) : std::max(g.laneLo, fa - gap - 0.1);
    }
    Vec2 a = edgePoint(from, fa, g.margin);
    Vec2 b = edgePoint(to, fb, g.margin);
    Vec2 chord = b - a;
    double chordLen = length(chord);
    Vec2 n = leftNormal(normalized(chord));
    // The bow scales with the distance crossed: 0.15 on a chord of 2000 units is 300 units, to
    // either side with equal chance.
    double bend = rng.real(g.bendLo, g.bendHi) * chordLen * (rng.chance(0.5) ? 1.0 : -1.0);

    dense.clear();
    if (shape == "straight") {
        appendLine(dense, a, b);
    } else if (shape == "curve") {
        // Both control points lie on the same side, so the curve reaches three quarters of bend
        // from the chord at its middle.
        appendCubic(dense, a, a + chord * (1.0 / 3.0) + n * bend,
                    a + chord * (2.0 / 3.0) + n * bend, b);
    } else if (shape == "sbend") {
        // The control points lie on opposite sides, so the curve crosses the chord halfway.
        appendCubic(dense, a, a + chord * (1.0 / 3.0) + n * bend,
                    a + chord * (2.0 / 3.0) - n * bend, b);
    } else if (shape == "spline") {
        int waypoints = rng.range(2, 3);
        std::vector<Vec2> through{a};
        for (int i = 1; i <= waypoints; ++i) {
            // Spaces the waypoints evenly between the ends: three of them sit at 0.25, 0.5 and
            // 0.75 of the chord.
            double t = static_cast<double>(i) / (waypoints + 1);
            double side = rng.real(g.bendLo, g.bendHi) * chordLen * (rng.chance(0.5) ? 1.0 : -1.0);
            // Waypoints are held 90 units inside the field so that a strong bend does not carry
            // them off screen. The end points are not clamped, as they have to stay outside.
            through.push_back(clampInside(a + chord * t + n * side, 90.0));
        }
        through.push_back(b);
        appendCatmullRom(dense, through);
    } else if (shape == "arc") {
        // U-turn: both control points reach deep into the field, so the
        // apex lies about three quarters of the depth inside.
        double span =
            edgeLength(from == Edge::Left || from == Edge::Right ? Edge::Bottom : Edge::Left);
        double apex = rng.real(0.5, 0.8) * span;
        // A cubic with both control points at the same depth reaches three quarters of it,
        // measured from the start outside the edge. With a span of 1000, a factor of 0.6 and
        // margin 250, depth is 850 / 0.75 = 1133, and the apex lies at -250 + 850 = 600.
        double depth = (apex + g.margin) / 0.75;
        Vec2 in = inward(from);
        appendCubic(dense, a, a + in * depth, b + in * depth, b);
    } else if (shape == "loop") {
        // Keeps the loop near the middle of the crossing, away from the edges where it would be
        // hidden.
        double t = rng.real(0.38, 0.62);
        Vec2 p = a + chord * t;
        double radius = rng.real(g.radiusLo, g.radiusHi);
        Vec2 dir = normalized(chord);
        // Turn towards the side with more room, so the loop stays on screen.
        Vec2 left = p + leftNormal(dir) * radius;
        bool ccw = onField(left.x, left.y) &&
                   (left.y > radius + 30 && left.y < kFieldHeight - radius - 30);
        // The path runs to p, round the loop and on from p, so the loop has to close exactly there
        // or the fish would jump.
        appendLine(dense, a, p);
        appendLoop(dense, p, dir, radius, ccw);
        appendLine(dense, p, b);
    } else {
        std::fprintf(stderr, "paths.json: group %s: unknown shape \"%s\"\n", g.name.c_str(),
                     shape.c_str());
        return false;
    }
    return true;
}

double polylineLength(const Polyline& p) {
    double total = 0.0;
    for (std::size_t i = 1; i < p.size(); ++i) total += length(p[i] - p[i - 1]);
    return total;
}

// Takes the short way round the circle: 350 and 10 differ by 340, which gives 20. This holds for
// angles less than 360 degrees apart.
double turnBetween(double a, double b) {
    double d = std::fabs(b - a);
    return d > 180.0 ? 360.0 - d : d;
}

// Checks a resampled candidate against the group's limits.
bool acceptable(const Group& g, const std::vector<FramePoint>& pts) {
    // Rejecting short lists first also ensures that front() and back() below have something to
    // return.
    if (pts.size() < static_cast<std::size_t>(kMinPoints) ||
        pts.size() > static_cast<std::size_t>(kMaxPoints)) {
        return false;
    }
    // Both ends must be off the field, or a fish would pop up or vanish in plain view.
    if (onField(pts.front().x, pts.front().y) || onField(pts.back().x, pts.back().y)) return false;
    int visible = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        if (onField(pts[i].x, pts[i].y)) ++visible;
        if (i > 0 && turnBetween(pts[i - 1].angle, pts[i].angle) > g.maxTurn) return false;
    }
    // At 0.35 a path of 400 points needs at least 140 on the field.
    return visible >= g.minVisible * static_cast<double>(pts.size());
}

bool generateOne(const Group& g, int id, std::uint64_t seed, SwimPath& out) {
    // Created once outside the loop so that each attempt continues the stream; a new one per
    // attempt would draw the same candidate again.
    Rng rng = Rng::forName(seed, "path." + std::to_string(id));
    Polyline dense;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::string shape = pickShape(g, rng);
        // An unknown shape is an error in the recipe that further attempts cannot mend, so it ends
        // the path at once.
        if (!buildShape(g, shape, rng, dense)) return false;
        double len = polylineLength(dense);
        double speed = rng.real(g.speedLo, g.speedHi);
        // Stretch the speed a little rather than drop a long or short path.
        double fastest = len / (kMaxPoints - 1);
        // The number of points is roughly len / speed. fastest is thus the lowest speed that fits
        // 1600 points, and slowest the highest that still yields 320: for a length of 4000 about
        // 2.5 and 12.5.
        double slowest = len / (kMinPoints + 1);
        // The speed may leave the recipe's range by a quarter at most: speedHi 2.0 allows 2.5.
        // Beyond that it stays as drawn and acceptable() rejects the candidate.
        if (speed < fastest && fastest <= g.speedHi * 1.25) speed = fastest;
        if (speed > slowest && slowest >= g.speedLo * 0.75) speed = slowest;
        std::vector<FramePoint> pts = resample(dense, speed);
        if (acceptable(g, pts)) {
            out.id = id;
            out.table = g.table;
            out.group = g.name;
            out.types = g.types;
            out.points = std::move(pts);
            return true;
        }
    }
    std::fprintf(stderr, "paths.json: group %s: path %d meets no limits after %d attempts\n",
                 g.name.c_str(), id, kAttempts);
    return false;
}

}  // namespace

const char* tableFolder(PathTable table) {
    switch (table) {
        case PathTable::Big:
            return "big";
        case PathTable::Small:
            return "small";
        case PathTable::Task:
            return "task";
    }
    return "big";
}

const char* tableListFile(PathTable table) {
    switch (table) {
        case PathTable::Big:
            return "trackbig.dat";
        case PathTable::Small:
            return "tracksmall.dat";
        case PathTable::Task:
            return "tracktask.dat";
    }
    return "trackbig.dat";
}

// Carries on after a bad group or path so that one run reports as many problems as it can. On
// false, content.paths still holds the paths that succeeded.
bool generatePaths(const Json::Value& recipe, std::uint64_t seed, Content& content) {
    bool ok = true;
    for (const Json::Value& gv : recipe["groups"]) {
        Group g;
        if (!parseGroup(gv, g)) {
            ok = false;
            continue;
        }
        for (int id = g.firstId; id <= g.lastId; ++id) {
            // All three tables share one id space, so the same number in big and small is a clash
            // too.
            if (content.paths.count(id) != 0) {
                std::fprintf(stderr, "paths.json: group %s: path id %d used twice\n",
                             g.name.c_str(), id);
                ok = false;
                continue;
            }
            SwimPath path;
            if (generateOne(g, id, seed, path)) {
                content.paths.emplace(id, std::move(path));
            } else {
                ok = false;
            }
        }
    }
    return ok;
}

bool writePaths(const Content& content, OutputTree& out) {
    out.clearFolder("track");
    // Indexed by the value of PathTable, so a new table needs a larger array and an entry in the
    // loop at the end.
    std::string lists[3];
    bool ok = true;
    for (const auto& [id, path] : content.paths) {
        std::string rel =
            std::string("track/") + tableFolder(path.table) + "/" + std::to_string(id) + ".dat";
        std::string text;
        // The first line of a path file holds the fish types, such as "1,2,5"; the points follow,
        // one line per frame.
        for (std::size_t i = 0; i < path.types.size(); ++i) {
            if (i > 0) text += ',';
            text += std::to_string(path.types[i]);
        }
        text += '\n';
        char line[64];
        for (const FramePoint& p : path.points) {
            std::snprintf(line, sizeof line, "(%d,%d,%.1f,0)\n", p.x, p.y, p.angle);
            text += line;
        }
        // write() stands on the left of && so that later files are still written after one has
        // failed.
        ok = out.write(rel, text, true) && ok;
        lists[static_cast<int>(path.table)] += rel + "\n";
    }
    // Each table gets its list file even when it has no paths.
    for (PathTable t : {PathTable::Big, PathTable::Small, PathTable::Task}) {
        ok = out.write(tableListFile(t), lists[static_cast<int>(t)], false) && ok;
    }
    return ok;
}

}  // namespace contentgen
