// installDailyBonus: the start screen's daily-bonus button (tag 2) and its
// automatic offer open DailyBonusLayer on the running scene.
#pragma once

struct ShellHooks;

void installDailyBonus(ShellHooks& hooks);
