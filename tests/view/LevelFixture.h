// Fixture of the level-screen tests: a temporary store and search path, a
// small server content (configuration, ladder, straight paths, a catalogue),
// the level screen entered on a hand-stepped director, and test pictures for
// bullets and nets so their probes have a width.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Classes/core/ServerConfig.h"
#include "Classes/fishworld/FishWorld.h"
#include "Classes/fishworld/view/FishLayer.h"
#include "Classes/fishworld/view/FishSprite.h"
#include "Classes/screenbase/GameScene.h"
#include "Classes/server/accounts/EveryTaskHelper.h"
#include "Classes/server/accounts/GlobalUnits.h"
#include "Classes/server/game/FishesManageServer.h"
#include "Classes/view/level/TollViewLayer.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/SpriteFrame.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/graphics/Texture2D.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "support/TempDir.h"

namespace viewtest {

// Gives a test a running level with its server in one process. SetUp resets the shared singletons,
// writes configuration into m_dir, fills the static tables, starts the server and then puts a
// level on the director. The level's request tap fills m_requests, which Of filters by number and
// Read turns back into a record. The singletons outlive a test, so TearDown clears them again, and
// a derived fixture calls the base SetUp before its own work and the base TearDown after it.
struct Request {
    unsigned short sub;
    std::vector<unsigned char> bytes;
};

// Default result of Config, written to fish_config.ini before the server configuration is loaded;
// an override replaces the whole text, not single keys.
inline const char* kConfig =
    "[CONFIG]\nSysPump=5\nBigPump=10\nPearlRate=100\nLowSend=300\n"
    "Landed=100,200,300,400,500,600,700\nInitScore=1000\nInitPearl=100\nPayRate=50\n"
    "CompareLockCannon=100\n"
    "[SKILL]\nTime1=10\nPearl1=5\nTime2=10\nPearl2=0\nTime3=10\nPearl3=5\n"
    "Time4=10\nPearl4=5\nTime5=10\nPearl5=20\n"
    "[HOUSE]\nManyFishPump=0\nDoublePump=0\nBombPump=0\nMaryPump=0\n"
    "[BIGFISH]\nInitOpenScope=100,200\nNextScopeMulity=2\nBigFishLife=500\n"
    "DayLimit=1000,2000,3000\n"
    "[TASK]\nNoneFrame=0\nNetWaitFrame=100\nSpecialFishNoticeTime=3\nBossInterval=10\n";

// Services and Config are called from SetUp, not from a constructor, so a derived fixture's
// overrides already take effect when the level is built.
class LevelTest : public ::testing::Test {
protected:
    // Keys the gate, the fish configuration and the current level number; toll1_fish.conf spells
    // the same number by hand, so the two change together.
    static constexpr int kToll = 1;

    void SetUp() override {
        engine::Director::getInstance().reset();
        engine::NotificationCenter::getInstance().clear();
        auto& files = engine::FileUtils::getInstance();
        // The search paths are shared by the process, so TearDown needs the old list to put back.
        m_savedPaths = files.getSearchPaths();
        files.setSearchPaths({m_dir.path()});
        files.setWritablePath(m_dir.path());
        engine::UserDefault::resetInstance(m_dir.file("UserDefault.sqlite"));
        ClearTables();
        m_dir.write("fish_config.ini", Config());
        m_dir.write("task.conf", "[1]\nopen=\n");
        ServerConfig::share()->loadcfg(true);
        g_GlobalUnits.setLockInfo({{1, 0, 0, 0, 0, 0},
                                   {10, 0, 0, 100, 0, 0},
                                   {100, 0, 0, 500, 0, 0},
                                   {500, 0, 0, 1000, 0, 0},
                                   {1000, 0, 0, 5000, 0, 0}},
                                  {{1, 0, 1, 0}});
        EveryTaskHelper::m_vcLockScene.clear();
        g_GlobalUnits.m_cbToll = kToll;
        // Path ids 1 to 4 get 400 points each, the first number growing by one and the second
        // fixed: path 3 runs from 100, 130 to 499, 130.
        for (int id = 1; id <= 4; ++id) {
            FishSpace::VectorTrackInfo info;
            for (int i = 0; i < 400; ++i)
                info.m_vcTrackPoint.push_back(
                    FishSpace::TrackPoint{100 + i, 100 + 10 * id, 90.0, 0});
            FishSpace::FishTrack::AddTrack(FishSpace::TRACK_TYPE_BIG, id, info);
        }
        m_dir.write(
            "toll1_fish.conf",
            "[1]\nPLIST_NAME=f1.plist\nPOINT_INFO=0,0,10\nLIFE_GOLD_VALUE=2\nFRAME_PREFIX=f1\n");
        FishSpace::TollGateInfo gate;
        gate.m_iBackID[0] = 1;
        gate.m_iBackNum = 1;
        gate.m_iConTime = 60;
        FishSpace::FishTollGate::m_mapTollGate[kToll] = gate;
        FishSpace::FishConfInfo::InitConfInfo(kToll);
        // Set before the server is made, so that its random draws repeat from run to run.
        FishSpace::FishesManageServer::SetFixedSeed(77);
        FishSpace::FishesManageServer* server = FishSpace::FishesManageServer::share(true);
        server->setMode(FishSpace::FishesManageServer::kModeStarted);
        server->Init(nullptr, nullptr);
        server->loadCfg();

        for (const char* style : {"01", "03", "05", "07", "09", "11"})
            AddTestFrame((std::string("bullet02_") + style + ".png").c_str(), 24, 48);
        AddTestFrame("net0.png", 100, 100);

        RunStats::reset();  // every test is a run of its own
        m_scene = GameScene::create();
        m_level = TollViewLayer::create(m_scene, Services());
        // Set only after create, so requests sent while the level is being built are not recorded.
        // The bytes are copied because tests read them after the call has returned; null data with
        // size 0 gives an empty vector.
        m_level->setRequestTap([this](unsigned short sub, const void* data, unsigned short size) {
            const auto* p = static_cast<const unsigned char*>(data);
            m_requests.push_back({sub, std::vector<unsigned char>(p, p + size)});
        });
        engine::Director::getInstance().runWithScene(m_scene);
        // A frame of zero seconds lets the director enter the scene without game time passing.
        engine::Director::getInstance().stepFrame(0.f);
    }

