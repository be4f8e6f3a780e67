// The settings: each switch stored at once and applied to the sound, the
// settings layer's switches, and settings that survive a restart.
#include <string>
#include <vector>

#include "Classes/common/LocalDataUtil.h"
#include "Classes/common/StoreKeys.h"
#include "Classes/shell/popup/PopupLayer.h"
#include "Classes/shell/screens/LogonLayer.h"
#include "Classes/view/menu/OptionLayer.h"
#include "Classes/view/menu/SetupSwitches.h"
#include "MenuFixture.h"
#include "engine/ui/Button.h"

namespace menutest {
namespace {

// Flips the three settings (music, effects, smooth) and follows each change to the places it must
// reach: the stored string, the two copies in memory, the sound and the director's sampling. The
// settings can be changed by SetupSwitches directly or by tapping the settings layer, and both
// ways are checked. The restart tests launch the app, drop what the process remembers, put the
// opposite values into memory and launch again, so a right result can come from the store alone.
// startLayer tells them when a launch has reached its start screen; it gives null until then.
LogonLayer* startLayer() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (scene == nullptr) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* start = dynamic_cast<LogonLayer*>(child)) return start;
    return nullptr;
}

// The raw stored text, with the three values in index order: 0|1|1 is music off, effects and
// smooth on.
std::string storedSetUp() {
    return LocalDataUtil::getObject(StoreKeys::kSetUp);
}

class SettingsTest : public MenuTest {
protected:
    // Every test starts with the three settings on. The recorded sound calls are dropped last, so
    // the counts leave out those made while setting up.
    void SetUp() override {
        MenuTest::SetUp();
        setAll(true);
        m_audio->clearCalls();
    }
    // The settings are global and outlive the fixture, so they are put back to off for later
    // tests.
    void TearDown() override {
        setAll(false);
        MenuTest::TearDown();
    }
    // Writes both copies in memory directly and goes past SetupSwitches, so nothing is stored and
    // no sound call is made. The restart tests depend on this to make memory and store disagree.
    static void setAll(bool on) {
        for (int i = 0; i < 3; ++i) {
            g_GlobalUnits.m_bSetUp[i] = on;
            builtinCommonSettings().m_bSetUp[i] = on;
        }
    }
    // Found by tag, as createByID returns null for the settings layer.
    OptionLayer* options() const {
        return dynamic_cast<OptionLayer*>(running()->getChildByTag(OptionLayer::kPopupNumber));
    }
    int count(engine::AudioOp op) const { return m_audio->count(op); }
};

TEST_F(SettingsTest, EachSwitchIsStoredAtOnceAndApplied) {
    struct Case {
        int which;
        bool on;
        const char* stored;
        engine::AudioOp op;  // the sound call it makes (End: none)
    };
    // The rows build on each other: each stored string is the one before it with one value
    // changed, so their order matters.
    const Case cases[] = {
        {SetupSwitches::kMusic, false, "0|1|1", engine::AudioOp::StopMusic},
        {SetupSwitches::kMusic, true, "1|1|1", engine::AudioOp::PlayMusic},
        {SetupSwitches::kEffects, false, "1|0|1", engine::AudioOp::StopAllEffects},
        {SetupSwitches::kEffects, true, "1|1|1", engine::AudioOp::End},
        {SetupSwitches::kSmooth, false, "1|1|0", engine::AudioOp::End},
    };
    for (const Case& c : cases) {
        // Cleared in each round, so a count of 1 belongs to this change.
        m_audio->clearCalls();
        EXPECT_TRUE(SetupSwitches::set(c.which, c.on));
        EXPECT_EQ(storedSetUp(), c.stored) << c.which << " " << c.on;
        EXPECT_EQ(SetupSwitches::get(c.which), c.on);
        EXPECT_EQ(g_GlobalUnits.m_bSetUp[c.which], c.on);
        // Ordered like the switch indexes, so that c.which picks the matching getter of the second
        // copy.
        const bool common[3] = {commonSettings().bOpenMusic(), commonSettings().bOpenEffect(),
                                commonSettings().bOpenSmooth()};
        EXPECT_EQ(common[c.which], c.on);
        if (c.op != engine::AudioOp::End) {
            EXPECT_EQ(count(c.op), 1) << c.stored;
        } else {
            // Turning effects on and changing smooth must make no sound call of any kind.
            EXPECT_TRUE(m_audio->calls().empty()) << c.stored;
        }
    }
    // Music back on plays music 7, looping.
    SetupSwitches::set(SetupSwitches::kMusic, false);
    SetupSwitches::set(SetupSwitches::kMusic, true);
    // Ends up at the last music start in the record. It points into that record, so nothing may be
    // recorded while it is in use.
    const engine::AudioCall* play = nullptr;
    for (const engine::AudioCall& call : m_audio->calls())
        if (call.op == engine::AudioOp::PlayMusic) play = &call;
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->path, "music/7.ogg");
    EXPECT_TRUE(play->loop);
}

