/*
 * Plays the real game without a window through a fixed list of steps and photographs and checks
 * each named screen. runWalk sets up storage, seeds, picture target and platform before it
 * launches the game, then hands every frame to a Walker. The Walker takes one step at a time from
 * buildSteps: wait until it is ready, act, let game time pass, capture, tidy up. Captures go into
 * the WalkReport together with the findings of SceneChecks and the error lines FailedChecks picks
 * out of the log. At the end the pictures are put on a contact sheet.
 */
#include "apps/screenwalk/ScreenWalk.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Classes/core/CMD_Fish.h"
#include "Classes/platform/desktop/DesktopPlatform.h"
#include "Classes/screenbase/GameViewLayer.h"
#include "Classes/server/accounts/LowAwardManager.h"
#include "Classes/server/game/FishesManageServer.h"
#include "Classes/shell/app/AppDelegate.h"
#include "Classes/shell/popup/AlertMessageLayer.h"
#include "Classes/shell/popup/PopupIds.h"
#include "Classes/shell/popup/PopupLayer.h"
#include "Classes/shell/screens/LogonLayer.h"
#include "Classes/shell/screens/ScreenFlow.h"
#include "Classes/shell/screens/ShellHooks.h"
#include "Classes/shell/screens/ShellSettings.h"
#include "Classes/view/level/GunLayer.h"
#include "Classes/view/level/LevelAutoplay.h"
#include "Classes/view/level/LevelScreenHooks.h"
#include "Classes/view/level/TollViewLayer.h"
#include "Classes/view/level/UILayer.h"
#include "Classes/view/score/LowAwardLayer.h"
#include "Classes/view/score/ScorePanel.h"
#include "apps/screenwalk/ContactSheet.h"
#include "apps/screenwalk/SceneChecks.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/UserDefault.h"
#include "engine/sdl/RenderTarget.h"
#include "engine/sdl/SdlApp.h"
#include "engine/ui/ScreenShot.h"
#include "engine/ui/Widget.h"

