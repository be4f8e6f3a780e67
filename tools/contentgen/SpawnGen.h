// Spawn content: formation scripts, line-ups (timed windows of formations)
// and random swatches (the steady stream of single fish and groups), built
// from spawn.json on top of the generated paths, and their list files
// ("script.dat", "LineUp.dat", "randSwatch.dat").
#pragma once

#include <json/json.h>

#include <cstdint>

#include "Content.h"
#include "OutputTree.h"

namespace contentgen {

// Fills content.scripts, content.lineups and content.swatches; false with
// one line per problem (unknown path, too many entries, bad recipe).
// Reads the picture sizes of fishes.json into content.fishSizes.
void readFishSizes(const Json::Value& fishes, Content& content);

// Formations are spaced by their members' sizes: content.fishSizes first.
bool generateSpawns(const Json::Value& recipe, std::uint64_t seed, Content& content);

// Writes "script/<id>.dat", "lineup/<id>.dat", "swatch/<id>.dat" and the lists.
bool writeSpawns(const Content& content, OutputTree& out);

}  // namespace contentgen
