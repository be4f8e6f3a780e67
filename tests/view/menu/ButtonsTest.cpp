// Every button a player can press, and what it opens. A button of a part
// whose screens come later must at least reach that part's entry point (a
// shell hook); nothing pressed may log "not built yet".
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/platform/PlatformBackend.h"
#include "Classes/shell/screens/LogonLayer.h"
#include "Classes/view/level/LevelScreenHooks.h"
#include "MenuFixture.h"
#include "engine/ui/Widget.h"

namespace menutest {
namespace {

LogonLayer* startLayer() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (scene == nullptr) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* start = dynamic_cast<LogonLayer*>(child)) return start;
    return nullptr;
}

// Counts the commands the game sends to the platform.
class CountingPlatform : public PlatformBackend {
public:
    void command(int, const std::string&) override { ++commands; }
    bool commandStr(int, const std::string&, std::string&) override {
        ++commands;
        return false;
    }
    int commands = 0;
};

class ButtonsTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        engine::Director::getInstance().reset();  // the app runs its own scenes
        installLevelScreen(ShellHooks::get());
        m_platform = std::make_shared<CountingPlatform>();
        JniSink::setBackend(m_platform);
    }
    // Entry points of parts that nobody installed yet: a stub that counts.
    void stubMissingHooks() {
        ShellHooks& hooks = ShellHooks::get();
        if (!hooks.openSpin) hooks.openSpin = [this](engine::Scene*) { ++m_spins; };
        if (!hooks.openDailyBonus) hooks.openDailyBonus = [this](engine::Scene*) { ++m_bonuses; };
        if (!hooks.createShop)
            hooks.createShop = [this]() -> engine::Node* {
                ++m_shops;
                return engine::Layer::create();
            };
    }
    std::shared_ptr<CountingPlatform> m_platform;
    int m_spins = 0, m_bonuses = 0, m_shops = 0;
};

TEST_F(ButtonsTest, EveryStartScreenButtonOpensWhatItShows) {
    stubMissingHooks();
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    ASSERT_TRUE(stepUntil([] { return startLayer() != nullptr; }, 5.0));
    step(0.5);

    const auto shopOpen = [] {
        engine::Node* shop = running()->getChildByTag(LogonLayer::kShopTag);
        if (shop == nullptr) return false;
        shop->removeFromParent();  // for the next shop button
        return true;
    };
    int spins = 0, bonuses = 0, commands = 0;
    const struct Row {
        const char* widget;
        const char* opens;
        std::function<bool()> opened;
    } rows[] = {
        {"lucky_spin_btn", "the lucky wheel", [&] { return m_spins == ++spins; }},
        {"daily_btn", "the daily bonus", [&] { return m_bonuses == ++bonuses; }},
        {"coin_add_btn", "the shop", shopOpen},
        {"diamond_add_btn", "the shop", shopOpen},
        {"coin_panel", "the shop", shopOpen},
        {"diamond_panel", "the shop", shopOpen},
        {"fb_btn", "a share through the platform", [&] { return m_platform->commands > commands; }},
        {"wapp_btn", "a share through the platform",
         [&] { return m_platform->commands > commands; }},
        {"start_btn", "the loading screen of level 1",
         [] { return screen() == "GameViewLoadLayer"; }},
    };
    for (const Row& row : rows) {
        engine::ScopedLogCapture log;
        LogonLayer* start = startLayer();
        ASSERT_NE(start, nullptr) << row.widget;
        engine::ui::Widget* button = start->findWidget(row.widget);
        ASSERT_NE(button, nullptr) << row.widget;
        commands = m_platform->commands;
        tap(centreOf(button));
        step(0.1);
        EXPECT_TRUE(row.opened()) << row.widget << " should open " << row.opens;
        EXPECT_FALSE(log.contains("not built yet")) << row.widget;
    }
    // The hidden shop button cannot be pressed.
    EXPECT_EQ(m_shops, 4);
}

}  // namespace
}  // namespace menutest