namespace screens {
namespace {

constexpr double kStepTimeout = 30.0;  // game seconds a screen may take to come
// Last id the popup loop tries, inclusive; ids without a popup are skipped there.
constexpr int kHighestPopup = 64;
constexpr long long kWalkCompareStake = 20000;  // a boss's win, within "CompareInto"

// One stage of the walk, run by Walker::frame in the order ready, act, wait, capture, after. Every
// function may be null. A step that times out in ready is skipped whole, so neither its act nor
// its after runs.
struct Step {
    std::string name;             // "" : nothing captured
    std::function<bool()> ready;  // wait for it (null: at once)
    std::function<void()> act;    // when ready
    double wait = 0.5;            // game seconds from act to capture
    std::function<void()> after;  // after the capture
    bool quick = false;           // part of the quick walk
};

engine::Scene* runningScene() {
    return engine::Director::getInstance().getRunningScene();
}

// A pending next scene counts as not there yet, so a step does not act on a scene that is about to
// be replaced.
bool onScreen(const char* layerName) {
    engine::Director& d = engine::Director::getInstance();
    return d.getNextScene() == nullptr && ScreenFlow::screenName(runningScene()) == layerName;
}

// Presses and releases at a design-space point within one call. The director's touch handlers are
// given frame pixels, hence the conversion, and each tap has its own id so that several taps in
// one step stay separate touches.
void tap(engine::Vec2 at) {
    engine::Director& d = engine::Director::getInstance();
    const engine::Vec2 px = d.getView().convertDesignToFrame(at);
    static int id = 500;
    d.handleTouchBegan(id, px.x, px.y);
    d.handleTouchEnded(id, px.x, px.y);
    ++id;
}

// Taps the middle of a node, computed in the node's own space and then converted, so its position
// and scale in the tree count: a 100 x 40 node is hit at its local (50, 20). Null is ignored,
// which lets callers pass a failed lookup straight in.
void tapNode(const engine::Node* node) {
    if (!node) return;
    // A one-button menu: its button.
    if (dynamic_cast<const engine::Menu*>(node) && !node->getChildren().empty())
        node = node->getChildren().front();
    const engine::Size size = node->getContentSize();
    tap(node->convertToWorldSpace(engine::Vec2{size.width / 2.f, size.height / 2.f}));
}

// Null while no level is found; the steps test for it and then do nothing.
UILayer* levelUi() {
    TollViewLayer* level = LevelAutoplay::findLevel();
    return level ? level->getUILayer() : nullptr;
}

// Removes popup number n (a popup or a scene layer) from the running scene.
void closePopup(int n) {
    engine::Scene* scene = runningScene();
    if (!scene) return;
    if (PopupLayer* popup = PopupLayer::findPopup(n, scene)) popup->onRemove();  // its dim too
    // Looked up only after onRemove, so no pointer from before the removal is used; this also
    // removes a layer that is tagged n but is no popup.
    if (engine::Node* layer = scene->getChildByTag(n)) layer->removeFromParent();
}

// The order is a playthrough: each step starts from the screen the one before left. The lambdas
// run long after this returns and hold app by reference, so app must outlive the list. Steps
// marked quick must still lead from the start screen into the level by themselves, because the
// quick walk drops all others.
std::vector<Step> buildSteps(engine::sdl::SdlApp& app) {
    std::vector<Step> s;
    s.push_back({"start", [] { return onScreen("LogonLayer"); }, nullptr, 2.0, nullptr, true});
    // The message has to go again before the next step taps the start button.
    s.push_back({"start-quit", nullptr, [&app] { app.backKey(); }, 0.6,
                 [] {
                     if (engine::Node* m = runningScene()->getChildByTag(PopupTags::kMessage))
                         m->removeFromParent();
                 },
                 true});
    // Unnamed, so no picture is taken; with no wait, the walk moves on in the following frame and
    // the loading step does the waiting.
    s.push_back({"", nullptr,
                 [] {
                     for (engine::Node* child : runningScene()->getChildren())
                         if (auto* start = dynamic_cast<LogonLayer*>(child))
                             tapNode(start->findWidget("start_btn"));
                 },
                 0.0, nullptr, true});
    s.push_back(
        {"loading", [] { return onScreen("GameViewLoadLayer"); }, nullptr, 0.4, nullptr, true});
    s.push_back({"level-first-notice", [] { return onScreen("TollViewLayer"); }, nullptr, 1.0,
                 nullptr, true});
    // No condition and no action: it only lets 6.5 more seconds of the level pass before the
    // picture.
    s.push_back({"level", nullptr, nullptr, 6.5, nullptr, false});
    s.push_back({"level-tip", nullptr,
                 [] {
                     if (UILayer* ui = levelUi())
                         ui->addTip(ui->getGunLayer()->getCannonSprite()->getPosition() +
                                        engine::Vec2{0.f, 160.f},
                                    "tip_is_low_gun");
                 },
                 0.4,
                 [] {
                     if (UILayer* ui = levelUi()) ui->removeChildByTag(UILayer::kTagTip);
                 },
                 false});
    s.push_back(
        {"level-message", nullptr,
         [] { AlertMessageLayer::createSimpleMsg(GameViewLayer::GetText("tip_not_no_gold"), 0.f); },
         0.4, nullptr, false});
    s.push_back({"level-tide-notice", nullptr,
                 [] {
                     if (UILayer* ui = levelUi()) ui->tideNotice();
                 },
                 2.5, nullptr, false});
    // Past the highest unlocked cannon: the locked overlay and its question.
    s.push_back(
        {"level-locked-cannon", nullptr,
         [] {
             // 568 is the middle of the 1136 wide design. The after function taps the mirrored
             // spot equally often to step back.
             for (int i = 0; i < 3; ++i)
                 tap(engine::Vec2{568.f + UILayer::kStepButtonX, GameViewLayer::offBottom(30.f)});
         },
         0.6,
         [] {
             for (int i = 0; i < 3; ++i)
                 tap(engine::Vec2{568.f - UILayer::kStepButtonX, GameViewLayer::offBottom(30.f)});
         },
         false});
    s.push_back({"level-relief-ready", nullptr,
                 [] {
                     LowAwardManager::getInstance()->setCurTimeSecond(0);
                     if (UILayer* ui = levelUi())
                         if (LowAwardLayer* r = ui->getScorePanel()->getLowAwardLayer())
                             r->initBtnStatus();
                 },
                 0.6, nullptr, false});
    // Taken after 0.3 seconds and left open on purpose: the following step photographs the same
    // popup a second later and closes it.
    s.push_back({"level-up-opening", nullptr,
                 [] { PopupLayer::createByID(POPUP_LEVELUP, runningScene()); }, 0.3, nullptr,
                 true});
    s.push_back({"level-up", nullptr, nullptr, 1.0, [] { closePopup(POPUP_LEVELUP); }, false});
    for (int n = 2; n <= kHighestPopup; ++n) {
        if (!PopupLayer::hasPopup(n) || n == POPUP_LOADING_ALERT) continue;
        // The share popup opens the level's way, with the screen captured
        // first; the quick unlock question the level's way, with its text.
        std::function<void()> open = [n] { PopupLayer::createByID(n, runningScene()); };
        // A few popups replace the general way to open; the others keep createByID. Each lambda
        // copies n, since the loop variable is gone when it runs.
        if (n == POPUP_SHARE)
            open = [] {
                if (UILayer* ui = levelUi()) ui->shareScreen(false);
            };
        if (n == POPUP_QUICK_LOCK_CANNON)
            open = [] {
                if (TollViewLayer* level = LevelAutoplay::findLevel())
                    level->progress().openQuickLockCannon(2);
            };
        std::function<void()> close = [n] { closePopup(n); };
        // The compare intro asks the server for the stake of its game: it
        // opens the level's way, on a game the server opened for a boss's
        // win, and the walk leaves that game when it closes the intro.
        if (n == POPUP_COMPARE_CONFIRM) {
            // The order matters: the server must accept the stake before the start event is passed
            // on, and the popup comes last. If there is no level or server, or SendCompare
            // refuses, nothing opens and the step photographs the screen as it is.
            open = [] {
                TollViewLayer* level = LevelAutoplay::findLevel();
                if (!level || !level->getServer()) return;
                if (!level->getServer()->SendCompare(kWalkCompareStake)) return;
                level->onDataEvent(SUB_S_COMPARE_START, nullptr, 0);
                level->popCompareConfirm();
            };
            close = [] {
                closePopup(POPUP_COMPARE_CONFIRM);
                if (TollViewLayer* level = LevelAutoplay::findLevel())
                    level->SendCompareContinue(0);
            };
        }
        // Each popup is closed by its own step, right after its picture, so that the next one does
        // not open on top of it.
        s.push_back({"popup-" + std::to_string(n), nullptr, open, 1.0, close, false});
    }
    // The same button is tapped again afterwards to put the menu back.
    s.push_back({"level-menu", nullptr,
                 [] {
                     if (UILayer* ui = levelUi()) tapNode(ui->getChildByTag(ScorePanel::kTagMenu));
                 },
                 1.2,
                 [] {
                     if (UILayer* ui = levelUi()) tapNode(ui->getChildByTag(ScorePanel::kTagMenu));
                 },
                 false});
    s.push_back({"level-leave", nullptr, [&app] { app.backKey(); }, 0.8,
                 [] {
                     if (engine::Node* m = runningScene()->getChildByTag(PopupTags::kMessage))
                         m->removeFromParent();
                 },
                 true});
    return s;
}

// Failed checks logged while the walk runs, each a finding of the screen it
// was logged on; every line still goes where it went before.
class FailedChecks {
public:
    FailedChecks() {
        // The sink replaces the one in use, so lines are passed on to that one. Where none was
        // set, this prints to stderr itself and leaves out debug lines.
        m_previous = engine::setLogSink([this](engine::LogLevel level, const std::string& text) {
            // Both conditions are needed: other error lines are passed on but do not become
            // findings.
            if (level == engine::LogLevel::Error && text.find(" function:") != std::string::npos)
                m_lines.push_back("a failed check: " + text);
            if (m_previous)
                m_previous(level, text);
            else if (level >= engine::LogLevel::Info)
                std::fprintf(stderr, "%s%s\n", prefix(level), text.c_str());
        });
    }
    // Hands the old sink back, which also drops the lambda holding this object's address.
    ~FailedChecks() { engine::setLogSink(std::move(m_previous)); }
    // The installed sink points at this very object, and a copy would restore the old sink a
    // second time.
    FailedChecks(const FailedChecks&) = delete;
    FailedChecks& operator=(const FailedChecks&) = delete;

