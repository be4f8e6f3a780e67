// TableView: a scroll view that shows cells from a data source, one row (or
// column) each, horizontally or vertically, and reuses the cells that
// scroll out of sight.
//
// Cell arithmetic: cell i starts at the sum of the sizes of the cells before
// it along the direction (widths when horizontal, heights when vertical); the
// container is that total long and as wide (tall) as the view. Vertical
// tables fill from the top (TopDown, cell 0 at the top) or from the bottom.
// The first reload puts the start of the table in view: offset (0, 0) when
// horizontal or bottom-up, the top when top-down.
//
// Cells: only the cells that overlap the view are in the container. A cell leaving the view goes to
// a free queue (the delegate's tableCellWillRecycle, then reset to index -1); the data source's
// tableCellAtIndex takes one back with dequeueCell() or makes a new one.
// reloadData() recycles every cell, re-reads the count and sizes, keeps the
// offset (except on the first reload) and fills the view again.
//
// Touched cell: a touch that begins on a cell and is released on the same
// cell without becoming a drag is reported to tableCellTouched; the cell is
// highlighted while held. The touch rule of ScrollView.h applies, so a table
// inside a swallowing popup of the same priority still gets its touches,
// before the popup, and the popup gets them as well.
//
// The data source and delegate are not retained: they must outlive the
// table or be cleared first (setDataSource(nullptr)).
#pragma once

#include <deque>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/ui/ScrollView.h"

namespace engine::ui {

class TableView;

// A cell: a node anchored at its bottom-left corner, with the index it shows.
class TableViewCell : public Node {
public:
    TableViewCell();
    static TableViewCell* create();
    int getIdx() const { return m_idx; }
    void setIdx(int idx) { m_idx = idx; }
    // Back to "no index" (when the cell is recycled).
    void reset() { m_idx = -1; }

private:
    int m_idx = -1;
};

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfCellsInTableView(TableView* table) = 0;
    // The size of cell idx; by default cellSizeForTable().
    virtual Size tableCellSizeForIndex(TableView* table, int idx) {
        (void)idx;
        return cellSizeForTable(table);
    }
    // The size of every cell when they are all alike.
    virtual Size cellSizeForTable(TableView* table) {
        (void)table;
        return Size::ZERO;
    }
    // The cell for idx: table->dequeueCell() or a new TableViewCell.
    virtual TableViewCell* tableCellAtIndex(TableView* table, int idx) = 0;
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    virtual void tableCellHighlight(TableView* table, TableViewCell* cell) {
        (void)table;
        (void)cell;
    }
    virtual void tableCellUnhighlight(TableView* table, TableViewCell* cell) {
        (void)table;
        (void)cell;
    }
    virtual void tableCellWillRecycle(TableView* table, TableViewCell* cell) {
        (void)table;
        (void)cell;
    }
};

enum class TableFillOrder { TopDown, BottomUp };

class TableView : public ScrollView {
public:
    TableView();
    ~TableView() override;
    // Calls reloadData() once (the data source must be ready).
    static TableView* create(TableViewDataSource* source, const Size& viewSize);
    bool init(TableViewDataSource* source, const Size& viewSize);
    using ScrollView::init;

    void setDataSource(TableViewDataSource* source) { m_source = source; }
    TableViewDataSource* getDataSource() const { return m_source; }
    // Also the scroll delegate.
    void setTableDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getTableDelegate() const { return m_tableDelegate; }
    void setVerticalFillOrder(TableFillOrder order);
    TableFillOrder getVerticalFillOrder() const { return m_fillOrder; }

    void reloadData();
    // A recycled cell, or nullptr.
    TableViewCell* dequeueCell();
    // The cell in view showing idx, or nullptr.
    TableViewCell* cellAtIndex(int idx) const;
    // Asks the data source for cell idx again when it is in view.
    void updateCellAtIndex(int idx);

    // --- arithmetic (container coordinates) -------------------------------
    int getCellCount() const {
        return m_positions.empty() ? 0 : static_cast<int>(m_positions.size()) - 1;
    }
    // The bottom-left corner of cell idx.
    Vec2 offsetFromIndex(int idx) const;
    // The cell under a container point, or -1.
    int indexFromOffset(const Vec2& containerPoint) const;
    // The first and last index in view; false when none is.
    bool visibleRange(int& first, int& last) const;
    std::size_t getUsedCellCount() const { return m_used.size(); }
    std::size_t getFreeCellCount() const { return m_free.size(); }

    bool onTouchBegan(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

protected:
    void onScrolled() override;
    void onDragStarted(const Touch& touch) override;
    void onTap(const Touch& touch) override;

private:
    bool isHorizontal() const { return getDirection() == ScrollDirection::Horizontal; }
    // Distance along the fill direction from the first cell's leading edge.
    float distanceOf(const Vec2& containerPoint) const;
    int indexFromDistance(float d) const;
    Size cellSize(int idx);
    void updateContentSize();
    void recycle(TableViewCell* cell);
    void fillVisibleCells();
    void clearTouchedCell();

    TableViewDataSource* m_source = nullptr;
    TableViewDelegate* m_tableDelegate = nullptr;
    TableFillOrder m_fillOrder = TableFillOrder::TopDown;
    std::vector<float> m_positions;             // start of each cell, then the total
    std::vector<RefPtr<TableViewCell>> m_used;  // sorted by index
    std::deque<RefPtr<TableViewCell>> m_free;
    RefPtr<TableViewCell> m_touchedCell;
    bool m_reloadedOnce = false;
    ScrollDirection m_reloadedDirection = ScrollDirection::None;
    bool m_filling = false;
};

}  // namespace engine::ui
