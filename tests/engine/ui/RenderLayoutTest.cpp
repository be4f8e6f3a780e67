#include <gtest/gtest.h>

#include "UiFixtures.h"
#include "engine/sdl/RenderTarget.h"
#include "engine/ui/UI.h"

using namespace engine;
using namespace engine::ui;

namespace {

bool near(SDL_Color c, int r, int g, int b) {
    return std::abs(c.r - r) < 8 && std::abs(c.g - g) < 8 && std::abs(c.b - b) < 8;
}

// A settings-like layout drawn offscreen: the pixels show each picture where
// the layout puts it, the dimmed look, and the scroll panel's clipping.
TEST(RenderLayoutTest, ButtonPictureLandsWhereTheLayoutPutsIt) {
    uitest::Resources res;
    res.picture("music_on.png", 40, 30, 0xFF0000FF);
    res.picture("music_off.png", 40, 30, 0x00FF00FF);
    res.picture("bar.png", 300, 50, 0xFFFF00FF);
    res.write("OptionLayer.json", R"({
  "version": 1,
  "root": { "name": "root", "kind": "panel", "size": [1136, 640],
            "backgroundColor": [0, 0, 255, 255],
    "children": [
      { "name": "music_btn", "kind": "button", "position": [300, 200], "tag": 0,
        "picture": "music_on.png", "disabledPicture": "music_off.png" },
      { "name": "list", "kind": "scroll", "position": [600, 100], "size": [100, 100],
        "innerSize": [400, 100], "direction": "horizontal",
        "children": [ { "name": "bar", "kind": "image", "position": [150, 50],
                        "picture": "bar.png" } ] }
    ] }
})");
    uitest::RunningScene running;
    RefPtr<Widget> root = LayoutReader::load("OptionLayer.json");
    ASSERT_TRUE(root);
    TouchGroup* group = TouchGroup::create(-384);
    group->addWidget(root.get());
    running.scene->addChild(group);

    auto target = engine::sdl::OffscreenTarget::create(1136, 640);
    ASSERT_TRUE(target);
    Director::getInstance().drawScene(target->renderer());
    target->present();
    // The button covers (280..320, 185..215) in design units; pixel rows run down.
    EXPECT_TRUE(near(target->pixelAt(300, 640 - 200), 255, 0, 0));
    EXPECT_TRUE(near(target->pixelAt(282, 640 - 187), 255, 0, 0));
    EXPECT_TRUE(near(target->pixelAt(318, 640 - 213), 255, 0, 0));
    EXPECT_TRUE(near(target->pixelAt(325, 640 - 200), 0, 0, 255));
    EXPECT_TRUE(near(target->pixelAt(300, 640 - 220), 0, 0, 255));
    // The bar (inner x 0..300) shows only inside the 100-wide window at x 600.
    EXPECT_TRUE(near(target->pixelAt(650, 640 - 150), 255, 255, 0));
    EXPECT_TRUE(near(target->pixelAt(705, 640 - 150), 0, 0, 255));
    EXPECT_TRUE(near(target->pixelAt(595, 640 - 150), 0, 0, 255));

    // Dimmed, the switch shows its disabled picture; scrolled, the bar moves out.
    static_cast<Button*>(root->findWidget("music_btn"))->setBright(false);
    static_cast<ScrollPanel*>(root->findWidget("list"))->setContentOffset({-290, 0});
    Director::getInstance().drawScene(target->renderer());
    target->present();
    EXPECT_TRUE(near(target->pixelAt(300, 640 - 200), 0, 255, 0));
    EXPECT_TRUE(near(target->pixelAt(605, 640 - 150), 255, 255, 0));
    EXPECT_TRUE(near(target->pixelAt(650, 640 - 150), 0, 0, 255));
}

}  // namespace
