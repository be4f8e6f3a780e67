// artgen: builds every picture, sheet, animation, particle file and sound of
// the game from the readable sources in Resources/source, deterministically.
//
//   artgen --source <Resources/source> --out <resources root> [--contact <dir>]
//          [--only <job-prefix>] [--jobs N]
//
// Outputs go to <out>/EHD/imgs, <out>/EHD/partical and <out>/EHD/music.
// --contact also writes one preview PNG per category into <dir>.
#include "tools/artgen/Context.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "engine/platform/ProgramOptions.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    std::string source, out, contactDir, only;
    unsigned threads = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    engine::ProgramOptions cli(
        "artgen",
        "usage: artgen --source DIR --out DIR [--contact DIR] [--only PREFIX] [--jobs N]\n");
    cli.text("--source", source)
        .text("--out", out)
        .text("--contact", contactDir)
        .text("--only", only)
        .whole("--jobs", 1, 256, threads);
    if (const auto stop = cli.parseOrStop(argc, argv)) return *stop;
    if (source.empty() || out.empty()) return cli.refuse("--source and --out are needed");
    auto t0 = std::chrono::steady_clock::now();
    artgen::Context ctx;
    artgen::ContactBook book;
    ctx.source = source;
    ctx.imgs = out + "/EHD/imgs";
    ctx.partical = out + "/EHD/partical";
    ctx.music = out + "/EHD/music";
    for (const auto& d : {ctx.imgs, ctx.partical, ctx.music}) fs::create_directories(d);
    if (!contactDir.empty()) {
        fs::create_directories(contactDir);
        ctx.contact = &book;
    }
    bool ok = artgen::loadJson(source + "/fishes.json", ctx.fishes) &&
              artgen::loadJson(source + "/art/fish_style.json", ctx.fishStyle) &&
              artgen::loadJson(source + "/art/ui.json", ctx.ui) &&
              artgen::loadJson(source + "/art/sounds.json", ctx.sounds) &&
              artgen::loadJson(source + "/art/backgrounds.json", ctx.backgrounds);
    if (!ok) return 1;

    std::vector<artgen::Job> jobs;
    artgen::addSoundJobs(ctx, jobs);  // the music loops take longest: start them first
    artgen::addFishJobs(ctx, jobs);
    artgen::addGunJobs(jobs);
    artgen::addEffectJobs(jobs);
    artgen::addUiJobs(ctx, jobs);
    artgen::addBackgroundJobs(ctx, jobs);
    artgen::addDigitJobs(jobs);
    artgen::addParticleJobs(jobs);
    if (!only.empty()) {
        std::vector<artgen::Job> kept;
        for (auto& j : jobs)
            if (j.name.rfind(only, 0) == 0) kept.push_back(std::move(j));
        jobs.swap(kept);
    }

    // Jobs are independent; workers take the next one until the list is done.
    std::atomic<std::size_t> next{0};
    std::atomic<int> failures{0};
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            for (std::size_t i; (i = next.fetch_add(1)) < jobs.size();) {
                if (!jobs[i].run(ctx)) {
                    std::fprintf(stderr, "artgen: job %s failed\n", jobs[i].name.c_str());
                    failures.fetch_add(1);
                }
            }
        });
    for (auto& t : pool) t.join();

    if (ctx.contact)
        for (const auto& f : book.write(contactDir))
            std::printf("artgen: contact sheet %s\n", f.c_str());
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("artgen: %zu jobs, %d failed, %.1f s on %u threads\n", jobs.size(), failures.load(),
                secs, threads);
    return failures.load() == 0 ? 0 : 1;
}
