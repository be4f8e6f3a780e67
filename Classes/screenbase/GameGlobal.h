// GameGlobal: process-wide facts of this run, filled at launch and read by
// every screen (language, country, payment and advertisement flags, the
// daily-bonus offer and the celebration after a reward). Created on first
// use, never destroyed. Main thread only.
#pragma once

#include <cstdint>
#include <string>

class GameGlobal {
public:
    static GameGlobal* getInstance();

    // Asks the platform for the country code and the system language and
    // hands the language to the text table and the common settings.
    void init();
    // Back to the defaults (tests).
    void reset();

    std::string m_strLanguage = "en";  // chooses the text table and the tips file
    int32_t m_iCountryCode = 0;        // country code reported by the platform
    bool m_bLocalPayOpen = false;      // answer of the payment-configuration request
    bool m_bDailyBonusShown = false;   // the daily-bonus popup was offered this run
    bool m_bCelebrate = false;         // a reward was just paid (see "change_user_info")
    int32_t m_iCelebrateKind = 0;      // 1 coins, anything else pearls
    bool m_bAdReady = false;           // the platform has an advertisement ready
    // The app is in the background; the daily tasks' clock reads it (the
    // task helper keeps no flag of its own).
    bool m_bInBackground = false;

private:
    GameGlobal() = default;
};
