/*
 * Builds digit labels from pictures that hold their characters in cells of equal width. The
 * shorter overloads turn a number into text or fill in ten cells from '0', and end in the
 * four-argument one, which measures the picture and makes the label.
 */
#include "Classes/view/score/NumberUtil.h"

#include <cstdio>

#include "engine/graphics/LabelAtlas.h"
#include "engine/graphics/TextureCache.h"
#include "engine/platform/Log.h"

engine::LabelAtlas* NumberUtil::createNumberLabel(const std::string& text,
                                                  const std::string& picture) {
    return createNumberLabel(text, picture, '0', 10);
}

engine::LabelAtlas* NumberUtil::createNumberLabel(long value, const std::string& picture) {
    // The longest 64-bit number takes 20 characters and the closing zero, so 24 bytes hold it.
    char text[24];
    std::snprintf(text, sizeof text, "%ld", value);
    return createNumberLabel(std::string(text), picture);
}

engine::LabelAtlas* NumberUtil::createNumberLabel(long long value, const std::string& picture) {
    char text[24];
    std::snprintf(text, sizeof text, "%lld", value);
    return createNumberLabel(std::string(text), picture);
}

engine::LabelAtlas* NumberUtil::createNumberLabel(const std::string& text,
                                                  const std::string& picture, int firstCharacter,
                                                  int cellCount) {
    // Keeps the modulo and the division below from dividing by zero.
    if (cellCount < 1) cellCount = 1;
    engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(picture);
    int cellWidth = 0;
    int cellHeight = 0;
    if (texture) {
        // A picture 105 pixels wide with 10 cells is logged but still used, with cells of 10
        // pixels. Without a texture both sizes stay 0.
        if (texture->getPixelsWide() % cellCount != 0)
            engine::logCheckFailed(__FILE__, "createNumberLabel", __LINE__);
        cellWidth = texture->getPixelsWide() / cellCount;
        cellHeight = texture->getPixelsHigh();
    }
    return engine::LabelAtlas::create(text, picture, cellWidth, cellHeight, firstCharacter);
}

const char* NumberUtil::fishScorePicture(int fishMultiple, bool bDouble) {
    // Multiple 9 still gets the small digits, 10 the big ones.
    if (fishMultiple < 10)
        return bDouble ? "numberlabel_double_small.png" : "numberlabel_small.png";
    return bDouble ? "numberlabel_double_big.png" : "numberlabel_big.png";
}

engine::LabelAtlas* NumberUtil::createFishScore(const std::string& text, int fishMultiple,
                                                bool bDouble) {
    return createNumberLabel(text, fishScorePicture(fishMultiple, bDouble));
}
