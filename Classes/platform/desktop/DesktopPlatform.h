// The desktop stand-in for the phone's platform side. It answers the same
// numbered commands locally:
// - country code and language from settings (default from LANG);
// - purchases through a sandbox store: an in-game confirmation (installed by
//   the shell with setPurchaseUi; approved automatically without one) answers
//   "order,channel,product id,amount,status" with status 1 (paid) or 3
//   (cancelled), 0 for a request that cannot be read;
// - rewarded and interstitial advertisements as a short overlay (setAdUi)
//   answering "1" after a few seconds, then announcing readiness again;
// - sharing saves the text and the screenshot "share_screen.png" into
//   <writable>/shares/ and answers "<channel>,1";
// - web pages open in the desktop browser (http and https only);
// - the desktop has no system notification service: a local notification
//   (170 "<kind>,<text>") is logged as "local notification: kind %d: %s" and
//   handed to the notice stand-in (setNoticeUi), which the shell shows as a
//   short in-game notice while the game is in the foreground.
// Delayed answers advance with tick(dt), which the app calls every frame.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes/platform/PlatformBackend.h"

struct PurchaseRequest {
    int channel = 0;
    std::string name;
    std::string productId;
    std::string description;
    std::string currency;
    std::string price;
};

class DesktopPlatform : public PlatformBackend {
public:
    struct Settings {
        int countryCode = 1;
        std::string language = "en";
        double adSeconds = 3.0;
        double adReadyAgainSeconds = 5.0;
        double autoApproveSeconds = 1.0;
    };
    // Language and country from a code such as "th" or a LANG value such as
    // "vi_VN.UTF-8"; empty uses LANG. Unknown languages give English.
    static Settings settingsFor(const std::string& languageOrLocale);

    using PurchaseUi =
        std::function<void(const PurchaseRequest&, std::function<void(bool pay)> decide)>;
    using AdUi = std::function<void(bool rewarded, double seconds)>;
    using UrlOpener = std::function<bool(const std::string& url)>;
    using NoticeUi = std::function<void(int kind, const std::string& text)>;

    explicit DesktopPlatform(Settings settings = settingsFor(""));

    void setPurchaseUi(PurchaseUi ui) { m_purchaseUi = std::move(ui); }
    void setAdUi(AdUi ui) { m_adUi = std::move(ui); }
    void setUrlOpener(UrlOpener opener) { m_urlOpener = std::move(opener); }
    void setNoticeUi(NoticeUi ui) { m_noticeUi = std::move(ui); }

    // Advances delayed answers by dt seconds.
    void tick(double dt);
    // Sends the readiness answer 141 "1" (the app calls it once at start).
    void announceAdReady();

    void command(int command, const std::string& argument) override;
    bool commandStr(int command, const std::string& argument, std::string& answer) override;

    const Settings& settings() const { return m_settings; }
    // Analytics events counted so far (newest last).
    const std::vector<std::string>& events() const { return m_events; }

    // Reads a purchase description "channel,name,id,desc,currency,price".
    static bool parsePurchase(const std::string& text, PurchaseRequest& out);
    // Money amount of a price text in its smallest unit ("0.99" -> 99, "15000" -> 15000).
    static int amountOfPrice(const std::string& price);

private:
    void later(double seconds, int command, std::string answer);
    void pay(const std::string& argument);
    void share(const std::string& argument);
    void openWeb(const std::string& url);
    void localNotification(const std::string& argument);

    struct Pending {
        double due;
        int command;
        std::string answer;
    };
    Settings m_settings;
    PurchaseUi m_purchaseUi;
    AdUi m_adUi;
    UrlOpener m_urlOpener;
    NoticeUi m_noticeUi;
    std::vector<Pending> m_pending;
    std::vector<std::string> m_events;
    double m_now = 0;
    int m_orderCounter = 0;
    int m_shareCounter = 0;
};
