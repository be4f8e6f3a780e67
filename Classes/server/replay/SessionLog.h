// SessionLog: the file form of a recorded session and its in-memory reading.
//
// A file starts with the magic "FRPL", a version byte, the seed and the
// clock's start second; then records, each a tag byte and varint fields
// (signed values zigzag-coded):
//   Frames   count, backlog           count frames stepped with that backlog
//   Request  nested, sub, size, bytes a request as it reached the server
//   Call     kind, n, n args          another outside call (SessionTap::Call)
//   Notify   sub, size, bytes         a notification (sub 0: a score event)
//   Hash     second, outputs, hash    running hash of all outputs so far
//   Clock    delta seconds            the clock moved before the next call
//   Content  n, n x (name, digest)    the data files read so far
//   Store    n, n x (key, value)      the key-value store as the server is created
//   End
// Records appear in the order things happened, so a notification follows the
// Frames or Request record whose call sent it, and a nested request follows
// the notification it answered.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace FishSpace {

enum class SessionTag : uint8_t {
    Frames = 1,
    Request = 2,
    Call = 3,
    Notify = 4,
    Hash = 5,
    Clock = 6,
    Content = 7,
    End = 8,
    Store = 9,
};

constexpr char kSessionMagic[4] = {'F', 'R', 'P', 'L'};
constexpr uint8_t kSessionVersion = 1;
// Frames per second of play: one Hash record each.
constexpr int kSessionFramesPerSecond = 40;

struct SessionEvent {
    SessionTag tag = SessionTag::End;
    int64_t count = 0;          // Frames: frames; Hash: outputs so far
    int64_t value = 0;          // Frames: backlog; Hash: second; Clock: absolute seconds
    uint16_t sub = 0;           // Request, Notify
    bool nested = false;        // Request
    uint8_t call = 0;           // Call
    uint64_t hash = 0;          // Hash
    std::string bytes;          // Request, Notify
    std::vector<int64_t> args;  // Call
    std::vector<std::pair<std::string, uint64_t>> files;       // Content
    std::vector<std::pair<std::string, std::string>> entries;  // Store
};

struct SessionLog {
    int64_t seed = 0;
    int64_t clockStart = 0;
    std::vector<SessionEvent> events;
};

// The running hash of a session's outputs: notifications, score events and
// the fish world's spawns and removals, in order.
class SessionHash {
public:
    void notify(uint16_t sub, const void* data, uint16_t size);
    void fish(uint8_t kind, int fishId, int memberIndex, int type);
    uint64_t value() const { return m_hash; }
    int64_t outputs() const { return m_outputs; }

private:
    void add(const void* data, std::size_t size);
    uint64_t m_hash = 1469598103934665603ull;
    int64_t m_outputs = 0;
};

// Reads a whole session file; false with a reason (file, offset) when it is
// not one or is cut short. A file cut at a record boundary without End is
// read up to there (a game that was killed).
bool ReadSessionFile(const std::string& path, SessionLog& log, std::string& error);

// Appends records to a pre-sized buffer and writes it out when asked or when
// it fills; nothing is allocated after construction unless a single record
// is larger than the buffer.
class SessionWriter {
public:
    SessionWriter(std::FILE* file, std::size_t capacity);
    ~SessionWriter();
    SessionWriter(const SessionWriter&) = delete;
    SessionWriter& operator=(const SessionWriter&) = delete;

    void byte(uint8_t v);
    void varint(uint64_t v);
    void svarint(int64_t v);
    void raw(const void* data, std::size_t size);
    void fixed64(uint64_t v);
    // Writes the buffer to the file (and flushes the stream); false on an error.
    bool flush();
    bool failed() const { return m_failed; }
    std::size_t written() const { return m_written; }

private:
    void room(std::size_t n);
    std::FILE* m_file;
    std::vector<uint8_t> m_buffer;
    std::size_t m_used = 0;
    std::size_t m_written = 0;
    bool m_failed = false;
};

}  // namespace FishSpace
