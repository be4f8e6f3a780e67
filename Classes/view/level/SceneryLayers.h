// The level's background, wave and tide layers.
//
// BGLayer shows background n as the picture "t_bg_%d.jpg" (tag n) and, on a
// tide, reveals the prepared one from the right edge. WaveLayer (z-order 4)
// holds the water light. TideLayer (z-order 5, tag 0 of the level screen)
// sweeps the wave from right to left in 2.8 s; the level screen frees every
// fish the wave has passed and hears tideOver() when the sweep ends.
#pragma once

#include "Classes/core/FishInterfaces.h"
#include "Classes/screenbase/GameViewLayer.h"

class BGLayer : public GameViewLayer {
public:
    static BGLayer* create(engine::Node* parent, int z);
    using GameViewLayer::init;
    // Background n now (no picture: a deep-sea colour instead).
    void setNowBG(int n);
    void setPrepBG(int n) { m_iPrepBG = n; }
    // Reveals the prepared background from the right over 2 s (after 0.4 s).
    void move();
    int getNowBG() const { return m_iNowBG; }
    int getPrepBG() const { return m_iPrepBG; }
    // The freeze bomb's bump of the background (scale 0.95, 1, 0.95, 1).
    void fixBombDown();

private:
    engine::Node* makeBackground(int n);
    void moveFinish();

    int m_iPrepBG = 0;
    int m_iNowBG = 0;
    int m_iLastBG = 0;
};

class WaveLayer : public GameViewLayer {
public:
    static WaveLayer* create(engine::Node* parent, int z);
    using GameViewLayer::init;
};

class TideLayer : public GameViewLayer {
public:
    static constexpr float kSweepSeconds = 2.8f;

    static TideLayer* create(engine::Node* parent, int z, int tag, FishCallback* callback);
    using GameViewLayer::init;
    // Starts the sweep; tideOver() once it has ended, then the layer goes.
    void move();
    // Where the wave is: fish at or right of its x are freed.
    engine::Vec2 getTidePosition() const;

private:
    FishCallback* m_pCallback = nullptr;
    engine::Node* m_pEmitter = nullptr;
};
