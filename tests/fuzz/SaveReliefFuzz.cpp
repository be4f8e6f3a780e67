// The saved relief and login-reward records: the relief ladder's step and
// start time, the time of the last relief-timetable claim and the login-day
// record, each any text under its store key, then the rules that read them.
//
// Input: the ladder record, the claim time and the login-day record,
// separated by kFileSeparator. The configuration is the shipped one.
#include "Classes/common/LocalDataUtil.h"
#include "Classes/common/StoreKeys.h"
#include "Classes/core/ServerConfig.h"
#include "Classes/server/accounts/EveryTaskHelper.h"
#include "Classes/server/accounts/LowAwardManager.h"
#include "Classes/server/accounts/LowReceiveTimetable.h"
#include "FuzzSupport.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::silenceLog();
    static engine::ScopedTestClock clock(0);
    clock->setSeconds(1700000000);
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
    const auto pieces = fuzz::splitPieces(data, size, fuzz::kFileSeparator, 3);

    // The ladder: a stored step is kept as read unless the wait began over a
    // day ago, when it restarts at step 0 from now.
    LocalDataUtil::setLowAwardInfo(pieces[0]);
    LowAwardManager& ladder = *LowAwardManager::getInstance();
    ladder.initInfo();
    int32_t coins = 0;
    (void)ReliefLadder::getReliefPayment(static_cast<uint8_t>(ladder.getCurLevel()), 3, coins);

    // The timetable, for a player with and without VIP, at a few hours.
    LocalDataUtil::setObject(StoreKeys::kLowReceive, pieces[1].data(), pieces[1].size());
    for (long hour = 0; hour < 24; hour += 5) {
        for (bool vip : {false, true}) {
            LowReceiveState state;
            state.lBeforeLowTime = static_cast<int32_t>(LocalDataUtil::getLowReceive());
            int left = 0, prev = 0, next = 0;
            long gold = 0, pearl = 0;
            bool can = false;
            (void)LowReceiveTimetable::getNextLowReceiveAt(1700000000 + hour * 3600, state, vip,
                                                           left, gold, pearl, prev, next, can);
            FUZZ_ASSERT(prev >= 0 && prev < 12 && next >= 0 && next < 12);
        }
    }

    // The login day: 0 (claimed today) or 1..7, and a week of 2..31.
    LocalDataUtil::setLanded(pieces[2]);
    for (long day = 0; day < 3; ++day) {
        int week = -1;
        const int got = EveryTaskHelper::ReceiveLandAt(1700000000 + day * 86400, week);
        FUZZ_ASSERT(got >= 0 && got <= 7);
        FUZZ_ASSERT(got == 0 || (week >= 2 && week <= 31));
    }
    return 0;
}
