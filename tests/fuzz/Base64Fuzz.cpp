// Base64 of the local store: decoding any stored text, and encode/decode of
// any bytes giving them back.
#include "Classes/common/Base64.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::silenceLog();
    const std::string input = fuzz::asString(data, size);

    // Whatever the store holds decodes to at most 3 bytes per 4 characters.
    const std::string decoded = Base64::decode(input);
    FUZZ_ASSERT(decoded.size() <= (input.size() / 4) * 3 + 2);

    // Any bytes survive the round trip, and the text is padded to groups of four.
    const std::string encoded = Base64::encode(input);
    FUZZ_ASSERT(encoded.size() % 4 == 0);
    FUZZ_ASSERT(Base64::decode(encoded) == input);
    return 0;
}
