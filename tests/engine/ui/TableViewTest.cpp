#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixtures.h"
#include "engine/core/Layer.h"
#include "engine/ui/TableView.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A data source and delegate of fixed-size cells that counts what it made.
class Cards : public TableViewDataSource, public TableViewDelegate {
public:
    Cards(int count, Size size) : m_count(count), m_size(size) {}
    int numberOfCellsInTableView(TableView*) override { return m_count; }
    Size tableCellSizeForIndex(TableView*, int) override { return m_size; }
    TableViewCell* tableCellAtIndex(TableView* table, int idx) override {
        TableViewCell* cell = table->dequeueCell();
        if (cell == nullptr) {
            cell = TableViewCell::create();
            ++created;
        } else {
            ++reused;
        }
        asked.push_back(idx);
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override {
        touched.push_back(cell->getIdx());
    }
    void tableCellHighlight(TableView*, TableViewCell* cell) override {
        highlighted.push_back(cell->getIdx());
    }
    void tableCellWillRecycle(TableView*, TableViewCell*) override { ++recycled; }
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }

    int m_count;
    Size m_size;
    int created = 0, reused = 0, recycled = 0, scrolls = 0;
    std::vector<int> asked, touched, highlighted;
};

// A popup as the level has them: claims every touch at -256 and swallows.
class Popup : public Layer {
public:
    static Popup* create() {
        auto* p = createWithInit<Popup>();
        p->setTouchPriority(-256);
        p->setSwallowsTouches(true);
        p->setTouchEnabled(true);
        return p;
    }
    bool onTouchBegan(Touch*) override {
        events.push_back("began");
        return true;
    }
    void onTouchMoved(Touch*) override { events.push_back("moved"); }
    void onTouchEnded(Touch*) override { events.push_back("ended"); }
    std::vector<std::string> events;
};

// The cannon unlock strip: three 259 x 290 cards wide.
TEST(TableViewArithmetic, HorizontalStripOfCards) {
    uitest::RunningScene running;
    Cards cards(5, Size{259, 290});
    RefPtr<TableView> table = TableView::create(&cards, Size{777, 290});
    table->setDirection(ScrollDirection::Horizontal);
    table->setTableDelegate(&cards);
    table->reloadData();

    EXPECT_EQ(table->getCellCount(), 5);
    EXPECT_EQ(table->getContainerSize(), (Size{1295, 290}));
    EXPECT_EQ(table->getContentOffset(), Vec2::ZERO);
    struct {
        int idx;
        Vec2 origin;
    } origins[] = {{0, {0, 0}}, {1, {259, 0}}, {4, {1036, 0}}};
    for (const auto& o : origins) EXPECT_EQ(table->offsetFromIndex(o.idx), o.origin) << o.idx;
    struct {
        float x;
        int idx;
    } hits[] = {{0, 0},    {258.9f, 0}, {259, 1}, {777, 3},
                {1294, 4}, {1295, 4},   {-1, -1}, {1296, -1}};
    for (const auto& h : hits) EXPECT_EQ(table->indexFromOffset({h.x, 100}), h.idx) << h.x;

    int first = 0, last = 0;
    ASSERT_TRUE(table->visibleRange(first, last));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 2);  // cell 3 starts exactly at the far edge: out of view
    EXPECT_EQ(table->getUsedCellCount(), 3u);
    ASSERT_NE(table->cellAtIndex(2), nullptr);
    EXPECT_EQ(table->cellAtIndex(2)->getPosition(), (Vec2{518, 0}));
    EXPECT_EQ(table->cellAtIndex(3), nullptr);

    table->setContentOffset({-130, 0});
    ASSERT_TRUE(table->visibleRange(first, last));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 3);
    table->setContentOffset({-259, 0});
    ASSERT_TRUE(table->visibleRange(first, last));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 3);
    EXPECT_EQ(table->cellAtIndex(0), nullptr);
}

