// Switching level from inside a level: the running level plays out its frame
// as itself, leaves the server, and the next one loads and runs; a level the
// table does not hold is refused and the level goes on.
#include "Classes/screenbase/GameGlobal.h"
#include "Classes/server/accounts/GlobalUnits.h"
#include "Classes/server/game/FishesManageServer.h"
#include "Classes/shell/app/AppDelegate.h"
#include "Classes/shell/screens/ScreenFlow.h"
#include "Classes/view/level/LevelAutoplay.h"
#include "Classes/view/level/LevelScreenHooks.h"
#include "Classes/view/level/TollViewLayer.h"
#include "engine/platform/Log.h"
#include "shell/ShellFixture.h"

namespace fishtest {
namespace {

class LevelSwitchTest : public ShellTest {
protected:
    // Launches and opens `toll`; true once its level screen runs.
    bool runLevel(int toll) {
        ScreenFlow::openLevel(toll);
        return stepUntil(
            [toll] {
                TollViewLayer* level = LevelAutoplay::findLevel();
                return level != nullptr && level->isRunning() && g_GlobalUnits.m_cbToll == toll &&
                       engine::Director::getInstance().getNextScene() == nullptr;
            },
            20.0);
    }
};

TEST_F(LevelSwitchTest, FromInsideALevelTheNextLoadsAfterTheFirstHasLeft) {
    installLevelScreen(ShellHooks::get());
    GameGlobal::getInstance()->m_bDailyBonusShown = true;
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    ASSERT_TRUE(stepUntil([] { return screen() == "LogonLayer"; }, 5.0));
    ASSERT_TRUE(runLevel(1));
    TollViewLayer* first = LevelAutoplay::findLevel();
    ASSERT_NE(first->getSession(), nullptr);

    {
        engine::ScopedLogCapture log;
        ScreenFlow::openLevel(99);  // not in the level table
        EXPECT_EQ(log.countContaining("there is no level 99 to open"), 1);
        EXPECT_EQ(engine::Director::getInstance().getNextScene(), nullptr);
    }

    ScreenFlow::openLevel(2);
    // Until the scene changes the running level is still level 1.
    EXPECT_EQ(g_GlobalUnits.m_cbToll, 1);
    step(1.0 / 60.0);
    EXPECT_EQ(screen(), "GameViewLoadLayer");
    EXPECT_EQ(g_GlobalUnits.m_cbToll, 2);
    ASSERT_TRUE(stepUntil(
        [] {
            TollViewLayer* level = LevelAutoplay::findLevel();
            return level != nullptr && level->isRunning();
        },
        20.0));
    TollViewLayer* second = LevelAutoplay::findLevel();
    ASSERT_NE(second->getSession(), nullptr);
    EXPECT_EQ(FishSpace::FishesManageServer::share(false)->getTollGate()->GetToll(), 2);
}

}  // namespace
}  // namespace fishtest
