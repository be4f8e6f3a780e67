// The saved share list: any text under its store key, read for every kind,
// raised and read again.
//
// Input: the stored text.
#include "Classes/common/LocalDataUtil.h"
#include "Classes/common/StoreKeys.h"
#include "Classes/server/accounts/SpreadHelper.h"
#include "FuzzSupport.h"
#include "engine/platform/Clock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::silenceLog();
    static engine::ScopedTestClock clock(0);
    clock->setSeconds(1700000000);
    fuzz::Sandbox::get().useStore();
    const std::string text = fuzz::asString(data, size);

    LocalDataUtil::setShareInfo(text);
    for (uint8_t kind : {uint8_t{0}, uint8_t{1}, uint8_t{3}, uint8_t{100}, uint8_t{255}}) {
        const int before = SpreadHelper::getShareCount(kind);
        FUZZ_ASSERT(before >= 0);
        SpreadHelper::addShareCount(kind);
        const int after = SpreadHelper::getShareCount(kind);
        FUZZ_ASSERT(after == before + 1 || (before == 65535 && after == 0));
    }
    return 0;
}
