// The level's background, wave and tide layers.
//
// BGLayer shows background n as the picture "t_bg_%d.jpg" (tag n) and, on a
// tide, reveals the prepared one from the right edge (the prepared picture
// is loaded in the background as soon as the tide is announced; the old one
// leaves the texture cache once the reveal is over). It shakes for boss kills
// and big catches, bumps for the freeze bomb and lets bubbles rise now and
// then. WaveLayer (z-order 4) holds the water light: a batch of "wave_frame"
// tiles covering the visible screen, each playing "wave_frame_anim".
// TideLayer (z-order 5, tag 0 of the level screen) sweeps two emitters of
// "part_tides.plist" from right to left in 2.8 s; the level screen frees
// every fish the wave has passed and hears tideOver() when the sweep ends.
#pragma once

#include <string>

#include "Classes/core/FishInterfaces.h"
#include "Classes/screenbase/GameViewLayer.h"

namespace engine {
class ParticleSystem;
}

class BGLayer : public GameViewLayer {
public:
    static constexpr float kShakeStep = 0.035f;
    static constexpr float kShakeDistance = 15.f;
    static constexpr int kShakeRounds = 4;
    static constexpr int kBubbleKinds = 3;

    static BGLayer* create(engine::Node* parent, int z);
    using GameViewLayer::init;
    // Background n now (no picture: a deep-sea colour instead).
    void setNowBG(int n);
    // Background n comes with the next tide: its picture starts loading now.
    void setPrepBG(int n);
    // Reveals the prepared background from the right over 2 s (after 0.4 s).
    void move();
    int getNowBG() const { return m_iNowBG; }
    int getPrepBG() const { return m_iPrepBG; }
    int getLastBG() const { return m_iLastBG; }
    // The current background's picture (tag = its number), or null.
    engine::Node* getBGSprite() const;
    // Boss kills and big catches: the picture jumps by +-15 units twelve
    // times (six pairs p, -p), 0.035 s each, four rounds, then back to (568, 320).
    void ShakeScreen();
    // The freeze bomb's bump: after 0.1 s the layer scales 0.95, 1, 0.95, 1
    // (0.1 s each, bouncing).
    void fixBombDown();
    // The picture name of background n ("t_bg_%d.jpg").
    static std::string pictureName(int n);

    void onEnter() override;

private:
    engine::Node* makeBackground(int n);
    void moveFinish();
    void startBubbles();
    void bubbleBurst(int n);

    bool m_bBubbles = false;
    engine::ParticleSystem* m_pBubbles[kBubbleKinds] = {nullptr, nullptr, nullptr};
    bool m_bBubbleMissing[kBubbleKinds] = {false, false, false};

    int m_iPrepBG = 0;
    int m_iNowBG = 0;
    int m_iLastBG = 0;
};

class WaveLayer : public GameViewLayer {
public:
    static constexpr float kTileWidth = 567.876f;
    static constexpr float kTileHeight = 312.076f;

    static WaveLayer* create(engine::Node* parent, int z);
    using GameViewLayer::init;
    // Tiles across the visible screen: every whole i >= 0 below
    // visibleRight / kTileWidth + 1 (columns), the same upwards (rows).
    static int columns(float visibleRight) { return wholeBelow(visibleRight / kTileWidth + 1.f); }
    static int rows(float visibleTop) { return wholeBelow(visibleTop / kTileHeight + 1.f); }
    std::size_t tileCount() const;

    void onEnter() override;
    void onExit() override;

private:
    static int wholeBelow(float limit) {
        int n = 0;
        while (static_cast<float>(n) < limit) ++n;
        return n;
    }
    engine::Node* m_pBatch = nullptr;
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
    engine::Node* m_pEmitter = nullptr;  // the first of the two
};
