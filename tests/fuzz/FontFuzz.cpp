// Font files through the engine's font library: any bytes as the game's
// font either open and measure text or leave the approximate metrics.
//
// Input: the font file.
#include <cmath>

#include "FuzzSupport.h"
#include "engine/graphics/Font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::silenceLog();
    fuzz::Sandbox::get();
    engine::FontLibrary& fonts = engine::FontLibrary::getInstance();
    fonts.closeAll();
    fonts.setFallbackFontFile("");
    fuzz::Sandbox::get().write("fuzz.ttf", fuzz::asString(data, size));
    fonts.setFontAlias("FUZZ.ttf", "fuzz.ttf");  // forgets what the name gave before
    const engine::TextMetrics metrics("FUZZ.ttf", 24.f);
    const float width = metrics.lineWidth("Reef 123 \xc3\xa9\xe0\xb8\x81");
    FUZZ_ASSERT(std::isfinite(width) && width >= 0.f);
    FUZZ_ASSERT(std::isfinite(metrics.lineHeight()));
    return 0;
}
