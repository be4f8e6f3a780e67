#include "tools/vrxk/VrxkTool.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/platform/FileUtils.h"
#include "engine/platform/ProgramOptions.h"
#include "engine/platform/VrxkCipher.h"

namespace vrxk {
namespace {

const char* const kUsageText = "usage: vrxk encipher|decipher IN OUT\n";

}  // namespace

int runTool(const std::vector<std::string>& args) {
    std::vector<std::string> words;
    engine::ProgramOptions cli("vrxk", kUsageText);
    cli.words(words);
    if (const auto stop = cli.parseOrStop(args)) return *stop;
    if (words.size() != 3) return cli.refuse("expected a command, IN and OUT");
    const std::string& verb = words[0];
    if (verb != "encipher" && verb != "decipher") {
        return cli.refuse("unknown command " + engine::shownArgument(verb));
    }
    const std::string& in = words[1];
    const std::string& out = words[2];
    if (in == out) return cli.refuse(engine::shownArgument(in) + ": input and output must differ");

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
