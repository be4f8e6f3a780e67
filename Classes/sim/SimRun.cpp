// One run in this process: private store, content, server, player, teardown.
#include "Classes/sim/SimRun.h"

#include <unistd.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "Classes/core/ServerConfig.h"
#include "Classes/fishworld/FishConfInfo.h"
#include "Classes/fishworld/FishWorld.h"
#include "Classes/server/accounts/EveryTaskHelper.h"
#include "Classes/server/accounts/FishContral.h"
#include "Classes/server/accounts/FishHelper.h"
#include "Classes/server/accounts/GlobalUnits.h"
#include "Classes/server/game/FishesManageServer.h"
#include "Classes/server/game/LevelSession.h"
#include "Classes/server/replay/SessionRecorder.h"
#include "Classes/sim/SimPlayer.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/UserDefault.h"

namespace fishsim {

namespace {

using FishSpace::FishesManageServer;

// Plays one simulated game in the current process and measures it. RunOne locates the content,
// makes a temporary store and lets RunEnvironment reset the tables, configuration, clock and seed
// that the process shares. It then steps server, clock and player together in 25 ms frames until
// firing has ended and the shots in flight are done or have run out of time. The player counts
// into the same SimResult that Sample reads, and most of the teardown follows from the
// destructors.
constexpr long long kFramesPerMinute = 2400;
constexpr long long kSampleFrames = 2400;  // a sample every game minute (thinned later)
constexpr long long kDrainFrames = 400;    // bullets and nets still flying at the end
constexpr long long kStartSeconds = 1700000000;

namespace fs = std::filesystem;

// A private folder for the run's store: on a RAM disk when there is one (the
// store syncs every write), removed with everything in it at the end.
class PrivateFolder {
public:
    PrivateFolder() {
        std::error_code ec;
        fs::path base = fs::temp_directory_path(ec);
        if (::access("/dev/shm", W_OK) == 0) base = "/dev/shm";
        std::string tmpl = (base / "fishsim-XXXXXX").string();
        // mkdtemp writes the final name over the X characters in place, so it needs a buffer it
        // can change. If it fails, m_path stays empty, which RunOne checks.
        if (::mkdtemp(tmpl.data()) != nullptr) m_path = tmpl;
    }
    ~PrivateFolder() {
        if (m_path.empty()) return;
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// Runs both before loading and after teardown, so that tables filled by one run do not reach the
// next.
void ClearWorldTables() {
    FishSpace::FishTrack::ClearAllTrackData();
    FishSpace::FishScript::ClearAllScriptData();
    FishSpace::FishLineup::ClearAllLineupData();
    FishSpace::FishRandSwatch::ClearAllSwatchData();
    FishSpace::FishTollGate::ClearAllTollGateData();
    FishSpace::FishConfInfo::reset();
    FishSpace::FishConfInfo::m_iToll = 0;
}

// Everything a run changes in the process, put back by the destructor.
class RunEnvironment {
public:
    RunEnvironment(const std::string& content, const std::string& store, int toll, long seed)
        : m_clock(kStartSeconds + (seed % 3650) * 86400) {
        auto& files = engine::FileUtils::getInstance();
        m_savedPaths = files.getSearchPaths();
        engine::setMinLogLevel(engine::LogLevel::Error);
        files.setSearchPaths({content});
        files.setWritablePath(store);
        // The simulated player's record needs no durability: a store in
        // memory (a file store would sync to disk at every save).
        engine::UserDefault::resetInstance(":memory:");
        ClearWorldTables();
        ServerConfig* cfg = ServerConfig::share();
        cfg->loadcfg(true);
        // The pool balances live in the configuration and outlive a server.
        for (int64_t& b : cfg->getHouseCfg()->lHouse) b = 0;
        g_GlobalUnits.clearLockInfo();
        g_GlobalUnits.loadLockInfo("lock.ini");
        EveryTaskHelper::m_vcLockScene.clear();
        g_GlobalUnits.m_cbToll = static_cast<uint8_t>(toll);
        FishSpace::FishConfInfo::InitConfInfo(toll);
        FishesManageServer::SetFixedSeed(seed);
    }
    ~RunEnvironment() {
        FishesManageServer::purge();
        FishesManageServer::SetFixedSeed(std::nullopt);
        ClearWorldTables();
        g_GlobalUnits.m_cbToll = 0;
        g_GlobalUnits.clearLockInfo();
        EveryTaskHelper::m_vcLockScene.clear();
        auto& files = engine::FileUtils::getInstance();
        files.setSearchPaths(m_savedPaths);
        // Never fall back on the player's real store: the writable path stays
        // on the (removed) private folder and the store moves to memory.
        engine::UserDefault::resetInstance(":memory:");
        engine::setMinLogLevel(engine::LogLevel::Info);
    }
    RunEnvironment(const RunEnvironment&) = delete;
    RunEnvironment& operator=(const RunEnvironment&) = delete;
    engine::TestClock& clock() { return *m_clock; }

private:
    // Members are destroyed after the destructor body, so the teardown above still runs on the
    // test clock.
    engine::ScopedTestClock m_clock;
    std::vector<std::string> m_savedPaths;
};

SimSample Sample(FishesManageServer& server, const SimResult& r, long long frame) {
    SimSample s;
    s.seconds = static_cast<double>(frame) * 0.025;
    s.shots = r.shots;
    s.bet = r.bet;
    s.won = r.won;
    FishContral* fc = server.GetFishContral();
    // Balances are held in thousandths of a coin; integer division drops the rest, so 12345
    // becomes 12.
    for (uint8_t i = 0; i < 4; ++i) s.pools[i] = fc->getHouseBalance(i) / 1000;
    s.dayLimit = fc->GetUserStatus()->lDayLimit;
    s.bigFishSend = fc->GetUserStatus()->lBigFishSend;
    s.userAcc = fc->getAcc(0);
    s.exp = server.getRealExpression();
    s.level = server.GetLevel();
    return s;
}

}  // namespace

std::string ResolveContentDir(const std::string& resources) {
    std::error_code ec;
    for (const fs::path& dir : {fs::path(resources) / "EHD", fs::path(resources)}) {
        if (fs::exists(dir / "toll.conf", ec) || fs::exists(dir / "toll.conf.vrxk", ec))
            return fs::absolute(dir, ec).string();
    }
    return {};
}

// A shot count takes precedence over minutes: 100 shots at 10 frames each plan 1000 frames, while
// 0.5 minutes plan 1200. Frames spent draining are not included.
long long PlannedFrames(const SimOptions& o) {
    if (o.shots > 0) return o.shots * o.fireFrames;
    return std::llround(o.minutes * kFramesPerMinute);
}

bool RunOne(const SimOptions& options, long seed, SimResult& out, std::string& error,
            std::atomic<long long>* progress) {
    const auto wallStart = std::chrono::steady_clock::now();
    out = SimResult{};
    const std::string content = ResolveContentDir(options.resources);
    if (content.empty()) {
        error = "no game content (toll.conf) under " + options.resources;
        return false;
    }
    PrivateFolder store;
    if (store.path().empty()) {
        error = "cannot create a private store folder";
        return false;
    }
    RunEnvironment env(content, store.path(), options.toll, seed);
    FishSpace::FishTollGate::LoadAllTollGateData();
    if (FishSpace::FishTollGate::FindTollGate(options.toll) == nullptr) {
        error = "level " + std::to_string(options.toll) + " is not in toll.conf of " + content;
        return false;
    }
    if (g_GlobalUnits.getLockCannonList().empty()) {
        error = "lock.ini missing or empty in " + content;
        return false;
    }

    FishSpace::SessionRecorder recorder;
    if (!options.record.empty()) {
        if (!recorder.start(options.record, seed, error)) return false;
        // The catalogue was loaded with the environment: say so in the recording.
        FishSpace::FishConfInfo::InitConfInfo(options.toll);
    }

    // Start-up, loading screen and level screen, as the game runs them.
    FishesManageServer* server = FishesManageServer::share(true);
    SimPlayer player(*server, out, seed, options.fireFrames);
    player.bonus().configure(options.bonusShare, options.jinchanChips, options.compareWins);
    // The player's coins and cannon are in the record before it sits down.
    const uint16_t cannon =
        static_cast<uint16_t>(std::max<int>(options.cannon, FishHelper::getSceneLowCannon()));
    server->SeatPlayer(options.coins, cannon, cannon);
    FishSpace::LevelSession::Options start;
    start.prepare = FishSpace::LevelSession::Prepare::LoadConfig;
    std::optional<FishSpace::LevelSession> level;
    level.emplace(*server, options.toll, &player, &player, start);
    player.SitDown();

    out.seed = seed;
    out.toll = options.toll;
    out.cannon = cannon;
    out.first = Sample(*server, out, 0);
    const long long plannedFrames = PlannedFrames(options);
    // A level without fish never reaches its shot count: give up at some point.
    const long long frameCap =
        options.shots > 0 ? options.shots * options.fireFrames * 50 + 100000 : plannedFrames;
    long long frame = 0;
    long long drained = 0;
    while (true) {
        const bool firing = options.shots > 0 ? out.shots < options.shots && frame < frameCap
                                              : frame < plannedFrames;
        if (!firing && (player.Idle() || drained >= kDrainFrames)) break;
        if (!firing) ++drained;
        server->Update(0);
        env.clock().advanceMilliseconds(25);
        player.Step(firing);
        ++frame;
        if (frame % kSampleFrames == 0) out.AddSample(Sample(*server, out, frame));
        if (progress != nullptr && (frame & 1023) == 0) {
            progress->store(options.shots > 0 ? out.shots * options.fireFrames : frame,
                            std::memory_order_relaxed);
        }
    }
    out.frames = frame;
    out.last = Sample(*server, out, frame);
    if (progress != nullptr) progress->store(plannedFrames, std::memory_order_relaxed);
    level.reset();  // the player goes before the server
    recorder.finish();
    out.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return true;
}

}  // namespace fishsim
