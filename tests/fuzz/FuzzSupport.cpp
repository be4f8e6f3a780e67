/*
 * Gives the harnesses their process-wide setup and the handling of their input. The first
 * Sandbox::get() makes a uniquely named folder and points the file utilities at it, so files put
 * there by write() are what the code under test finds by bare name. The folder lives until normal
 * exit and is shared by all inputs of the process, so a file stays until it is overwritten or
 * removed.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/UserDefault.h"

namespace fuzz {

void fail(const char* file, int line, const char* what) {
    std::fprintf(stderr, "FUZZ FINDING %s:%d: %s\n", file, line, what);
    // abort() skips static destructors, so the scratch folder is left on disk after a finding.
    std::abort();
}

void silenceLog() {
    // The static initializer installs the empty sink on the first call only; harnesses can call
    // this for every input.
    static const bool done = [] {
        engine::setLogSink([](engine::LogLevel, const std::string&) {});
        return true;
    }();
    (void)done;
}

Sandbox& Sandbox::get() {
    static Sandbox sandbox;
    return sandbox;
}

Sandbox::Sandbox() {
    namespace fs = std::filesystem;
    // With an error code, a missing /dev/shm yields false instead of an exception.
    std::error_code ec;
    const char* scratch = std::getenv("FISH_FUZZ_SCRATCH");
    const fs::path base = scratch != nullptr && *scratch != '\0' ? fs::path(scratch)
                          : fs::is_directory("/dev/shm", ec)     ? fs::path("/dev/shm")
                                                                 : fs::temp_directory_path();
    std::string tmpl = (base / "fishfuzz-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the string's own writable buffer.
    const char* made = ::mkdtemp(tmpl.data());
    if (made == nullptr) fail(__FILE__, __LINE__, "mkdtemp");
    m_dir = made;
    auto& files = engine::FileUtils::getInstance();
    files.setSearchPaths({m_dir});
    files.setWritablePath(m_dir);
}

Sandbox::~Sandbox() {
    // The store is reset first because its file lies in the folder deleted next.
    if (m_store) engine::UserDefault::resetInstance();
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
}

void Sandbox::write(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path p = std::filesystem::path(m_dir) / name;
    std::error_code ec;
    // An error here is not checked directly: the open then fails, and the stream check below
    // reports it.
    std::filesystem::create_directories(p.parent_path(), ec);
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) fail(__FILE__, __LINE__, "sandbox write");
}

void Sandbox::remove(const std::string& name) const {
    std::error_code ec;
    std::filesystem::remove(std::filesystem::path(m_dir) / name, ec);
}

void Sandbox::useStore() {
    if (m_store) return;
    m_store = true;
    engine::UserDefault::resetInstance(m_dir + "/UserDefault.sqlite");
}

std::vector<std::string> splitPieces(const uint8_t* data, std::size_t size,
                                     const std::string& separator, std::size_t count) {
    std::vector<std::string> pieces;
    const std::string all = asString(data, size);
    std::size_t start = 0;
    // Stops one short of count so the last piece takes the rest: with count 2, "a", "b" and "c"
    // joined by separators give "a" and "b<sep>c".
    while (pieces.size() + 1 < count) {
        const std::size_t at = all.find(separator, start);
        if (at == std::string::npos) break;
        pieces.push_back(all.substr(start, at - start));
        start = at + separator.size();
    }
    pieces.push_back(all.substr(start));
    // Pads with empty strings, so callers may index every piece up to count - 1.
    pieces.resize(count);
    return pieces;
}

}  // namespace fuzz