    // The lines logged since the last call.
    std::vector<std::string> take() { return std::exchange(m_lines, {}); }

private:
    static const char* prefix(engine::LogLevel level) {
        switch (level) {
            case engine::LogLevel::Debug:
                return "[debug] ";
            case engine::LogLevel::Info:
                return "[info] ";
            case engine::LogLevel::Warn:
                return "[warn] ";
            case engine::LogLevel::Error:
                return "[error] ";
        }
        // Reached only for a value outside the four levels.
        return "";
    }

    // Empty when no sink was set before.
    engine::LogSink m_previous;
    std::vector<std::string> m_lines;
};

// Runs the steps frame by frame.
class Walker {
public:
    // Keeps references only, so app, options and report must outlive the walker. Its FailedChecks
    // member starts listening here; lines logged during launch are not collected.
    Walker(engine::sdl::SdlApp& app, const WalkOptions& options, WalkReport& report)
        : m_app(app), m_options(options), m_report(report) {}

    // Called once per frame with the game time t, and does at most one phase of one step per call.
    // Acting and capturing therefore fall on different frames even with a wait of 0; a wait of 0.5
    // at 30 frames a second takes about 15 frames.
    void frame(double t) {
        if (m_steps.empty() && !m_built) {
            m_steps = buildSteps(m_app);
            if (m_options.quick) {
                std::vector<Step> quick;
                // Moves the marked steps over in their old order.
                for (Step& s : m_steps)
                    if (s.quick) quick.push_back(std::move(s));
                m_steps = std::move(quick);
            }
            // Keeps an empty list from being built again, and the timeout of the first step counts
            // from this frame.
            m_built = true;
            m_since = t;
        }
        // Out of steps: ends the director, which is how a walk normally finishes before its time
        // limit.
        if (m_index >= m_steps.size()) {
            engine::Director::getInstance().end();
            return;
        }
        Step& step = m_steps[m_index];
        if (!m_acted) {
            if (step.ready && !step.ready()) {
                // A screen that does not come is reported once and passed over; the later steps
                // are still tried, each with its own timeout.
                if (t - m_since > kStepTimeout) {
                    m_report.missed.push_back(step.name.empty() ? "(unnamed)" : step.name);
                    next(t);
                }
                return;
            }
            if (step.act) step.act();
            m_acted = true;
            m_actedAt = t;
            return;
        }
        if (t - m_actedAt < step.wait) return;
        // The picture comes before after(), which usually closes the very thing to be shown.
        if (!step.name.empty()) capture(step.name);
        if (step.after) step.after();
        next(t);
    }

