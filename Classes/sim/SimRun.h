// Front door of the simulator library (fish_sim): one run of the real rules
// server on the shipped content with the scripted player, and many runs at
// once in forked processes.
//
// The server, the fish world's tables and the configuration are process-wide
// singletons, so one process plays one run at a time: RunOne sets everything
// up on a private store in a temporary folder and tears it down again, and
// RunAll either calls it for each run in turn (jobs = 1) or forks one child
// per run (at most `jobs` at once) that sends its result back through a pipe.
// Either way run k uses seed + k, and the results come back in run order, so
// the output does not depend on how the runs were scheduled.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "Classes/sim/SimOptions.h"
#include "Classes/sim/SimStats.h"

namespace fishsim {

// The EHD folder for a resource root (DIR/EHD when present, else DIR); empty
// when neither holds "toll.conf".
std::string ResolveContentDir(const std::string& resources);

// One run in this process. `progress`, when given, receives the frames done.
// False with a message in `error` when the content cannot be loaded.
bool RunOne(const SimOptions& options, long seed, SimResult& out, std::string& error,
            std::atomic<long long>* progress = nullptr);

// Frames one run will play at most (for progress displays).
long long PlannedFrames(const SimOptions& options);

// All runs of `options`. `onProgress(framesDone, framesPlanned)` is called
// now and then from the calling thread. False (with `error`) when a run failed.
bool RunAll(const SimOptions& options, std::vector<SimResult>& runs, std::string& error,
            const std::function<void(long long, long long)>& onProgress = nullptr);

}  // namespace fishsim
