// The product catalogue "pay.ini": any text read by the INI reader into the
// ten products, each price finite.
//
// Input: the file.
#include <cmath>

#include "Classes/server/accounts/PayHelper.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::silenceLog();
    fuzz::Sandbox::get().write("pay.ini", fuzz::asString(data, size));
    PayHelper::loadPayInfo("pay.ini", true);
    for (int i = -1; i <= 11; ++i) {
        const MoneyPoint p = PayHelper::getMoneyPoint(i);
        FUZZ_ASSERT(std::isfinite(p.fPoint) && std::isfinite(p.fLocalPoint));
    }
    return 0;
}
