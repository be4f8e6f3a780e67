// LevelSession: the level opened in the constructor and left in the destructor.
#include "Classes/server/game/LevelSession.h"

#include "ServerFixture.h"

using namespace FishSpace;

namespace fishtest {
namespace {

class LevelSessionTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        m_level.reset();  // each case opens its own
        m_view.clear();
    }
};

TEST_F(LevelSessionTest, OpensSitsDownAndLeaves) {
    struct Case {
        const char* name;
        LevelSession::Prepare prepare;
        bool sitDown;
    };
    const Case cases[] = {
        {"after the loading screen", LevelSession::Prepare::Loaded, true},
        {"from a fresh start", LevelSession::Prepare::LoadConfig, true},
        {"without sitting down", LevelSession::Prepare::Loaded, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_GlobalUnits.m_cbToll = kToll;
        if (c.prepare == LevelSession::Prepare::Loaded) m_server->loadCfg();  // the loading screen
        m_view.clear();
        {
            LevelSession::Options start;
            start.prepare = c.prepare;
            start.sitDown = c.sitDown;
            LevelSession level(*m_server, kToll, &m_view, &m_view, start);
            EXPECT_EQ(m_server->getMode(), FishesManageServer::kModeLevel);
            ASSERT_NE(m_server->getTollGate(), nullptr);
            // Sitting down sends the record (112) before the constructor returns.
            EXPECT_EQ(m_view.of(SUB_S_USER_INFO).size(), c.sitDown ? 1u : 0u);
            for (int frame = 0; frame < 40; ++frame) m_server->Update(0);
        }
        // Left: no level, no fish, and the view no longer hears the server.
        EXPECT_EQ(m_server->getTollGate(), nullptr);
        EXPECT_TRUE(m_server->getVCFish().empty());
        EXPECT_EQ(g_GlobalUnits.m_cbToll, 0);
        m_view.clear();
        m_server->UserSitdown(0);
        EXPECT_TRUE(m_view.events.empty());
    }
}

TEST_F(LevelSessionTest, LeavingKeepsAViewAttachedAfterIt) {
    RecordingSink next;
    {
        m_server->loadCfg();
        LevelSession level(*m_server, kToll, &m_view, &m_view);
        m_server->Init(&next, &next);  // the next screen attaches before this one goes
    }
    m_server->UserSitdown(0);
    EXPECT_EQ(next.of(SUB_S_USER_INFO).size(), 1u);
}

}  // namespace
}  // namespace fishtest
