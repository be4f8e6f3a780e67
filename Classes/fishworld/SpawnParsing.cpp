#include "Classes/fishworld/SpawnParsing.h"

#include <cstdio>
#include <string>

#include "engine/platform/Log.h"

namespace FishSpace {

namespace {

// Types a spawn entry may name; anything else never finds a catalogue entry.
bool IsCatalogueType(int type) {
    return type >= 0 && type <= 99;
}

void WarnUnknownType(const DataLines& lines, int type) {
    engine::log("%s line %d: fish type %d outside 0..99, the fish will never be created",
                lines.file().c_str(), lines.line(), type);
}

}  // namespace

std::vector<ScriptFrame> ParseScriptFile(DataLines& lines) {
    std::vector<ScriptFrame> entries;
    std::string text;
    if (!lines.Next(text)) return entries;  // line 1: the kind, no effect on spawning
    while (lines.Next(text)) {
        if (entries.size() >= static_cast<std::size_t>(MAX_SCRIPT_ENTRIES)) {
            // The rest of the file is ignored; report the first entry lost.
            do {
                if (!text.empty() && text[0] == '(') {
                    engine::log("%s line %d: more than %d entries, rest of the file ignored",
                                lines.file().c_str(), lines.line(), MAX_SCRIPT_ENTRIES);
                    break;
                }
            } while (lines.Next(text));
            break;
        }
        if (text.empty() || text[0] != '(') continue;
        int big = 0;
        ScriptFrame f;
        std::sscanf(text.c_str(), "(%d,%d,%d,%d,%d,%d", &big, &f.m_iFishType, &f.m_iFrame,
                    &f.m_iTrackID, &f.m_iOffsetX, &f.m_iOffsetY);
        f.m_bBigTrack = big != 0;
        if (!IsCatalogueType(f.m_iFishType)) WarnUnknownType(lines, f.m_iFishType);
        entries.push_back(f);
    }
    return entries;
}

std::vector<LineupInfo> ParseLineupFile(DataLines& lines) {
    std::vector<LineupInfo> windows;
    LineupInfo open;
    bool haveOpen = false;  // a "{" line was seen
    bool openKept = false;  // ... and its window is valid
    auto close = [&]() {
        if (haveOpen && openKept) windows.push_back(open);
        open = LineupInfo();
        haveOpen = openKept = false;
    };
    std::string text;
    while (lines.Next(text)) {
        if (text.empty()) continue;
        if (text[0] == '{') {
            close();
            haveOpen = true;
            std::sscanf(text.c_str(), "{%d-%d", &open.m_iStartFrame, &open.m_iEndFrame);
            openKept = open.m_iStartFrame > 0 && open.m_iEndFrame >= open.m_iStartFrame;
            if (open.m_iStartFrame <= 0) {
                engine::log("%s line %d: window %d-%d starts at frame %d, dropped",
                            lines.file().c_str(), lines.line(), open.m_iStartFrame,
                            open.m_iEndFrame, open.m_iStartFrame);
            } else if (!openKept) {
                engine::log("%s line %d: window %d-%d ends before it starts, dropped",
                            lines.file().c_str(), lines.line(), open.m_iStartFrame,
                            open.m_iEndFrame);
            }
        } else if (text[0] == '(') {
            FishInLineup entry;
            std::sscanf(text.c_str(), "(%d,%d", &entry.m_iScriptID, &entry.m_iFrameOffset);
            if (!openKept) {
                engine::log("%s line %d: script entry outside a kept window, dropped",
                            lines.file().c_str(), lines.line());
                continue;
            }
            open.m_vcFishInLineup.push_back(entry);
        }
    }
    close();
    return windows;
}

std::vector<FishInSwatch> ParseSwatchFile(DataLines& lines) {
    std::vector<FishInSwatch> entries;
    std::string text;
    int lastFrame = 0;
    while (lines.Next(text)) {
        if (text.empty() || text[0] != '(') continue;
        if (entries.size() >= static_cast<std::size_t>(MAX_SWATCH_ENTRIES)) {
            engine::log("%s line %d: more than %d entries, rest of the file ignored",
                        lines.file().c_str(), lines.line(), MAX_SWATCH_ENTRIES);
            break;
        }
        FishInSwatch e;
        std::sscanf(text.c_str(), "(%d,%d,%d,%d,%d,%d,%d,%lf,%lf", &e.m_iFishType, &e.m_iFrame,
                    &e.m_iTrackID, &e.m_iGroupTrackID, &e.m_iExtra1, &e.m_iExtra2, &e.m_iExtra3,
                    &e.m_dExtra1, &e.m_dExtra2);
        e.m_iIndex = static_cast<int>(entries.size()) + 1;
        if (e.m_iFishType != GROUP_FISH_TYPE && !IsCatalogueType(e.m_iFishType)) {
            WarnUnknownType(lines, e.m_iFishType);
        }
        if (e.m_iFrame < lastFrame) {
            engine::log("%s line %d: frame %d listed after frame %d, the entry will never fire",
                        lines.file().c_str(), lines.line(), e.m_iFrame, lastFrame);
        } else {
            lastFrame = e.m_iFrame;
        }
        entries.push_back(e);
    }
    return entries;
}

}  // namespace FishSpace