    void TearDown() override {
        // The scene goes first, because the level refers to the server purged next and its tap
        // captures this fixture.
        engine::Director::getInstance().reset();
        FishSpace::FishesManageServer::purge();
        FishSpace::FishesManageServer::SetFixedSeed(std::nullopt);
        ClearTables();
        g_GlobalUnits.m_cbToll = 0;
        g_GlobalUnits.clearLockInfo();
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::FileUtils::getInstance().setSearchPaths(m_savedPaths);
        engine::UserDefault::resetInstance();
    }

    // What the shell lends the level (none by default).
    virtual LevelServices Services() { return {}; }
    // The configuration file the level starts on.
    virtual std::string Config() const { return kConfig; }

    static void ClearTables() { FishSpace::ClearFishWorldData(); }

    // A plain picture registered as a sprite frame (its width is the probe's).
    static void AddTestFrame(const char* name, int w, int h) {
        engine::Image image;
        image.initWithRgba(w, h,
                           std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4), 255));
        engine::Texture2D* texture = engine::Texture2D::create(std::move(image));
        engine::SpriteFrameCache::getInstance().addSpriteFrame(
            engine::SpriteFrame::create(texture, engine::Rect{0, 0, float(w), float(h)}), name);
    }

    // A swimming fish sprite on the fish layer with one hit circle of radius r
    // (fish id, member index, at p).
    FishSpace::FishSprite* AddFish(int id, int member, engine::Vec2 p, int r = 20, int life = 2) {
        FishSpace::FishLayer* layer = m_level->getFishLayer();
        FishSpace::FishSprite* fish = FishSpace::FishSprite::create();
        fish->setShadow(false);
        fish->m_iFishID = id;
        fish->m_iMemberIndex = member;
        fish->m_iLife = life;
        fish->m_iStatus = FishSpace::FISH_STATUS_SWIM;
        fish->m_vcPoint = {FishSpace::CollisionPoint{0, 0, r}};
        fish->setRotation(180.f);
        fish->setPosition(p);
        // The layer's object list and the node tree are filled separately, so the fish goes into
        // both. The server is not told of it.
        layer->pushObject(fish);
        layer->addChild(fish);
        return fish;
    }

    // Returns copies in the order sent, empty when there were none; it is a snapshot, so call it
    // again after further steps.
    std::vector<Request> Of(unsigned short sub) const {
        std::vector<Request> out;
        for (const Request& r : m_requests)
            if (r.sub == sub) out.push_back(r);
        return out;
    }

    // Sets the view's record (and the server's, so that shots are accepted).
    void SetRecord(long long coins, uint16_t cannon, uint16_t maxCannon) {
        UserGameInfo* info = GameViewLayer::m_pUserGameInfo;
        // A fatal check ends only this helper, not the calling test, which would go on with the
        // records unset.
        ASSERT_NE(info, nullptr);
        info->lScore = coins;
        info->wCannon = cannon;
        info->wMaxCannon = maxCannon;
        UserScoreStatus& s = *m_level->getServer()->GetUserScoreStatus();
        s.lUserScore = coins;
        s.wCannon = cannon;
        s.wLockCannon = maxCannon;
    }

    fishtest::TempDir m_dir;
    std::vector<std::string> m_savedPaths;
    // Neither pointer is owned by the fixture, and neither may be used after the director reset in
    // TearDown.
    engine::Scene* m_scene = nullptr;
    TollViewLayer* m_level = nullptr;
    std::vector<Request> m_requests;
};

// T must be trivially copyable. The smaller of the two sizes is copied: 4 bytes read into an
// 8-byte record fill its first half and leave the rest zero, and surplus bytes are dropped.
template <typename T>
T Read(const std::vector<unsigned char>& bytes) {
    T out{};
    std::memcpy(&out, bytes.data(), std::min(sizeof(T), bytes.size()));
    return out;
}

}  // namespace viewtest
