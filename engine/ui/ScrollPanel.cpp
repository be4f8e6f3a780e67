/*
 * Shows a clipped window onto an inner widget and lays out items inside it. m_motion holds the
 * scroll offset, and applyOffset() copies it to the inner widget's position after a change.
 * Touches arrive through the three intercept methods, which start a drag past the threshold;
 * update() then carries on inertia, bounces and timed moves. Changes to items, spacing or
 * direction go through layoutItems(), which resizes the inner container and then places the items.
 */
#include "engine/ui/ScrollPanel.h"

#include <algorithm>

namespace engine::ui {

ScrollPanel* ScrollPanel::create() {
    return createWithInit<ScrollPanel>();
}

ScrollPanel* ScrollPanel::create(const Size& size) {
    ScrollPanel* p = create();
    if (p != nullptr) p->setContentSize(size);
    return p;
}

bool ScrollPanel::init() {
    m_inner = Widget::create();
    if (!m_inner) return false;
    // The offset means the position of the bottom-left corner, so the inner widget must be
    // anchored there.
    m_inner->setAnchorPoint(Vec2::ZERO);
    addChild(m_inner.get());
    setAnchorPoint(Vec2::ZERO);
    setTouchEnabled(true);
    setClippingEnabled(true);
    m_motion.setDirection(ScrollDirection::Vertical);
    return true;
}

void ScrollPanel::onSizeChanged() {
    // The size may be set before init() has made the inner widget; there is nothing to fit then.
    if (!m_inner) return;
    m_motion.setViewSize(getContentSize());
    setInnerContainerSize(m_inner->getContentSize());
}

void ScrollPanel::setInnerContainerSize(const Size& size) {
    const Size view = getContentSize();
    const Size fitted{std::max(size.width, view.width), std::max(size.height, view.height)};
    const float oldHeight = m_inner->getContentSize().height;
    m_inner->setContentSize(fitted);
    m_motion.setContentSize(fitted);
    // Keep the content's top edge where it was in the window.
    Vec2 offset = m_motion.offset();
    // The offset is measured from the bottom, so growth has to be subtracted. When the height goes
    // from 300 to 500, y drops by 200 and the top edge stays in place.
    offset.y -= fitted.height - oldHeight;
    const Vec2 lo = m_motion.minOffset();
    const Vec2 hi = m_motion.maxOffset();
    // Both axes are clamped whatever the direction, unlike ScrollMotion::clamp(), which leaves a
    // non-scrolling axis as it is.
    offset.x = std::min(std::max(offset.x, lo.x), hi.x);
    offset.y = std::min(std::max(offset.y, lo.y), hi.y);
    // Also stops inertia or a timed move under way, so adding an item in the middle of a fling
    // ends it.
    m_motion.setOffset(offset);
    applyOffset();
}

void ScrollPanel::setDirection(ScrollDirection direction) {
    m_motion.setDirection(direction);
    layoutItems();
}

void ScrollPanel::applyOffset() {
    m_inner->setPosition(m_motion.offset());
}

void ScrollPanel::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, ScrollMotion::kBounceSeconds);
        return;
    }
    m_motion.setOffset(offset);
    applyOffset();
}

void ScrollPanel::setContentOffsetInDuration(const Vec2& offset, float seconds) {
    m_motion.animateTo(offset, seconds);
    applyOffset();
}

void ScrollPanel::jumpToStart() {
    // The lowest y puts the content's top at the window's top: with a window 100 high and content
    // 300 high, y is -200.
    m_motion.setOffset(Vec2{0.f, m_motion.minOffset().y});
    applyOffset();
}

// --- items -----------------------------------------------------------------

void ScrollPanel::setItemTemplate(Widget* item) {
    m_template = item;
}

Widget* ScrollPanel::cloneItem() const {
    if (!m_template) return nullptr;
    Widget* copy = m_template->clone();
    if (copy != nullptr) copy->setVisible(true);
    return copy;
}

void ScrollPanel::setItemSpacing(float spacing) {
    m_spacing = spacing;
    layoutItems();
}

void ScrollPanel::addItem(Widget* item) {
    if (item == nullptr) return;
    // A node can have one parent, so the item leaves its old one before it joins the inner
    // container.
    if (item->getParent() != nullptr) item->removeFromParentAndCleanup(false);
    m_items.emplace_back(item);
    m_inner->addChild(item);
    layoutItems();
}

void ScrollPanel::removeAllItems() {
    for (auto& item : m_items) item->removeFromParentAndCleanup(true);
    m_items.clear();
    layoutItems();
}

Widget* ScrollPanel::getItem(std::size_t index) const {
    return index < m_items.size() ? m_items[index].get() : nullptr;
}