    // Failed checks logged after the last screen was captured are that
    // screen's (closing it, leaving the level).
    void finish() {
        std::vector<std::string> late = m_checks.take();
        if (late.empty()) return;
        // Without a capture to attach them to, the lines go to missed, so findingCount still
        // counts them.
        if (m_report.captures.empty()) {
            for (std::string& f : late) m_report.missed.push_back(std::move(f));
            return;
        }
        for (std::string& f : late) m_report.captures.back().findings.push_back(std::move(f));
    }

private:
    // Restarts the timeout clock and the wait-for-ready phase for the following step.
    void next(double t) {
        ++m_index;
        m_acted = false;
        m_since = t;
    }

    void capture(const std::string& name) {
        char file[128];
        // Numbered by captures, not by steps, so unnamed and missed steps leave no gap:
        // 01-start.png, then 02-start-quit.png.
        std::snprintf(file, sizeof file, "%02zu-%s.png", m_report.captures.size() + 1,
                      name.c_str());
        Capture c;
        c.name = name;
        c.picture = m_options.outDir + "/" + file;
        // A failed screenshot empties the path but keeps the capture, since its findings still
        // count; runWalk leaves it off the sheet.
        if (!m_app.target().screenshot(c.picture)) c.picture.clear();
        c.findings = checkTexts(runningScene());
        // Taken after the screenshot and the text checks, so failed checks logged during those
        // belong to this screen too.
        for (std::string& f : m_checks.take()) c.findings.push_back(std::move(f));
        if (m_options.letterbox)
            if (auto* off = dynamic_cast<engine::sdl::OffscreenTarget*>(&m_app.target()))
                for (std::string& f : checkBars(*off)) c.findings.push_back(std::move(f));
        m_report.captures.push_back(std::move(c));
    }

