// mary_shots OUTDIR [LANG]: the slot-ring game over level 1 on the shipped
// content, won through the real server and drawn by SDL's software renderer:
// the light running mid-spin, a round's win and the end banner, written to
// OUTDIR/mary-<moment>-<LANG>.png.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "Classes/bonus/mary/MaryControl.h"
#include "Classes/bonus/mary/view/GameMaryView.h"
#include "Classes/common/TextConf.h"
#include "Classes/server/accounts/FishContral.h"
#include "bench/support/LevelStartup.h"
#include "engine/sdl/RenderTarget.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: mary_shots OUTDIR [LANG]\n");
        return 2;
    }
    const std::string out = argv[1];
    const std::string lang = argc > 2 ? argv[2] : "en";
    auto target = engine::sdl::OffscreenTarget::create(1136, 640);
    if (!target) {
        std::fprintf(stderr, "mary_shots: no offscreen target\n");
        return 1;
    }
    const auto data = std::filesystem::temp_directory_path() / "mary_shots_data";
    TollViewLayer* level = fishbench::startLevelOne(data);
    TextConf::load(lang);  // the search paths are set: the table of that language loads
    constexpr float kFrame = 1.f / 60.f;
    auto frames = [](float seconds) {
        for (float t = 0.f; t < seconds; t += kFrame)
            engine::Director::getInstance().stepFrame(kFrame);
    };
    auto until = [](const std::function<bool()>& done, float seconds) {
        for (float t = 0.f; t < seconds && !done(); t += kFrame)
            engine::Director::getInstance().stepFrame(kFrame);
        return done();
    };
    auto shot = [&](const char* name) {
        engine::Director::getInstance().drawScene(target->renderer());
        const std::string path = out + "/mary-" + name + "-" + lang + ".png";
        if (target->screenshot(path)) std::printf("%s\n", path.c_str());
    };
    frames(2.f);

    // The slot-ring fish is caught at cannon 100: the server holds the game,
    // the level hears the task finish as it would from the catch.
    FishSpace::FishesManageServer* server = level->getServer();
    server->GetFishContral()->addHouse(10000000.f, FishContral::kHouseMary);
    if (!server->StartMary(100)) {
        std::fprintf(stderr, "mary_shots: the configuration refuses the slot ring\n");
        return 1;
    }
    CMD_S_TaskAppear finish{};
    finish.cbTaskID = 24;
    finish.lValue = 100;
    level->onDataEvent(SUB_S_TASK_FINISH, &finish, sizeof finish);
    frames(0.6f);
    shot("catch");
    if (!until([&] { return level->getMaryView() != nullptr; }, 5.f)) return 1;
    engine::RefPtr<GameMaryView> view(level->getMaryView());
    until([&] { return view->isSpinning(); }, 10.f);
    frames(1.3f);
    shot("spin");
    until([&] { return view->getTotal() > 0; }, 120.f);
    frames(0.5f);
    shot("win");
    until([&] { return view->isShowingEnd(); }, 600.f);
    frames(0.9f);
    shot("end");
    until([&] { return view->getParent() == nullptr; }, 30.f);
    frames(1.f);
    shot("back");
    std::printf("rounds %d, total %ld, summary mary_games=%ld mary_won=%lld\n",
                view->roundsPlayed(), view->getTotal(), level->getStats().maryGames,
                level->getStats().maryWon);
    fishbench::endLevel(data);
    return 0;
}
