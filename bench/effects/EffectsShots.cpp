// effects_shots OUTDIR: pictures of the level screen showing a normal catch
// (payout number, coins in flight, a coin stack) and big wins (the ring of a
// large win, the colour plate of 50000 and more, the explosion), drawn by
// SDL's software renderer into OUTDIR/effects-*.png.
#include <cstdio>
#include <string>

#include "Classes/server/accounts/FishHelper.h"
#include "Classes/view/level/UILayer.h"
#include "EffectsLevel.h"
#include "engine/sdl/RenderTarget.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: effects_shots OUTDIR\n");
        return 2;
    }
    const std::string out = argv[1];
    auto target = engine::sdl::OffscreenTarget::create(1136, 640);
    if (!target) {
        std::fprintf(stderr, "effects_shots: no offscreen target\n");
        return 1;
    }
    effectsbench::Level level("effects_shots_data");
    level.frames(6.5f);  // the first-play notice has faded
    auto shot = [&](const char* name) {
        engine::Director::getInstance().drawScene(target->renderer());
        const std::string path = out + "/effects-" + name + ".png";
        if (target->screenshot(path)) std::printf("%s\n", path.c_str());
    };
    uint16_t id = 60000;
    // A normal catch: multiple 10 on fish of 23 and 7.
    level.catchFish(level.someFish(0), id++, 10, 23);
    level.catchFish(level.someFish(1), id++, 10, 7, true);
    level.frames(0.3f);
    shot("catch-rising");
    level.frames(0.7f);
    shot("catch-flying");
    level.frames(1.5f);
    shot("catch-stacks");
    level.frames(4.f);
    // A large win: ring and number (ratio 150, win 15000).
    level.catchFish(level.someFish(0), id++, 100, 150);
    level.frames(0.6f);
    shot("bigwin-ring");
    level.frames(3.f);
    // 60000 with ratio 200: the colour plate and the rocking number.
    level.catchFish(level.someFish(0), id++, 300, 200);
    level.frames(0.6f);
    shot("bigwin-plate");
    level.frames(3.f);
    // Ratio 500: the explosion.
    level.catchFish(level.someFish(0), id++, 100, 500);
    level.frames(0.9f);  // the explosion blinks: this is a shown phase
    shot("bigwin-blast");
    level.frames(5.f);
    // The level-up popup: experience into level 2, noticed at the next shot.
    GameViewLayer::setExpression(FishHelper::getLevelExp(1) + 1);
    level.level()->hud().updateExpression(0);
    level.frames(1.2f);
    shot("levelup");
    return 0;
}