    engine::sdl::SdlApp& m_app;
    const WalkOptions& m_options;
    WalkReport& m_report;
    FailedChecks m_checks;
    std::vector<Step> m_steps;
    bool m_built = false;
    std::size_t m_index = 0;
    // False while waiting for ready, true from act until the step is over.
    bool m_acted = false;
    double m_actedAt = 0.0;
    // When the current step's turn began; the timeout is measured from here.
    double m_since = 0.0;
};

}  // namespace

// Every missed entry counts as one: 1 missed screen and captures with 2 and 0 findings make 3.
int WalkReport::findingCount() const {
    int n = static_cast<int>(missed.size());
    for (const Capture& c : captures) n += static_cast<int>(c.findings.size());
    return n;
}

WalkReport runWalk(const WalkOptions& options) {
    WalkReport report;
    std::filesystem::create_directories(options.outDir);
    engine::FileUtils& files = engine::FileUtils::getInstance();
    if (!options.dataDir.empty()) {
        std::filesystem::create_directories(options.dataDir);
        files.setWritablePath(options.dataDir);
        // The settings store may already exist with the old folder; dropping it after the path
        // change lets the next use start on dataDir.
        engine::UserDefault::resetInstance();
    }
    ShellSettings& settings = ShellSettings::get();
    settings.fixedSeed = options.seed;
    // Seeds the C library's drand48 family; with the settings and the server's seed this is done
    // before launch, so that no random number is drawn earlier by the game.
    srand48(options.seed);
    FishSpace::FishesManageServer::SetFixedSeed(options.seed);

    engine::sdl::AppOptions appOptions;
    appOptions.headless = true;
    if (options.letterbox) {
        // Wider than the design, so bars appear left and right: 500 / 640 = 0.78125 makes the game
        // 887.5 pixels wide and leaves about 156 on each side for checkBars.
        appOptions.headlessWidth = 1200;
        appOptions.headlessHeight = 500;
    }
    std::unique_ptr<engine::sdl::SdlApp> app = engine::sdl::SdlApp::create(appOptions);
    if (!app) {
        report.missed.push_back("the offscreen picture");
        return report;
    }
    if (options.letterbox) app->target().renderer().setPolicy(engine::sdl::ScalePolicy::Letterbox);
    engine::setAudioEngine(std::make_shared<engine::SilentAudioEngine>());
    engine::ui::ScreenShot::setCurrentTarget(&app->target());

    std::shared_ptr<DesktopPlatform> platform =
        AppDelegate::installDesktopPlatform(options.language);
    installLevelScreen(ShellHooks::get());
    // Declared after app and platform, so it is destroyed before them.
    AppDelegate game;
    game.setResourceRoot(options.resources);
    bool announced = false;
    // The ad is announced on the first frame, not here, because the game has not been launched
    // yet.
    app->setFrameHook([&platform, &announced](double dt) {
        if (!announced) {
            announced = true;
            platform->announceAdReady();
        }
        platform->tick(dt);
    });
    if (!game.applicationDidFinishLaunching()) {
        report.missed.push_back("the game's launch");
        return report;
    }
    Walker walker(*app, options, report);
    engine::sdl::SdlApp::HeadlessRun run;
    // An upper limit in game time: 600 seconds at 30 frames a second are 18000 frames.
    run.seconds = 600.0;
    run.dt = 1.0 / 30.0;
    run.perFrame = [&walker](std::uint64_t, double t) { walker.frame(t); };
    app->runHeadless(run);
    // Must run before the tiles are built, as it can still add findings to the last capture.
    walker.finish();
    // The target belongs to app, which is destroyed when this function returns.
    engine::ui::ScreenShot::setCurrentTarget(nullptr);

    std::vector<SheetTile> tiles;
    for (const Capture& c : report.captures)
        if (!c.picture.empty())
            tiles.push_back({c.picture, c.name, static_cast<int>(c.findings.size())});
    // The letterbox suffix keeps both kinds of sheet apart in one folder: for language "en",
    // sheet-en.png and sheet-en-letterbox.png.
    const std::string sheet = options.outDir + "/sheet-" + options.language +
                              (options.letterbox ? "-letterbox" : "") + ".png";
    // The sheet path is reported only if the file was written; a failure here does not count as a
    // finding.
    if (writeContactSheet(tiles, sheet,
                          "Reef Rush screens, language " + options.language +
                              (options.letterbox ? ", 1200x500 letterboxed" : "")))
        report.sheet = sheet;
    return report;
}

}  // namespace screens
