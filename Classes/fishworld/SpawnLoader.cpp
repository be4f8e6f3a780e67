// Loading the script, line-up and swatch tables from their list files.
#include "Classes/fishworld/DataLines.h"
#include "Classes/fishworld/FishLineup.h"
#include "Classes/fishworld/FishRandSwatch.h"
#include "Classes/fishworld/FishScript.h"
#include "Classes/fishworld/SpawnParsing.h"
#include "engine/platform/Log.h"

namespace FishSpace {

namespace {

// Loads every file of `listName` into `table` with `parse`; a file that keeps
// nothing adds nothing, and the first file loaded for an id wins.
template <typename Table, typename Parse>
void LoadTable(const char* listName, Table& table, Parse parse) {
    ForEachListedFile(listName, [&](int id, DataLines& lines) {
        auto entries = parse(lines);
        if (entries.empty()) {
            engine::log("%s: nothing usable, id %d not added", lines.file().c_str(), id);
            return;
        }
        if (!table.emplace(id, std::move(entries)).second) {
            engine::log("%s: id %d already loaded, file ignored", lines.file().c_str(), id);
        }
    });
}

}  // namespace

void FishScript::LoadAllScriptData() {
    if (m_mapVcScriptFrame.empty()) LoadTable("script.dat", m_mapVcScriptFrame, ParseScriptFile);
}

void FishLineup::LoadAllFishLieupData() {
    if (m_mapVCFishInLineup.empty()) LoadTable("LineUp.dat", m_mapVCFishInLineup, ParseLineupFile);
}

void FishRandSwatch::LoadAllRandSwatchData() {
    if (m_mapVCFishInSwatch.empty()) {
        LoadTable("randSwatch.dat", m_mapVCFishInSwatch, ParseSwatchFile);
    }
}

}  // namespace FishSpace
