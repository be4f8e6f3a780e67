/*
 * Turns the level settings, the fish art and the spawn content into toll.conf, task.conf, lock.ini
 * and one fish catalogue per level. Art and spawned types are gathered first, because every
 * catalogue is checked against them. One pass over the levels then grows the toll and task texts
 * and writes each catalogue on the way. Data errors are printed and make the result false, but the
 * work goes on, so one run can report several and the files are still written.
 */
#include "LevelGen.h"

#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "Json.h"

namespace contentgen {
namespace {

// Appends "key=value\n".
void put(std::string& text, const std::string& key, const std::string& value) {
    text += key;
    text += '=';
    text += value;
    text += '\n';
}

// Gives "1,2,3" for three numbers and an empty string for an empty list.
std::string joined(const std::vector<int>& v) {
    std::string s;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (i > 0) s += ',';
        s += std::to_string(v[i]);
    }
    return s;
}

// One type of fishes.json (pictures and hit circles).
struct Art {
    std::string sheet, prefix, anim, pointInfo;
    int spin = 0, bit32 = 0, big = 0;
    bool drawn = true;
};

// Both lists share one map keyed by type, and tasks are read second, so on a duplicate type the
// later entry replaces the earlier one.
std::map<int, Art> readArt(const Json::Value& fishes) {
    std::map<int, Art> art;
    for (const char* list : {"fishes", "tasks"}) {
        for (const Json::Value& f : fishes[list]) {
            Art a;
            a.sheet = jsonString(f, "sheet", "");
            a.prefix = jsonString(f, "prefix", "");
            a.anim = jsonString(f, "anim", "");
            a.pointInfo = jsonString(f, "point_info", "");
            a.spin = jsonInt(f, "spin", 0);
            a.bit32 = jsonInt(f, "bit32", 0);
            a.big = jsonInt(f, "big", 0);
            // An entry without the "drawn" member counts as drawn.
            a.drawn = !f.isMember("drawn") || f["drawn"].asBool();
            art[jsonInt(f, "type", 0)] = a;
        }
    }
    return art;
}

// Fish types every level must hold: all that swatches and scripts name
// (line-ups and swatches are drawn from all files, whatever the level).
std::set<int> spawnedTypes(const Content& c) {
    std::set<int> types;
    for (const auto& [id, s] : c.scripts) {
        for (const ScriptEntry& e : s.entries) types.insert(e.fishType);
    }
    for (const auto& [id, sw] : c.swatches) {
        for (const SwatchEntry& e : sw.entries) {
            // A group entry names a script in pathId, and the fish of all scripts were collected
            // by the loop above, so the group marker itself is left out.
            if (e.fishType != kGroupFishType) types.insert(e.fishType);
        }
    }
    return types;
}

struct TaskValues {
    int time = 0, rate = 0;
    std::vector<int> fish;
};

// Layers the level's own task values over the defaults, field by field. With defaults of time 30
// and rate 5, a level that gives only rate 8 ends up with time 30 and rate 8.
TaskValues taskValues(const Json::Value& defaults, const Json::Value& level, int t) {
    std::string key = std::to_string(t);
    TaskValues v;
    for (const Json::Value* src : {&defaults[key], &level["tasks"][key]}) {
        // A task absent from either source reads as null and leaves the values so far unchanged.
        if (!src->isObject()) continue;
        v.time = jsonInt(*src, "time", v.time);
        v.rate = jsonInt(*src, "rate", v.rate);
        // The membership test keeps the default list when the level has none, whereas an explicit
        // empty list in the level clears it.
        if (src->isMember("fish")) v.fish = jsonInts(*src, "fish");
    }
    return v;
}

// One catalogue section.
std::string section(int type, const Art& a, int lifeMin, int lifeMax, int minFree, int maxFree,
                    int big) {
    std::string s = "[" + std::to_string(type) + "]\n";
    put(s, "PLIST_NAME", a.sheet);
    if (!a.pointInfo.empty()) put(s, "POINT_INFO", a.pointInfo);
    // A fixed value is written as one number, such as "20", and a range as two, such as "20,40".
    put(s, "LIFE_GOLD_VALUE",
        lifeMin == lifeMax ? std::to_string(lifeMin)
                           : std::to_string(lifeMin) + "," + std::to_string(lifeMax));
    if (!a.anim.empty()) put(s, "ANIM_NAME", a.anim);
    // A non-zero spin is appended to the prefix after a comma; zero leaves the prefix alone.
    put(s, "FRAME_PREFIX", a.spin != 0 ? a.prefix + "," + std::to_string(a.spin) : a.prefix);
    put(s, "BIT32", std::to_string(a.bit32));
    put(s, "ROTATION", "0");
    put(s, "MIN_FREE", std::to_string(minFree));
    put(s, "MAX_FREE", std::to_string(maxFree));
    put(s, "IF_BIG_FISH", std::to_string(big));
    return s;
}

// Checks one level's fish list against the spawned types, then writes a section for each usable
// fish and each drawn open task. The file is written even when a check failed; the result then is
// false.
bool writeCatalogue(const Json::Value& levels, const Json::Value& level,
                    const std::map<int, Art>& art, const std::set<int>& needed, OutputTree& out) {
    int toll = jsonInt(level, "toll", 0);
    std::vector<int> types = jsonInts(level, "fish");
    std::set<int> have(types.begin(), types.end());
    bool ok = true;
    for (int t : needed) {
        if (have.count(t) == 0) {
            std::fprintf(stderr,
                         "levels.json: level %d lacks fish type %d that the spawn data uses\n",
                         toll, t);
            ok = false;
        }
    }
    std::string text;
    for (int t : types) {
        auto a = art.find(t);
        const Json::Value& f = levels["fish"][std::to_string(t)];
        // Fish types must stay within 1 to 49, since 50 + t is the number of the picture for task
        // t. A refused type is left out of the text.
        if (t <= 0 || t >= 50 || a == art.end() || !f.isObject()) {
            std::fprintf(stderr, "levels.json: level %d: fish type %d has no art or no values\n",
                         toll, t);
            ok = false;
            continue;
        }
        double lo = 0, hi = 0, fLo = 0, fHi = 0;
        jsonRange(f, "life", lo, hi);
        // The level's range is read second and overrides the general one; when the level gives
        // none, lo and hi keep the values just read.
        jsonRange(level["life"], std::to_string(t).c_str(), lo, hi);
        jsonRange(f, "free", fLo, fHi);
        // The level data may override the big flag that comes with the art.
        int big = jsonInt(f, "big", a->second.big);
        text += section(t, a->second, static_cast<int>(lo), static_cast<int>(hi),
                        static_cast<int>(fLo), static_cast<int>(fHi), big);
    }
    // Task pictures: entry 50 + t for every open task that draws one.
    for (int t : jsonInts(level, "open")) {
        auto a = art.find(50 + t);
        // A task without art, or marked as not drawn, is no error; it just gets no section. Task
        // 3, for instance, looks for art type 53.
        if (a == art.end() || !a->second.drawn) continue;
        text += section(50 + t, a->second, 1, 1, 0, 2, 0);
    }
    // Writing comes before && ok so that the file is produced even after an error.
    return out.write("toll" + std::to_string(toll) + "_fish.conf", text, true) && ok;
}

}  // namespace

