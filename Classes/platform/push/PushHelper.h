// PushHelper: the game's local notifications.
//
// The relief timetable announces some of its slots (the server's
// getNextLowReceive answers the hour of a slot that just became claimable
// and is marked for announcing). The date service's timer (GlobalTimer) calls
// checkPushTask every kCheckInterval seconds while the network time is
// known; an announced hour of 9, 12 or 20 is posted as a local notification
// of kind 3 with the hour as its text ("20").
//
// Posting goes through the platform bridge (command 170, "<kind>,<text>"):
// the phone shows it as a system notification; the desktop has none and
// shows it as a short in-game notice (DesktopPlatform). The same kind with
// the same text is posted at most once per calendar day (network time), also
// across restarts: the time of each kind's last notification is kept under
// "__DATA_KEY_IOS_PUSH_TASK_TIME__<kind>" ("%ld"), and the newest
// notification under "__DATA_KEY_DATA_KEY_IOS_PUSH__" ("<kind>|<text>").
// writeTimeToFile stores them (on every return to the foreground, and when a
// notification is posted); readTimeFromFile loads them (at start-up).
// Main thread only.
#pragma once

#include <functional>
#include <map>
#include <string>

class PushHelper {
public:
    static constexpr int kKindTimetable = 3;
    static constexpr float kCheckInterval = 10.f;
    // Kinds whose times are kept in the store.
    static constexpr int kMaxKind = 8;

    static PushHelper& get();

    // The timetable's announcement: the hour to announce, or -1 (nothing).
    using AnnounceSource = std::function<int()>;
    void setAnnounceSource(AnnounceSource source) { m_source = std::move(source); }

    // One check of the timetable (nothing while the network time is 0).
    // Returns true when a notification was posted.
    bool checkPushTask();
    // Posts a notification of kind (1..kMaxKind) with text at the network time
    // now; false (nothing posted) for a kind out of range, no network time, or
    // the same kind and text already posted today.
    bool postLocalNotification(int kind, const std::string& text);

    // Stores the times of the notifications posted (see above).
    void writeTimeToFile() const;
    // Loads them back (forgetting what this object held).
    void readTimeFromFile();

    // Time (network seconds) of the last notification of kind; 0 when none.
    long lastPosted(int kind) const;
    // Notifications posted in this run.
    int postedThisRun() const { return m_iPosted; }
    // Forgets everything (tests).
    void reset();

private:
    PushHelper() = default;

    struct Last {
        long time = 0;
        std::string text;
    };
    AnnounceSource m_source;
    std::map<int, Last> m_last;
    int m_iNewestKind = 0;
    int m_iPosted = 0;
};
