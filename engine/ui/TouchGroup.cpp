/*
 * Routes one touch at a time to the widgets below a layer. The start of a touch picks the top-most
 * enabled widget under the point and records it with the touch id and the nearest enclosing
 * ScrollPanel, and later events with that id go to these two. The panel is asked first and can
 * take the touch over as a drag, which cancels it for the widget. Callbacks may change the scene,
 * so the handlers hold references while they run.
 */
#include "engine/ui/TouchGroup.h"

#include "engine/ui/ScrollPanel.h"

namespace engine::ui {

namespace {

// The top-most touchable widget under the point in node's subtree: the
// reverse of drawing order (children with z >= 0 last to first, the node,
// then children with z < 0).
Widget* pick(Node* node, const Vec2& point, const Node* group) {
    if (!node->isVisible()) return nullptr;
    // A nested group is skipped with its whole subtree; the comparison lets the search start at
    // the group itself.
    if (node != group && dynamic_cast<TouchGroup*>(node) != nullptr) return nullptr;
    auto* widget = dynamic_cast<Widget*>(node);
    // A clipping widget hides its whole subtree outside its rectangle.
    if (widget != nullptr && widget->isClippingEnabled() && !widget->Widget::hitTest(point)) {
        return nullptr;
    }
    // The split below needs the children in z order. With z -1, 0 and 2 the split is 1, and the
    // search visits 2, 0, the node, then -1.
    node->sortAllChildren();
    const auto& children = node->getChildren();
    std::size_t split = 0;
    while (split < children.size() && children[split]->getLocalZOrder() < 0) ++split;
    for (std::size_t i = children.size(); i > split; --i) {
        if (Widget* w = pick(children[i - 1], point, group)) return w;
    }
    if (widget != nullptr && widget->isTouchEnabled() && widget->hitTest(point)) return widget;
    for (std::size_t i = split; i > 0; --i) {
        if (Widget* w = pick(children[i - 1], point, group)) return w;
    }
    return nullptr;
}

Widget* findIn(Node* node, const std::string& name) {
    for (Node* child : node->getChildren()) {
        if (auto* w = dynamic_cast<Widget*>(child)) {
            if (Widget* found = w->findWidget(name)) return found;
        } else if (Widget* found = findIn(child, name)) {
            return found;
        }
    }
    return nullptr;
}

ScrollPanel* scrollOwnerOf(Widget* widget) {
    // The walk starts at the widget itself, so a panel that is hit directly is its own owner.
    for (Node* n = widget; n != nullptr; n = n->getParent()) {
        if (auto* s = dynamic_cast<ScrollPanel*>(n)) return s;
    }
    return nullptr;
}

}  // namespace

TouchGroup::TouchGroup() = default;
TouchGroup::~TouchGroup() = default;

TouchGroup* TouchGroup::create(int priority, TouchSwallow swallow) {
    return createWithInit<TouchGroup>(priority, swallow);
}

bool TouchGroup::init(int priority, TouchSwallow swallow) {
    if (!Layer::init()) return false;
    setTouchPriority(priority);
    setSwallowMode(swallow);
    setTouchEnabled(true);
    return true;
}

void TouchGroup::setSwallowMode(TouchSwallow mode) {
    m_swallow = mode;
    // Every mode but None swallows the touches it claims; All also claims those that hit no
    // widget, in onTouchBegan.
    setSwallowsTouches(mode != TouchSwallow::None);
}

void TouchGroup::addWidget(Widget* widget, int zOrder) {
    if (widget != nullptr) addChild(widget, zOrder);
}

void TouchGroup::removeWidget(Widget* widget) {
    if (widget != nullptr && widget->getParent() == this) removeChild(widget, true);
}

Widget* TouchGroup::findWidget(const std::string& name) const {
    return findIn(const_cast<TouchGroup*>(this), name);
}

Widget* TouchGroup::widgetAt(const Vec2& worldPoint) const {
    // The search sorts children as it goes, so even this const call may reorder them.
    auto* self = const_cast<TouchGroup*>(this);
    return pick(self, worldPoint, self);
}

bool TouchGroup::onTouchBegan(Touch* touch) {
    RefPtr<TouchGroup> keep(this);
    if (!isVisibleInTree()) return false;
    // A second touch is not followed, but All still claims it to keep it from the layers below.
    // Its later events fail the id test.
    if (m_touchId >= 0) return m_swallow == TouchSwallow::All;
    Widget* hit = widgetAt(touch->getLocation());
    if (hit == nullptr) return m_swallow == TouchSwallow::All;
    m_touchId = touch->getId();
    m_target = hit;
    m_scroll = scrollOwnerOf(hit);
    if (m_scroll) m_scroll->interceptTouchBegan(*touch);
    hit->touchBegan(*touch);
    return true;
}

void TouchGroup::onTouchMoved(Touch* touch) {
    RefPtr<TouchGroup> keep(this);
    if (touch->getId() != m_touchId) return;
    // The panel is asked on each move, even after it has become the target; the last test keeps it
    // from cancelling itself.
    if (m_scroll && m_scroll->interceptTouchMoved(*touch) && m_target &&
        m_target.get() != m_scroll.get()) {
        // The drag belongs to the panel now; the widget lets go.
        RefPtr<Widget> released = m_target;
        // The target changes before the cancel call, so a callback already finds the panel in
        // charge.
        m_target = m_scroll.get();
        released->touchCancelled(*touch);
    }
    if (m_target) m_target->touchMoved(*touch);
}

void TouchGroup::finish(Touch* touch, bool cancelled) {
    RefPtr<TouchGroup> keep(this);
    if (touch->getId() != m_touchId) return;
    RefPtr<Widget> target = m_target;
    RefPtr<ScrollPanel> scroll = m_scroll;
    // The state is cleared before the callbacks, so one that removes the group does not make
    // onExit cancel the same touch again.
    m_target = nullptr;
    m_scroll = nullptr;
    m_touchId = -1;
    if (scroll) scroll->interceptTouchEnded(*touch, cancelled);
    if (!target) return;
    if (cancelled) {
        target->touchCancelled(*touch);
    } else {
        target->touchEnded(*touch);
    }
}

void TouchGroup::onTouchEnded(Touch* touch) {
    finish(touch, false);
}

void TouchGroup::onTouchCancelled(Touch* touch) {
    finish(touch, true);
}

void TouchGroup::onExit() {
    // A touch in progress ends with the group: its widget lets go.
    if (m_target) {
        RefPtr<Widget> target = m_target;
        // No event is at hand, so a touch is made up with the followed id; its zero position is
        // not where the finger was.
        Touch touch(m_touchId, Vec2::ZERO);
        m_target = nullptr;
        m_scroll = nullptr;
        m_touchId = -1;
        target->touchCancelled(touch);
    }
    m_touchId = -1;
    Layer::onExit();
}

}  // namespace engine::ui
