// BulletSprite: a flying bullet.
//
// Flies in a straight line at 650 units per second to the screen edge it
// heads for, bounces there and flies on, until it touches a fish: the shot
// path of Classes/shot on the visible rectangle, the same flight the
// simulator flies. The flight is stepped by the bullet layer once per engine
// frame (step), so bullets cost no allocation while they fly.
#pragma once

#include <string>

#include "Classes/shot/ShotPath.h"
#include "Classes/view/level/ShotInfo.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/Sprite.h"

namespace engine {
class Action;
}

class BulletSprite : public engine::Sprite, public FishSpace::ShotInfo {
public:
    static constexpr float kSpeed = shot::kBulletSpeed;      // units per second
    static constexpr float kMuzzle = shot::kMuzzleDistance;  // start this far ahead of the cannon

    static BulletSprite* create();
    BulletSprite() = default;
    using engine::Sprite::init;

    // Places the bullet 70 ahead of start at angle, shows the picture and the
    // optional animation of its multiple and style (the cannon-change counter).
    virtual void shoot(const engine::Vec2& start, float angle, int style);
    // Turns the stored angle at the edge and flies on.
    virtual void rebound();
    // Starts the straight flight to the border point; turns the sprite.
    virtual void shootDirection();
    // Advances the flight by dt seconds, bouncing at every edge it reaches.
    void step(float dt);

    // The border point of the current leg.
    engine::Vec2 getTarget() const { return engine::Vec2{m_flight.target.x, m_flight.target.y}; }

private:
    void showFlight();

    shot::Flight m_flight;
    char m_szFrame[32] = {0};  // picture now shown
    char m_szAnim[32] = {0};   // animation now run
    engine::RefPtr<engine::Action> m_pAnim;
};
