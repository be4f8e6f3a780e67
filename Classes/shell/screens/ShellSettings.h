// ShellSettings: values the shell needs that belong to the installation,
// not to the game data: the back office of the payment configuration and
// the download link sent with shares. Empty host or port 0 means "no back
// office": the payment-configuration request then fails at once.
#pragma once

#include <optional>
#include <string>

struct ShellSettings {
    std::string payConfigHost;  // host of the payment-configuration endpoint
    int payConfigPort = 0;
    bool payConfigHttps = false;  // ask the endpoint over https
    std::string downloadLink = "https://fishgame.example/download";
    // The store page the rating popup opens (FISH_REVIEW_URL); empty: none.
    std::string reviewUrl;
    // A fixed seed for the loading screen's generator (replays, --seed);
    // none: the current time, as in play.
    std::optional<long> fixedSeed;

    static ShellSettings& get();
    // Reads FISH_PAY_HOST, FISH_PAY_PORT, FISH_PAY_SCHEME ("http" or
    // "https"; anything else keeps the current one, logged) and
    // FISH_DOWNLOAD_LINK and FISH_REVIEW_URL when set.
    void loadFromEnvironment();
};
