// fishreplay: plays a recorded session (fishgame --record FILE) on the rules
// server headless and checks every notification against the recording.
//
//   fishreplay FILE [--resources DIR] [--quiet] [--list]
//
// Exit 0 when the replay matches, 1 at the first difference (described on
// stdout, both sides field by field) or an unreadable file, 2 for a bad
// command line. The replay runs in a private temporary store: the player's
// own saved game is never read or written.
#include <unistd.h>

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/server/game/FishesManageServer.h"
#include "Classes/server/replay/NotificationText.h"
#include "Classes/server/replay/SessionReplayer.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/ProgramOptions.h"
#include "engine/platform/UserDefault.h"

namespace fs = std::filesystem;

namespace {

const char* Usage() {
    return "usage: fishreplay FILE [--resources DIR] [--quiet] [--list]\n"
           "  FILE             a session recorded with fishgame --record\n"
           "  --resources DIR  the game's content (default: this build's)\n"
           "  --quiet          print only the verdict line\n"
           "  --list           print the recording's records instead of replaying\n"
           "  --help           this text\n";
}

// A private writable folder, removed at exit.
class TempDir {
public:
    // mkdtemp replaces the XXXXXX in place, so pattern then holds the real name. On failure m_path
    // stays empty, which main tests before using the folder.
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "fishreplay-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) m_path = pattern;
    }
    ~TempDir() {
        // With an error code a failed removal is ignored; a filesystem exception leaving a
        // destructor would end the program.
        std::error_code ec;
        if (!m_path.empty()) fs::remove_all(m_path, ec);
    }
    const std::string& path() const { return m_path; }

private:
    // Names the folder the destructor deletes, so this object must not be copied: the first copy
    // to go would take the folder from the others.
    std::string m_path;
};

// One line per record, frames counted.
void List(const FishSpace::SessionLog& log) {
    using FishSpace::SessionTag;
    // Running total of the increments: records of 40 and then 20 frames print 40 and 60, and a
    // request after them prints 60.
    long long frame = 0;
    std::printf("seed %" PRId64 ", clock %" PRId64 "\n", log.seed, log.clockStart);
    for (const FishSpace::SessionEvent& e : log.events) {
        switch (e.tag) {
            case SessionTag::Frames:
                frame += e.count;
                std::printf("%8lld frames +%" PRId64 " (backlog %" PRId64 ")\n", frame, e.count,
                            e.value);
                break;
            case SessionTag::Request:
                std::printf("%8lld request %u%s, %zu bytes\n", frame, e.sub,
                            e.nested ? " (nested)" : "", e.bytes.size());
                break;
            case SessionTag::Call: {
                std::string args;
                // Each argument brings its own leading space, so a call without arguments ends at
                // the colon.
                for (const int64_t a : e.args) args += " " + std::to_string(a);
                std::printf("%8lld call %u:%s\n", frame, e.call, args.c_str());
                break;
            }
            case SessionTag::Notify:
                // Indented two further than requests and calls, so notifications stand apart in
                // the list.
                std::printf("%8lld   %s, %zu bytes\n", frame,
                            FishSpace::NotificationName(e.sub).c_str(), e.bytes.size());
                break;
            case SessionTag::Hash:
                std::printf("%8lld hash of second %" PRId64 ": %016" PRIX64 " over %" PRId64
                            " outputs\n",
                            frame, e.value, e.hash, e.count);
                break;
            case SessionTag::Clock:
                std::printf("%8lld clock %" PRId64 "\n", frame, e.value);
                break;
            case SessionTag::Content:
                // For data files and the store only the number of entries is shown, not their
                // names or values.
                std::printf("%8lld %zu data files\n", frame, e.files.size());
                break;
            case SessionTag::Store:
                std::printf("%8lld store of %zu keys\n", frame, e.entries.size());
                break;
            // Prints nothing, but is named because the switch has no default: a compiler that
            // warns about enums can then point out a tag without a case.
            case SessionTag::End:
                break;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string resources = FISHREPLAY_DEFAULT_RESOURCES;
    bool quiet = false;
    bool list = false;
    std::vector<std::string> recordings;
    engine::ProgramOptions cli("fishreplay", Usage());
    cli.text("--resources", resources).flag("--quiet", quiet).flag("--list", list);
    cli.words(recordings);
    // A value here is the exit code to leave with; without one the parsed options are ready to
    // use.
    if (const auto stop = cli.parseOrStop(argc, argv)) return *stop;
    // Tested before front() below, which needs at least one element.
    if (recordings.empty()) return cli.refuse("which recording?");
    if (recordings.size() > 1) {
        return cli.refuse("one recording at a time, not also " +
                          engine::shownArgument(recordings[1]));
    }
    const std::string file = recordings.front();

    FishSpace::SessionLog log;
    std::string error;
    if (!FishSpace::ReadSessionFile(file, log, error)) {
        std::fprintf(stderr, "fishreplay: %s\n", error.c_str());
        return 1;
    }
    // Listing needs only the parsed log, so it ends before a temporary folder is made or the
    // game's content is looked up.
    if (list) {
        List(log);
        return 0;
    }
    // Lives until main returns, so the folder is removed on each return below.
    TempDir store;
    if (store.path().empty()) {
        std::fprintf(stderr, "fishreplay: cannot make a temporary folder\n");
        return 1;
    }
    std::error_code ec;
    // An EHD subfolder wins over the folder itself: for /data, /data/EHD is used if it exists,
    // else /data. With ec a path that cannot be examined counts as missing instead of throwing.
    const fs::path content = fs::exists(fs::path(resources) / "EHD", ec)
                                 ? fs::path(resources) / "EHD"
                                 : fs::path(resources);
    engine::setMinLogLevel(engine::LogLevel::Error);
    auto& files = engine::FileUtils::getInstance();
    files.setSearchPaths({content.string()});
    // The writable folder and the store are both redirected before the replayer is built, so that
    // nothing it does can reach the usual ones.
    files.setWritablePath(store.path() + "/");
    engine::UserDefault::resetInstance(store.path() + "/UserDefault.sqlite");

    // A steady clock, so setting the system time during a replay does not change the result.
    // Reading the recording is not included.
    const auto start = std::chrono::steady_clock::now();
    FishSpace::SessionReplayer replayer(log);
    const FishSpace::ReplayResult r = replayer.run();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The server goes first, while the temporary store is still the current one. Moving
    // UserDefault to memory then takes it off the file before the folder around it is deleted.
    FishSpace::FishesManageServer::purge();
    engine::UserDefault::resetInstance(":memory:");

    // A frame counts as 0.025 s of play, so 2400 frames print as 60.0 s.
    std::printf("%s: %s after %" PRId64 " frames (%.1f s of play), %" PRId64 " requests, %" PRId64
                " notifications, %" PRId64 " second hashes; replayed in %.3f s\n",
                file.c_str(), r.match ? "match" : "MISMATCH", r.frames,
                static_cast<double>(r.frames) * 0.025, r.requests, r.notifications, r.seconds,
                wall);
    // The verdict line above is printed even with --quiet; only the details of a mismatch are held
    // back.
    if (!r.match && !quiet) std::fputs(r.report.c_str(), stdout);
    // Flushed before the warning goes to stderr, so the verdict comes first when both streams
    // share one terminal or file.
    std::fflush(stdout);
    // A content warning leaves the exit code alone, which depends on the match only.
    if (!r.content.empty()) std::fprintf(stderr, "fishreplay: warning: %s", r.content.c_str());
    return r.match ? 0 : 1;
}
