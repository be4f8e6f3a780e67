// The swim-path loader on any path file content, then the path cursor over
// every loaded path.
//
// Input: three path files separated by kFileSeparator, listed as path 1 of
// "trackbig.dat", path 2 of "tracksmall.dat" and path 3 of "tracktask.dat".
#include <cmath>

#include "Classes/fishworld/FishTrack.h"
#include "Classes/fishworld/TrackParsing.h"
#include "FuzzSupport.h"

using namespace FishSpace;

namespace {

void walk(TrackType type, int id) {
    const VectorTrackInfo* info = FishTrack::FindTrack(type, id);
    if (info == nullptr) return;
    FUZZ_ASSERT(!info->m_vcTrackPoint.empty());
    FishTrack cursor;
    // The cursor starts again for each walk, so the point count checked below belongs to this path
    // alone.
    cursor.Reset(id, type, type == TRACK_TYPE_BIG, -1);
    std::size_t steps = 0;
    for (const TrackPoint* p = cursor.GetNextTrackPoint(true); p != nullptr;
         p = cursor.GetNextTrackPoint(false)) {
        FUZZ_ASSERT(std::isfinite(p->angle));
        ++steps;
    }
    // The cursor hands out each loaded point exactly once, and at the end it stays at null instead
    // of wrapping round to the first point.
    FUZZ_ASSERT(steps == info->m_vcTrackPoint.size());
    FUZZ_ASSERT(cursor.GetNextTrackPoint(false) == nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::silenceLog();
    fuzz::Sandbox& box = fuzz::Sandbox::get();
    // The list files never change between inputs, so they are written once per process; just the
    // three path files they name are rewritten for each input.
    static const bool lists = [&box] {
        box.write("trackbig.dat", "track/1.dat\n");
        box.write("tracksmall.dat", "track/2.dat\n");
        box.write("tracktask.dat", "track/3.dat\n");
        return true;
    }();
    (void)lists;
    const auto pieces = fuzz::splitPieces(data, size, fuzz::kFileSeparator, 3);
    for (int i = 0; i < 3; ++i) box.write("track/" + std::to_string(i + 1) + ".dat", pieces[i]);

    // The loaded tables outlive a call, so paths left from the previous input must go before the
    // new files are read.
    FishTrack::ClearAllTrackData();
    FishTrack::LoadAllTrackData();
    walk(TRACK_TYPE_BIG, 1);
    walk(TRACK_TYPE_SMALL, 2);
    walk(TRACK_TYPE_MONSTER, 3);
    // The plain lookup searches every table.
    for (int id = 0; id <= 4; ++id) {
        FishTrack cursor(id, id % 2 == 0);
        (void)cursor.GetNextTrackPoint(true);
        (void)cursor.GetCurrentPoint();
    }
    // The argument lists ids to leave out. Path 3 is the one path in the task list, so the draw
    // gives 3, or -1 if it did not load, and leaving 3 out must always give -1.
    const int task = FishTrack::GetRandMonsterTrackID({});
    FUZZ_ASSERT(task == -1 || task == 3);
    FUZZ_ASSERT(FishTrack::GetRandMonsterTrackID({3}) == -1);

    // The point grammar line by line, directly.
    for (const std::string& piece : pieces) {
        std::size_t start = 0;
        // A last line without a newline ends at the piece's size, so start moves past the end and
        // the loop stops. For "a\nb" start goes 0, 2, 4.
        while (start < piece.size()) {
            std::size_t nl = piece.find('\n', start);
            if (nl == std::string::npos) nl = piece.size();
            TrackPoint pt;
            // A marker value: a line that fails to parse must leave this field untouched.
            pt.extra = 77;
            if (ParseTrackPointLine(piece.substr(start, nl - start), pt)) {
                FUZZ_ASSERT(std::isfinite(pt.angle));
            } else {
                FUZZ_ASSERT(pt.extra == 77);
            }
            std::vector<int> types;
            ParseFishTypeLine(piece.substr(start, nl - start), types);
            start = nl + 1;
        }
    }
    FishTrack::ClearAllTrackData();
    return 0;
}
