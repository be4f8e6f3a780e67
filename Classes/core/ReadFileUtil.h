// ReadFileUtil: loads one data file whole and answers INI and list queries on it.
//
// Every data and configuration file of the rules goes through this reader.
// ReadFileData prefers the enciphered "<name>.vrxk" form and falls back to the
// plain name; both are found through engine::FileUtils' search paths.
//
// INI form as GetValueStr reads it:
//  - At every "[" in the data, the next strlen(section) + 2 bytes are compared
//    with "[section]"; the result decides whether the following lines belong
//    to the section, until the next "[" anywhere (one inside a value counts).
//    A header with characters after "]" still matches.
//  - In the section, each line is cut at its first "="; the part before it,
//    trimmed of spaces, tabs, CR and LF, is the key. The value is the text
//    after "=" up to the next "=" or the line end, trimmed the same way.
//  - The first line whose key matches ends the search; an empty value leaves
//    the output untouched. There is no comment syntax.
// A reader with nothing loaded answers every key as absent.
//
// Outputs are always bounded: text outputs are cut to the buffer, and the
// list readers (readSplit*) drop pieces beyond the caller's array.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ReadFileUtil {
public:
    ReadFileUtil() = default;
    ~ReadFileUtil() = default;
    ReadFileUtil(const ReadFileUtil&) = delete;
    ReadFileUtil& operator=(const ReadFileUtil&) = delete;

    // Loads "<name>.vrxk" (deciphered) or else the plain file. False, with the
    // log line "read [<name>] failt", when neither exists or the file is empty.
    bool ReadFileData(const char* name);

    // Copies the value of key in section into out (at most outSize - 1 bytes and
    // a terminator). Returns true when a non-empty value was copied; out is left
    // untouched otherwise.
    bool GetValueStr(char* out, std::size_t outSize, const char* key, const char* section) const;
    template <std::size_t N>
    bool GetValueStr(char (&out)[N], const char* key, const char* section) const {
        return GetValueStr(out, N, key, section);
    }
    // The raw value; false when the key is absent or its value empty.
    bool findValue(const char* key, const char* section, std::string& value) const;

    // The leading number of the value as atoi reads it, held to the int
    // range (never undefined); 0 when absent.
    int GetValueInt(const char* key, const char* section) const;
    // The same in 64 bits.
    long long readLongLong(const char* key, const char* section) const;
    // The value as a whole number in [lo, hi]: absent gives absent, without
    // a word; any other text (junk after the number, an overflow, a value
    // outside the range) gives fallback and one error line
    // "<file> [<section>] <key>=<value>: not a whole number from lo to hi,
    // <fallback> used".
    long long GetValueInRange(const char* key, const char* section, long long lo, long long hi,
                              long long fallback, long long absent = 0) const;
    // GetValueInRange / 100 for percent keys.
    float readPercentInRange(const char* key, const char* section, int lo, int hi,
                             int fallback) const;
    // The file loaded last (for messages).
    const std::string& fileName() const { return m_name; }
    // GetValueInt / 100: percent keys.
    float readFloat(const char* key, const char* section) const;

    // The value cut at ","; piece k is read with "%lld" into out[k], narrowed to
    // the element type. Pieces beyond capacity are dropped. Returns the number
    // of elements written (0 when the key is absent).
    int readSplitLongLong(const char* key, const char* section, int64_t* out,
                          std::size_t capacity) const;
    int readSplitLong(const char* key, const char* section, int32_t* out,
                      std::size_t capacity) const;
    int readSplitInt(const char* key, const char* section, int32_t* out,
                     std::size_t capacity) const;
    int readSplitWORD(const char* key, const char* section, uint16_t* out,
                      std::size_t capacity) const;
    int readSplitBYTE(const char* key, const char* section, uint8_t* out,
                      std::size_t capacity) const;
    template <typename T, std::size_t N>
    int readSplit(const char* key, const char* section, T (&out)[N]) const;

    // Reads a list file (plain form only) and appends each non-empty line that
    // ends with "\n" to the file list; a last line without "\n" is not taken,
    // nor a line longer than 127 characters (logged). False when the list
    // file cannot be read.
    bool ReadDirectFile(const char* listName);
    // Loads the next listed file with ReadFileData; false when the list is
    // exhausted or the file does not load. Advances either way.
    bool GetNextFileBuffer();
    // Number of the entry loaded last: the first "/"-part ending in ".dat",
    // read with atoi ("paths/12.dat" -> 12). 0 before any entry was loaded.
    int GetFileID() const;
    const std::vector<std::string>& getFileList() const { return m_fileList; }

    // Copies the next line (without its "\n") into out, cut to outSize - 1
    // bytes. At the end of the data returns false, rewinds the cursor and, when
    // bFreeAtEnd, frees the data.
    bool GetNextLine(char* out, std::size_t outSize, bool bFreeAtEnd);
    template <std::size_t N>
    bool GetNextLine(char (&out)[N], bool bFreeAtEnd) {
        return GetNextLine(out, N, bFreeAtEnd);
    }
    void resetReadIndex() { m_readIndex = 0; }

    // Frees the data, zeroes the counters and empties the file list.
    void Reset();

    // The loaded bytes (terminated by a zero byte after length) and their count.
    const char* getData() const { return m_data.c_str(); }
    std::size_t getLength() const { return m_data.size(); }

private:
    template <typename T>
    int readSplitAs(const char* key, const char* section, T* out, std::size_t capacity) const;

    std::string m_name;
    std::string m_data;
    std::size_t m_readIndex = 0;
    std::vector<std::string> m_fileList;
    std::size_t m_fileIndex = 0;
};

template <typename T, std::size_t N>
int ReadFileUtil::readSplit(const char* key, const char* section, T (&out)[N]) const {
    return readSplitAs<T>(key, section, out, N);
}
