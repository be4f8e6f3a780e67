// SetupSwitches: the player's three settings as the settings layer changes
// them (0 music, 1 sound effects, 2 smooth mode).
//
// A change takes effect at once: the setting is kept in g_GlobalUnits, all
// three are stored under the settings key ("__DATA_KEY_SETUP__", read back
// by the logo screen at the next start) and handed to the sound service.
// Music off stops the background music, on plays music 7 looping; sound
// effects off stops every playing effect; smooth mode turns filtered
// drawing of turned and scaled pictures on from the next frame (the
// director's sampling; the logo screen sets it from the store at start), and
// the fish layer and the coin effects read it.
#pragma once

namespace SetupSwitches {

constexpr int kMusic = 0;
constexpr int kEffects = 1;
constexpr int kSmooth = 2;
constexpr int kCount = 3;
constexpr int kMusicOnTrack = 7;

// The setting now (false for an index outside 0..2).
bool get(int which);
// Sets one setting and applies it. An index outside 0..2 is a failed check
// and changes nothing (false). True when the settings were stored.
bool set(int which, bool on);

}  // namespace SetupSwitches
