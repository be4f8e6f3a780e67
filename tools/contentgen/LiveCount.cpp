/*
 * Replays one period frame by frame for a line-up and a swatch, then reduces the per-frame counts
 * to a mean, a low, a high and a timeline. In a frame the fish move first, then running groups
 * spawn, then the open window or else the swatch acts, and the count comes last, so a new fish is
 * counted at its first point in the frame that created it. Live and Running hold bare pointers
 * into Content, which must not change during the replay. estimateAll repeats this for the pairs of
 * known line-ups and swatches.
 */
#include "LiveCount.h"

#include <algorithm>
#include <cmath>

namespace contentgen {
namespace {

struct Live {
    const SwimPath* path;
    int index;
    int ox, oy;
};

struct Running {
    const Script* script;
    int clock;
    int override;  // group path override, 0 = none
    // Counts the entries that came due, including those whose path lookup failed, so a failed
    // spawn does not keep a group running.
    std::size_t created;
};

// The game looks a big-flag path up in the big table, then the task table
// (special and grampus tables are empty); a small flag tries small, then task.
const SwimPath* lookup(const Content& c, int id, bool big) {
    const SwimPath* p = c.findPath(id);
    if (p == nullptr) return nullptr;
    if (p->table == PathTable::Task) return p;
    return (p->table == PathTable::Big) == big ? p : nullptr;
}

}  // namespace

LiveStats estimateLive(const Content& content, int lineupId, int swatchId) {
    LiveStats st;
    st.lineupId = lineupId;
    st.swatchId = swatchId;
    const Lineup* lineup = nullptr;
    // An id that is not found leaves its pointer null, and that half of the gate is simply
    // skipped.
    if (auto it = content.lineups.find(lineupId); it != content.lineups.end()) lineup = &it->second;
    const Swatch* swatch = nullptr;
    if (auto it = content.swatches.find(swatchId); it != content.swatches.end())
        swatch = &it->second;

    std::vector<Live> fish;
    std::vector<Running> groups;
    std::vector<Running> lineupScripts;
    std::size_t cursor = 0;
    std::vector<int> counts;
    counts.reserve(static_cast<std::size_t>(content.periodFrames));

    auto spawn = [&](int pathId, bool big, int ox, int oy) {
        const SwimPath* p = lookup(content, pathId, big);
        if (p == nullptr) {
            ++st.failed;
            return;
        }
        ++st.spawned;
        fish.push_back({p, 0, ox, oy});
    };
    // Steps a running script one frame and spawns what is due.
    auto stepScript = [&](Running& r) {
        // The clock starts at 0 and is raised before the comparison, so an entry with frame 1
        // fires on the first step.
        ++r.clock;
        for (const ScriptEntry& e : r.script->entries) {
            if (e.frame != r.clock) continue;
            ++r.created;
            spawn(r.override != 0 ? r.override : e.pathId, e.bigFlag != 0, e.offsetX, e.offsetY);
        }
    };

    for (int frame = 1; frame <= content.periodFrames; ++frame) {
        // 1. every fish one point on; it leaves after its last point.
        for (Live& f : fish) ++f.index;
        // This has to happen before the count below, which indexes points without a check. A path
        // of 400 points keeps its fish for 400 frames, index 0 to 399.
        fish.erase(std::remove_if(fish.begin(), fish.end(),
                                  [](const Live& f) {
                                      return f.index >= static_cast<int>(f.path->points.size());
                                  }),
                   fish.end());
        // 2. groups spawn their members; a group is done when all are created.
        for (Running& g : groups) stepScript(g);
        // Groups are stepped outside the gate, so one that the swatch started keeps spawning while
        // a line-up window is open.
        groups.erase(
            std::remove_if(groups.begin(), groups.end(),
                           [](const Running& g) { return g.created >= g.script->entries.size(); }),
            groups.end());
        // 3. the gate: line-up first, the swatch only outside its windows.
        bool inWindow = false;
        if (lineup != nullptr) {
            for (const LineupWindow& w : lineup->windows) {
                // Both ends belong to the window. With start 2000, a script at offset 60 begins on
                // frame 2060.
                if (frame < w.start || frame > w.end) continue;
                inWindow = true;
                for (const auto& [sid, offset] : w.scripts) {
                    auto it = content.scripts.find(sid);
                    if (offset == frame - w.start && it != content.scripts.end()) {
                        // Stepped further down in this same frame, so its frame 1 entries appear
                        // at once. A group pushed by the swatch waits for the next frame.
                        lineupScripts.push_back({&it->second, 0, 0, 0});
                    }
                }
            }
        }
        if (inWindow) {
            for (Running& r : lineupScripts) stepScript(r);
        } else {
            lineupScripts.clear();
        }
        if (!inWindow && swatch != nullptr) {
            // The cursor only moves forward, so the swatch entries must be in ascending frame
            // order. Entries that share a frame fire together.
            while (cursor < swatch->entries.size() && swatch->entries[cursor].frame <= frame) {
                const SwatchEntry& e = swatch->entries[cursor++];
                if (e.frame != frame) continue;
                if (e.fishType == kGroupFishType) {
                    auto it = content.scripts.find(e.pathId);
                    if (it != content.scripts.end()) {
                        groups.push_back({&it->second, 0, e.groupPath, 0});
                    }
                } else if (e.pathId != 0) {
                    spawn(e.pathId, true, 0, 0);
                }
            }
        } else if (swatch != nullptr) {
            // Entries that fall inside a window are passed over for good.
            while (cursor < swatch->entries.size() && swatch->entries[cursor].frame <= frame) {
                ++cursor;
            }
        }
        int onScreen = 0;
        for (const Live& f : fish) {
            const FramePoint& p = f.path->points[static_cast<std::size_t>(f.index)];
            if (onField(p.x + f.ox, p.y + f.oy)) ++onScreen;
        }
        counts.push_back(onScreen);
    }

    // Mean and the extremes of the 2-second moving average after the warm-up.
    const int window = 80;
    double sum = 0.0;
    int n = 0;
    // Starts above any possible average; it is put back to 0 at the end if no frame was counted.
    st.low = 1 << 30;
    st.high = 0;
    double run = 0.0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        run += counts[i];
        // run holds the sum of the last 80 counts: at i = 80 the count of i = 0 drops out.
        if (i >= static_cast<std::size_t>(window)) run -= counts[i - window];
        // First true at i = 79. A tail shorter than 80 frames gets no timeline value.
        if ((i + 1) % window == 0)
            st.timeline.push_back(static_cast<int>(std::lround(run / window)));
        // run is updated before this skip, so the first average that counts, at i = 600, already
        // covers a full window.
        if (static_cast<int>(i) < kWarmupFrames) continue;
        sum += counts[i];
        ++n;
        int avg = static_cast<int>(std::lround(run / window));
        st.low = std::min(st.low, avg);
        st.high = std::max(st.high, avg);
    }
    st.mean = n > 0 ? sum / n : 0.0;
    if (n == 0) st.low = 0;
    return st;
}

std::vector<LiveStats> estimateAll(const Content& content) {
    std::vector<LiveStats> all;
    // 4 line-ups and 6 swatches give 24 results; if either table is empty there are none.
    for (const auto& [lid, lu] : content.lineups) {
        for (const auto& [sid, sw] : content.swatches) {
            all.push_back(estimateLive(content, lid, sid));
        }
    }
    return all;
}

}  // namespace contentgen
