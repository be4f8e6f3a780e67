// Parsers of the spawn file grammars: script files, line-up files, swatch files.
//
// Each parser takes the lines of one file (with its name for diagnostics),
// logs every line it rejects as "<file> line <n>: <reason>" and returns what
// the file keeps. The loaders in FishScript / FishLineup / FishRandSwatch run
// them over every file a list names.
#pragma once

#include <vector>

#include "Classes/fishworld/DataLines.h"
#include "Classes/fishworld/SpawnRecords.h"

namespace FishSpace {

// Script file: line 1 the script kind (ignored); "(big,type,frame,path,dx,dy)"
// lines, missing trailing numbers 0; reading stops at the first line read once
// 32 entries are stored.
std::vector<ScriptFrame> ParseScriptFile(DataLines& lines);

// Line-up file: "{start-end}" opens a window (closing the previous one);
// "(script,offset)" adds to the open window. Windows with start <= 0 or
// end < start are dropped with their entries, as are entries before the
// first window.
std::vector<LineupInfo> ParseLineupFile(DataLines& lines);

// Swatch file: "(type,frame,path,groupPath,i1,i2,i3,d1,d2)" lines, missing
// trailing values 0, numbered 1, 2, ... in file order; at most 99999 entries.
std::vector<FishInSwatch> ParseSwatchFile(DataLines& lines);

}  // namespace FishSpace
