// LevelSession: one level played on the in-process server, held as an object.
//
// The constructor runs the level start-up every player of a level runs (the
// level screen, the simulator, the headless game, benchmarks and tests):
//   - with Prepare::LoadConfig first the fresh start of the logo and loading
//     screens: mode "started", no view attached, loadCfg();
//   - then mode "level", the view attached as fish callback and data sink,
//     the level's gate opened (ShowStartNextTollGateID) and, unless told
//     otherwise, the player sat down (notification 112 reaches the sink
//     before the constructor returns).
// The destructor leaves the level (UserLeavel: save, tasks and timers reset,
// world released) and detaches the view it attached. Main thread only; the
// server must outlive the session.
#pragma once

#include "Classes/core/FishInterfaces.h"

namespace FishSpace {

class FishesManageServer;

class LevelSession {
public:
    enum class Prepare {
        Loaded,      // loadCfg already ran (the loading screen did it)
        LoadConfig,  // mode "started", detach, loadCfg() first
    };
    struct Options {
        Prepare prepare = Prepare::Loaded;
        int swatch = 0;  // ShowStartNextTollGateID's swatch and line-up
        int lineup = 0;
        bool sitDown = true;  // UserSitdown(0) at the end of the start-up
    };

    LevelSession(FishesManageServer& server, int toll, FishCallback* callback, DataSink* sink);
    LevelSession(FishesManageServer& server, int toll, FishCallback* callback, DataSink* sink,
                 const Options& options);
    ~LevelSession();
    LevelSession(const LevelSession&) = delete;
    LevelSession& operator=(const LevelSession&) = delete;

    FishesManageServer& server() const { return m_server; }
    int toll() const { return m_iToll; }

private:
    FishesManageServer& m_server;
    int m_iToll;
    FishCallback* m_pCallback;
    DataSink* m_pSink;
};

}  // namespace FishSpace
