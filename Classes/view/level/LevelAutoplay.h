// LevelAutoplay: a bot that plays a level through the real input path.
//
// Every few frames it picks a fish on the playfield (a task fish or a fish
// carrying a task first, else the most valuable one in reach), and taps there: the touch
// goes through the director's touch dispatch to the gun layer exactly as a
// player's finger would, so shots, bullets, nets and kills all take the
// game's own road. Now and then it taps the cannon or the minus/plus
// buttons to change the multiple, claims the relief gift once it is ready,
// visits the menu's fish table and settings (MenuAutoplay), and every few
// seconds presses a skill button it can afford (a fish it then taps is locked
// on while lock-on runs; auto-fire is switched off again after a few
// seconds). When its coins run low it buys a pack in the sandbox store
// (LevelShopBot.h). A popup that opens is left alone for kReadSeconds, as a
// player would read it, before the bot taps again. It moves forward as the
// game lets it: a lit next-unlock hint is touched (the unlock list opens, a
// scene unlocks, the cannon is raised), the unlock list's first card is
// bought while coins and level allow and the list closed otherwise, the
// quick unlock popup leads on to the list; the fish of the scene's daily task
// are aimed at first, and a scene unlock waits (up to 5 minutes) until that
// task is done (the skills leave the next scene's pearls alone). Every
// kExitInterval seconds it presses the back key: the leave question's gift is
// claimed when it is offered, its daily-task shortcut taken when this scene
// has no task left, and otherwise the question is answered "stay".
// Deterministic for a given seed.
#pragma once

#include <cstdint>
#include <string>

#include "Classes/view/level/LevelShopBot.h"
#include "Classes/view/menu/MenuAutoplay.h"

class TollViewLayer;

class LevelAutoplay {
public:
    // Seconds between two taps (the cannon's readiness is 0.1 s).
    static constexpr double kTapInterval = 0.15;
    // How long an unlock from the hint holds the screen (list, chain, close).
    static constexpr double kUnlockSeconds = 6.0;
    // How long a scene unlock waits for the current scene's daily task.
    static constexpr double kTaskHoldSeconds = 300.0;
    // A popup that opens stays untouched this long: time for a player to read it.
    static constexpr double kReadSeconds = 2.5;
    // Seconds between two skill presses, and how long auto-fire runs.
    static constexpr double kSkillInterval = 9.0;
    static constexpr double kAutoSeconds = 6.0;
    // The first press of the back key, and the seconds between two.
    static constexpr double kFirstExit = 20.0;  // seconds into each level
    static constexpr double kExitInterval = 40.0;

    explicit LevelAutoplay(long seed = 1, MenuAutoplay menu = MenuAutoplay())
        : m_seed(seed), m_menu(menu) {}
    // One frame of the bot at run time `time` (seconds); does nothing
    // without a running level screen.
    void step(TollViewLayer* level, double time);
    long taps() const { return m_taps; }
    const MenuAutoplay& menuVisits() const { return m_menu; }
    // "menu_opens=<n> fish_table_opens=<n> settings_opens=<n> share_opens=<n> reviews=<n>
    // local_notifications=<n> exit_task_switches=<n>".
    std::string menuSummary() const;

    // The running scene's level screen, or null.
    static TollViewLayer* findLevel();
    // "shots=<accepted> shots_sent=<n> impacts=<n> kills=<n> won=<coins> relief_claims=<n>
    // coins_start=<coins>" over the run: the levels gone (RunStats) and `level` (may be
    // null); coins_start is the coins when the run's first level opened.
    // Then progressSummary().
    static std::string summary(const TollViewLayer* level);
    // "cannon_unlocks=<n> scene_unlocks=<n> levels_played=<distinct> daily_tasks_done=<n>"
    // over the whole run.
    static std::string progressSummary();

private:
    void tap(float x, float y);
    // The unlock list or the quick unlock popup is open: buys, closes or
    // waits; true when it owned this step.
    bool progressPopupStep(TollViewLayer* level);
    // Pearls the skills leave alone (the price of the next scene to unlock).
    static long long pearlsKept(TollViewLayer* level);
    // Touches the lit hint; true when it did.
    bool hintStep(TollViewLayer* level, double time);
    // Presses a skill button now and then (true when this step tapped one or
    // leaves the firing to auto-fire).
    bool useSkill(TollViewLayer* level, double time);
    // The leave question: opens it now and then, answers it when open; true
    // when it owned this step.
    bool exitStep(TollViewLayer* level, double time);
    static void tapThunk(void* self, float x, float y);
    int nextRandom(int bound);

    long m_seed;
    uint64_t m_state = 0;
    double m_lastTap = -1.0;
    double m_taskHoldSince = -1.0;  // a scene unlock held back for the task since then
    double m_popupSince = -1.0;     // when the popup on screen was first seen
    long m_taps = 0;
    int m_touchId = 100;
    double m_lastSkill = 4.0;  // the first press comes 13 s into the run
    double m_autoSince = 0.0;
    int m_skillTurn = 0;
    double m_nextExit = kFirstExit;              // run time of the next visit to the leave question
    const TollViewLayer* m_exitLevel = nullptr;  // the level m_nextExit was set for
    int m_iTaskSwitches = 0;
    MenuAutoplay m_menu;
    LevelShopBot m_shop;
};
