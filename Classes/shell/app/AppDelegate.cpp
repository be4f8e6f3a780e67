/*
 * Starts the game and moves it between foreground and background. Launch sets up the view and the
 * file lookup first, then the shared game state, and last runs a GameScene with the logo on it, so
 * the first screen starts with resources and state in place. Pausing and resuming work on the same
 * things: the background flags, the director and the sound. The desktop bridge is wired
 * separately, and its notice handler reads the background flag that the pause code sets.
 */
#include "Classes/shell/app/AppDelegate.h"

#include "Classes/common/SoundUtil.h"
#include "Classes/fishworld/RunningToll.h"
#include "Classes/platform/JniSink.h"
#include "Classes/platform/desktop/DesktopPlatform.h"
#include "Classes/platform/nettime/WebTimeSource.h"
#include "Classes/platform/push/PushHelper.h"
#include "Classes/screenbase/GameGlobal.h"
#include "Classes/screenbase/GameScene.h"
#include "Classes/server/accounts/EveryTaskHelper.h"
#include "Classes/server/accounts/GlobalUnits.h"
#include "Classes/shell/app/PlatformOverlays.h"
#include "Classes/shell/screens/LogoLayer.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/platform/FileUtils.h"

#include <filesystem>

namespace {
// The first four entries serve a root that lies beside a Resources folder, the last four a root
// that holds HD and EHD itself.
const char* const kSearchPaths[] = {"../Resources/HD",
                                    "../Resources/EHD",
                                    "../Resources/EHD/imgs",
                                    "../Resources/EHD/partical",
                                    "HD",
                                    "EHD",
                                    "EHD/imgs",
                                    "EHD/partical"};

// Reads the global at the moment of the call, so a later change of m_cbToll shows in the next
// answer.
int runningTollFromGlobalUnits() {
    return g_GlobalUnits.m_cbToll;
}
}  // namespace

const char* const* gameSearchPaths(int& count) {
    // The division gives 8 and follows the table when entries change. It works only on the array
    // itself, not on the pointer that is returned.
    count = static_cast<int>(sizeof(kSearchPaths) / sizeof(kSearchPaths[0]));
    return kSearchPaths;
}

// Only looks for a regular file of either name and reads nothing from it. The first hit ends the
// search and leaves why as it was. With root "/game" the first candidate is
// "/game/../Resources/HD/fish_config.ini".
bool hasGameResources(const std::string& root, std::string& why) {
    namespace fs = std::filesystem;
    // Passing ec makes the filesystem calls return false on an error instead of throwing, so a
    // folder that can't be read counts as not found.
    std::error_code ec;
    if (!root.empty() && !fs::is_directory(root, ec)) {
        why = "the resource folder " + root + " does not exist or is not a folder";
        return false;
    }
    int count = 0;
    const char* const* paths = gameSearchPaths(count);
    for (int i = 0; i < count; ++i) {
        const fs::path dir = root.empty() ? fs::path(paths[i]) : fs::path(root) / paths[i];
        for (const char* name : {"fish_config.ini", "fish_config.ini.vrxk"}) {
            if (fs::is_regular_file(dir / name, ec)) return true;
        }
    }
    why = "the resource folder " + (root.empty() ? std::string(".") : root) +
          " holds no fish_config.ini in any of the game's search paths";
    return false;
}

AppDelegate::AppDelegate() = default;
AppDelegate::~AppDelegate() = default;

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::getInstance();
    director.getView().setDesignResolutionSize(1136.f, 640.f, engine::ResolutionPolicy::ExactFit);

    engine::FileUtils& files = engine::FileUtils::getInstance();
    if (!m_strResourceRoot.empty()) files.setResourceRoot(m_strResourceRoot);
    int count = 0;
    const char* const* paths = gameSearchPaths(count);
    files.setSearchPaths(std::vector<std::string>(paths, paths + count));

    GameGlobal::getInstance()->init();
    FishSpace::SetRunningTollSource(&runningTollFromGlobalUnits);
    director.setAnimationInterval(1.0 / 60.0);

    GameScene* scene = GameScene::create();
    LogoLayer::create(scene);
    director.runWithScene(scene);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    GameGlobal::getInstance()->m_bInBackground = true;
    EveryTaskHelper::setBackground(true);
    engine::Director::getInstance().pause();
    SoundUtil::sharedEngine()->pauseBackMusic();
    SoundUtil::sharedEngine()->pauseAllEffects();
}

void AppDelegate::applicationWillEnterForeground() {
    GameGlobal::getInstance()->m_bInBackground = false;
    EveryTaskHelper::setBackground(false);
    PushHelper::get().writeTimeToFile();
    // The network time is asked again (a long pause may have moved the clock).
    WebTimeSource::get().refresh();
    engine::Director::getInstance().resume();
    SoundUtil::sharedEngine()->resumeBackMusic();
    SoundUtil::sharedEngine()->resumeAllEffects();
}

void AppDelegate::applicationWillTerminate() {
    engine::NotificationCenter::getInstance().postNotification(kWillTerminate);
}

void AppDelegate::installAdReadyHandler() {
    JniSink::setAdReadyHandler([](bool ready) {
        // The flag is stored before the post, so an observer that reads it sees the new value. The
        // post also follows a false, so the notification alone does not mean an advertisement is
        // ready.
        GameGlobal::getInstance()->m_bAdReady = ready;
        engine::NotificationCenter::getInstance().postNotification("ad_is_ready");
    });
}

std::shared_ptr<DesktopPlatform> AppDelegate::installDesktopPlatform(const std::string& language) {
    auto platform = std::make_shared<DesktopPlatform>(DesktopPlatform::settingsFor(language));
    platform->setPurchaseUi([](const PurchaseRequest& request, std::function<void(bool)> decide) {
        PurchaseConfirmLayer::show(request, std::move(decide));
    });
    platform->setAdUi(
        [](bool rewarded, double seconds) { AdOverlayLayer::show(rewarded, seconds); });
    // No notification centre on desktop: a short notice while the game is shown.
    platform->setNoticeUi([](int kind, const std::string& text) {
        // A notice that arrives in the background is dropped here, not kept for the return.
        if (GameGlobal::getInstance()->m_bInBackground) return;
        LocalNoticeLayer::show(kind, text);
    });
    // The backend goes in after its three screens are set, so a call through the bridge finds them
    // in place.
    JniSink::setBackend(platform);
    installAdReadyHandler();
    return platform;
}
