/*
 * Lays out cells from a data source along one axis and keeps in the container those that overlap
 * the view. The cell sizes are summed into m_positions, which the index and offset lookups read,
 * so their answers hold for the count and sizes read at the last reload. A scroll arrives through
 * onScrolled and ends in fillVisibleCells, which recycles the cells that left before asking the
 * source for the missing ones. Touches go through the scroll view first; the table adds one
 * highlighted cell, let go on a drag, a release or a cancel.
 */
#include "engine/ui/TableView.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace engine::ui {

TableViewCell::TableViewCell() {
    setAnchorPoint(Vec2::ZERO);
}

TableViewCell* TableViewCell::create() {
    return createWithInit<TableViewCell>();
}

TableView::TableView() = default;
TableView::~TableView() = default;

TableView* TableView::create(TableViewDataSource* source, const Size& viewSize) {
    return createWithInit<TableView>(source, viewSize);
}

bool TableView::init(TableViewDataSource* source, const Size& viewSize) {
    if (!ScrollView::init(viewSize, nullptr)) return false;
    // Source and direction must be set before the reload, which measures the cells along that
    // direction and picks the starting offset from it.
    m_source = source;
    setDirection(ScrollDirection::Vertical);
    reloadData();
    return true;
}

void TableView::setTableDelegate(TableViewDelegate* delegate) {
    m_tableDelegate = delegate;
    setDelegate(delegate);
}

void TableView::setVerticalFillOrder(TableFillOrder order) {
    if (m_fillOrder == order) return;
    m_fillOrder = order;
    // The reload places the cells in the new order but keeps the offset, which is reset just on a
    // first reload or a change of direction.
    if (m_reloadedOnce) reloadData();
}

// --- arithmetic ------------------------------------------------------------

Size TableView::cellSize(int idx) {
    return m_source != nullptr ? m_source->tableCellSizeForIndex(this, idx) : Size::ZERO;
}

void TableView::updateContentSize() {
    int count = m_source != nullptr ? m_source->numberOfCellsInTableView(this) : 0;
    // A negative count would wrap in the cast below, so it is treated as an empty table.
    if (!FISH_CHECK(count >= 0)) count = 0;
    // The extra slot holds the total, so cell i spans m_positions[i] to m_positions[i + 1]:
    // heights 40, 60 and 50 give 0, 40, 100, 150. Sizes must not be negative, because the binary
    // searches need ascending starts.
    m_positions.assign(static_cast<std::size_t>(count) + 1, 0.f);
    float total = 0.f;
    for (int i = 0; i < count; ++i) {
        m_positions[static_cast<std::size_t>(i)] = total;
        const Size s = cellSize(i);
        total += isHorizontal() ? s.width : s.height;
    }
    m_positions.back() = total;
    const Size view = getViewSize();
    setContainerSize(isHorizontal() ? Size{total, view.height} : Size{view.width, total});
}

float TableView::distanceOf(const Vec2& p) const {
    if (isHorizontal()) return p.x;
    if (m_fillOrder == TableFillOrder::BottomUp) return p.y;
    // Container y grows upwards while top-down cells count from the top: with a total of 150, y
    // 130 is distance 20.
    return m_positions.back() - p.y;
}

Vec2 TableView::offsetFromIndex(int idx) const {
    const int count = getCellCount();
    if (idx < 0 || idx >= count) return Vec2::ZERO;
    const auto i = static_cast<std::size_t>(idx);
    if (isHorizontal()) return Vec2{m_positions[i], 0.f};
    if (m_fillOrder == TableFillOrder::BottomUp) return Vec2{0.f, m_positions[i]};
    // The cell's bottom edge is where the next cell starts, measured from the top. With starts 0,
    // 40, 100 and a total of 150, cell 1 sits at y 50 and reaches up to 110.
    return Vec2{0.f, m_positions.back() - m_positions[i + 1]};
}

int TableView::indexFromDistance(float d) const {
    const int count = getCellCount();
    if (count == 0 || d < 0.f || d > m_positions.back()) return -1;
    // A boundary belongs to the cell that starts there.
    auto end = m_positions.begin() + count;
    // Finds the first start beyond d and steps back one: with starts 0, 40, 100, d = 40 stops at
    // index 2 and gives cell 1. The total is left out of the search, so d = 150 gives the last
    // cell.
    const int idx =
        static_cast<int>(std::upper_bound(m_positions.begin(), end, d) - m_positions.begin()) - 1;
    return std::min(std::max(idx, 0), count - 1);
}

