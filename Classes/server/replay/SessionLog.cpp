/*
 * Holds the two ends of the session file format and the running hash stored in it. SessionWriter
 * packs primitives into a buffer and hands them to a FILE it does not own. ReadSessionFile loads
 * the whole file, and a Cursor walks over it while ReadEvent decodes one record per tag. Each
 * Cursor method undoes the SessionWriter method of the same kind, so a change to one encoding must
 * be made on both sides.
 */
#include "Classes/server/replay/SessionLog.h"

#include <cstring>
#include <memory>

namespace FishSpace {

// Each byte is mixed in before the multiplication, so the result depends on the order of the bytes
// as well as on their values.
void SessionHash::add(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        m_hash ^= p[i];
        m_hash *= 1099511628211ull;
    }
}

// Hashes a 5-byte head before the data: the kind 1, then sub and size, low byte first. Sub 300
// with 14 bytes gives 1, 44, 1, 14, 0. Having the size in the head keeps the border between two
// outputs part of the hash.
void SessionHash::notify(uint16_t sub, const void* data, uint16_t size) {
    const uint8_t head[5] = {1, static_cast<uint8_t>(sub & 0xFF), static_cast<uint8_t>(sub >> 8),
                             static_cast<uint8_t>(size & 0xFF), static_cast<uint8_t>(size >> 8)};
    add(head, sizeof head);
    if (data != nullptr && size > 0) add(data, size);
    ++m_outputs;
}

// The leading 2 sets fish events apart from notifications, which start with 1. The three numbers
// are narrowed to 32 bits and hashed as they lie in memory.
void SessionHash::fish(uint8_t kind, int fishId, int memberIndex, int type) {
    const int32_t v[3] = {fishId, memberIndex, type};
    const uint8_t head[2] = {2, kind};
    add(head, sizeof head);
    add(v, sizeof v);
    ++m_outputs;
}

// --- writer -----------------------------------------------------------------

SessionWriter::SessionWriter(std::FILE* file, std::size_t capacity) : m_file(file) {
    m_buffer.resize(capacity);
}

// The FILE must still be open here, as the remaining bytes are written now. Closing it is left to
// the owner.
SessionWriter::~SessionWriter() {
    flush();
}

// Must be called before bytes are stored, because the buffer is indexed without growing by itself.
// With 10 of 16 bytes used and n = 8, the 10 go to the file first. Space is asked for per
// primitive, so a write may fall in the middle of a record.
void SessionWriter::room(std::size_t n) {
    if (m_used + n <= m_buffer.size()) return;
    flush();
    if (n > m_buffer.size()) m_buffer.resize(n);
}

void SessionWriter::byte(uint8_t v) {
    room(1);
    m_buffer[m_used++] = v;
}

void SessionWriter::varint(uint64_t v) {
    // A 64-bit value in groups of 7 bits takes at most 10 bytes.
    room(10);
    // The low 7 bits go first, and the top bit says that more follow: 300 becomes 0xAC 0x02.
    while (v >= 0x80) {
        m_buffer[m_used++] = static_cast<uint8_t>(v | 0x80);
        v >>= 7;
    }
    m_buffer[m_used++] = static_cast<uint8_t>(v);
}

void SessionWriter::svarint(int64_t v) {
    // Zigzag coding keeps small negative numbers short: 0, -1, 1, -2 become 0, 1, 2, 3. The left
    // shift is done unsigned to avoid signed overflow.
    varint((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63));
}

void SessionWriter::raw(const void* data, std::size_t size) {
    // An empty piece may come with a null pointer, which must not reach memcpy.
    if (size == 0) return;
    room(size);
    std::memcpy(&m_buffer[m_used], data, size);
    m_used += size;
}

void SessionWriter::fixed64(uint64_t v) {
    uint8_t b[8];
    // Low byte first, whatever the machine's byte order.
    for (int i = 0; i < 8; ++i) b[i] = static_cast<uint8_t>(v >> (8 * i));
    raw(b, sizeof b);
}

bool SessionWriter::flush() {
    if (m_file == nullptr) return false;
    if (m_used > 0) {
        // The failure flag is not cleared again, so an error during a write forced by room still
        // shows in the next flush result.
        if (std::fwrite(m_buffer.data(), 1, m_used, m_file) != m_used) m_failed = true;
        m_written += m_used;
        m_used = 0;
    }
    if (std::fflush(m_file) != 0) m_failed = true;
    return !m_failed;
}

// --- reader -----------------------------------------------------------------

