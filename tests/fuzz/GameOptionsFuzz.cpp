// The fishgame command line: any words either parse into options inside
// their ranges or are refused with one line.
//
// Input: the arguments, separated by NUL bytes.
#include <cmath>

#include "FuzzSupport.h"
#include "apps/fishgame/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::vector<std::string> words{"fishgame"};
    std::string word;
    for (std::size_t i = 0; i < size && words.size() < 64; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word.push_back(static_cast<char>(data[i]));
        }
    }
    if (!word.empty()) words.push_back(word);
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    GameOptions o;
    std::string error;
    if (parseOptions(static_cast<int>(argv.size()), argv.data(), o, error)) {
        FUZZ_ASSERT(error.empty());
        FUZZ_ASSERT(std::isfinite(o.seconds) && o.seconds >= kMinSeconds &&
                    o.seconds <= kMaxSeconds);
        FUZZ_ASSERT(std::isfinite(o.screenshotEvery) && o.screenshotEvery >= 0 &&
                    o.screenshotEvery <= kMaxSeconds);
        FUZZ_ASSERT(!o.outDir.empty());
        FUZZ_ASSERT(o.width >= 64 && o.height >= 64);
    } else {
        FUZZ_ASSERT(!error.empty() && error.find('\n') == std::string::npos);
    }
    return 0;
}
