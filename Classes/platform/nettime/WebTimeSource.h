// WebTimeSource: where the game's network time comes from.
//
// refresh() (start-up, back in the foreground): with an address (the setting
// FISH_TIME_URL, or setUrl), a GET through engine::HttpClient; the answer's
// "Date" header, an HTTP date such as "Sun, 06 Nov 1994 08:49:37 GMT", becomes
// the network time (DateUtil::setWebTime, which tells the daily-task
// component). A failed request or a missing or malformed header is logged and
// leaves the network time unknown (0). Without an address the device clock is
// taken as the network time, and the log says so once per run.
// Main thread only (the answer arrives there).
#pragma once

#include <string>

class WebTimeSource {
public:
    static WebTimeSource& get();

    // The address from the environment (FISH_TIME_URL; unset or empty: none).
    void loadFromEnvironment();
    void setUrl(std::string url) { m_strUrl = std::move(url); }
    const std::string& url() const { return m_strUrl; }

    // Asks for the time again (the network time is unknown until the answer).
    void refresh();
    // Requests sent and not answered yet.
    int pending() const { return m_iPending; }

    // Parses an HTTP date in the preferred form "Www, DD Mon YYYY HH:MM:SS GMT"
    // into seconds since the epoch. False (out untouched) for anything else,
    // a date field out of range or a moment before 1970.
    static bool parseHttpDate(const std::string& text, long& out);

private:
    WebTimeSource() = default;

    std::string m_strUrl;
    int m_iPending = 0;
    bool m_bToldDeviceClock = false;
};
