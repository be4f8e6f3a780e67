// bonus_store DATADIR COINS CANNON: writes a player record (COINS coins, the
// cannons up to CANNON unlocked and chosen) into the store of DATADIR, so a
// headless autoplay run (fishgame --data-dir DATADIR) starts as a player who
// may be offered the compare game (it needs an unlocked cannon of at least
// "CompareLockCannon"; the level has no unlock screen the bot could use yet).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Classes/server/accounts/UserScoreStatus.h"
#include "Classes/server/accounts/UserScoreStore.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: bonus_store DATADIR COINS CANNON\n");
        return 2;
    }
    std::string dir = argv[1];
    if (dir.back() != '/') dir += '/';
    std::filesystem::create_directories(dir);
    engine::FileUtils::getInstance().setWritablePath(dir);
    engine::UserDefault::resetInstance(dir + "UserDefault.sqlite");
    UserScoreStatus status{};
    status.lUserScore = std::atoll(argv[2]);
    status.lUserPearl = 20;
    status.wLockCannon = static_cast<uint16_t>(std::atoi(argv[3]));
    status.wCannon = status.wLockCannon;
    if (status.lUserScore <= 0 || status.wLockCannon == 0) {
        std::fprintf(stderr, "bonus_store: coins and cannon must be positive\n");
        return 2;
    }
    const bool ok = UserScoreStore::SaveLine(status);
    engine::UserDefault::resetInstance(":memory:");
    std::printf("%s: %lld coins, cannon %u\n", ok ? "written" : "failed",
                static_cast<long long>(status.lUserScore), status.wLockCannon);
    return ok ? 0 : 1;
}
