/*
 * Feeds the lines of each file named in a list to a callback, numbering them so that messages can
 * point at their source. One ReadFileUtil serves both the list and the file being read, and its
 * position moves on with each file. The DataLines passed to the callback is therefore good only
 * during that call.
 */
#include "Classes/fishworld/DataLines.h"

#include "Classes/core/ReadFileUtil.h"
#include "engine/platform/Log.h"

namespace FishSpace {

bool DataLines::Next(std::string& line) {
    // The reader always terminates what it copies, so the buffer needs no
    // clearing between lines.
    if (!m_reader.GetNextLine(m_buffer, false)) return false;
    ++m_line;
    line.assign(m_buffer);
    if (line.size() > kMaxDataLine) {
        engine::log("%s line %d: line longer than %zu characters cut", m_name.c_str(), m_line,
                    kMaxDataLine);
        line.resize(kMaxDataLine);
    }
    return true;
}

void ForEachListedFile(const char* listName,
                       const std::function<void(int id, DataLines& lines)>& onFile) {
    ReadFileUtil reader;
    if (!reader.ReadDirectFile(listName)) return;
    const std::size_t count = reader.getFileList().size();
    for (std::size_t i = 0; i < count; ++i) {
        // DataLines keeps a reference to this string, so the copy has to outlive the callback.
        const std::string name = reader.getFileList()[i];
        if (!reader.GetNextFileBuffer()) continue;
        const int id = reader.GetFileID();
        if (id <= 0) {
            engine::log("%s entry %zu: no positive id in file name %s, skipped", listName, i + 1,
                        name.c_str());
            continue;
        }
        DataLines lines(reader, name);
        onFile(id, lines);
    }
}

}  // namespace FishSpace
