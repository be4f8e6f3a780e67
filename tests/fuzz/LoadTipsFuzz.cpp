// The loading-screen tips ("loadtips_*.conf"): any bytes give a list of
// single-line tips.
//
// Input: the file.
#include "Classes/shell/screens/LoadTips.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::silenceLog();
    fuzz::Sandbox::get().write("loadtips_en.conf", fuzz::asString(data, size));
    const std::vector<std::string> tips = LoadTips::read("loadtips_en.conf");
    for (const std::string& tip : tips) {
        FUZZ_ASSERT(!tip.empty());
        FUZZ_ASSERT(tip.find('\n') == std::string::npos);
    }
    return 0;
}
