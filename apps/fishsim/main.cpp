// fishsim: runs the rules server headless with a scripted player on the
// shipped content and reports the return to player.
//
//   fishsim --level 1 --minutes 60 --cannon 10 --runs 8 --json --report out/
//
// Runs go to forked children (one process per run, the server being a
// process-wide singleton); --jobs 1 plays them one after another in this
// process. The same options and seed always print the same JSON.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "Classes/sim/ParSheet.h"
#include "Classes/sim/SimOutput.h"
#include "Classes/sim/SimRun.h"

namespace {

// A one-line progress bar on stderr, redrawn at most five times a second.
class ProgressBar {
public:
    explicit ProgressBar(bool on) : m_on(on) {}
    void operator()(long long done, long long planned) {
        if (!m_on || planned <= 0) return;
        const auto now = std::chrono::steady_clock::now();
        if (done < planned && now - m_last < std::chrono::milliseconds(200)) return;
        m_last = now;
        const double f = std::min(1.0, static_cast<double>(done) / static_cast<double>(planned));
        const int width = 40;
        const int fill = static_cast<int>(f * width);
        const double elapsed = std::chrono::duration<double>(now - m_start).count();
        std::fprintf(stderr, "\r[%.*s%*s] %5.1f%%  %.0f s", fill,
                     "########################################", width - fill, "", f * 100.0,
                     elapsed);
        if (done >= planned && !m_closed) {
            std::fputc('\n', stderr);
            m_closed = true;
        }
        std::fflush(stderr);
    }

private:
    bool m_on;
    bool m_closed = false;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point m_last{};
};

}  // namespace

int main(int argc, char** argv) {
    fishsim::SimOptions options;
    options.resources = FISHSIM_DEFAULT_RESOURCES;
    std::string error;
    bool help = false;
    if (!fishsim::ParseOptions(argc, argv, options, error, help)) {
        std::fprintf(stderr, "fishsim: %s\n%s", error.c_str(), fishsim::UsageText());
        return 2;
    }
    if (help) {
        std::fputs(fishsim::UsageText(), stdout);
        return 0;
    }
    if (!options.parDir.empty()) {
        fishsim::ParPlan plan;
        if (options.levelGiven) plan.levels = {options.toll};
        if (options.cannonGiven) plan.cannons = {options.cannon};
        if (options.runsGiven) plan.runs = options.runs;
        if (options.minutesGiven) plan.minutes = options.minutes;
        if (!fishsim::WriteParSheet(options, plan, options.parDir, stderr, error)) {
            std::fprintf(stderr, "fishsim: %s\n", error.c_str());
            return 1;
        }
        std::printf("PAR sheet in %s/index.html (summary.csv and one CSV per table)\n",
                    options.parDir.c_str());
        return 0;
    }
    // The bar only for long runs on a terminal (about 10 s of work or more).
    const long long planned = fishsim::PlannedFrames(options) * options.runs;
    ProgressBar bar(options.progress && ::isatty(2) != 0 && planned >= 2400LL * 60 * 10);
    const auto start = std::chrono::steady_clock::now();
    std::vector<fishsim::SimResult> runs;
    if (!fishsim::RunAll(options, runs, error,
                         [&](long long done, long long all) { bar(done, all); })) {
        std::fprintf(stderr, "fishsim: %s\n", error.c_str());
        return 1;
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    fishsim::PrintSummary(stderr, options, runs);
    std::fprintf(stderr, "wall time %.2f s for all runs\n", wall);
    if (!options.reportDir.empty()) {
        if (!fishsim::WriteReport(options.reportDir, options, runs, error)) {
            std::fprintf(stderr, "fishsim: %s\n", error.c_str());
            return 1;
        }
        std::fprintf(stderr, "report: %s/index.html\n", options.reportDir.c_str());
    }
    if (options.json) std::fputs(fishsim::ToJson(options, runs).c_str(), stdout);
    return 0;
}