TEST_F(SettingsTest, AnIndexOutsideTheThreeIsRefused) {
    engine::ScopedLogCapture log;
    // The values just below and just above the valid range of 0 to 2.
    for (int which : {-1, 3}) {
        EXPECT_FALSE(SetupSwitches::set(which, false));
        // The three settings are on here, so false is the refusal and not a value read from a
        // neighbour.
        EXPECT_FALSE(SetupSwitches::get(which));
    }
    EXPECT_TRUE(log.contains("function:set"));
    EXPECT_EQ(storedSetUp(), "");
    for (bool on : g_GlobalUnits.m_bSetUp) EXPECT_TRUE(on);
}

TEST_F(SettingsTest, TheLayerShowsTheSettingsAndItsSwitchesFlipThem) {
    // Changed before the layer opens, so one switch out of three must come up dark and a mixed-up
    // order would show.
    SetupSwitches::set(SetupSwitches::kEffects, false);
    EXPECT_EQ(PopupLayer::createByID(OptionLayer::kPopupNumber, m_scene), nullptr);
    OptionLayer* layer = options();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getLocalZOrder(), OptionLayer::kZOrder);
    // Only one at a time.
    PopupLayer::createByID(OptionLayer::kPopupNumber, m_scene);
    int layers = 0;
    for (engine::Node* child : m_scene->getChildren())
        layers += dynamic_cast<OptionLayer*>(child) != nullptr;
    EXPECT_EQ(layers, 1);

    step(0.3);  // grown to full size
    for (int i = 0; i < 3; ++i) ASSERT_NE(layer->getSwitch(i), nullptr) << i;
    EXPECT_TRUE(layer->getSwitch(0)->isBright());
    EXPECT_FALSE(layer->getSwitch(1)->isBright());
    EXPECT_TRUE(layer->getSwitch(2)->isBright());

    // Drops the call that switching effects off made above, so the counts below start with the
    // taps.
    m_audio->clearCalls();
    tap(centreOf(layer->getSwitch(0)));
    EXPECT_FALSE(layer->getSwitch(0)->isBright());
    EXPECT_EQ(storedSetUp(), "0|0|1");
    EXPECT_EQ(count(engine::AudioOp::StopMusic), 1);
    tap(centreOf(layer->getSwitch(0)));
    EXPECT_TRUE(layer->getSwitch(0)->isBright());
    EXPECT_EQ(storedSetUp(), "1|0|1");
    // Switching music back on starts the music once; the tap before it only stopped it.
    EXPECT_EQ(m_audio->musicPlayed(), std::vector<std::string>{"music/7.ogg"});
    tap(centreOf(layer->getSwitch(1)));
    tap(centreOf(layer->getSwitch(2)));
    EXPECT_EQ(storedSetUp(), "1|1|0");

    tap(centreOf(layer->getCloseButton()));
    // Checked without a step, so the layer has to be gone by the end of the tap.
    EXPECT_EQ(options(), nullptr);
}

