// The level screen and the simulator fly the same shot the same way: for the
// same start and angle, the view's bullet (stepped by its layer in 25 ms
// frames, as the server's frames run) and the simulator's flight pass the
// same points, bounce at the same edges, and open their nets at the same
// centres with the same scale over the net's life. The simulator's return
// to player rests on this.
#include <cmath>

#include "Classes/server/accounts/FishHelper.h"
#include "Classes/sim/SimGeometry.h"
#include "Classes/view/level/BulletLayer.h"
#include "Classes/view/level/BulletSprite.h"
#include "Classes/view/level/NetLayer.h"
#include "Classes/view/level/NetSprite.h"
#include "LevelFixture.h"

namespace viewtest {
namespace {

using ShotAgreementTest = LevelTest;

constexpr float kPi = 3.14159265358979f;
constexpr float kFrame = fishsim::kFrameSeconds;

TEST_F(ShotAgreementTest, ViewBulletsAndSimulatorFlightsLandTheirNetsAtTheSamePoints) {
    struct Case {
        const char* name;
        float angle;
        int frames;       // flight time before the touch
        uint16_t cannon;  // decides the barrels: 2, 3 or 4
    };
    const Case cases[] = {
        {"straight up, off the top", 0.f, 60, 10},
        {"up and right, off the right edge", 1.2f, 80, 10},
        {"up and left, off the left edge", 2 * kPi - 1.3f, 80, 500},
        {"towards the top-right corner", std::atan2(568.f, 590.f), 70, 500},
        {"flat to the right, many bounces", kPi / 2 - 0.05f, 400, 10000},
        {"steep, a long flight", 0.37f, 900, 10},
    };
    uint16_t id = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetRecord(100000, c.cannon, 10000);
        CMD_C_Shot shot{};
        shot.wBulletID = ++id;
        shot.wShotMulity = c.cannon;
        shot.fAngle = c.angle;
        shot.fPosX = fishsim::kCannonX;
        shot.fPosY = fishsim::kCannonY;
        m_level->onDataEvent(SUB_S_SHOT, &shot, sizeof shot);
        BulletSprite* bullet = m_level->getBulletLayer()->findBullet(id);
        ASSERT_NE(bullet, nullptr);

        fishsim::BulletFlight flight;
        flight.Launch({fishsim::kCannonX, fishsim::kCannonY}, c.angle);
        int bounces = 0;
        for (int f = 0; f < c.frames; ++f) {
            const float before = flight.angle;
            m_level->getBulletLayer()->update(kFrame);
            flight.Advance(fishsim::kBulletSpeed * kFrame);
            if (flight.angle != before) ++bounces;
            ASSERT_NEAR(bullet->getPositionX(), flight.pos.x, 1e-3f) << "frame " << f;
            ASSERT_NEAR(bullet->getPositionY(), flight.pos.y, 1e-3f) << "frame " << f;
            ASSERT_NEAR(bullet->m_fAngle, flight.angle, 1e-6f) << "frame " << f;
        }
        EXPECT_GT(bounces, 0);

        const int barrels = FishHelper::getPipeCount(c.cannon);
        NetGroup* group = m_level->getNetLayer()->bulletHit(bullet);
        ASSERT_NE(group, nullptr);
        std::vector<fishsim::Vec2> centres;
        fishsim::NetCentres(flight.pos, flight.angle, barrels, centres);
        ASSERT_EQ(group->m_vcNet.size(), centres.size());
        ASSERT_EQ(static_cast<int>(centres.size()), barrels);
        for (size_t i = 0; i < centres.size(); ++i) {
            EXPECT_NEAR(group->m_vcNet[i]->getPositionX(), centres[i].x, 1e-3f) << "net " << i;
            EXPECT_NEAR(group->m_vcNet[i]->getPositionY(), centres[i].y, 1e-3f) << "net " << i;
        }
        // The nets' scale, which their probe radius follows, frame by frame.
        float age = 0.f;
        for (int f = 0; f < 50 && age < fishsim::kNetOpenSeconds - kFrame; ++f) {
            EXPECT_NEAR(group->m_vcNet[0]->getScale(), fishsim::NetScale(age), 1e-5f)
                << "age " << age;
            m_level->getNetLayer()->update(kFrame);
            age += kFrame;
        }
        m_level->getNetLayer()->releaseAllGroup();
        m_level->getBulletLayer()->freeBullet(bullet);
    }
}

}  // namespace
}  // namespace viewtest