bool writeLevels(const Json::Value& levels, const Json::Value& fishes, const Content& spawns,
                 OutputTree& out) {
    std::map<int, Art> art = readArt(fishes);
    std::set<int> needed = spawnedTypes(spawns);
    bool ok = true;
    std::string toll, task;
    // The shared period applies to levels that do not set their own, with 300 seconds when neither
    // is given.
    int period = jsonInt(levels, "period_seconds", 300);
    for (const Json::Value& level : levels["levels"]) {
        int id = jsonInt(level, "toll", 0);
        std::string name = std::to_string(id);
        toll += "[" + name + "]\n";
        put(toll, "TOLL_GATE_BACKGROUND", joined(jsonInts(level, "backgrounds")));
        put(toll, "TOLL_GATE_CON_TIME", std::to_string(jsonInt(level, "period_seconds", period)));

        std::vector<int> open = jsonInts(level, "open");
        task += "[" + name + "]\n";
        put(task, "open", joined(open));
        // Holds the level's fish types, so that every fish a task names can be checked against
        // them.
        std::set<int> have;
        for (int t : jsonInts(level, "fish")) have.insert(t);
        for (int t : open) {
            TaskValues v = taskValues(levels["task_defaults"], level, t);
            put(task, "time" + std::to_string(t), std::to_string(v.time));
            put(task, "rate" + std::to_string(t), std::to_string(v.rate));
            // The fish key is left out entirely when the task names no fish, while time and rate
            // are always written.
            if (!v.fish.empty()) put(task, "fish" + std::to_string(t), joined(v.fish));
            for (int f : v.fish) {
                if (have.count(f) == 0) {
                    std::fprintf(stderr,
                                 "levels.json: level %d task %d names fish %d the level lacks\n",
                                 id, t, f);
                    ok = false;
                }
            }
        }
        // The call stands first so that a level's catalogue is written whatever failed before it.
        ok = writeCatalogue(levels, level, art, needed, out) && ok;
    }
    ok = out.write("toll.conf", toll, true) && ok;
    ok = out.write("task.conf", task, true) && ok;

    std::string lock = "[CANNON]\n";
    // Cannon keys count from 0 and scene keys from 1, both following the order of the source
    // arrays, so reordering these changes which key a line gets. A first cannon of [10, 5, 200]
    // becomes "lock0=10,5,0,0,0,200".
    int i = 0;
    for (const Json::Value& c : levels["cannons"]) {
        // multiple, level needed, (unread), (kept), (kept), coin price
        put(lock, "lock" + std::to_string(i++),
            std::to_string(c[0].asInt()) + "," + std::to_string(c[1].asInt()) + ",0,0,0," +
                std::to_string(c[2].asInt()));
    }
    lock += "[SCENE]\n";
    i = 1;
    for (const Json::Value& s : levels["scenes"]) {
        put(lock, "toll" + std::to_string(i++),
            std::to_string(s[0].asInt()) + "," + std::to_string(s[1].asInt()) + "," +
                std::to_string(s[2].asInt()));
    }
    ok = out.write("lock.ini", lock, true) && ok;
    return ok;
}

}  // namespace contentgen
