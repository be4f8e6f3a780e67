// Command bridge to the platform: purchases, advertisements, sharing, web
// pages, analytics events and device facts.
//
// Command numbers: 100 pay, 120 analytics event, 131 country code, 132 system
// language, 140 rewarded advertisement, 141 advertisement readiness (in),
// 142 interstitial advertisement, 150 share, 160 open a web page, 170 post a
// local notification ("<kind>,<text>").
//
// One callback is pending at a time. pay, playAD, showInterAd and share each
// take a callback: a non-empty one replaces the stored one, an empty one
// keeps it. An answer 100, 140, 142 or 150 runs the stored callback with the
// answer text and leaves it stored.
//
// Threading: answers may arrive on any thread. javaCallback hands them to the
// main thread (engine::MainThreadQueue); the stored callback therefore only
// ever runs on the main thread, at the next frame.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Classes/platform/PlatformBackend.h"

// The pending callback: the owner (a screen) and what to run with the answer.
struct JniCallback {
    const void* owner = nullptr;
    std::function<void(const char* answer)> run;
    explicit operator bool() const { return static_cast<bool>(run); }
};

class JniSink {
public:
    enum Command {
        CMD_PAY = 100,
        CMD_COUNT_INFO = 120,
        CMD_COUNTRY_CODE = 131,
        CMD_SYS_LANGUAGE = 132,
        CMD_PLAY_AD = 140,
        CMD_AD_READY = 141,
        CMD_INTER_AD = 142,
        CMD_SHARE = 150,
        CMD_OPEN_WEB = 160,
        CMD_LOCAL_PUSH = 170,
    };

    // Installs the far side; nullptr leaves every command unanswered.
    static void setBackend(std::shared_ptr<PlatformBackend> backend);
    static PlatformBackend* backend();

    // Called with the readiness from answer 141 (on the main thread), so the
    // game can set its advertisement-ready flag and post "ad_is_ready".
    static void setAdReadyHandler(std::function<void(bool ready)> handler);

    static void pay(const std::string& description, JniCallback callback);
    static void countInfo(const std::string& eventName);
    // Answer of 131 parsed as a decimal number (0 when unanswered).
    static int getContryCode();
    // Answer of 132, e.g. "en", "in", "th", "vi" ("en" when unanswered).
    static std::string getSysLanguage();
    static void playAD(JniCallback callback);
    static void showInterAd(JniCallback callback);
    // Text, or two texts joined as "%s,%s"; cut to at most 256 bytes.
    static void share(const std::string& text, JniCallback callback);
    static void share(const std::string& first, const std::string& second, JniCallback callback);
    static void openWebPage(const std::string& address);
    // Command 170 "<kind>,<text>" (the text may hold commas; the kind has none).
    static void postLocalNotification(int kind, const std::string& text);

    // Currency of a country code: 62 IDR, 66 THB, 84 VND, otherwise USD.
    static const char* getCurrencyCodeByCountryId(int countryCode);

    // An answer from the platform (any thread).
    static void javaCallback(int command, const std::string& text);

    // Forgets the stored callback when it belongs to owner (screens call this
    // when they leave, so a late answer never reaches a destroyed screen).
    static void dropCallback(const void* owner);
    static bool hasCallback();

private:
    static void storeCallback(JniCallback callback);
    static void deliver(int command, const std::string& text);
};
