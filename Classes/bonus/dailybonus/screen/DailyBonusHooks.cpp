/*
 * Points the shell's openDailyBonus hook at the popup, so the caller needs only ShellHooks.
 */
#include "Classes/bonus/dailybonus/screen/DailyBonusHooks.h"

#include "Classes/bonus/dailybonus/screen/DailyBonusLayer.h"
#include "Classes/shell/screens/ShellHooks.h"
#include "engine/core/Scene.h"

void installDailyBonus(ShellHooks& hooks) {
    hooks.openDailyBonus = [](engine::Scene* running) { DailyBonusLayer::openOn(running); };
}
