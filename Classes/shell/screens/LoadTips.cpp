/*
 * Picks a tips file by language code and reads its numbered entries into a list.
 */
#include "Classes/shell/screens/LoadTips.h"

#include "Classes/core/ReadFileUtil.h"

const char* LoadTips::fileForLanguage(const std::string& language) {
    if (language == "in") return "loadtips_yinni.conf";
    if (language == "th") return "loadtips_taiguo.conf";
    if (language == "vi") return "loadtips_yuenan.conf";
    return "loadtips_en.conf";
}

std::vector<std::string> LoadTips::read(const char* file) {
    std::vector<std::string> tips;
    ReadFileUtil reader;
    if (!reader.ReadFileData(file)) return tips;
    for (int k = 1; k <= kMaxTips; ++k) {
        char tip[1024] = {0};
        const std::string key = std::to_string(k);
        // The first gap ends the list, so keys 1, 2 and 4 give two tips. The buffer is zeroed for
        // each key, so no earlier tip can show through.
        if (!reader.GetValueStr(tip, key.c_str(), "TIPS") || tip[0] == '\0') break;
        tips.emplace_back(tip);
    }
    return tips;
}
