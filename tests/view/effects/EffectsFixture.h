// Fixture of the score and effects tests: a temporary store and search path,
// the view's record, a host layer on a hand-stepped running scene, and fakes
// of the level's callbacks that record what reaches them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Classes/core/FishInterfaces.h"
#include "Classes/screenbase/GameViewLayer.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scene.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "support/QuietSocketSink.h"
#include "support/TempDir.h"

namespace effectstest {

// Records the coins that land.
class FakeFishCallback : public FishCallback {
public:
    void createFish(FishSpace::FishBase*, bool) override {}
    void createFishGroup(FishSpace::FishGroup*) override {}
    void fire(FishPoint, float) override {}
    void changeCannon(unsigned short) override {}
    // Keeps one pair per landing in call order, so a test can check the number and sequence of
    // coins as well as their sum.
    void flyOver(int kind, int score) override { landed.emplace_back(kind, score); }
    int getCurrentFrame() override { return 0; }
    void freeFish(FishSpace::FishBase*) override {}
    void freeFishCallback(FishSpace::FishBase*) override {}
    void startTimer() override {}
    FishSpace::FishBase* findLockFish(FishPoint) override { return nullptr; }
    void flyCoin(FishPoint, int, long) override {}
    void addFixLayer() override {}
    void tideOver() override {}
    // Adds up the second half of each pair and ignores the kind: landings (1, 10) and (0, 1) give
    // 11. With no landings the result is 0.
    long long landedScore() const {
        long long total = 0;
        for (const auto& l : landed) total += l.second;
        return total;
    }
    std::vector<std::pair<int, int>> landed;  // (type, score)
};

// Records relief claims and display refreshes.
class FakeSocketSink : public fishtest::QuietSocketSink {
public:
    // The two bytes are stored as ints, so a failed expectation prints them as numbers and not as
    // characters.
    void SendReceiveLow(unsigned char step, unsigned char mulity) override {
        claims.emplace_back(step, mulity);
    }
    // Both flags are dropped; only the score and pearl values of each call are kept, in call
    // order.
    void UpdateScore(bool, bool, long score, long pearl) override {
        refreshes.emplace_back(score, pearl);
    }
    std::vector<std::pair<int, int>> claims;
    std::vector<std::pair<long, long>> refreshes;
};

class EffectsTest : public ::testing::Test {
protected:
    // A derived fixture that overrides this must call it first, since the record, scene and host
    // its own setup uses are created here.
    void SetUp() override {
        engine::Director::getInstance().reset();
        engine::NotificationCenter::getInstance().clear();
        auto& files = engine::FileUtils::getInstance();
        // The old search paths are read before the next line replaces them, so TearDown can put
        // them back for later tests.
        m_savedPaths = files.getSearchPaths();
        files.setSearchPaths({m_dir.path()});
        files.setWritablePath(m_dir.path());
        engine::UserDefault::resetInstance(m_dir.file("UserDefault.sqlite"));
        GameViewLayer::resetStatus();
        m_record = GameViewLayer::createUserGameInfo();
        m_scene = engine::Scene::create();
        m_host = engine::createWithInit<GameViewLayer>();
        m_scene->addChild(m_host);
        engine::Director::getInstance().runWithScene(m_scene);
        // A step of zero length runs a frame on the new scene without advancing any time.
        engine::Director::getInstance().stepFrame(0.f);
    }

    // The director is reset while the record still exists, and the record is freed only
    // afterwards. A derived fixture releases its own objects before calling this.
    void TearDown() override {
        engine::Director::getInstance().reset();
        GameViewLayer::freeUserGameInfo();
        GameViewLayer::resetStatus();
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::FileUtils::getInstance().setSearchPaths(m_savedPaths);
        engine::UserDefault::resetInstance();
    }

    // Hand-stepped time in frames of 1/60 s (the last one shorter).
    static void Step(float seconds, float frame = 1.f / 60.f) {
        // Step(0.04f) runs two frames of 1/60 s and one of about 0.0067 s. The small threshold
        // keeps a rounding remainder from adding another frame. Step(0.f) runs no frame, and frame
        // must be above zero or the loop never ends.
        while (seconds > 1e-6f) {
            const float dt = seconds < frame ? seconds : frame;
            engine::Director::getInstance().stepFrame(dt);
            seconds -= dt;
        }
    }

    fishtest::TempDir m_dir;
    std::vector<std::string> m_savedPaths;
    // Tests write to this directly, for example lExpression to reach a level. It must not be used
    // after TearDown has freed the record.
    UserGameInfo* m_record = nullptr;
    engine::Scene* m_scene = nullptr;
    GameViewLayer* m_host = nullptr;
};

}  // namespace effectstest
