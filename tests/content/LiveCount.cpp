/*
 * Replays one line-up and swatch pair frame by frame and reduces the visible fish of each frame to
 * a mean and the extremes of a sliding average. All state is local to the call. Order within a
 * frame matters: fish move before new ones appear, so a new fish is counted at its first path
 * point. A formation steps in the frame it opens, while a group taken from the swatch first steps
 * in the next.
 */
#include "LiveCount.h"

#include <algorithm>
#include <cmath>

namespace contenttest {
namespace {

struct Fish {
    const PathFile* path;
    std::size_t index;
    int ox, oy;
};

// The clock is raised before entries are compared, so frame 1 is the first that can fire. A
// non-zero override replaces the path of every entry.
struct Playing {
    const std::vector<ScriptLine>* entries;
    int clock;
    int override;
    std::size_t created;
};

}  // namespace

LivePeriod replayPeriod(const SpawnData& data, int lineupId, int swatchId, int frames) {
    const std::vector<Window>* windows = nullptr;
    if (auto it = data.lineups.find(lineupId); it != data.lineups.end()) windows = &it->second;
    const std::vector<SwatchLine>* swatch = nullptr;
    if (auto it = data.swatches.find(swatchId); it != data.swatches.end()) swatch = &it->second;

    std::vector<Fish> fish;
    std::vector<Playing> groups, formations;
    std::size_t cursor = 0;
    std::vector<int> counts;
    auto spawn = [&](int path, bool big, int ox, int oy) {
        if (const PathFile* p = data.lookup(path, big)) fish.push_back({p, 0, ox, oy});
    };
    auto step = [&](Playing& s) {
        ++s.clock;
        for (const ScriptLine& e : *s.entries) {
            if (e.frame != s.clock) continue;
            // Counts the entry even if its path is not found; otherwise the group would never
            // finish.
            ++s.created;
            spawn(s.override != 0 ? s.override : e.path, e.big != 0, e.ox, e.oy);
        }
    };
    // Each frame: fish move, groups spawn, then the gate (line-up, else swatch).
    for (int frame = 1; frame <= frames; ++frame) {
        for (Fish& f : fish) ++f.index;
        // A path of n points keeps its fish for n frames, index 0 to n - 1.
        fish.erase(std::remove_if(fish.begin(), fish.end(),
                                  [](const Fish& f) { return f.index >= f.path->points.size(); }),
                   fish.end());
        for (Playing& g : groups) step(g);
        groups.erase(
            std::remove_if(groups.begin(), groups.end(),
                           [](const Playing& g) { return g.created >= g.entries->size(); }),
            groups.end());
        bool inWindow = false;
        for (const Window& w : windows != nullptr ? *windows : std::vector<Window>{}) {
            if (frame < w.start || frame > w.end) continue;
            inWindow = true;
            for (const auto& [sid, offset] : w.scripts) {
                auto s = data.scripts.find(sid);
                if (offset == frame - w.start && s != data.scripts.end()) {
                    formations.push_back({&s->second, 0, 0, 0});
                }
            }
        }
        if (inWindow) {
            for (Playing& f : formations) step(f);
        } else {
            // Formations end only on a frame outside every window, so they carry on across windows
            // that touch.
            formations.clear();
        }
        // Lines must be sorted by frame. The cursor also moves on inside a window, so lines due
        // there are dropped, not delayed.
        while (swatch != nullptr && cursor < swatch->size() && (*swatch)[cursor].frame <= frame) {
            const SwatchLine& e = (*swatch)[cursor++];
            if (inWindow || e.frame != frame) continue;
            // For type 100 the path field holds a script id and the group field the path override.
            if (e.type == 100) {
                auto s = data.scripts.find(e.path);
                if (s != data.scripts.end()) groups.push_back({&s->second, 0, e.group, 0});
            } else if (e.path != 0) {
                spawn(e.path, true, 0, 0);
            }
        }
        int shown = 0;
        for (const Fish& f : fish) {
            const PathPoint& p = f.path->points[f.index];
            int x = p.x + f.ox, y = p.y + f.oy;
            shown += x >= 0 && x <= 1136 && y >= 0 && y <= 640;
        }
        counts.push_back(shown);
    }

    LivePeriod out;
    // In frames: 600 for 15 s is 40 a second, so 80 frames are 2 s. The warm-up exceeds the
    // window, so the first average is already over 80 full frames.
    const std::size_t warmup = 600, window = 80;
    double sum = 0.0, run = 0.0;
    out.low = 1 << 30;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        run += counts[i];
        if (i >= window) run -= counts[i - window];
        if (i < warmup) continue;
        sum += counts[i];
        int avg = static_cast<int>(std::lround(run / window));
        out.low = std::min(out.low, avg);
        out.high = std::max(out.high, avg);
    }
    out.mean = counts.size() > warmup ? sum / static_cast<double>(counts.size() - warmup) : 0.0;
    return out;
}

}  // namespace contenttest
