// GameTask: the daily-task panel of the level (tag 200 on the UI layer).
//
// Shows the current scene's first unfinished daily task: the fish to catch
// (its swim animation), the count so far over the count needed, and the
// prize. It keeps a pointer to the task record itself, so it always shows
// the record's current values (the server changes the record; notification
// 120 asks the panel to redraw). When the task is finished: lights, stars,
// "task_layer_complete", the prize counting up, then the coins fly to the
// score display in ticks of 0.02 s, and the panel fades away 1.5 s later.
#pragma once

#include <cstdint>
#include <functional>

#include "Classes/screenbase/GameViewLayer.h"
#include "Classes/server/accounts/EveryTaskHelper.h"

class GameTask : public GameViewLayer {
public:
    static constexpr int kTag = 200;
    static constexpr int kTagIcon = 1;
    static constexpr int kTagAmount = 2;
    static constexpr int kTagPrize = 3;
    static constexpr int kTagPrizeText = 4;
    static constexpr int kTagSlash = 5;
    static constexpr int kSoundFinish = 32;
    static constexpr float kTick = 0.02f;

    // One coin of kind 10 flying from a point to the score display, carrying value.
    using FlyCoin = std::function<void(const engine::Vec2& from, int kind, long value)>;

    // A panel on layer (tag 200) for the task, built.
    static GameTask* create(engine::Node* layer, EveryTaskStatus* task, FlyCoin flyCoin);
    using GameViewLayer::init;
    bool init() override;

    void setTaskStatus(EveryTaskStatus* task) { m_pTask = task; }
    EveryTaskStatus* getTaskStatus() const { return m_pTask; }
    void build();
    void updateAmount();
    void updatePrize(long value);
    void taskFinish(long value);
    void flyCoin();
    void update(float dt) override;
    void flyCoinOver();
    void createLight(float angle);

    // The coin flight of prize v: the step taken from the prize label per tick.
    static long flightStep(long v);
    bool isFlying() const { return m_bFlying; }
    long getRemaining() const { return m_lRemain; }

private:
    engine::Vec2 slashPoint() const;
    void showRemaining();

    EveryTaskStatus* m_pTask = nullptr;
    FlyCoin m_fnFlyCoin;
    engine::Vec2 m_origin;  // the background's position P
    float m_fWidth = 0;     // the background's width
    long m_lPrize = 0;
    long m_lRemain = 0;
    long m_lStep = 1;
    bool m_bFlying = false;
    bool m_bFirstTick = true;
    float m_fTickClock = 0.f;
    float m_fCountClock = -1.f;  // the finish number counting up; < 0 idle
};
