// The purchase-record file "buyrecord.dat": any bytes read as 52-byte
// records, and the old paid money summed from them.
//
// Input: the file.
#include "Classes/common/LocalDataUtil.h"
#include "Classes/common/StoreKeys.h"
#include "Classes/server/accounts/PayHelper.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::silenceLog();
    fuzz::Sandbox::get().useStore();
    fuzz::Sandbox::get().write(StoreKeys::kBuyRecordFile, fuzz::asString(data, size));
    std::vector<BuyRecordInfo> list;
    LocalDataUtil::readFileBuyRecord(list);
    FUZZ_ASSERT(list.size() <= size / 52 + 1);
    const int32_t money = PayHelper::sumOldPaidMoney();
    FUZZ_ASSERT(money >= 0);
    return 0;
}
