// AppDelegate: what the game does when the platform reports the launch,
// entering the background and coming back.
//
// Launch: design resolution 1136 x 640 stretched to the whole window;
// search paths "../Resources/HD", "../Resources/EHD", "../Resources/EHD/imgs",
// "../Resources/EHD/partical", "HD", "EHD", "EHD/imgs", "EHD/partical" below
// the resource root; the platform bridge's answers (installPlatform, before
// launch); GameGlobal::init(); the running level as the fish world's level
// source; frame interval 1/60 s; the logo screen on a new GameScene as the
// first scene.
// Background: the daily tasks' background flag, director paused, music and
// effects paused. Foreground: the reverse. Closing: the notification
// "app_will_terminate" (the running level ends its game).
#pragma once

#include <memory>
#include <string>

#include "engine/core/Application.h"

class DesktopPlatform;

class AppDelegate : public engine::Application {
public:
    AppDelegate();
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // The application is about to close (the window shut, the run over):
    // posts kWillTerminate so that a running level ends its game.
    void applicationWillTerminate();
    static constexpr const char* kWillTerminate = "app_will_terminate";

    // The resource root the search paths hang off ("" keeps the current one).
    void setResourceRoot(const std::string& root) { m_strResourceRoot = root; }

    // Installs the desktop platform as the bridge's far side, with the
    // in-game purchase and advertisement screens and the ad-ready handler
    // (GameGlobal::m_bAdReady, notification "ad_is_ready"). Returns it so
    // the app can tick it every frame.
    static std::shared_ptr<DesktopPlatform> installDesktopPlatform(const std::string& language);
    // The ad-ready handler alone (tests).
    static void installAdReadyHandler();

private:
    std::string m_strResourceRoot;
};

// The search paths of the game, in lookup order.
const char* const* gameSearchPaths(int& count);

// Whether the resource root (relative search paths hang off it; "" is the
// working directory) holds the game's data: the server configuration file
// must be found through the search paths. Otherwise false, with one line
// naming the root and what is missing in why.
bool hasGameResources(const std::string& root, std::string& why);
