// The rules configuration from any file content: "fish_config.ini" (and its
// fallback "fish_config_temp.ini"), "task.conf" and "lock.ini", then the
// cannon, level and VIP rules that read the loaded tables, and a short run
// of the profit-control accounts on the loaded numbers.
//
// Input: the four files in that order, separated by kFileSeparator.
#include "Classes/common/LocalDataUtil.h"
#include "Classes/core/ServerConfig.h"
#include "Classes/server/accounts/FishContral.h"
#include "Classes/server/accounts/FishHelper.h"
#include "Classes/server/accounts/GlobalUnits.h"
#include "FuzzSupport.h"
#include "engine/platform/Clock.h"

namespace {

// Saved accounts in the middle of a big-fish step, so that steps advance.
constexpr const char* kAccounts =
    "-5000000|40000|1999000|1999000|1000|2000|1500|50000|50000|50000|300000|0|1699990000|"
    "2000|1000|50000|300000";

void play(FishContral& c) {
    for (uint16_t cannon : {uint16_t{1}, uint16_t{100}, uint16_t{1000}, uint16_t{10000}}) {
        c.shotScore(cannon);
        (void)c.GetLastP(600, cannon, false);
        c.addUserScoreAcc(-static_cast<int32_t>(cannon), 1.0f);
        c.addUserScoreAcc(static_cast<int32_t>(cannon) * 20, c.GetPumpP());
        (void)c.GetPearlPump(cannon);
    }
    (void)c.getPearlMulity();
    (void)c.randStep();
    (void)c.CheckAndChangeDayLimit();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::silenceLog();
    fuzz::Sandbox& box = fuzz::Sandbox::get();
    const auto pieces = fuzz::splitPieces(data, size, fuzz::kFileSeparator, 4);
    box.write(ServerConfig::kConfigFile, pieces[0]);
    box.write(ServerConfig::kFallbackFile, pieces[1]);
    box.write(ServerConfig::kTaskFile, pieces[2]);
    box.write("lock.ini", pieces[3]);

    static engine::ScopedTestClock clock(1700000000);
    box.useStore();
    ServerConfig& cfg = *ServerConfig::share();
    cfg.loadcfg(true);
    for (int toll = 0; toll <= 6; ++toll) {
        cfg.loadTaskCfg(toll);
        const TaskCfg& task = *cfg.getTaskCfg();
        for (int k = 0; k < TaskCfg::kTaskKinds; ++k) FUZZ_ASSERT(task.open[k] <= 1);
    }

    // A player in the middle of a step, and a new player (opening balances).
    for (const char* saved : {kAccounts, ""}) {
        LocalDataUtil::setAccumulate(saved);
        FishContral contral;
        contral.init(&cfg);
        play(contral);
    }

    g_GlobalUnits.clearLockInfo();
    g_GlobalUnits.loadLockInfo("lock.ini");
    for (uint8_t scene = 0; scene <= 7; ++scene) {
        g_GlobalUnits.m_cbToll = scene;
        const uint16_t low = FishHelper::getSceneLowCannon();
        for (uint16_t cannon : {uint16_t{1}, uint16_t{10}, low, uint16_t{1000}, uint16_t{65535}}) {
            for (bool up : {false, true}) {
                (void)FishHelper::nextCannon(up, cannon, 5000, 1000);
                (void)FishHelper::nextCannon(up, cannon, 0, cannon);
            }
            (void)FishHelper::getNearScoreCannon(cannon, 123456789LL);
            (void)g_GlobalUnits.findNearCannon(cannon);
            (void)g_GlobalUnits.getNextLockCannon(cannon);
        }
        (void)g_GlobalUnits.getTollChest(scene);
    }
    g_GlobalUnits.m_cbToll = 0;
    for (long long money : {-1LL, 0LL, 99LL, 100000LL, 9223372036854775807LL}) {
        // The level is whatever the file's table says; only the lookup is checked.
        (void)FishHelper::getVIP(money);
    }
    return 0;
}
