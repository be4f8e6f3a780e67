// The net's opening: scale and fade timeline, open for 1.4 s.
#include <gtest/gtest.h>

#include "Classes/view/level/NetSprite.h"
#include "engine/core/Director.h"

namespace {
TEST(NetSpriteTest, OpensBreathesFadesAndFinishesAfterOnePointFourSeconds) {
    engine::Director::getInstance().reset();
    struct Case {
        float t, scale;
        int opacity;
    };
    const Case cases[] = {
        {0.f, 0.1f, 255},   {0.075f, 0.55f, 255}, {0.15f, 1.f, 255}, {0.25f, 0.9f, 255},
        {0.35f, 0.8f, 255}, {0.5f, 1.f, 255},     {1.2f, 1.f, 255},  {1.3f, 1.f, 127},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(NetSprite::scaleAt(c.t), c.scale, 1e-3f) << "t=" << c.t;
        EXPECT_NEAR(NetSprite::opacityAt(c.t), c.opacity, 1) << "t=" << c.t;
    }

    NetSprite* net = NetSprite::create(10, false);
    ASSERT_NE(net, nullptr);
    net->SetNetInfo(5, 10, false, 1.f);
    net->play();
    EXPECT_FLOAT_EQ(net->getScale(), 0.1f);
    float t = 0.f;
    while (t < 1.39f) {
        net->step(1.f / 60.f);
        t += 1.f / 60.f;
        ASSERT_EQ(net->m_iStatus, FishSpace::NET_OPEN) << "t=" << t;
    }
    net->step(0.02f);
    EXPECT_EQ(net->m_iStatus, FishSpace::NET_FINISHED);
    EXPECT_TRUE(net->checkOut());
    // The net was only ever autoreleased: drain the pool so nothing outlives the test.
    engine::Director::getInstance().reset();
}
}  // namespace
