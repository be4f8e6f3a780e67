// Walking the data files named by a list file, line by line, with line numbers.
//
// Every loader of the fish world (paths, scripts, line-ups, swatches) reads a
// list file of data-file names and then each named file as text lines. This
// helper does the walking once, so that every rejection names its file and line.
#pragma once

#include <functional>
#include <string>

class ReadFileUtil;

namespace FishSpace {

// Longest data line the formats allow; longer lines are cut (and logged).
constexpr std::size_t kMaxDataLine = 255;

// The lines of one loaded data file.
class DataLines {
public:
    DataLines(ReadFileUtil& reader, const std::string& name) : m_reader(reader), m_name(name) {}
    // Next line without its "\n"; false at the end of the data.
    bool Next(std::string& line);
    // Number (1-based) of the line returned last.
    int line() const { return m_line; }
    const std::string& file() const { return m_name; }

private:
    ReadFileUtil& m_reader;
    const std::string& m_name;
    int m_line = 0;
    // Well above the format's limit, so that an overlong line is seen (and
    // reported) instead of being cut silently by the reader.
    char m_buffer[1024];
};

// Reads the list file and calls onFile(id, lines) for every listed file that
// loads. The id comes from the file name ("paths/12.dat" -> 12); a name
// without a positive id is logged and skipped. Missing files are logged by
// the reader.
void ForEachListedFile(const char* listName,
                       const std::function<void(int id, DataLines& lines)>& onFile);

}  // namespace FishSpace
