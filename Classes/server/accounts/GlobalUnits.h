// CGlobalUnits: the process-wide holder of shared game state (g_GlobalUnits).
//
// Headless: the level being played, the three player settings and the two
// tables of "lock.ini" (the cannon ladder and the scene table). The rules
// server, the fish world and the screens all read it; nothing here touches
// the scene graph. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

// One step of the cannon ladder ("lock.ini" section "CANNON").
struct UnLockCannon {
    uint16_t wCannon;     // the multiple
    uint8_t cbNeedLevel;  // player level needed to unlock it
    int32_t lPearlPrice;  // never filled from the file: always 0
    int32_t lScorePrice;  // coin price (sixth number)
    int32_t lFourth;      // kept, no rule reads it
    int32_t lFifth;       // kept, no rule reads it
};

// One scene of "lock.ini" section "SCENE".
struct LockScene {
    uint8_t cbToll;       // scene number
    int32_t lPearlPrice;  // pearls to unlock it
    int32_t lNeedCannon;  // unlocked multiple needed; also the scene's lowest cannon
    int32_t lThird;       // > 0: the scene never carries a daily task
};

class CGlobalUnits {
public:
    // Reads the ladder and scene tables from the INI file (once: does nothing
    // while the ladder is not empty). Returns true when the ladder is filled.
    bool loadLockInfo(const char* fileName = "lock.ini");
    // Replaces both tables (tests and tools); clearLockInfo() empties them.
    void setLockInfo(std::vector<UnLockCannon> ladder, std::vector<LockScene> scenes);
    void clearLockInfo();

    // The ladder entry with that multiple; null when it is not on the ladder.
    const UnLockCannon* getLockCannon(uint16_t wCannon) const;
    // The entry after the one with that multiple; null when it is the last or absent.
    const UnLockCannon* getNextLockCannon(uint16_t wCannon) const;
    // The highest ladder multiple <= wValue, scanning from the top; 1 when none.
    uint16_t findNearCannon(uint16_t wValue) const;
    // The scene entry with that number; null when the table has none.
    const LockScene* getTollChest(uint8_t cbScene) const;

    const std::vector<UnLockCannon>& getLockCannonList() const { return m_vcUnLockCannon; }
    const std::vector<LockScene>& getTollChestList() const { return m_vcTollChest; }

    // Loads the three settings from the store ("__DATA_KEY_SETUP__") and hands
    // them to the common services (sound switches). Keeps the defaults when
    // the stored text is malformed.
    void loadSetUp();
    bool bOpenMusic() const { return m_bSetUp[0]; }
    bool bOpenEffect() const { return m_bSetUp[1]; }
    bool bOpenSmooth() const { return m_bSetUp[2]; }

    uint8_t m_cbToll = 0;                      // level being entered or played (1-based)
    bool m_bSetUp[3] = {false, false, false};  // music, sound effects, smooth mode

private:
    std::vector<UnLockCannon> m_vcUnLockCannon;  // in file order
    std::vector<LockScene> m_vcTollChest;        // in file order
};

extern CGlobalUnits g_GlobalUnits;
