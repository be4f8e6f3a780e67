/*
 * Holds one file as raw text and answers each query by scanning that text from the top, with no
 * parsed index in between. findValue is the one search behind the text, integer, range, percent
 * and list getters, which differ only in how they convert the string it finds. For a batch,
 * ReadDirectFile collects names, GetNextFileBuffer loads them in turn through ReadFileData, and
 * GetFileID reads a number out of the entry taken last. A new load replaces the text and rewinds
 * the cursor of GetNextLine, so answers always concern the latest load.
 */
#include "Classes/core/ReadFileUtil.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Classes/core/ContentDigest.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/NumberText.h"
#include "engine/platform/VrxkFile.h"

namespace {

// Longest accepted entry of a list file.
constexpr std::size_t kMaxListLine = 127;

bool isTrimmed(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Narrows the view without copying, so the result still points into the caller's text and lives no
// longer than it. Text made only of blanks comes back empty.
std::string_view trim(std::string_view s) {
    while (!s.empty() && isTrimmed(s.front())) s.remove_prefix(1);
    while (!s.empty() && isTrimmed(s.back())) s.remove_suffix(1);
    return s;
}

// A name counts as found when the lookup returns something other than the name.
bool lookUp(const std::string& name, std::string& path) {
    path = engine::FileUtils::getInstance().fullPathForFilename(name);
    return !path.empty() && path != name;
}

// Copies src into out[0..outSize), always terminated; cut when too long.
void copyBounded(char* out, std::size_t outSize, std::string_view src) {
    // Must come first: with outSize 0 the subtraction below would wrap to a huge size and the copy
    // would run past out.
    if (out == nullptr || outSize == 0) return;
    // One byte is kept for the terminator: with outSize 4, "abcdef" is stored as "abc".
    std::size_t n = src.size() < outSize - 1 ? src.size() : outSize - 1;
    std::memcpy(out, src.data(), n);
    out[n] = '\0';
}

}  // namespace

bool ReadFileUtil::ReadFileData(const char* name) {
    // Cleared before the name is even looked at, so a failed load leaves an empty reader and not
    // the values of the previous file.
    m_data.clear();
    m_readIndex = 0;
    if (name == nullptr) return false;
    // Set before the load is tried, so fileName() names the file asked for last even when it could
    // not be read.
    m_name = name;
    const bool loaded = engine::readFilePreferVrxk(name, m_data);
    if (!loaded || m_data.empty()) {
        m_data.clear();
        engine::log("read [%s] failt", name);
        return false;
    }
    ContentDigest::note(name, m_data);
    return true;
}

// A linear search over the loaded text, repeated on each call. value is written only on success,
// so the getters can tell an absent key from a found one by the result alone.
bool ReadFileUtil::findValue(const char* key, const char* section, std::string& value) const {
    if (key == nullptr || section == nullptr || m_data.empty()) return false;
    const std::string header = std::string("[") + section + "]";
    const std::string_view wanted = key;
    const std::string_view data = m_data;

    bool inSection = false;
    std::size_t lineStart = 0;
    while (lineStart < data.size()) {
        std::size_t lineEnd = data.find('\n', lineStart);
        // The last line may lack its "\n"; it then runs to the end of the data.
        if (lineEnd == std::string_view::npos) lineEnd = data.size();
        const std::string_view line = data.substr(lineStart, lineEnd - lineStart);

        // Every "[" on the line re-decides the section, comparing exactly
        // strlen(section) + 2 bytes from it (they may run past the line end).
        for (std::size_t at = line.find('['); at != std::string_view::npos;
             at = line.find('[', at + 1)) {
            // Runs before the key test, so a "[" inside a value affects its own line too: in
            // section s the line "k=[x" switches the section off and k is not found there. With
            // several brackets on a line the last one decides. Near the end of the data, compare
            // takes fewer bytes, which cannot equal the header.
            inSection = data.compare(lineStart + at, header.size(), header) == 0;
        }

        if (inSection) {
            const std::size_t eq = line.find('=');
            if (eq != std::string_view::npos && trim(line.substr(0, eq)) == wanted) {
                std::string_view rest = line.substr(eq + 1);
                const std::size_t nextEq = rest.find('=');
                // A second "=" ends the value: "k=a=b" gives "a".
                if (nextEq != std::string_view::npos) rest = rest.substr(0, nextEq);
                rest = trim(rest);
                // An empty value ends the whole search, so a later duplicate of the key is not
                // tried and callers see the key as absent.
                if (rest.empty()) return false;
                value.assign(rest.data(), rest.size());
                return true;
            }
        }
        lineStart = lineEnd + 1;
    }
    return false;
}

// Goes through a local string so that out keeps its content when nothing is found; callers that
// want an empty text must clear out beforehand. A value cut to fit still returns true.
bool ReadFileUtil::GetValueStr(char* out, std::size_t outSize, const char* key,
                               const char* section) const {
    std::string value;
    if (!findValue(key, section, value)) return false;
    copyBounded(out, outSize, value);
    return true;
}

namespace {

// The leading number of text as atoi reads it ("12abc" -> 12, junk -> 0),
// but held to [lo, hi] instead of undefined on overflow.
long long leadingNumber(const char* text, long long lo, long long hi) {
    errno = 0;
    // On overflow strtoll itself returns the nearest 64-bit limit, which the clamp then brings
    // into the caller's range: "3000000000" read as an int becomes 2147483647.
    const long long v = std::strtoll(text, nullptr, 10);
    return std::min(std::max(v, lo), hi);
}

}  // namespace

int ReadFileUtil::GetValueInt(const char* key, const char* section) const {
    std::string value;
    if (!findValue(key, section, value)) return 0;
    return static_cast<int>(leadingNumber(value.c_str(), INT_MIN, INT_MAX));
}

long long ReadFileUtil::readLongLong(const char* key, const char* section) const {
    std::string value;
    if (!findValue(key, section, value)) return 0;
    return leadingNumber(value.c_str(), LLONG_MIN, LLONG_MAX);
}

// Neither absent nor fallback is checked against lo and hi; they are returned just as the caller
// gave them.
long long ReadFileUtil::GetValueInRange(const char* key, const char* section, long long lo,
                                        long long hi, long long fallback, long long absent) const {
    std::string value;
    if (!findValue(key, section, value)) return absent;
    long long v = 0;
    if (engine::parseWholeNumber(value, lo, hi, v)) return v;
    engine::logLine(engine::LogLevel::Error,
                    "%s [%s] %s=%s: not a whole number from %lld to %lld, %lld used",
                    m_name.c_str(), section, key, value.c_str(), lo, hi, fallback);
    return fallback;
}

// lo, hi and fallback are whole percents, not fractions: a value of "25" returns 0.25 and a
// fallback of 10 returns 0.1. An absent key gives 0.
float ReadFileUtil::readPercentInRange(const char* key, const char* section, int lo, int hi,
                                       int fallback) const {
    return static_cast<float>(GetValueInRange(key, section, lo, hi, fallback)) / 100.0f;
}

// The value is read as an integer before the division, so decimals are lost: "12.5" gives 0.12.
float ReadFileUtil::readFloat(const char* key, const char* section) const {
    return static_cast<float>(GetValueInt(key, section)) / 100.0f;
}

// Shared by the typed readers and by the header's readSplit. Numbers are parsed in 64 bits and
// then narrowed by a plain cast with no range check: 300 stored in a uint8_t becomes 44. Callers
// that need a limit must read wide and test it themselves.
template <typename T>
int ReadFileUtil::readSplitAs(const char* key, const char* section, T* out,
                              std::size_t capacity) const {
    std::string value;
    if (out == nullptr || !findValue(key, section, value)) return 0;
    std::size_t written = 0;
    std::size_t start = 0;
    // "<=" lets an empty piece after a trailing comma count: "1,2," has size 4, so start 4 still
    // yields a third, empty piece, and start 5 then ends the loop.
    while (start <= value.size() && written < capacity) {
        std::size_t comma = value.find(',', start);
        if (comma == std::string::npos) comma = value.size();
        const std::string piece = value.substr(start, comma - start);
        // A piece that is not a number leaves its element as it was; one
        // beyond 64 bits is held at the limit rather than undefined.
        const char* begin = piece.c_str();
        char* end = nullptr;
        const long long number = std::strtoll(begin, &end, 10);
        if (end != begin) out[written] = static_cast<T>(number);
        // Counts skipped pieces as well, so positions stay aligned: "5,,7" into zeros gives 5, 0,
        // 7 and returns 3.
        ++written;
        start = comma + 1;
    }
    return static_cast<int>(written);
}

// The template body is in this source file, so other units can link only against the element types
// instantiated here; readSplit with another type needs its own line.
template int ReadFileUtil::readSplitAs<int64_t>(const char*, const char*, int64_t*,
                                                std::size_t) const;
template int ReadFileUtil::readSplitAs<int32_t>(const char*, const char*, int32_t*,
                                                std::size_t) const;
template int ReadFileUtil::readSplitAs<uint16_t>(const char*, const char*, uint16_t*,
                                                 std::size_t) const;
template int ReadFileUtil::readSplitAs<uint8_t>(const char*, const char*, uint8_t*,
                                                std::size_t) const;

int ReadFileUtil::readSplitLongLong(const char* key, const char* section, int64_t* out,
                                    std::size_t capacity) const {
    return readSplitAs(key, section, out, capacity);
}

int ReadFileUtil::readSplitLong(const char* key, const char* section, int32_t* out,
                                std::size_t capacity) const {
    return readSplitAs(key, section, out, capacity);
}

int ReadFileUtil::readSplitInt(const char* key, const char* section, int32_t* out,
                               std::size_t capacity) const {
    return readSplitAs(key, section, out, capacity);
}

int ReadFileUtil::readSplitWORD(const char* key, const char* section, uint16_t* out,
                                std::size_t capacity) const {
    return readSplitAs(key, section, out, capacity);
}

int ReadFileUtil::readSplitBYTE(const char* key, const char* section, uint8_t* out,
                                std::size_t capacity) const {
    return readSplitAs(key, section, out, capacity);
}

// Appends to the list and leaves the position alone, so several list files can be chained; only
// Reset empties the list.
bool ReadFileUtil::ReadDirectFile(const char* listName) {
    if (listName == nullptr) return false;
    std::string path;
    std::string text;
    if (!lookUp(listName, path) || !engine::FileUtils::getInstance().readFile(path, text)) {
        engine::log("read [%s] failt", listName);
        return false;
    }
    std::size_t start = 0;
    int lineNo = 0;
    for (std::size_t nl = text.find('\n'); nl != std::string::npos;
         start = nl + 1, nl = text.find('\n', start)) {
        // Counted before empty lines are skipped, so the logged number matches the line in the
        // file.
        ++lineNo;
        const std::size_t len = nl - start;
        if (len == 0) continue;
        if (len > kMaxListLine) {
            engine::log("%s line %d: entry longer than %zu characters skipped", listName, lineNo,
                        kMaxListLine);
            continue;
        }
        m_fileList.emplace_back(text, start, len);
    }
    return true;
}

bool ReadFileUtil::GetNextFileBuffer() {
    if (m_fileIndex >= m_fileList.size()) return false;
    // Advances before loading, so a file that fails is passed over by the next call and GetFileID
    // refers to it. The reference stays valid because ReadFileData does not touch m_fileList.
    const std::string& name = m_fileList[m_fileIndex++];
    return ReadFileData(name.c_str());
}

int ReadFileUtil::GetFileID() const {
    // m_fileIndex points one past the entry taken last, hence the - 1 below; at 0 that would wrap.
    if (m_fileIndex == 0 || m_fileIndex > m_fileList.size()) return 0;
    const std::string_view entry = m_fileList[m_fileIndex - 1];
    std::size_t start = 0;
    while (start <= entry.size()) {
        std::size_t slash = entry.find('/', start);
        if (slash == std::string_view::npos) slash = entry.size();
        const std::string_view part = entry.substr(start, slash - start);
        // The length test keeps size() - 4 from wrapping on short parts.
        if (part.size() >= 4 && part.substr(part.size() - 4) == ".dat") {
            // The number stops at the first "." (or any other non-digit).
            return static_cast<int>(leadingNumber(std::string(part).c_str(), INT_MIN, INT_MAX));
        }
        start = slash + 1;
    }
    return 0;
}

// An empty line returns true with empty text, so the result, not the text, marks the end.
bool ReadFileUtil::GetNextLine(char* out, std::size_t outSize, bool bFreeAtEnd) {
    if (m_readIndex >= m_data.size()) {
        if (bFreeAtEnd) {
            m_data.clear();
            m_data.shrink_to_fit();
        }
        resetReadIndex();
        return false;
    }
    std::size_t end = m_data.find('\n', m_readIndex);
    if (end == std::string::npos) end = m_data.size();
    copyBounded(out, outSize, std::string_view(m_data).substr(m_readIndex, end - m_readIndex));
    // May land one past the size when the last line has no "\n"; the ">=" above covers that. A
    // closing "\n" yields no extra empty line.
    m_readIndex = end + 1;
    return true;
}

// m_name is kept, so fileName() still gives the last name after a reset.
void ReadFileUtil::Reset() {
    m_data.clear();
    m_data.shrink_to_fit();
    m_readIndex = 0;
    m_fileList.clear();
    m_fileIndex = 0;
}
