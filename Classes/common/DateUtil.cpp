/*
 * Reads the device clock, turns times into local date texts and back, and keeps a network time
 * running on top of the device clock. The day texts are cut from the full text of FormatToTime,
 * and the same-day check compares two of them. setWebTime stores a time together with the device
 * second of its arrival, and GetWebTime derives the current value from that pair. The pair and the
 * callback live in the single instance behind share(), which the static methods reach.
 */
#include "Classes/common/DateUtil.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"

namespace {

// One field of a time of day or a duration: "0%d" up to 9, "%d" above.
std::string twoDigits(long v) {
    return (v <= 9 ? "0" : "") + std::to_string(v);
}

// Copies text into a DateUtil text buffer, cut to its size.
void copyOut(const std::string& text, char* out) {
    // One byte is held back for the terminator, so out needs room for kTextSize bytes however
    // short the text is.
    std::size_t n = std::min(text.size(), static_cast<std::size_t>(DateUtil::kTextSize - 1));
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

// localtime_r fills the caller's own struct, so a second conversion can't overwrite the first.
std::tm localTm(long t) {
    std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    return tm;
}

}  // namespace

DateUtil* DateUtil::share() {
    static DateUtil instance;
    return &instance;
}

int DateUtil::GetSystemSecond() {
    return static_cast<int>(engine::clock().nowSeconds());
}

int DateUtil::GetSystemSS() {
    // Wraps like the 32-bit reading the throttles were written against.
    auto ms = static_cast<std::uint32_t>(engine::clock().nowMilliseconds());
    return static_cast<int>(ms);
}

void DateUtil::FormatToTime(long t, char* out) {
    std::tm tm = localTm(t);
    // tm_year counts from 1900 and tm_mon from 0: January 2024 arrives as 124 and 0 and is written
    // "2024-1".
    copyOut(std::to_string(tm.tm_year + 1900) + "-" + std::to_string(tm.tm_mon + 1) + "-" +
                std::to_string(tm.tm_mday) + " " + twoDigits(tm.tm_hour) + ":" +
                twoDigits(tm.tm_min) + ":" + twoDigits(tm.tm_sec),
            out);
}

void DateUtil::GetTime(char* out) {
    FormatToTime(GetSystemSecond(), out);
}

void DateUtil::FormatToDay(long t, char* out) {
    FormatToTime(t, out);
    if (char* blank = std::strchr(out, ' ')) *blank = '\0';
}

void DateUtil::GetDay(char* out) {
    FormatToDay(GetSystemSecond(), out);
}

// Comparing local day texts rather than dividing by 86400 makes the day change at local midnight,
// also on days with a daylight-saving shift.
bool DateUtil::CheckSameDate(long a, long b) {
    char dayA[kTextSize], dayB[kTextSize];
    FormatToDay(a, dayA);
    FormatToDay(b, dayB);
    return std::strcmp(dayA, dayB) == 0;
}

bool DateUtil::CheckSameDate(long a) {
    return CheckSameDate(a, GetSystemSecond());
}

long DateUtil::StrToTime(const char* text, unsigned long& out) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    const char* blank = std::strchr(text, ' ');
    // A text that ends in its blank has no time part and is read as a date alone.
    if (blank != nullptr && blank[1] != '\0') {
        std::sscanf(text, "%d-%d-%d %d:%d:%d", &year, &month, &day, &hour, &minute, &second);
    } else {
        std::sscanf(text, "%d-%d-%d", &year, &month, &day);
    }
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;  // let the C library decide daylight-saving time
    // mktime carries out-of-range fields over. "2024-3" leaves the day at 0, which becomes 29
    // February 2024.
    long t = static_cast<long>(std::mktime(&tm));
    out = static_cast<unsigned long>(t);
    return t;
}

// Hours are not folded into days: 90061 seconds give 25:01:01.
void DateUtil::FormatToHour(long s, char* out) {
    copyOut(twoDigits(s / 3600) + ":" + twoDigits((s % 3600) / 60) + ":" + twoDigits(s % 60), out);
}

int DateUtil::GetWebTime() {
    DateUtil* date = share();
    if (date->m_lWebTime == 0) return 0;
    // A time of 1000 that arrived at device second 400 reads 1060 at device second 460. The sum is
    // made in long long so that it can't overflow before the range checks below.
    const long long now = static_cast<long long>(date->m_lWebTime) +
                          (static_cast<long long>(GetSystemSecond()) - date->m_lWebArrived);
    if (now <= 0) return 1;  // a device clock set far back: still "known"
    return now > INT_MAX ? INT_MAX : static_cast<int>(now);
}

void DateUtil::resetWebTime() {
    share()->m_lWebTime = 0;
    share()->m_lWebArrived = 0;
}

bool DateUtil::setWebTime(long serverTime) {
    // 0 is reserved for "none", and the upper limit keeps the value within the int that GetWebTime
    // returns.
    if (serverTime <= 0 || serverTime > INT_MAX) {
        engine::log("setWebTime: refused %ld", serverTime);
        return false;
    }
    DateUtil* date = share();
    // Both values are set before the callback runs, so a GetWebTime call made inside it already
    // sees the new time.
    date->m_lWebTime = serverTime;
    date->m_lWebArrived = GetSystemSecond();
    if (date->m_pCallback != nullptr)
        date->m_pCallback->receiveTimecallback(static_cast<unsigned long>(serverTime));
    return true;
}

// There is one slot: a new callback replaces the old one, and nullptr clears it. An object must be
// taken out here before it is destroyed, since setWebTime calls through the pointer.
void DateUtil::setCallback(ServerTimeCallback* callback) {
    share()->m_pCallback = callback;
}

ServerTimeCallback* DateUtil::getCallback() {
    return share()->m_pCallback;
}
