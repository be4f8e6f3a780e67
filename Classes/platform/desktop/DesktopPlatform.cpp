/*
 * Answers the platform commands locally, using a queue of delayed answers. command passes each
 * number to its handler, which acts at once or queues an answer through later; tick advances the
 * private clock m_now and sends due answers to JniSink::javaCallback. Queued answers therefore
 * wait for as long as tick is not called. commandStr bypasses the queue and answers directly, and
 * so does a purchase that an installed purchase UI decides.
 */
#include "Classes/platform/desktop/DesktopPlatform.h"

#include <SDL.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "Classes/platform/JniSink.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace {

std::vector<std::string> splitComma(const std::string& s) {
    std::vector<std::string> out;
    std::string piece;
    std::istringstream in(s);
    while (std::getline(in, piece, ',')) out.push_back(piece);
    // getline yields no last piece after a closing comma, so it is added here: "a,b," gives "a",
    // "b" and "", which keeps the field count right. Empty text gives no pieces.
    if (!s.empty() && s.back() == ',') out.emplace_back();
    return out;
}

bool startsWith(const std::string& s, const char* prefix) {
    // A backward search from position 0 can match only at the start, so the rest of the text is
    // not scanned.
    return s.rfind(prefix, 0) == 0;
}

}  // namespace

DesktopPlatform::Settings DesktopPlatform::settingsFor(const std::string& languageOrLocale) {
    std::string code = languageOrLocale;
    if (code.empty()) {
        const char* lang = std::getenv("LANG");
        // getenv returns null for an unset variable, and a std::string must not be built from
        // null.
        code = lang != nullptr ? lang : "";
    }
    std::string lower;
    // tolower is defined only for unsigned char values and EOF, hence the cast for bytes that are
    // negative as char.
    for (char c : code)
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    Settings s;
    // Both codes for Indonesian, "id" and the older "in", are reported as "in". Only the start
    // counts, so "id_ID.UTF-8" gives "in" and 62.
    if (startsWith(lower, "id") || startsWith(lower, "in")) {
        s.language = "in";
        s.countryCode = 62;
    } else if (startsWith(lower, "th")) {
        s.language = "th";
        s.countryCode = 66;
    } else if (startsWith(lower, "vi")) {
        s.language = "vi";
        s.countryCode = 84;
    } else {
        s.language = "en";
        s.countryCode = 1;
    }
    return s;
}

DesktopPlatform::DesktopPlatform(Settings settings) : m_settings(std::move(settings)) {
    // SDL_OpenURL returns 0 on success, so the comparison turns its result into the true that
    // openWeb expects.
    m_urlOpener = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
}

void DesktopPlatform::later(double seconds, int command, std::string answer) {
    // The due time is absolute on the m_now clock, so even a delay of 0 waits for the next tick.
    m_pending.push_back({m_now + seconds, command, std::move(answer)});
}

void DesktopPlatform::tick(double dt) {
    m_now += dt;
    // Answers fire in the order they fall due; an answer may queue another.
    for (std::size_t i = 0; i < m_pending.size();) {
        if (m_pending[i].due <= m_now) {
            // The entry is moved out and erased before later can grow m_pending and invalidate
            // references into it. The index stays, because the next entry slides into this place.
            Pending p = std::move(m_pending[i]);
            m_pending.erase(m_pending.begin() + static_cast<std::ptrdiff_t>(i));
            JniSink::javaCallback(p.command, p.answer);
            if (p.command == JniSink::CMD_PLAY_AD || p.command == JniSink::CMD_INTER_AD) {
                // The delay counts from the tick that delivered the answer. With the default
                // settings an advertisement asked for at 10 s answers at about 13 s, and readiness
                // follows at about 18 s.
                later(m_settings.adReadyAgainSeconds, JniSink::CMD_AD_READY, "1");
            }
        } else {
            ++i;
        }
    }
}

void DesktopPlatform::announceAdReady() {
    JniSink::javaCallback(JniSink::CMD_AD_READY, "1");
}

bool DesktopPlatform::parsePurchase(const std::string& text, PurchaseRequest& out) {
    auto f = splitComma(text);
    // Exactly six fields are needed, so a comma inside the name or the description makes the
    // request unreadable.
    if (f.size() != 6) return false;
    char* end = nullptr;
    long channel = std::strtol(f[0].c_str(), &end, 10);
    // Refuses a channel without digits, where end stays at the start, and one with text after the
    // number, such as "100x".
    if (end == f[0].c_str() || *end != '\0') return false;
    out.channel = static_cast<int>(channel);
    out.name = f[1];
    out.productId = f[2];
    out.description = f[3];
    out.currency = f[4];
    out.price = f[5];
    return !out.productId.empty();
}

int DesktopPlatform::amountOfPrice(const std::string& price) {
    double v = std::atof(price.c_str());
    if (price.find('.') != std::string::npos) v *= 100.0;
    // The negated test also catches NaN, and the 2e9 limit keeps the result within a 32-bit int.
    if (!(v > 0) || v > 2e9) return 0;
    // Rounding matters: 0.29 * 100 is slightly below 29 in binary floating point, and a plain cast
    // would give 28.
    return static_cast<int>(std::lround(v));
}

