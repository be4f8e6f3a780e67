/*
 * Called before each frame, this code compares the running scene's name with the last one, records
 * a change, and when driving takes at most one branch for that screen. Two times pace the
 * branches: how long the screen has been shown and when the last action was. Taps and back keys
 * enter through the app, and the start screen's chores get the same two as callbacks.
 */
#include "apps/fishgame/Autoplay.h"

#include "Classes/shell/popup/PopupIds.h"
#include "Classes/shell/screens/LogonLayer.h"
#include "Classes/shell/screens/ScreenFlow.h"
#include "Classes/shell/screens/ShellHooks.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/sdl/SdlApp.h"
#include "engine/ui/Widget.h"

std::string shortScreenName(const std::string& layerName) {
    if (layerName == "LogoLayer") return "logo";
    if (layerName == "LogonLayer") return "start";
    if (layerName == "GameViewLoadLayer") return "loading";
    if (layerName == "TollViewLayer" || layerName == "PlaceholderLevelLayer") return "level";
    // An unlisted layer keeps its full name, so it still appears in the record.
    return layerName;
}

Autoplay::Autoplay(engine::sdl::SdlApp& app, bool drive)
    : m_app(app),
      m_bDrive(drive),
      m_chores([this](float x, float y) { tap(x, y); }, [this] { m_app.backKey(); }) {}

void Autoplay::tap(float x, float y) {
    m_app.touchBegan(0, x, y);
    m_app.touchEnded(0, x, y);
}

void Autoplay::frame(double time) {
    engine::Director& d = engine::Director::getInstance();
    engine::Scene* scene = d.getRunningScene();
    const std::string name = ScreenFlow::screenName(scene);
    if (!name.empty() && name != m_current) {
        m_current = name;
        m_enteredAt = time;
        m_screens.push_back(shortScreenName(name));
        if (name == "LogonLayer") m_chores.enter();
    }
    // Screens are recorded above even when not driving. No input is sent while another scene waits
    // to take over.
    if (!m_bDrive || scene == nullptr || d.getNextScene() != nullptr) return;
    const double shown = time - m_enteredAt;
    if (name == "LogonLayer" && m_iStartPresses == 0 && !m_bAskedQuit && shown > 1.0) {
        // The first visit also tries the back key: the quit question opens ...
        m_bAskedQuit = true;
        m_lastAction = time;
        m_app.backKey();
    } else if (name == "LogonLayer" && shown > 1.2 && m_chores.step(scene, time)) {
        m_lastAction = time;
    } else if (name == "LogonLayer" && shown > 2.2 && time - m_lastAction > 1.0) {
        // Set before the button is looked for, so a missing button is tried again after a second,
        // not each frame.
        m_lastAction = time;
        // ... and a message in the way (the quit question, a share result) is
        // dismissed with the back key before start is pressed.
        if (scene->getChildByTag(PopupTags::kMessage) != nullptr) {
            m_app.backKey();
            return;
        }
        for (engine::Node* child : scene->getChildren()) {
            auto* start = dynamic_cast<LogonLayer*>(child);
            if (start == nullptr) continue;
            if (engine::ui::Widget* button = start->findWidget("start_btn")) {
                // The centre in the button's own coordinates, turned into the world point that
                // tap() expects.
                const engine::Vec2 p = button->convertToWorldSpace(engine::Vec2{
                    button->getContentSize().width / 2.f, button->getContentSize().height / 2.f});
                tap(p.x, p.y);
                ++m_iStartPresses;
            }
        }
    } else if (name == "TollViewLayer") {
        if (ShellHooks::get().autoplayLevel) ShellHooks::get().autoplayLevel(time);
    } else if (name == "PlaceholderLevelLayer" && shown > 4.0 && time - m_lastAction > 1.0) {
        m_lastAction = time;
        m_app.backKey();
    }
}
