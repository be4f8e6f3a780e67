/*
 * Hands out the active settings: the installed source, which is not owned here, or else a static
 * holder built on first use.
 */
#include "Classes/common/CommonSettings.h"

namespace {
const CommonSettings* g_source = nullptr;
}  // namespace

LocalCommonSettings& builtinCommonSettings() {
    static LocalCommonSettings holder;
    return holder;
}

const CommonSettings& commonSettings() {
    if (g_source != nullptr) return *g_source;
    return builtinCommonSettings();
}

void setCommonSettings(const CommonSettings* source) {
    g_source = source;
}
