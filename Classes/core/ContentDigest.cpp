/*
 * Keeps one process-wide table of file digests that note() fills and combined() folds into one
 * value; note() and clear() both advance the version.
 */
#include "Classes/core/ContentDigest.h"

namespace {

// Built on first use, so a note made during static initialisation finds a constructed map.
std::map<std::string, uint64_t>& table() {
    static std::map<std::string, uint64_t> files;
    return files;
}

uint64_t g_version = 0;

}  // namespace

uint64_t ContentDigest::fnv1a(std::string_view bytes, uint64_t hash) {
    for (const char c : bytes) {
        // Without the cast, bytes above 127 could sign-extend and change the digest.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

void ContentDigest::note(const std::string& name, std::string_view bytes) {
    table()[name] = fnv1a(bytes);
    ++g_version;
}

uint64_t ContentDigest::version() {
    return g_version;
}

const std::map<std::string, uint64_t>& ContentDigest::files() {
    return table();
}

uint64_t ContentDigest::combined() {
    uint64_t hash = kFnvOffset;
    // Map order makes the result independent of the order in which files were noted.
    for (const auto& [name, digest] : table()) {
        hash = fnv1a(name, hash);
        const std::string_view bytes(reinterpret_cast<const char*>(&digest), sizeof digest);
        hash = fnv1a(bytes, hash);
    }
    return hash;
}

void ContentDigest::clear() {
    table().clear();
    ++g_version;
}
