// The level fixture with what task fish need: a catalogue with a swimming
// type (1, animated) and the task entries 50..75 (still pictures), the
// pictures as sprite frames, and server frames stubbed out so that only the
// notifications a test sends change the playfield.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "Classes/core/CMD_Fish.h"
#include "Classes/fishworld/FishConfInfo.h"
#include "LevelFixture.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/AnimationCache.h"

namespace viewtest {

class TaskLevelTest : public LevelTest {
protected:
    static constexpr int kCarrier = 300;  // an ordinary fish that carries a task

    void SetUp() override {
        LevelTest::SetUp();
        std::string conf =
            "[1]\nPLIST_NAME=f1.plist\nPOINT_INFO=0,0,10\nLIFE_GOLD_VALUE=2\nFRAME_PREFIX=f1\n"
            "ANIM_NAME=f1_anim\n";
        for (int t = 0; t < 26; ++t) {
            char section[160];
            std::snprintf(section, sizeof section,
                          "[%d]\nPLIST_NAME=task.plist\nPOINT_INFO=0,0,20\nLIFE_GOLD_VALUE=1\n"
                          "FRAME_PREFIX=task_%d\n",
                          50 + t, t);
            conf += section;
            AddTestFrame(("task_" + std::to_string(t) + ".png").c_str(), 40, 40);
        }
        m_dir.write("toll1_fish.conf", conf);
        FishSpace::FishConfInfo::reset();
        FishSpace::FishConfInfo::InitConfInfo(kToll);
        AddTestFrame("f1_01.png", 60, 30);
        AddTestFrame("task_anim_7_light.png", 30, 30);
        AddTestFrame("pirate_ship_bg.png", 60, 120);
        AddSwimAnimation();
        m_level->setFrameStep([](int) {});
    }

    // Type 1's swim (a level leaving the screen empties the animation cache).
    static void AddSwimAnimation() {
        engine::SpriteFrame* frame =
            engine::SpriteFrameCache::getInstance().getSpriteFrameByName("f1_01.png");
        engine::Animation* anim = engine::Animation::createWithSpriteFrames({frame}, 0.1f);
        engine::AnimationCache::getInstance().addAnimation(anim, "f1_anim");
    }

    void TearDown() override {
        engine::AnimationCache::getInstance().removeAllAnimations();
        LevelTest::TearDown();
    }

    // Runs the director for `seconds` in 60-Hz frames.
    void Run(float seconds) {
        const int frames = static_cast<int>(seconds * 60.f + 0.5f);
        for (int i = 0; i < frames; ++i) engine::Director::getInstance().stepFrame(1.f / 60.f);
    }

    void Send(unsigned short sub, const CMD_S_TaskAppear& rec) {
        m_level->onDataEvent(sub, &rec, sizeof rec);
    }

    void Strike(int fishId, unsigned char kind = 117) {
        CMD_S_TaskFish rec{};
        rec.cbKind = kind;
        rec.iFishID = fishId;
        m_level->onDataEvent(SUB_S_TASK_FISH, &rec, sizeof rec);
    }

    // The task record of an appearance on path 1.
    static CMD_S_TaskAppear Appear(int task) {
        CMD_S_TaskAppear rec{};
        rec.cbTaskID = static_cast<unsigned char>(task);
        rec.iTrackID = 1;
        for (auto& t : rec.cbFishType) t = 1;
        if (task == 1 || task == 4) {
            rec.cbFishCount = 1;
            rec.iFishID[0] = kCarrier;
        }
        if (task == 7) {
            rec.iFishID[0] = kCarrier;
            rec.iFishID[1] = 0;
            rec.lValue = 3;  // pearls
        }
        if (FishSpace::FishLayer::CheckBoss(static_cast<uint8_t>(task)) || task == 25)
            rec.lValue = 40;
        return rec;
    }

    // Sprites with this fish id (never shadows).
    std::vector<FishSpace::FishSprite*> SpritesOf(int id) const {
        std::vector<FishSpace::FishSprite*> found;
        m_level->getFishLayer()->findFish(id, found);
        std::vector<FishSpace::FishSprite*> out;
        for (FishSpace::FishSprite* s : found)
            if (!s->checkShadow()) out.push_back(s);
        return out;
    }

    // Sprites with this id still swimming (ghosts once their task is over).
    int Swimming(int id) const {
        int n = 0;
        for (FishSpace::FishSprite* s : SpritesOf(id))
            if (s->checkValid()) ++n;
        return n;
    }
};

}  // namespace viewtest
