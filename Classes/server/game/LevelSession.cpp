/*
 * Borrows a server for one level: construction runs the start-up calls in a fixed order, setting
 * the mode before each Init, and destruction leaves the level and detaches the view.
 */
#include "Classes/server/game/LevelSession.h"

#include "Classes/server/game/FishesManageServer.h"

namespace FishSpace {

// Default options skip the configuration load, so loadCfg() must already have run on this server.
LevelSession::LevelSession(FishesManageServer& server, int toll, FishCallback* callback,
                           DataSink* sink)
    : LevelSession(server, toll, callback, sink, Options{}) {}

LevelSession::LevelSession(FishesManageServer& server, int toll, FishCallback* callback,
                           DataSink* sink, const Options& options)
    : m_server(server), m_iToll(toll), m_pCallback(callback), m_pSink(sink) {
    if (options.prepare == Prepare::LoadConfig) {
        m_server.setMode(FishesManageServer::kModeStarted);
        m_server.Init(nullptr, nullptr);
        m_server.loadCfg();
    }
    m_server.setMode(FishesManageServer::kModeLevel);
    m_server.Init(callback, sink);
    m_server.ShowStartNextTollGateID(toll, options.swatch, options.lineup, 0, 1, true);
    if (options.sitDown) m_server.UserSitdown(0);
}

LevelSession::~LevelSession() {
    // Called even when options.sitDown was false, so leaving does not depend on the start-up
    // variant.
    m_server.UserLeavel(0);
    // Only what this session attached: a screen that came after keeps its link.
    m_server.destoryInterface(m_pCallback, m_pSink);
}

}  // namespace FishSpace
