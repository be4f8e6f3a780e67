// The answer of the payment-configuration request (HTTP body, JSON): any
// body either gives the boolean data.open or is refused.
//
// Input: the answer body.
#include "Classes/shell/screens/PayConfigRequest.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::silenceLog();
    const std::string body = fuzz::asString(data, size);
    bool open = false;
    const bool understood = PayConfigRequest::parseAnswer(body, open);
    // A refused answer leaves the switch as it was.
    bool untouched = true;
    if (!PayConfigRequest::parseAnswer(body, untouched)) FUZZ_ASSERT(untouched && !understood);
    return 0;
}