int TableView::indexFromOffset(const Vec2& containerPoint) const {
    // Must come before distanceOf, which reads the last entry of m_positions.
    if (m_positions.empty()) return -1;
    return indexFromDistance(distanceOf(containerPoint));
}

bool TableView::visibleRange(int& first, int& last) const {
    const int count = getCellCount();
    if (count == 0) return false;
    const Vec2 off = getContentOffset();
    const Size view = getViewSize();
    const float total = m_positions.back();
    float lo, hi;
    if (isHorizontal()) {
        lo = -off.x;
        hi = -off.x + view.width;
    } else if (m_fillOrder == TableFillOrder::BottomUp) {
        lo = -off.y;
        hi = -off.y + view.height;
    } else {
        // Top-down distances run against y, so the view's upper edge gives lo and its lower edge
        // hi. A total of 150, a view 60 high and offset y -90 give lo 0 and hi 60.
        lo = total - (-off.y + view.height);
        hi = total + off.y;
    }
    if (hi <= 0.f || lo >= total) return false;
    // A bounce past the start makes lo negative, for which indexFromDistance would answer -1.
    first = indexFromDistance(std::max(lo, 0.f));
    // The cell ending exactly at the view's far edge is out of view.
    auto end = m_positions.begin() + count + 1;
    const int l = static_cast<int>(std::lower_bound(m_positions.begin(), end, std::min(hi, total)) -
                                   m_positions.begin()) -
                  1;
    // A view of no length on a boundary puts l below first: lo and hi both 40 give first 1 and l
    // 0, so last is raised to 1.
    last = std::min(std::max(l, first), count - 1);
    return first >= 0;
}

// --- cells -----------------------------------------------------------------

TableViewCell* TableView::dequeueCell() {
    if (m_free.empty()) return nullptr;
    RefPtr<TableViewCell> cell = m_free.front();
    m_free.pop_front();
    // The caller (the data source) hands it back at once; keep it alive
    // until then through the release pool.
    cell->retain();
    cell->autorelease();
    return cell.get();
}

TableViewCell* TableView::cellAtIndex(int idx) const {
    for (const auto& c : m_used)
        if (c->getIdx() == idx) return c.get();
    return nullptr;
}

// Callers take the cell out of m_used first. The delegate and the unhighlight come before the
// reset, so both still see the index the cell was showing.
void TableView::recycle(TableViewCell* cell) {
    RefPtr<TableViewCell> keep(cell);
    if (m_tableDelegate != nullptr) m_tableDelegate->tableCellWillRecycle(this, cell);
    if (m_touchedCell == cell) clearTouchedCell();
    if (cell->getParent() != nullptr) cell->removeFromParentAndCleanup(true);
    cell->reset();
    m_free.push_back(keep);
}

void TableView::updateCellAtIndex(int idx) {
    if (m_source == nullptr || idx < 0 || idx >= getCellCount()) return;
    if (TableViewCell* old = cellAtIndex(idx)) {
        RefPtr<TableViewCell> keep(old);
        // The find cannot miss, since cellAtIndex searched the same vector. Recycling before
        // asking the source lets it dequeue this very cell.
        m_used.erase(std::find(m_used.begin(), m_used.end(), keep));
        recycle(old);
    }
    RefPtr<TableViewCell> cell = m_source->tableCellAtIndex(this, idx);
    if (!FISH_CHECK(cell.get() != nullptr)) return;
    // A data source that hands out a cell still in use moves it here.
    auto inUse = std::find(m_used.begin(), m_used.end(), cell);
    if (inUse != m_used.end()) m_used.erase(inUse);
    // A cell left in the free queue while in use could be handed out a second time.
    m_free.erase(std::remove(m_free.begin(), m_free.end(), cell), m_free.end());

    // The index changes only once the cell is out of m_used, whose order by index the insertion
    // search below relies on.
    cell->setIdx(idx);
    cell->setAnchorPoint(Vec2::ZERO);
    cell->setPosition(offsetFromIndex(idx));
    if (cell->getParent() != getContainer()) {
        if (cell->getParent() != nullptr) cell->removeFromParentAndCleanup(false);
        getContainer()->addChild(cell.get());
    }
    auto at =
        std::lower_bound(m_used.begin(), m_used.end(), idx,
                         [](const RefPtr<TableViewCell>& c, int i) { return c->getIdx() < i; });
    m_used.insert(at, cell);
}

