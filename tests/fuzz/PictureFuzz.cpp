// Pictures through the engine's loader: any bytes as PNG or JPEG either
// decode within the size limit or are refused.
//
// Input: one selector byte (bit 0: JPEG), then the file.
#include "FuzzSupport.h"
#include "engine/graphics/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::silenceLog();
    if (size == 0) return 0;
    const engine::ImageFormat format =
        (data[0] & 1) != 0 ? engine::ImageFormat::Jpeg : engine::ImageFormat::Png;
    engine::Image image;
    if (image.initWithEncodedData(data + 1, size - 1, format, "fuzz")) {
        FUZZ_ASSERT(image.width() > 0 && image.height() > 0);
        FUZZ_ASSERT(image.width() <= engine::kMaxPictureSide &&
                    image.height() <= engine::kMaxPictureSide);
        FUZZ_ASSERT(image.rgba().size() ==
                    static_cast<std::size_t>(image.width()) * image.height() * 4);
    } else {
        FUZZ_ASSERT(image.empty());
    }
    return 0;
}
