/*
 * Reads the shipped configuration into plain containers that the content tests compare with each
 * other. The .conf readers load a file's text, let IniCheck split it into sections and convert the
 * values they need. Sections are addressed by level or fish type, so their names are numbers.
 */
#include "Catalogue.h"

#include <fstream>
#include <sstream>

#include "ShippedFiles.h"

namespace contenttest {

// Sections whose names are not integers are passed over, so only levels remain.
std::vector<int> shippedLevels() {
    std::string text;
    readShipped("toll.conf", text);
    IniCheck toll("toll.conf", text, false);
    std::vector<int> levels;
    for (const std::string& s : toll.sections()) {
        long long n = 0;
        if (parseInteger(s, n)) levels.push_back(static_cast<int>(n));
    }
    return levels;
}

std::map<int, CatalogueEntry> shippedCatalogue(int level) {
    std::map<int, CatalogueEntry> out;
    std::string name = "toll" + std::to_string(level) + "_fish.conf";
    std::string text;
    readShipped(name, text);
    IniCheck cat(name, text, false);
    for (const std::string& s : cat.sections()) {
        long long type = 0;
        if (!parseInteger(s, type)) continue;
        CatalogueEntry e;
        e.type = static_cast<int>(type);
        // The value is one number or a pair: "4" gives 4 for both ends, "4,9" gives 4 and 9.
        // Without it both stay 0.
        std::vector<long long> life = cat.list(s, "LIFE_GOLD_VALUE");
        if (!life.empty()) {
            e.lifeMin = static_cast<int>(life[0]);
            e.lifeMax = static_cast<int>(life.size() > 1 ? life[1] : life[0]);
        }
        e.big = cat.get(s, "IF_BIG_FISH").value_or("0") == "1";
        out[e.type] = e;
    }
    return out;
}

Json::Value sourceFishes() {
    std::ifstream in(std::string(FISH_SOURCE_DIR) + "/Resources/source/fishes.json");
    std::stringstream buffer;
    buffer << in.rdbuf();
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream text(buffer.str());
    Json::parseFromStream(builder, text, &root, &errors);
    return root;
}

// The section of "task.conf" is named by the level number alone.
std::set<int> openTasks(int level) {
    std::string text;
    readShipped("task.conf", text);
    IniCheck task("task.conf", text, false);
    std::set<int> open;
    for (long long t : task.list(std::to_string(level), "open")) open.insert(static_cast<int>(t));
    return open;
}

}  // namespace contenttest
