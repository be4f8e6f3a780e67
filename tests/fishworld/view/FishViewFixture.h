// Shared fixture of the fish-view tests: a running scene holding a fish
// layer, a catalogue built in code on the generated fish art, straight test
// paths, a recording level screen and hand-stepped frames.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Classes/common/CommonSettings.h"
#include "Classes/core/ServerRand.h"
#include "Classes/fishworld/FishWorld.h"
#include "Classes/fishworld/view/FishView.h"
#include "engine/core/Core.h"
#include "engine/platform/FileUtils.h"
#include "support/TempDir.h"
#include "support/ViewStubs.h"

namespace fishviewtest {

using FishSpace::FishBase;
using FishSpace::FishLayer;
using FishSpace::FishSprite;

// The level screen as the fish layer sees it: records every freed fish and
// answers the freeze and compare questions.
class RecordingLevel : public fishtest::FishCallbackStub, public FishSpace::FishLayerHost {
public:
    std::vector<std::pair<int, int>> freed;  // (fish id, member) reported by the layer
    bool freeze = false;
    bool compare = false;

    void freeFishCallback(FishBase* f) override {
        freed.emplace_back(f->m_iFishID, f->m_iMemberIndex);
    }

    bool isFreezeOn() const override { return freeze; }
    bool isCompareShowing() const override { return compare; }
};

struct TypeSpec {
    int type;
    const char* art;  // "fish_NN": sheet, animation and frame prefix of the generated art
    bool big = false;
    int minFree = 2;
    int maxFree = 5;
    int spin = 0;
    bool still = false;           // no animation (a still picture)
    const char* sheet = nullptr;  // another sheet than "<art>.plist"
};

class FishViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance().reset();
        m_savedPaths = engine::FileUtils::getInstance().getSearchPaths();
        const std::string res = FISH_RESOURCES_OUT;
        engine::FileUtils::getInstance().setSearchPaths(
            {m_dir.path(), res + "/EHD", res + "/EHD/imgs"});
        FishSpace::FishTrack::ClearAllTrackData();
        FishSpace::FishConfInfo::reset();
        builtinCommonSettings().m_bSetUp[2] = false;
        srand48(4242);  // the screens' stream and the rules' own
        ServerSrand48(4242);
        // Room for every type a test adds: entries are pointed to by records.
        FishSpace::FishConfInfo::m_vcOneSmallFishInfo.reserve(100);
        FishSpace::FishConfInfo::m_vcOneBigFishInfo.reserve(100);

        m_scene = engine::Scene::create();
        m_layer = FishLayer::create();
        m_layer->setCallback(&m_level);
        m_layer->setHost(&m_level);
        m_scene->addChild(m_layer.get(), 1);
        engine::Director::getInstance().runWithScene(m_scene.get());
        engine::Director::getInstance().stepFrame(0.f);
    }
    void TearDown() override {
        engine::Director::getInstance().reset();
        m_layer = nullptr;
        m_scene = nullptr;
        FishSpace::FishTrack::ClearAllTrackData();
        FishSpace::FishConfInfo::reset();
        builtinCommonSettings().m_bSetUp[2] = false;
        engine::FileUtils::getInstance().setSearchPaths(m_savedPaths);
    }

    // A catalogue entry on generated art, with two hit circles (0, ±10, 8).
    static void AddType(const TypeSpec& t) {
        FishSpace::SingleFishInfo info;
        info.m_iFishType = t.type;
        info.m_vcPoint = {{0, 10, 8}, {0, -10, 8}};
        info.m_iLifeMin = info.m_iLifeMax = 2;
        if (t.sheet != nullptr) {
            std::snprintf(info.m_szPlistName, sizeof info.m_szPlistName, "%s", t.sheet);
        } else {
            std::snprintf(info.m_szPlistName, sizeof info.m_szPlistName, "%s.plist", t.art);
        }
        if (!t.still) std::snprintf(info.m_szAnimName, sizeof info.m_szAnimName, "%s_anim", t.art);
        std::snprintf(info.m_szFramePrefix, sizeof info.m_szFramePrefix, "%s", t.art);
        info.m_iRotateSpeed = t.spin;
        info.m_iMinFree = t.minFree;
        info.m_iMaxFree = t.maxFree;
        auto& list = t.big ? FishSpace::FishConfInfo::m_vcOneBigFishInfo
                           : FishSpace::FishConfInfo::m_vcOneSmallFishInfo;
        list.push_back(info);
    }

    // A straight big path: point i at (x0 + dx * i, y), heading 90 (right).
    static void AddPath(int id, int count, int x0 = 100, int dx = 3, int y = 320,
                        double heading = 90.0) {
        FishSpace::VectorTrackInfo info;
        for (int i = 0; i < count; ++i) info.m_vcTrackPoint.push_back({x0 + dx * i, y, heading, 0});
        FishSpace::FishTrack::AddTrack(FishSpace::TRACK_TYPE_BIG, id, std::move(info));
    }

    // A server record as the server sets it up (cursor on point 0).
    static FishBase ServerFish(int fishId, int member, int type, int path, int late = 0) {
        FishBase f;
        f.Reset(type);
        EXPECT_TRUE(f.SetFishInfo(fishId, member, type, path, true, 0, 0, late, 0));
        f.m_iLateFrames = late;
        return f;
    }

    static void Step(int frames, float dt = 0.025f) {
        for (int i = 0; i < frames; ++i) engine::Director::getInstance().stepFrame(dt);
    }

    fishtest::TempDir m_dir;
    std::vector<std::string> m_savedPaths;
    RecordingLevel m_level;
    engine::RefPtr<engine::Scene> m_scene;
    engine::RefPtr<FishLayer> m_layer;
};

}  // namespace fishviewtest
