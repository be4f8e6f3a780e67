// screenwalk: walks every screen and popup of the game headless in one
// language, writes each screen and a contact sheet, and lists what the
// checks found. Exit status 0 when nothing was found, 1 otherwise.
//
//   screenwalk --lang vi --out screens/vi [--quick] [--letterbox]
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "apps/screenwalk/ScreenWalk.h"

int main(int argc, char** argv) {
    screens::WalkOptions options;
    options.resources = FISH_RESOURCES_OUT;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--lang" && hasValue) {
            options.language = argv[++i];
        } else if (arg == "--out" && hasValue) {
            options.outDir = argv[++i];
        } else if (arg == "--resources" && hasValue) {
            options.resources = argv[++i];
        } else if (arg == "--quick") {
            options.quick = true;
        } else if (arg == "--letterbox") {
            options.letterbox = true;
        } else {
            std::fprintf(stderr,
                         "usage: screenwalk [--lang CODE] [--out DIR] [--resources DIR] "
                         "[--quick] [--letterbox]\n");
            return 2;
        }
    }
    options.dataDir = options.outDir + "/store";
    std::filesystem::remove_all(options.dataDir);
    const screens::WalkReport report = screens::runWalk(options);
    for (const screens::Capture& c : report.captures)
        for (const std::string& f : c.findings)
            std::printf("%s: %s: %s\n", options.language.c_str(), c.name.c_str(), f.c_str());
    for (const std::string& m : report.missed)
        std::printf("%s: never reached: %s\n", options.language.c_str(), m.c_str());
    std::printf("screens: language=%s captured=%zu found=%d sheet=%s\n", options.language.c_str(),
                report.captures.size(), report.findingCount(),
                report.sheet.empty() ? "none" : report.sheet.c_str());
    return report.findingCount() == 0 && !report.sheet.empty() ? 0 : 1;
}
