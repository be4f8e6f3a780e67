/*
 * Fills the shell's wheel hooks; loading the table at start-up logs a bad one before the screen is
 * first opened.
 */
#include "Classes/bonus/wheel/screen/SpinHooks.h"

#include "Classes/bonus/wheel/rules/SpinRatioManager.h"
#include "Classes/bonus/wheel/screen/SpinLayer.h"
#include "Classes/shell/screens/ShellHooks.h"
#include "engine/core/Scene.h"

void installSpin(ShellHooks& hooks) {
    hooks.openSpin = [](engine::Scene* running) { SpinLayer::openOn(running); };
    hooks.startup.push_back([] { SpinRatioManager::getInstance(); });
}
