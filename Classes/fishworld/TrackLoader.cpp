// Loading the path tables from the three list files and their path files.
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Classes/fishworld/DataLines.h"
#include "Classes/fishworld/FishTrack.h"
#include "Classes/fishworld/TrackParsing.h"
#include "engine/platform/Log.h"

namespace FishSpace {

namespace {

// strtol / strtod steps over a point line: the same grammar as scanf's %d
// and %lf (leading blanks allowed), several times faster on large path sets.
bool ReadInt(const char*& p, int& out) {
    char* end = nullptr;
    const long v = std::strtol(p, &end, 10);
    // Without digits strtol leaves end at p; the cursor and out then stay unchanged.
    if (end == p) return false;
    // Where long is wider than int, a plain cast could wrap a large number, so it is clamped to
    // the int range.
    out = v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
    p = end;
    return true;
}

bool ReadDouble(const char*& p, double& out) {
    char* end = nullptr;
    out = std::strtod(p, &end);
    if (end == p) return false;
    p = end;
    return true;
}

// Matches exactly one character and skips no blanks, so "(1 ,2" fails at the comma although blanks
// before a number are fine.
bool Skip(const char*& p, char c) {
    if (*p != c) return false;
    ++p;
    return true;
}

}  // namespace

bool ParseTrackPointLine(const std::string& line, TrackPoint& out) {
    // Fields are read into a local point, so a line that fails halfway leaves out untouched.
    TrackPoint pt;
    const char* p = line.c_str();
    // The closing ")" is not checked: four numbers make a point.
    if (!Skip(p, '(') || !ReadInt(p, pt.x) || !Skip(p, ',') || !ReadInt(p, pt.y) || !Skip(p, ',') ||
        !ReadDouble(p, pt.angle) || !Skip(p, ',') || !ReadInt(p, pt.extra)) {
        return false;
    }
    // strtod also accepts "nan" and "inf", which must not reach the heading arithmetic.
    if (!std::isfinite(pt.angle)) return false;
    out = pt;
    return true;
}

void ParseFishTypeLine(const std::string& line, std::vector<int>& out) {
    out.clear();
    std::size_t start = 0;
    while (start <= line.size()) {
        std::size_t comma = line.find(',', start);
        if (comma == std::string::npos) comma = line.size();
        // Empty fields are skipped: "3,,7," gives 3 and 7. A field without a leading number
        // becomes 0, as atoi returns it.
        if (comma > start) out.push_back(std::atoi(line.substr(start, comma - start).c_str()));
        start = comma + 1;
    }
}

namespace {

void LoadTrackList(const char* listName, TrackType type) {
    ForEachListedFile(listName, [type](int id, DataLines& lines) {
        std::string text;
        VectorTrackInfo info;
        // The first line is taken as the fish types whatever it holds, so points count from the
        // second line on.
        if (!lines.Next(text)) {
            engine::log("%s: no fish-type line, path %d not added", lines.file().c_str(), id);
            return;
        }
        ParseFishTypeLine(text, info.m_vcFishType);
        while (lines.Next(text)) {
            if (text.empty() || text[0] != '(') continue;
            TrackPoint point;
            if (!ParseTrackPointLine(text, point)) {
                engine::log("%s line %d: point line does not parse, skipped: %s",
                            lines.file().c_str(), lines.line(), text.c_str());
                // A bad point is left out and the path closes up around it, which makes the path
                // one point shorter.
                continue;
            }
            info.m_vcTrackPoint.push_back(point);
        }
        if (info.m_vcTrackPoint.empty()) {
            engine::log("%s: no point line, path %d not added", lines.file().c_str(), id);
            return;
        }
        FishTrack::AddTrack(type, id, std::move(info));
    });
}

}  // namespace

void FishTrack::LoadAllTrackData() {
    for (int t = TRACK_TYPE_BIG; t <= TRACK_TYPE_GRAMPUS; ++t) {
        // One filled table is enough to skip the whole load, so a repeated call does not add the
        // paths again.
        if (!GetTable(static_cast<TrackType>(t))->empty()) return;
    }
    LoadTrackList("trackbig.dat", TRACK_TYPE_BIG);
    LoadTrackList("tracksmall.dat", TRACK_TYPE_SMALL);
    LoadTrackList("tracktask.dat", TRACK_TYPE_MONSTER);
}

}  // namespace FishSpace
