// ContentDigest: what the rules' data files held, as this process read them.
//
// Every file the INI and list reader loads is noted here with a 64-bit
// digest of its bytes (FNV-1a). A session recording stores the table, so a
// replay on other content names the files that differ. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

class ContentDigest {
public:
    // FNV-1a over bytes, continuing from `hash`.
    static uint64_t fnv1a(std::string_view bytes, uint64_t hash = kFnvOffset);
    static constexpr uint64_t kFnvOffset = 1469598103934665603ull;

    // The file `name` was read with these bytes (the last read wins).
    static void note(const std::string& name, std::string_view bytes);
    // Every file read so far, by name.
    static const std::map<std::string, uint64_t>& files();
    // One digest of the whole table (names and digests, names ascending).
    static uint64_t combined();
    // Counts the notes: a cheap test of whether the table may have changed.
    static uint64_t version();
    static void clear();
};
