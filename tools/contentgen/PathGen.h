// Swim-path generator: turns the path recipes of paths.json into per-frame
// paths (straight crossings, bows, S-bends, splines, U-turns and loops) that
// enter from outside the playfield and leave it, and writes the path files
// with their three list files ("trackbig.dat", "tracksmall.dat", "tracktask.dat").
#pragma once

#include <json/json.h>

#include <cstdint>

#include "Content.h"
#include "OutputTree.h"

namespace contentgen {

// Builds every path of the recipe into content.paths; false on a bad recipe
// or when a path cannot meet its limits (one line per problem).
bool generatePaths(const Json::Value& recipe, std::uint64_t seed, Content& content);

// Writes "track/<table>/<id>.dat" for every path and the three list files.
bool writePaths(const Content& content, OutputTree& out);

// Folder and list file of a table: "big" / "trackbig.dat", ...
const char* tableFolder(PathTable table);
const char* tableListFile(PathTable table);

}  // namespace contentgen
