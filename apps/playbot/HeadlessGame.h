// HeadlessGame: the rules server started the way the game starts it, without
// a screen.
//
// Points the file lookup at a content folder and the writable directory
// (with its SQLite user-defaults store) at a data folder, then runs the
// start-up (configuration, "lock.ini", scene locks, server, first loadCfg)
// and enters a level as the loading and level screens do. A counting view
// stands in for the level screen. One instance at a time per process; the
// destructor leaves the level, destroys the server and forgets every table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Classes/core/FishInterfaces.h"
#include "Classes/server/game/LevelSession.h"

namespace FishSpace {
class FishesManageServer;
}

namespace playbot {

// A stand-in for the level screen: counts what the server tells it.
class CountingView : public FishCallback, public DataSink {
public:
    long long created = 0, freed = 0, events = 0, deadMessages = 0, scoreEvents = 0;
    long long shotEchoes = 0;

    void createFish(FishSpace::FishBase*, bool) override { ++created; }
    void createFishGroup(FishSpace::FishGroup*) override {}
    void fire(FishPoint, float) override {}
    void changeCannon(unsigned short) override {}
    void flyOver(int, int) override {}
    int getCurrentFrame() override { return 0; }
    void freeFish(FishSpace::FishBase*) override { ++freed; }
    void freeFishCallback(FishSpace::FishBase*) override {}
    void startTimer() override {}
    FishSpace::FishBase* findLockFish(FishPoint) override { return nullptr; }
    void flyCoin(FishPoint, int, long) override {}
    void addFixLayer() override {}
    void tideOver() override {}
    void onDataEvent(unsigned short sub, const void* data, unsigned short size) override;
    void onScoreEvent(ChangeScore*) override { ++scoreEvents; }
    void sendData(unsigned short) override {}
    void sendData(unsigned short, const void*, unsigned short) override {}
};

struct HeadlessGameOptions {
    std::string contentDir;  // the data files (the shipped EHD folder)
    // Search paths tried before contentDir (files that replace shipped ones).
    std::vector<std::string> overrideDirs;
    std::string dataDir;     // writable directory; the store is <dataDir>/UserDefault.sqlite
    int toll = 1;            // level entered at start
    bool fixedSeed = false;  // seed the 48-bit generator with `seed` instead of the clock
    long seed = 0;
};

class HeadlessGame {
public:
    // Start-up and the first level; the player record is loaded (or created)
    // and saved by the server as it is built.
    explicit HeadlessGame(const HeadlessGameOptions& options);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Leaves the running level (UserLeavel) and enters another one through
    // the loading-screen steps.
    void changeLevel(int toll);
    int toll() const { return m_toll; }

    FishSpace::FishesManageServer& server() { return *m_server; }
    CountingView& view() { return m_view; }
    // A request as the level screen sends it; the handler's result.
    int request(unsigned short sub, const void* data, unsigned short size);
    // The path of the store file.
    std::string storePath() const;

    // Forgets the fish world's tables, the catalogue and the level (also
    // used before a start-up in a process that ran one before).
    static void clearTables();

private:
    void enterLevel(int toll);

    HeadlessGameOptions m_options;
    CountingView m_view;
    FishSpace::FishesManageServer* m_server = nullptr;
    std::optional<FishSpace::LevelSession> m_level;  // the level being played
    int m_toll = 0;
};

}  // namespace playbot