TEST_F(SettingsTest, MusicAndEffectsSwitchedOffStayOffAfterARestart) {
    engine::Director::getInstance().reset();  // the app runs its own scenes
    {
        AppDelegate first;
        ASSERT_TRUE(first.applicationDidFinishLaunching());
        // The start screen comes up some time after launch, so the clock is stepped until it is
        // there, for at most 5 s.
        ASSERT_TRUE(stepUntil([] { return startLayer() != nullptr; }, 5.0));
        // No scene is given, so the settings open over the app's running scene.
        PopupLayer::createByID(OptionLayer::kPopupNumber, nullptr);
        ASSERT_NE(options(), nullptr);
        step(0.3);
        tap(centreOf(options()->getSwitch(SetupSwitches::kMusic)));
        tap(centreOf(options()->getSwitch(SetupSwitches::kEffects)));
        EXPECT_EQ(storedSetUp(), "0|0|1");
    }

    // A new process: the settings in memory are whatever they were built
    // with (here on); only the store can turn them off.
    engine::Director::getInstance().reset();
    // These calls drop what the first run left in the process. The store is left alone, as it is
    // what the second run must read.
    FishSpace::FishesManageServer::purge();
    LogoLayer::forgetStartup();
    GlobalTimer::getInstance()->stop();
    // Memory now says on while the store says 0|0|1, so music and effects found off below must
    // have been loaded.
    setAll(true);
    // From here the record covers the second launch alone, including its start screen.
    m_audio->clearCalls();
    AppDelegate second;
    ASSERT_TRUE(second.applicationDidFinishLaunching());
    ASSERT_TRUE(stepUntil([] { return startLayer() != nullptr; }, 5.0));
    EXPECT_FALSE(g_GlobalUnits.bOpenMusic());
    EXPECT_FALSE(g_GlobalUnits.bOpenEffect());
    EXPECT_TRUE(g_GlobalUnits.bOpenSmooth());
    // This would play an effect if effects were on, which gives the zero count for effects its
    // meaning.
    startLayer()->onButton(0);  // a button sound
    step(0.5);
    EXPECT_EQ(count(engine::AudioOp::PlayMusic), 0);
    EXPECT_EQ(count(engine::AudioOp::PlayEffect), 0);
}

// Smooth mode draws turned and scaled pictures filtered: at once when the
// switch turns it on or off, and from the stored setting after a restart.
TEST_F(SettingsTest, SmoothModeSetsTheSamplingAtOnceAndAfterARestart) {
    engine::Director& director = engine::Director::getInstance();
    // Switched off first, so that the change to Linear below is caused by switching it on.
    SetupSwitches::set(SetupSwitches::kSmooth, false);
    EXPECT_EQ(director.getSampling(), engine::Sampling::Nearest);
    SetupSwitches::set(SetupSwitches::kSmooth, true);
    EXPECT_EQ(director.getSampling(), engine::Sampling::Linear);

    PopupLayer::createByID(OptionLayer::kPopupNumber, m_scene);
    ASSERT_NE(options(), nullptr);
    step(0.3);
    tap(centreOf(options()->getSwitch(SetupSwitches::kSmooth)));
    EXPECT_EQ(storedSetUp(), "1|1|0");
    EXPECT_EQ(director.getSampling(), engine::Sampling::Nearest);
    // Ends with smooth on in the store. A new process starts with Nearest, so a stored off could
    // not be told from a setting that was not read.
    tap(centreOf(options()->getSwitch(SetupSwitches::kSmooth)));
    EXPECT_EQ(storedSetUp(), "1|1|1");
    EXPECT_EQ(director.getSampling(), engine::Sampling::Linear);

    // A new process starts with nearest sampling; the logo screen reads the
    // store.
    director.reset();
    FishSpace::FishesManageServer::purge();
    LogoLayer::forgetStartup();
    GlobalTimer::getInstance()->stop();
    // Memory is set to off, the opposite of the store, so smooth mode can come back only by
    // reading it.
    setAll(false);
    // Confirms the starting point: the reset has undone Linear, so finding it again at the end is
    // the work of the launch.
    EXPECT_EQ(director.getSampling(), engine::Sampling::Nearest);
    AppDelegate next;
    ASSERT_TRUE(next.applicationDidFinishLaunching());
    ASSERT_TRUE(stepUntil([] { return startLayer() != nullptr; }, 5.0));
    EXPECT_TRUE(g_GlobalUnits.bOpenSmooth());
    EXPECT_EQ(director.getSampling(), engine::Sampling::Linear);
}

}  // namespace
}  // namespace menutest
