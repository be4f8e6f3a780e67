// A stand-in for the server as the task manager sees it (TaskHost), and the
// fixture of the tests that run the task library on it alone: no server, no
// fish world, only the tables the tasks read (a small catalogue, four task
// paths) and the shared configuration with its [TASK] records zeroed.
//
// Every operation the tasks ask of the host is written to `calls` as a short
// line ("send 107", "kill task=0 fish=2 v=10", "pay 40", ...), so a test
// states the host's view of a task's life as a list.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/core/ServerConfig.h"
#include "Classes/core/ServerRand.h"
#include "Classes/core/ServerTimer.h"
#include "Classes/fishworld/FishBase.h"
#include "Classes/fishworld/FishConfInfo.h"
#include "Classes/fishworld/FishTrack.h"
#include "Classes/server/accounts/FishContral.h"
#include "Classes/server/tasks/TaskHost.h"
#include "Classes/server/tasks/TaskManage.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "support/TempDir.h"

namespace taskhosttest {

using namespace FishSpace;

// The timer table; every firing goes to `fire` (the task manager).
class FakeTimers final : public ServerTimer {
public:
    std::function<void(int, int)> fire;
    void OnTimerEvent(int iTimerID, int iParam) override {
        if (fire) fire(iTimerID, iParam);
    }
};

class FakeTaskHost final : public TaskHost {
public:
    ServerTimer& taskTimers() override { return timers; }
    FishContral& taskContral() override { return contral; }
    int taskFrame() const override { return frame; }
    int taskMaxFrame() const override { return maxFrame; }
    bool taskInLineup() const override { return lineup; }
    const std::vector<FishBase*>& taskLiveFish() const override { return live; }
    FishBase* taskFindFish(long lFishID, long lMemberIndex, bool bSkipTask) override {
        if (bSkipTask && lFishID < kTaskCount) return nullptr;
        for (FishBase* f : live) {
            if (f->m_iFishID == lFishID && f->m_iMemberIndex == lMemberIndex) return f;
        }
        return nullptr;
    }
    uint16_t taskCannon() const override { return cannon; }
    uint16_t taskLockCannon() const override { return lockCannon; }

    void taskSend(uint16_t wSubCmdID, const void* /*pData*/, uint16_t /*wDataSize*/) override {
        calls.push_back("send " + std::to_string(wSubCmdID));
    }
    void taskRemoveShot(uint16_t /*wChairID*/, uint16_t wBulletID) override {
        calls.push_back("shot spent " + std::to_string(wBulletID));
    }
    void taskKillFish(int /*iBulletID*/, std::vector<FishBase*>& vcFish, uint8_t cbTask,
                      uint16_t wMulity, bool /*bDouble*/, uint16_t /*wHitCount*/) override {
        calls.push_back("kill task=" + std::to_string(cbTask) +
                        " fish=" + std::to_string(vcFish.size()) + " v=" + std::to_string(wMulity));
    }
    void taskPayWin(long lWin) override { calls.push_back("pay " + std::to_string(lWin)); }
    void taskCreditPearls(int32_t lPearl) override {
        calls.push_back("pearls " + std::to_string(lPearl));
    }
    void taskCountCatch(uint8_t cbFishType) override {
        calls.push_back("catch " + std::to_string(cbFishType));
    }
    void taskDoubleOver() override { calls.push_back("double over"); }
    void taskChainOver() override { calls.push_back("chain over"); }
    bool taskOfferCompare(long long lWin) override {
        calls.push_back("compare " + std::to_string(lWin));
        return compareOpens;
    }
    bool taskStartSlotRing(uint16_t wBase) override {
        calls.push_back("slot ring " + std::to_string(wBase));
        return slotRingStarts;
    }

    // A swimming ordinary fish of that multiple, listed as live.
    FishBase* AddFish(int id, int type, int life) {
        auto f = std::make_unique<FishBase>();
        f->m_iFishID = id;
        f->m_iFishType = type;
        f->m_iLife = life;
        f->m_iStatus = FISH_STATUS_SWIM;
        live.push_back(f.get());
        m_owned.push_back(std::move(f));
        return live.back();
    }
    // Game time passes on the timer table, 25 ms a frame.
    void RunMs(int ms) {
        for (int t = 0; t < ms; t += 25) timers.UpdateTimer(25.0f);
    }

    FakeTimers timers;
    FishContral contral;
    int frame = 400;
    int maxFrame = 24000;
    bool lineup = false;
    bool slotRingStarts = true;
    bool compareOpens = true;
    uint16_t cannon = 10;
    uint16_t lockCannon = 100;
    std::vector<FishBase*> live;
    std::vector<std::string> calls;

private:
    std::vector<std::unique_ptr<FishBase>> m_owned;
};

// Types of the small catalogue: 1..5 of multiple 1..5, 20 of multiple 20.
class TaskHostTest : public ::testing::Test {
protected:
    static constexpr int kToll = 1;

