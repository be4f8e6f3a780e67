/*
 * Keeps one settings object for the whole program, built with its defaults on first use; loading
 * overwrites a field only when its variable is set, and set but empty text still replaces a
 * string.
 */
#include "Classes/shell/screens/ShellSettings.h"

#include <cstdlib>
#include <string>

#include "engine/platform/Log.h"

ShellSettings& ShellSettings::get() {
    static ShellSettings settings;
    return settings;
}

void ShellSettings::loadFromEnvironment() {
    if (const char* host = std::getenv("FISH_PAY_HOST")) payConfigHost = host;
    if (const char* port = std::getenv("FISH_PAY_PORT")) {
        char* end = nullptr;
        long value = std::strtol(port, &end, 10);
        // The whole text must be a number from 1 to 65535: "8080" gives 8080, while "80a", "" and
        // "70000" give 0.
        payConfigPort = (end != port && *end == '\0' && value > 0 && value < 65536)
                            ? static_cast<int>(value)
                            : 0;
    }
    if (const char* scheme = std::getenv("FISH_PAY_SCHEME")) {
        const std::string text = scheme;
        if (text == "https" || text == "http") {
            payConfigHttps = text == "https";
        } else {
            engine::log("FISH_PAY_SCHEME=%s is neither http nor https (ignored)", scheme);
        }
    }
    if (const char* link = std::getenv("FISH_DOWNLOAD_LINK")) downloadLink = link;
    if (const char* review = std::getenv("FISH_REVIEW_URL")) reviewUrl = review;
}