// Works in two passes: the first sums the lengths, the second places the items. The container is
// resized in between because it may end up longer than the sum, and vertical items start from its
// real top. Items 40 and 60 high with spacing 10 need 110; in a window 200 high their bottom edges
// land at 160 and 90.
void ScrollPanel::layoutItems() {
    if (m_items.empty()) return;
    const bool horizontal = m_motion.direction() == ScrollDirection::Horizontal;
    // Item sizes as drawn (scale included).
    float total = 0.f;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const Size s = m_items[i]->getContentSize();
        total +=
            horizontal ? s.width * m_items[i]->getScaleX() : s.height * m_items[i]->getScaleY();
        if (i + 1 < m_items.size()) total += m_spacing;
    }
    Size inner = m_inner->getContentSize();
    if (horizontal) {
        inner.width = total;
    } else {
        inner.height = total;
    }
    setInnerContainerSize(inner);
    const Size box = m_inner->getContentSize();
    float cursor = horizontal ? 0.f : box.height;
    for (auto& item : m_items) {
        const float w = item->getContentSize().width * item->getScaleX();
        const float h = item->getContentSize().height * item->getScaleY();
        const Vec2 a = item->getAnchorPoint();
        if (horizontal) {
            // Adding the anchor's share of the size turns the wanted left and bottom edges into
            // the position of the anchor point.
            item->setPosition(Vec2{cursor + a.x * w, (box.height - h) * 0.5f + a.y * h});
            cursor += w + m_spacing;
        } else {
            item->setPosition(Vec2{(box.width - w) * 0.5f + a.x * w, cursor - h + a.y * h});
            cursor -= h + m_spacing;
        }
    }
}

// --- touch -----------------------------------------------------------------

void ScrollPanel::interceptTouchBegan(const Touch&) {
    m_tracking = true;
    m_dragging = false;
    m_motion.stopFling();
}

bool ScrollPanel::interceptTouchMoved(const Touch& touch) {
    if (!m_tracking) return false;
    if (!m_dragging) {
        // Until the threshold is passed the touch stays with the widget under it. Movement up to
        // then is not made up for: dragBy() gets just the latest delta.
        if (touch.getLocation().distance(touch.getStartLocation()) <= kDragThreshold) return false;
        m_dragging = true;
        m_motion.beginDrag();
    }
    m_motion.dragBy(touch.getDelta());
    applyOffset();
    return true;
}

void ScrollPanel::interceptTouchEnded(const Touch&, bool) {
    if (!m_tracking) return;
    m_tracking = false;
    if (m_dragging) {
        m_dragging = false;
        m_motion.endDrag();
        // endDrag() can move the offset back to an end when bouncing is off, so it is applied once
        // more.
        applyOffset();
    }
}

void ScrollPanel::onEnter() {
    Widget::onEnter();
    scheduleUpdate();
}

void ScrollPanel::update(float dt) {
    if (m_motion.step(dt)) applyOffset();
}

// --- copies ----------------------------------------------------------------

Widget* ScrollPanel::createCloneInstance() const {
    return ScrollPanel::create();
}

// Needs a source that is itself a ScrollPanel. The inner container is kept out of the ordinary
// child copying by clonesChild(), so its widgets are cloned here, into the container this panel
// already has.
void ScrollPanel::copySpecialProperties(const Widget& from) {
    const auto& o = static_cast<const ScrollPanel&>(from);
    m_motion.setDirection(o.m_motion.direction());
    m_motion.setBounceable(o.m_motion.isBounceable());
    m_motion.setInertia(o.m_motion.hasInertia());
    m_spacing = o.m_spacing;
    m_motion.setViewSize(getContentSize());
    setInnerContainerSize(o.m_inner->getContentSize());
    for (Node* child : o.m_inner->getChildren()) {
        const auto* w = dynamic_cast<const Widget*>(child);
        if (w == nullptr) continue;
        const bool isItem = std::any_of(o.m_items.begin(), o.m_items.end(),
                                        [w](const RefPtr<Widget>& i) { return i.get() == w; });
        Widget* c = w->clone();
        if (c == nullptr) continue;
        if (isItem) {
            // Copies of items must enter m_items as well, or later layouts would pass them over.
            // Their order follows the container's child list.
            m_items.emplace_back(c);
        }
        m_inner->addChild(c, c->getLocalZOrder(), c->getTag());
    }
    if (o.m_template) m_template = o.m_template->clone();
    // Set last, because setInnerContainerSize() above shifts and clamps the offset.
    m_motion.setOffset(o.m_motion.offset());
    applyOffset();
}

}  // namespace engine::ui
