// One offscreen render of a few swimming fish, kept as a PNG in the build
// tree (test-output/fishview_render.png) for a person to look at: the fish
// must be visible, head first along their heading, with their shadows.
#include <filesystem>

#include "FishViewFixture.h"
#include "engine/sdl/RenderTarget.h"

namespace fishviewtest {
namespace {

class FishRenderTest : public FishViewTest {};

bool IsBackground(const SDL_Color& c) {
    return c.r < 40 && c.g < 80 && c.b > 90 && c.b < 150;
}

TEST_F(FishRenderTest, FewFishSwimVisiblyHeadFirst) {
    engine::Director::getInstance().setClearColor(engine::Color4B{20, 60, 120, 255});
    AddType({6, "fish_06"});
    AddType({12, "fish_12"});
    AddType({17, "fish_17", true});
    // Right, up, left and down-right, one fish each.
    struct Lane {
        int path, type, x0, y0, dx, dy;
        double heading;
    };
    const Lane lanes[] = {{1, 6, 80, 500, 4, 0, 90.0},
                          {2, 12, 300, 60, 0, 4, 0.0},
                          {3, 17, 1050, 260, -4, 0, 270.0},
                          {4, 6, 650, 600, 3, -3, 135.0}};
    std::vector<FishSprite*> fish;
    int id = 300;
    for (const Lane& l : lanes) {
        FishSpace::VectorTrackInfo info;
        for (int i = 0; i < 300; ++i)
            info.m_vcTrackPoint.push_back({l.x0 + l.dx * i, l.y0 + l.dy * i, l.heading, 0});
        FishSpace::FishTrack::AddTrack(FishSpace::TRACK_TYPE_BIG, l.path, std::move(info));
        FishBase f = ServerFish(id++, 0, l.type, l.path);
        fish.push_back(m_layer->createFish(&f, false));
        ASSERT_NE(fish.back(), nullptr);
    }
    std::vector<const engine::SpriteFrame*> before;
    for (FishSprite* s : fish) before.push_back(s->getSpriteFrame());
    Step(40);  // one second: faded in, a few swim frames on
    for (std::size_t i = 0; i < fish.size(); ++i) {
        EXPECT_NE(fish[i]->getSpriteFrame(), before[i]) << "fish " << i << " animates";
        EXPECT_EQ(fish[i]->getOpacity(), 255);
    }

    auto target = engine::sdl::OffscreenTarget::create(1136, 640);
    ASSERT_TRUE(target);
    engine::Director::getInstance().drawScene(target->renderer());
    target->present();
    const std::filesystem::path out = std::filesystem::path(FISH_RESOURCES_OUT).parent_path() /
                                      "test-output" / "fishview_render.png";
    EXPECT_TRUE(target->screenshot(out.string()));

    // Every fish covers its centre; the head leads: a point a third of the
    // body ahead is on the fish, the same distance behind the tail is water.
    for (FishSprite* s : fish) {
        const engine::Vec2 p = s->getPosition();
        const float heading = (s->getRotation() - 180.0f) * 3.14159265f / 180.0f;
        const engine::Vec2 dir{std::sin(heading), std::cos(heading)};
        const float len = s->getContentSize().height * 0.5f;
        auto pixel = [&](engine::Vec2 q) {
            return target->pixelAt(static_cast<int>(q.x), 640 - static_cast<int>(q.y));
        };
        EXPECT_FALSE(IsBackground(pixel(p))) << "fish at " << p.x << "," << p.y;
        EXPECT_FALSE(IsBackground(pixel(p + dir * (len * 0.6f))));
        EXPECT_TRUE(IsBackground(pixel(p + dir * (len * 1.3f))));
    }
}

}  // namespace
}  // namespace fishviewtest
