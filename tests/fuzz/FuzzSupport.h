// Shared pieces of the fuzz harnesses: a silent log, a scratch folder that
// the file utilities and the store point at, input splitting and the
// finding check.
//
// Every harness defines LLVMFuzzerTestOneInput. Under libFuzzer that is the
// whole program; in the normal test build FuzzMain.cpp adds a main() that
// replays the corpus and a fixed series of mutations.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A finding: prints the broken invariant and aborts (libFuzzer keeps the input).
#define FUZZ_ASSERT(cond)                                     \
    do {                                                      \
        if (!(cond)) ::fuzz::fail(__FILE__, __LINE__, #cond); \
    } while (0)

namespace fuzz {

[[noreturn]] void fail(const char* file, int line, const char* what);

// Drops every log line: rejections of bad input are the rules working, not findings.
void silenceLog();

// The process-wide scratch folder (under $FISH_FUZZ_SCRATCH, else /dev/shm
// when present, else the temporary directory), removed at
// exit. First use points the file utilities' search path and writable
// directory at it.
class Sandbox {
public:
    static Sandbox& get();
    const std::string& dir() const { return m_dir; }
    // Writes a file below the folder (creating sub-folders).
    void write(const std::string& name, const std::string& bytes) const;
    void remove(const std::string& name) const;
    // Opens the user-defaults store on a file in the folder (once).
    void useStore();

    ~Sandbox();

private:
    Sandbox();
    std::string m_dir;
    bool m_store = false;
};

// The input as text.
inline std::string asString(const uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Cuts the input at every `separator` into at most `count` pieces (the last
// piece keeps any further separators); missing pieces are empty.
std::vector<std::string> splitPieces(const uint8_t* data, std::size_t size,
                                     const std::string& separator, std::size_t count);

// The separator of multi-file inputs (also in every multi-file dictionary).
constexpr const char* kFileSeparator = "\n=====\n";

}  // namespace fuzz