// The fish table: 880 x 350, rows of 700 x 120 from the top.
TEST(TableViewArithmetic, VerticalRowsFilledFromTheTop) {
    uitest::RunningScene running;
    Cards rows(3, Size{700, 120});  // 12 fish types in rows of five
    RefPtr<TableView> table = TableView::create(&rows, Size{880, 350});
    table->setVerticalFillOrder(TableFillOrder::TopDown);
    table->reloadData();

    EXPECT_EQ(table->getContainerSize(), (Size{880, 360}));
    // The first reload shows the top: row 0 at the top of the view.
    EXPECT_EQ(table->getContentOffset(), (Vec2{0, -10}));
    EXPECT_EQ(table->offsetFromIndex(0), (Vec2{0, 240}));
    EXPECT_EQ(table->offsetFromIndex(2), (Vec2{0, 0}));
    EXPECT_EQ(table->indexFromOffset({10, 359}), 0);
    EXPECT_EQ(table->indexFromOffset({10, 5}), 2);
    ASSERT_NE(table->cellAtIndex(0), nullptr);
    // Row 0's top edge is the view's top edge.
    const Vec2 top = table->getContainer()->convertToWorldSpace(table->offsetFromIndex(0));
    EXPECT_FLOAT_EQ(top.y + 120, 350);

    // Fewer rows than fit hang from the top and rest there.
    Cards few(1, Size{700, 120});
    RefPtr<TableView> small = TableView::create(&few, Size{880, 350});
    EXPECT_EQ(small->getContentOffset(), (Vec2{0, 230}));
    EXPECT_EQ(small->minContainerOffset(), (Vec2{0, 230}));
    EXPECT_EQ(small->maxContainerOffset(), (Vec2{0, 230}));

    // Bottom-up fill puts cell 0 at the bottom.
    table->setVerticalFillOrder(TableFillOrder::BottomUp);
    EXPECT_EQ(table->offsetFromIndex(0), (Vec2{0, 0}));
    EXPECT_EQ(table->indexFromOffset({10, 5}), 0);

    Cards none(0, Size{700, 120});
    RefPtr<TableView> empty = TableView::create(&none, Size{880, 350});
    int first = 0, last = 0;
    EXPECT_FALSE(empty->visibleRange(first, last));
    EXPECT_EQ(empty->indexFromOffset({0, 0}), -1);
    EXPECT_EQ(empty->getUsedCellCount(), 0u);
}

TEST(TableViewCells, ScrollingReusesCellsAndReloadKeepsTheOffset) {
    uitest::RunningScene running;
    Cards rows(50, Size{200, 100});
    RefPtr<TableView> table = TableView::create(&rows, Size{200, 300});
    table->setTableDelegate(&rows);
    EXPECT_EQ(rows.created, 3);
    EXPECT_EQ(table->getUsedCellCount(), 3u);

    // Scroll through the whole table a row at a time: never more than four
    // cells exist, however many rows pass.
    const float bottom = table->maxContainerOffset().y;
    for (float y = table->getContentOffset().y; y <= bottom; y += 50) {
        table->setContentOffset({0, y});
        EXPECT_LE(table->getUsedCellCount() + table->getFreeCellCount(), 4u) << y;
    }
    EXPECT_LE(rows.created, 4);
    EXPECT_GT(rows.reused, 40);
    EXPECT_EQ(rows.recycled, rows.reused + static_cast<int>(table->getFreeCellCount()));
    ASSERT_NE(table->cellAtIndex(49), nullptr);

    // Reload recycles and refills at the same offset.
    const Vec2 offset = table->getContentOffset();
    rows.asked.clear();
    table->reloadData();
    EXPECT_EQ(table->getContentOffset(), offset);
    EXPECT_EQ(rows.asked, (std::vector<int>{47, 48, 49}));
    EXPECT_LE(rows.created, 4);

    // A shorter list after a reload keeps the offset too (code resets it).
    rows.m_count = 2;
    table->reloadData();
    EXPECT_EQ(table->getCellCount(), 2);
    table->setContentOffset({0, table->minContainerOffset().y});
    EXPECT_EQ(table->getUsedCellCount(), 2u);
}

TEST(TableViewCells, OffsetsSetAnimatedAndParkedPastTheEnd) {
    uitest::RunningScene running;
    Cards cards(4, Size{259, 290});
    TableView* table = TableView::create(&cards, Size{777, 290});
    table->setDirection(ScrollDirection::Horizontal);
    table->reloadData();
    running.scene->addChild(table);

    // One card to the left in 0.5 s, linearly.
    table->setContentOffsetInDuration({-259, 0}, 0.5f);
    running.frames(15, 1.f / 60.f);
    EXPECT_NEAR(table->getContentOffset().x, -129.5f, 0.5f);
    running.frames(16, 1.f / 60.f);
    EXPECT_EQ(table->getContentOffset(), (Vec2{-259, 0}));
    EXPECT_FALSE(table->isMoving());
    EXPECT_NE(table->cellAtIndex(3), nullptr);

    // Parked past the start by code: it stays until a drag lets it bounce.
    table->reloadData();
    table->setContentOffset({8, 0});
    running.frames(30);
    EXPECT_EQ(table->getContentOffset(), (Vec2{8, 0}));
    running.drag({400, 100}, {430, 100}, 3);
    running.frames(60);
    EXPECT_EQ(table->getContentOffset(), Vec2::ZERO);
}