namespace {

// Keeps a reference, so the string must outlive the cursor. Read methods return false at the end
// of the data.
class Cursor {
public:
    explicit Cursor(const std::string& data) : m_data(data) {}
    bool done() const { return m_at >= m_data.size(); }
    std::size_t at() const { return m_at; }
    bool byte(uint8_t& v) {
        if (m_at >= m_data.size()) return false;
        v = static_cast<uint8_t>(m_data[m_at++]);
        return true;
    }
    bool varint(uint64_t& v) {
        v = 0;
        // Takes at most 10 bytes, with shifts 0 to 63; a tenth byte that still announces another
        // is refused. 0xAC 0x02 gives 44 + (2 << 7) = 300.
        for (int shift = 0; shift < 64; shift += 7) {
            uint8_t b = 0;
            if (!byte(b)) return false;
            v |= static_cast<uint64_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) return true;
        }
        return false;
    }
    bool svarint(int64_t& v) {
        uint64_t u = 0;
        if (!varint(u)) return false;
        // The second operand is 0 for even u and all ones for odd u: 3 gives 1 with every bit
        // flipped, which is -2.
        v = static_cast<int64_t>((u >> 1) ^ (~(u & 1) + 1));
        return true;
    }
    bool bytes(std::size_t n, std::string& out) {
        // Compared by subtraction, since m_at + n could wrap around for a huge n.
        if (m_data.size() - m_at < n) return false;
        out.assign(m_data, m_at, n);
        m_at += n;
        return true;
    }
    bool fixed64(uint64_t& v) {
        std::string b;
        if (!bytes(8, b)) return false;
        v = 0;
        for (int i = 0; i < 8; ++i)
            v |= static_cast<uint64_t>(static_cast<uint8_t>(b[i])) << (8 * i);
        return true;
    }
    // A length-prefixed piece no longer than `limit`.
    bool piece(std::string& out, uint64_t limit) {
        uint64_t n = 0;
        // The limit is checked in 64 bits before the cast, so a huge length cannot shrink to a
        // small one.
        return varint(n) && n <= limit && bytes(static_cast<std::size_t>(n), out);
    }

private:
    const std::string& m_data;
    std::size_t m_at = 0;
};

// Decodes the fields behind a tag. False means that the data ended or that a value is out of
// range; e may then be half filled and must be dropped.
bool ReadEvent(Cursor& in, SessionTag tag, SessionEvent& e) {
    e.tag = tag;
    uint64_t u = 0;
    switch (tag) {
        case SessionTag::Frames: {
            // A run of zero frames is refused; the recorder does not write one.
            if (!in.varint(u) || u == 0) return false;
            e.count = static_cast<int64_t>(u);
            return in.svarint(e.value);
        }
        case SessionTag::Request:
        case SessionTag::Notify: {
            // Both records share one form except for the nested flag that a request has in front.
            if (tag == SessionTag::Request) {
                uint8_t nested = 0;
                if (!in.byte(nested) || nested > 1) return false;
                e.nested = nested != 0;
            }
            if (!in.varint(u) || u > 0xFFFF) return false;
            e.sub = static_cast<uint16_t>(u);
            return in.piece(e.bytes, 0xFFFF);
        }
        case SessionTag::Call: {
            uint8_t n = 0;
            if (!in.byte(e.call) || !in.byte(n) || n > 16) return false;
            e.args.resize(n);
            for (int64_t& a : e.args)
                if (!in.svarint(a)) return false;
            return true;
        }
        case SessionTag::Hash: {
            if (!in.svarint(e.value) || !in.varint(u)) return false;
            e.count = static_cast<int64_t>(u);
            return in.fixed64(e.hash);
        }
        case SessionTag::Clock:
            return in.svarint(e.value);
        case SessionTag::Content: {
            // Counts are bounded before the resize, so a damaged number cannot ask for a giant
            // allocation.
            if (!in.varint(u) || u > 100000) return false;
            e.files.resize(static_cast<std::size_t>(u));
            for (auto& [name, digest] : e.files)
                if (!in.piece(name, 4096) || !in.fixed64(digest)) return false;
            return true;
        }
        case SessionTag::Store: {
            if (!in.varint(u) || u > 100000) return false;
            e.entries.resize(static_cast<std::size_t>(u));
            for (auto& [key, value] : e.entries)
                if (!in.piece(key, 4096) || !in.piece(value, 1u << 24)) return false;
            return true;
        }
        case SessionTag::End:
            return true;
    }
    return false;
}

}  // namespace

// Events are appended and the log is not cleared, so pass a fresh one. After a failure it still
// holds the records read before the bad one.
bool ReadSessionFile(const std::string& path, SessionLog& log, std::string& error) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         &std::fclose);
    if (!file) {
        error = path + ": cannot open";
        return false;
    }
    std::string data;
    char chunk[65536];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) data.append(chunk, n);

    Cursor in(data);
    std::string magic;
    uint8_t version = 0;
    // The offset reported is where the cursor stopped, which may be inside the bad record.
    auto fail = [&](const char* reason) {
        error = path + ": offset " + std::to_string(in.at()) + ": " + reason;
        return false;
    };
    if (!in.bytes(4, magic) || std::memcmp(magic.data(), kSessionMagic, 4) != 0)
        return fail("not a recorded session");
    if (!in.byte(version) || version != kSessionVersion) return fail("unknown version");
    if (!in.svarint(log.seed) || !in.svarint(log.clockStart)) return fail("bad header");

    int64_t clock = log.clockStart;
    while (!in.done()) {
        uint8_t tag = 0;
        in.byte(tag);
        // Tags run from 1 to 9 without a gap, and Store, not End, is the highest. A new tag needs
        // this bound raised and a case in ReadEvent.
        if (tag < static_cast<uint8_t>(SessionTag::Frames) ||
            tag > static_cast<uint8_t>(SessionTag::Store))
            return fail("unknown record");
        SessionEvent e;
        if (!ReadEvent(in, static_cast<SessionTag>(tag), e)) return fail("record cut short");
        // Bytes after the End record are ignored.
        if (e.tag == SessionTag::End) break;
        if (e.tag == SessionTag::Clock) {
            // The file holds differences, the log absolute seconds: a start of 1000 with deltas 2
            // and 3 gives 1002 and 1005.
            clock += e.value;
            e.value = clock;
        }
        log.events.push_back(std::move(e));
    }
    return true;
}

}  // namespace FishSpace
