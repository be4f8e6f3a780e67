// The saved profit-control accounts: any text under their store key, loaded
// by FishContral, then a short run of the account operations a level makes
// (shots, wins, losses, pools, big-fish checks) and the save string again.
//
// Input: the stored text. The configuration is the shipped fish_config.ini.
#include <cstring>

#include "Classes/common/LocalDataUtil.h"
#include "Classes/core/ServerConfig.h"
#include "Classes/server/accounts/FishContral.h"
#include "FuzzSupport.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"

namespace {

void play(FishContral& c) {
    for (uint16_t cannon : {uint16_t{1}, uint16_t{100}, uint16_t{1000}, uint16_t{10000}}) {
        c.shotScore(cannon);
        (void)c.GetLastP(500, cannon, false);
        (void)c.checkBigFishOpen(static_cast<int64_t>(cannon) * 300, cannon);
        c.addUserScoreAcc(-static_cast<int32_t>(cannon), 1.0f);
        c.addUserScoreAcc(static_cast<int32_t>(cannon) * 20, 0.9f);
        (void)c.GetPearlPump(cannon);
    }
    for (uint8_t i = 0; i < 4; ++i) {
        if (c.checkHouse(50, i)) c.subHouse(50, i);
        (void)c.checkAcc(10, i);
        (void)c.subAcc(10, i);
    }
    (void)c.getPearlMulity();
    (void)c.taskFinish(100, 0);
    c.doubleFishDead(400);
    c.AddWin(1000);
    c.AddBigFishSend(10);
    c.AddDayLimit(5000);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::silenceLog();
    static engine::ScopedTestClock clock(1700000000);
    fuzz::Sandbox& box = fuzz::Sandbox::get();
    static const bool configured = [&box] {
        std::string config;
        engine::FileUtils::getInstance().readFile(FISH_SOURCE_DIR "/Resources/EHD/fish_config.ini",
                                                  config);
        box.write(ServerConfig::kConfigFile, config);
        box.useStore();
        ServerConfig::share()->loadcfg(true);
        return true;
    }();
    (void)configured;
    const std::string text = fuzz::asString(data, size);

    LocalDataUtil::setAccumulate(text);
    FishContral contral;
    contral.init(ServerConfig::share());
    play(contral);

    // What is saved now loads back to the same string, but for the last
    // field (a zero base budget is read as the day's budget) and for values
    // play pushed past the load's range (clamped once, then stable).
    const std::string saved = contral.AccumulateToString();
    FUZZ_ASSERT(saved.size() <= FishContral::kAccumulateTextMax);
    FishContral again;
    again.init(ServerConfig::share());
    FUZZ_ASSERT(again.CharToAccumulate(saved.c_str()));
    const std::string once = again.AccumulateToString();
    FUZZ_ASSERT(again.CharToAccumulate(once.c_str()));
    const std::string twice = again.AccumulateToString();
    FUZZ_ASSERT(twice.substr(0, twice.rfind('|')) == once.substr(0, once.rfind('|')));
    return 0;
}