TEST(TableViewTouch, TouchedCellIsReportedInsideASwallowingPopup) {
    uitest::RunningScene running;
    Popup* gun = Popup::create();  // a layer below the popup
    gun->setTouchPriority(-128);
    gun->setSwallowsTouches(false);
    running.scene->addChild(gun);
    Popup* popup = Popup::create();
    running.scene->addChild(popup);

    Cards cards(5, Size{259, 290});
    TableView* table = TableView::create(&cards, Size{777, 290});
    table->setDirection(ScrollDirection::Horizontal);
    table->setTableDelegate(&cards);
    table->reloadData();
    table->setPosition(568 - 777 / 2.f, 320 - 145);  // centred at (568, 320)
    popup->addChild(table);
    running.frame();
    EXPECT_EQ(table->getTouchPriority(), -256);

    // A tap on the second card: the table reports it, the popup sees the
    // touch too, the layer below sees nothing.
    running.tap(180 + 259 + 100, 320);
    EXPECT_EQ(cards.touched, (std::vector<int>{1}));
    EXPECT_EQ(cards.highlighted, (std::vector<int>{1}));
    EXPECT_EQ(popup->events, (std::vector<std::string>{"began", "ended"}));
    EXPECT_TRUE(gun->events.empty());

    // A drag is no touch of a cell, and the strip moves.
    cards.touched.clear();
    popup->events.clear();
    running.drag({700, 320}, {500, 320}, 8);
    EXPECT_TRUE(cards.touched.empty());
    EXPECT_LT(table->getContentOffset().x, -150.f);
    EXPECT_EQ(popup->events.front(), "began");
    EXPECT_EQ(popup->events.back(), "ended");
    EXPECT_TRUE(gun->events.empty());

    // Released on another cell than the one pressed: nothing reported.
    running.frames(120);
    table->setContentOffset(Vec2::ZERO);
    running.touches().touchBegan(0, {300, 320});
    running.touches().touchMoved(0, {306, 320});  // under the drag threshold
    running.touches().touchEnded(0, {306, 320});
    EXPECT_EQ(cards.touched, (std::vector<int>{0}));
    cards.touched.clear();
    running.touches().touchBegan(0, {435, 320});  // card 0, near its edge
    running.touches().touchEnded(0, {443, 320});  // card 1
    EXPECT_TRUE(cards.touched.empty());

    // Outside the view the table takes nothing; the popup still does.
    popup->events.clear();
    running.tap(100, 600);
    EXPECT_TRUE(cards.touched.empty());
    EXPECT_EQ(popup->events.size(), 2u);

    // The table follows its popup's priority when it changes.
    popup->setTouchPriority(-300);
    running.frame();
    EXPECT_EQ(table->getTouchPriority(), -300);
    running.tap(300, 320);
    EXPECT_EQ(cards.touched, (std::vector<int>{0}));
    // An explicit priority stops the following.
    table->setTouchPriority(-1000);
    running.frame();
    EXPECT_EQ(table->getTouchPriority(), -1000);
    EXPECT_FALSE(table->isFollowingHostPriority());
}

TEST(TableViewTouch, RecyclingDuringAHeldTouchForgetsTheCell) {
    uitest::RunningScene running;
    Cards cards(10, Size{259, 290});
    TableView* table = TableView::create(&cards, Size{777, 290});
    table->setDirection(ScrollDirection::Horizontal);
    table->setTableDelegate(&cards);
    table->reloadData();
    running.scene->addChild(table);
    running.frame();
    running.touches().touchBegan(0, {100, 100});  // card 0
    table->setContentOffset({-1036, 0});          // card 0 leaves the view
    running.touches().touchEnded(0, {100, 100});  // over card 4 now
    EXPECT_TRUE(cards.touched.empty());
}

}  // namespace
