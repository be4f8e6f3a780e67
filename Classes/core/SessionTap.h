// SessionTap: what a session recorder hears of the rules server.
//
// The server tells the installed tap about every call that reaches it from
// outside (frames, requests, level start and end, credits) before the call
// runs, and about everything it tells the view (notifications, score events,
// fish spawned or gone). A request made from inside another server call (the
// view answering a notification) is marked nested. No tap is installed in
// normal play; the calls then cost one pointer test. Main thread only.
#pragma once

#include <cstdint>

class SessionTap {
public:
    // Outside calls other than frames and requests, with their arguments.
    enum class Call : uint8_t {
        Create = 1,       // the server is being created (the store is recorded first)
        LoadCfg = 2,      // loadCfg() (running level, mode)
        LevelOpen = 3,    // ShowStartNextTollGateID(toll, swatch, lineup, frame, unused, show;
                          // running level, mode)
        SitDown = 4,      // UserSitdown(chair)
        Leave = 5,        // UserLeavel(chair)
        Credit = 6,       // addUserInfo(coins, pearls)
        Score = 7,        // UpdateServerScore(score, exp, pearl, lock, account, write, rate x 1e6)
        Background = 8,   // the loading screen's first background draw: RandBGID(toll)
        Catalogue = 9,    // FishConfInfo::InitConfInfo(toll): the level's fish catalogue
        TaskHelper = 10,  // EveryTaskHelper::initCfg(): lock tables, scene lock time
        Seat = 12,        // SeatPlayer(coins, unlocked cannon, cannon): tools set the record
        Config = 11,      // ServerConfig::loadcfg(true): the configuration read again
    };
    // What the fish world told the view (hashed, not stored).
    enum class Fish : uint8_t { Created = 1, Group = 2, Freed = 3 };
    // The sub-command under which score events are told (no notification uses 0).
    static constexpr uint16_t kScoreEvent = 0;

    virtual ~SessionTap() = default;
    virtual void tapFrame(int backlog) = 0;
    virtual void tapFrameDone() = 0;
    virtual void tapRequest(uint16_t wSubCmdID, const void* pData, uint16_t wDataSize,
                            bool nested) = 0;
    virtual void tapCall(Call call, const int64_t* args, int count) = 0;
    virtual void tapNotify(uint16_t wSubCmdID, const void* pData, uint16_t wDataSize) = 0;
    virtual void tapFish(Fish kind, int fishId, int memberIndex, int type) = 0;
    // The server's 5-s save ran: a good moment to write buffered data out.
    virtual void tapSave() = 0;

    // The installed tap, or null.
    static SessionTap* installed() { return s_pTap; }
    static void install(SessionTap* tap) { s_pTap = tap; }

private:
    static inline SessionTap* s_pTap = nullptr;
};