void TableView::fillVisibleCells() {
    // Delegate and source callbacks run inside this pass. If one scrolls the table, the nested
    // call returns here instead of changing m_used under the loops.
    if (m_source == nullptr || m_filling) return;
    m_filling = true;
    int first = 0, last = -1;
    const bool any = visibleRange(first, last);
    // After an erase the next cell slides into slot i, so i advances only when a cell stays.
    for (std::size_t i = 0; i < m_used.size();) {
        const int idx = m_used[i]->getIdx();
        if (!any || idx < first || idx > last) {
            RefPtr<TableViewCell> cell = m_used[i];
            m_used.erase(m_used.begin() + static_cast<std::ptrdiff_t>(i));
            recycle(cell.get());
        } else {
            ++i;
        }
    }
    if (any) {
        for (int idx = first; idx <= last; ++idx)
            if (cellAtIndex(idx) == nullptr) updateCellAtIndex(idx);
    }
    m_filling = false;
}

void TableView::reloadData() {
    clearTouchedCell();
    std::vector<RefPtr<TableViewCell>> used;
    // Emptying m_used first means that callbacks during the recycling find no cells in use and
    // cannot disturb this loop.
    used.swap(m_used);
    for (auto& c : used) recycle(c.get());
    updateContentSize();
    if (!m_reloadedOnce || m_reloadedDirection != getDirection()) {
        m_reloadedOnce = true;
        m_reloadedDirection = getDirection();
        const bool topDown = !isHorizontal() && m_fillOrder == TableFillOrder::TopDown;
        // Top-down, cell 0 lies at the container's upper end, so the start shows at a negative
        // offset when the content is longer than the view: y -90 for 150 in a view of 60.
        motion().setOffset(topDown ? Vec2{0.f, minContainerOffset().y} : Vec2::ZERO);
    }
    applyOffset();
}

void TableView::onScrolled() {
    fillVisibleCells();
}

// --- touch -----------------------------------------------------------------

void TableView::clearTouchedCell() {
    if (!m_touchedCell) return;
    // The member is cleared before the callback, so a nested call finds nothing and the
    // unhighlight is sent once; the local reference keeps the cell alive meanwhile.
    RefPtr<TableViewCell> cell = m_touchedCell;
    m_touchedCell = nullptr;
    if (m_tableDelegate != nullptr) m_tableDelegate->tableCellUnhighlight(this, cell.get());
}

bool TableView::onTouchBegan(Touch* touch) {
    if (!ScrollView::onTouchBegan(touch)) return false;
    const Vec2 p = getContainer()->convertToNodeSpace(touch->getLocation());
    // Only the distance along the direction is looked up. A point on no cell gives -1, which
    // matches no cell in use, and the touch is still claimed so that it can drag.
    TableViewCell* cell = cellAtIndex(indexFromOffset(p));
    if (cell != nullptr) {
        m_touchedCell = cell;
        if (m_tableDelegate != nullptr) m_tableDelegate->tableCellHighlight(this, cell);
    }
    return true;
}

void TableView::onDragStarted(const Touch&) {
    clearTouchedCell();
}

void TableView::onTap(const Touch& touch) {
    if (!m_touchedCell) return;
    RefPtr<TableViewCell> cell = m_touchedCell;
    const Vec2 p = getContainer()->convertToNodeSpace(touch.getLocation());
    const bool sameCell =
        isInsideView(touch.getLocation()) && cellAtIndex(indexFromOffset(p)) == cell.get();
    // The highlight ends before the tap is reported, and the local reference keeps the cell valid
    // if the delegate reloads the table.
    clearTouchedCell();
    if (sameCell && m_tableDelegate != nullptr) m_tableDelegate->tableCellTouched(this, cell.get());
}

void TableView::onTouchEnded(Touch* touch) {
    // The base call comes first because a tap is reported from it, and onTap needs the touched
    // cell that the next line clears.
    ScrollView::onTouchEnded(touch);
    clearTouchedCell();
}

void TableView::onTouchCancelled(Touch* touch) {
    ScrollView::onTouchCancelled(touch);
    clearTouchedCell();
}

}  // namespace engine::ui