void DesktopPlatform::pay(const std::string& argument) {
    PurchaseRequest req;
    if (!parsePurchase(argument, req)) {
        engine::log("sandbox store: unreadable purchase \"%s\"", argument.c_str());
        // Keeps the five fields of a normal answer, with status 0, so the waiting callback still
        // hears back.
        later(0, JniSink::CMD_PAY, "0,0,,0,0");
        return;
    }
    char order[32];
    // The counter separates orders made within the same second: the first order at second
    // 1700000000 becomes "SB17000000000001". It wraps to 0000 after 9999.
    std::snprintf(order, sizeof order, "SB%lld%04d",
                  static_cast<long long>(engine::clock().nowSeconds()), ++m_orderCounter % 10000);
    std::string base = std::string(order) + "," + std::to_string(req.channel) + "," +
                       req.productId + "," + std::to_string(amountOfPrice(req.price)) + ",";
    if (!m_purchaseUi) {
        later(m_settings.autoApproveSeconds, JniSink::CMD_PAY, base + "1");
        return;
    }
    // base is captured by copy because the decision may come after pay has returned. req is a
    // local here, so a UI that needs it later has to copy it.
    m_purchaseUi(req, [base](bool payIt) {
        JniSink::javaCallback(JniSink::CMD_PAY, base + (payIt ? "1" : "3"));
    });
}

void DesktopPlatform::share(const std::string& argument) {
    std::string channel = "1";
    std::string text = argument;
    auto comma = argument.find(',');
    if (comma != std::string::npos) {
        channel = argument.substr(0, comma);
        text = argument.substr(comma + 1);
    }
    auto& fu = engine::FileUtils::getInstance();
    std::string dir = fu.getWritablePath() + "shares/";
    bool ok = engine::FileUtils::createDirectories(dir);
    // The counter keeps two shares within the same second from writing to the same files.
    std::string stem = dir + "share-" + std::to_string(engine::clock().nowSeconds()) + "-" +
                       std::to_string(++m_shareCounter);
    ok = ok && fu.writeFileAtomic(stem + ".txt", text.data(), text.size());
    std::string shot = fu.getWritablePath() + "share_screen.png";
    std::string png;
    // The screenshot is optional: a missing or empty one does not make the share fail, but a
    // failed copy does. The copy is tried even when writing the text has failed.
    if (fu.readFile(shot, png) && !png.empty()) {
        ok = fu.writeFileAtomic(stem + ".png", png.data(), png.size()) && ok;
    }
    engine::log("shared to %s.txt", stem.c_str());
    later(0.5, JniSink::CMD_SHARE, channel + (ok ? ",1" : ",0"));
}

void DesktopPlatform::openWeb(const std::string& url) {
    // Only web addresses: anything else (file:, custom schemes) could start
    // a local program through the desktop's URL handler.
    if (!startsWith(url, "http://") && !startsWith(url, "https://")) {
        engine::log("open web page refused: %s", url.c_str());
        return;
    }
    if (!m_urlOpener || !m_urlOpener(url)) engine::log("open web page failed: %s", url.c_str());
}

void DesktopPlatform::localNotification(const std::string& argument) {
    const std::size_t comma = argument.find(',');
    char* end = nullptr;
    // Without a comma this takes the whole argument, which the check below then refuses.
    const std::string kindText = argument.substr(0, comma);
    const long kind = std::strtol(kindText.c_str(), &end, 10);
    // Empty text needs its own test, because strtol leaves end at the terminator and the *end test
    // alone would pass it.
    if (comma == std::string::npos || kindText.empty() || end == nullptr || *end != '\0') {
        engine::log("local notification refused: \"%s\"", argument.c_str());
        return;
    }
    const std::string text = argument.substr(comma + 1);
    engine::log("local notification: kind %d: %s", static_cast<int>(kind), text.c_str());
    if (m_noticeUi) m_noticeUi(static_cast<int>(kind), text);
}

void DesktopPlatform::command(int command, const std::string& argument) {
    switch (command) {
        case JniSink::CMD_PAY:
            pay(argument);
            break;
        case JniSink::CMD_COUNT_INFO:
            m_events.push_back(argument);
            engine::logLine(engine::LogLevel::Debug, "event %s", argument.c_str());
            break;
        case JniSink::CMD_PLAY_AD:
        case JniSink::CMD_INTER_AD: {
            bool rewarded = command == JniSink::CMD_PLAY_AD;
            // The overlay only displays; the answer comes from the queue after the same number of
            // seconds, with or without an overlay.
            if (m_adUi) m_adUi(rewarded, m_settings.adSeconds);
            later(m_settings.adSeconds, command, "1");
            break;
        }
        case JniSink::CMD_SHARE:
            share(argument);
            break;
        case JniSink::CMD_OPEN_WEB:
            openWeb(argument);
            break;
        case JniSink::CMD_LOCAL_PUSH:
            localNotification(argument);
            break;
        default:
            engine::log("platform command %d not handled on desktop", command);
            break;
    }
}

bool DesktopPlatform::commandStr(int command, const std::string&, std::string& answer) {
    switch (command) {
        case JniSink::CMD_COUNTRY_CODE:
            answer = std::to_string(m_settings.countryCode);
            return true;
        case JniSink::CMD_SYS_LANGUAGE:
            answer = m_settings.language;
            return true;
        default:
            return false;
    }
}