    void SetUp() override {
        auto& files = engine::FileUtils::getInstance();
        m_savedPaths = files.getSearchPaths();
        files.setSearchPaths({m_dir.path()});
        files.setWritablePath(m_dir.path());
        engine::UserDefault::resetInstance(m_dir.file("UserDefault.sqlite"));
        ServerSrand48(777);
        m_host = std::make_unique<FakeTaskHost>();

        ServerConfig* cfg = ServerConfig::share();
        *cfg->getSysCfg() = SysCfg{};
        *cfg->getBigFishCfg() = BigFishCfg{};
        cfg->getSysCfg()->CompareLockCannon = 100;
        const HouseCfg zeroHouse{};
        *cfg->getHouseCfg() = zeroHouse;
        std::memset(cfg->getTaskCfg(), 0, sizeof(TaskCfg));
        m_cfg = cfg->getTaskCfg();
        m_cfg->SpecialFishNoticeTime = 1;
        m_cfg->ScopeBombThreshold = 30;

        FishTrack::ClearAllTrackData();
        for (int id = 90; id <= 93; ++id) {
            VectorTrackInfo info;
            for (int i = 0; i < 400; ++i) info.m_vcTrackPoint.push_back(TrackPoint{i, 300, 0.0, 0});
            FishTrack::AddTrack(TRACK_TYPE_MONSTER, id, info);
        }
        std::string conf;
        for (int type : {1, 2, 3, 4, 5, 20}) {
            const std::string t = std::to_string(type);
            conf += "[" + t + "]\nPLIST_NAME=f" + t + ".plist\nPOINT_INFO=0,0,10\n" +
                    "LIFE_GOLD_VALUE=" + std::to_string(type) + "\nFRAME_PREFIX=f" + t + "\n";
        }
        m_dir.write("toll1_fish.conf", conf);
        FishConfInfo::reset();
        FishConfInfo::InitConfInfo(kToll);

        m_host->contral.init(cfg);
        m_tasks = std::make_unique<TaskManage>(m_cfg, *m_host);
        m_host->timers.fire = [this](int id, int data) { m_tasks->OnTimerEvent(id, data); };
    }

    void TearDown() override {
        m_tasks.reset();
        m_host.reset();
        FishTrack::ClearAllTrackData();
        FishConfInfo::reset();
        FishConfInfo::m_iToll = 0;
        std::memset(ServerConfig::share()->getTaskCfg(), 0, sizeof(TaskCfg));
        for (int64_t& balance : ServerConfig::share()->getHouseCfg()->lHouse) balance = 0;
        engine::FileUtils::getInstance().setSearchPaths(m_savedPaths);
        engine::UserDefault::resetInstance();
    }

    // A fresh host and manager, for the next row of a table.
    void Fresh() {
        TearDown();
        SetUp();
    }
    // Task t runs this level every `seconds`, with its rate and fish list.
    void Open(uint8_t t, uint16_t seconds, uint16_t rate, std::vector<uint8_t> fish = {}) {
        m_cfg->open[t] = 1;
        m_cfg->time[t] = seconds;
        m_cfg->rate[t] = rate;
        for (size_t i = 0; i < fish.size() && i < TaskCfg::kTaskFish; ++i)
            m_cfg->fish[t][i] = fish[i];
    }
    // Schedules the open tasks and lets game time pass until t is active.
    bool RunUntilActive(uint8_t t, int maxMs) {
        m_tasks->initTimer();
        for (int ms = 0; ms < maxMs && m_tasks->GetSlot(t).bActive == 0; ms += 25)
            m_host->RunMs(25);
        return m_tasks->GetSlot(t).bActive != 0;
    }
    // A net of bullet 7 at multiple v on these (id, member) entries.
    bool Hit(const std::vector<std::pair<int, int>>& fish, uint16_t v, uint8_t scopeBomb = 0) {
        CMD_C_Impact impact{};
        impact.wBulletID = 7;
        impact.cbScopeBomb = scopeBomb;
        impact.wFishCount = static_cast<uint16_t>(fish.size());
        for (size_t k = 0; k < fish.size(); ++k) {
            impact.fish[k].iFishID = fish[k].first;
            impact.fish[k].iMemberIndex = fish[k].second;
        }
        unsigned short hits = 0;
        return m_tasks->HandlerTask(impact, v, 0, false, hits);
    }

    fishtest::TempDir m_dir;
    engine::ScopedTestClock m_clock{1700000000};
    std::unique_ptr<FakeTaskHost> m_host;
    TaskCfg* m_cfg = nullptr;
    std::unique_ptr<TaskManage> m_tasks;

private:
    std::vector<std::string> m_savedPaths;
};

}  // namespace taskhosttest
