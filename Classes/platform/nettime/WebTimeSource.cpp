/*
 * Takes the current time from the Date header of a web server and passes it to DateUtil, or uses
 * the device clock when no address is set. loadFromEnvironment supplies the address that refresh
 * then asks. refresh resets the earlier web time before it sends, and a failed request or an
 * unreadable date sets nothing in its place. parseHttpDate accepts one fixed format and also
 * checks the day against the month and the weekday.
 */
#include "Classes/platform/nettime/WebTimeSource.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "Classes/common/DateUtil.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Log.h"

namespace {

constexpr const char* kWeekdays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

int indexOf(const char* const* names, int count, const char* name) {
    for (int i = 0; i < count; ++i) {
        if (std::strcmp(names[i], name) == 0) return i;
    }
    return -1;
}

bool isLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
long long daysFromCivil(int y, int m, int d) {
    // Years are counted from March, so a leap day falls at the end and January and February belong
    // to the year before. For 1970-01-01 this gives y 1969, era 4, yoe 369, doy 306 and doe
    // 135080; 4 * 146097 + 135080 - 719468 is 0.
    y -= m <= 2 ? 1 : 0;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return static_cast<long long>(era) * 146097 + doe - 719468;
}

}  // namespace

WebTimeSource& WebTimeSource::get() {
    static WebTimeSource source;
    return source;
}

void WebTimeSource::loadFromEnvironment() {
    const char* url = std::getenv("FISH_TIME_URL");
    m_strUrl = url != nullptr ? url : "";
}

bool WebTimeSource::parseHttpDate(const std::string& text, long& out) {
    char weekday[4] = {0};
    char month[4] = {0};
    char zone[4] = {0};
    // used receives the count of characters read through %n, which sscanf leaves out of its
    // result, so 8 means all fields were read. The separators are tested by position because a
    // space in the format matches any amount of white space, even none.
    int day = 0, year = 0, hour = 0, minute = 0, second = 0, used = 0;
    // Fixed widths: "Sun, 06 Nov 1994 08:49:37 GMT" and nothing after it.
    if (text.size() != 29 ||
        std::sscanf(text.c_str(), "%3[A-Za-z], %2d %3[A-Za-z] %4d %2d:%2d:%2d %3[A-Z]%n", weekday,
                    &day, month, &year, &hour, &minute, &second, zone, &used) != 8 ||
        used != 29 || text[3] != ',' || text[16] != ' ' || text[19] != ':' || text[22] != ':')
        return false;
    const int wd = indexOf(kWeekdays, 7, weekday);
    const int mon = indexOf(kMonths, 12, month);
    if (wd < 0 || mon < 0 || std::strcmp(zone, "GMT") != 0) return false;
    static const int kDaysIn[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int monthDays = kDaysIn[mon] + (mon == 1 && isLeap(year) ? 1 : 0);
    // Second 60 is allowed for a leap second.
    if (year < 1970 || day < 1 || day > monthDays || hour > 23 || minute > 59 || second > 60)
        return false;
    // mon counts from 0 but daysFromCivil expects 1 to 12. In the weekday check below, day 0 gives
    // 11 % 7 = 4, the index of "Thu".
    const long long days = daysFromCivil(year, mon + 1, day);
    // The weekday must agree with the date (1970-01-01 was a Thursday).
    if (static_cast<int>((days % 7 + 11) % 7) != wd) return false;
    const long long seconds = days * 86400 + hour * 3600 + minute * 60 + second;
    // Keeps the value within a 32-bit long, which some platforms have.
    if (seconds > 0x7fffffffLL) return false;
    out = static_cast<long>(seconds);
    return true;
}

void WebTimeSource::refresh() {
    DateUtil::resetWebTime();
    if (m_strUrl.empty()) {
        if (!m_bToldDeviceClock) {
            m_bToldDeviceClock = true;
            engine::log("network time: no FISH_TIME_URL, the device clock is the network time");
        }
        DateUtil::setWebTime(DateUtil::GetSystemSecond());
        return;
    }
    engine::HttpRequest request;
    request.url = m_strUrl;
    request.tag = "web_time";
    request.connectTimeoutSeconds = 10;
    request.totalTimeoutSeconds = 20;
    // Counted before sending, so the decrement balances even if the callback runs inside send. The
    // callback captures this, so the source must outlive the request.
    ++m_iPending;
    engine::HttpClient::getInstance().send(request, [this](const engine::HttpResponse& answer) {
        --m_iPending;
        // Any answer carries the server's date, an error status included.
        const std::string date = answer.header("Date");
        long seconds = 0;
        if (answer.responseCode == 0) {
            engine::log("network time: %s: %s", m_strUrl.c_str(), answer.error.c_str());
        } else if (date.empty()) {
            engine::log("network time: %s: no Date header", m_strUrl.c_str());
        } else if (!parseHttpDate(date, seconds)) {
            engine::log("network time: %s: bad Date header \"%s\"", m_strUrl.c_str(), date.c_str());
        } else {
            DateUtil::setWebTime(seconds);
        }
    });
}
