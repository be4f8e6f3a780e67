// Shared helpers of the fish-world tests: a fixture with a temporary search
// path and empty tables, fixture-file writers, a recording view and a
// manager that spawns the way the server does.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/core/ServerRand.h"
#include "Classes/fishworld/FishWorld.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "support/TempDir.h"
#include "support/ViewStubs.h"

namespace fishtest {

// Every test starts with empty tables, the temporary folder as the only
// search path, no running level and a fixed seed.
class FishWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedPaths = engine::FileUtils::getInstance().getSearchPaths();
        engine::FileUtils::getInstance().setSearchPaths({m_dir.path()});
        FishSpace::ClearFishWorldData();
        FishSpace::SetRunningTollSource(nullptr);
        FishSpace::SetRunningToll(0);
        ServerSrand48(12345);
    }
    void TearDown() override {
        FishSpace::ClearFishWorldData();
        FishSpace::SetRunningToll(0);
        engine::FileUtils::getInstance().setSearchPaths(m_savedPaths);
    }

    // A list file naming `names`, each line ended by "\n".
    void WriteList(const std::string& listName, const std::vector<std::string>& names) {
        std::string text;
        for (const std::string& n : names) text += n + "\n";
        m_dir.write(listName, text);
    }
    // A straight path of `count` points from (x0, y) moving right by 2 per point.
    static std::string StraightPath(int count, int x0 = 0, int y = 320) {
        std::ostringstream out;
        out << "1,2,3\n";
        for (int i = 0; i < count; ++i) out << "(" << x0 + 2 * i << "," << y << ",90,0)\n";
        return out.str();
    }
    // Adds a path directly to a table.
    static void AddStraightTrack(FishSpace::TrackType type, int id, int count, int x0 = 0) {
        FishSpace::VectorTrackInfo info;
        for (int i = 0; i < count; ++i) {
            info.m_vcTrackPoint.push_back(FishSpace::TrackPoint{x0 + i, 320 + id, 90.0, 0});
        }
        FishSpace::FishTrack::AddTrack(type, id, info);
    }
    // A catalogue for level `toll` with types 1..n small fish of multiple `life`.
    void WriteSimpleCatalogue(int toll, int types, const char* life = "2") {
        std::ostringstream out;
        for (int t = 1; t <= types; ++t) {
            out << "[" << t << "]\nPLIST_NAME=fish_" << t << ".plist\nPOINT_INFO=0,10,8|0,-10,8\n"
                << "LIFE_GOLD_VALUE=" << life << "\nANIM_NAME=fish_" << t
                << "_anim\nFRAME_PREFIX=fish_" << t << "\n";
        }
        m_dir.write("toll" + std::to_string(toll) + "_fish.conf", out.str());
    }

    TempDir m_dir;
    std::vector<std::string> m_savedPaths;
};

// Records what the fish world tells the view.
class RecordingView : public fishtest::FishCallbackStub, public fishtest::DataSinkStub {
public:
    struct Created {
        int fishId;
        int member;
        int type;
        bool lineup;
        int lateFrames;
    };
    std::vector<Created> created;
    std::vector<FishSpace::FishGroup*> groups;
    std::vector<std::pair<int, int>> freed;  // (fish id, member)
    struct Event {
        unsigned short sub;
        std::vector<unsigned char> bytes;
    };
    std::vector<Event> events;

    void createFish(FishSpace::FishBase* f, bool lineup) override {
        created.push_back(
            {f->m_iFishID, f->m_iMemberIndex, f->m_iFishType, lineup, f->m_iLateFrames});
    }
    void createFishGroup(FishSpace::FishGroup* g) override { groups.push_back(g); }
    void freeFish(FishSpace::FishBase* f) override {
        freed.emplace_back(f->m_iFishID, f->m_iMemberIndex);
    }

    void onDataEvent(unsigned short sub, const void* data, unsigned short size) override {
        const auto* p = static_cast<const unsigned char*>(data);
        events.push_back({sub, std::vector<unsigned char>(p, p + size)});
    }
};

// A manager that creates fish the way the server does and records each
// spawn step with the gate frame it came on.
class TestManage : public FishSpace::FishesManage {
public:
    struct Step {
        int gateFrame;
        bool lineup;
        size_t frames;
        size_t swatch;
        int backlog;
    };
    std::vector<Step> steps;
    std::vector<int> offered;  // fish ids offered to the task events

    void CreateFish(bool lineup, std::vector<FishSpace::ScriptFrame>* frames,
                    std::vector<FishSpace::FishInSwatch>* swatchFish, int backlog) override {
        steps.push_back({getTollGate() != nullptr ? getTollGate()->GetCurrentFrame() : -1, lineup,
                         frames != nullptr ? frames->size() : 0,
                         swatchFish != nullptr ? swatchFish->size() : 0, backlog});
        CreateSpawnStepFish(lineup, frames, swatchFish, backlog);
    }

protected:
    void OfferSwatchFishToTasks(FishSpace::FishBase* fish) override {
        offered.push_back(fish->m_iFishID);
    }
};

}  // namespace fishtest
