/*
 * Turns the server's tap calls into records of a session file. Frames are held back as a run of
 * equal backlog, and whichever method writes another record first calls flushFrames, which keeps
 * the file in the order of events. Clock and content changes are noticed by comparing with the
 * last noted state when a call arrives. Notifications and fish events also feed a hash that is
 * written at intervals, so a replay can be checked along the way. The tap methods do nothing
 * unless start has succeeded and finish has not yet run.
 */
#include "Classes/server/replay/SessionRecorder.h"

#include "Classes/core/ContentDigest.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/UserDefault.h"

namespace FishSpace {

bool SessionRecorder::start(const std::string& path, int64_t seed, std::string& error) {
    // Ends a session still running, whose writer points to the file about to be replaced.
    finish();
    m_file.reset(std::fopen(path.c_str(), "wb"));
    if (!m_file) {
        error = path + ": cannot write the recording";
        return false;
    }
    m_writer = std::make_unique<SessionWriter>(m_file.get(), kBufferBytes);
    m_clock = engine::clock().nowSeconds();
    // The header order must match what ReadSessionFile expects: magic, version, seed, clock.
    m_writer->raw(kSessionMagic, sizeof kSessionMagic);
    m_writer->byte(kSessionVersion);
    m_writer->svarint(seed);
    m_writer->svarint(m_clock);
    m_content = 0;
    // All ones stands for no version seen yet, so the first noteContent looks at the files.
    m_contentVersion = ~uint64_t{0};
    m_hash = SessionHash{};
    // The pending backlog needs no reset, as it is read only while frames are pending.
    m_frame = m_requests = m_pendingFrames = 0;
    SessionTap::install(this);
    return true;
}

void SessionRecorder::finish() {
    // Another recorder may have been installed since, and its tap must stay.
    if (SessionTap::installed() == this) SessionTap::install(nullptr);
    // Makes a second call harmless: start and the destructor both call this.
    if (!m_writer) return;
    flushFrames();
    tag(SessionTag::End);
    if (!m_writer->flush()) engine::log("record: writing the session failed");
    // The writer goes first because its destructor still flushes to the file.
    m_writer.reset();
    m_file.reset();
}

SessionRecorder::~SessionRecorder() {
    finish();
}

// Must run before another tag is written, or that record would land ahead of frames that came
// earlier.
void SessionRecorder::flushFrames() {
    if (m_pendingFrames == 0) return;
    tag(SessionTag::Frames);
    m_writer->varint(static_cast<uint64_t>(m_pendingFrames));
    m_writer->svarint(m_pendingBacklog);
    m_pendingFrames = 0;
}

void SessionRecorder::noteClock() {
    const int64_t now = engine::clock().nowSeconds();
    if (now == m_clock) return;
    // The pending frames ran under the old time, so they go before the Clock record. The
    // difference is signed, as the clock may be set back.
    flushFrames();
    tag(SessionTag::Clock);
    m_writer->svarint(now - m_clock);
    m_clock = now;
}

void SessionRecorder::noteContent() {
    // Most calls read no file: skip the digest unless a file was noted.
    if (ContentDigest::version() == m_contentVersion) return;
    m_contentVersion = ContentDigest::version();
    if (ContentDigest::files().empty()) return;
    const uint64_t content = ContentDigest::combined();
    // The version can move while the combined digest stays the same; then no record is needed.
    // Otherwise the full list is written, not just the new files.
    if (content == m_content) return;
    m_content = content;
    flushFrames();
    const auto& files = ContentDigest::files();
    tag(SessionTag::Content);
    m_writer->varint(files.size());
    for (const auto& [name, digest] : files) {
        m_writer->varint(name.size());
        m_writer->raw(name.data(), name.size());
        m_writer->fixed64(digest);
    }
}

void SessionRecorder::tapFrame(int backlog) {
    if (!m_writer) return;
    // Checked before the frame is counted, so a Clock record precedes the first frame that sees
    // the new time.
    noteClock();
    // Backlogs 0, 0, 0, 2 end up as two records: three frames with 0 and one with 2.
    if (m_pendingFrames > 0 && backlog != m_pendingBacklog) flushFrames();
    m_pendingBacklog = backlog;
    ++m_pendingFrames;
    ++m_frame;
}

void SessionRecorder::tapFrameDone() {
    // At frame 80 this writes second 2 with the hash of the outputs so far.
    if (!m_writer || m_frame % kSessionFramesPerSecond != 0) return;
    flushFrames();
    tag(SessionTag::Hash);
    m_writer->svarint(m_frame / kSessionFramesPerSecond);
    m_writer->varint(static_cast<uint64_t>(m_hash.outputs()));
    m_writer->fixed64(m_hash.value());
}

void SessionRecorder::tapRequest(uint16_t wSubCmdID, const void* pData, uint16_t wDataSize,
                                 bool nested) {
    if (!m_writer) return;
    // A nested request happens inside a call that has already noted the clock and the files.
    if (!nested) {
        noteClock();
        noteContent();
    }
    flushFrames();
    tag(SessionTag::Request);
    m_writer->byte(nested ? 1 : 0);
    m_writer->varint(wSubCmdID);
    // Null data is stored with length 0, so the length agrees with the bytes that follow.
    m_writer->varint(pData != nullptr ? wDataSize : 0);
    if (pData != nullptr) m_writer->raw(pData, wDataSize);
    ++m_requests;
}

void SessionRecorder::tapCall(Call call, const int64_t* args, int count) {
    if (!m_writer) return;
    noteClock();
    // Files read by the previous call (the configuration, the level's
    // tables) are known by now.
    noteContent();
    flushFrames();
    if (call == Call::Create) {
        // What the server is about to load: the record, the accounts, the locks.
        const auto store = engine::UserDefault::getInstance().entries();
        // Written ahead of the Create call, so a reader has the store in hand when it reaches that
        // call.
        tag(SessionTag::Store);
        m_writer->varint(store.size());
        for (const auto& [key, value] : store) {
            m_writer->varint(key.size());
            m_writer->raw(key.data(), key.size());
            m_writer->varint(value.size());
            m_writer->raw(value.data(), value.size());
        }
    }
    tag(SessionTag::Call);
    m_writer->byte(static_cast<uint8_t>(call));
    // The reader refuses more than 16 arguments, so count must stay within that.
    m_writer->byte(static_cast<uint8_t>(count));
    for (int i = 0; i < count; ++i) m_writer->svarint(args[i]);
}

void SessionRecorder::tapNotify(uint16_t wSubCmdID, const void* pData, uint16_t wDataSize) {
    if (!m_writer) return;
    // Hashed with the same length rule as the record, so null data counts as size 0 in both.
    m_hash.notify(wSubCmdID, pData, pData != nullptr ? wDataSize : 0);
    flushFrames();
    tag(SessionTag::Notify);
    m_writer->varint(wSubCmdID);
    m_writer->varint(pData != nullptr ? wDataSize : 0);
    if (pData != nullptr) m_writer->raw(pData, wDataSize);
}

void SessionRecorder::tapFish(Fish kind, int fishId, int memberIndex, int type) {
    if (!m_writer) return;
    // Fish events get no record of their own; a difference shows up in the next Hash record.
    m_hash.fish(static_cast<uint8_t>(kind), fishId, memberIndex, type);
}

void SessionRecorder::tapSave() {
    if (!m_writer) return;
    // Pending frames are not flushed here, so their run goes on and reaches the file with a later
    // record.
    if (!m_writer->flush()) engine::log("record: writing the session failed");
}

}  // namespace FishSpace
