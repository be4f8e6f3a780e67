// SessionReplayer: plays a recorded session on the rules server headless and
// checks that the server says exactly what it said when it was recorded.
//
// Before run(): the process has the game's content on its search paths and
// a fresh writable directory; no server exists yet. run() fills the
// key-value store from the recording, fixes the seed and a test clock at the
// recorded second, installs itself as the session tap and replays every
// record: the same outside calls, the requests at their frames (a nested one
// right after the notification it answered), each notification compared
// byte for byte and each second's running hash compared. It stops at the
// first difference and describes it: the frame, the second, which
// notification, both sides decoded field by field. Data files whose digests
// differ from the recording are listed as a warning.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "Classes/core/SessionTap.h"
#include "Classes/server/replay/SessionLog.h"

namespace FishSpace {

struct ReplayResult {
    bool match = false;
    int64_t frames = 0;
    int64_t requests = 0;
    int64_t notifications = 0;
    int64_t seconds = 0;  // hashes compared
    uint64_t hash = 0;    // the replay's running hash at the end
    std::string report;   // the first difference, empty on a match
    std::string content;  // data files that differ from the recording
};

class SessionReplayer final : public SessionTap {
public:
    explicit SessionReplayer(const SessionLog& log) : m_log(log) {}
    ReplayResult run();

    // Puts the rules' process-wide state back to that of a fresh process: no
    // server, the world tables, catalogue and lock tables empty, the
    // configuration read again with empty pools, no fixed seed, no digests.
    // For running several sessions in one process (tests, tools).
    static void ResetProcessState();

    void tapFrame(int) override {}
    void tapFrameDone() override { ++m_frame; }
    void tapRequest(uint16_t, const void*, uint16_t, bool) override {}
    void tapCall(Call, const int64_t*, int) override {}
    void tapNotify(uint16_t wSubCmdID, const void* pData, uint16_t wDataSize) override;
    void tapFish(Fish kind, int fishId, int memberIndex, int type) override;
    void tapSave() override {}

private:
    // Runs the record at m_next (top level); false once a difference is found.
    bool step();
    void request(const SessionEvent& e);
    void call(const SessionEvent& e);
    void content(const SessionEvent& e);
    void applyClocks();
    void differ(const std::string& what);

    const SessionLog& m_log;
    std::size_t m_next = 0;
    SessionHash m_hash;
    ReplayResult m_result;
    int64_t m_frame = 0;
    bool m_failed = false;
    std::set<std::string> m_differingFiles;
};

}  // namespace FishSpace
