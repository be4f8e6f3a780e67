// NetSprite: one piece of an open net.
//
// play() opens it: scale 0.1 -> 1 in 0.15 s, three breaths (to 0.8 in 0.2 s,
// back to 1 in 0.15 s), a 0.2-s fade, then openFinish() (status 3): open for
// 1.4 s in all (the shot path's net scale, the one the simulator probes
// with). The timeline is stepped by the net layer once per engine
// frame, so the net's probe radius follows its scale frame by frame.
#pragma once

#include "Classes/shot/ShotPath.h"
#include "Classes/view/level/ShotInfo.h"
#include "engine/graphics/Sprite.h"

class NetSprite : public engine::Sprite, public FishSpace::ShotNetInfo {
public:
    static constexpr float kOpenSeconds = shot::kNetOpenSeconds;

    // A net with the picture of its multiple and double flag.
    static NetSprite* create(int mulity, bool bDouble);
    NetSprite() = default;
    using engine::Sprite::init;

    virtual void play();
    virtual void openFinish();
    // Shows getNetName(double, multiple) and remembers the name.
    virtual bool initWithSpriteFrameName(int mulity, bool bDouble);
    // Advances the opening by dt seconds.
    void step(float dt);

    const char* getFrameName() const { return m_szFrame; }
    // Scale and opacity at t seconds after play().
    static float scaleAt(float t);
    static unsigned char opacityAt(float t);

private:
    char m_szFrame[32] = {0};
    float m_fElapsed = 0.f;
    bool m_bPlaying = false;
};
