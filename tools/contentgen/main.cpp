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

#include "engine/platform/ProgramUsage.h"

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

// False with the reason in why when an option is unknown, lacks its value or
// --source / --out is missing.
bool parseArgs(int argc, char** argv, Options& o, std::string& why) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        bool good = true;
        if (a == "--source") {
            good = value(o.source);
        } else if (a == "--ehd") {
            good = value(o.ehd);
        } else if (a == "--out") {
            good = value(o.out);
        } else if (a == "--cipher-list") {
            good = value(o.cipherList);
        } else if (a == "--manifest") {
            good = value(o.manifest);
        } else if (a == "--report") {
            o.report = true;
        } else if (a == "--trace") {
            o.report = o.trace = true;
        } else {
            why = "unknown option " + a;
            return false;
        }
        if (!good) {
            why = "option " + a + " needs a value";
            return false;
        }
    }
    if (o.source.empty() || o.out.empty()) {
        why = "--source and --out are needed";
        return false;
    }
    return true;
}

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
    const engine::ProgramUsage usage{
        "contentgen",
        "usage: contentgen --source <dir> [--ehd <dir>] --out <dir> "
        "[--cipher-list <file>] [--manifest <file>] [--report] [--trace]\n"};
    if (usage.help(argc, argv)) return 0;
    Options opt;
    std::string why;
    if (!parseArgs(argc, argv, opt, why)) return usage.refuse(why);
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
