// The level screen's entry into the shell's flow.
//
// installLevelScreen fills the shell's hooks: the loading screen creates a
// TollViewLayer on its scene, leaving a level goes back through the shell's
// start-screen route, popups and simple messages open through the shell, and
// the app's autoplay drives a LevelAutoplay bot. levelAutoplaySummary gives
// the bot's part of the app's summary line.
#pragma once

#include <string>

struct ShellHooks;

void installLevelScreen(ShellHooks& hooks);
// "shots=... shots_sent=... impacts=... kills=... won=... relief_claims=... coins_start=..."
// of the whole run (every level played, the one shown now included), for the summary line.
std::string levelAutoplaySummary();
