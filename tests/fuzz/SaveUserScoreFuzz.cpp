// The saved player record: any text under its store key, read by
// CharToUserScore and by the record load that corrects it.
//
// Input: the stored text.
#include <cstring>

#include "Classes/common/LocalDataUtil.h"
#include "Classes/core/ServerConfig.h"
#include "Classes/server/accounts/UserScoreStore.h"
#include "FuzzSupport.h"
#include "engine/platform/Clock.h"

namespace {

bool sameSaved(const UserScoreStatus& a, const UserScoreStatus& b) {
    return a.lUserScore == b.lUserScore && a.lExpression == b.lExpression &&
           a.lUserPearl == b.lUserPearl && a.wLockCannon == b.wLockCannon &&
           a.wCannon == b.wCannon && a.nVipLevel == b.nVipLevel && a.nPayMoney == b.nPayMoney &&
           a.nGiftPack == b.nGiftPack;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::silenceLog();
    static engine::ScopedTestClock clock(1700000000);
    fuzz::Sandbox::get().useStore();
    const std::string text = fuzz::asString(data, size);

    // The parser alone: what it reads, written and read again, stays the same.
    UserScoreStatus parsed{};
    if (CharToUserScore(parsed, text.c_str())) {
        char line[kUserScoreLineMax + 1];
        const int n = UserScoreToChar(&parsed, line, sizeof(line));
        FUZZ_ASSERT(n >= 0 && static_cast<std::size_t>(n) < sizeof(line));
        FUZZ_ASSERT(std::strlen(line) == static_cast<std::size_t>(n));
        UserScoreStatus again{};
        FUZZ_ASSERT(CharToUserScore(again, line));
        FUZZ_ASSERT(sameSaved(parsed, again));
    }

    // The load: corrected fields, and a line stored back that loads the same.
    LocalDataUtil::SaveUserScore(text);
    UserScoreStatus loaded{};
    UserScoreStore::LoadLocalData(loaded);
    FUZZ_ASSERT(loaded.lUserScore >= 0 && loaded.lUserPearl >= 0);
    FUZZ_ASSERT(loaded.nVipLevel >= 0 && loaded.nPayMoney >= 0 && loaded.nGiftPack >= 0);
    FUZZ_ASSERT(loaded.wCannon <= loaded.wLockCannon);
    // A record is taken whole or not at all: no amount a shot could overflow.
    FUZZ_ASSERT(loaded.lUserScore <= kUserScoreAmountMax &&
                loaded.lUserPearl <= kUserScoreAmountMax);
    FUZZ_ASSERT(loaded.lExpression <= kUserScoreAmountMax &&
                loaded.lExpression >= -kUserScoreAmountMax);
    FUZZ_ASSERT(loaded.wLockCannon >= 1);
    UserScoreStatus reloaded{};
    UserScoreStore::LoadLocalData(reloaded);
    FUZZ_ASSERT(sameSaved(loaded, reloaded));
    return 0;
}
