// NumberUtil: digit labels drawn from digit pictures.
//
// A digit picture holds its cells side by side in equal widths: ten cells
// "0".."9" from '0' unless said otherwise. A picture whose width is not a
// multiple of its cell count is a failed check ("createNumberLabel") and
// the cell width is rounded down.
#pragma once

#include <string>

namespace engine {
class LabelAtlas;
}

class NumberUtil {
public:
    static engine::LabelAtlas* createNumberLabel(const std::string& text,
                                                 const std::string& picture);
    static engine::LabelAtlas* createNumberLabel(long value, const std::string& picture);
    static engine::LabelAtlas* createNumberLabel(long long value, const std::string& picture);
    static engine::LabelAtlas* createNumberLabel(const std::string& text,
                                                 const std::string& picture, int firstCharacter,
                                                 int cellCount);
    // A win number over a fish: big digits from multiple 10 on, the doubled
    // colours for a doubled net.
    static engine::LabelAtlas* createFishScore(const std::string& text, int fishMultiple,
                                               bool bDouble);
    static const char* fishScorePicture(int fishMultiple, bool bDouble);
};
