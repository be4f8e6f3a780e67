// screenwalk: walks every screen and popup of the game headless in one
// language, writes each screen and a contact sheet, and lists what the
// checks found. Exit status 0 when nothing was found, 1 otherwise.
//
//   screenwalk --lang vi --out screens/vi [--quick] [--letterbox]
#include <cstdio>
#include <filesystem>
#include <string>

#include "apps/screenwalk/ScreenWalk.h"
#include "engine/platform/ProgramOptions.h"

int main(int argc, char** argv) {
    screens::WalkOptions options;
    options.resources = FISH_RESOURCES_OUT;
    engine::ProgramOptions cli("screenwalk",
                               "usage: screenwalk [--lang CODE] [--out DIR] [--resources DIR] "
                               "[--quick] [--letterbox]\n");
    cli.text("--lang", options.language)
        .text("--out", options.outDir)
        .text("--resources", options.resources)
        .flag("--quick", options.quick)
        .flag("--letterbox", options.letterbox);
    if (const auto stop = cli.parseOrStop(argc, argv)) return *stop;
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
