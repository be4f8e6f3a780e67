// The spawn loaders on any file content (script, line-up and swatch files),
// then the timelines they feed: scripts, line-ups with their scripts, and
// swatches, stepped around the frames the files name.
//
// Input: a script file (script 1 of "script.dat"), a line-up file (line-up 1
// of "LineUp.dat") and a swatch file (swatch 1 of "randSwatch.dat"),
// separated by kFileSeparator.
#include "Classes/fishworld/FishLineup.h"
#include "Classes/fishworld/FishRandSwatch.h"
#include "Classes/fishworld/FishScript.h"
#include "FuzzSupport.h"

using namespace FishSpace;

namespace {

constexpr int kFramesPerRun = 120;

// A start frame a few frames before `frame`, kept where the clock can count on.
int before(int frame) {
    return frame > 2 && frame < 2000000000 ? frame - 2 : 0;
}

void runScripts() {
    for (const auto& [id, entries] : FishScript::m_mapVcScriptFrame) {
        FUZZ_ASSERT(!entries.empty() && entries.size() <= MAX_SCRIPT_ENTRIES);
        std::vector<ScriptFrame> copy;
        FUZZ_ASSERT(FishScript::GetScriptInfoByID(id, copy) && copy.size() == entries.size());
        for (int start : {0, before(entries.front().m_iFrame), before(entries.back().m_iFrame)}) {
            FishScript script(id);
            script.Reset(id, start);
            std::vector<ScriptFrame> out;
            for (int f = 0; f < kFramesPerRun; ++f) script.GetNextFrame(out);
            FUZZ_ASSERT(out.size() <= entries.size() * kFramesPerRun);
        }
    }
}

void runLineups() {
    for (const auto& [id, windows] : FishLineup::m_mapVCFishInLineup) {
        FUZZ_ASSERT(!windows.empty());
        for (const LineupInfo& w : windows) {
            FUZZ_ASSERT(w.m_iStartFrame > 0 && w.m_iEndFrame >= w.m_iStartFrame);
        }
        for (std::size_t i = 0; i < windows.size() && i < 3; ++i) {
            FishLineup lineup;
            lineup.Reset(id, before(windows[i].m_iStartFrame));
            std::vector<ScriptFrame> out;
            for (int f = 0; f < kFramesPerRun; ++f) {
                bool inWindow = false;
                lineup.Update(inWindow, out);
                FUZZ_ASSERT(inWindow == lineup.CheckInLineup(lineup.GetNowFrame()));
            }
        }
    }
    (void)FishLineup::GetOneRandFixedLineupID();
}

void runSwatches() {
    for (const auto& [id, entries] : FishRandSwatch::m_mapVCFishInSwatch) {
        FUZZ_ASSERT(!entries.empty() && entries.size() <= MAX_SWATCH_ENTRIES);
        for (std::size_t i = 0; i < entries.size() && i < 3; ++i) {
            FishRandSwatch swatch;
            swatch.Reset(id, before(entries[i].m_iFrame));
            std::vector<FishInSwatch> out;
            for (int f = 0; f < kFramesPerRun; ++f) swatch.update(f % 7 != 0, out);
            FUZZ_ASSERT(swatch.GetNextIndex() >= 0 &&
                        static_cast<std::size_t>(swatch.GetNextIndex()) <= entries.size());
        }
    }
    (void)FishRandSwatch::GetOneRandSwatchID();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::silenceLog();
    fuzz::Sandbox& box = fuzz::Sandbox::get();
    static const bool lists = [&box] {
        box.write("script.dat", "script/1.dat\n");
        box.write("LineUp.dat", "lineup/1.dat\n");
        box.write("randSwatch.dat", "swatch/1.dat\n");
        return true;
    }();
    (void)lists;
    const auto pieces = fuzz::splitPieces(data, size, fuzz::kFileSeparator, 3);
    box.write("script/1.dat", pieces[0]);
    box.write("lineup/1.dat", pieces[1]);
    box.write("swatch/1.dat", pieces[2]);

    FishScript::ClearAllScriptData();
    FishLineup::ClearAllLineupData();
    FishRandSwatch::ClearAllSwatchData();
    FishScript::LoadAllScriptData();
    FishLineup::LoadAllFishLieupData();
    FishRandSwatch::LoadAllRandSwatchData();
    runScripts();
    runLineups();
    runSwatches();
    return 0;
}
