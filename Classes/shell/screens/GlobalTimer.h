// GlobalTimer: the two 60-second timers of the whole run, on the director's
// scheduler (they fire whatever screen is shown): the daily-bonus record and
// the share-reward record move on when the calendar day changes (see
// DailyRecords.h). Started once by the logo screen.
#pragma once

class GlobalTimer {
public:
    static constexpr float kInterval = 60.f;
    static GlobalTimer* getInstance();
    // Schedules both timers (once; later calls do nothing).
    void start();
    bool isStarted() const { return m_bStarted; }
    // Stops them (tests).
    void stop();

    void updateDailyBonus(float dt);
    void updateShareTimes(float dt);

private:
    GlobalTimer() = default;
    bool m_bStarted = false;
};
