// LevelAutoplay: a bot that plays a level through the real input path.
//
// Every few frames it picks a fish on the playfield (the most valuable one
// in reach, leading it a little along its swim), and taps there: the touch
// goes through the director's touch dispatch to the gun layer exactly as a
// player's finger would, so shots, bullets, nets and kills all take the
// game's own road. Now and then it taps the cannon or the minus/plus
// buttons to change the multiple. It moves forward as the game lets it: a
// lit next-unlock hint is touched (the unlock list opens, a scene unlocks,
// the cannon is raised), the unlock list's first card is bought while coins
// and level allow and the list closed otherwise, the quick unlock popup
// leads on to the list; the fish of the scene's daily task are aimed at
// first. Deterministic for a given seed.
#pragma once

#include <cstdint>
#include <string>

class TollViewLayer;

class LevelAutoplay {
public:
    // Seconds between two taps (the cannon's readiness is 0.1 s).
    static constexpr double kTapInterval = 0.15;

    explicit LevelAutoplay(long seed = 1) : m_seed(seed) {}
    // One frame of the bot at run time `time` (seconds); does nothing
    // without a running level screen.
    void step(TollViewLayer* level, double time);
    long taps() const { return m_taps; }

    // The running scene's level screen, or null.
    static TollViewLayer* findLevel();
    // "shots=<accepted> shots_sent=<n> impacts=<n> kills=<n> won=<coins> coins_start=<at entry>".
    // followed by progressSummary().
    static std::string summary(const TollViewLayer* level);
    // "cannon_unlocks=<n> scene_unlocks=<n> levels_played=<distinct> daily_tasks_done=<n>"
    // over the whole run.
    static std::string progressSummary();

private:
    void tap(float x, float y);
    // One step on the way forward; true when it tapped (or waits on a popup).
    bool progressStep(TollViewLayer* level);
    int nextRandom(int bound);

    long m_seed;
    uint64_t m_state = 0;
    double m_lastTap = -1.0;
    long m_taps = 0;
    int m_touchId = 100;
};
