// ShellSettings: values the shell needs that belong to the installation,
// not to the game data: the back office of the payment configuration and
// the download link sent with shares. Empty host or port 0 means "no back
// office": the payment-configuration request then fails at once.
#pragma once

#include <string>

struct ShellSettings {
    std::string payConfigHost;  // host of the payment-configuration endpoint
    int payConfigPort = 0;
    std::string downloadLink = "https://fishgame.example/download";

    static ShellSettings& get();
    // Reads FISH_PAY_HOST, FISH_PAY_PORT and FISH_DOWNLOAD_LINK when set.
    void loadFromEnvironment();
};
