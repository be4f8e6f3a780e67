// The small records of the store: any text under the key of the daily
// bonus, the news list, the purchase bookkeeping, the settings, the login
// day count or the golden-toad budget, read by the rules that own it.
//
// Input: one selector byte (record kind; bit 7: stored raw instead of through
// the store's own encoding), then the stored text.
#include <cstring>

#include "Classes/common/LocalDataUtil.h"
#include "Classes/common/StoreKeys.h"
#include "Classes/server/accounts/EveryTaskHelper.h"
#include "Classes/server/accounts/GlobalUnits.h"
#include "Classes/server/accounts/NewsHelper.h"
#include "Classes/server/accounts/PayHelper.h"
#include "Classes/shell/screens/DailyRecords.h"
#include "FuzzSupport.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"

namespace {

const char* const kKeys[] = {StoreKeys::kDailyBonus,      StoreKeys::kNews,
                             StoreKeys::kBigParams,       StoreKeys::kSetUp,
                             StoreKeys::kLanded,          StoreKeys::kJinchanInfo,
                             StoreKeys::kDayReceiveCount, StoreKeys::kShareTimes};
constexpr std::size_t kKinds = sizeof kKeys / sizeof kKeys[0];

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::silenceLog();
    static engine::ScopedTestClock clock(1700000000);
    fuzz::Sandbox::get().useStore();
    if (size == 0) return 0;
    const std::size_t kind = (data[0] & 0x7F) % kKinds;
    const bool raw = (data[0] & 0x80) != 0;
    const std::string text = fuzz::asString(data + 1, size - 1);
    if (raw) {
        engine::UserDefault::getInstance().setStringForKey(kKeys[kind], text);
    } else {
        LocalDataUtil::setObject(kKeys[kind], text.data(), text.size());
    }
    const long long now = engine::clock().nowSeconds();
    switch (kind) {
        case 0: {
            const DayRecord record = DailyRecords::loadDailyBonus();
            const int day = DailyRecords::nextStreakDay(record, now);
            FUZZ_ASSERT(day >= 0);
            DailyRecords::dailyBonusDue(record, now);
            DailyRecords::advanceDailyBonus(now);
            break;
        }
        case 1:
            for (const NewsEntry& e : NewsHelper::loadNews()) (void)e;
            break;
        case 2: {
            BigParams params{};
            PayHelper::loadBigParams(params);
            FUZZ_ASSERT(PayHelper::checkAndAddActive(0) >= 0);
            break;
        }
        case 3:
            g_GlobalUnits.loadSetUp();
            break;
        case 4: {
            int week = 0;
            const int day = EveryTaskHelper::ReceiveLandAt(static_cast<long>(now), week);
            (void)day;
            break;
        }
        case 5: {
            int budget = 0, played = 0;
            LocalDataUtil::getJinchanInfo(budget, played);
            break;
        }
        case 6:
            LocalDataUtil::getDayReceiveCount();
            LocalDataUtil::addDayReceiveCount();
            break;
        default: {
            const DayRecord record = DailyRecords::loadShare();
            (void)record;
            DailyRecords::advanceShare(now);
            break;
        }
    }
    return 0;
}
