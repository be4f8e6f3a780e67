// The shipped spawn data read back independently of the generator: the three
// path lists and their path files, scripts, line-ups and swatches, each line
// checked against its grammar (problems are "file line n: reason").
#pragma once

#include <map>
#include <string>
#include <vector>

namespace contenttest {

enum class Table { Big, Small, Task };

struct PathPoint {
    int x = 0, y = 0;
    double angle = 0.0;
};

struct PathFile {
    int id = 0;
    Table table = Table::Big;
    std::vector<int> types;
    std::vector<PathPoint> points;
};

struct ScriptLine {
    int big = 0, type = 0, frame = 0, path = 0, ox = 0, oy = 0;
};

struct Window {
    int start = 0, end = 0;
    std::vector<std::pair<int, int>> scripts;  // (script id, frame offset)
};

struct SwatchLine {
    int type = 0, frame = 0, path = 0, group = 0;
};

struct SpawnData {
    std::map<int, PathFile> paths;
    std::map<int, std::vector<ScriptLine>> scripts;
    std::map<int, std::vector<Window>> lineups;
    std::map<int, std::vector<SwatchLine>> swatches;
    std::vector<std::string> problems;

    // The path a fish finds with its big flag: big or small table first,
    // then the task table (the special and grampus tables are always empty).
    const PathFile* lookup(int id, bool big) const;
};

// Reads everything below root (an EHD folder).
SpawnData loadSpawnData(const std::string& root);

}  // namespace contenttest
