// task_shots OUTDIR [LANG]: pictures of the level's task moments drawn by
// SDL's software renderer into OUTDIR/task-<moment>-<LANG>.png: the boss
// notice banner, a screen bomb's finish, the double cannon with its clock,
// and a chain-lightning drag between two struck fish.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Classes/common/TextConf.h"
#include "EffectsLevel.h"
#include "engine/sdl/RenderTarget.h"

namespace {

CMD_S_TaskAppear record(int task) {
    CMD_S_TaskAppear rec{};
    rec.cbTaskID = static_cast<unsigned char>(task);
    rec.iTrackID = 1;
    return rec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: task_shots OUTDIR [LANG]\n");
        return 2;
    }
    const std::string out = argv[1];
    const std::string lang = argc > 2 ? argv[2] : "en";
    auto target = engine::sdl::OffscreenTarget::create(1136, 640);
    if (!target) {
        std::fprintf(stderr, "task_shots: no offscreen target\n");
        return 1;
    }
    effectsbench::Level level("task_shots_data");
    TextConf::load(lang);
    TollViewLayer* view = level.level();
    // Only the staged moments: the server's own tasks stay out of the pictures.
    view->setFrameStep([](int) {});
    level.frames(0.1f);
    auto shot = [&](const char* name) {
        engine::Director::getInstance().drawScene(target->renderer());
        const std::string path = out + "/task-" + name + "-" + lang + ".png";
        if (target->screenshot(path)) std::printf("%s\n", path.c_str());
    };
    // Fish to work with: 8 s of the server, then only the staged moments.
    view->setFrameStep(nullptr);
    level.frames(8.f);
    view->setFrameStep([](int) {});

    // The boss notice (the small boss of level 1, type 21).
    const unsigned char notice[3] = {13, 21, 3};
    view->onDataEvent(SUB_S_TASK_NOTICE, notice, sizeof notice);
    level.frames(0.8f);
    shot("boss-notice");
    level.frames(3.f);

    // The chain lightning: two struck fish pulled along their bolts.
    FishSpace::FishSprite* first = level.someFish(0);
    FishSpace::FishSprite* second = level.someFish(1);
    const CMD_S_TaskAppear chain = record(17);
    view->onDataEvent(SUB_S_TASK_APPEAR, &chain, sizeof chain);
    for (FishSpace::FishSprite* f : {first, second}) {
        if (!f) continue;
        CMD_S_TaskFish struck{};
        struck.cbKind = 117;
        struck.iFishID = f->m_iFishID;
        struck.iMemberIndex = f->m_iMemberIndex;
        view->onDataEvent(SUB_S_TASK_FISH, &struck, sizeof struck);
        level.frames(1.25f);
    }
    shot("chain-drag");
    level.frames(1.f);
    shot("chain-pulled");
    CMD_S_TaskAppear chainEnd = chain;
    chainEnd.wBulletMulity = 10;
    chainEnd.lValue = 400;
    view->onDataEvent(SUB_S_TASK_FINISH, &chainEnd, sizeof chainEnd);
    level.frames(4.f);

    // A screen bomb: every fish on the screen dies in one catch, then the blast.
    const CMD_S_TaskAppear bomb = record(5);
    view->onDataEvent(SUB_S_TASK_APPEAR, &bomb, sizeof bomb);
    level.frames(1.f);
    std::vector<unsigned char> bytes(CMD_S_FishDead::sizeFor(CMD_S_FishDead::kMaxFish), 0);
    CMD_S_FishDead dead{};
    dead.wBulletID = 60000;
    long long win = 0;
    int n = 0;
    for (const auto& f : view->getFishLayer()->getActiveFish()) {
        if (!f->checkValid() || f->m_iFishID < 256) continue;
        win += 10LL * f->m_iLife;
        const CMD_FishKey key{f->m_iFishID, f->m_iMemberIndex};
        std::memcpy(bytes.data() + CMD_S_FishDead::kHeaderSize + sizeof key * std::size_t(n), &key,
                    sizeof key);
        ++n;
    }
    dead.lWinScore = static_cast<int32_t>(win);
    dead.wDeadCount = static_cast<uint16_t>(n);
    std::memcpy(bytes.data(), &dead, CMD_S_FishDead::kHeaderSize);
    view->onDataEvent(SUB_S_FISH_DEAD, bytes.data(),
                      static_cast<unsigned short>(CMD_S_FishDead::sizeFor(unsigned(n))));
    CMD_S_TaskAppear bombEnd = bomb;
    bombEnd.wBulletMulity = 10;
    bombEnd.lValue = static_cast<int32_t>(win);
    view->onDataEvent(SUB_S_TASK_FINISH, &bombEnd, sizeof bombEnd);
    level.frames(0.4f);
    shot("bomb-finish");
    level.frames(5.f);

    // The double cannon: a finish that starts the double state, then its clock.
    CMD_S_TaskAppear doubled = record(3);
    doubled.wBulletMulity = 10;
    doubled.lValue = 300;
    doubled.cbDoubleStart = 1;
    doubled.wDoubleTime = 15;
    view->onDataEvent(SUB_S_TASK_FINISH, &doubled, sizeof doubled);
    level.frames(0.5f);
    shot("double-charge");
    level.frames(5.f);
    shot("double-clock");
    return 0;
}
