/*
 * Drives the game server from a recorded list of events and compares what it emits with that list.
 * One cursor, m_next, is shared: step() takes the top-level records, and while a server call made
 * by step() is running, tapNotify() takes the notifications, clock steps and nested requests that
 * belong to it. Notifications and fish events also feed one running hash, which the Hash records
 * check. The first mismatch sets m_failed, after which both of these taps ignore further output
 * and the loop in run() ends. The test clock is a process-wide object, so replays in one process
 * have to run one after another.
 */
#include "Classes/server/replay/SessionReplayer.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <memory>

#include "Classes/core/ContentDigest.h"
#include "Classes/core/ServerConfig.h"
#include "Classes/fishworld/FishConfInfo.h"
#include "Classes/fishworld/FishLineup.h"
#include "Classes/fishworld/FishRandSwatch.h"
#include "Classes/fishworld/FishScript.h"
#include "Classes/fishworld/FishTollGate.h"
#include "Classes/fishworld/FishTrack.h"
#include "Classes/server/accounts/EveryTaskHelper.h"
#include "Classes/server/accounts/GlobalUnits.h"
#include "Classes/server/game/FishesManageServer.h"
#include "Classes/server/replay/NotificationText.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"

namespace FishSpace {

namespace {

// Sixteen digits and the terminator take 17 of the 20 bytes, so the text is not cut. Leading zeros
// are kept: 255 gives 00000000000000FF.
std::string Hex(uint64_t v) {
    char text[20];
    std::snprintf(text, sizeof text, "%016" PRIX64, v);
    return text;
}

const char* TagName(SessionTag t) {
    switch (t) {
        case SessionTag::Frames:
            return "frames";
        case SessionTag::Request:
            return "a request";
        case SessionTag::Call:
            return "a call";
        case SessionTag::Notify:
            return "a notification";
        case SessionTag::Hash:
            return "the second's hash";
        case SessionTag::Clock:
            return "a clock step";
        case SessionTag::Content:
            return "the data files";
        case SessionTag::Store:
            return "the store";
        case SessionTag::End:
            return "the end";
    }
    // Reached by a value outside the enumerators above. Having no default lets a compiler warn
    // when a tag is added without a name here.
    return "?";
}

// Null until the first run(), and replaced by each run(). The engine holds the same object, so
// setting the seconds here changes the time the server reads in the middle of a call.
std::shared_ptr<engine::TestClock> g_clock;

}  // namespace

void SessionReplayer::ResetProcessState() {
    FishesManageServer::purge();
    FishesManageServer::SetFixedSeed(std::nullopt);
    FishTrack::ClearAllTrackData();
    FishScript::ClearAllScriptData();
    FishLineup::ClearAllLineupData();
    FishRandSwatch::ClearAllSwatchData();
    FishTollGate::ClearAllTollGateData();
    FishConfInfo::reset();
    FishConfInfo::m_iToll = 0;
    g_GlobalUnits.m_cbToll = 0;
    g_GlobalUnits.clearLockInfo();
    EveryTaskHelper::m_vcLockScene.clear();
    EveryTaskHelper::m_bInit = false;
    ContentDigest::clear();
    ServerConfig* cfg = ServerConfig::share();
    cfg->loadcfg(true);
    // Zeroed after the reload, so that pool values the reload brings in do not carry over into the
    // next session. The loop variable is a reference, which is what makes it write to the
    // configuration itself.
    for (int64_t& b : cfg->getHouseCfg()->lHouse) b = 0;
}

// The accumulating members are reset first, so the same object can be run again. The log is held
// by reference and has to outlive the replayer.
ReplayResult SessionReplayer::run() {
    m_result = ReplayResult{};
    m_next = 0;
    m_frame = 0;
    m_failed = false;
    m_hash = SessionHash{};
    m_differingFiles.clear();

    g_clock = std::make_shared<engine::TestClock>();
    g_clock->setSeconds(m_log.clockStart);
    engine::setClock(g_clock);
    // Clock and seed are set before the loop because the server itself is created by a Call record
    // inside it, and its first time reading or random draw must already match the recording.
    FishesManageServer::SetFixedSeed(static_cast<long>(m_log.seed));

    SessionTap::install(this);
    // One pass can use up many records: a Frames record followed by the three notifications it
    // causes is a single step(), with tapNotify() moving m_next past the other three.
    while (m_next < m_log.events.size() && step()) {
    }
    SessionTap::install(nullptr);
    // Running out of records without a difference is a match, so an empty log matches with zero
    // frames.
    m_result.match = !m_failed;
    m_result.frames = m_frame;
    m_result.hash = m_hash.value();
    return m_result;
}

// Keeps the first difference only: once the two sides have parted, later ones are mostly
// consequences of it. The counts include the request or notification being handled, since both are
// raised before the comparison.
void SessionReplayer::differ(const std::string& what) {
    if (m_failed) return;
    m_failed = true;
    char head[160];
    // The fixed text is 73 characters and four 64-bit numbers take at most 20 each, so 160 bytes
    // hold the longest line with its terminator.
    std::snprintf(head, sizeof head,
                  "first difference at frame %" PRId64 " (second %" PRId64 ", after %" PRId64
                  " requests and %" PRId64 " notifications)\n",
                  m_frame, m_frame / kSessionFramesPerSecond, m_result.requests,
                  m_result.notifications);
    m_result.report = head + what;
}

// Takes a run of Clock records: with Clock 100, Clock 101, Notify ahead, the clock ends at 101 and
// m_next at the Notify. tapNotify() needs this because time steps recorded during a server call
// stand before the notification, where they would otherwise look like a mismatch.
void SessionReplayer::applyClocks() {
    while (m_next < m_log.events.size() && m_log.events[m_next].tag == SessionTag::Clock) {
        g_clock->setSeconds(m_log.events[m_next].value);
        ++m_next;
    }
}

bool SessionReplayer::step() {
    // The cursor moves on before the record is run, because the server call below can come back
    // through tapNotify(), which reads from m_next.
    const SessionEvent& e = m_log.events[m_next++];
    switch (e.tag) {
        case SessionTag::Clock:
            g_clock->setSeconds(e.value);
            break;
        case SessionTag::Store: {
            engine::UserDefault& store = engine::UserDefault::getInstance();
            // Keys that are not in the record keep their values, so a store that is not empty at
            // the start would influence the replay.
            for (const auto& [key, value] : e.entries) store.setStringForKey(key, value);
            break;
        }
        case SessionTag::Frames: {
            // With false, share() is asked for an existing server and the null result is handled;
            // the Create call is the one place here that passes true.
            FishesManageServer* server = FishesManageServer::share(false);
            if (server == nullptr) {
                differ("the recording steps frames before the server exists\n");
                break;
            }
            // A notification sent inside Update() can fail the replay, so the flag is tested
            // before each frame. The frame count is not raised here but in tapFrameDone().
            for (int64_t i = 0; i < e.count && !m_failed; ++i)
                server->Update(static_cast<int>(e.value));
            break;
        }
        case SessionTag::Request:
            // A nested request gets this far only if tapNotify() did not play it as the answer to
            // a notification.
            if (e.nested)
                differ(
                    "the recording has a request made inside a notification the replay did "
                    "not send\n");
            else
                request(e);
            break;
        case SessionTag::Call:
            call(e);
            break;
        case SessionTag::Notify:
            // Notifications that the replay does send are consumed in tapNotify(), so one met at
            // this level was left over.
            differ("the recording has a notification the replay did not send:\n" +
                   CompareNotifications(e.sub, e.bytes, kNoNotification, std::string()));
            break;
        case SessionTag::Hash: {
            ++m_result.seconds;
            // The number of outputs is compared along with the hash. Fish events have no record of
            // their own, so this is the one place where a difference in them shows.
            if (e.count != m_hash.outputs() || e.hash != m_hash.value()) {
                char text[200];
                std::snprintf(text, sizeof text,
                              "the hash of second %" PRId64 " differs: recorded %s over %" PRId64
                              " outputs, replay %s over %" PRId64
                              " (the notifications agree: the fish world's spawns or removals "
                              "differ)\n",
                              e.value, Hex(e.hash).c_str(), e.count, Hex(m_hash.value()).c_str(),
                              m_hash.outputs());
                differ(text);
            }
            break;
        }
        case SessionTag::Content:
            content(e);
            break;
        case SessionTag::End:
            // Nothing to run; the loop in run() stops when the records are used up.
            break;
    }
    return !m_failed;
}

// Can run while the server is still inside a send, when tapNotify() plays a recorded answer.
// Notifications this request causes then enter tapNotify() again, one level deeper, and take their
// records from the same cursor.
void SessionReplayer::request(const SessionEvent& e) {
    FishesManageServer* server = FishesManageServer::share(false);
    if (server == nullptr) {
        differ("the recording sends a request before the server exists\n");
        return;
    }
    ++m_result.requests;
    // The server may write into a request record (a refused multiple): a copy.
    std::string bytes = e.bytes;
    // An empty request goes in as a null pointer with size 0. The size is narrowed to 16 bits, so
    // a request has to stay below 65536 bytes.
    server->OnGameNetMessage(e.sub, bytes.empty() ? nullptr : bytes.data(),
                             static_cast<unsigned short>(bytes.size()), 0);
}

void SessionReplayer::call(const SessionEvent& e) {
    // An argument the record does not have reads as 0, so a shorter record still runs.
    auto arg = [&e](std::size_t i) { return i < e.args.size() ? e.args[i] : 0; };
    const auto kind = static_cast<Call>(e.call);
    // Calls the shell makes around the server, as the logo and loading screens make them.
    switch (kind) {
        case Call::Create:
            FishesManageServer::share(true);
            g_GlobalUnits.loadLockInfo("lock.ini");
            return;
        case Call::Catalogue:
            FishConfInfo::InitConfInfo(static_cast<int>(arg(0)));
            return;
        case Call::TaskHelper:
            EveryTaskHelper::share()->initCfg();
            EveryTaskHelper::LoadLocalLockScene();
            return;
        case Call::Config:
            ServerConfig::share()->loadcfg(true);
            return;
        // The remaining kinds act on an existing server and go on to the second switch, whose
        // default reports the unknown ones.
        default:
            break;
    }
    FishesManageServer* server = FishesManageServer::share(false);
    if (server == nullptr) {
        differ("the recording calls the server before it exists\n");
        return;
    }
    switch (kind) {
        case Call::LoadCfg:
            g_GlobalUnits.m_cbToll = static_cast<uint8_t>(arg(0));
            server->setMode(static_cast<uint8_t>(arg(1)));
            server->loadCfg();
            break;
        case Call::LevelOpen:
            // Toll and mode are the last two arguments but are set first; otherwise the level
            // would open with the values left by an earlier record.
            g_GlobalUnits.m_cbToll = static_cast<uint8_t>(arg(6));
            server->setMode(static_cast<uint8_t>(arg(7)));
            server->ShowStartNextTollGateID(static_cast<int>(arg(0)), static_cast<int>(arg(1)),
                                            static_cast<int>(arg(2)), static_cast<int>(arg(3)),
                                            static_cast<int>(arg(4)), arg(5) != 0);
            break;
        case Call::SitDown:
            server->UserSitdown(static_cast<unsigned short>(arg(0)));
            break;
        case Call::Leave:
            server->UserLeavel(static_cast<unsigned short>(arg(0)));
            break;
        case Call::Credit: {
            long long coins = arg(0), pearls = arg(1);
            server->addUserInfo(coins, pearls);
            break;
        }
        case Call::Score: {
            // The rate is stored as the bit pattern of a float. Copying the bytes restores it
            // exactly, where a cast would convert the number: 1065353216 (0x3F800000) becomes
            // 1.0f.
            const auto bits = static_cast<uint32_t>(arg(6));
            float rate = 0.f;
            std::memcpy(&rate, &bits, sizeof rate);
            server->UpdateServerScore(static_cast<int32_t>(arg(0)), static_cast<int32_t>(arg(1)),
                                      static_cast<int32_t>(arg(2)), static_cast<uint16_t>(arg(3)),
                                      arg(4) != 0, arg(5) != 0, rate);
            break;
        }
        case Call::Background:
            server->RandStartBackground(static_cast<int>(arg(0)));
            break;
        case Call::Seat:
            server->SeatPlayer(arg(0), static_cast<uint16_t>(arg(1)),
                               static_cast<uint16_t>(arg(2)));
            break;
        default:
            differ("the recording has a call this build does not know (" + std::to_string(e.call) +
                   ")\n");
            break;
    }
}

// Gives a warning and leaves m_failed alone, so differing data files do not end the replay by
// themselves.
void SessionReplayer::content(const SessionEvent& e) {
    // The first ten differing files by name, then how many more.
    constexpr int kListed = 10;
    const auto& mine = ContentDigest::files();
    for (const auto& [name, digest] : e.files) {
        // A file without a digest on this side is passed over, and insert() refuses a name already
        // counted by an earlier Content record.
        const auto it = mine.find(name);
        if (it == mine.end() || it->second == digest || !m_differingFiles.insert(name).second)
            continue;
        if (m_differingFiles.size() <= kListed)
            m_result.content += name + " differs from the recorded game's\n";
    }
    // The summary is rewritten when a later record adds files: after 12 differing files it says 2
    // more, and with 3 new ones the old line is erased and 5 is written. Erasing to the end is
    // enough because no names are appended once the set has passed ten.
    if (m_differingFiles.size() > kListed) {
        const std::string more = "... and ";
        const std::size_t at = m_result.content.find(more);
        if (at != std::string::npos) m_result.content.erase(at);
        m_result.content +=
            more + std::to_string(m_differingFiles.size() - kListed) + " more data files differ\n";
    }
}

void SessionReplayer::tapNotify(uint16_t wSubCmdID, const void* pData, uint16_t wDataSize) {
    if (m_failed) return;
    // A null pData counts as an empty body whatever wDataSize says, here and in the hash.
    const std::string mine(static_cast<const char*>(pData), pData != nullptr ? wDataSize : 0);
    m_hash.notify(wSubCmdID, pData, pData != nullptr ? wDataSize : 0);
    ++m_result.notifications;
    applyClocks();
    if (m_next >= m_log.events.size() || m_log.events[m_next].tag != SessionTag::Notify) {
        const char* where =
            m_next >= m_log.events.size() ? "the end" : TagName(m_log.events[m_next].tag);
        differ(std::string("the replay sent a notification where the recording has ") + where +
               ":\n" + CompareNotifications(kNoNotification, std::string(), wSubCmdID, mine));
        return;
    }
    const SessionEvent& e = m_log.events[m_next++];
    if (e.sub != wSubCmdID || e.bytes != mine) {
        differ("a notification differs:\n" + CompareNotifications(e.sub, e.bytes, wSubCmdID, mine));
        return;
    }
    // The view's answers to this notification.
    for (applyClocks(); m_next < m_log.events.size() && !m_failed; applyClocks()) {
        const SessionEvent& next = m_log.events[m_next];
        if (next.tag != SessionTag::Request || !next.nested) break;
        ++m_next;
        request(next);
    }
}

// A fish event is not compared at once; a difference appears at the next Hash record.
void SessionReplayer::tapFish(Fish kind, int fishId, int memberIndex, int type) {
    if (m_failed) return;
    m_hash.fish(static_cast<uint8_t>(kind), fishId, memberIndex, type);
}

}  // namespace FishSpace
