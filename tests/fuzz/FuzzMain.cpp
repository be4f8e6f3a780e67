// Replay driver of the normal test build: a harness without libFuzzer.
//
//   fuzz_<target> <corpus dir> [dictionary] [mutations]   corpus, then mutations
//   fuzz_<target> <file>...                               just those inputs
//
// The mutations are deterministic (fixed seed): each takes a corpus entry and
// applies a few byte flips, inserts, deletes, copies, splices and dictionary
// tokens, the way libFuzzer would, so CI runs the same inputs every time.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

// Mutation positions and choices (test machinery, not game randomness).
class SplitMix {
public:
    explicit SplitMix(uint64_t seed) : m_state(seed) {}
    uint64_t next() {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::size_t below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(next() % n); }

private:
    uint64_t m_state;
};

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Tokens of a libFuzzer dictionary: name="text" lines with \\, \" and \xNN escapes.
std::vector<std::string> readDictionary(const fs::path& p) {
    std::vector<std::string> tokens;
    std::ifstream in(p);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t open = line.find('"');
        const std::size_t close = line.rfind('"');
        if (line.empty() || line[0] == '#' || open == std::string::npos || close <= open) continue;
        std::string token;
        for (std::size_t i = open + 1; i < close; ++i) {
            if (line[i] != '\\' || i + 1 >= close) {
                token += line[i];
            } else if (line[i + 1] == 'x' && i + 3 < close && hexValue(line[i + 2]) >= 0 &&
                       hexValue(line[i + 3]) >= 0) {
                token += static_cast<char>(hexValue(line[i + 2]) * 16 + hexValue(line[i + 3]));
                i += 3;
            } else {
                token += line[++i];
            }
        }
        if (!token.empty()) tokens.push_back(token);
    }
    return tokens;
}

void run(const std::string& input) {
    // A private copy of exactly the input's size, so reading past it is seen.
    std::vector<uint8_t> bytes(input.begin(), input.end());
    LLVMFuzzerTestOneInput(bytes.empty() ? nullptr : bytes.data(), bytes.size());
}

std::string mutate(SplitMix& rng, const std::vector<std::string>& corpus,
                   const std::vector<std::string>& dict, std::size_t maxSize) {
    static const char kInteresting[] = {'\0', '\n', '\r', '=', ',', '|', '[',    ']',    '(', ')',
                                        '{',  '}',  '-',  '<', '>', '"', '\xff', '\x7f', '9', ' '};
    std::string s = corpus.empty() ? std::string() : corpus[rng.below(corpus.size())];
    const std::size_t steps = 1 + rng.below(4);
    for (std::size_t k = 0; k < steps; ++k) {
        const std::size_t pos = rng.below(s.size() + 1);
        switch (rng.below(9)) {
            case 0:  // flip a bit
                if (!s.empty()) s[rng.below(s.size())] ^= static_cast<char>(1u << rng.below(8));
                break;
            case 1:  // a random byte
                if (!s.empty()) s[rng.below(s.size())] = static_cast<char>(rng.next());
                break;
            case 2:  // insert a structural byte
                s.insert(pos, 1, kInteresting[rng.below(sizeof(kInteresting))]);
                break;
            case 3:  // delete a range
                if (!s.empty()) s.erase(rng.below(s.size()), 1 + rng.below(16));
                break;
            case 4:  // insert a dictionary token
                if (!dict.empty()) s.insert(pos, dict[rng.below(dict.size())]);
                break;
            case 5:  // overwrite with a dictionary token
                if (!dict.empty()) {
                    const std::string& t = dict[rng.below(dict.size())];
                    s.replace(pos, std::min(t.size(), s.size() - pos), t);
                }
                break;
            case 6:  // copy a range elsewhere
                if (!s.empty()) {
                    const std::size_t from = rng.below(s.size());
                    const std::string part = s.substr(from, 1 + rng.below(64));
                    s.insert(rng.below(s.size() + 1), part);
                }
                break;
            case 7:  // splice with another entry
                if (!corpus.empty()) {
                    const std::string& other = corpus[rng.below(corpus.size())];
                    s = s.substr(0, pos) + other.substr(rng.below(other.size() + 1));
                }
                break;
            default:  // a long run of digits or of one byte
                s.insert(pos, 1 + rng.below(40), rng.below(2) ? '9' : s.empty() ? 'A' : s[0]);
                break;
        }
        if (s.size() > maxSize) s.resize(maxSize);
    }
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <corpus dir> [dictionary] [mutations] | <file>...\n",
                     argv[0]);
        return 2;
    }
    std::error_code ec;
    if (!fs::is_directory(argv[1], ec)) {
        for (int i = 1; i < argc; ++i) run(readFile(argv[i]));
        std::printf("ran %d input(s)\n", argc - 1);
        return 0;
    }

    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(argv[1], ec)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    std::vector<std::string> corpus;
    std::size_t largest = 0;
    for (const fs::path& p : files) {
        corpus.push_back(readFile(p));
        largest = std::max(largest, corpus.back().size());
        run(corpus.back());
    }
    const std::vector<std::string> dict =
        argc > 2 && argv[2][0] != '\0' ? readDictionary(argv[2]) : std::vector<std::string>();
    const long mutations = argc > 3 ? std::atol(argv[3]) : 2000;

    SplitMix rng(0x6F15C0DEull);
    const std::size_t maxSize = std::max<std::size_t>(4096, largest * 2);
    for (long i = 0; i < mutations; ++i) run(mutate(rng, corpus, dict, maxSize));
    std::printf("replayed %zu corpus file(s) and %ld mutation(s), %zu dictionary token(s)\n",
                corpus.size(), mutations, dict.size());
    return 0;
}
