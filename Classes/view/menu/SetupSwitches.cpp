/*
 * Reads and changes the on/off settings, whose working copy is the array in g_GlobalUnits. set()
 * changes that copy first, stores the whole array, mirrors it into the common settings and then
 * applies the one setting that changed. A refused store is logged and returned as false, but the
 * new value still takes effect for this run.
 */
#include "Classes/view/menu/SetupSwitches.h"

#include "Classes/common/CommonSettings.h"
#include "Classes/common/LocalDataUtil.h"
#include "Classes/common/SoundUtil.h"
#include "Classes/server/accounts/GlobalUnits.h"
#include "engine/core/Director.h"
#include "engine/platform/Log.h"

namespace SetupSwitches {

bool get(int which) {
    // An unknown number reads as off.
    if (which < 0 || which >= kCount) return false;
    return g_GlobalUnits.m_bSetUp[which];
}

bool set(int which, bool on) {
    if (which < 0 || which >= kCount) {
        FISH_CHECK_FAILED();
        return false;
    }
    g_GlobalUnits.m_bSetUp[which] = on;
    const bool stored = LocalDataUtil::setSetUp(g_GlobalUnits.m_bSetUp, kCount);
    if (!stored) engine::log("settings: the store refused the settings");
    LocalCommonSettings& common = builtinCommonSettings();
    for (int i = 0; i < kCount; ++i) common.m_bSetUp[i] = g_GlobalUnits.m_bSetUp[i];

    SoundUtil* sound = SoundUtil::sharedEngine();
    if (which == kMusic) {
        if (on)
            sound->playBackMusic(kMusicOnTrack, true);
        else
            sound->stopBackMusic();
    } else if (which == kEffects && !on) {
        // Silences what is playing now; switching effects on has nothing to start here.
        sound->stopAllEffects();
    } else if (which == kSmooth) {
        engine::Director::getInstance().setSampling(on ? engine::Sampling::Linear
                                                       : engine::Sampling::Nearest);
    }
    return stored;
}

}  // namespace SetupSwitches
