// The list-file walk of the data loaders: ReadDirectFile, GetNextFileBuffer,
// GetFileID and GetNextLine (ReadFileUtil), and ForEachListedFile / DataLines.
//
// Input: the list file, then up to three data files, separated by
// kFileSeparator; the data files are "d/1.dat", "d/22.dat" and "e/x.dat".
// Lists naming files outside the scratch folder are not run.
#include <cstring>

#include "Classes/core/ReadFileUtil.h"
#include "Classes/fishworld/DataLines.h"
#include "FuzzSupport.h"

namespace {

const char* const kDataFiles[] = {"d/1.dat", "d/22.dat", "e/x.dat"};

bool staysInside(const std::string& list) {
    if (list.find("..") != std::string::npos) return false;
    std::size_t start = 0;
    while (start < list.size()) {
        if (list[start] == '/' || list[start] == '~') return false;
        const std::size_t nl = list.find('\n', start);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return true;
}

std::vector<std::string> splitLines(const char* data, std::size_t size) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < size) {
        const char* nl = static_cast<const char*>(std::memchr(data + start, '\n', size - start));
        const std::size_t end = nl != nullptr ? static_cast<std::size_t>(nl - data) : size;
        lines.emplace_back(data + start, end - start);
        start = end + 1;
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::silenceLog();
    fuzz::Sandbox& box = fuzz::Sandbox::get();
    const auto pieces = fuzz::splitPieces(data, size, fuzz::kFileSeparator, 4);
    if (!staysInside(pieces[0])) return 0;
    box.write("list.dat", pieces[0]);
    for (int i = 0; i < 3; ++i) box.write(kDataFiles[i], pieces[i + 1]);

    // The reader's own walk: every listed entry is short and non-empty, every
    // loaded file reads back line by line, with any buffer size.
    ReadFileUtil reader;
    FUZZ_ASSERT(reader.ReadDirectFile("list.dat"));
    const std::size_t entries = reader.getFileList().size();
    for (const std::string& entry : reader.getFileList()) {
        FUZZ_ASSERT(!entry.empty() && entry.size() <= 127);
    }
    FUZZ_ASSERT(reader.GetFileID() == 0);
    for (std::size_t i = 0; i < entries && i < 8; ++i) {
        const bool loaded = reader.GetNextFileBuffer();
        (void)reader.GetFileID();
        if (!loaded) continue;
        const std::vector<std::string> expected = splitLines(reader.getData(), reader.getLength());
        for (std::size_t bufferSize : {std::size_t{1}, std::size_t{5}, std::size_t{300}}) {
            char buffer[304];
            std::memset(buffer, 'G', sizeof(buffer));
            std::size_t n = 0;
            while (reader.GetNextLine(buffer, bufferSize, false)) {
                FUZZ_ASSERT(n < expected.size());
                const std::size_t len = std::min(expected[n].size(), bufferSize - 1);
                FUZZ_ASSERT(std::memcmp(buffer, expected[n].data(), len) == 0);
                FUZZ_ASSERT(buffer[len] == '\0');
                for (std::size_t g = bufferSize; g < sizeof(buffer); ++g) {
                    FUZZ_ASSERT(buffer[g] == 'G');
                }
                ++n;
            }
            FUZZ_ASSERT(n == expected.size());
        }
        char last[16];
        while (reader.GetNextLine(last, true)) {
        }
        FUZZ_ASSERT(reader.getLength() == 0);
    }
    FUZZ_ASSERT(!reader.GetNextFileBuffer() || entries > 8);

    // The loaders' walk: ids are positive and lines are within the format's limit.
    FishSpace::ForEachListedFile("list.dat", [](int id, FishSpace::DataLines& lines) {
        FUZZ_ASSERT(id > 0);
        std::string line;
        int count = 0;
        while (lines.Next(line)) {
            FUZZ_ASSERT(line.size() <= FishSpace::kMaxDataLine);
            FUZZ_ASSERT(lines.line() == ++count);
        }
    });
    return 0;
}
