// LevelProgress: the player's way forward on the level screen.
//
// One part of the level screen over the progress panels of
// Classes/view/progress: the next-unlock hint (tag 311), the cannon unlock
// list (popup 2, tag 307) and its quick popup (37), the daily-task panel
// (tag 200) and the level switch after a scene unlock. The level screen
// builds it after the UI layer, calls enterLevel once the level is open on
// the server, routes notifications 113, 119 and 120 here and asks for a
// refresh after every score event and cannon change.
#pragma once

#include <cstdint>
#include <functional>
#include <set>

class GameTask;
class TipNextLock;
class TollViewLayer;
class UILayer;

// What the progress parts did in this run (the autoplay summary).
struct ProgressStats {
    long cannonUnlocks = 0;   // notifications 113
    long sceneUnlocks = 0;    // notifications 119
    long dailyTasksDone = 0;  // notifications 120 that finished a task
    std::set<int> levelsPlayed;

    static ProgressStats& get();
    void clear() { *this = ProgressStats(); }
};

class LevelProgress {
public:
    LevelProgress(TollViewLayer& level, UILayer& ui);

    // Level entry: the current scene's daily-task panel and the hint.
    void enterLevel();

    // --- the hint -----------------------------------------------------------
    // The panel (made when the UI layer has none); null when a new one
    // proposes nothing.
    TipNextLock* createTipNext();
    TipNextLock* getTipNext() const;
    // After a score event or a cannon change: the hint follows the coins.
    void refreshNextUnlock();

    // --- the unlock list ------------------------------------------------------
    // Closes the scene's alerts and opens the list unless one (tag 307) is open.
    void LockCannonConfirm();
    // "This scene needs multiple m first": the quick popup leading to the list.
    void openQuickLockCannon(uint16_t multiple);

    // --- notifications --------------------------------------------------------
    void onUnlockCannon(uint16_t multiple);                   // 113
    void onLockScene(int scene);                              // 119
    void onEveryTask(const void* data, unsigned short size);  // 120
    // Goes to scene n: the loading screen of that level replaces this one.
    void gotoScene(int scene);
    // How the level switch is done (the shell's screen flow); unset: logged.
    void setSwitchLevel(std::function<void(int)> switchLevel) {
        m_fnSwitch = std::move(switchLevel);
    }

    GameTask* getGameTask() const;

private:
    TollViewLayer& m_level;
    UILayer& m_ui;
    std::function<void(int)> m_fnSwitch;
    bool m_bSwitching = false;
};
