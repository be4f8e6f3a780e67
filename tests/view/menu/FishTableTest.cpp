// The fish table: which fish, in which order, how their multiples read, how
// the rows are laid out, and closing it.
#include <cstring>
#include <string>
#include <vector>

#include "Classes/fishworld/FishConfInfo.h"
#include "Classes/shell/popup/PopupLayer.h"
#include "Classes/view/menu/FishMulityPopup.h"
#include "MenuFixture.h"
#include "engine/graphics/LabelAtlas.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFrameCache.h"

namespace menutest {
namespace {

// Fills the level's fish lists with made-up entries and checks the table popup built from them,
// from the sorted list to the rows on the screen. The fixture writes the static FishConfInfo lists
// before a test and resets them after it, because they outlive the fixture and would reach later
// tests. The static helpers for order, row count, text and scale are checked on their own; the
// last test opens the popup by its number, steps the clock until it is open and finds the same
// results in the table's cells.
FishSpace::SingleFishInfo entry(int type, int lifeMin, int lifeMax, const char* anim = "",
                                const char* prefix = "") {
    FishSpace::SingleFishInfo info;
    info.m_iFishType = type;
    info.m_iLifeMin = lifeMin;
    info.m_iLifeMax = lifeMax;
    std::strncpy(info.m_szAnimName, anim, sizeof info.m_szAnimName - 1);
    std::strncpy(info.m_szFramePrefix, prefix, sizeof info.m_szFramePrefix - 1);
    return info;
}

class FishTableTest : public MenuTest {
protected:
    // The base SetUp goes first, since it registers the popups and starts the scene. The sheet
    // loaded next holds the pictures that types 1 and 11 name.
    void SetUp() override {
        MenuTest::SetUp();
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("fish_01.plist");
        // Twelve fish of the level (one of them big) and a task entry.
        FishSpace::FishConfInfo::reset();
        FishSpace::FishConfInfo::m_vcOneSmallFishInfo = {
            entry(1, 2, 2, "fish_01_anim", "fish_01"),
            entry(2, 20, 60),
            entry(3, 5, 10),
            entry(4, 40, 40),
            entry(6, 3, 4),
            entry(7, 8, 8),
            entry(8, 12, 15),
            entry(9, 25, 30),
            entry(10, 50, 80),
            entry(11, 6, 6, "", "fish_01_01"),
            entry(0, 1, 1),
            entry(55, 500, 500),
        };
        // The big fish sits in a list of its own, so finding type 5 in the result shows that both
        // lists were joined before sorting.
        FishSpace::FishConfInfo::m_vcOneBigFishInfo = {entry(5, 100, 300)};
    }
    void TearDown() override {
        FishSpace::FishConfInfo::reset();
        MenuTest::TearDown();
    }
    static std::vector<int> types(const std::vector<const FishSpace::SingleFishInfo*>& list) {
        std::vector<int> out;
        for (const auto* info : list) out.push_back(info->m_iFishType);
        return out;
    }
    // The multiples shown in a row, left to right.
    static std::vector<std::string> labelsOf(engine::Node* cell) {
        std::vector<std::string> out;
        engine::Node* inner = cell->getChildren().front();
        for (engine::Node* child : inner->getChildren())
            if (auto* label = dynamic_cast<engine::LabelAtlas*>(child))
                out.push_back(label->getString());
        return out;
    }
};

TEST_F(FishTableTest, ListsTheLevelsFishHighestMultipleFirst) {
    // The order follows m_iLifeMax, falling: type 2 (20-60) stands before type 4 (40-40), and type
    // 3 (5-10) before type 7 (8-8), though their low ends are smaller. Type 55 has the highest
    // multiple, 500, and is still left out, so 13 entries give a list of 12.
    const auto list = FishMulityPopup::collectFishInfo();
    EXPECT_EQ(types(list), (std::vector<int>{5, 10, 2, 4, 9, 8, 3, 7, 11, 6, 1, 0}));
}

TEST_F(FishTableTest, RowsHoldFiveEntriesEach) {
    // Entries divided by five, rounded up: 6 need a second row for one fish, and 0 need no row.
    const struct {
        int entries;
        int rows;
    } cases[] = {{0, 0}, {1, 1}, {5, 1}, {6, 2}, {12, 3}, {15, 3}, {50, 10}};
    for (const auto& c : cases)
        EXPECT_EQ(FishMulityPopup::rowCount(c.entries), c.rows) << c.entries;
    for (int k = 0; k < 5; ++k) {
        // An entry stands in the middle of a slot 140 wide: slot 0 at x 70, slot 4 at x 630.
        EXPECT_FLOAT_EQ(FishMulityPopup::entryPoint(k).x, (k + 0.5f) * 140.f);
        EXPECT_FLOAT_EQ(FishMulityPopup::entryPoint(k).y, 60.f);
    }
}

TEST_F(FishTableTest, MultiplesReadAsARangeOrOneNumber) {
    // Equal ends give one number after a dot, unequal ends a dash and no dot. Zero follows the
    // same rule.
    const struct {
        int lo, hi;
        const char* text;
    } cases[] = {{2, 2, "*.2"}, {20, 60, "*20-60"}, {1, 1000, "*1-1000"}, {0, 0, "*.0"}};
    for (const auto& c : cases) EXPECT_EQ(FishMulityPopup::mulityText(c.lo, c.hi), c.text);
}

TEST_F(FishTableTest, ATurnedFishFitsIn130By70) {
    // The turn swaps the sides, so the frame's width must fit in 70 and its height in 130. The
    // smaller ratio wins, with 1 as the ceiling: 200x300 gives 0.35 by width and 0.433 by height,
    // so 0.35, while 64x128 fits and is not enlarged. An empty frame must give 1 and not divide by
    // zero.
    const struct {
        engine::Size frame;
        float scale;
    } cases[] = {{{64.f, 128.f}, 1.f},           {{70.f, 130.f}, 1.f},
                 {{140.f, 130.f}, 0.5f},         {{200.f, 300.f}, 70.f / 200.f},
                 {{40.f, 300.f}, 130.f / 300.f}, {{0.f, 0.f}, 1.f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(FishMulityPopup::fitScale(c.frame), c.scale)
            << c.frame.width << "x" << c.frame.height;
}

TEST_F(FishTableTest, ThePopupShowsThreeRowsAndClosesOnATouchOutside) {
    PopupLayer* popup = PopupLayer::createByID(FishMulityPopup::kPopupNumber, m_scene);
    auto* table = dynamic_cast<FishMulityPopup*>(popup);
    ASSERT_NE(table, nullptr);
    step(0.3);
    ASSERT_TRUE(table->isOpen());
    engine::ui::TableView* view = table->getTableView();
    ASSERT_NE(view, nullptr);
    // Twelve listed fish make rows of 5, 5 and 2.
    EXPECT_EQ(view->getCellCount(), 3);
    EXPECT_FLOAT_EQ(view->getPositionX(), 568.f - 440.f);
    EXPECT_FLOAT_EQ(view->getPositionY(), 320.f - 175.f - 15.f);
    ASSERT_NE(view->cellAtIndex(0), nullptr);
    EXPECT_EQ(labelsOf(view->cellAtIndex(0)),
              (std::vector<std::string>{"*100-300", "*50-80", "*20-60", "*.40", "*25-30"}));
    ASSERT_NE(view->cellAtIndex(2), nullptr);
    EXPECT_EQ(labelsOf(view->cellAtIndex(2)), (std::vector<std::string>{"*.2", "*.1"}));

    // The animated fish swims; the still one shows its picture; the others
    // (no art) show only their multiples.
    engine::Node* last = view->cellAtIndex(2)->getChildren().front();
    // The tag is the fish's place in the sorted list, counted from 0 across the rows, and not its
    // type. Rows 0 and 1 take 0 to 9, so type 1, the eleventh fish, has tag 10.
    auto* minnow = dynamic_cast<engine::Sprite*>(last->getChildByTag(10));
    ASSERT_NE(minnow, nullptr);
    EXPECT_GE(minnow->getNumberOfRunningActions(), 1u);
    EXPECT_FLOAT_EQ(minnow->getRotation(), 270.f);
    EXPECT_FLOAT_EQ(minnow->getPositionX(), 70.f);
    // The picture sits 15 above the entry point's y of 60.
    EXPECT_FLOAT_EQ(minnow->getPositionY(), 75.f);
    engine::Node* second = view->cellAtIndex(1)->getChildren().front();
    EXPECT_NE(second->getChildByTag(8), nullptr);  // type 11, still picture
    EXPECT_EQ(second->getChildByTag(9), nullptr);  // type 6: nothing to draw

    // A touch inside the frame keeps it; one outside closes it.
    tap(engine::Vec2{568.f, 320.f});
    // The wait gives a close started by mistake time to finish, so the popup would be missing
    // below.
    step(0.5);
    EXPECT_EQ(PopupLayer::findPopup(FishMulityPopup::kPopupNumber, m_scene), table);
    tap(engine::Vec2{40.f, 40.f});
    step(0.5);
    EXPECT_EQ(PopupLayer::findPopup(FishMulityPopup::kPopupNumber, m_scene), nullptr);
}

}  // namespace
}  // namespace menutest
