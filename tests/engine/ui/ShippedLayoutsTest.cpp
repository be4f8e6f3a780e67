// Every shipped layout loads without a complaint and holds the widgets its
// screen looks up by name.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Director.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"

namespace {

// One row of the table below. The names go to findWidget one by one, so an empty list, as for
// LogoLayer.json, checks only that the file loads without logging.
struct LayoutCase {
    const char* file;
    std::vector<const char*> widgets;
};

const LayoutCase kLayouts[] = {
    {"AlertMessageLayer.json", {"y_btn", "g_btn"}},
    {"LoadingAlertLayer.json", {"ld__img"}},
    {"OptionLayer.json", {"close_btn", "music_btn", "sound_btn", "effect_btn", "review_btn"}},
    {"SpinLayer.json",
     {"close_btn", "spin_btn", "free_spin_btn", "pan", "item0", "item5", "item9", "label", "icon"}},
    {"DailyBonusLayer.json",
     {"close_btn", "collect_btn", "watch_ad_btn", "item1", "item4", "item7", "tag"}},
    {"LogoLayer.json", {}},
    {"LoginLayer.json",
     {"lucky_spin_btn", "daily_btn", "shop_btn", "start_btn", "coin_panel", "coin_add_btn",
      "diamond_panel", "diamond_add_btn", "coin_label", "diamond_label", "fb_btn", "wapp_btn",
      "logo", "light", "hongdian"}},
    {"ShopLayer.json",
     {"close_btn", "gg_btn", "bp_sms_btn", "title_bg", "scrollPanel", "item", "item_img",
      "sku_count", "sku_price", "break"}},
};

}  // namespace

TEST(ShippedLayoutsTest, EveryLayoutLoadsCleanlyWithItsNamedWidgets) {
    const std::string imgs = std::string(FISH_RESOURCES_OUT) + "/EHD/imgs";
    // This one layout stands in for the whole generated directory. The check comes before any
    // shared state is touched, so a skipped run has nothing to restore.
    if (!std::filesystem::exists(imgs + "/LoginLayer.json")) {
        GTEST_SKIP() << "generated resources not built";
    }
    auto& files = engine::FileUtils::getInstance();
    // FileUtils is a singleton shared with other tests, so its paths are copied before being
    // replaced and put back at the end.
    const auto savedPaths = files.getSearchPaths();
    files.setSearchPaths({imgs});
    // The start screen loads these sheets before its layout.
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("toll_view_ui.plist");
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("share_popup_frame.plist");
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.file);
        // A new capture for each layout, opened before the load, ties the logged lines to the file
        // named in the trace.
        engine::ScopedLogCapture log;
        engine::ui::Widget* root = engine::ui::LayoutReader::load(c.file);
        ASSERT_NE(root, nullptr);
        // A layout can return a root and still have logged something. Each captured line becomes a
        // non-fatal failure, so the loop goes on and reports them all.
        for (const auto& line : log.lines()) ADD_FAILURE() << line.text;
        for (const char* name : c.widgets) {
            EXPECT_NE(root->findWidget(name), nullptr) << name;
        }
    }
    // The pan's items sit 36 degrees apart clockwise from the pointer.
    engine::ui::Widget* spin = engine::ui::LayoutReader::load("SpinLayer.json");
    ASSERT_NE(spin, nullptr);
    engine::ui::Widget* item0 = spin->findWidget("item0");
    engine::ui::Widget* item5 = spin->findWidget("item5");
    ASSERT_TRUE(item0 && item5);
    // Item 5 is 5 * 36 = 180 degrees round from item 0, so it sits opposite, lower down (y grows
    // upward), and is turned upside down.
    EXPECT_GT(item0->getPositionY(), item5->getPositionY());
    EXPECT_NEAR(item5->getRotation(), 180.f, 1e-3f);
    files.setSearchPaths(savedPaths);
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::Director::getInstance().reset();
}
