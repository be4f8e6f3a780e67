// Date service: the device clock (through engine::clock(), so tests can set
// it), local calendar-day comparison and the date texts of the game.
//
// Times are seconds since the epoch; calendar days and times of day are those
// of the local time zone of the C library (TZ is honoured). The network-time
// counter exists for rules meant to follow a server clock; the game has no
// such source, so it stays 0 and its callback is kept but never called.
// Text outputs hold at most DateUtil::kTextSize bytes with the terminator.
// Main thread only.
#pragma once

// Told when a network time arrives.
class ServerTimeCallback {
public:
    virtual ~ServerTimeCallback() = default;
    virtual void receiveTimecallback(unsigned long serverTime) = 0;
};

class DateUtil {
public:
    // Size of the buffers FormatToTime / FormatToDay / FormatToHour write.
    static constexpr int kTextSize = 32;

    // The one date service, created on first use.
    static DateUtil* share();

    // Seconds since the epoch from the device clock.
    static int GetSystemSecond();
    // Device time in milliseconds (seconds x 1000 + ms), wrapping in 32 bits:
    // only differences of two readings mean anything.
    static int GetSystemSS();

    // "%d-%d-%d %s:%s:%s": year, month and day without leading zeros, then the
    // local time of day with two digits each (2024-1-5 09:05:03).
    static void FormatToTime(long t, char* out);
    static void GetTime(char* out);
    // The part of FormatToTime before the blank (2024-3-7).
    static void FormatToDay(long t, char* out);
    static void GetDay(char* out);
    // True when both times fall on the same local calendar day.
    static bool CheckSameDate(long a, long b);
    static bool CheckSameDate(long a);
    // Parses "y-m-d h:mi:s" or "y-m-d" (00:00:00) as local time; the result
    // goes to out and is returned. Fields that do not parse count 0.
    static long StrToTime(const char* text, unsigned long& out);
    // A duration as hours:minutes:seconds, each at least two digits
    // (3725 -> 01:02:05, 360000 -> 100:00:00).
    static void FormatToHour(long s, char* out);

    // The network time: 0 while none has arrived; otherwise the time that
    // arrived plus the device seconds since it did.
    static int GetWebTime();
    // Sets the network time back to 0 (app back in the foreground, until the
    // source answers again).
    static void resetWebTime();
    // A network time arrived (seconds since the epoch, above 0; others are
    // refused): kept, and the callback is told.
    static bool setWebTime(long serverTime);
    // Keeps the callback told of a network time; not owned.
    static void setCallback(ServerTimeCallback* callback);
    static ServerTimeCallback* getCallback();

private:
    DateUtil() = default;

    long m_lWebTime = 0;     // network time as it arrived; 0 = none
    long m_lWebArrived = 0;  // device time of its arrival
    ServerTimeCallback* m_pCallback = nullptr;
};
