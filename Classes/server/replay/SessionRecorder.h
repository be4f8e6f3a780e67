// SessionRecorder: records a game session for an exact replay (fishreplay).
//
// Installed as the server's session tap before the server is created, it
// writes the seed and the clock, a snapshot of the key-value store as the
// server is created, then every outside call the server receives (frames run-length coded, requests
// with their bytes, level start and end, credits), every notification, the data files read, and
// once per second of play (40 frames) the running hash of everything the server told the view.
// Records go into a buffer sized once at start and reach the file at the server's 5-s save, when
// the buffer is full, and at the end, so steady play allocates nothing. The seed must be the one
// the server uses (FishesManageServer::SetFixedSeed).
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "Classes/core/SessionTap.h"
#include "Classes/server/replay/SessionLog.h"

namespace FishSpace {

class SessionRecorder final : public SessionTap {
public:
    // Buffer of the records between two saves.
    static constexpr std::size_t kBufferBytes = 256 * 1024;

    // Opens `path` (replacing it) and writes the header; installs itself as
    // the tap. False with a reason when the file cannot be written.
    bool start(const std::string& path, int64_t seed, std::string& error);
    // Writes the end record, closes the file, uninstalls. Also on destruction.
    void finish();
    ~SessionRecorder() override;

    bool recording() const { return m_writer != nullptr; }
    int64_t frames() const { return m_frame; }
    int64_t requests() const { return m_requests; }
    uint64_t hash() const { return m_hash.value(); }

    void tapFrame(int backlog) override;
    void tapFrameDone() override;
    void tapRequest(uint16_t wSubCmdID, const void* pData, uint16_t wDataSize,
                    bool nested) override;
    void tapCall(Call call, const int64_t* args, int count) override;
    void tapNotify(uint16_t wSubCmdID, const void* pData, uint16_t wDataSize) override;
    void tapFish(Fish kind, int fishId, int memberIndex, int type) override;
    void tapSave() override;

private:
    void flushFrames();
    void noteClock();
    void noteContent();
    void tag(SessionTag t) { m_writer->byte(static_cast<uint8_t>(t)); }

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> m_file{nullptr, &std::fclose};
    std::unique_ptr<SessionWriter> m_writer;
    SessionHash m_hash;
    int64_t m_frame = 0;
    int64_t m_requests = 0;
    int64_t m_pendingFrames = 0;
    int64_t m_pendingBacklog = 0;
    int64_t m_clock = 0;
    uint64_t m_content = 0;
    uint64_t m_contentVersion = 0;
};

}  // namespace FishSpace
