/*
 * Holds the run's single settings object and fills it from the platform, replacing an empty
 * language with "en" before the common settings receive a copy.
 */
#include "Classes/screenbase/GameGlobal.h"

#include "Classes/common/CommonSettings.h"
#include "Classes/platform/JniSink.h"

GameGlobal* GameGlobal::getInstance() {
    static GameGlobal* instance = new GameGlobal();  // lives for the whole run
    return instance;
}

void GameGlobal::init() {
    m_iCountryCode = JniSink::getContryCode();
    m_strLanguage = JniSink::getSysLanguage();
    if (m_strLanguage.empty()) m_strLanguage = "en";
    builtinCommonSettings().m_strLanguage = m_strLanguage;
}

void GameGlobal::reset() {
    *this = GameGlobal();
}
