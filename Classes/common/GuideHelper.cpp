/*
 * Keeps one seen flag per guide step in a stored text. Each query loads and decodes the whole
 * text, and each change writes all the flags back, so nothing is cached between calls.
 */
#include "Classes/common/GuideHelper.h"

#include <cstring>
#include <string>

#include "Classes/common/LocalDataUtil.h"

namespace {

// The stored flags, padded with "not seen" to kSteps.
std::string loadFlags() {
    char text[128];
    std::memset(text, 0, sizeof text);
    LocalDataUtil::getGuideStepInfo(text, sizeof text - 1);
    std::string flags;
    for (const char* p = text; *p && flags.size() < GuideHelper::kSteps; ++p) {
        // Separators are skipped, so "1|0|1" becomes "101" and is then padded with zeros to
        // kSteps.
        if (*p == '0' || *p == '1') flags += *p;
    }
    flags.resize(GuideHelper::kSteps, '0');
    return flags;
}

void saveFlags(const std::string& flags) {
    std::string text;
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (i) text += '|';
        text += flags[i];
    }
    LocalDataUtil::setGuideStepInfo(text);
}

}  // namespace

bool GuideHelper::checkFinishAll() {
    saveFlags(std::string(kSteps, '1'));
    return true;
}

bool GuideHelper::isSeen(int step) {
    // An unknown step counts as seen here and is refused in checkAndSave, so both answers keep its
    // hint hidden.
    if (step < 0 || step >= kSteps) return true;
    return loadFlags()[static_cast<std::size_t>(step)] == '1';
}

bool GuideHelper::checkAndSave(int step) {
    if (step < 0 || step >= kSteps) return false;
    std::string flags = loadFlags();
    if (flags[static_cast<std::size_t>(step)] == '1') return false;
    flags[static_cast<std::size_t>(step)] = '1';
    saveFlags(flags);
    return true;
}
