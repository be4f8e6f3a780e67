// GlobalTimer: the timers of the whole run, on the director's scheduler (they
// fire whatever screen is shown): every 60 s the daily-bonus record and the
// share-reward record move on when the calendar day changes (see
// DailyRecords.h); every 10 s, while the network time is known, the local
// notifications look at the relief timetable (PushHelper::checkPushTask,
// fed by the server's getNextLowReceive). Started once by the logo screen,
// which also loads the times of the notifications already posted.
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
    void updatePushTask(float dt);

private:
    GlobalTimer() = default;
    bool m_bStarted = false;
};
