// ServerTimer: the server's table of millisecond timers.
//
// A flat array of entries in creation order, stepped once per 25 ms server
// frame by UpdateTimer(25.0). Every firing calls the derived class's
// OnTimerEvent(id, param). The fish world derives from this class and the
// server from the fish world. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

struct TimerEvent {
    int32_t iTimerID;
    int32_t iRepeat;    // firings still to come: -1 endless, n > 0 that many, 0 dead
    int32_t iInterval;  // milliseconds between firings, > 0
    int32_t iParam;     // handed to OnTimerEvent
    float fLeft;        // milliseconds until the next firing
};

class ServerTimer {
public:
    // Left time reported for an id with no live entry.
    static constexpr int kNoTimer = 0x0FFFFFFF;

    ServerTimer() = default;
    virtual ~ServerTimer() = default;
    ServerTimer(const ServerTimer&) = delete;
    ServerTimer& operator=(const ServerTimer&) = delete;

    // One firing of timer iTimerID.
    virtual void OnTimerEvent(int iTimerID, int iParam) = 0;

    // Kills every entry with the id, then (interval > 0, repeat != 0) appends a
    // new one that first fires after iInterval ms. An interval <= 0 logs a
    // failed check and adds nothing; iRepeat 0 only kills.
    void SetTimer(int iTimerID, int iInterval, int iRepeat, int iParam);
    // SetTimer(id, interval, 1, param).
    void SetTimerOnce(int iTimerID, int iInterval, int iParam);
    // Marks every entry with the id dead (removed at the next step).
    void KillTimer(int iTimerID);
    // Marks every entry dead.
    void KillAllTimer();
    // Adds iTime ms (may be negative) to the left time of every entry when
    // iTimerID is 0, otherwise of the first entry with that id only.
    void AddTime(int iTime, int iTimerID);
    // Left time of the first live entry with the id, truncated toward zero;
    // kNoTimer (268435455) when there is none.
    int GetTimerLeftTime(int iTimerID) const;
    // One step of fElapsed ms; see ServerTimer.cpp for the rule.
    void UpdateTimer(float fElapsed);

    // The table as it stands (tests and diagnostics).
    const std::vector<TimerEvent>& getTimerEvents() const { return m_vcTimer; }

private:
    std::vector<TimerEvent> m_vcTimer;
};
