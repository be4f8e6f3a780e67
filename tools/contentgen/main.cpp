// contentgen: builds the shipped data files from the readable sources.
//
//   contentgen --source <Resources/source> [--ehd <Resources/EHD>] --out <dir>
//              [--cipher-list <file>] [--manifest <file>] [--report] [--trace]
//
// Everything is drawn from fixed seeds in the sources, so two runs write the
// same bytes. --cipher-list names the files an enciphered build converts;
// --manifest keeps the list of files written, so that the next run removes
// the ones it no longer writes (with their ".vrxk" forms);
// --report prints the on-screen fish estimate of every (line-up, swatch)
// pair, --trace adds its 2-second timeline. Exit status 0 on success, 1 when
// a problem was reported, 2 for bad arguments.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "Content.h"
#include "HandWritten.h"
#include "Json.h"
#include "LevelGen.h"
#include "LiveCount.h"
#include "OutputTree.h"
#include "PathGen.h"
#include "SpawnGen.h"

#include "engine/platform/ProgramOptions.h"

using namespace contentgen;

namespace {

struct Options {
    std::string source;
    std::string ehd;
    std::string out;
    std::string cipherList;
    std::string manifest;
    bool report = false;
    bool trace = false;
};

// Writes the names in order, one per line; false when the file cannot be written.
bool writeNames(const std::string& file, const std::vector<std::string>& names) {
    std::ofstream list(file, std::ios::binary | std::ios::trunc);
    for (const std::string& rel : names) list << rel << '\n';
    list.close();
    if (!list) std::fprintf(stderr, "%s: cannot write\n", file.c_str());
    return static_cast<bool>(list);
}

// Removes the files of the previous run (listed in manifest) that this run
// did not write, in both their plain and ".vrxk" forms.
void removeStale(const std::string& manifest, const OutputTree& out) {
    std::ifstream in(manifest);
    std::set<std::string> now(out.written().begin(), out.written().end());
    std::string rel;
    while (std::getline(in, rel)) {
        if (rel.empty() || now.count(rel) != 0 || rel.find("..") != std::string::npos) continue;
        std::error_code ec;
        std::filesystem::remove(std::filesystem::path(out.root()) / rel, ec);
        std::filesystem::remove(std::filesystem::path(out.root()) / (rel + ".vrxk"), ec);
    }
}

std::uint64_t seedOf(const Json::Value& v) {
    return static_cast<std::uint64_t>(jsonInt(v, "seed", 1));
}

void printReport(const Content& content, bool trace) {
    std::printf("paths: %zu scripts: %zu line-ups: %zu swatches: %zu\n", content.paths.size(),
                content.scripts.size(), content.lineups.size(), content.swatches.size());
    for (const LiveStats& s : estimateAll(content)) {
        std::printf("line-up %d swatch %d: mean %.1f, 2-s range %d..%d, spawned %d, failed %d\n",
                    s.lineupId, s.swatchId, s.mean, s.low, s.high, s.spawned, s.failed);
        if (trace) {
            for (int v : s.timeline) std::printf(" %d", v);
            std::printf("\n");
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    engine::ProgramOptions cli("contentgen",
                               "usage: contentgen --source <dir> [--ehd <dir>] --out <dir> "
                               "[--cipher-list <file>] [--manifest <file>] [--report] [--trace]\n");
    cli.text("--source", opt.source)
        .text("--ehd", opt.ehd)
        .text("--out", opt.out)
        .text("--cipher-list", opt.cipherList)
        .text("--manifest", opt.manifest)
        .flag("--report", opt.report)
        .flag("--trace", [&opt] { opt.report = opt.trace = true; });
    if (const auto stop = cli.parseOrStop(argc, argv)) return *stop;
    if (opt.source.empty() || opt.out.empty()) return cli.refuse("--source and --out are needed");
    Json::Value pathRecipe, spawnRecipe, levels, fishes;
    if (!loadJson(opt.source + "/paths.json", pathRecipe) ||
        !loadJson(opt.source + "/spawn.json", spawnRecipe) ||
        !loadJson(opt.source + "/levels.json", levels) ||
        !loadJson(opt.source + "/fishes.json", fishes)) {
        return 1;
    }
    Content content;
    readFishSizes(fishes, content);
    if (!generatePaths(pathRecipe, seedOf(pathRecipe), content) ||
        !generateSpawns(spawnRecipe, seedOf(spawnRecipe), content)) {
        return 1;
    }
    OutputTree out(opt.out);
    bool ok = out.ok() && writePaths(content, out) && writeSpawns(content, out) &&
              writeLevels(levels, fishes, content, out);
    if (ok && !opt.ehd.empty()) ok = copyHandWritten(opt.ehd, out);
    if (ok && !opt.cipherList.empty()) ok = writeNames(opt.cipherList, out.cipherable());
    if (ok && !opt.manifest.empty()) {
        removeStale(opt.manifest, out);
        ok = writeNames(opt.manifest, out.written());
    }
    if (ok && opt.report) printReport(content, opt.trace);
    return ok ? 0 : 1;
}
