#include "tools/vrxk/VrxkTool.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/platform/FileUtils.h"
#include "engine/platform/VrxkCipher.h"

namespace vrxk {
namespace {

const char* const kUsageText = "usage: vrxk encipher|decipher IN OUT\n";

int refuse(const std::string& why) {
    std::fprintf(stderr, "vrxk: %s\n%s", why.c_str(), kUsageText);
    return kUsage;
}

}  // namespace

int runTool(const std::vector<std::string>& args) {
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            std::fputs(kUsageText, stdout);
            return 0;
        }
    }
    if (args.size() != 3) return refuse("expected a command, IN and OUT");
    const std::string& verb = args[0];
    if (verb != "encipher" && verb != "decipher") return refuse("unknown command " + verb);
    const std::string& in = args[1];
    const std::string& out = args[2];
    if (in == out) {
        std::fprintf(stderr, "vrxk: %s: input and output must differ\n", in.c_str());
        return kUsage;
    }

    std::ifstream file(in, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "vrxk: %s: cannot open for reading\n", in.c_str());
        return kIoError;
    }
    std::string data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        std::fprintf(stderr, "vrxk: %s: read error\n", in.c_str());
        return kIoError;
    }
    // The cipher is its own inverse: both verbs apply the same XOR.
    engine::vrxkApply(data.data(), data.size());
    if (!engine::FileUtils::getInstance().writeFileAtomic(out, data.data(), data.size())) {
        std::fprintf(stderr, "vrxk: %s: cannot write\n", out.c_str());
        return kIoError;
    }
    return kOk;
}

}  // namespace vrxk
